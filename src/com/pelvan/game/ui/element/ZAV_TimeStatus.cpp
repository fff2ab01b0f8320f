/*
 * Counts whole seconds down on a named tick of TimeManager and redraws a bar, a picture and a line
 * of text to match. Each change of the count, from refresh(), setTime() or a tick, goes through
 * check(), which starts or ends the tick, swaps the pictures and calls bind() for the text. Once
 * the text is drawn, onTextDrawn() fits the bar to it and tells the owner the width. The owner's
 * callbacks may restart or release the widget while it is still working, so the code copies each
 * one before the call and tests `_released` after it where more work follows.
 */
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"

#include <cmath>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/manager/TimeManager.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "lattice/display/Scale3Image.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::element {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::GlobalTextStyle;
using com::pelvan::game::manager::TimeManager;
using com::pelvan::utils::Tools;
using engine::events::Event;
using engine::events::listen;

namespace {

// Plain text, "(...)", "[...]" (bold) and "{...}" (bold).
const std::vector<std::uint32_t> kTextColours{0xFFFFFF, 0xFFCC66, 0xD23939, 0xFFFFFF};

}  // namespace

ZAV_TimeStatus::ZAV_TimeStatus(const std::string& name, LayoutFun layoutFun, UpdateFun onUpdate)
    : _layoutFun(std::move(layoutFun)), _onUpdate(std::move(onUpdate)) {
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_TimeStatus::onREMOVED_FROM_STAGE));
    _bg = GlobalFunction::createScale3Image(UI_BG, 32, 34, 0);
    _bg->setAlpha(0.5);
    addChild(_bg);
    _icon = GlobalFunction::createImage(UI_ICON);
    _icon->setY(2);
    _icon->setX(2);
    addChild(_icon);
    _text = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    _text->setX(35);
    addChild(_text);
    _timerName = name;
}

// Dropped without being released: the tick subscription gives the name back as it goes.
ZAV_TimeStatus::~ZAV_TimeStatus() = default;

void ZAV_TimeStatus::refresh(double time, const std::string& endStr, const std::string& infoStr, OverFun overFunc,
                             const std::string& afterStr, bool pointFormat) {
    if (_released) return;
    // Part of a second counts as a whole one: 4.2 starts the count at 5.
    _time = platform::ToInt32(std::ceil(time));
    _overFun = std::move(overFunc);
    _endStr = endStr;
    _infoStr = infoStr;
    _afterStr = afterStr;
    _pointFormat = pointFormat;
    // Comes last because a count below 1 calls the end callback and shows the end text at once,
    // from the fields set above.
    check();
}

void ZAV_TimeStatus::setTime(int value) {
    if (_released) return;
    _time = value;
    check();
}

void ZAV_TimeStatus::check() {
    if (_released) return;
    TimeManager& timeManager = TimeManager::instance();
    if (_time < 1) {
        // The name is given back whoever holds it: a widget of the same name that ends stops both.
        _tick.cancel();
        timeManager.unregister(_timerName);
        _registered = false;
        // The callback stays stored after the call, so each later check() with a count below 1
        // calls it again.
        if (_overFun) {
            const OverFun overFun = _overFun;   // the callback may replace or release it
            overFun();
            if (_released) return;
        }
        // Tested again because the callback may have started a new count. If it calls refresh(60),
        // the inner check() has already registered the tick, and this one must not put up the
        // warning picture over a running count.
        if (_time < 1) {
            if (!_warnIcon) {
                _warnIcon = GlobalFunction::createImage(UI_WARN);
                _warnIcon->setX(2);
                _warnIcon->setY(2);
            }
            showPicture(_warnIcon, _icon);
        }
    } else {
        // While the name is registered no second tick is added, so a restart in mid-count keeps
        // the running one. A widget whose name is already held by another gets no tick of its own,
        // so names must differ between widgets that run together.
        if (!timeManager.isRegistered(_timerName)) {
            // Held by the widget: released or destroyed, it is never called again.
            _tick = timeManager.subscribe(_timerName, [this](int now) {
                const auto keep = weak_from_this().lock();   // alive to the end of the tick
                timer_Tick(now);
            });
            _registered = _tick.active();
        }
        if (_warnIcon) showPicture(_icon, _warnIcon);
    }
    bind();
}

void ZAV_TimeStatus::bind() {
    if (_released || !_text) return;
    std::string text;
    if (_time < 1) {
        text = _endStr;
    } else {
        const std::string t = _pointFormat ? Tools::timeFormat(_time, true, true) : Tools::timeFormatAll(_time, true);
        const std::string s = t + _afterStr;
        text = _infoStr.empty() ? GlobalLanguageStr::getLanguageStr(90491, s) : _infoStr + s;
    }
    _text->setText(Tools::formatLineX(text, kTextColours, static_cast<int>(bgWidth() / 2), 20, false, "left"));
    _text->mLayoutFun = [this](const std::vector<platform::Value>&) { onTextDrawn(); };
}

void ZAV_TimeStatus::onTextDrawn() {
    if (_released || !_text || !_bg) return;
    const double w = _text->getTextSnapshotFrame().width;
    // A text 140 wide makes the bar 200 wide, and the layout callback is given 140 again.
    _bg->setWidth(w + 60);
    if (_layoutFun) {
        const LayoutFun layoutFun = _layoutFun;
        layoutFun(_bg->width() - 60);
    }
}

// The argument is not used: the count falls by one for each tick, whatever the clock says. From 3
// the update callback gets 2, 1 and 0, the last after the end callback; if that one restarted the
// count, it gets the new count instead.
void ZAV_TimeStatus::timer_Tick(int) {
    if (_released) return;
    _time -= 1;
    check();
    if (_released) return;
    if (_onUpdate && _time >= 0) {
        const UpdateFun onUpdate = _onUpdate;
        onUpdate(_time);
    }
}

double ZAV_TimeStatus::bgWidth() { return _bg ? _bg->width() : 0; }

void ZAV_TimeStatus::showPicture(const std::shared_ptr<engine::display::Image>& shown,
                                 const std::shared_ptr<engine::display::Image>& hidden) {
    if (!shown || contains(shown.get())) return;
    int index = numChildren();
    if (hidden && hidden->parent() == this) {
        // The new picture takes the old one's place in the child list, so it stays above the bar
        // and below the text. The old one is removed without being disposed, because a restarted
        // count shows the clock again.
        index = getChildIndex(hidden.get());
        removeChild(hidden);
    }
    addChildAt(shown, index);
}

void ZAV_TimeStatus::onREMOVED_FROM_STAGE(Event*) { release(); }

void ZAV_TimeStatus::release() {
    if (_released) return;
    // Set before anything is taken down, so that a call coming back in during the teardown returns
    // at once. It also makes the usual pair of a stage removal followed by dispose() release
    // things only once.
    _released = true;
    removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_TimeStatus::onREMOVED_FROM_STAGE));
    _tick.cancel();
    TimeManager::instance().unregister(_timerName);
    _registered = false;
    if (_text) _text->removeFromParent(true);
    if (_icon) _icon->removeFromParent(true);
    if (_warnIcon) _warnIcon->removeFromParent(true);
    if (_bg) _bg->removeFromParent(true);
    _onUpdate = nullptr;
    _overFun = nullptr;
    _layoutFun = nullptr;
    _bg.reset();
    _icon.reset();
    _warnIcon.reset();
    _text.reset();
}

void ZAV_TimeStatus::dispose() {
    release();
    Sprite::dispose();
}

}  // namespace com::pelvan::game::ui::element
