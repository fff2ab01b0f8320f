/*
 * Builds a strip entry from its record, with the highlight at the bottom and the icon over it; the
 * ids "task" and "zone_boss" choose the extras. A change event and the layout both end in
 * setSelect, which reads the selected state anew and recounts the task badge. The badge is also
 * rebuilt when the shared dispatcher announces a new count. Taps take the base class's path unless
 * mFunB marks the entry as locked. Leaving the stage undoes what init attached, and the destructor
 * repeats the part that reaches outside the entry: the subscription and the tweens.
 */
#include "com/pelvan/game/ui/element/ItemActivity.h"

#include <cmath>

#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/PointingHand.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using global::GlobalData;
using global::GlobalFunction;

ItemActivity::ItemActivity() = default;
// For an entry destroyed without leaving the stage. After removeBossHand both tween pointers are
// null, so the loop then finds nothing to remove.
ItemActivity::~ItemActivity() {
    mTaskNum.cancel();
    if (engine::animation::Juggler* juggler = global::gameJuggler())
        for (const auto& tween : {_tween, _tween1})
            if (tween) juggler->remove(tween.get());
}

// The factory is registered on the first call only; later calls return the type already held under
// CLASS_NAME.
lattice::controls::renderers::ItemRendererType ItemActivity::rowType() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemActivity>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

// Creates a picture just to measure it: a highlight 100 wide gives 85.
double ItemActivity::entryWidth() {
    const auto highlight = GlobalFunction::createImage(HIGHLIGHT);
    return highlight ? entryWidth(highlight->width()) : std::numeric_limits<double>::quiet_NaN();
}

// A record without an id gives the empty string, which matches neither special id, so such an
// entry behaves as a plain one.
std::string ItemActivity::entryId() const {
    const Value& entry = data();
    return entry.isObject() && !entry["id"].isNullish() ? entry["id"].toString() : std::string();
}

// A record that is no object returns before anything is attached, leaving mBg null; layoutWH and
// update_task_num test for that.
void ItemActivity::init(const Value& _data) {
    if (!_data.isObject()) return;
    addEventListener(Event::CHANGE, listen(this, &ItemActivity::onCHANGE));
    const std::string id = _data["id"].isNullish() ? std::string() : _data["id"].toString();
    const Value& texture = _data["ui_texture"];
    if (texture.toBoolean()) {
        mBg = GlobalFunction::createImage(texture.toString());
    } else {
        // The entry stays usable with the default picture; the missing art is reported.
        GlobalFunction::popError(id + "缺素材", false, "");
        mBg = GlobalFunction::createImage("0", true);
    }
    // A negative answer means the function is open; zero or more is the level the locked message
    // quotes. So -1 leaves mFunB true and 30 makes it false. Other ids keep the default true.
    if (id == "zone_boss") mFunB = GlobalFunction::checkGameFunIsOpenByType("center_boss") < 0;
    mBg_selected = GlobalFunction::createImage(HIGHLIGHT);
    // Centre pivot and centre position cancel out, so the picture still starts at 0,0: at 100 x
    // 80, both pivot and position are 50,40.
    mBg_selected->setPivotX(mBg_selected->width() / 2);
    mBg_selected->setPivotY(mBg_selected->height() / 2);
    mBg_selected->setX(mBg_selected->width() / 2);
    mBg_selected->setY(mBg_selected->height() / 2);
    mBg_selected->setVisible(false);
    addChild(mBg_selected);
    mMAX_width = entryWidth(mBg_selected->width());
    mMAX_height = mBg_selected->height();
    if (mBg) {
        // The pivot is at the middle of the bottom edge, so scaling keeps the icon's foot in
        // place. With a 100 x 80 highlight the foot lands at x 50 - 2 = 48 and y 40 + 40 - 15 =
        // 65, 15 above the highlight's lower edge.
        mBg->setPivotX(mBg->width() / 2);
        mBg->setPivotY(mBg->height());
        mBg->setScaleX(0.95);
        mBg->setScaleY(0.95);
        mBg->setX(mBg_selected->x() - 2);
        mBg->setY(mBg_selected->y() + mBg_selected->height() / 2 - 15);
        addChild(mBg);
    }
    if (id == "task" && GlobalData::s_mEventDispatcher) {
        // Drops an earlier subscription first, so a repeated init leaves one handler.
        mTaskNum.cancel();
        mTaskNum = engine::events::Subscription::listen(GlobalData::s_mEventDispatcher, UPDATE_TASK_NUM,
                                                        listen(this, &ItemActivity::update_task_num));
    }
    if (id == "zone_boss" && GlobalData::s_mConfig_simple["zone_boss"]["open_status"].toInt32() != 0 &&
        GlobalFunction::checkGameFunIsOpenByType("center_boss") < 0 && GlobalFunction::checkBossIsOpen() &&
        GlobalFunction::checkBossInGuideTime())
        addBossHand();
}

// Starts by removing any earlier hand, so ring, pointer and tweens exist at most once. Either
// picture may be missing; the other is still shown and animated.
void ItemActivity::addBossHand() {
    removeBossHand();
    // Pieces the entry can do without: art that lacks them shows no hand.
    m_clickImg = map::EffectLayer::newImgIfAny("guideClick");
    m_arrowheadImg = map::EffectLayer::newImgIfAny("guideMouse");
    const double x = mBg ? mBg->x() : 0;
    const double y = mBg ? mBg->y() * 0.5 : 0;
    if (m_clickImg) {
        m_clickImg->setAlpha(0.6);
        m_clickImg->setScaleX(1.1);
        m_clickImg->setScaleY(1.1);
        addChild(m_clickImg);
    }
    if (m_arrowheadImg) {
        // The middle of the right edge becomes the point that sits on x,y and about which the
        // pointer turns.
        m_arrowheadImg->setPivotX(m_arrowheadImg->width());
        m_arrowheadImg->setPivotY(m_arrowheadImg->height() / 2);
        m_arrowheadImg->setRotation(-2);
        m_arrowheadImg->setScaleX(0.7);
        m_arrowheadImg->setScaleY(0.7);
        addChild(m_arrowheadImg);
    }
    for (const auto& image : {m_clickImg, m_arrowheadImg}) {
        if (!image) continue;
        image->setX(x);
        image->setY(y);
    }
    if (m_clickImg) _tween = shape::pulseRing(m_clickImg, 1.3);
    if (m_arrowheadImg) _tween1 = shape::nudgePointer(m_arrowheadImg);
}

// Tweens leave the juggler before their pictures are disposed, so none goes on animating a
// disposed picture. Clearing the pointers makes a second call harmless.
void ItemActivity::removeBossHand() {
    engine::animation::Juggler* juggler = global::gameJuggler();
    for (auto* tween : {&_tween, &_tween1}) {
        if (*tween && juggler) juggler->remove(tween->get());
        *tween = nullptr;
    }
    for (auto* image : {&m_clickImg, &m_arrowheadImg}) {
        if (*image) (*image)->removeFromParent(true);
        *image = nullptr;
    }
}

void ItemActivity::layoutWH() {
    if (!mBg) return;
    setWidth(mMAX_width);
    setHeight(mMAX_height);
    setSelect("");
}

void ItemActivity::onCHANGE(Event*) { setSelect(""); }

// The argument is ignored; isSelected() decides.
void ItemActivity::setSelect(const std::string&) {
    if (mBg_selected) mBg_selected->setVisible(isSelected());
    if (entryId() == "task") update_task_num(nullptr);
}

// Rebuilds the badge instead of editing it: the old one goes first, so when getTagPopTip returns
// none, no stale count stays. An icon 60 x 70 with its foot at 48,65 puts the badge at x 48 + 30 -
// 20 = 58 and y 65 - 70 + 10 = 5, near the icon's upper right corner.
void ItemActivity::update_task_num(Event*) {
    if (entryId() != "task" || !mBg) return;
    if (mTag_a) mTag_a->removeFromParent(true);
    mTag_a = nullptr;
    const int count = platform::ToInt32(screen::PanelCenterTaskAward::checkTaskComplete());
    mTag_a = GlobalFunction::getTagPopTip(count, false);
    if (!mTag_a) return;
    mTag_a->setX(std::trunc(mBg->x() + mBg->width() / 2 - 20));
    mTag_a->setY(std::trunc(mBg->y() - mBg->height() + 10));
    addChild(mTag_a);
}

void ItemActivity::onTRIGGERED(Event*) {
    if (isSelected() || !GlobalData::s_mEventDispatcher) return;
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_game_activity_fun", false,
                                                      Value::newObject({{"id", entryId()}}));
}

// While locked, the base handler is never called; only the end of a touch is answered. The level
// is asked for again at that moment, and a negative answer shows no message.
void ItemActivity::button_touchHandler(TouchEvent* event) {
    if (!event) return;
    if (mFunB) {
        if (!isSelected()) ItemBase::button_touchHandler(event);
        return;
    }
    const auto touch = event->getTouch(this);
    if (!touch || touch->phase() != TouchPhase::ENDED || entryId() != "zone_boss") return;
    const int lv = GlobalFunction::checkGameFunIsOpenByType("center_boss");
    if (lv >= 0)
        GlobalFunction::popError(global::GlobalLanguageStr::getLanguageStr(Value(90129), lv), false, "A_4015_6");
}

// The subscription is cancelled first, so no task announcement can rebuild the badge during the
// teardown. The listener is removed with the same object and method that init added.
void ItemActivity::onREMOVED_FROM_STAGE(Event*) {
    mTaskNum.cancel();
    removeEventListener(Event::CHANGE, listen(this, &ItemActivity::onCHANGE));
    if (mBg_selected) mBg_selected->removeFromParent(true);
    if (mTag_a) {
        utils::EngineTools::removeChildrenClear(mTag_a.get(), true, true);
        mTag_a->removeFromParent(true);
        mTag_a->dispose();
    }
    clear();
    mTag_a = nullptr;
    mBg_selected = nullptr;
    removeBossHand();
}

}  // namespace com::pelvan::game::ui::element
