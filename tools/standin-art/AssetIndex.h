#pragma once
// What a generated asset tree offers, read back the way the client finds files: atlas regions by
// name from the atlas documents (their image must exist), bitmap fonts by the base name of their
// page file, library symbols from the library manifests, sounds by file base name.

#include <map>
#include <string>
#include <vector>

#include "HintTable.h"

namespace standin {

struct Region {
    double x = 0, y = 0, width = 0, height = 0;
    bool hasFrame = false;
    double frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
};

struct Symbol {
    std::string kind;  // "bitmap", "sprite", "movieclip", "font"
    int width = 0, height = 0;
    std::string file;  // absolute path of its picture ("" for a font)
    std::string family;
    bool special = false;
    int specialWidth = 0, specialHeight = 0;
    int fileWidth = 0, fileHeight = 0;  // the picture's own size, from its PNG header
};

class AssetIndex {
public:
    explicit AssetIndex(const std::string& assetsDir);

    // Regions per scale (1 or 2), in pixels of the atlas image, keyed by name.
    const std::map<std::string, Region>& regions(int scale) const;
    // Regions whose names begin with the prefix, in name order (case-insensitive, as the registry sorts).
    std::vector<std::string> namesWithPrefix(int scale, const std::string& prefix) const;
    bool hasFont(int scale, const std::string& name) const;
    // Library symbols; bitmap libraries per scale (0 for the scale-free libraries).
    const std::map<std::string, Symbol>& symbols(int scale) const;
    bool hasSound(const std::string& name) const;

    // The names a hint asks for, each with what is missing ("" when present).
    std::vector<std::pair<std::string, std::string>> resolve(const Hint& hint) const;

private:
    std::map<int, std::map<std::string, Region>> regions_;
    std::map<int, std::vector<std::string>> fonts_;
    std::map<int, std::map<std::string, Symbol>> symbols_;
    std::vector<std::string> sounds_;
};

// Every name that the hints ask for; prints one line per name to `out` and returns the number of
// names that the tree lacks (or whose library bitmap has another size).
int checkTree(const std::vector<Hint>& hints, const std::string& assetsDir, std::string& out);

// The file name of a library symbol: letters, digits, "_" and "-" kept, any other byte as "~XX" (hex).
std::string symbolFileName(const std::string& symbol);

}  // namespace standin
