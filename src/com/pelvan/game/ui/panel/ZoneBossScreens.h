#pragma once
// Registers the wild-area hub and the zone boss's screens with the panel registry, and the
// fragment hunt's panel under its class name for the hub's "book_chip" feature.

namespace com::pelvan::game::ui::panel {

class ZoneBossScreens {
public:
    ZoneBossScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
