/*
 * Shows a hero card in the boss battle and plays its attack, death and revival effects.
 * setClip_fight and setClip_reLife load the clips and set mClip_type, 0 for an attack and 1 for a
 * revival; advance, called on each enter-frame event, then runs the effect to its end and clears
 * it. Coins have their own juggler and box, so they go on after the attack's clips are gone. The
 * grey filter put on by setClip_del is also the record of the hero being down, read by fallen().
 */
#include "com/pelvan/game/ui/element/ItemBossTeam.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/panel/BossOverlay.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/utils/Callback.h"
#include "platform/utils/Random.h"

namespace com::pelvan::game::ui::element {

using engine::display::Image;
using engine::display::MovieClip;
using engine::events::Event;
using engine::events::listen;
using global::GlobalFunction;
using map::EffectLayer;
using platform::Value;

namespace {

// The callers treat the result as a fraction from 0 to 1.
double random() { return platform::utils::randomNumber(); }

template <class T>
void dropChild(std::shared_ptr<T>& child) {
    // Taking the pointer by reference lets it be emptied here, so dropping the same child twice
    // does nothing the second time.
    if (!child) return;
    child->removeFromParent(true);
    child = nullptr;
}

}  // namespace

lattice::controls::renderers::ItemRendererType ItemBossTeam::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemBossTeam>(); });
}

ItemBossTeam::ItemBossTeam() = default;
ItemBossTeam::~ItemBossTeam() = default;

void ItemBossTeam::init(const Value& _data) {
    const std::string id = _data["id"].isNullish() ? std::string() : _data["id"].toString();
    setAvatar(id, 0, Value::null(), false, false, false);
    if (mAvatar) {
        // Pivot and position are both 45, so the card stays where it was while the attack pulse
        // scales it around that point.
        mAvatar->setPivotX(45);
        mAvatar->setPivotY(45);
        mAvatar->setX(45);
        mAvatar->setY(45);
        addChild(mAvatar);
    }
    if (mAvatarData) mAvatarData->refreshIcon();
    mClip_juggler_gold = std::make_unique<engine::animation::Juggler>();
    mBox_gold = std::make_shared<engine::display::Sprite>();
    // Old listeners go first; otherwise a second init would advance the clips twice per frame.
    removeEventListeners(Event::ENTER_FRAME);
    addEventListener(Event::ENTER_FRAME, listen(this, &ItemBossTeam::onENTER_FRAME_clip));
}

void ItemBossTeam::onENTER_FRAME_clip(engine::events::EnterFrameEvent* _event) {
    if (_event) advance(_event->passedTime());
}

void ItemBossTeam::advance(double t) {
    if (mClip_juggler) {
        mClip_juggler->advanceTime(t);
        // The glow is the first stage of both effects. When it ends, a revival is finished and the
        // grey filter comes off, while an attack goes on to its beam.
        if (mClip_fight_ready && mClip_fight_ready->isComplete()) {
            mClip_juggler->remove(mClip_fight_ready.get());
            dropChild(mClip_fight_ready);
            if (mClip_type != 0) {
                clearClip_fight();
                clearAvatarFilter();
            } else if (mClip_fight_bg) {
                mClip_juggler->add(mClip_fight_bg);
                // Inserting at 0 to 3 puts coins, backdrop, beam and impact, in that order,
                // beneath the card. The sparks are appended later and so lie above it.
                if (mBox_gold) addChildAt(mBox_gold, 0);
                addChildAt(mClip_fight_bg, 1);
                if (mClip_fight_a) addChildAt(mClip_fight_a, 2);
                if (mClip_fight_b) addChildAt(mClip_fight_b, 3);
                mClip_fight_bg->play();
            }
        }
        // The juggler is tested again because clearClip_fight above may have destroyed it. The
        // timer counts changes of the backdrop's frame, not events: at 15 frames a second, 30
        // counts take about two seconds, and an event that skips several frames still adds one.
        if (mClip_juggler && mClip_fight_bg && mClip_type == 0 && mClip_fight_bg->currentFrame() != mFrame_curr) {
            mFrame_curr = mClip_fight_bg->currentFrame();
            mTimer_fight += 1;
            if (mTimer_fight >= 30) {
                clearClip_fight();
            } else {
                const Pulse p = pulseFor(static_cast<int>(mTimer_fight));
                if (mAvatar) {
                    mAvatar->setScaleX(p.card);
                    mAvatar->setScaleY(p.card);
                }
                if (mClip_fight_a) mClip_fight_a->setScaleX(p.beam);
                if (mClip_fight_b) {
                    mClip_fight_b->setScaleX(p.impact);
                    mClip_fight_b->setScaleY(p.impact);
                }
                // Even counts from 2 to 28 each give a spark and a coin, so one attack throws up
                // to 14 of each.
                if (static_cast<int>(mTimer_fight) % 2 == 0 && mClip_fight_b) {
                    // One sign serves both axes, so a spark lands right and below or left and
                    // above the impact, by up to 30 across and 20 down. The rate comes out between
                    // 12 and 16.
                    const double s = random() > 0.5 ? 1 : -1;
                    const int x = static_cast<int>(mClip_fight_b->x() + s * random() * 30);
                    const int y = static_cast<int>(mClip_fight_b->y() + s * random() * 20);
                    const int fps = static_cast<int>(random() * 5 + 12);
                    if (auto star = EffectLayer::newMc("E_4002", x, y, fps)) {
                        star->setLoop(false);
                        star->play();
                        addChild(star);
                        mClip_juggler->add(star);
                        mClip_fight_star.push_back(star);
                    }
                    if (mClip_juggler_gold && mBox_gold) {
                        // The sign picks both the picture and the side: "UI_money_gold_0_0000" to
                        // the right, the other to the left, up to 60 away.
                        const double c = random() > 0.5 ? 1 : -1;
                        auto gold = GlobalFunction::createImage(c > 0 ? "UI_money_gold_0_0000" : "UI_money_mark_0_0000");
                        gold->setPivotX(gold->width() / 2);
                        gold->setPivotY(gold->width() / 2);
                        gold->setX(c * random() * 60);
                        gold->setY(0);
                        mBox_gold->addChild(gold);
                        auto tween = std::make_shared<engine::animation::Tween>(Value(gold), 0.2,
                                                                              engine::animation::Transitions::EASE_OUT_BACK);
                        // The box sits at height mBossYV, so subtracting that returns to the
                        // slot's own coordinates. With mBossYV at -175 the target is 135 to 165 in
                        // the box, which is -40 to -10 in the slot, just above the card's top.
                        tween->animate("y", random() * 30 - mBossYV - 40);
                        std::weak_ptr<Image> weak = gold;
                        tween->setOnComplete(engine::utils::Callback(std::function<void()>(
                            subscriptions().guard([this, weak] { onComplete_gold_a(weak.lock()); }))));
                        mClip_juggler_gold->add(tween);
                    }
                }
            }
        }
    }
    if (mClip_juggler_gold) mClip_juggler_gold->advanceTime(t);
}

// Second leg of a coin: it rests for 1 to 2 seconds, then fades while moving to the end point in
// 0.2 s. A coin that no longer exists arrives as null and is ignored.
void ItemBossTeam::onComplete_gold_a(const std::shared_ptr<Image>& _gold) {
    if (!_gold || !mClip_juggler_gold) return;
    _gold->setAlpha(1);
    auto tween = std::make_shared<engine::animation::Tween>(Value(_gold), 0.2);
    tween->setDelay(1 + random());
    tween->animate("alpha", 0);
    tween->animate("x", mBossYEnd.x - 134);
    tween->animate("y", mBossYEnd.y - 80);
    std::weak_ptr<Image> weak = _gold;
    tween->setOnComplete(engine::utils::Callback(
        std::function<void()>(subscriptions().guard([this, weak] { onComplete_gold_b(weak.lock()); }))));
    mClip_juggler_gold->add(tween);
}

void ItemBossTeam::onComplete_gold_b(const std::shared_ptr<Image>& _gold) {
    if (_gold) _gold->removeFromParent(true);
}

// Starts an attack. Any earlier effect and the grey filter are cleared first, so a fallen hero no
// longer counts as fallen. clearClip_fight also destroys the juggler, which is why a new one
// follows it.
void ItemBossTeam::setClip_fight(double _bossYV, engine::display::DisplayObject* _dis) {
    clearAvatarFilter();
    clearClip_fight();
    mClip_type = 0;
    mTimer_fight = 0;
    // No frame has this number, so the first frame read by advance counts as a change.
    mFrame_curr = -1;
    mClip_fight_star.clear();
    mClip_juggler = std::make_unique<engine::animation::Juggler>();

    mClip_fight_ready = EffectLayer::newMc("fightDoorGlow", 45, 45, 15);
    if (mClip_fight_ready) {
        mClip_fight_ready->setScaleX(1.5);
        mClip_fight_ready->setScaleY(1.5);
        mClip_juggler->add(mClip_fight_ready);
        addChild(mClip_fight_ready);
        // Looping must be off, since advance waits for isComplete() before it shows the beam.
        mClip_fight_ready->setLoop(false);
        mClip_fight_ready->play();
    }
    mClip_fight_bg = EffectLayer::newMc("UI_boss_clip_2_", 50, 50, 15);
    if (mClip_fight_bg) {
        mClip_fight_bg->setLoop(true);
        mClip_fight_bg->setScaleX(2);
        mClip_fight_bg->setScaleY(2);
    }

    const double bx = _dis ? getBounds(_dis).x : x();
    mClip_fight_a = GlobalFunction::createImage("UI_boss_clip_3_0000");
    mClip_fight_a->setY(10);
    mClip_fight_a->setX(mClip_fight_a->width() / 2);
    mClip_fight_a->setPivotX(mClip_fight_a->width() / 2);
    // The pivot is taken from the picture's height before the stretch below, and the angle from
    // the height after it; swapping these steps would shift the beam's foot and its slant.
    mClip_fight_a->setPivotY(mClip_fight_a->height());
    mClip_fight_a->setHeight(mClip_fight_a->height() + _bossYV / 2);
    // A slot at 100 gets an upright beam, and others lean towards that point. For bx 300 and a
    // height of 200, atan2(200, 200) is about 0.785, so the skew is about -0.393.
    const double angle = std::atan2(bx - 100, mClip_fight_a->height());
    mClip_fight_a->setSkewX(-angle / 2);

    mClip_fight_b = GlobalFunction::createImage("UI_boss_clip_4_0000");
    mClip_fight_b->setPivotX(mClip_fight_b->width() / 2);
    mClip_fight_b->setPivotY(mClip_fight_b->width() / 2);
    // Places the impact at the beam's tip, using the angle itself for the sideways shift. With the
    // beam at 40, 10 and a height taken as 200, x is 40 - 78.5 = -38.5 and y is 10 - 200 + 15 =
    // -175.
    mClip_fight_b->setX(mClip_fight_a->x() + mClip_fight_a->height() * angle * -0.5);
    mClip_fight_b->setY(mClip_fight_a->y() - mClip_fight_a->height() + 15);
    mBossYV = mClip_fight_b->y();

    if (mBox_gold) {
        mBox_gold->setX(mClip_fight_b->x());
        mBox_gold->setY(mClip_fight_b->y());
        addChild(mBox_gold);
        // Measured after the box has been placed, as the coins' end point is derived from it.
        mBossYEnd = _dis ? mBox_gold->getBounds(_dis) : mBox_gold->getBounds(mBox_gold.get());
    }
    // Without a door glow the beam shows at once.
    if (!mClip_fight_ready && mClip_fight_bg) {
        // The same child order as in advance after the glow; the two must be kept in step.
        mClip_juggler->add(mClip_fight_bg);
        if (mBox_gold) addChildAt(mBox_gold, 0);
        addChildAt(mClip_fight_bg, 1);
        addChildAt(mClip_fight_a, 2);
        addChildAt(mClip_fight_b, 3);
        mClip_fight_bg->play();
    }
}

// Plays the revival. The grey filter stays on until advance sees the glow finish, so fallen()
// remains true during the effect.
void ItemBossTeam::setClip_reLife(int _status) {
    clearClip_fight();
    mClip_type = 1;
    mTimer_fight = 0;
    mClip_juggler = std::make_unique<engine::animation::Juggler>();
    mClip_fight_ready = _status == 2 ? EffectLayer::newMc("E_4022", 47, 50, 10) : EffectLayer::newMc("E_4900", 50, 50, 15);
    if (mClip_fight_ready) {
        mClip_fight_ready->setScaleX(2);
        mClip_fight_ready->setScaleY(2);
        mClip_juggler->add(mClip_fight_ready);
        addChild(mClip_fight_ready);
        mClip_fight_ready->setLoop(false);
        mClip_fight_ready->play();
    } else {
        // No revive art: the hero is back at once.
        clearClip_fight();
        clearAvatarFilter();
    }
    if (auto* overlay = panel::BossOverlay::get()) {
        // The sounds are timed by the overlay and capture nothing of this slot, so they do not
        // depend on its lifetime.
        overlay->after(0.1, [] { sound::SoundManager::getOnlyExample().playSound("E_9011"); });
        overlay->after(0.7, [] { sound::SoundManager::getOnlyExample().playSound("cure"); });
    }
}

// Stops the current effect and may be called at any time, even with nothing playing. The juggler
// is destroyed, so callers must test it again afterwards. Coins, their box and the card's filter
// are left alone.
void ItemBossTeam::clearClip_fight() {
    mTimer_fight = 0;
    if (mClip_juggler) mClip_juggler->purge();
    dropChild(mClip_fight_ready);
    dropChild(mClip_fight_bg);
    for (auto& star : mClip_fight_star) dropChild(star);
    mClip_fight_star.clear();
    dropChild(mClip_fight_a);
    dropChild(mClip_fight_b);
    mClip_juggler.reset();
}

void ItemBossTeam::setClip_del() {
    if (!mAvatar) return;
    mAvatar->unflatten();
    // A filter already present is disposed of before the new one takes its place, so repeated
    // calls do not pile up.
    clearAvatarFilter();
    auto grey = engine::filters::ColorMatrixFilter::create();
    grey->adjustSaturation(-1);
    mAvatar->setFilter(grey);
}

void ItemBossTeam::clearAvatarFilter() {
    if (!mAvatar || !mAvatar->filter()) return;
    // The filter is released while the card still refers to it; once setFilter(nullptr) has run,
    // it can no longer be reached from here.
    mAvatar->filter()->clearCache();
    mAvatar->filter()->dispose();
    mAvatar->setFilter(nullptr);
}

// Any filter on the card counts as fallen, so a filter added for another effect would change this
// answer.
bool ItemBossTeam::fallen() const { return mAvatar && mAvatar->filter(); }

void ItemBossTeam::onREMOVED_FROM_STAGE(Event*) {
    clearClip_fight();
    clearAvatarFilter();
    // Destroying the coin juggler ends the coins in flight. onComplete_gold_a tests for it before
    // it adds another tween.
    mClip_juggler_gold.reset();
    mBox_gold.reset();
    clear();
}

}  // namespace com::pelvan::game::ui::element
