/*
 * Keeps one permanent record per renderer name in a function-local static map and makes renderers
 * through the factory stored in that record. Registering a name, finding it or asking for its type
 * first puts the built-in renderer in place, so the default is known whichever call comes first. A
 * list holds a plain pointer to a record and makes its renderers through it later, which works
 * because records are added on demand and then stay where they are.
 */
#include "lattice/controls/renderers/ItemRendererRegistry.h"

#include <map>

#include "lattice/controls/List.h"
#include "lattice/controls/renderers/DefaultListItemRenderer.h"
#include "lattice/controls/renderers/IListItemRenderer.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"

namespace lattice::controls::renderers {

namespace {

struct Registry {
    // Records never move or go away: lists hold pointers to them.
    std::map<std::string, std::unique_ptr<ItemRendererClass>, std::less<>> classes;
    bool builtInsRegistered = false;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

ItemRendererClass& record(const std::string& name) {
    auto& classes = registry().classes;
    auto found = classes.find(name);
    if (found != classes.end()) return *found->second;
    return *classes.emplace(name, std::make_unique<ItemRendererClass>(name)).first->second;
}

void registerBuiltIns() {
    Registry& r = registry();
    if (r.builtInsRegistered) return;
    // Raised before registerType runs, because registerType calls back into this function and
    // would otherwise recurse without end.
    r.builtInsRegistered = true;
    ItemRendererRegistry::registerType(std::string(List::DEFAULT_ITEM_RENDERER_NAME),
                                       [] { return std::make_shared<DefaultListItemRenderer>(); });
}

}  // namespace

std::shared_ptr<IListItemRenderer> ItemRendererClass::newInstance() const {
    if (!mFactory)
        throw platform::errors::IllegalOperationError("No item renderer class is registered as " + mName + ".");
    auto renderer = mFactory();
    if (!renderer)
        throw platform::errors::ArgumentError("Item renderer factory of " + mName + " made no renderer.");
    return renderer;
}

ItemRendererType ItemRendererRegistry::registerType(const std::string& name, ItemRendererClass::Factory factory) {
    // The built-ins go in first, so a caller's own factory for the default name replaces the
    // built-in one instead of being overwritten by it later.
    registerBuiltIns();
    ItemRendererClass& entry = record(name);
    entry.mFactory = std::move(factory);
    return &entry;
}

ItemRendererType ItemRendererRegistry::find(const std::string& name) {
    registerBuiltIns();
    auto& classes = registry().classes;
    auto found = classes.find(name);
    // A record that type() made but that still has no factory counts as not found.
    if (found == classes.end() || !found->second->isRegistered()) return nullptr;
    return found->second.get();
}

ItemRendererType ItemRendererRegistry::type(const std::string& name) {
    registerBuiltIns();
    return &record(name);
}

void ItemRendererRegistry::resetForTests() {
    Registry& r = registry();
    for (auto& [name, entry] : r.classes) entry->mFactory = nullptr;
    r.builtInsRegistered = false;
    registerBuiltIns();
}

}  // namespace lattice::controls::renderers
