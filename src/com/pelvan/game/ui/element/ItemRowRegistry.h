#pragma once
// The game's list row classes by name ("ItemAvatar", "ItemPVEcombat", ...). The features register
// their row classes at start-up; a screen asks for the renderer type of a class by name. Until its
// feature registers a class, the placeholder row (showing the record's id) stands in under the
// class's own type, so a list that took the type keeps it and makes real rows once the class is
// registered.

#include <functional>
#include <memory>
#include <string>

#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ItemBase;

class ItemRowRegistry {
public:
    using Factory = std::function<std::shared_ptr<ItemBase>()>;
    using Type = lattice::controls::renderers::ItemRendererType;

    ItemRowRegistry() = delete;

    // Registers (or replaces) the factory of the row class and answers its type.
    static Type register_(const std::string& className, Factory factory);
    // Whether a feature registered the class.
    static bool has(const std::string& className);
    // The type of the class: its rows, or placeholder rows while the class is not registered.
    static Type type(const std::string& className);
    // Forgets every registration (the types stay valid, with no factory).
    static void resetForTests();
};

}  // namespace com::pelvan::game::ui::element
