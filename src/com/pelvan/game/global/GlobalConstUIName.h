#pragma once
// Names of screens (the router's ids) and pictures shared across the game. Static only. Most
// screens name their pictures directly; the constants here are those several screens share.
//
// The shared nine-slice background of the dialog frames comes with the stage layers.

#include <memory>

namespace lattice::textures { class Scale9Textures; }

namespace com::pelvan::game::global {

class GlobalConstUIName {
public:
    GlobalConstUIName() = delete;

    static constexpr const char* CENTER_ACTIVITY_EXPEDITIONAWARD = "center_activity_expeditionaward";
    static constexpr const char* CENTER_PVP_ELITE_GROUP_SELECT = "center_pvp_elite_group_select";
    static constexpr const char* CENTER_PVP_ELITE_SELECT = "center_pvp_elite_select";
    static constexpr const char* CENTER_PVP_ELITE_BET = "center_pvp_elite_bet";
    static constexpr const char* CENTER_PVP_ELITE_VIEW = "center_pvp_elite_view";
    static constexpr const char* CENTER_PVP_ELITE_FANS = "center_pvp_elite_fans";
    static constexpr const char* CENTER_PVP_ELITE_AWARD = "center_pvp_elite_award";
    static constexpr const char* CENTER_PVP_ELITE_BATTLE = "center_pvp_elite_battle";
    static constexpr const char* CENTER_POPBET = "center_popbet";
    static constexpr const char* CENTER_FLOWER = "center_flower";
    static constexpr const char* PANEL_PVPWINGIFT = "panel_pvpwingift";
    static constexpr const char* EQUIP_FUN_CHANGE_PVP = "equip_fun_change_pvp";

    // ---- Stage layers ----
    // The shared nine-slice background of the dialog frames ("UI_bg_0_9_0000"), made by the first
    // sign-in layer of the run; null until then (and when that picture is missing).
    static inline std::shared_ptr<lattice::textures::Scale9Textures> s_S9_UI_BG;
};

}  // namespace com::pelvan::game::global
