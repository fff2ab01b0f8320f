#pragma once
// The medal exchange ("center_exchange", a pop-up opened from the hero draw's exchange card): the
// heroes (tab 0) and the equipment (tab 1) the player can take for medals, over a hint bar with
// the player's medal count. Each offer is one "ItemExchange" row, which draws it and makes the
// exchange itself.
//
// Three kinds of offers are merged into one list per tab:
// - festival offers of the first running period of the kind's festival list (start <= now < end):
//   they stand for the same key's permanent or cycle offer, whatever VIP level they ask for;
// - cycle offers (heroes only): the set of the running cycle of `cycle_days` days from
//   `start_time`, taken from `cycle_exchange` in turn; a cycle set's price replaces the permanent
//   price of the same key. A length of 0 or less, a start in the future and an empty list of sets
//   give no cycle offers;
// - permanent offers; equipment asking for more than the player's VIP level + 2 is not listed, nor,
//   with the VIP feature off, equipment asking for any VIP level.
// The key "info" of an offer set is a text, never an offer. An offer whose value has the wrong
// shape (heroes: no number; equipment: no list) is skipped and logged once per key; a kind whose
// tables are missing lists nothing.
//
// Rows come festival first, then cycle, then permanent; heroes within a group by former price from
// high to low, equipment by VIP level from high to low; then by the key's star
// field and its kind field ("2" and "1001" of "A_1001_2").
// Times are read on the server instant itself, so the offers are the same in every time zone.
//
// The pop-up keeps no state of its own: each tab build recomputes the offers from the clock, the
// configuration and the player record.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/command/exchange/MedalExchange.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace com::pelvan::game::ui::element {
class ZAV_IconText;
class ZAV_MutilTextFieldIcon;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::panel {

class PanelExchange : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelExchange";
    static constexpr const char* PANEL_ID = "center_exchange";
    static constexpr const char* ROW_CLASS = "ItemExchange";
    static constexpr const char* MEDAL_ICON = "UI_exchange_icon_0_0000";

    using CycleState = command::exchange::MedalExchange::CycleState;

    PanelExchange();
    ~PanelExchange() override;

    std::shared_ptr<element::ZAV_MutilTextFieldIcon> _txt_coin;
    std::shared_ptr<element::ZAV_IconText> _icon_bg;

    // Frame, tab bar, hint bar and medal count; the tab of `medal_fun` is selected.
    void initializeHandler(engine::events::Event* _event) override;
    void tabBar_CREATION_COMPLETE(const platform::Value& _target) override;
    void tabBar_changeHandler(engine::events::Event* e) override;
    // A new empty list; the pop-up is not ready for 0.4 s.
    void setList() override;
    // The selected tab's rows, sorted and installed.
    void addList() override;
    // The player's medals into the count.
    virtual void updateInfo();
    // Back to the hero draw.
    void onBTN_NAME_BACK() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // The hero cycle state at the server clock `now` (seconds).
    static CycleState checkAvatarExchange(double now);
    // The rows of a tab (0 heroes, 1 equipment) at `now`, sorted.
    static platform::Value exchangeEntries(int tab, double now);
    // The shown tab's rows of the last build.
    const platform::Value& rows() const noexcept { return mRows; }

private:
    platform::Value mRows = platform::Value::newArray();
};

}  // namespace com::pelvan::game::ui::panel
