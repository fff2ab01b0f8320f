/*
 * Builds a welfare gift tile from its data record and runs its caption, touch banner and pulse. A
 * pulse is a chain of tweens on the game juggler: each grow step hands over to a shrink step,
 * which may start the next grow. The tweens target the tile, but its property table redirects
 * scaleX and scaleY to the picture. All steps share _img, _txt, _t and _tCount, so the pulse is
 * stopped before the picture is replaced or dropped.
 */
#include "com/pelvan/game/ui/element/ItemWelfare.h"

#include <cmath>

#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelActivityWelfare.h"
#include "com/pelvan/game/ui/panel/WelfareRules.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/utils/Callback.h"
#include "engine/utils/PropertyTable.h"

namespace com::pelvan::game::ui::element {

using engine::events::listen;
using global::GlobalFunction;
using platform::Value;

ItemWelfare::ItemWelfare() = default;

ItemWelfare::~ItemWelfare() { stopPulse(); }

std::string ItemWelfare::pictureName(std::int32_t index) { return PICTURE + std::to_string(index); }

// Reads the count from the tile's record each time; a record that is no object, or a count that is
// no 32-bit integer, gives 0.
std::int32_t ItemWelfare::count() const {
    const Value& c = data().isObject() ? data()["count"] : Value::undefined();
    return utils::ReplyFields::isInt32(c) ? utils::ReplyFields::toInt32(c) : 0;
}

std::string ItemWelfare::caption() const { return _txt ? _txt->text() : std::string(); }

void ItemWelfare::init(const Value& _data) {
    stopPulse();
    _img.reset();
    _txt.reset();
    const Value& index = _data["index"];
    _img = GlobalFunction::createImage(
        pictureName(utils::ReplyFields::isInt32(index) ? utils::ReplyFields::toInt32(index) : 0));
    // Kept unscaled, because the tile's size must not follow the picture while it pulses.
    const double w = _img->width(), h = _img->height();
    _pictureW = w;
    _pictureH = h;
    _img->setPivotX(w / 2);
    _img->setPivotY(h / 2);
    _img->setX(w);
    _img->setY(h);
    addChild(_img);

    _txt = std::make_shared<ZAV_TextField>("", static_cast<int>(w), 25, true);
    _txt->style("", 20, 0xFFFFFF, "center");
    // The picture hangs around its pivot, so its edges are worked out from the centre. With an 80
    // x 80 picture, left is 40 and bottom is 120; a caption 25 high then starts at 105 and ends at
    // 130, 10 below the picture.
    const double left = _img->x() - w / 2, bottom = _img->y() + h / 2;
    _txt->setX(left + (w - _txt->width()) / 2);
    _txt->setY(bottom - _txt->height() + 10);
    _txt->shadowFilter(0x171717);
    addChild(_txt);
    _txt->setText(panel::welfare::tileCaption(count()));

    _img->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ItemWelfare::img_Touch));
    changeWH();
}

void ItemWelfare::changeWH() {
    // Before init there is no picture and so no size to apply.
    if (!_img) return;
    setWidth(_pictureW);
    setHeight(_pictureH);
}

void ItemWelfare::layoutWH() { changeWH(); }

// Chooses the text by count first: a count of 3 gives text 10150 with the gift's message and 3.
// Only a count of 0 or less looks at the panel, to see whether a number has been drawn.
std::string ItemWelfare::bannerText() const {
    const Value& reward = data().isObject() ? data()["data"] : Value::undefined();
    if (!reward.isObject()) return {};
    const std::string type = reward["type"].isNullish() ? std::string() : reward["type"].toString();
    global::AwardView view = GlobalFunction::getAwardByType(type, reward["data"]);
    // Only the message of the award view is used here, so the display object that comes with it is
    // disposed at once.
    if (view.ui) view.ui->dispose();
    const std::int32_t n = count();
    if (n > 0) return global::text(10150, view.msg, n);
    // The board's tile: row, its layer, the panel.
    const auto* row = parent();
    // Climbs one parent at a time and accepts null at each step. A tile held elsewhere, such as in
    // a pop-up, fails the cast, counts as not drawn and gets text 97518.
    const auto* layer = row ? row->parent() : nullptr;
    const auto* panel = dynamic_cast<const panel::PanelActivityWelfare*>(layer ? layer->parent() : nullptr);
    const bool drawn = panel && panel->drawnNumber() != -1;
    return drawn ? global::text(97016, view.msg) : global::text(97518, view.msg);
}

void ItemWelfare::img_Touch(engine::events::TouchEvent* _event) {
    // Other touch phases, and touches that are not on the picture, are ignored.
    if (!_event || !_img || !_event->getTouch(_img.get(), engine::events::TouchPhase::ENDED)) return;
    const std::string words = bannerText();
    if (!words.empty()) stage::OverlayHooks::words(words, 2, 0.5, 0);
}

void ItemWelfare::updateTag(std::int32_t value) {
    // The local Value refers to the same record, so count() and the banner see the new number too.
    // The caption takes the value directly and changes even without a record.
    if (Value record = data(); record.isObject()) record.set("count", value);
    if (_txt) _txt->setText(panel::welfare::tileCaption(value));
    grow();
}

// Starts a pulse from whatever scale the picture has now, dropping a step still under way so that
// two tweens never pull at the same scale.
void ItemWelfare::grow() {
    if (!global::gameJuggler() || !_img) return;
    stopPulse();
    pulseTo(PULSE_SCALE, &ItemWelfare::shrink);
    ++_tCount;
}

void ItemWelfare::shrink() {
    if (!global::gameJuggler() || !_img) return;
    // _tCount already includes the grow step that has just ended. On the first change shrink sees
    // 1, 2 and 3: it grows again after 1 and 2 and ends after 3. A later change starts at 4, so it
    // ends after one pulse.
    pulseTo(1, _tCount <= 2 ? &ItemWelfare::grow : nullptr);
}

// Needs a tile owned by a shared_ptr, since shared_from_this supplies the tween's target.
void ItemWelfare::pulseTo(double scale, void (ItemWelfare::*next)()) {
    auto t = std::make_shared<engine::animation::Tween>(Value(shared_from_this()), PULSE_SECONDS,
                                                        engine::animation::Transitions::LINEAR);
    // The names are looked up in propertyTable(), which is how they reach the picture instead of
    // the tile.
    t->animate("scaleX", scale);
    t->animate("scaleY", scale);
    // The callback captures a bare this, so it is wrapped in a guard of the tile's subscriptions.
    // The last shrink passes null and the chain ends there.
    if (next)
        t->setOnComplete(
            engine::utils::Callback(std::function<void()>(subscriptions().guard([this, next] { (this->*next)(); }))));
    global::gameJuggler()->add(t);
    _t = t;
}

void ItemWelfare::stopPulse() {
    // The weak reference is empty once the step is gone, and then there is nothing to remove. The
    // picture keeps the scale it had reached.
    if (auto t = _t.lock())
        if (auto* juggler = global::gameJuggler()) juggler->remove(t.get());
    _t.reset();
}

void ItemWelfare::setScaleX(double value) {
    if (_img) _img->setScaleX(value);
}

void ItemWelfare::setScaleY(double value) {
    if (_img) _img->setScaleY(value);
}

// Without a picture the scale reads as 1, the unscaled value.
double ItemWelfare::pictureScaleX() const { return _img ? _img->scaleX() : 1; }
double ItemWelfare::pictureScaleY() const { return _img ? _img->scaleY() : 1; }

const engine::utils::PropertyTable& ItemWelfare::propertyTable() const {
    // Built on the first call and shared by the tiles, so the accessors take the tile as an
    // argument. It extends the ItemBase table with its own scaleX and scaleY.
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&ItemBase::propertyTable())
            .add<ItemWelfare>("scaleX", [](ItemWelfare& o) { return o.pictureScaleX(); },
                              [](ItemWelfare& o, double v) { o.setScaleX(v); })
            .add<ItemWelfare>("scaleY", [](ItemWelfare& o) { return o.pictureScaleY(); },
                              [](ItemWelfare& o, double v) { o.setScaleY(v); });
    return table;
}

void ItemWelfare::onREMOVED_FROM_STAGE(engine::events::Event* _event) {
    // The pulse goes first, as its steps work on the picture released below. The listener is
    // removed while _img still points to the picture, and the null checks make a repeated removal
    // harmless for these members.
    stopPulse();
    if (_img) {
        _img->removeEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ItemWelfare::img_Touch));
        _img->removeFromParent(true);
        _img.reset();
    }
    if (_txt) {
        _txt->removeFromParent(true);
        _txt.reset();
    }
    ItemBase::onREMOVED_FROM_STAGE(_event);
    removeChildren(0, -1, true);
}

}  // namespace com::pelvan::game::ui::element
