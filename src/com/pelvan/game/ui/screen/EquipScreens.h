#pragma once
// Registers the equipment screens (the hub, the attribute pop-up, the change list, the sell
// screen) with the panel registry and the equipment rows and icons with the row registry.

namespace com::pelvan::game::ui::screen {

class EquipScreens {
public:
    EquipScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::screen
