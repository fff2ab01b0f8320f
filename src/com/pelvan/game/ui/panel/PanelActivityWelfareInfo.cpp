/*
 * Reveals where one bought tag landed: a frame runs along a strip of numbers and stops on the one
 * named in the purchase reply, which is fixed before the roll starts. WelfareRoll drives the run
 * through four callbacks, and either the button or the `auto_stop` time asks it to slow down.
 * `_delayEnbale` marks that the stop was asked and `_ended` that the roll is over; they are set in
 * that order and decide what a press means. The closing press sends the purchase data on to the
 * board and then closes the panel. Removal from the stage stops the roll and the pulse before the
 * display objects go.
 */
#include "com/pelvan/game/ui/panel/PanelActivityWelfareInfo.h"

#include <cmath>

#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemWelfare.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/WelfareRoll.h"
#include "com/pelvan/game/ui/panel/WelfareRules.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/utils/Callback.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Clock.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using element::ItemWelfare;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using utils::ReplyFields;

PanelActivityWelfareInfo::PanelActivityWelfareInfo(Value data) : _data(std::move(data)) {}

PanelActivityWelfareInfo::~PanelActivityWelfareInfo() = default;

// The colour of the dust line for the four rows of the board; another row number gives white.
std::uint32_t PanelActivityWelfareInfo::rowColour(std::int32_t row) {
    switch (row) {
        case 0: return 0x00CC66;
        case 1: return 0x0099FF;
        case 2: return 0xB842FF;
        case 3: return 0xFFCC33;
        default: return 0xFFFFFF;
    }
}

void PanelActivityWelfareInfo::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    setPopPanelBg(global::text(90468), 450, 640, false);
    const ReplyFields tag = ReplyFields(_data, "user.welfare_buy_dust").fields("welfare_info");
    _index = tag.int32("pos_y").value_or(0);
    // Without a position the landing is -1, a number no strip holds, so the roll is refused below
    // and the pop-up goes straight to its closing state.
    const std::int32_t landing = tag.int32("pos_x").value_or(-1);
    _config = GlobalData::s_mConfig["ploy_system_simple"]["welfare"];
    const ReplyFields config(_config, "welfare configuration");
    const std::int32_t pool = std::max<std::int32_t>(config.int32("number_pool").value_or(0), 0);
    const double autoStop = config.number("auto_stop").value_or(0);
    const Value& photos = _config.isObject() ? _config["welfare_photo"] : Value::undefined();

    // The price records travel inside `_data` under `getInfos`, beside the tag. A negative row is
    // read as row 0 here, although `_index` itself stays as it came.
    const Value& price = _data.isObject() ? _data["getInfos"][static_cast<std::size_t>(std::max(_index, 0))] : Value::undefined();
    const std::string dust = price["dust"].isNullish() ? std::string() : price["dust"].toString();
    const std::uint32_t colour = rowColour(_index);
    // A row the prices do not hold (a tag naming no row) has no amount to tell: the line names the
    // dust bought without a count, not with an empty one.
    _dustIcon = std::make_shared<element::ZAV_MutilTextFieldIcon>(
        global::text(90470), dust.empty() ? std::string() : global::text(90469, dust),
        "UI_magic_money_000" + std::to_string(_index), colour, colour, 20);
    _dustIcon->setFontSize(30);
    _dustIcon->setIconScale(0.5);
    _dustIcon->setX((_width - _dustIcon->width()) / 2);
    _dustIcon->setY(105);
    // Full scale is set only after the line was centred at half scale; moved above setX, it would
    // make the width be measured at full scale.
    _dustIcon->setIconScale(1);
    addChild(_dustIcon);

    _infoText = std::make_shared<element::ZAV_HtmlText>(500, 100, 20, 0xFFFFFF, false, "center");
    // The text shows whole seconds while the roll compares the exact figure: 5.5 is announced as 5
    // but stops at 5.5.
    _infoText->format(global::text(90471, platform::ToInt32(autoStop)), nullptr, 21);
    _infoText->setX((_width - 500) / 2);
    _infoText->setY(_dustIcon->y() + _dustIcon->height());
    addChild(_infoText);

    auto strip = GlobalFunction::createScale3Image("UI_welfare_bg_000" + std::to_string(_index), 20, 60, 455);
    strip->setWidth(455);
    strip->setHeight(75);
    strip->setX((_width - 455) / 2);
    strip->setY(_infoText->y() + 100);
    addChild(strip);

    for (std::int32_t i = 0; i < pool; ++i) {
        auto tile = std::make_shared<ItemWelfare>();
        tile->setData(Value::newObject({{"index", welfare::intAt(photos, static_cast<std::size_t>(i), 0)}, {"count", 0}}));
        tile->setTouchable(false);
        // Neighbours stand 75 apart. With tiles 70 wide and the strip at x 10, number 0 sits at 70
        // and number 1 at 145.
        tile->setX(i * 75 + tile->width() / 2 + strip->x() + 25);
        tile->setY(tile->height() / 2 - 20 + strip->y());
        addChild(tile);
        _goods.push_back(tile);
    }

    _select = GlobalFunction::createScale9Image("UI_activity_btn_bg_0_0000", 110, 110,
                                                platform::geom::Rectangle(35, 35, 51, 47));
    // The pivot in the middle makes the pulse shrink the frame around its centre instead of
    // towards a corner. It also explains the half sizes added when the frame is placed.
    _select->setPivotX(_select->width() / 2);
    _select->setPivotY(_select->height() / 2);
    // Hidden until the roll names its first number; when no roll starts it stays hidden.
    _select->setVisible(false);
    _select->setTouchable(false);
    // Beneath the button: the frame of the strip's numbers reaches down to the button's label.
    addChild(_select);

    _btn = std::make_shared<element::ZAV_Scale9Button>(global::text(90472), 150, 60, "");
    _btn->setX((_width - _btn->width()) / 2);
    _btn->setY(_height - _btn->height() - 40);
    _btn->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityWelfareInfo::btn_Triggerd));
    addChild(_btn);

    WelfareRoll::Steps steps;
    steps.tick = subscriptions().guard([this, autoStop] {
        sound::SoundManager::getOnlyExample().playSound("roll");
        const double clock = platform::utils::getTimer();
        // Adds the milliseconds since the last tick, so the total follows real time and not the
        // number of ticks. With `auto_stop` 5 the stop is asked once 5000 have gathered.
        _timeAll += std::trunc(clock - _timeTemp);
        _timeTemp = clock;
        if (_timeAll / 1000 >= autoStop && !_timeCheck) {
            _timeCheck = true;
            // Marks the stop as asked, just as a press does, so the next press that counts is the
            // closing one.
            _delayEnbale = true;
            stopAsked();
        }
    });
    steps.frame = subscriptions().guard([this](int number) {
        // The cast turns a negative number into a huge one, so this single comparison rejects both
        // ends.
        if (!_select || static_cast<std::size_t>(number) >= _goods.size()) return;
        const auto& tile = _goods[static_cast<std::size_t>(number)];
        _select->setVisible(true);
        _select->setX(tile->x() + _select->width() / 2 + 6);
        _select->setY(tile->y() + _select->height() / 2 + 3);
    });
    steps.slowDown = subscriptions().guard([this] {
        if (_btn) _btn->setEnabled(false);
    });
    steps.stopped = subscriptions().guard([this](int number) { endFlash(_goods[static_cast<std::size_t>(number)]); });
    _timer = std::make_unique<WelfareRoll>(std::move(steps));
    // Set right before the start, so the first tick adds only the time since the roll began.
    _timeTemp = platform::utils::getTimer();
    if (!_timer->start(pool, pool, landing, -1)) {
        platform::utils::trace("[PanelActivityWelfareInfo] the tag landed on number " + std::to_string(landing) +
                               ", which the strip of " + std::to_string(pool) + " numbers does not hold: no roll");
        // With no roll to stop, the stop counts as already asked and a single press closes. The
        // null tile keeps the frame from pulsing.
        _delayEnbale = true;
        endFlash(nullptr);
    }
}

// Shared by the press and the time limit. `_slowing` is taken before requestStop, so endFlash can
// release it even if the roll should end inside that call.
void PanelActivityWelfareInfo::stopAsked() {
    if (_btn) _btn->setEnabled(false);
    if (!_ended) _slowing.take();
    if (_timer) _timer->requestStop();
}

void PanelActivityWelfareInfo::endFlash(const std::shared_ptr<ItemWelfare>& tile) {
    _ended = true;
    _slowing.release();
    sound::SoundManager::getOnlyExample().playSound("stop");
    // The press that closes is a button of its own in the same place ("OK" where "Stop" was): the
    // stop was answered, and what the pop-up asks now is another question.
    if (_btn) {
        auto ok = std::make_shared<element::ZAV_Scale9Button>(global::text(20173), 150, 60, "");
        ok->setX(_btn->x());
        ok->setY(_btn->y());
        ok->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityWelfareInfo::btn_Triggerd));
        // The index is read while the old button is still a child; afterwards its place among the
        // children, above the frame, could not be found.
        const int at = getChildIndex(_btn.get());
        _btn->removeFromParent(true);
        if (at >= 0) addChildAt(ok, at);
        else addChild(ok);
        _btn = ok;
    }
    if (tile && _select) pulse(true);
}

// Each run takes half a second and starts the opposite one when done: down to 0.8, back to 1, and
// so on until the panel is removed.
void PanelActivityWelfareInfo::pulse(bool shrink) {
    auto* juggler = global::gameJuggler();
    if (!juggler || !_select) return;
    auto tween = std::make_shared<engine::animation::Tween>(Value(std::static_pointer_cast<platform::Object>(_select)),
                                                            0.5, engine::animation::Transitions::LINEAR);
    tween->animate("scaleX", shrink ? 0.8 : 1);
    tween->animate("scaleY", shrink ? 0.8 : 1);
    tween->setOnComplete(
        engine::utils::Callback(std::function<void()>(subscriptions().guard([this, shrink] { pulse(!shrink); }))));
    juggler->add(tween);
}

void PanelActivityWelfareInfo::btn_Triggerd(Event*) {
    if (!_btn || !_btn->enabled()) return;
    if (!_delayEnbale) {
        _delayEnbale = true;
        stopAsked();   // at once: a second press cannot close before the roll stops
        return;
    }
    // A press between the asked stop and the end of the roll does nothing, so the result is seen
    // before the pop-up can close.
    if (!_ended) return;
    // The board is told before the panel closes. Removing the pop-up in another way sends nothing
    // from here.
    if (GlobalData::s_mEventDispatcher)
        GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_PANEL_WELFAREINFO, false, _data);
    onCLOSE_PANEL_SELF();
}

void PanelActivityWelfareInfo::clearTimer() {
    if (_timer) _timer->stop();
}

void PanelActivityWelfareInfo::onREMOVED_FROM_STAGE(Event* _event) {
    // The roll stops first so that no step reaches the tiles cleared below, and the tweens are
    // removed while `_select` still names their target. `_slowing` is released here too, for a
    // panel taken away before endFlash ran.
    clearTimer();
    _timer.reset();
    _slowing.release();
    if (auto* juggler = global::gameJuggler(); juggler && _select)
        juggler->removeTweens(Value(std::static_pointer_cast<platform::Object>(_select)));
    delPopPanelBg();
    utils::EngineTools::removeChildrenClear(this, true);
    _goods.clear();
    _select.reset();
    _btn.reset();
    _dustIcon.reset();
    _infoText.reset();
    screen::PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
