#pragma once
// The countdown bar of the event, draw and tournament screens: a half-transparent three-slice bar,
// a clock picture and one line of coloured HTML text. It counts whole seconds down on the shared
// one-second tick of TimeManager under a name of its own, shows the end text (and a warning picture
// in place of the clock) once the count is below 1, and tells its owner about each tick, about the
// end, and about the new text width. The bar follows the text: its width is the text width + 60.
//
// The widget is released when it leaves the stage, when it is disposed and when it is destroyed:
// it then unregisters its name, disposes its pictures and text, and drops its callbacks. A tick
// that still reaches a released widget does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/events/Subscription.h"

namespace engine::display { class Image; }
namespace engine::events { class Event; }
namespace lattice::display { class Scale3Image; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }

namespace com::pelvan::game::ui::element {

class ZAV_TimeStatus : public engine::display::Sprite {
public:
    using OverFun = std::function<void()>;
    using LayoutFun = std::function<void(double textWidth)>;
    using UpdateFun = std::function<void(int secondsLeft)>;

    static constexpr const char* UI_BG = "UI_bg_time_bar_0000";
    static constexpr const char* UI_ICON = "UI_activity_time_0000";
    static constexpr const char* UI_WARN = "UI_tag_warn_0_0000";

    // Shows nothing until refresh.
    explicit ZAV_TimeStatus(const std::string& name, LayoutFun layoutFun = {}, UpdateFun onUpdate = {});
    ~ZAV_TimeStatus() override;

    // Starts (or restarts) the count with the whole seconds at or above `time` (NaN counts 0) and
    // the texts and end callback given; a count below 1 ends at once.
    virtual void refresh(double time, const std::string& endStr = "", const std::string& infoStr = "",
                         OverFun overFunc = {}, const std::string& afterStr = "", bool pointFormat = false);
    virtual int time() const noexcept { return _time; }
    virtual void setTime(int value);
    // Below 1: unregisters and calls the end callback; else registers the tick. Then shows the text.
    virtual void check();
    // Shows the text for the current count and re-lays the bar once the text is drawn.
    virtual void bind();
    // One second less, check, then the update callback with the seconds left (never negative).
    virtual void timer_Tick(int now);
    virtual void onREMOVED_FROM_STAGE(engine::events::Event* event);
    virtual double bgWidth();

    void dispose() override;

    const std::string& timerName() const noexcept { return _timerName; }
    bool released() const noexcept { return _released; }
    // The clock picture, the warning picture (made at the first end), the bar and the text.
    const std::shared_ptr<engine::display::Image>& icon() const noexcept { return _icon; }
    const std::shared_ptr<engine::display::Image>& warnIcon() const noexcept { return _warnIcon; }
    const std::shared_ptr<lattice::display::Scale3Image>& bg() const noexcept { return _bg; }
    const std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& textRenderer() const noexcept {
        return _text;
    }

private:
    void release();
    // Puts the picture on screen in place of the other one.
    void showPicture(const std::shared_ptr<engine::display::Image>& shown,
                     const std::shared_ptr<engine::display::Image>& hidden);
    void onTextDrawn();

    std::shared_ptr<engine::display::Image> _icon;
    std::shared_ptr<lattice::display::Scale3Image> _bg;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> _text;
    OverFun _overFun;
    int _time = 0;
    std::string _endStr;
    std::string _infoStr;
    std::string _afterStr;
    bool _pointFormat = false;
    LayoutFun _layoutFun;
    UpdateFun _onUpdate;
    std::string _timerName;

    std::shared_ptr<engine::display::Image> _warnIcon;
    bool _released = false;
    bool _registered = false;   // this widget's tick function was added under the name
    // The widget's named tick; ended when it is released or destroyed.
    engine::events::Subscription _tick;
};

}  // namespace com::pelvan::game::ui::element
