/*
 * Keeps two tables keyed by symbol name: factories that build a fresh instance on request, and the
 * manifest entries behind the library symbols. A manifest is parsed and checked element by
 * element; each element that passes gets a factory and an entry, and each one that fails adds a
 * message and is skipped. Only the head of a picture is read at that point: the full decode waits
 * until the factory is called, or is started earlier on a worker and collected then. Both tables
 * are process-wide, so a name belongs either to the program or to one manifest element.
 */
#include "art/SymbolRegistry.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/Xml.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/PngCodec.h"
#include "platform/display/Sprite.h"
#include "platform/loader/DecodeAhead.h"
#include "platform/loader/ImageDecoder.h"

namespace art {

namespace {

using Symbol = SymbolRegistry::Symbol;
using Kind = SymbolRegistry::Kind;

// Builds the table from nothing on every call, so first use and resetForTests start from the same
// two symbols.
std::unordered_map<std::string, SymbolRegistry::Factory> startSymbols() {
    std::unordered_map<std::string, SymbolRegistry::Factory> symbols;
    symbols["symbol_test_sprite"] = [] {
        auto sprite = std::make_shared<platform::display::Sprite>();
        auto& g = sprite->graphics();
        g.beginFill(0xFF0000, 1);
        // The origin lies inside the shape, not at its corner: red covers x -10 to 30 and y -5 to
        // 15, and the blue drawn after it covers 0 to 20 and 0 to 10.
        g.drawRect(-10, -5, 40, 20);
        g.endFill();
        g.beginFill(0x0000FF, 1);
        g.drawRect(0, 0, 20, 10);
        g.endFill();
        return SymbolRegistry::Instance(std::shared_ptr<platform::display::DisplayObject>(std::move(sprite)));
    };
    symbols["symbol_test_bitmap"] = [] {
        return SymbolRegistry::Instance(std::make_shared<platform::display::BitmapData>(50, 40, false, 0xFF00FF00));
    };
    return symbols;
}

std::unordered_map<std::string, SymbolRegistry::Factory>& symbols() {
    // Built at the first call, so code that registers symbols during static initialisation still
    // finds the starting set in place.
    static std::unordered_map<std::string, SymbolRegistry::Factory> table = startSymbols();
    return table;
}

// The library symbols by name.
std::unordered_map<std::string, Symbol>& entries() {
    static std::unordered_map<std::string, Symbol> table;
    return table;
}

// The length is tested first, so a file shorter than the signature is never read past its end.
bool isPng(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature && std::equal(kSignature, kSignature + sizeof kSignature, bytes.begin());
}

// The picture of the symbol, checked against its declared size. When its decoding was started
// ahead (decodeAhead) the worker's bitmap is taken, which is what decoding the file's bytes here
// gives; the workers decode more kinds than PNG, so only a PNG file's bitmap is taken.
std::shared_ptr<platform::display::BitmapData> readPicture(const Symbol& s) {
    // The file is read again for every instance; nothing decoded is kept here between calls.
    std::ifstream in(s.file, std::ios::binary);
    if (!in) {
        // Drops the request made ahead, since no later step of this call would collect it.
        platform::loader::DecodeAhead::forget(s.file);
        throw platform::display::PngError("cannot open " + s.file);
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::shared_ptr<platform::display::BitmapData> data;
    if (isPng(bytes)) data = platform::loader::DecodeAhead::take(s.file, bytes.data(), bytes.size());
    else platform::loader::DecodeAhead::forget(s.file);
    // Reached with no bitmap when the worker had none to give or when the file is not a PNG; in
    // the second case the decoder meets the bytes itself.
    if (!data) data = platform::display::PngCodec::decode(bytes.data(), bytes.size());
    // Registration compared only the size in the file's head, and the file may have changed since,
    // so the decoded bitmap is measured again.
    if (!data || data->width() != s.width || data->height() != s.height) {
        throw std::runtime_error("the picture of " + s.name + " is not " + std::to_string(s.width) + " x " +
                                 std::to_string(s.height));
    }
    return data;
}

// Each lambda holds its own copy of the symbol, so a factory already handed out keeps working
// after resetForTests clears the entries.
SymbolRegistry::Factory factoryOf(const Symbol& s) {
    switch (s.kind) {
        case Kind::Bitmap:
            return [s] { return SymbolRegistry::Instance(readPicture(s)); };
        case Kind::Sprite:
        case Kind::MovieClip:
            return [s] {
                std::shared_ptr<platform::display::Sprite> object =
                    s.kind == Kind::MovieClip ? std::make_shared<platform::display::MovieClip>()
                                              : std::make_shared<platform::display::Sprite>();
                object->addChild(std::make_shared<platform::display::Bitmap>(readPicture(s)));
                if (s.hasSpecialAvatar) {
                    // The rectangle the picture is cut to: from the origin, the marker's size.
                    auto marker = std::make_shared<platform::display::MovieClip>();
                    // The marker is looked up by this name. Its fill has zero alpha, so it shows
                    // nothing yet still has the rectangle's bounds; it is added after the picture
                    // and so lies above it.
                    marker->name = "special_avatar";
                    marker->graphics().beginFill(0, 0);
                    marker->graphics().drawRect(0, 0, s.specialAvatarWidth, s.specialAvatarHeight);
                    marker->graphics().endFill();
                    object->addChild(marker);
                }
                return SymbolRegistry::Instance(std::shared_ptr<platform::display::DisplayObject>(std::move(object)));
            };
        case Kind::Font:
            // A font has nothing to display, but its factory exists, so find tells it apart from
            // an unknown name.
            return [] { return SymbolRegistry::Instance(); };
    }
    return {};
}

// A whole decimal number from 1 to 100000, or -1.
int sizeValue(const std::string& text) {
    // Six digits at most keep stoi within int: "999999" converts and is then refused by the range,
    // while "0", "+5" and " 5" all give -1.
    if (text.empty() || text.size() > 6) return -1;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    const int n = std::stoi(text);
    return n >= 1 && n <= 100000 ? n : -1;
}

// The line of each "<symbol" element of the text, in document order (comments skipped).
std::vector<std::size_t> symbolLines(std::string_view bytes) {
    std::vector<std::size_t> lines;
    std::size_t line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
        } else if (bytes.compare(i, 4, "<!--") == 0) {
            // A comment that is never closed runs to the end of the text.
            const std::size_t end = bytes.find("-->", i + 4);
            const std::size_t stop = end == std::string_view::npos ? bytes.size() : end + 3;
            line += std::size_t(std::count(bytes.begin() + std::ptrdiff_t(i), bytes.begin() + std::ptrdiff_t(stop), '\n'));
            // One short of the stop because the loop adds one: an 8-character comment at 10 has
            // its stop at 18, i becomes 17 and the scan resumes at 18.
            i = stop - 1;
        } else if (bytes.compare(i, 7, "<symbol") == 0 && i + 7 < bytes.size() &&
                   (std::isspace(static_cast<unsigned char>(bytes[i + 7])) || bytes[i + 7] == '/' ||
                    bytes[i + 7] == '>')) {
            // The character after the tag name has been checked, so "<symbols>" is not counted.
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace

// An empty factory removes the name. Only the factory table changes: the manifest entry of a
// library symbol stays, and symbol() still returns it.
void SymbolRegistry::registerSymbol(const std::string& name, Factory factory) {
    if (factory) symbols()[name] = std::move(factory);
    else symbols().erase(name);
}

// An unknown name gives an empty factory, which the caller must test before calling.
SymbolRegistry::Factory SymbolRegistry::find(const std::string& name) {
    auto it = symbols().find(name);
    return it == symbols().end() ? Factory() : it->second;
}

// An unparsable text or a wrong root ends the load with one error and nothing registered; after
// that, a bad element costs only itself.
SymbolRegistry::LibraryLoad SymbolRegistry::registerLibrary(const std::string& manifestName,
                                                            const std::string& manifestPath, std::string_view bytes) {
    LibraryLoad load;
    platform::XmlNode root;
    try {
        root = platform::XmlNode::parse(bytes);
    } catch (const platform::XmlError& e) {
        load.errors.push_back(manifestName + ":" + std::to_string(e.line()) + ": not well-formed: " + e.what());
        return load;
    } catch (const std::exception& e) {
        load.errors.push_back(manifestName + ": not readable: " + e.what());
        return load;
    }
    if (root.name() != "library") {
        load.errors.push_back(manifestName + ": not a library manifest (its root is <" + root.name() + ">)");
        return load;
    }
    const std::filesystem::path folder = std::filesystem::path(manifestPath).parent_path();
    // Lines are matched to elements by index, which holds while every symbol element is a direct
    // child of the root.
    const std::vector<std::size_t> lines = symbolLines(bytes);
    const std::vector<platform::XmlNode> items = root.children("symbol");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const platform::XmlNode& item = items[i];
        const std::string at = manifestName + ":" + (i < lines.size() ? std::to_string(lines[i]) : std::string("?"));
        // Only records the message; each use is followed by a continue that leaves the element
        // out.
        auto fail = [&](const std::string& what) { load.errors.push_back(at + ": " + what); };

        Symbol s;
        s.defined = at;
        if (!item.hasAttribute("name")) {
            fail("a symbol without a name");
            continue;
        }
        s.name = item.attribute("name");
        const std::string kind = item.attribute("kind");
        if (kind == "bitmap") s.kind = Kind::Bitmap;
        else if (kind == "sprite") s.kind = Kind::Sprite;
        else if (kind == "movieclip") s.kind = Kind::MovieClip;
        else if (kind == "font") s.kind = Kind::Font;
        else {
            fail("the symbol \"" + s.name + "\" has no known kind (\"" + kind + "\")");
            continue;
        }
        if (s.kind == Kind::Font) {
            // No size is read for a font, and its file is neither opened nor checked here; just
            // the path is stored.
            s.family = item.attribute("family");
            if (s.family.empty()) {
                fail("the font \"" + s.name + "\" names no family");
                continue;
            }
            // A font may bring its own file, registered under its family.
            if (item.hasAttribute("file")) s.file = (folder / item.attribute("file")).string();
        } else {
            s.width = sizeValue(item.attribute("width"));
            s.height = sizeValue(item.attribute("height"));
            if (s.width < 0 || s.height < 0) {
                fail("the symbol \"" + s.name + "\" has no valid width and height");
                continue;
            }
            const std::string file = item.attribute("file");
            if (file.empty()) {
                fail("the symbol \"" + s.name + "\" names no picture file");
                continue;
            }
            s.file = (folder / file).string();
            std::ifstream in(s.file, std::ios::binary);
            std::uint8_t head[64] = {};
            in.read(reinterpret_cast<char*>(head), sizeof head);
            int w = 0, h = 0;
            // A file shorter than the buffer also puts the stream in a failed state, so the count
            // decides: 40 bytes read go on to the size check, 0 means missing or empty.
            if (!in && in.gcount() == 0) {
                fail("the picture " + file + " of \"" + s.name + "\" is missing");
                continue;
            }
            if (!platform::loader::ImageDecoder::readImageSize(head, std::size_t(in.gcount()), w, h) ||
                w != s.width || h != s.height) {
                fail("the picture " + file + " of \"" + s.name + "\" is not a picture of " + std::to_string(s.width) +
                     " x " + std::to_string(s.height));
                continue;
            }
            if (item.hasAttribute("specialAvatar")) {
                if (s.kind == Kind::Bitmap) {
                    fail("the bitmap \"" + s.name + "\" cannot have a specialAvatar");
                    continue;
                }
                const std::string rect = item.attribute("specialAvatar");
                const std::size_t comma = rect.find(',');
                // "120,80" gives 120 and 80. "120, 80" fails on the space, and "1,2,3" fails
                // because "2,3" is not a number.
                const int sw = comma == std::string::npos ? -1 : sizeValue(rect.substr(0, comma));
                const int sh = comma == std::string::npos ? -1 : sizeValue(rect.substr(comma + 1));
                if (sw < 0 || sh < 0) {
                    fail("the specialAvatar of \"" + s.name + "\" is not \"width,height\"");
                    continue;
                }
                s.hasSpecialAvatar = true;
                s.specialAvatarWidth = sw;
                s.specialAvatarHeight = sh;
            }
        }
        auto& table = entries();
        // The first definition wins. This table is asked before the factories because a library
        // symbol is in both, and only here is the place of its definition known.
        if (const auto before = table.find(s.name); before != table.end()) {
            fail("the symbol \"" + s.name + "\" is already defined at " + before->second.defined);
            continue;
        }
        if (symbols().count(s.name)) {
            fail("the symbol \"" + s.name + "\" is already defined by the program");
            continue;
        }
        symbols()[s.name] = factoryOf(s);
        load.registered.push_back(s.name);
        // Comes last because it moves the symbol away; the factory and the list of registered
        // names have taken their copies by then.
        table.emplace(s.name, std::move(s));
    }
    return load;
}

// True means the decoding was requested, not that it succeeded. readPicture collects it under the
// same path.
bool SymbolRegistry::decodeAhead(const std::string& name) {
    const auto it = entries().find(name);
    if (it == entries().end() || it->second.kind == Kind::Font) return false;
    platform::loader::DecodeAhead::request(it->second.file);
    return true;
}

// The pointer survives later registrations, as an unordered_map does not move its elements when it
// grows; resetForTests ends its life.
const SymbolRegistry::Symbol* SymbolRegistry::symbol(const std::string& name) {
    const auto it = entries().find(name);
    return it == entries().end() ? nullptr : &it->second;
}

std::vector<std::string> SymbolRegistry::numberedFrames(const std::string& prefix) {
    // Ordered by number, not by text: "run1", "run10" and "run2" come out as 1, 2, 10. Gaps in the
    // numbering are simply closed up.
    std::map<long, std::string> frames;
    for (const auto& [name, entry] : entries()) {
        // Requires at least one character after the prefix, which front() below relies on.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // Nine digits fit a 32-bit long. Refusing a leading zero gives each number a single
        // spelling, so no two names compete for one key; it also leaves out frame 0.
        if (digits.size() > 9 || digits.front() == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        frames.emplace(std::stol(digits), name);
    }
    std::vector<std::string> out;
    out.reserve(frames.size());
    for (auto& [number, name] : frames) out.push_back(std::move(name));
    return out;
}

void SymbolRegistry::resetForTests() {
    // Both tables are reset together: a factory left behind would make the next load of its
    // manifest report the name as already defined.
    symbols() = startSymbols();
    entries().clear();
    platform::loader::DecodeAhead::forgetAll();   // the pictures asked ahead of the symbols dropped
}

}  // namespace art
