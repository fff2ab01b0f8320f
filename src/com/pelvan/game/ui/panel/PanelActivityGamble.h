#pragma once
// The coin gamble ("gamble" of the event hub): during the first days of an account the player
// places a ladder of coin stakes, one gamble per rung; the server answers the coins after it. The
// panel then plays the dealer (or shows a still dealer picture), turns up the won amount as five
// digit cards and shows the reward. A ticker shows the recent gamble reports.
//
// The animation counts display frames: 61 dealer frames, the light's sweep until it faded, one
// frame for the cards, 31 more before the reward. The game takes no touches from the reply that
// starts it until it ends (the panel holds a touch lock, given back at its end and when the panel
// leaves). The reply writes the coins and the gamble count whether the panel is shown or not.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/ui/panel/CoinEventRules.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "platform/Value.h"

namespace engine::animation { class Juggler; }
namespace engine::display {
class Image;
class MovieClip;
class Sprite;
}  // namespace engine::display
namespace engine::text { class TextField; }
namespace com::pelvan::game::ui::element {
class ZAV_MutilTextFieldIcon;
class ZAV_Scale9Button;
class ZAV_ScrollText;
class ZAV_TextPop;
class ZAV_TimeStatus;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::panel {

class PanelActivityGamble : public screen::PanelBase {
public:
    static constexpr const char* ACTIVITY_ID = "gamble";
    static constexpr const char* TIMER_NAME = "panelgamble";
    static constexpr const char* BACKDROP = "pic_gamble_bg_0";

    PanelActivityGamble();
    ~PanelActivityGamble() override;

    // ---- Fields ----
    std::int32_t mCfg_num = 0;
    bool mStatus_clip_start = false;
    std::int32_t mStatus_clip = 0;
    std::int32_t mCoinNum = 0;
    double mClip_timer = 0;
    double mLight_x = std::nan("");
    double mLight_alpha = 1;   // the light's fade, kept apart from the picture's alpha
    std::optional<std::string> _clientConfig;   // the still dealer picture ("" for the animated one)
    std::shared_ptr<engine::display::Image> mImg_bg, mImg_table, mImg_report, mImg_person, mImg_light, mImg_still;
    std::shared_ptr<engine::display::MovieClip> mClip_person;
    std::shared_ptr<engine::animation::Juggler> mJuggler_clip;
    std::shared_ptr<engine::display::Sprite> mBox_report, mBox_talk, mBox_info, mBox_card, mBox_notice;
    std::shared_ptr<element::ZAV_ScrollText> mTxt_report;
    std::shared_ptr<element::ZAV_TextPop> mImg_talk;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_gamble;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> _txt_coin;
    std::shared_ptr<engine::text::TextField> mTxt_time;
    std::shared_ptr<element::ZAV_TimeStatus> mTimerT;

    void initializeHandler(engine::events::Event* _event) override;
    void setUIs();
    // The window and count rule now.
    static coinevents::GambleState getTimeOut();
    // The stake of the next gamble.
    static std::int32_t stake();
    void update_gamble();
    void onTRIGGERED_gamble(engine::events::Event* _event);
    void send_gamble();
    void setClipStart(std::int32_t _coin);
    void onENTER_FRAME_clip(engine::events::Event* _event);
    void setCard();
    void delCard();
    void send_report();
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // What the gamble's reply writes: the coins after it and one more gamble; answers the coins
    // won (nothing for a reply without a coin total, or with one below what the stake leaves, which
    // changes nothing).
    static std::optional<std::int32_t> applyGamble(const platform::Value& data);
    // What the reports' reply writes: its entries as ticker lines (true when it held any).
    static bool applyReports(const platform::Value& data);

    bool locked() const noexcept { return mLock.held(); }

private:
    void endGamble();
    shape::TouchLock mLock;
};

}  // namespace com::pelvan::game::ui::panel
