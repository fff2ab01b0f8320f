#include "art/SymbolRegistry.h"

#include <unordered_map>

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace art {

namespace {

std::unordered_map<std::string, SymbolRegistry::Factory> startSymbols() {
    std::unordered_map<std::string, SymbolRegistry::Factory> symbols;
    symbols["symbol_test_sprite"] = [] {
        auto sprite = std::make_shared<platform::display::Sprite>();
        auto& g = sprite->graphics();
        g.beginFill(0xFF0000, 1);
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
    static std::unordered_map<std::string, SymbolRegistry::Factory> table = startSymbols();
    return table;
}

}  // namespace

void SymbolRegistry::registerSymbol(const std::string& name, Factory factory) {
    if (factory) symbols()[name] = std::move(factory);
    else symbols().erase(name);
}

SymbolRegistry::Factory SymbolRegistry::find(const std::string& name) {
    auto it = symbols().find(name);
    return it == symbols().end() ? Factory() : it->second;
}

void SymbolRegistry::resetForTests() { symbols() = startSymbols(); }

}  // namespace art
