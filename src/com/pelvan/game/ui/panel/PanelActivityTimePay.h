#pragma once
// The timed recharge event ("time_pay" of the event hub): a tinted background, the event's hero
// with a speech bubble, a frame of reward cards (one per tier, the next tier's card brought to the
// centre and shown in colour by a short reveal), the progress line of the next tier, the buttons
// of the tier list, the claim and the recharge, and a countdown to the end of the event window.
// Tiers are claimed strictly in order with "user.task_done"; a finished purchase
// ("update_shop_coin") refreshes the progress line and the claim button.
//
// The claim's reply writes the player record whether the panel is still shown or not; only its
// screen part (the award pop-up and the rebuild) is guarded.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "platform/Value.h"

namespace engine::display {
class DisplayObject;
class Image;
class Sprite;
}  // namespace engine::display
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::game::ui::element {
class ZAV_MutilTextFieldIcon;
class ZAV_Scale9Button;
class ZAV_TextField;
class ZAV_TextPop;
class ZAV_TimeStatus;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::panel {

class PanelActivityTimePay : public screen::PanelBase {
public:
    static constexpr const char* ACTIVITY_ID = "time_pay";
    static constexpr const char* INFO_POPUP = "panel_timepayinfo";
    static constexpr const char* TIMER_NAME = "paneltimepay";
    static constexpr const char* UPDATE_SHOP_COIN_EVENT = "update_shop_coin";

    PanelActivityTimePay();
    ~PanelActivityTimePay() override;

    // How much further left the single card's met progress line stands for the next reward's
    // name: 20 for a name of fewer than 6 characters, else 0.
    static double shortNameShift(const std::string& name);

    // ---- Fields ----
    std::int32_t _myTask = 0;
    bool _isGetedAll = true;
    platform::Value _taskCfg = platform::Value::null();
    platform::Value _data = platform::Value::newArray();
    platform::Value _dataInfo = platform::Value::null();
    std::vector<std::shared_ptr<engine::display::DisplayObject>> _award;
    platform::Value _current = platform::Value::null();
    std::string _firstName;
    double _wAll = std::nan("");
    double _numW = std::nan("");
    double mNum = std::nan("");

    std::shared_ptr<engine::display::Image> _avatarImg;
    std::shared_ptr<lattice::display::Scale9Image> _frameBg;
    std::shared_ptr<element::ZAV_Scale9Button> _infoBtn, _getBtn, _payBtn;
    std::shared_ptr<element::ZAV_TimeStatus> _timeStatus;
    std::shared_ptr<element::ZAV_TextPop> _textPop;
    std::shared_ptr<engine::display::Sprite> _sp;
    std::shared_ptr<engine::display::Image> _lineBg;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> _infoText;
    std::shared_ptr<element::ZAV_TextField> mInfo;

    void initializeHandler(engine::events::Event* _event) override;
    void getGift();
    void UPDATE_SHOP_COIN(engine::events::Event* _event);
    void info_Triggered(engine::events::Event* _event);
    void pay_Triggered(engine::events::Event* _event);
    void get_Trigerred(engine::events::Event* _event);
    // The claim's reply on the screen: the award pop-up of the echoed reward, then the rebuild.
    void reFun(const platform::Value& _re);
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // ---- The card layer ----
    void getOne();
    void getAll();
    void addGift();
    std::shared_ptr<engine::display::Sprite> geted();
    void autoGift();
    void otherComplete(const std::shared_ptr<engine::display::DisplayObject>& card);

    // What the claim's reply writes into the player record: only the keys the reply holds.
    static void applyClaim(const platform::Value& data);
    // The event window in whole seconds (NaN for a date that is missing).
    double beginSecond() const;
    double endSecond() const;
    // True once the reveal has finished (or when there was none).
    bool revealed() const noexcept { return mRevealed; }

private:
    // A card of a tier record for a layout with the claimed stamp at `stampY`, and its award view's
    // width and caption.
    struct Card {
        std::shared_ptr<engine::display::DisplayObject> ui;
        int width = 0;
        std::string msg;
    };
    Card makeCard(const platform::Value& record, double stampY);
    void yellowBar();
    void progressShort(std::int32_t left);
    void progressMet();
    void setClaimable(bool on);
    void tweenTo(const std::shared_ptr<engine::display::DisplayObject>& target, double seconds,
                 const std::string& transition, std::vector<std::pair<std::string, double>> to,
                 std::function<void()> done = {});
    void onComplete4(const std::shared_ptr<engine::display::DisplayObject>& card);

    bool mRevealed = true;
};

}  // namespace com::pelvan::game::ui::panel
