/*
 * Turns the tab-separated hint table into Hint records, one for each name a row's pattern expands
 * to. Text goes through tableRows, which drops blank and comment lines and splits the rest into
 * cells. parseHints then reads a row's kind, sizes, frames, group, label and options into one base
 * hint and copies it for the expanded names. The order inside a row matters: the kind supplies the
 * default sizes, and the options are checked against the final sizes. A malformed row throws and
 * nothing is returned, so callers get either the whole table or an exception.
 */
#include "HintTable.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace standin {

namespace {

// The map is built on the first call and never changes afterwards, so references into it, and the
// name pointers kindName returns, stay valid.
const std::map<std::string, Kind>& kindsByName() {
    static const std::map<std::string, Kind> kinds = {
        {"picture", Kind::Picture}, {"image", Kind::Image},   {"clip", Kind::Clip},
        {"font", Kind::Font},       {"sound", Kind::Sound},   {"bitmap", Kind::Bitmap},
        {"sprite", Kind::Sprite},   {"button", Kind::Button}, {"libfont", Kind::LibFont},
    };
    return kinds;
}

// Empty cells are kept, since a column is known by its position: "a", tab, "clip", tab, tab, "50"
// gives four cells, the third empty. The last cell has no tab after it and is pushed after the
// loop.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    for (char c : line) {
        if (c == '\t') {
            cells.push_back(cell);
            cell.clear();
        } else if (c != '\r') {
            cell += c;
        }
    }
    cells.push_back(cell);
    return cells;
}

// Refuses signs, blanks and the empty string, so a range bound that passes holds at least one
// digit for std::stoi to read.
bool isDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// An empty cell or a lone "-" gives the fallback; "-5" is still read as a number.
int readInt(const std::string& cell, int fallback, const std::string& where) {
    if (cell.empty() || cell == "-") return fallback;
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(cell, &used);
    } catch (const std::exception&) {
        // Text without a number and values beyond int both end up here. The cell is not empty at
        // this point, so a count of 0 always fails the comparison below, as does "12x", where 2 of
        // 3 characters are used.
        used = 0;
    }
    if (used != cell.size()) throw std::invalid_argument(where + ": not a number: '" + cell + "'");
    return value;
}

// Empty text gives no numbers at all and so fails any count above zero, while an empty part
// between commas reads as 0: "1,,3,4" gives 1, 0, 3, 4.
std::vector<int> readInts(const std::string& text, std::size_t count, const std::string& where) {
    std::vector<int> values;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) values.push_back(readInt(part, 0, where));
    if (values.size() != count) throw std::invalid_argument(where + ": expected " + std::to_string(count) +
                                                            " numbers in '" + text + "'");
    return values;
}

}  // namespace

const char* kindName(Kind kind) {
    for (const auto& [name, k] : kindsByName())
        if (k == kind) return name.c_str();
    return "?";
}

// Leaves kind untouched when the name is unknown.
bool kindByName(const std::string& name, Kind& kind) {
    const auto found = kindsByName().find(name);
    if (found == kindsByName().end()) return false;
    kind = found->second;
    return true;
}

// Sound and LibFont get 0 x 0. Generator also takes its sizes for portraits and effect clips from
// here, so a change reaches more than the table's rows.
void defaultSize(Kind kind, int& width, int& height) {
    switch (kind) {
        case Kind::Picture:
        case Kind::Image: width = 64; height = 64; break;
        case Kind::Clip: width = 96; height = 96; break;
        case Kind::Sprite: width = 180; height = 240; break;
        case Kind::Button: width = 44; height = 44; break;
        case Kind::Bitmap: width = 256; height = 256; break;
        case Kind::Font: width = 32; height = 32; break;  // the native size
        default: width = 0; height = 0; break;
    }
}

// Expands the first brace group and calls itself for the text after it, so groups multiply and the
// leftmost varies slowest: "a{1..2}{x,y}" gives a1x, a1y, a2x, a2y.
std::vector<std::string> expandPattern(const std::string& pattern) {
    const std::size_t open = pattern.find('{');
    if (open == std::string::npos) {
        if (pattern.find('}') != std::string::npos)
            throw std::invalid_argument("unbalanced '}' in '" + pattern + "'");
        return {pattern};
    }
    const std::size_t close = pattern.find('}', open);
    if (close == std::string::npos) throw std::invalid_argument("unbalanced '{' in '" + pattern + "'");
    const std::string head = pattern.substr(0, open);
    const std::string body = pattern.substr(open + 1, close - open - 1);
    if (body.find('{') != std::string::npos)
        throw std::invalid_argument("nested '{' in '" + pattern + "'");
    std::vector<std::string> choices;
    const std::size_t dots = body.find("..");
    // A ".." makes the whole body a range, so it cannot be mixed with a list: "{1..3,5}" throws
    // because "3,5" is not all digits.
    if (dots != std::string::npos) {
        const std::string from = body.substr(0, dots), to = body.substr(dots + 2);
        if (!isDigits(from) || !isDigits(to) || std::stoi(from) > std::stoi(to))
            throw std::invalid_argument("bad range '{" + body + "}' in '" + pattern + "'");
        // Numbers are written without leading zeros: "{08..10}" gives 8, 9, 10.
        for (int i = std::stoi(from); i <= std::stoi(to); ++i) choices.push_back(std::to_string(i));
    } else {
        // getline yields no empty part after a final comma; the added one keeps an empty last
        // choice, so "x{a,}" gives both "xa" and "x".
        std::stringstream in(body + ",");
        std::string part;
        while (std::getline(in, part, ',')) choices.push_back(part);
    }
    std::vector<std::string> names;
    const std::vector<std::string> tails = expandPattern(pattern.substr(close + 1));
    for (const std::string& choice : choices)
        for (const std::string& tail : tails) names.push_back(head + choice + tail);
    return names;
}

std::vector<TableRow> tableRows(const std::string& text) {
    std::vector<TableRow> rows;
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines are counted too, so the number in an error message matches the line in the
        // file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        rows.push_back({number, splitTabs(line)});
    }
    return rows;
}

std::vector<Hint> parseHints(const std::string& text) {
    std::vector<Hint> hints;
    for (TableRow& row : tableRows(text)) {
        const int number = row.line;
        const std::string where = "hint table line " + std::to_string(number);
        std::vector<std::string>& cells = row.cells;
        if (cells.size() < 2) throw std::invalid_argument(where + ": needs at least a name and a kind");
        // Missing trailing cells become empty and take their defaults; cells past the eighth are
        // dropped.
        cells.resize(8);
        const auto kind = kindsByName().find(cells[1]);
        if (kind == kindsByName().end()) throw std::invalid_argument(where + ": unknown kind '" + cells[1] + "'");
        Hint base;
        base.kind = kind->second;
        base.line = number;
        int w = 0, h = 0;
        defaultSize(base.kind, w, h);
        base.width = readInt(cells[2], w, where);
        base.height = readInt(cells[3], h, where);
        const bool clip = base.kind == Kind::Clip;
        base.frames = readInt(cells[4], clip ? 8 : 1, where);
        // A size of 0 must pass, because it is the default for kinds without a picture.
        if (base.width < 0 || base.height < 0 || base.frames < 1)
            throw std::invalid_argument(where + ": sizes and frame counts must be positive");
        base.group = cells[5] == "-" ? "" : cells[5];
        base.label = cells[6] == "-" ? "" : cells[6];
        std::stringstream options(cells[7]);
        std::string option;
        // Options are split at white space, so no value can hold a blank.
        while (options >> option) {
            const std::size_t eq = option.find('=');
            const std::string key = option.substr(0, eq);
            const std::string value = eq == std::string::npos ? "" : option.substr(eq + 1);
            if (key == "frame") {
                const std::vector<int> v = readInts(value, 4, where);
                base.trimmed = true;
                base.frame = {v[0], v[1], v[2], v[3]};
            } else if (key == "lib") {
                base.library = value;
            } else if (key == "special") {
                // Called only for its check: a value that is not two numbers throws, and the text
                // itself is kept.
                readInts(value, 2, where);
                base.extra = value;
            } else if (key == "grid" || key == "grid3" || key == "grid3v") {
                const std::vector<int> v = readInts(value, key == "grid" ? 4 : 2, where);
                std::vector<int> margins;
                // The values are the centre's x, y, width and height. For 64 x 64,
                // "grid=10,12,40,30" leaves borders of 10, 12, 14 and 22, so least is 10.
                if (key == "grid") margins = {v[0], v[1], base.width - v[0] - v[2], base.height - v[1] - v[3]};
                else if (key == "grid3") margins = {v[0], base.width - v[0] - v[1]};
                else margins = {v[0], base.height - v[0] - v[1]};
                const int least = *std::min_element(margins.begin(), margins.end());
                if (least <= 0 || *std::min_element(v.begin(), v.end()) < 0)
                    throw std::invalid_argument(where + ": the grid '" + option + "' leaves no border inside " +
                                                std::to_string(base.width) + " x " + std::to_string(base.height));
                // An inset of 0 means none is set yet; with several grids the smallest border
                // wins.
                base.inset = base.inset ? std::min(base.inset, least) : least;
            } else if (key == "show") {
                const std::size_t comma = value.find(',');
                const std::string what = value.substr(0, comma);
                if (!Painter::knowsSubject(what))
                    throw std::invalid_argument(where + ": unknown subject in '" + option + "'");
                // Without a comma the list is empty and readInts throws, so a subject must come
                // with its rectangle.
                const std::vector<int> v =
                    readInts(comma == std::string::npos ? "" : value.substr(comma + 1), 4, where);
                // The rectangle may touch the edge: at width 64, x 40 with width 24 passes and
                // width 25 throws.
                if (v[2] <= 0 || v[3] <= 0 || v[0] < 0 || v[1] < 0 || v[0] + v[2] > base.width ||
                    v[1] + v[3] > base.height)
                    throw std::invalid_argument(where + ": the subject '" + option + "' lies outside " +
                                                std::to_string(base.width) + " x " + std::to_string(base.height));
                // Repeated "show" options add up, whereas a repeated "draw" replaces the earlier
                // area.
                base.subjects.push_back({what, v[0], v[1], v[2], v[3]});
            } else if (key == "count") {
                // readInts is used for a single number because it refuses an empty value, which
                // readInt would turn into its fallback.
                const int room = readInts(value, 1, where)[0];
                if (room <= 0 || room >= base.height)
                    throw std::invalid_argument(where + ": the count room '" + option + "' does not fit a height of " +
                                                std::to_string(base.height));
                base.countRoom = room;
            } else if (key == "draw") {
                const std::vector<int> v = readInts(value, 4, where);
                if (v[2] <= 0 || v[3] <= 0 || v[0] < 0 || v[1] < 0 || v[0] + v[2] > base.width ||
                    v[1] + v[3] > base.height)
                    throw std::invalid_argument(where + ": the drawn rectangle '" + option + "' lies outside " +
                                                std::to_string(base.width) + " x " + std::to_string(base.height));
                base.area = {"", v[0], v[1], v[2], v[3]};
            } else if (option == "first") {
                // The whole option is compared, not its key, so "first=1" is rejected as unknown.
                base.first = true;
            } else if (key == "family") {
                // Underscores stand for the blanks that the option split rules out: "Some_Face"
                // becomes "Some Face".
                base.extra = value;
                for (char& c : base.extra)
                    if (c == '_') c = ' ';
            } else {
                throw std::invalid_argument(where + ": unknown option '" + option + "'");
            }
        }
        const bool library = base.kind == Kind::Bitmap || base.kind == Kind::Sprite ||
                             base.kind == Kind::Button || base.kind == Kind::LibFont;
        // Checked after the loop because "lib=" may stand anywhere among the options.
        if (library && base.library.empty()) throw std::invalid_argument(where + ": library art needs lib=");
        std::vector<std::string> names;
        try {
            // A name may hold a blank (it is part of the name); "\s" writes one where a cell must not
            // start or end with it.
            std::string pattern = cells[0];
            // Runs before the expansion, so "\s" works inside braces as well.
            for (std::size_t at = pattern.find("\\s"); at != std::string::npos; at = pattern.find("\\s", at))
                pattern.replace(at, 2, " ");
            names = expandPattern(pattern);
        } catch (const std::invalid_argument& e) {
            // expandPattern does not know the row, so its message gets the line number here.
            throw std::invalid_argument(where + ": " + e.what());
        }
        for (const std::string& name : names) {
            Hint hint = base;
            hint.name = name;
            hints.push_back(hint);
        }
    }
    return hints;
}

std::vector<Hint> readHintFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the hint table " + path);
    std::stringstream text;
    text << in.rdbuf();
    return parseHints(text.str());
}

}  // namespace standin
