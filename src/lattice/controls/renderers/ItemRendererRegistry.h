#pragma once
// The item renderer classes a list can make, looked up by name: each registered name is one
// renderer type, a stable record that lists compare by identity (`itemRendererType`), holding the
// factory that makes a new renderer with no arguments. The lattice's own renderers are known
// from the first use; the game registers its row classes at start-up.
//
//   auto rowType = ItemRendererRegistry::registerType("com.pelvan.game.ui.ItemHero",
//                                                     [] { return std::make_shared<ItemHero>(); });
//   list->setItemRendererType(rowType);
//
// A name keeps its record for the life of the program: registering it again replaces only the
// factory, so a type held by a list stays valid. `type` answers the record of a name that nobody
// registered yet (its factory empty), so that a default can be named before it is registered.

#include <functional>
#include <memory>
#include <string>

namespace lattice::controls::renderers {

class IListItemRenderer;

class ItemRendererClass {
public:
    using Factory = std::function<std::shared_ptr<IListItemRenderer>()>;

    ItemRendererClass(std::string name) : mName(std::move(name)) {}
    ItemRendererClass(const ItemRendererClass&) = delete;
    ItemRendererClass& operator=(const ItemRendererClass&) = delete;

    const std::string& name() const noexcept { return mName; }
    const Factory& factory() const noexcept { return mFactory; }
    bool isRegistered() const noexcept { return static_cast<bool>(mFactory); }
    // A new renderer of this class. IllegalOperationError "No item renderer class is registered as
    // <name>." when the name has no factory; ArgumentError "Item renderer factory of <name> made no
    // renderer." when the factory answers null.
    std::shared_ptr<IListItemRenderer> newInstance() const;

private:
    friend class ItemRendererRegistry;
    std::string mName;
    Factory mFactory;
};

// A renderer type: compared by identity; null means none.
using ItemRendererType = const ItemRendererClass*;

// A function that makes a renderer, held so that it has an identity: handing a list the factory
// it holds changes nothing, a new one (even of the same function) rebuilds the renderers.
using ItemRendererFactory = std::shared_ptr<const ItemRendererClass::Factory>;
inline ItemRendererFactory makeItemRendererFactory(ItemRendererClass::Factory factory) {
    if (!factory) return nullptr;
    return std::make_shared<const ItemRendererClass::Factory>(std::move(factory));
}

class ItemRendererRegistry {
public:
    ItemRendererRegistry() = delete;

    // Sets the factory of the name (a null factory unregisters it) and answers its type.
    static ItemRendererType registerType(const std::string& name, ItemRendererClass::Factory factory);
    // The type of a registered name, or null.
    static ItemRendererType find(const std::string& name);
    // The record of the name, registered or not (made on first request).
    static ItemRendererType type(const std::string& name);
    // Back to the lattice's own renderers only (records stay, other factories are dropped).
    static void resetForTests();
};

}  // namespace lattice::controls::renderers
