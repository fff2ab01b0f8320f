#pragma once
// The daily sign-in garden of the wild-area hub ("sign"): a plant that grows one stage a sign-in,
// the cycle's bar with its gift box, the sign button (the claim button once the cycle is full), an
// info line, rising bubbles and, on a full cycle, a turning light behind the plant. The state comes
// from the player record (signin::checkSignResult); the garden asks the server nothing when it
// opens and re-reads the record every 10 seconds while today's sign-in is done.
//
// A sign-in reply plays the growth: a watering jug (JugMc) pours, the plant turns white, bursts,
// blinks between the old and the new stage, swells and settles, and the new stage takes its place
// with a banner. The run holds a token of the game-wide touch lock from its start to its swap step;
// the garden's tear-down gives it back and every pending step of a torn-down garden does nothing.

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/panel/SignInRules.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace engine::animation { class Tween; }
namespace engine::display {
class Image;
class MovieClip;
}  // namespace engine::display
namespace engine::filters { class ColorMatrixFilter; }
namespace engine::events { class TouchEvent; }
namespace platform::utils { class Timer; }
namespace com::pelvan::game::ui::element {
class ZAV_IconText;
class ZAV_ProgressBar;
class ZAV_Scale9Button;
class ZAV_TimeStatus;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::panel {

// The watering jug: flies in along six steps of 0.2 s, pours 30 drops from 0.4 s, flies out from
// 1.2 s to 1.8 s and then empties itself (only an empty group stays, listening to nothing).
class JugMc : public engine::display::Sprite {
public:
    struct Drop {
        std::shared_ptr<engine::display::MovieClip> mc;
        double x = 0, y = 0, sy = 5;
    };
    static constexpr int DROPS = 30;

    JugMc();
    ~JugMc() override;
    void start();
    void clear();

    const std::vector<Drop>& drops() const noexcept { return _mcArr; }
    const std::shared_ptr<engine::display::Sprite>& group() const noexcept { return _jug; }
    const std::shared_ptr<engine::display::Image>& jugImage() const noexcept { return _jugImg; }
    const std::shared_ptr<engine::display::Sprite>& water() const noexcept { return _waterSpr; }
    bool cleared() const noexcept { return mCleared; }

private:
    void init();
    std::shared_ptr<engine::display::Sprite> createJug();
    void onENTER_FRAME(engine::events::Event* _event);
    void initMc(engine::display::MovieClip& mc);

    std::vector<Drop> _mcArr;
    std::shared_ptr<engine::display::Sprite> _jug;
    std::shared_ptr<engine::display::Image> _jugImg;
    std::shared_ptr<engine::display::Sprite> _waterSpr;
    std::shared_ptr<bool> mLife = std::make_shared<bool>(true);
    bool mCleared = false;
};

class PanelActivitySign : public screen::PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelActivitySign";
    static constexpr const char* BTN_SIGN = "activitysign_btn";
    static constexpr const char* BTN_REWARD = "getaward_btn";
    static constexpr const char* BG = "pic_sign_bg_0";
    static constexpr const char* LIGHT = "UI_card_effect";
    static constexpr double RECHECK_MS = 10000;
    static constexpr int BUBBLES = 13;

    struct Bubble {
        std::shared_ptr<engine::display::MovieClip> mc;
        double x = 0, y = 0, sy = 1, yy = 0, aph = 0, saph = 0.05;
    };

    PanelActivitySign();
    ~PanelActivitySign() override;

    // The rule on the game's tables and record.
    static signin::SignInState checkSignResult();

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setUIs();
    void updateSign();
    void changeInfo();
    void delTimer();
    void resetPlantUI();
    void resetTween();
    // The "triggered" listener of both buttons.
    void onTRIGGERED_sign(engine::events::Event* _event);
    // A press of the button named `name` (the listener's way in, and the tests').
    void pressButton(const std::string& name);
    void onTIMER_sign();
    // The growth run (started by the sign-in reply).
    void tempFun();

    // ---- Read by tests ----
    const std::shared_ptr<element::ZAV_Scale9Button>& signButton() const noexcept { return mBtn_sign; }
    const std::shared_ptr<element::ZAV_Scale9Button>& rewardButton() const noexcept { return mBtn_reward; }
    const std::shared_ptr<engine::display::Image>& plant() const noexcept { return mPlant; }
    const std::shared_ptr<engine::display::Image>& light() const noexcept { return mLight; }
    const std::shared_ptr<engine::display::Image>& giftBox() const noexcept { return liftBox; }
    const std::shared_ptr<element::ZAV_ProgressBar>& bar() const noexcept { return mBar; }
    const std::shared_ptr<engine::display::Sprite>& plantLayer() const noexcept { return _planeSpr; }
    const std::shared_ptr<engine::display::Sprite>& growth() const noexcept { return _change; }
    const std::shared_ptr<JugMc>& jug() const noexcept { return _jug; }
    const std::vector<Bubble>& bubbles() const noexcept { return _arr; }
    const std::shared_ptr<element::ZAV_TimeStatus>& infoTimer() const noexcept { return mTimerT; }
    const std::shared_ptr<element::ZAV_IconText>& infoIcon() const noexcept { return mIconT; }
    bool recheckRunning() const noexcept { return static_cast<bool>(mTimer_sign); }
    bool growing() const noexcept { return mGrowLock.held(); }
    std::string plantId() const { return mPlantId; }

private:
    void re_sign_in(const platform::Value& re);
    void re_sign_reward(const platform::Value& re);
    void onTouch(engine::events::TouchEvent* _event);
    void onENTER_FRAME(engine::events::Event* _event);
    std::shared_ptr<engine::display::Image> getImgFromId(const std::string& id);
    void makeLight();
    void placePlant(const std::string& id);
    double bottom() const;
    std::shared_ptr<engine::display::Sprite> plantBreed();
    void burst();
    void blink(bool shown, double scale, bool dropFilter);
    void settle();
    void swap();

    std::shared_ptr<engine::display::Image> _bg;
    std::shared_ptr<engine::display::Sprite> _planeSpr, _bubbleSpr, _bubbleGroup;
    std::shared_ptr<engine::display::Image> mLight, mPlant;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_sign, mBtn_reward;
    std::shared_ptr<element::ZAV_ProgressBar> mBar;
    std::shared_ptr<engine::display::Image> liftBox;
    std::shared_ptr<engine::filters::ColorMatrixFilter> cmf;
    std::shared_ptr<element::ZAV_TimeStatus> mTimerT;
    std::shared_ptr<element::ZAV_IconText> mIconT;
    std::shared_ptr<platform::utils::Timer> mTimer_sign;
    std::shared_ptr<engine::animation::Tween> _tween;
    std::vector<Bubble> _arr;
    std::shared_ptr<JugMc> _jug;
    std::shared_ptr<engine::display::Sprite> _change;
    // The new stage's picture of the current run, and the run's white filter.
    std::shared_ptr<engine::display::Image> mPicture;
    std::shared_ptr<engine::filters::ColorMatrixFilter> mWhite;
    std::string mPlantId;
    shape::TouchLock mGrowLock;
};

}  // namespace com::pelvan::game::ui::panel
