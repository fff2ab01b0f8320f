#pragma once
// The expedition's hero picker ("expedition_select", a pop-up over the expedition panel): the
// player's heroes of kind "A_1" with four stars or more, heroes outside the first team first, then
// unlocked before locked, fewer stars, lower level and the id (ignoring case). Up to five may be
// marked; the bar shows the count and its two buttons work while one is marked: the clear button
// empties the selection, the confirm button goes back. The selection is the game-wide expedition
// selection; the picker keeps none of its own and leaves it as it is on every way out, then tells
// the expedition panel ("update_PanelActivityExpedition_ui"). The rows are view entries: the
// player's hero records are not written.

#include <cstdint>

#include "com/pelvan/game/ui/panel/PanelBetterSelect.h"

namespace com::pelvan::game::ui::panel {

class PanelActivityExpeditionSelect : public PanelBetterSelect {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityExpeditionSelect";
    static constexpr const char* ROW_CLASS = "ItemActivityExpeditionSelect";

    PanelActivityExpeditionSelect();
    ~PanelActivityExpeditionSelect() override;

    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void addList() override;
    void formatTxtInfo() override;
    void setTxtInfo(const platform::Value& _a, const platform::Value& _b, const platform::Value& _c) override;
    void setTxtInfoCo(const platform::Value& _a, const platform::Value& _b, const platform::Value& _c) override;
    void onTRIGGERED_btns(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override;
    void onUPDATE_AVATAR_DATA(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void gotoStartBetter() override;
    void pressButton(const std::string& _name);
    // Closes the picker and tells the expedition panel.
    void gotoExpedition();

    // The picker's rows, sorted: a view entry per listed hero with "id", "status" (-1 chosen),
    // "star", "lv", "sort_1" (1 in the first team) and "sort_2" (1 locked).
    static platform::Value expeditionEntries();
};

}  // namespace com::pelvan::game::ui::panel
