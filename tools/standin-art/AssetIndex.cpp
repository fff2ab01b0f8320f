/*
 * Reads a generated asset tree into memory once and then answers from memory whether the names
 * that hints ask for are there. The AssetIndex constructor fills maps keyed by scale (1, 2, or 0
 * for libraries without a scale) and then by name; the lookups only read them. Documents that do
 * not parse are skipped silently, so their content surfaces later as missing names. checkTree
 * builds one index, passes each hint to resolve, and prints the pairs that come back, where an
 * empty second string means the name is present.
 */
#include "AssetIndex.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace standin {

namespace fs = std::filesystem;

namespace {

// The base name of a file as the loader names assets: the last path element without its extension.
std::string baseName(const fs::path& path) { return path.stem().string(); }

// Needs only the first 24 bytes: the 8-byte signature, the length and type of the header chunk,
// then width at offset 16 and height at 20. On failure width and height stay untouched, so a
// Symbol keeps 0 x 0, which resolve treats as an unusable picture.
bool pngSize(const fs::path& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, header)) return false;
    // PNG numbers are big-endian: bytes 00 00 01 2C give 256 + 44 = 300. The bytes are widened to
    // unsigned first, so that a high byte of 0x80 or more is not shifted into the sign bit of an
    // int.
    const auto be32 = [&](int at) {
        return int((unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) | (unsigned(header[at + 2]) << 8) |
                   unsigned(header[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return true;
}

// Looks at one directory without descending, and matches the extension exactly, case included. A
// directory that does not exist gives an empty list instead of an exception.
std::vector<fs::path> filesIn(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> found;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == extension) found.push_back(entry.path());
    // Directory iteration has no defined order. Sorting makes it predictable which file wins when
    // two define the same name.
    std::sort(found.begin(), found.end());
    return found;
}

std::string lower(std::string s) {
    // tolower is undefined for negative values other than EOF, hence the cast for bytes above
    // 0x7F.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Adds the symbols of every manifest directly in dir to the map. Absent attributes read as 0 or
// "", so a sparse entry is still stored, and resolve decides later whether it will do.
void readLibraries(const fs::path& dir, std::map<std::string, Symbol>& symbols) {
    for (const fs::path& manifest : filesIn(dir, ".xml")) {
        pugi::xml_document doc;
        if (!doc.load_file(manifest.c_str())) continue;
        for (pugi::xml_node node : doc.child("library").children("symbol")) {
            Symbol s;
            s.kind = node.attribute("kind").as_string();
            s.width = node.attribute("width").as_int();
            s.height = node.attribute("height").as_int();
            s.family = node.attribute("family").as_string();
            const std::string file = node.attribute("file").as_string();
            if (!file.empty()) {
                // Picture paths in a manifest are relative to the manifest's own directory.
                s.file = (dir / file).string();
                pngSize(s.file, s.fileWidth, s.fileHeight);
            }
            const std::string special = node.attribute("specialAvatar").as_string();
            if (!special.empty()) {
                // Both numbers must parse: "120,80" sets special with 120 and 80, while "120"
                // leaves special false even though specialWidth has been written.
                s.special = std::sscanf(special.c_str(), "%d,%d", &s.specialWidth, &s.specialHeight) == 2;
            }
            // Assignment replaces an earlier symbol of the same name, so the last manifest in path
            // order wins.
            symbols[node.attribute("name").as_string()] = s;
        }
    }
}

}  // namespace

// "a b/c" becomes "a~20b~2Fc". The tilde itself is escaped too (~7E), so an escape in the result
// cannot be confused with a literal tilde in the name.
std::string symbolFileName(const std::string& symbol) {
    std::string out;
    // Iterating as unsigned char keeps the isalnum argument valid and makes %02X print exactly two
    // digits for bytes above 0x7F.
    for (unsigned char c : symbol) {
        if (std::isalnum(c) || c == '_' || c == '-') {
            out += char(c);
        } else {
            // Room for the tilde, two hex digits and the terminator.
            char hex[4];
            std::snprintf(hex, sizeof hex, "~%02X", c);
            out += hex;
        }
    }
    return out;
}

AssetIndex::AssetIndex(const std::string& assetsDir) {
    const fs::path root(assetsDir);
    for (int scale = 1; scale <= 2; ++scale) {
        const std::string sub = std::to_string(scale) + "x";
        auto& regions = regions_[scale];
        for (const fs::path& file : filesIn(root / "textures" / sub, ".xml")) {
            pugi::xml_document doc;
            if (!doc.load_file(file.c_str())) continue;
            const pugi::xml_node atlas = doc.child("TextureAtlas");
            // Regions count only if the atlas image is on disk; otherwise the whole document is
            // passed over.
            if (!atlas || !fs::exists(file.parent_path() / atlas.attribute("imagePath").as_string())) continue;
            for (pugi::xml_node node : atlas.children("SubTexture")) {
                Region r;
                r.x = node.attribute("x").as_double();
                r.y = node.attribute("y").as_double();
                r.width = node.attribute("width").as_double();
                r.height = node.attribute("height").as_double();
                r.frameWidth = node.attribute("frameWidth").as_double();
                r.frameHeight = node.attribute("frameHeight").as_double();
                // A frame needs both sides positive. Without frame attributes both read as 0 and
                // hasFrame stays false.
                r.hasFrame = r.frameWidth > 0 && r.frameHeight > 0;
                r.frameX = node.attribute("frameX").as_double();
                r.frameY = node.attribute("frameY").as_double();
                regions[node.attribute("name").as_string()] = r;
            }
        }
        for (const fs::path& file : filesIn(root / "fonts" / sub, ".fnt")) {
            pugi::xml_document doc;
            if (!doc.load_file(file.c_str())) continue;
            // A font goes by the base name of its first page's file, not by the name of the .fnt
            // file or its face attribute.
            const std::string page = doc.child("font").child("pages").child("page").attribute("file").as_string();
            if (!page.empty() && fs::exists(file.parent_path() / page)) fonts_[scale].push_back(baseName(page));
        }
        readLibraries(root / "libs" / sub, symbols_[scale]);
    }
    // filesIn does not descend, so this pass over libs leaves out the manifests in libs/1x and
    // libs/2x, which went into slots 1 and 2 above.
    readLibraries(root / "libs", symbols_[0]);
    for (const fs::path& file : filesIn(root / "audio", ".mp3")) sounds_.push_back(baseName(file));
}

// An unknown scale yields a shared empty map, so callers can search or iterate the result without
// a check. find is used because operator[] would insert and is not available in a const method.
const std::map<std::string, Region>& AssetIndex::regions(int scale) const {
    static const std::map<std::string, Region> none;
    const auto found = regions_.find(scale);
    return found == regions_.end() ? none : found->second;
}

std::vector<std::string> AssetIndex::namesWithPrefix(int scale, const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& [name, region] : regions(scale))
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    // The map delivers names in byte order, and the stable sort keeps that order for names
    // differing only in case: "Ab" stays before "ab".
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    return names;
}

bool AssetIndex::hasFont(int scale, const std::string& name) const {
    const auto found = fonts_.find(scale);
    return found != fonts_.end() && std::count(found->second.begin(), found->second.end(), name) > 0;
}

const std::map<std::string, Symbol>& AssetIndex::symbols(int scale) const {
    static const std::map<std::string, Symbol> none;
    const auto found = symbols_.find(scale);
    return found == symbols_.end() ? none : found->second;
}

bool AssetIndex::hasSound(const std::string& name) const {
    return std::count(sounds_.begin(), sounds_.end(), name) > 0;
}

// Gives one pair per name and check, so a hint can yield several. A clip "walk" with 3 frames
// yields walk0000, walk0001 and walk0002; with 0 frames it yields nothing and cannot fail.
std::vector<std::pair<std::string, std::string>> AssetIndex::resolve(const Hint& hint) const {
    std::vector<std::pair<std::string, std::string>> out;
    // Both scales are folded into one pair, for example "no picture at 1x, no picture at 2x".
    const auto picture = [&](const std::string& name) {
        std::string missing;
        for (int scale = 1; scale <= 2; ++scale)
            if (!regions(scale).count(name)) missing += (missing.empty() ? "" : ", ") + std::string("no picture at ") +
                                                        std::to_string(scale) + "x";
        out.emplace_back(name, missing);
    };
    // The tests run from general to specific and stop at the first that fails: existence, kind,
    // then size or picture. For a bitmap, the manifest's size and the PNG's own size must both
    // equal the hint's.
    const auto symbol = [&](int scale, const char* kind) {
        const auto found = symbols(scale).find(hint.name);
        std::string missing;
        if (found == symbols(scale).end()) {
            missing = std::string("no ") + kind + " symbol" + (scale ? " at " + std::to_string(scale) + "x" : "");
        } else if (found->second.kind != kind) {
            missing = "a " + found->second.kind + " symbol, not a " + kind;
        } else if (found->second.kind == std::string("bitmap") &&
                   (found->second.width != hint.width || found->second.height != hint.height ||
                    found->second.fileWidth != hint.width || found->second.fileHeight != hint.height)) {
            missing = "size " + std::to_string(found->second.fileWidth) + " x " + std::to_string(found->second.fileHeight) +
                      ", expected " + std::to_string(hint.width) + " x " + std::to_string(hint.height);
        } else if (found->second.kind != std::string("font") && found->second.fileWidth == 0) {
            // Fonts are exempt from this test because they carry no picture file.
            missing = "its picture is missing";
        }
        out.emplace_back(hint.name, missing);
    };
    switch (hint.kind) {
        case Kind::Picture: picture(hint.name); break;
        // A single image is stored as frame zero of a clip, hence the suffix.
        case Kind::Image: picture(hint.name + "0000"); break;
        case Kind::Clip:
            for (int f = 0; f < hint.frames; ++f) {
                char digits[16];
                std::snprintf(digits, sizeof digits, "%04d", f);
                picture(hint.name + digits);
            }
            break;
        case Kind::Font:
            out.emplace_back(hint.name, hasFont(1, hint.name) && hasFont(2, hint.name) ? "" : "no bitmap font");
            break;
        case Kind::Sound: out.emplace_back(hint.name, hasSound(hint.name) ? "" : "no sound file"); break;
        case Kind::Bitmap:
            // Each scale gets its own pair here, so a bitmap absent at both counts as two
            // failures, where a picture absent at both counts as one.
            symbol(1, "bitmap");
            symbol(2, "bitmap");
            break;
        case Kind::Sprite: symbol(0, "sprite"); break;
        case Kind::Button: symbol(0, "movieclip"); break;
        case Kind::LibFont: symbol(0, "font"); break;
    }
    return out;
}

// Appends to out without clearing it. The result counts failed lines, not failed hints.
int checkTree(const std::vector<Hint>& hints, const std::string& assetsDir, std::string& out) {
    const AssetIndex index(assetsDir);
    int failures = 0;
    for (const Hint& hint : hints) {
        for (const auto& [name, missing] : index.resolve(hint)) {
            out += std::string(missing.empty() ? "ok      " : "MISSING ") + kindName(hint.kind) + "\t\"" + name + "\"";
            if (!missing.empty()) {
                out += "\t" + missing;
                ++failures;
            }
            out += "\n";
        }
    }
    return failures;
}

}  // namespace standin
