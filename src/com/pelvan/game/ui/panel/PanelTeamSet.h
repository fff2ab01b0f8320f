#pragma once
// A team shown as a row of slot tiles: the main team turned into five tile entries and a
// horizontal list of them. The base of the formation's team panel (PanelPVEembattleTeam), which
// replaces the list build, the tile class and the power line; not shown by itself.
//
// The entries are view entries: an occupied slot's entry is a copy of the player's hero record
// with the slot's marks ("indexID_s", "index_fight", "id"), so the hero records stay as the
// server sent them.

#include <cstdint>
#include <memory>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace com::pelvan::game::ui::element { class ZAV_TextField; }

namespace com::pelvan::game::ui::panel {

class PanelTeamSet : public screen::PanelBase {
public:
    PanelTeamSet();
    ~PanelTeamSet() override;

    // ---- Fields ----
    // The team shown (an index into the player's teams); 0 on every list build.
    std::int32_t mId_tab = 0;
    bool mUpdate = false;
    // The layout reference picture (made by the subclass, not shown).
    std::shared_ptr<engine::display::Image> mImg_title;
    std::shared_ptr<element::ZAV_TextField> mTxt_power;
    std::shared_ptr<engine::display::Sprite> mBox_ui;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    virtual void delList();
    virtual void setList(std::int32_t _x, std::int32_t _y);
    // The main team's entries in a new list at (_x, _y) (0: beside the reference picture).
    virtual void setNormalList(std::int32_t _x, std::int32_t _y);
    virtual void showPower();
    virtual void setListCollection(const platform::Value& _dataArr);

    // The five entries of the main team (a stale slot is an empty entry).
    static platform::Value teamEntries(const platform::Value& _team);
};

}  // namespace com::pelvan::game::ui::panel
