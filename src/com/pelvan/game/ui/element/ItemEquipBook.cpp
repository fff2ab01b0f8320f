/*
 * Draws a food slot, opens the book picker on a tap and plays the feeding animation. setClip_to
 * starts the clip and the fade on a juggler owned by the slot, and onENTER_FRAME_clip drives that
 * juggler, so nothing moves unless the slot receives frames. clearClip_self ends the clip alone,
 * while clearChildren and removal from the stage also drop the juggler and with it the fade.
 */
#include "com/pelvan/game/ui/element/ItemEquipBook.h"

#include <functional>
#include <memory>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;

ItemEquipBook::ItemEquipBook() = default;

ItemEquipBook::~ItemEquipBook() = default;

void ItemEquipBook::init(const Value& _data) {
    mBg = GlobalFunction::createImage(BG, false);
    if (mBg) {
        mBg->setX(8);
        addChild(mBg);
    }
    // An empty slot keeps its background and still takes taps; only the icon is left out.
    mHoldsBook = !_data.isNullish() && !_data["id"].isNullish();
    if (mHoldsBook) setEquip(_data["id"].toString(), Value::null(), 9, 3, -1);
}

void ItemEquipBook::layoutWH() {
    if (!mBg) return;
    setWidth(mBg->width());
    setHeight(mBg->height());
}

// The level tested is that of the book being fed, not of the food in this slot. With a top level
// of 10, a book at 10 gets the message and no picker, while one at 9 goes on. If the record or the
// setting is missing, the test is skipped and the picker opens.
void ItemEquipBook::onTRIGGERED(engine::events::Event*) {
    const std::string book = GlobalData::s_tempEquipCurrSelected;
    const Value& record = GlobalData::s_userData()["my_equips"][book];
    const Value& top = GlobalData::s_mConfig_simple["skill_book_exp"][std::size_t{3}];
    if (record.isObject() && !top.isNullish() && module::equip::Equip(book, record).slv >= top.toNumber()) {
        GlobalFunction::popError(global::text(90162), false, "");
        return;
    }
    const auto& game = GlobalData::s_mGameClassObject;
    if (game && game->mLayoutUICenter)
        game->mLayoutUICenter->showPanel("equip_fun_book_select", false, true, Value::null(), false);
}

void ItemEquipBook::setClip_to() {
    // An empty slot has nothing to swallow or fade, so the call does nothing.
    if (!mEquip || !mEquipUI) return;
    clearClip_self();
    // A new clock also leaves behind any fade still running on the previous one.
    mClip_juggler = std::make_shared<engine::animation::Juggler>();
    mClip_mc = map::EffectLayer::newMc(SWALLOW_CLIP, 0, 0, 15, false);
    if (mClip_mc) {
        mClip_mc->setScaleX(4);
        mClip_mc->setScaleY(4);
        mClip_mc->setX(mBg ? mBg->width() / 2 - 1 : 0);
        mClip_mc->setY(mBg ? mBg->height() / 2 : 0);
        mClip_mc->setLoop(false);
        mClip_mc->setTouchable(false);
        addChild(mClip_mc);
        mClip_juggler->add(mClip_mc);
        mClip_mc->play();
    }
    // Back to full first, so a replay does not start from an icon already faded out.
    mEquipUI->setAlpha(1);
    auto fade = std::make_shared<engine::animation::Tween>(Value(mEquipUI), FADE_SECONDS);
    fade->animate("alpha", 0);
    mClip_juggler->add(fade);
    addEventListener(engine::events::Event::ENTER_FRAME, engine::events::listen(this, &ItemEquipBook::onENTER_FRAME_clip));
}

void ItemEquipBook::onENTER_FRAME_clip(engine::events::EnterFrameEvent* _event) {
    // Advancing by the time passed keeps the half-second fade at its length whatever the frame
    // rate.
    if (mClip_juggler && _event) mClip_juggler->advanceTime(_event->passedTime());
    if (mClip_mc && mClip_mc->isComplete()) clearClip_self();
}

void ItemEquipBook::clearClip_self() {
    // The fade may still run on the clock: the clock goes only with the slot.
    if (mClip_mc) {
        // The clock lets go of the clip before the clip is disposed of, so it never advances a
        // dead one.
        if (mClip_juggler) mClip_juggler->remove(mClip_mc.get());
        mClip_mc->removeFromParent(true);
        mClip_mc = nullptr;
    }
}

void ItemEquipBook::clearChildren() {
    clearClip_self();
    // Purged before the base class clears the children, so the fade no longer works on an icon
    // that is being taken away.
    if (mClip_juggler) mClip_juggler->purge();
    mClip_juggler = nullptr;
    removeEventListener(engine::events::Event::ENTER_FRAME, engine::events::listen(this, &ItemEquipBook::onENTER_FRAME_clip));
    ItemEquipSelect::clearChildren();
}

void ItemEquipBook::onREMOVED_FROM_STAGE(engine::events::Event* _event) {
    clearClip_self();
    if (mClip_juggler) mClip_juggler->purge();
    mClip_juggler = nullptr;
    ItemEquipSelect::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::element
