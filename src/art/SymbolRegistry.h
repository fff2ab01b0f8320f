#pragma once
// The art symbols looked up by name: a registry of factories filled at start-up, one per symbol
// name. A factory makes a new instance on every call: a native display object (a sprite or a
// movie clip of vector art) or platform bitmap data. Names are case-sensitive and any text.
//
// Until the art libraries are registered here it holds two symbols of its own:
// "symbol_test_sprite" (a vector sprite whose bounds reach to (-10, -5): a red 40 x 20 block
// behind a blue 20 x 10 block at the origin) and "symbol_test_bitmap" (opaque green bitmap data
// of 50 x 40).

#include <functional>
#include <memory>
#include <string>
#include <variant>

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

    SymbolRegistry() = delete;

    // A null factory removes the name.
    static void registerSymbol(const std::string& name, Factory factory);
    // The factory of that name, or null when no symbol has it.
    static Factory find(const std::string& name);
    // Back to the symbols registered at start.
    static void resetForTests();
};

}  // namespace art
