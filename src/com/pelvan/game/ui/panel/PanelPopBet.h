#pragma once
// The bet pop-up ("center_popbet"): two stakes of gold on the player chosen on the match page
// (level 1 from the `gambling` table at the match's round, level 2 that times its multiplier,
// truncated). A stake checks the match's bet window, asks for confirmation and sends
// "user.extreme_gamble"; the reply writes the bet record and the gold, announces "update_timer"
// and "update_betui", closes the pop-up and fetches the match again, whose reply announces
// "update_PanelPVPFlower". The gold balance and an earlier bet are the server's to check.
#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace engine::display { class Image; }
namespace engine::text { class TextField; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelPopBet : public screen::PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelPopBet";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* BET1_BTN = "bet1_btn";
    static constexpr const char* BET2_BTN = "bet2_btn";

    PanelPopBet();
    ~PanelPopBet() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    void getgameblingCfg();
    void init();
    void btnClickHandler(engine::events::Event* _event);
    // A stake button by its name.
    void clickNamed(const std::string& name);
    void gotoBet(std::int32_t _level);
    void sureBet();

    // The stake of a level at a round from the `gambling` table.
    static std::int32_t stake(const platform::Value& gambling, std::int32_t round, std::int32_t level);
    // The bet's record part: `gamble` of the tournament record and the gold total.
    static void applyBet(const platform::Value& reply);

    std::int32_t level1 = 0;
    std::int32_t level2 = 0;
    const platform::Value& sendDate() const noexcept { return send_date; }
    std::string stakeText(int level) const;

private:
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> txt_infor;
    std::shared_ptr<element::ZAV_Scale9Button> bet1_btn, bet2_btn;
    std::shared_ptr<engine::display::Image> LB1_bg, LB2_bg;
    std::shared_ptr<engine::text::TextField> LB1_txt, LB2_txt;
    platform::Value send_date = platform::Value::null();
    platform::Value team_arr = platform::Value::null();
};

}  // namespace com::pelvan::game::ui::panel
