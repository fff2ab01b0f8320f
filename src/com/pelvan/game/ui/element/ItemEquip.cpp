/*
 * Builds an equipment slot's picture from its data, pulses its set symbol and routes taps to
 * panels. init draws the background first and stops there for an empty slot; otherwise the
 * inherited setEquip adds the icon, and the touch and frame listeners follow only where the data
 * asks for them. Tap and touch handlers read data() when they run, so they act on what the icon
 * holds at that moment. mEquipUI ties the steps together: the pulse looks for its symbol inside
 * it, and onTOUCH tests touches against it.
 */
#include "com/pelvan/game/ui/element/ItemEquip.h"

#include <cmath>
#include <numbers>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EquipHandOver.h"
#include "com/pelvan/game/ui/shape/EquipIcon.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;

namespace {

// A null or missing value becomes empty text, so callers need only test for empty.
std::string idText(const platform::Value& v) { return v.isNullish() ? std::string() : v.toString(); }

// A missing flag counts as off, and so does one loosely equal to 0, such as the text "0", even
// where it is true as a boolean.
bool pvp(const platform::Value& data) {
    const platform::Value& flag = data["isPVP"];
    return flag.toBoolean() && !platform::LooseEquals(flag, platform::Value(0));
}

}  // namespace

ItemEquip::ItemEquip(bool) {}

ItemEquip::~ItemEquip() = default;

lattice::controls::renderers::ItemRendererType ItemEquip::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemEquip>(); });
}

void ItemEquip::init(const Value& _data) {
    // Set before the return for an empty slot, so showsLock() is right for a locked slot that
    // holds no item.
    mShowsLock = platform::LooseEquals(_data["lock"], Value(1));
    mBg = GlobalFunction::createImage(shape::slotBackground(_data), false);
    mBg->setX(2);
    mBg->setY(-3);
    addChild(mBg);
    const std::string id = idText(_data["id"]);
    if (id.empty()) return;
    // The last argument steers the level label: 0 when the data has "lvMax", -1 when it does not.
    setEquip(id, _data, 4, 1, _data["lvMax"].isNullish() ? -1 : 0);
    // The level label is asked for once: the key goes with its first use, so a record that a
    // hero card marked up does not bring the label to the next icon drawn from it.
    Value(_data).remove("lvMax");
    if (pvp(_data)) addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ItemEquip::onTOUCH));
    if (_data["sympClip"].isBool() && _data["sympClip"].asBool() && mEquipUI) {
        // The symbol is a named child of the icon, so it can be looked up only after setEquip. An
        // icon without that child gets no frame listener and stays still.
        mImg_symp = mEquipUI->getChildByName("sympClip");
        if (mImg_symp) {
            mClip_timer = 0;
            mClip_times = 0;
            addEventListener(Event::ENTER_FRAME, listen(this, &ItemEquip::onENTER_FRAME_symp));
        }
    }
}

void ItemEquip::layoutWH() {
    setWidth(SIDE);
    setHeight(SIDE);
}

void ItemEquip::clearChildren() {
    ItemEquipSelect::clearChildren();
    mBtn_selected = nullptr;
    mImg_symp = nullptr;
}

// Clearing first makes a second call replace the icon instead of drawing over the earlier one.
void ItemEquip::showItem(const std::string& _id, const Value& _data, double _x, double _y, std::int32_t _lv) {
    clearChildren();
    setEquip(_id, _data, _x, _y, _lv);
}

void ItemEquip::onENTER_FRAME_symp(engine::events::EnterFrameEvent*) {
    if (!mImg_symp) return;
    if (mClip_timer >= 360) {
        mClip_timer = 0;
        mClip_times += 1;
    }
    mClip_timer += 5;
    // The absolute sine gives two swells per turn: 90 degrees gives 0.45, 180 gives 0.35, 270
    // gives 0.45 again. At 5 degrees a frame a turn takes 72 frames, so the pace follows the frame
    // rate and not the clock.
    double scale = std::abs(std::sin(mClip_timer * std::numbers::pi / 180)) * 0.1 + 0.35;
    if (mClip_times > 1 && mClipSymp) {
        mClipSymp = false;
        scale = 0.35;
    }
    mImg_symp->setScaleX(scale);
    mImg_symp->setScaleY(scale);
}

// The order of the tests matters: a PVP icon returns before its lock is looked at, and a locked
// slot explains itself whatever its status is. Data without a "status" matches no case, so the tap
// does nothing.
void ItemEquip::onTRIGGERED(Event*) {
    const Value item = data();
    if (!item.isObject()) return;
    if (pvp(item)) return;
    if (platform::LooseEquals(item["lock"], Value(1))) {
        GlobalFunction::popAlert("", global::text(90423, item["lockdesc"]), std::nullopt, true);
        return;
    }
    const Value& status = item["status"];
    const std::string id = idText(item["id"]);
    auto is = [&status](int n) { return !status.isNullish() && platform::LooseEquals(status, Value(n)); };
    if (is(0)) {
        // The id may be empty here: an empty slot with status 0 still opens its change list.
        shape::openWith(shape::EquipSlotCtx{GlobalData::s_tempEquipIndex, item["indexID_s"].toInt32(), id},
                        "equip_fun_change_select");
    } else if (is(1) || is(4)) {
        GlobalFunction::showPanel_Center("equip_fun_rise_select", false, false, Value::null(), false);
    } else if (is(2)) {
        if (GlobalData::s_userData()["attrs"]["equip_forge"].isNullish()) {
            GlobalFunction::popError(global::text(90113), false, "");
            return;
        }
        GlobalFunction::showPanel_Center("equip_fun_rise_select", false, false, Value::null(), false);
    } else if (is(3)) {
        GlobalFunction::showPanel_Center("equip_fun_book_select", false, false, Value::null(), false);
    } else if (is(5)) {
        GlobalFunction::showPanel_Center("panel_equipchange", false, true, screen::viewEntry(item), false);
    } else if (is(-1)) {
        if (id.empty()) return;
        // The pop-up gets the template id in a view entry; the slot's data keeps naming its item.
        Value entry = screen::viewEntry(item);
        // With id 57 and eid 3012 the pop-up is opened for 3012; without an eid the entry keeps
        // 57.
        if (!item["eid"].isNullish()) entry.set("id", item["eid"]);
        GlobalFunction::showPanel_Center("panelequipattrs", false, true, entry, false);
    }
}

// Reacts when the finger goes down on the icon itself; a touch on the bare background beside it is
// ignored.
void ItemEquip::onTOUCH(engine::events::TouchEvent* _event) {
    if (!mEquipUI || !_event) return;
    if (!_event->getTouch(mEquipUI.get(), engine::events::TouchPhase::BEGAN)) return;
    GlobalFunction::showPanel_Center("panelequipattrs", false, true, screen::viewEntry(data()), false);
}

void ItemEquip::onREMOVED_FROM_STAGE(Event* _event) {
    if (mBtn_selected) mBtn_selected->removeFromParent(true);
    // This has to come before mImg_symp is reset below, since the pointer decides whether the
    // frame listener is taken off.
    if (mImg_symp) removeEventListener(Event::ENTER_FRAME, listen(this, &ItemEquip::onENTER_FRAME_symp));
    ItemEquipSelect::onREMOVED_FROM_STAGE(_event);
    mBtn_selected = nullptr;
    mImg_symp = nullptr;
}

}  // namespace com::pelvan::game::ui::element
