#pragma once
// Draws the stand-in pictures. A picture is drawn by what the game uses it for, its look, named by
// the first word of its colour group ("button", "frame", "bg", "bar", "fill", "tab", "icon",
// "coin", "gem", "award", "hero", "card", ...; the hint table's head lists them); the word after a
// "-" picks its hue or family ("fill-green", "bg-pve"). No picture carries its name: a picture
// whose real art is a word (a button's, a caption's, the logo's) carries that word, the others none.
// The labelled set (every picture a flat box with its name across it) stays for finding which
// symbol is where.
// Text is set with Pango in one fixed font with hinting off and every shape is drawn by Cairo
// from the name alone, so the same call gives the same pixels on every run.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::display {
class BitmapData;
}

namespace standin {

// A picture drawn over a look inside a rectangle of it (points): what a frame laid over that part
// opens ("draw", "heroes", "souls", "shop", "equip", "hall").
struct Subject {
    std::string what;
    int x = 0, y = 0, width = 0, height = 0;
};

// What a picture is and how it is cut.
struct Look {
    std::string group;  // look and hue: "button", "fill-green", "bg-pve", ...
    std::string name;   // the picture's name: its label, the seed of its shape, a hero's id
    int frame = 0;      // the frame of a clip and the clip's frame count
    int frames = 1;
    int inset = 0;      // points the slice grid keeps unstretched at every edge (0: not sliced)
    std::string word;   // the word the real picture carries (a button's, a caption's; none: empty)
    std::vector<Subject> subjects;  // drawn over the look, in order
    int countRoom = 0;  // points at the bottom left clear: the look is drawn in the rest
    Subject area;       // the rectangle the look is drawn in, the rest clear (width 0: the whole picture)
};

class Painter {
public:
    // The colour of a group (0xRRGGBB); unknown groups get a colour derived from the name.
    static std::uint32_t groupColour(const std::string& group);

    // Whether a subject of that name can be drawn.
    static bool knowsSubject(const std::string& what);

    // Whether the look covers its whole rectangle (its pictures are stored without alpha).
    static bool isOpaque(const std::string& group);

    // The picture of a look, width x height points at `scale` pixels per point, drawn straight into
    // `target` with its top-left corner at (x, y) pixels.
    static void drawPicture(platform::display::BitmapData& target, int x, int y, int width, int height,
                            double scale, const Look& look);
    static std::shared_ptr<platform::display::BitmapData> picture(int width, int height, double scale,
                                                                  const Look& look);

    // The labelled set: a flat colour with a 1-pixel border and the centred label.
    static std::shared_ptr<platform::display::BitmapData> labelledBox(int width, int height, double scale,
                                                                      std::uint32_t rgb,
                                                                      const std::string& label);
    // The same picture drawn straight into `target` with its top-left corner at (x, y) pixels.
    static void drawLabelledBox(platform::display::BitmapData& target, int x, int y, int width, int height,
                                double scale, std::uint32_t rgb, const std::string& label);
    // Magenta and black checks of 8 points drawn straight into `target` with their top-left corner
    // at (x, y) pixels.
    static void drawChecks(platform::display::BitmapData& target, int x, int y, int width, int height,
                           double scale);
    // A band whose left and right edges join when copies are laid side by side: vertical stripes
    // whose period divides the width, a border only at the top and bottom. With a label across it
    // in the labelled set, small in a corner otherwise.
    static std::shared_ptr<platform::display::BitmapData> seamlessBand(int width, int height, double scale,
                                                                       std::uint32_t rgb,
                                                                       const std::string& label,
                                                                       bool labelled = true);
};

}  // namespace standin
