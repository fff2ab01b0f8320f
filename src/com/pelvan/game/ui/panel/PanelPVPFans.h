#pragma once
// The fans of one tournament player ("center_pvp_elite_fans", a pop-up opened from the match page
// or the group screen, which leave the player {uid, zone} in GlobalData::s_tempExtremeBetTeamDate).
// Tab 0 lists the player's fans in the server's order ("user.extreme_get_fans"), one
// ItemPVPFansList each, over a bottom bar with the reply's figure and the signed-in player's own
// place; tab 1 lists the fans prizes of the configuration (ItemPVPFansAward), with no request.
// The tab shown last (GlobalData::s_tempPVP_Elite_fans_tab_id) comes back at the next opening.

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace lattice::display { class Scale3Image; }

namespace com::pelvan::game::ui::panel {

class PanelPVPFans : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelPVPFans";
    static constexpr const char* PANEL_ID = "center_pvp_elite_fans";

    PanelPVPFans();
    ~PanelPVPFans() override;

    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void tabBar_CREATION_COMPLETE(const platform::Value& _target) override;
    void tabBar_changeHandler(engine::events::Event* e) override;
    void setList() override;
    void addList() override;
    virtual void setUI();
    virtual void clearUI();

    // The fan rows of a reply's data ([fans, figure]) and the signed-in player's place among them
    // (the last entry of that name; -1 when none).
    struct FanRows {
        platform::Value rows = platform::Value::newArray();
        std::int32_t place = -1;
    };
    static FanRows fanRows(const platform::Value& fansData, const std::string& ownName);
    // The fans prize rows of a `flower_gift` table, by number.
    static platform::Value prizeRows(const platform::Value& flowerGift);

    // Read by tests.
    std::int32_t shownTab() const noexcept { return mShown; }
    const platform::Value& fansData() const noexcept { return fans_data; }
    const platform::Value& rows() const noexcept { return mRows; }
    const std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& emptyText() const noexcept {
        return txt_battleinfo;
    }
    const std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& placeText() const noexcept { return _txt_Order; }
    const std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& figureText() const noexcept {
        return _txt_Flower;
    }
    const std::shared_ptr<lattice::display::Scale3Image>& bottomBar() const noexcept { return _bottom_bg; }

private:
    void sendFans();

    platform::Value fans_data = platform::Value::null();
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> txt_battleinfo;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> win_info;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> _txt_Flower;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> _txt_Order;
    std::shared_ptr<lattice::display::Scale3Image> _bottom_bg;
    std::shared_ptr<engine::display::Image> _warm_bg;
    platform::Value mRows = platform::Value::newArray();
    std::int32_t mShown = -1;
};

}  // namespace com::pelvan::game::ui::panel
