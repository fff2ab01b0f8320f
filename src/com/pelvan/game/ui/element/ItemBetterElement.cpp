/*
 * Draws one slot, empty or holding a hero card, and plays the flight of a clip from that card onto
 * a target. init builds the pictures and puts both status fields at 0; setClipFun stores the
 * landing rectangle, the callback and the frame delay. From then on onEnterFrame drives the stages
 * in order: delay, fade of the card, creation of the clip, arc. onCompleteFun ends the flight and
 * calls back, and onREMOVED_FROM_STAGE cancels whatever is still running.
 */
#include "com/pelvan/game/ui/element/ItemBetterElement.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/HeroRows.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/utils/Callback.h"

namespace com::pelvan::game::ui::element {

using engine::animation::Transitions;
using engine::animation::Tween;
using global::GlobalData;
using global::GlobalFunction;

ItemBetterElement::ItemBetterElement() {
    setHeight(SIZE);
    setWidth(SIZE);
}

ItemBetterElement::~ItemBetterElement() = default;

void ItemBetterElement::layoutWH() {
    setHeight(SIZE);
    setWidth(SIZE);
}

void ItemBetterElement::init(const Value& _data) {
    removeEventListener(engine::events::Event::TRIGGERED, engine::events::listen(this, &ItemBase::onTRIGGERED));
    mBg = GlobalFunction::createImage("UI_bg_card_2_0002");
    mIcon_null = GlobalFunction::createImage("UI_icon_0_0000");
    if (mBg) addChild(mBg);
    if (mIcon_null) {
        // Without a background picture the SIZE square at 0,0 stands in for it. With a 90 by 90
        // background at 0,0 and a 60 by 60 icon, (90 - 60) * 0.5 = 15, so x becomes 17 and y
        // becomes 12.
        const double bw = mBg ? mBg->width() : SIZE, bh = mBg ? mBg->height() : SIZE;
        const double bx = mBg ? mBg->x() : 0, by = mBg ? mBg->y() : 0;
        mIcon_null->setX(std::trunc(bx + (bw - mIcon_null->width()) * 0.5) + 2);
        mIcon_null->setY(std::trunc(by + (bh - mIcon_null->height()) * 0.5) - 3);
        mIcon_null->setTouchable(false);
        addChild(mIcon_null);
    }
    if (_data.isObject() && !_data["id"].isNullish()) {
        setAvatarUI();
        if (mIcon_null) mIcon_null->setVisible(false);
    }
    mClip_a_status = 0;
    mClip_b_status = 0;
}

void ItemBetterElement::setAvatarUI() {
    Value item = data();
    const std::string id = HeroRows::idOf(item);
    setAvatar(id, 3);
    if (mAvatar) addChild(mAvatar);
    // "give" is written before the record is stored, so the entry in s_tempBetterElements carries
    // it. The hero's id is the key, so a second call for the same hero replaces the entry.
    item.set("give", getBettrGiveOther());
    if (GlobalData::s_tempBetterElements.isObject()) GlobalData::s_tempBetterElements.set(id, item);
}

void ItemBetterElement::setClipFun(const platform::geom::Rectangle& _rec, std::function<void()> _reFun,
                                   std::int32_t _delayNum) {
    mClip_rec = _rec;
    // The wrapper accepts an empty function: the flight then ends without calling anyone.
    mClip_reFun = [fun = std::move(_reFun)](ItemBetterElement&) {
        if (fun) fun();
    };
    setJuggle();
    mDelay_num = _delayNum;
}

void ItemBetterElement::onEnterFrame(engine::events::EnterFrameEvent* _event) {
    // advanceTime below can run onCompleteFun, whose callback may lead to mJuggler being cleared.
    // The rest of this method uses the local copy, which stays set.
    const auto juggler = mJuggler;
    if (!juggler) return;
    // With a delay of 3, three events end here and the fourth starts the fade. The juggler does
    // not advance meanwhile.
    if (mDelay_num >= 1) {
        mDelay_num -= 1;
        return;
    }
    if (_event) juggler->advanceTime(_event->passedTime());
    if (!mAvatar) return;
    if (mAvatar->alpha() > 0) {
        mAvatar->setAlpha(mAvatar->alpha() - 0.2);
    } else if (mClip_a_status == 0 && mClip_b_status == 0) {
        // Status goes 0, 2, 3. Value 2 is set once the card has faded and lets the block below run
        // in this same event; 3 keeps both blocks from running again until init resets them.
        mClip_a_status = mClip_b_status = 2;
        mAvatar->setAlpha(0);
        mClip_a = map::EffectLayer::newMc("E_2006", 0, 0, 30, false);
        if (mClip_a) {
            mClip_a->setX(45);
            mClip_a->setY(45);
            juggler->add(mClip_a);
            addChild(mClip_a);
            mClip_a->setLoop(false);
            mClip_a->play();
            mClip_a->setScaleX(0.2);
            mClip_a->setScaleY(0.2);
            auto grow = std::make_shared<Tween>(platform::Value(mClip_a), 0.05, Transitions::EASE_OUT);
            grow->scaleTo(2);
            juggler->add(grow);
        }
    }
    if (mClip_a_status == 2 && mClip_b_status == 2) {
        mClip_a_status = mClip_b_status = 3;
        if (!mClip_a) {
            onCompleteFun();
            return;
        }
        // The clip starts at 45, half of SIZE. For a target rectangle at (200, -300), x runs
        // evenly from 45 to 245 in 0.5 s, while y climbs to -320 in the first 0.25 s and drops to
        // -255 in the second. The shrink fills the last 0.05 s.
        const platform::Value target(mClip_a);
        std::weak_ptr<engine::display::DisplayObject> self = std::static_pointer_cast<engine::display::DisplayObject>(
            shared_from_this());
        auto across = std::make_shared<Tween>(target, 0.5, Transitions::LINEAR);
        across->animate("x", mClip_rec.x + 45);
        // The weak reference keeps the tween from prolonging the slot's life; if the slot is gone,
        // the completion does nothing.
        across->setOnComplete(engine::utils::Callback(std::function<void()>([self] {
            if (auto tile = std::dynamic_pointer_cast<ItemBetterElement>(self.lock())) tile->onCompleteFun();
        })));
        auto rise = std::make_shared<Tween>(target, 0.25, Transitions::EASE_OUT);
        rise->animate("y", mClip_rec.y - 20);
        auto fall = std::make_shared<Tween>(target, 0.25, Transitions::EASE_IN);
        fall->setDelay(0.25);
        fall->animate("y", mClip_rec.y + 45);
        auto shrink = std::make_shared<Tween>(target, 0.05, Transitions::EASE_OUT);
        shrink->setDelay(0.45);
        shrink->scaleTo(0.2);
        for (const auto& t : {across, rise, fall, shrink}) juggler->add(t);
    }
}

void ItemBetterElement::onCompleteFun() {
    if (mClip_a) {
        if (mJuggler) mJuggler->remove(mClip_a.get());
        mClip_a->removeFromParent(true);
        mClip_a.reset();
    }
    // The callback is copied first because it may take the slot off the stage, which empties
    // mClip_reFun during the call. It also runs when no clip could be made, so the caller still
    // hears of the end.
    if (auto fun = mClip_reFun) fun(*this);
}

void ItemBetterElement::onREMOVED_FROM_STAGE(engine::events::Event*) {
    // Purged before the children go, so no tween is left to move the clip or report a landing.
    if (mJuggler) mJuggler->purge();
    if (mClip_a) mClip_a->removeFromParent(true);
    mClip_a.reset();
    mClip_reFun = nullptr;
    utils::EngineTools::removeChildrenClear(this, true, true);
    clear();
    mJuggler = nullptr;
    mIcon_null.reset();
}

}  // namespace com::pelvan::game::ui::element
