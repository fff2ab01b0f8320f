#include "com/pelvan/game/ui/element/ItemRowRegistry.h"

#include <set>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "com/pelvan/game/ui/element/ItemPlaceholder.h"

namespace com::pelvan::game::ui::element {

namespace {

using lattice::controls::renderers::ItemRendererRegistry;

// The classes the features registered, and the classes handed out with the placeholder.
std::set<std::string>& registered() {
    // Built on first use, so a registration made during static initialisation finds the set ready.
    static std::set<std::string> names;
    return names;
}
std::set<std::string>& standIns() {
    static std::set<std::string> names;
    return names;
}

// The row classes live in the renderer registry under a name of the game's own.
std::string qualified(const std::string& className) { return "com.pelvan.game.ui.element." + className; }

}  // namespace

ItemRowRegistry::Type ItemRowRegistry::register_(const std::string& className, Factory factory) {
    // An empty factory withdraws the class: has() turns false, and the next type() call installs
    // the placeholder again.
    if (!factory) {
        registered().erase(className);
        standIns().erase(className);
        return ItemRendererRegistry::registerType(qualified(className), nullptr);
    }
    registered().insert(className);
    standIns().erase(className);
    return ItemRendererRegistry::registerType(qualified(className), [factory = std::move(factory)] {
        return std::static_pointer_cast<lattice::controls::renderers::IListItemRenderer>(factory());
    });
}

bool ItemRowRegistry::has(const std::string& className) { return registered().count(className) > 0; }

ItemRowRegistry::Type ItemRowRegistry::type(const std::string& className) {
    // A name in either set is only looked up; registering here would overwrite a real factory with
    // the placeholder.
    if (has(className) || standIns().count(className)) return ItemRendererRegistry::type(qualified(className));
    standIns().insert(className);
    return ItemRendererRegistry::registerType(qualified(className), [className] {
        return std::static_pointer_cast<lattice::controls::renderers::IListItemRenderer>(
            std::make_shared<ItemPlaceholder>(className));
    });
}

void ItemRowRegistry::resetForTests() {
    // The sets are the list of names to reset, so they are emptied last.
    for (const auto* names : {&registered(), &standIns()})
        for (const std::string& name : *names) ItemRendererRegistry::registerType(qualified(name), nullptr);
    registered().clear();
    standIns().clear();
}

}  // namespace com::pelvan::game::ui::element
