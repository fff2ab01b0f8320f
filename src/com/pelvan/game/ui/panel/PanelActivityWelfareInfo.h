#pragma once
// The number-roll pop-up of the welfare draw ("panel_welfareinfo"), opened with the data of each
// purchase reply (with the board's price list added as "getInfos"). It shows the dust bought, the
// auto-stop note and the colour row's strip of gift pictures along which a frame rolls, 100 ms a
// number, until the player presses the button or `auto_stop` seconds have been rolled; the frame
// then slows to 400 ms and stops on the number the tag landed on (`welfare_info`.`pos_x`), where an
// "OK" button takes the place of the stop button. The press of it raises "update_panel_welfareinfo"
// with the same data, once, and closes the pop-up. It has no close button.
//
// A press disables the button at once, so a second press before the roll stops cannot close the
// pop-up early. From the stop asked for until the frame has stopped the pop-up holds the touch
// lock: the player watches the frame slow down (several seconds) and the game is busy, not idle
// with a dead button. A landing number the strip does not hold ends the roll at once.

#include <cstdint>
#include <memory>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "platform/Value.h"

namespace lattice::display { class Scale9Image; }
namespace com::pelvan::game::ui::element {
class ItemWelfare;
class ZAV_HtmlText;
class ZAV_MutilTextFieldIcon;
class ZAV_Scale9Button;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::panel {

class WelfareRoll;

class PanelActivityWelfareInfo : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityWelfareInfo";
    static constexpr const char* UPDATE_PANEL_WELFAREINFO = "update_panel_welfareinfo";

    explicit PanelActivityWelfareInfo(platform::Value data);
    ~PanelActivityWelfareInfo() override;

    // The dust line's colours of the four rows.
    static std::uint32_t rowColour(std::int32_t row);

    // ---- Fields ----
    platform::Value _data;
    platform::Value _config = platform::Value::null();
    std::int32_t _index = 0;
    std::vector<std::shared_ptr<element::ItemWelfare>> _goods;
    std::shared_ptr<lattice::display::Scale9Image> _select;
    std::shared_ptr<element::ZAV_Scale9Button> _btn;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> _dustIcon;
    std::shared_ptr<element::ZAV_HtmlText> _infoText;
    std::unique_ptr<WelfareRoll> _timer;
    std::int32_t _delay = 100;
    bool _delayEnbale = false;   // a stop has been asked for
    double _timeAll = 0;         // milliseconds rolled
    double _timeTemp = 0;        // the clock at the last tick
    bool _timeCheck = false;     // the time limit has fired
    bool _ended = false;         // the roll has stopped
    shape::TouchLock _slowing;   // held from the stop asked for until the frame stopped

    void initializeHandler(engine::events::Event* _event) override;
    void endFlash(const std::shared_ptr<element::ItemWelfare>& tile);
    void btn_Triggerd(engine::events::Event* _event);
    void clearTimer();
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

private:
    void pulse(bool shrink);
    // The stop is asked for (by the press or the time limit): the button goes grey and the game
    // waits for the frame.
    void stopAsked();
};

}  // namespace com::pelvan::game::ui::panel
