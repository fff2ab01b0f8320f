#pragma once
// The art symbols looked up by name: a registry of factories, one per symbol name. A factory makes
// a new instance on every call: a native display object (a sprite or a movie clip of vector art)
// or platform bitmap data. Names are case-sensitive and any text.
//
// The art libraries fill it as the start-up loader loads them (registerLibrary, once per library,
// in load order): each symbol of a library's manifest (see ARCHITECTURE.md, "Art files and the
// stand-in art") becomes a factory of its kind. A bitmap symbol gives bitmap data of its declared
// size; a sprite or movie clip gives a display object holding its picture at the origin, with a
// movie-clip child named "special_avatar" covering its declared rectangle when the manifest gives
// one; a font symbol makes no instance (its family is registered with the text renderer). A name
// is defined once: a second definition is a load error naming both manifests, and the first stays.
//
// Besides the libraries it holds two symbols of its own: "symbol_test_sprite" (a vector sprite
// whose bounds reach to (-10, -5): a red 40 x 20 block behind a blue 20 x 10 block at the origin)
// and "symbol_test_bitmap" (opaque green bitmap data of 50 x 40).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::display {
class BitmapData;
class DisplayObject;
}  // namespace platform::display

namespace art {

class SymbolRegistry {
public:
    using Instance = std::variant<std::monostate, std::shared_ptr<platform::display::DisplayObject>,
                                  std::shared_ptr<platform::display::BitmapData>>;
    using Factory = std::function<Instance()>;

    enum class Kind { Bitmap, Sprite, MovieClip, Font };

    // What a library's manifest says of one symbol.
    struct Symbol {
        std::string name;
        Kind kind = Kind::Bitmap;
        int width = 0;   // bitmap, sprite, movie clip: the declared size
        int height = 0;
        std::string file;  // the picture's path as the loader found it
        bool hasSpecialAvatar = false;
        int specialAvatarWidth = 0;
        int specialAvatarHeight = 0;
        std::string family;   // font
        std::string defined;  // "<manifest>:<line>"
    };

    // What loading one library did: the symbols it registered (in manifest order) and its errors,
    // each naming the manifest and the line.
    struct LibraryLoad {
        std::vector<std::string> registered;
        std::vector<std::string> errors;
    };

    SymbolRegistry() = delete;

    // A null factory removes the name.
    static void registerSymbol(const std::string& name, Factory factory);
    // The factory of that name, or null when no symbol has it.
    static Factory find(const std::string& name);

    // Registers the symbols of one library. `manifestName` names the manifest in errors (its path
    // below the assets folder), `manifestPath` is where it was read (picture files are relative to
    // its folder), `bytes` its text. A malformed entry, a missing or unreadable picture, a picture
    // of another size than declared, or a name already defined is an error of that entry only; a
    // manifest that is no library is one error. Never throws.
    static LibraryLoad registerLibrary(const std::string& manifestName, const std::string& manifestPath,
                                       std::string_view bytes);
    // Starts decoding the picture of a library symbol (not a font) on a worker thread, so that the
    // next instance made of it finds the pixels ready instead of decoding them on the caller's
    // thread; the decoded pixels are held until then (see platform/loader/DecodeAhead.h for how
    // many at most). The instance is the same either way. False, and nothing started, for unknown
    // names, the registry's own symbols and fonts.
    static bool decodeAhead(const std::string& name);
    // The manifest's entry of a library symbol, or null (unknown names and the registry's own).
    static const Symbol* symbol(const std::string& name);
    // The library symbols named `prefix` followed by a decimal number, in the order of the numbers
    // (frame 10 after frame 9).
    static std::vector<std::string> numberedFrames(const std::string& prefix);

    // Back to the symbols registered at start (no library).
    static void resetForTests();
};

}  // namespace art
