#pragma once
// The hint table of the stand-in art: one row per name or name pattern, with the kind of art, its
// size in points, the frame count of a clip, a colour group and a label. Patterns expand braces:
// "{1,2}" lists alternatives (an empty one is allowed: "{,3}"), "{1..10}" a decimal range; several
// braces in one name give every combination.

#include <string>
#include <vector>

#include "Painter.h"

namespace standin {

enum class Kind {
    Picture,   // an atlas picture under exactly its name
    Image,     // an atlas picture asked for with the frame suffix: the name + "0000"
    Clip,      // atlas frames: the name + "0000", "0001", ... (frames of them)
    Font,      // a bitmap font (XML description + PNG page) per scale
    Sound,     // assets/audio/<name>.mp3
    Bitmap,    // a library bitmap at exactly its size
    Sprite,    // a library vector sprite (hero pictures, the blank symbol)
    Button,    // the library movie clip (the web view's close button)
    LibFont,   // the library font symbol, mapped to a system font family
};

struct Frame {  // the untrimmed frame of a trimmed picture, relative to its region (points)
    int x = 0, y = 0, width = 0, height = 0;
};

struct Hint {
    std::string name;     // expanded: one name per hint
    Kind kind = Kind::Picture;
    int width = 0;        // points (library bitmaps: pixels)
    int height = 0;
    int frames = 1;       // clips only
    std::string group;    // colour group
    std::string label;    // text drawn on the picture ("" = the name)
    std::string look;     // the name whose look the pictures take, in place of the hint's own name
                          // ("" = its own): a hero's clip drawn as the hero of its art resource
    bool trimmed = false;
    Frame frame;
    std::string library;  // library art: the library that carries the symbol
    std::string extra;    // Sprite: "w,h" of the special_avatar rectangle; LibFont: the family
    int inset = 0;        // points that every slice grid the game cuts the picture with keeps
                          // unstretched at each edge (0: never sliced)
    std::vector<Subject> subjects;  // pictures drawn over the look in rectangles of it
    int countRoom = 0;    // points at the bottom the look leaves clear for the count the game
                          // writes over the picture's bottom edge (0: the look fills the picture)
    Subject area;         // the rectangle of the picture the look is drawn in, the rest clear
                          // (width 0: the whole picture)
    bool first = false;   // an atlas picture the start draws: packed before the others, onto the
                          // first pages
    int line = 0;         // line of the table, for messages
};

const char* kindName(Kind kind);
// The kind a table names ("picture", "clip", ...); false for an unknown name.
bool kindByName(const std::string& name, Kind& kind);

// One row of a tab-separated table: its line number (from 1) and its cells.
struct TableRow {
    int line = 0;
    std::vector<std::string> cells;
};
// The rows of a tab-separated table's text, in order: blank lines and lines starting with "#" are
// skipped, a line's "\r" is dropped, and a line ending in a tab ends in an empty cell.
std::vector<TableRow> tableRows(const std::string& text);

// Expands one pattern into its names, in order. Throws std::invalid_argument on an unbalanced
// brace or a malformed range.
std::vector<std::string> expandPattern(const std::string& pattern);

// Reads the table text. Columns, separated by tabs: pattern, kind, width, height, frames, group,
// label, options. Empty cells and "-" take the defaults of the kind. Lines starting with "#" and
// blank lines are skipped. Options are "frame=x,y,w,h", "lib=name", "special=w,h", "family=name",
// "count=n" (the look drawn in the picture above its lowest n points, which stay clear),
// "draw=x,y,w,h" (the look drawn only inside that rectangle, the rest of the picture clear),
// "grid=x,y,w,h" (a nine-slice grid: its centre rectangle), "first" (packed onto the first pages),
// "show=what,x,y,w,h" (a subject drawn over the look in that rectangle, see Subject), "grid3=a,b" and "grid3v=a,b" (a
// three-slice grid across or down: its first and second region sizes), separated by blanks; a
// picture cut with several grids gives each. A grid that leaves no border at an edge is an error. Throws std::invalid_argument naming the line on a bad row.
std::vector<Hint> parseHints(const std::string& text);
std::vector<Hint> readHintFile(const std::string& path);

// Default size per kind, used when the table gives none.
void defaultSize(Kind kind, int& width, int& height);

}  // namespace standin
