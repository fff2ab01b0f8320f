/*
 * Shows a loading screen that builds itself on reaching the stage and takes itself apart on
 * leaving it. Its own juggler, fed by the enter-frame event, drives the slide-in and the avatar's
 * walk, which two methods keep going by starting each other. An instance serves once: the
 * added-to-stage listener goes at the first arrival, and removal disposes the screen and drops its
 * parts. The touch lock is held from arrival to the end of the tear-down.
 */
#include "com/pelvan/game/ui/stage/LayoutUILoading.h"

#include <cmath>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "engine/assets/AssetManager.h"

namespace com::pelvan::game::ui::stage {

using engine::animation::Transitions;
using engine::animation::Tween;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using global::GlobalTextStyle;
using utils::Tools;

LayoutUILoading::LayoutUILoading() {
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &LayoutUILoading::onADDED_TO_STAGE));
}

LayoutUILoading::~LayoutUILoading() {
    // The walk's callbacks capture this, so their tweens must not outlive the screen.
    if (mJuggler) mJuggler->purge();
}

void LayoutUILoading::onADDED_TO_STAGE(Event*) {
    // Dropping the listener makes init run just once.
    removeEventListeners(Event::ADDED_TO_STAGE);
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &LayoutUILoading::onREMOVED_FROM_STAGE));
    mTouchLock.take();
    init();
}

void LayoutUILoading::init() {
    const double stageWidth = GlobalData::s_mStageWidth;
    const double stageHeight = GlobalData::s_mStageHeight;
    mQuad_bg = Tools::newQuad(static_cast<int>(stageWidth), static_cast<int>(stageHeight), 0, 0, 0x111111);
    mQuad_bg->setAlpha(0.75);
    addChild(mQuad_bg);

    mBox = std::make_shared<engine::display::Sprite>();
    addChild(mBox);
    mBg_back = GlobalFunction::createImage(BG_BACK);
    mBg_front = GlobalFunction::createImage(BG_FRONT);
    mBox->addChild(mBg_back);
    mBox->addChild(mBg_front);

    std::string tip = GlobalLanguageStr::getStr(platform::Value(Tools::getRandom(TIP_FIRST, TIP_LAST)), "");
    // A draw without text leads to one more, from the range ending at TIP_FALLBACK_LAST.
    if (tip.empty()) {
        tip = GlobalLanguageStr::getStr(platform::Value(Tools::getRandom(TIP_FIRST, TIP_FALLBACK_LAST)), "");
    }
    mTip = GlobalTextStyle::getTextField(tip, 20, 0xFFFFFF, "center", static_cast<int>(mBg_front->width()), 35);
    mTip->setX(mBg_front->x());
    // The tip's box is 35 high and ends 15 above the frame's lower edge: a frame 200 high puts it
    // 150 below the frame's top.
    mTip->setY(mBg_front->y() + mBg_front->height() - 35 - 15);

    mJuggler = std::make_shared<engine::animation::Juggler>();
    std::vector<std::shared_ptr<engine::textures::Texture>> frames;
    if (GlobalData::s_assetManager) frames = GlobalData::s_assetManager->getTextures(AVATAR_PREFIX);
    // Without the hero's pictures the frame slides in empty.
    if (!frames.empty()) {
        mAvatar = std::make_shared<engine::display::MovieClip>(frames, 30);
        mAvatar->setLoop(true);
        mAvatar->setX(30);
        mAvatar->setY(-30);
        mBox->addChild(mAvatar);
    }
    mBox->setTouchable(false);
    // Added again after the avatar to lie over it, so the avatar walks between the back and front
    // pictures.
    mBox->addChild(mBg_front);
    mBox->addChild(mTip);
    if (mAvatar) mJuggler->add(mAvatar);

    mBg_back->setX(mBg_front->x() + (mBg_front->width() - mBg_back->width()) * 0.5);
    mBox->setX(std::trunc((stageWidth - mBg_front->width()) * 0.5));
    mBox->setY(std::trunc(stageHeight * 0.5));
    // The group starts a screen width further left (the battle's screen width; the stage's width
    // while no battle has set it) and slides in.
    const double screenWidth = module::map::Position::SCREEN_WIDTH > 0 ? module::map::Position::SCREEN_WIDTH : stageWidth;
    // Sliding the pivot lets x keep its final value: a pivot of 640 draws the group 640 further
    // left, and 0 draws it in place.
    mBox->setPivotX(screenWidth);
    auto slide = std::make_shared<Tween>(platform::Value(mBox), SLIDE_TIME, Transitions::EASE_OUT);
    slide->animate("pivotX", 0);
    mJuggler->add(slide);

    // Comes after the frame has its width, from which the walk's far end is worked out. Without an
    // avatar the call does nothing.
    clipAvatarX_a();
    addEventListener(Event::ENTER_FRAME, listen(this, &LayoutUILoading::onEnterFrame));
}

// Walks to the right, then has clipAvatarX_b walk back, and so on without end. The checks at the
// top break the chain once the juggler or the avatar is gone.
void LayoutUILoading::clipAvatarX_a() {
    if (!mJuggler || !mAvatar || !mBg_front) return;
    auto walk = std::make_shared<Tween>(platform::Value(mAvatar), WALK_TIME, Transitions::LINEAR);
    // Stops 250 short of the frame's right edge: a frame at 0 with a width of 600 gives 350. The
    // way back ends at 30, where init placed the avatar.
    walk->animate("x", mBg_front->x() + mBg_front->width() - 250);
    walk->setOnComplete([this] { clipAvatarX_b(); });
    mJuggler->add(walk);
}

void LayoutUILoading::clipAvatarX_b() {
    if (!mJuggler || !mAvatar) return;
    auto walk = std::make_shared<Tween>(platform::Value(mAvatar), WALK_TIME, Transitions::LINEAR);
    walk->animate("x", 30);
    walk->setOnComplete([this] { clipAvatarX_a(); });
    mJuggler->add(walk);
}

// The juggler gets its time from here alone, so the animations stand still unless the screen
// receives frames.
void LayoutUILoading::onEnterFrame(engine::events::EnterFrameEvent* _event) {
    if (mJuggler && _event) mJuggler->advanceTime(_event->passedTime());
}

void LayoutUILoading::onREMOVED_FROM_STAGE(Event*) {
    removeEventListeners(Event::REMOVED_FROM_STAGE);
    // Stops the clock first, so no tween moves a picture during the tear-down.
    removeEventListener(Event::ENTER_FRAME, listen(this, &LayoutUILoading::onEnterFrame));
    if (mBg_back) mBg_back->removeFromParent(true);
    if (mBg_front) mBg_front->removeFromParent(true);
    if (mAvatar) mAvatar->removeFromParent(true);
    if (mQuad_bg) mQuad_bg->removeFromParent(true);
    // Purged before the remaining children are disposed, as the slide may still be acting on mBox.
    if (mJuggler) mJuggler->purge();
    utils::EngineTools::removeChildrenClear(this, true, true);
    dispose();
    // The pointers are dropped after the disposal that still needs the objects; the null checks in
    // the walk and frame handlers cover a late call.
    mAvatar.reset();
    mJuggler.reset();
    mBox.reset();
    mQuad_bg.reset();
    mBg_back.reset();
    mBg_front.reset();
    mTip.reset();
    // Released last, so the lock holds until the whole screen is gone.
    mTouchLock.release();
}

}  // namespace com::pelvan::game::ui::stage
