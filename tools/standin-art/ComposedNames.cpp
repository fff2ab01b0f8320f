/*
 * Turns the list of run-time composed names into concrete names and checks each against an asset
 * tree. parseComposedNames expands a row in two stages, first the hero token and then the brace
 * patterns, and every resulting name keeps the row's kind, origin text and line number.
 * checkComposed then looks the names up in a freshly built AssetIndex, with rules that differ by
 * kind. Bad rows throw while parsing; missing assets are only reported and counted.
 */
#include "ComposedNames.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "AssetIndex.h"

namespace standin {

namespace {

constexpr const char* kHeroToken = "{hero}";

}  // namespace

// The order of the result follows the rows, then the heroes, then the pattern expansion.
// Duplicates are kept, and each is checked and counted separately.
std::vector<ComposedName> parseComposedNames(const std::string& text, const std::vector<std::string>& heroes) {
    std::vector<ComposedName> names;
    for (const TableRow& row : tableRows(text)) {
        const int number = row.line;
        const std::string where = "composed-name list line " + std::to_string(number);
        const std::vector<std::string>& cells = row.cells;
        // The third cell, the origin text, is optional and becomes "" when absent.
        if (cells.size() < 2 || cells[1].empty()) throw std::invalid_argument(where + ": needs a name pattern and a kind");
        // The kind, as the hint table names it; only kinds asked for by name are listed.
        Kind kind = Kind::Picture;
        // kindByName has to run first, since the comparisons after it test the kind it has stored.
        if (!kindByName(cells[1], kind) || (kind != Kind::Picture && kind != Kind::Clip && kind != Kind::Bitmap && kind != Kind::Sprite &&
                                          kind != Kind::Sound))
            throw std::invalid_argument(where + ": the list takes no names of kind '" + cells[1] + "'");
        std::vector<std::string> patterns;
        // The token is replaced before expandPattern runs, because braces have a meaning of their
        // own there. With heroes 7 and 9, "{hero}_idle" becomes "7_idle" and "9_idle"; with no
        // heroes such a row yields no names. Only the first token in a cell is replaced.
        const std::size_t token = cells[0].find(kHeroToken);
        if (token == std::string::npos) {
            patterns.push_back(cells[0]);
        } else {
            for (const std::string& hero : heroes)
                patterns.push_back(cells[0].substr(0, token) + hero + cells[0].substr(token + std::string(kHeroToken).size()));
        }
        for (const std::string& pattern : patterns) {
            std::vector<std::string> expanded;
            // expandPattern knows nothing of the list, so its error is caught and thrown again
            // with the line number in front.
            try {
                expanded = expandPattern(pattern);
            } catch (const std::invalid_argument& e) {
                throw std::invalid_argument(where + ": " + e.what());
            }
            for (const std::string& name : expanded)
                names.push_back({name, kind, cells.size() > 2 ? cells[2] : "", number});
        }
    }
    return names;
}

std::vector<ComposedName> readComposedNames(const std::string& path, const std::vector<std::string>& heroes) {
    // Binary mode hands the bytes to the parser as they are, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    // An unreadable file is a runtime_error, which lets callers tell it from the invalid_argument
    // of a bad row.
    if (!in) throw std::runtime_error("cannot read the composed-name list " + path);
    std::stringstream text;
    text << in.rdbuf();
    return parseComposedNames(text.str(), heroes);
}

// Gives exactly one line per composed name, with both scales merged into it, so a name adds at
// most 1 to the result.
int checkComposed(const std::vector<ComposedName>& names, const std::string& assetsDir, std::string& out) {
    const AssetIndex index(assetsDir);
    int failures = 0;
    for (const ComposedName& composed : names) {
        std::string missing;
        switch (composed.kind) {
            case Kind::Picture:
                for (int scale = 1; scale <= 2; ++scale)
                    if (!index.regions(scale).count(composed.name))
                        missing += (missing.empty() ? "" : ", ") + std::string("no picture at ") +
                                   std::to_string(scale) + "x";
                break;
            case Kind::Clip:
                // The list holds no frame count, so frame "0000" stands for the whole clip; later
                // frames are not looked at.
                for (int scale = 1; scale <= 2; ++scale)
                    if (!index.regions(scale).count(composed.name + "0000"))
                        missing += (missing.empty() ? "" : ", ") + std::string("no first frame at ") +
                                   std::to_string(scale) + "x";
                break;
            case Kind::Bitmap:
                for (int scale = 1; scale <= 2; ++scale) {
                    // The list gives no expected size either. A nonzero fileWidth is enough, as it
                    // shows that a PNG header was read from the symbol's picture.
                    const auto found = index.symbols(scale).find(composed.name);
                    if (found == index.symbols(scale).end() || found->second.kind != "bitmap" ||
                        found->second.fileWidth == 0)
                        missing += (missing.empty() ? "" : ", ") + std::string("no bitmap symbol at ") +
                                   std::to_string(scale) + "x";
                }
                break;
            case Kind::Sprite: {
                const auto found = index.symbols(0).find(composed.name);
                if (found == index.symbols(0).end() || found->second.kind != "sprite" || found->second.fileWidth == 0)
                    missing = "no sprite symbol";
                break;
            }
            case Kind::Sound:
                if (!index.hasSound(composed.name)) missing = "no sound file";
                break;
            // parseComposedNames rejects the other kinds. One that arrives from a list built
            // elsewhere would be printed as ok.
            default: break;
        }
        out += std::string(missing.empty() ? "ok      " : "MISSING ") + "composed " + kindName(composed.kind) + "\t\"" +
               composed.name + "\"";
        if (!missing.empty()) {
            out += "\t" + missing + " (composed by " + composed.where + ")";
            ++failures;
        }
        out += "\n";
    }
    return failures;
}

}  // namespace standin
