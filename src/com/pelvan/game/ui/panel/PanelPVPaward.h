#pragma once
// The tournament's gifts screen ("center_pvp_elite_award", a pop-up): the player's prizes on three
// tabs (rounds; bets and fans prizes; auditions), each prize a claim row (ItemPVPaward), or the
// kind's prize table where the player has none (gifts::tabContent), with a badge over each tab
// that holds an unclaimed prize.
//
// The prizes come from "user.extreme_gifts" at every opening and are kept in the gifts context
// (gifts::GiftsContext, with the static `gift_data()` as its facade), which the claim rows mark.
// Until the opening's reply has come the screen shows its frame and tab bar only; the reply
// builds the tab shown last (GlobalData::s_tempPVP_Elite_award_tab_id), whichever it is. A claim
// ("update_PanelPVPAward") recounts the badges and rebuilds the tab shown.
//
// Bet rows name the player bet on, read from the tournament record; without its player list a
// rebuild asks "user.my_extreme" once and rebuilds the tab shown when the list has come.

#include <array>
#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::shape { class TabController; }

namespace com::pelvan::game::ui::panel {

class PanelPVPaward : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelPVPaward";
    static constexpr const char* PANEL_ID = "center_pvp_elite_award";

    // The gift data of the last reply (the gifts context's).
    static const platform::Value& gift_data();

    PanelPVPaward();
    ~PanelPVPaward() override;

    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;

    void _refun_user_get_gifts(const platform::Value& _re);
    void onUPDATE_PANELPVPAWARD(engine::events::Event* _event);
    void setUI();
    void clearUI();

    // Read by tests.
    bool answered() const noexcept { return mAnswered; }
    std::int32_t shownTab() const;
    const std::array<std::shared_ptr<engine::display::Sprite>, 3>& badges() const noexcept { return mTags; }
    const std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& infoText() const noexcept { return txt_infor; }
    const std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& noticeText() const noexcept {
        return txt_battleinfo;
    }
    const platform::Value& rows() const noexcept { return mRows; }

private:
    void buildBadges();
    void removeBadges();
    void askPlayers();
    // Asks for the prizes: the opening's answer starts the tabs, a later one redraws them.
    void askGifts(bool opening);

    std::unique_ptr<shape::TabController> mTabs;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> txt_infor;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> txt_battleinfo;
    std::array<std::shared_ptr<engine::display::Sprite>, 3> mTags;
    platform::Value mRows = platform::Value::newArray();
    bool mAnswered = false;
    bool mAskingPlayers = false;
};

}  // namespace com::pelvan::game::ui::panel
