/*
 * Plays a promotion as three chained steps on pictures held in one centred box. init() reads the
 * rank, picks the two emblems, works out their scales and starts clipA(); the closing tween of
 * clipA() starts clipB(), and that of clipB() starts clipC(). The tweens come from step(), which
 * also keeps them in mTweens so that removal can take them off the shared juggler. From clipC()
 * on, a frame listener turns the glows until the panel leaves the stage.
 */
#include "com/pelvan/game/ui/panel/PanelPopPVPup.h"

#include <numbers>
#include <string>

#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::panel {

using engine::display::Image;
using engine::events::Event;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// Halves the current size, scale included, so init() calls it before it sets a picture's scale.
void centrePivot(Image& image) {
    image.setPivotX(image.width() / 2);
    image.setPivotY(image.height() / 2);
}

void scale(Image& image, double s) {
    image.setScaleX(s);
    image.setScaleY(s);
}

// The width of the picture at scale 1.
double naturalWidth(Image& image) { return image.width() / (image.scaleX() == 0 ? 1 : image.scaleX()); }

}  // namespace

PanelPopPVPup::PanelPopPVPup() = default;
PanelPopPVPup::~PanelPopPVPup() = default;

void PanelPopPVPup::initializeHandler(Event* _event) {
    PanelBase::initializeHandler(_event);
    init();
}

void PanelPopPVPup::init() {
    mBox = std::make_shared<engine::display::Sprite>();
    mBox->setTouchable(false);
    mBox->setX(GlobalData::s_mStageWidth / 2.0);
    mBox->setY(GlobalData::s_mStageHeight / 2.0);
    addChild(mBox);

    mGlow1 = map::EffectLayer::newImg("combatGlow1");
    mGlow2 = map::EffectLayer::newImg("combatGlow2");
    for (auto* glow : {&mGlow1, &mGlow2}) {
        centrePivot(**glow);
        scale(**glow, 0.7);
        (*glow)->setAlpha(0);
    }
    // Measured after the 0.7 scale: a glow 512 wide reads 358.4 here, which gives a final scale of
    // about 1.43. Both glows open to it.
    mGlowScale = 512 / mGlow2->width();
    mCaption = GlobalFunction::createImage("UI_pvp_clips_txt_0_0000", true);
    centrePivot(*mCaption);
    scale(*mCaption, 2);
    mCaption->setAlpha(0);
    mBox->addChild(mCaption);
    mBox->addChild(mGlow1);
    mBox->addChild(mGlow2);

    const int rank = platform::ToInt32(platform::ToNumber(GlobalData::s_userData()["records"]["current_rank"]));
    // The lower index is the higher title: a result of 3 gives index 2, so the new emblem ends in
    // 0002 and the old one in 0003.
    mTitleIndex = GlobalFunction::check_pvp_list_title(rank) - 1;
    mNew = GlobalFunction::createImage("UI_pvp_icon_0_000" + std::to_string(mTitleIndex));
    mOld = GlobalFunction::createImage("UI_pvp_icon_0_000" + std::to_string(mTitleIndex + 1));
    centrePivot(*mNew);
    centrePivot(*mOld);
    // For a picture 200 wide at scale 1 this is 1.25, and mLargeScale is 1.7.
    mEmblemScale = 250 / naturalWidth(*mNew);
    mLargeScale = 340 / naturalWidth(*mNew);
    mOldScale = 250 / naturalWidth(*mOld);
    scale(*mNew, mEmblemScale);
    scale(*mOld, mOldScale);
    mBox->addChild(mOld);
    mBox->addChild(mNew);
    clipA();
}

// The tween is already on the juggler when it is returned; the caller adds its goals at once,
// before the juggler next advances.
std::shared_ptr<engine::animation::Tween> PanelPopPVPup::step(const std::shared_ptr<Image>& target, double time,
                                                              double delay, const char* transition) {
    auto tween = std::make_shared<engine::animation::Tween>(
        Value(std::static_pointer_cast<engine::display::DisplayObject>(target)), time, transition);
    if (delay > 0) tween->setDelay(delay);
    mTweens.push_back(tween);
    global::gameJuggler()->add(tween);
    return tween;
}

// The drop runs from 0.5 to 1.3 and then starts clipB(). The old emblem leaves between 0.6 and
// 0.9, so it is gone before the new one settles.
void PanelPopPVPup::clipA() {
    mNew->setAlpha(0);
    scale(*mNew, 3);
    auto drop = step(mNew, 0.8, 0.5, "easeOutBack");
    drop->animate("alpha", 1);
    drop->scaleTo(mEmblemScale);
    drop->setOnComplete(engine::utils::Callback(std::function<void()>(subscriptions().guard([this] { clipB(); }))));
    mOld->setAlpha(1);
    scale(*mOld, mOldScale);
    auto off = step(mOld, 0.3, 0.6, "linear");
    off->animate("x", 110);
    off->animate("y", -200);
    off->scaleTo(0.3);
    off->animate("alpha", 0);
}

void PanelPopPVPup::clipB() {
    auto shrink = step(mNew, 0.4, 0, "linear");
    shrink->scaleTo(0.5);
    shrink->setOnComplete(engine::utils::Callback(std::function<void()>(subscriptions().guard([this] { clipC(); }))));
}

void PanelPopPVPup::clipC() {
    addEventListener(Event::ENTER_FRAME, engine::events::listen(this, &PanelPopPVPup::onENTER_FRAME_light));
    mSpinning = true;
    step(mNew, 0.8, 0, "easeOutBack")->scaleTo(mLargeScale);
    for (auto* glow : {&mGlow1, &mGlow2}) {
        (*glow)->setAlpha(1);
        // Full alpha at scale 0 shows nothing yet; the glows appear by growing.
        scale(**glow, 0);
        step(*glow, 0.8, 0, "easeOutBack")->scaleTo(mGlowScale);
    }
    scale(*mCaption, 1);
    auto caption = step(mCaption, 0.8, 0, "easeOutBack");
    caption->animate("alpha", 1);
    caption->scaleTo(2);
}

// Each frame turns one glow by 3 degrees and the other by 2 the opposite way.
void PanelPopPVPup::onENTER_FRAME_light(Event*) {
    if (mGlow1) mGlow1->setRotation(mGlow1->rotation() + std::numbers::pi / 60);
    if (mGlow2) mGlow2->setRotation(mGlow2->rotation() - std::numbers::pi / 90);
}

void PanelPopPVPup::onREMOVED_FROM_STAGE(Event*) {
    // The juggler is shared and outlives the panel, so the tweens come off it before their
    // pictures are disposed of.
    if (auto* juggler = global::gameJuggler())
        for (const auto& tween : mTweens) juggler->remove(tween.get());
    mTweens.clear();
    removeEventListeners(Event::ENTER_FRAME);
    mSpinning = false;
    removeChildren(0, -1, true);
    mBox = nullptr;
    mGlow1 = mGlow2 = mCaption = mNew = mOld = nullptr;
    clear();
    dispose();
}

}  // namespace com::pelvan::game::ui::panel
