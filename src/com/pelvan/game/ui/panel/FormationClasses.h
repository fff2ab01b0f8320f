#pragma once
// Registers the formation's classes at start-up: the formation screen (the router's five formation
// ids name it) and its tile rows.

namespace com::pelvan::game::ui::panel {

class FormationClasses {
public:
    FormationClasses() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
