#pragma once
// The coin fund ("fund" of the event hub). A player joins by buying premium currency while the
// joining phase runs (the server raises the fund total); a member then claims a daily return in
// coins through the return phase, once a game day. The panel shows the fund's terms, the player's
// state in it, a countdown to the end of the phase and one button: the purchase pop-up while
// joining, the day's claim ("user.fund") in the return phase. A finished purchase
// ("update_shop_coin") rewrites the member's coin lines, or builds the panel again.

#include <cstdint>
#include <memory>
#include <optional>

#include "com/pelvan/game/ui/panel/CoinEventRules.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "platform/Value.h"

namespace engine::display { class Image; }
namespace engine::text { class TextField; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element {
class ZAV_MutilTextFieldIcon;
class ZAV_Scale9Button;
class ZAV_TimeStatus;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::panel {

class PanelActivityFund : public screen::PanelBase {
public:
    static constexpr const char* ACTIVITY_ID = "fund";
    static constexpr const char* TIMER_NAME = "panelfund";

    // Set when the panel opens the purchase pop-up; the coin shop reads it (its back button leads
    // to the event hub) and clears it when it goes.
    static inline bool s_isPay = false;

    PanelActivityFund();
    ~PanelActivityFund() override;

    // The fund's phase now, from the fund configuration, the player record and the server clock.
    static coinevents::FundStatus checkStatus();
    // True when the event hub lists the fund: open, and in the return phase only for a member.
    static bool listed();

    coinevents::FundStatus mStatus;
    std::shared_ptr<engine::display::Image> mImgHero, mImgFont;
    std::shared_ptr<lattice::display::Scale9Image> m9x9_bg;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn;
    std::shared_ptr<element::ZAV_TimeStatus> mTimerT;
    std::shared_ptr<engine::text::TextField> mTxt_end;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> _txt_coin3, _txt_coin, _txt_coin2;

    void initializeHandler(engine::events::Event* _event) override;
    void setUIs();
    void onUpdate(engine::events::Event* _event);
    void onTRIGGERED_fun(engine::events::Event* _event);
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // What the claim's reply writes: the coins (only a whole count) and the claim time (the
    // envelope's server time); answers the coins gained, or nothing for a reply without a whole
    // count of coins, which is unreadable and writes nothing.
    static std::optional<std::int32_t> applyClaim(const platform::Value& re);

private:
    // Takes every built piece and the countdown down (before a rebuild and on removal).
    void clearUIs();
};

}  // namespace com::pelvan::game::ui::panel
