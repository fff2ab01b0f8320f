/*
 * Draws a garden page where signing in grows a plant, and plays the watering run from one growth
 * stage to the next. checkSignResult() works out the state afresh from the configuration and the
 * user data, so a reply must be merged into the user data before the page redraws. setUIs() builds
 * the page, a button press sends a request, and its reply ends in updateSign() and changeInfo().
 * After a sign-in, tempFun() starts the timed chain plantBreed(), burst(), settle(), swap(), with
 * mGrowLock held from its start until swap() or the tear-down. JugMc pours the water for that run
 * and clears itself away.
 */
#include "com/pelvan/game/ui/panel/PanelActivitySign.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/TaskRowHooks.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_ProgressBar.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "platform/utils/Random.h"
#include "platform/utils/Timer.h"

namespace com::pelvan::game::ui::panel {

using engine::animation::Transitions;
using engine::animation::Tween;
using engine::display::Image;
using engine::display::MovieClip;
using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::text;
using platform::Value;

namespace {

constexpr double PI = std::numbers::pi;

double rnd() { return platform::utils::randomNumber(); }

// Can be null, so the callers here test it before use.
engine::animation::Juggler* juggler() { return global::gameJuggler(); }

// Without a juggler the tween is dropped, and its completion callback does not run either; steps
// chained on that callback then stop here.
void addTween(const std::shared_ptr<Tween>& tween) {
    if (auto* j = juggler()) j->add(tween);
}

void stopTweensOf(const std::shared_ptr<engine::display::DisplayObject>& object) {
    if (object && juggler()) juggler()->removeTweens(Value(object));
}

void banner(int id) { element::TaskRowHooks::showWords(text(id), 2, 0.5, 0); }

}  // namespace

// ---- The watering jug ----

JugMc::JugMc() { init(); }

// Turning mLife false disarms the delayed call and the callbacks that captured `this`, since they
// test the flag before touching the object. The drops are taken off the juggler here for a jug
// that is destroyed before clear() has run; after clear() the list is empty and the loop does
// nothing.
JugMc::~JugMc() {
    *mLife = false;
    if (auto* j = juggler())
        for (auto& d : _mcArr)
            if (d.mc) j->remove(d.mc.get());
}

void JugMc::init() {
    _mcArr.clear();
    for (int i = 0; i < DROPS; ++i) {
        Drop d;
        d.mc = map::EffectLayer::newMc("E_3001", 0, 0, 30, false);
        d.x = rnd() * 40;
        d.y = rnd() * 50;
        // With rnd() between 0 and 1 the fall speed is 5 to 7 pixels a frame. onENTER_FRAME() also
        // derives the size from it, sy / 5, so a faster drop is a larger one: 5 gives scale 1, 7
        // gives 1.4.
        d.sy = rnd() * 2 + 5;
        if (d.mc) {
            d.mc->setLoop(true);
            std::weak_ptr<bool> life = mLife;
            // The listener is stored on the clip itself, so it captures a plain pointer; a shared
            // one would make the clip keep itself alive.
            MovieClip* clip = d.mc.get();
            d.mc->addEventListener(Event::COMPLETE, listen([this, life, clip](Event*) {
                if (const auto alive = life.lock(); alive && *alive && !mCleared) initMc(*clip);
            }));
        }
        _mcArr.push_back(d);
    }
}

// createJug() sets _jugImg, whose x the frame handler reads to place the drops, so the jug is
// built before the listener is added.
void JugMc::start() {
    _jug = createJug();
    _jug->setX(280);
    addChild(_jug);
    addEventListener(Event::ENTER_FRAME, listen(this, &JugMc::onENTER_FRAME));
}

// Builds the jug and the water and schedules the whole pour up front: six legs of 0.2 s carry the
// jug round an oval, then it leaves from 1.2 s to 1.8 s and clear() runs. Times count from this
// call.
std::shared_ptr<Sprite> JugMc::createJug() {
    constexpr double a = 70, b = 16, c = 140, d = 32;
    _waterSpr = std::make_shared<Sprite>();
    auto group = std::make_shared<Sprite>();
    _jugImg = GlobalFunction::createImage("UI_sign_jug_0000");
    _jugImg->setPivotX(_jugImg->width() * 0.6);
    _jugImg->setPivotY(_jugImg->height() * 0.6);
    // The jug starts transparent at x = 140 + 2 * 70 = 280, right of the oval, and fades in during
    // the first leg.
    _jugImg->setX(c + 2 * a);
    _jugImg->setY(d);
    _jugImg->setRotation(-PI / 10);
    _jugImg->setAlpha(0);
    group->addChild(_jugImg);
    for (auto& drop : _mcArr) {
        if (!drop.mc) continue;
        if (auto* j = juggler()) j->add(drop.mc);
        _waterSpr->addChild(drop.mc);
    }
    _waterSpr->setVisible(false);
    _waterSpr->setPivotX(_waterSpr->width() / 2);
    group->addChild(_waterSpr);
    _waterSpr->setY(_jugImg->y() + 20);

    // End points of the six legs. With the constants above they are (140, 0), (70, 9.6), (0, 32),
    // (70, 54.4), (140, 64) and (210, 54.4): left over the top, then back along the bottom.
    static constexpr double PATH[6][2] = {{c, d - 2 * b}, {a, d - 1.4 * b}, {0, d},
                                          {a, d + 1.4 * b}, {c, d + 2 * b}, {c + a, d + 1.4 * b}};
    const Value target(_jugImg);
    for (int i = 1; i <= 6; ++i) {
        // x and y run as two tweens with the same delay and length, so the jug moves in a straight
        // line to the next point. Leg i starts at (i - 1) * 0.2 s, the moment the leg before it
        // ends.
        auto across = std::make_shared<Tween>(target, 0.2, Transitions::LINEAR);
        across->animate("x", PATH[i - 1][0]);
        if (i == 1) across->animate("alpha", 1);
        // The second leg tips the jug from -18 to -72 degrees between 0.2 s and 0.4 s; the water
        // is shown at 0.4 s, when the tilt is complete.
        if (i == 2) across->animate("rotation", 2 * (-PI / 5));
        across->setDelay((i - 1) * 0.2);
        addTween(across);
        auto down = std::make_shared<Tween>(target, 0.2, Transitions::LINEAR);
        down->animate("y", PATH[i - 1][1]);
        down->setDelay((i - 1) * 0.2);
        addTween(down);
    }
    // clear() does not cancel this delayed call, so it must cope with both ends: the flag covers a
    // destroyed jug, the test of _waterSpr a cleared one.
    std::weak_ptr<bool> life = mLife;
    if (auto* j = juggler()) {
        j->delayCall(std::function<void()>([this, life] {
                         if (const auto alive = life.lock(); alive && *alive && _waterSpr) _waterSpr->setVisible(true);
                     }),
                     0.4);
    }
    auto exit = std::make_shared<Tween>(target, 0.6, Transitions::LINEAR);
    exit->animate("x", 240);
    exit->animate("y", d - 5 * b);
    exit->animate("rotation", -PI / 10);
    exit->animate("alpha", 0);
    exit->setDelay(1.2);
    exit->setOnComplete(std::function<void()>([this, life] {
        if (const auto alive = life.lock(); alive && *alive) clear();
    }));
    addTween(exit);
    // The water fades within the first 0.2 s of the exit, well before the jug itself is gone.
    auto fade = std::make_shared<Tween>(Value(_waterSpr), 0.2, Transitions::LINEAR);
    fade->animate("alpha", 0);
    fade->setDelay(1.2);
    addTween(fade);
    return group;
}

// Moves the drops by one frame. A drop below full alpha is waiting: its alpha serves as a
// countdown, while the clip is invisible. On reaching 1 it appears at the jug's present x and
// plays; from then on it falls by its own speed.
void JugMc::onENTER_FRAME(Event*) {
    const double jugX = _jugImg ? _jugImg->x() : 0;
    for (auto& d : _mcArr) {
        MovieClip* mc = d.mc.get();
        if (!mc) continue;
        if (mc->alpha() < 1) {
            // At 0.02 a frame, a drop that initMc() set to 0.5 waits about 25 frames and one set
            // to 0.9 about 5, which keeps the drops from falling in step.
            mc->setAlpha(mc->alpha() + 0.02);
            if (mc->alpha() >= 1) {
                mc->setAlpha(1);
                mc->setScaleX(d.sy / 5);
                mc->setScaleY(d.sy / 5);
                mc->setVisible(true);
                mc->setX(jugX - rnd() * 10);
                mc->setFps(rnd() * 30 + 10);
                mc->play();
            }
        } else {
            mc->setY(mc->y() + d.sy);
        }
    }
}

// Puts a drop that has played through back into the waiting state. The alpha has to stay below 1
// here, or onENTER_FRAME() would go on moving the hidden drop instead of restarting it.
void JugMc::initMc(MovieClip& mc) {
    mc.setAlpha(rnd() * 0.45 + 0.5);
    mc.setVisible(false);
    mc.stop();
}

// Ends the pour, either when the exit tween completes or when the page is torn down during it. A
// second call returns at once. The flag is set first so that a drop finishing meanwhile is not
// restarted, and clips and tweens leave the juggler before their objects are disposed of.
void JugMc::clear() {
    if (mCleared) return;
    mCleared = true;
    removeEventListeners(Event::ENTER_FRAME);
    if (auto* j = juggler()) {
        for (auto& d : _mcArr) {
            if (!d.mc) continue;
            j->remove(d.mc.get());
            d.mc->removeEventListeners(Event::COMPLETE);
        }
        if (_jugImg) j->removeTweens(Value(_jugImg));
        if (_waterSpr) j->removeTweens(Value(_waterSpr));
    }
    if (_jug) {
        utils::EngineTools::removeChildrenClear(_jug.get(), true, true);
        _jug.reset();
    }
    if (_waterSpr) {
        utils::EngineTools::removeChildrenClear(_waterSpr.get(), true, true);
        _waterSpr.reset();
    }
    _jugImg.reset();
    _mcArr.clear();
}

// ---- The garden ----

PanelActivitySign::PanelActivitySign() = default;
PanelActivitySign::~PanelActivitySign() = default;

// A configuration that is not an object is passed on as null rather than indexed. Nothing is
// cached, so callers see the user data as it stands at the call.
signin::SignInState PanelActivitySign::checkSignResult() {
    const Value& ploy = GlobalData::s_mConfig_ploy_system_simple;
    return signin::checkSignResult(ploy.isObject() ? ploy["sign_in"] : Value::null(), GlobalData::s_userData());
}

// The listener is removed first, so that coming onto the stage again does not build the page a
// second time.
void PanelActivitySign::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelActivitySign::initializeHandler));
    setUIs();
}

// The lower edge of the background, from which light, plant and jug are placed; 0 while there is
// no background.
double PanelActivitySign::bottom() const { return _bg ? _bg->y() + _bg->height() : 0; }

// The pivot sits at half the width and 80% of the height, so scaling in the sway and the growth
// run stretches the picture from near its foot rather than from its corner.
std::shared_ptr<Image> PanelActivitySign::getImgFromId(const std::string& id) {
    auto image = map::EffectLayer::newAvatarImgById(id, 0, 0);
    image->setPivotX(image->width() * 0.5);
    image->setPivotY(image->height() * 0.8);
    return image;
}

// The centred pivot lets onENTER_FRAME() turn the light on the spot. The caller adds it to the
// display list, below the plant.
void PanelActivitySign::makeLight() {
    mLight = GlobalFunction::createImage(LIGHT, true);
    mLight->setTouchable(false);
    mLight->setPivotX(mLight->width() / 2);
    mLight->setPivotY(mLight->height() / 2);
    mLight->setScaleX(2);
    mLight->setScaleY(2);
    mLight->setX((_bg ? _bg->width() : 0) / 2);
    mLight->setY(bottom() - 340);
}

// Creates the plant and puts it in mPlant, but neither removes the old one nor adds the new one to
// the display list; the caller does both, removing first, since the old pointer is overwritten
// here.
void PanelActivitySign::placePlant(const std::string& id) {
    mPlantId = id;
    mPlant = getImgFromId(id);
    mPlant->setX((_bg ? _bg->width() : 0) / 2 + 10);
    mPlant->setY(bottom() - 270);
    mPlant->setTouchable(true);
    mPlant->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelActivitySign::onTouch));
}

void PanelActivitySign::setUIs() {
    const double W = GlobalData::s_mStageWidth;
    _bg = GlobalFunction::createImage(BG, true);
    // Puts bottom() at s_center_height_curr - 111 whatever the height of the picture. The plant
    // then lies at -381, the bar at -331 and the buttons at -251 from the same centre value.
    _bg->setY(GlobalData::s_center_height_curr - 121 - _bg->height() + 10);
    addChild(_bg);
    const signin::SignInState state = checkSignResult();
    // The order of adding is the drawing order: the bubbles lie over the plant's layer, and within
    // that layer the light goes in before the plant to stay behind it.
    _planeSpr = std::make_shared<Sprite>();
    _bubbleSpr = std::make_shared<Sprite>();
    addChild(_planeSpr);
    addChild(_bubbleSpr);
    if (state.curr >= state.max) {
        makeLight();
        _planeSpr->addChild(mLight);
    }
    placePlant(state.mcID);
    _planeSpr->addChild(mPlant);

    // Both buttons take the same place, which is read from mPlant, so the plant must exist by now.
    auto button = [this, W](int label, const char* name) {
        auto b = std::make_shared<element::ZAV_Scale9Button>(text(label), 150, 70, "UI_btn_normalFun_0000", true, true);
        b->setName(name);
        b->showGlow(0, 0);
        b->setX((W - b->width()) / 2);
        b->setY(mPlant->y() + 130);
        b->addEventListener(Event::TRIGGERED, listen(this, &PanelActivitySign::onTRIGGERED_sign));
        addChild(b);
        return b;
    };
    mBtn_sign = button(90532, BTN_SIGN);
    mBtn_reward = button(90539, BTN_REWARD);
    mBtn_reward->setVisible(state.curr >= state.max);

    mBar = std::make_shared<element::ZAV_ProgressBar>("UI_sign_exp_0_0000", "UI_sign_exp_1_0000", "UI_sign_jug_1_0000", 0.3);
    mBar->setX((W - mBar->barWidth()) / 2);
    mBar->setY(mPlant->y() + 50);
    mBar->iniSetBar(state.curr, state.max);
    _planeSpr->addChild(mBar);

    // The grey filter is kept in a field because updateSign() puts the same one back on the gift
    // box when a new round begins.
    cmf = engine::filters::ColorMatrixFilter::create();
    cmf->adjustSaturation(-1);
    liftBox = GlobalFunction::createImage("UI_roulette_award_1_0000");
    liftBox->setScaleX(0.8);
    liftBox->setScaleY(0.8);
    liftBox->setX(mBar->x() + 223);
    liftBox->setY(mBar->y() - 7);
    if (state.curr < state.max) liftBox->setFilter(cmf);
    _planeSpr->addChild(liftBox);

    changeInfo();

    mBtn_sign->setEnabled(state.can);
    // The timer is made just when signing in is closed at the time of building: it repeats the
    // state check so the button opens by itself once the state allows it.
    if (!state.can) {
        mTimer_sign = std::make_shared<platform::utils::Timer>(RECHECK_MS, 0);
        mTimer_sign->addEventListener(platform::utils::Timer::TIMER, subscriptions().guard([this] { onTIMER_sign(); }));
        mTimer_sign->start();
        // Ties the timer to the page's subscriptions, so clearing them stops it. The capture holds
        // its own reference, which stays valid after delTimer() has reset the field.
        subscriptions().add(engine::events::Subscription(std::make_shared<bool>(true), [timer = mTimer_sign] { timer->stop(); }));
    }
    resetTween();

    _arr.clear();
    _bubbleGroup = std::make_shared<Sprite>();
    for (int i = 0; i < BUBBLES; ++i) {
        Bubble b;
        b.mc = map::EffectLayer::newMc("E_3002", 0, 0, 30, false);
        // Splits the bubbles into three columns of x: indices 0 to 3 start at 10 to 110, 4 to 8 at
        // 110 to 210, and the rest at 210 to 310.
        const double base = i <= 3 ? 10 : i <= 8 ? 110 : 210;
        b.x = rnd() * 100 + base;
        b.y = rnd() * 100;
        b.sy = rnd() * 2 + 1;
        // The height at which a bubble jumps back to its start, 80 to 280 pixels above it.
        b.yy = b.y - (rnd() * 200 + 80);
        b.aph = rnd();
        if (b.mc) {
            b.mc->setX(b.x);
            b.mc->setY(b.y);
            b.mc->setAlpha(b.aph);
            _bubbleGroup->addChild(b.mc);
        }
        _arr.push_back(b);
    }
    _bubbleGroup->setPivotX(_bubbleGroup->width() / 2);
    _bubbleGroup->setPivotY(_bubbleGroup->height() * 0.8);
    _bubbleGroup->setX(mPlant->x() + 10);
    _bubbleGroup->setY(mPlant->y() + 30);
    _bubbleSpr->addChild(_bubbleGroup);
    addEventListener(Event::ENTER_FRAME, listen(this, &PanelActivitySign::onENTER_FRAME));
}

// Brings buttons, bar, light and gift box in line with the state, from the timer as well as after
// replies. It leaves the plant alone, because after a sign-in the growth run still needs the old
// one.
void PanelActivitySign::updateSign() {
    const signin::SignInState state = checkSignResult();
    if (!mBtn_sign || !mBtn_reward || !mBar || !_planeSpr) return;
    if (state.curr < state.max) {
        screen::removeAndDispose(mLight);
        if (liftBox) liftBox->setFilter(cmf);
        mBtn_reward->setVisible(false);
        mBtn_sign->setVisible(true);
        if (mBtn_sign->enabled() != state.can) mBtn_sign->setEnabled(state.can);
        mBar->UpdateBar(state.curr, state.max);
    } else {
        // The full state can be met repeatedly, so an existing light is kept. Index 0 puts a new
        // one behind the plant that is already there.
        if (!mLight) {
            makeLight();
            _planeSpr->addChildAt(mLight, 0);
        }
        if (liftBox) liftBox->setFilter(nullptr);
        mBtn_reward->setVisible(true);
        mBtn_sign->setVisible(false);
        // A count above the target is cut to it, so 8 of 7 is drawn as 7 of 7.
        mBar->UpdateBar(std::min<double>(state.curr, state.max), state.max);
    }
}

// Replaces the line of text instead of editing it, since the two states use different widgets:
// with 3 of 7 done it names the 4 still needed, and at 0 or less it shows the ready text.
void PanelActivitySign::changeInfo() {
    const signin::SignInState state = checkSignResult();
    const double remaining = state.max - state.curr;
    screen::removeAndDispose(mTimerT, mIconT);
    if (remaining <= 0) {
        mIconT = std::make_shared<element::ZAV_IconText>(text(90540), 0xFFFFFF, 20);
        mIconT->setBgWidth(250);
        mIconT->update();
        mIconT->setY(140);
        addChild(mIconT);
    } else {
        mTimerT = std::make_shared<element::ZAV_TimeStatus>("panelsign");
        mTimerT->refresh(0, text(90536, remaining), "", {}, "", false);
        mTimerT->setX(20);
        mTimerT->setY(140);
        addChild(mTimerT);
    }
}

void PanelActivitySign::onTouch(engine::events::TouchEvent* _event) {
    // Reacts to the finger lifting from the plant, so one tap gives one banner and not one per
    // touch phase.
    if (!_event || !mPlant || !_event->getTouch(mPlant.get(), engine::events::TouchPhase::ENDED)) return;
    const signin::SignInState state = checkSignResult();
    const bool growing = state.curr < state.max;
    // The fourth case, a full plant while signing in is closed, shows no banner.
    if (state.can && growing) banner(90542);
    else if (!state.can && growing) banner(90543);
    else if (state.can && !growing) banner(90544);
}

void PanelActivitySign::onTIMER_sign() { updateSign(); }

void PanelActivitySign::delTimer() {
    if (mTimer_sign) mTimer_sign->stop();
    mTimer_sign.reset();
}

void PanelActivitySign::onENTER_FRAME(Event*) {
    for (auto& b : _arr) {
        MovieClip* mc = b.mc.get();
        if (!mc) continue;
        // The clamp below leaves the alpha at exactly 0 or 1 at the end of a fade, so this test
        // turns the direction on the following frame and the bubble pulses.
        if (mc->alpha() >= 1 || mc->alpha() <= 0) b.saph = -b.saph;
        mc->setY(mc->y() - b.sy);
        mc->setAlpha(std::clamp(mc->alpha() + b.saph, 0.0, 1.0));
        // A bubble starting at 50 with its limit at -100 and speed 2 stands at -100 after 75
        // frames, passes it on the 76th and goes back to 50.
        if (mc->y() < b.yy) mc->setY(b.y);
    }
    if (mLight) mLight->setRotation(mLight->rotation() + PI / 180);
}

// Swaps the plant at once, without the growth run, for the stage the state now names. The tweens
// are stopped before the old picture is disposed of, and the sway is started last because it needs
// the new mPlant.
void PanelActivitySign::resetPlantUI() {
    if (mPlant) {
        stopTweensOf(mPlant);
        mPlant->removeFromParent(true);
        mPlant.reset();
    }
    placePlant(checkSignResult().mcID);
    if (_planeSpr) _planeSpr->addChild(mPlant);
    resetTween();
}

// Starts the plant's sway, narrower and taller and back again. The former tween is taken off
// first, so two sways do not work on the scale together; without a plant it just stops the old
// one.
void PanelActivitySign::resetTween() {
    if (_tween && juggler() && juggler()->contains(_tween.get())) juggler()->remove(_tween.get());
    _tween.reset();
    if (!mPlant) return;
    _tween = std::make_shared<Tween>(Value(mPlant), 1.3, Transitions::EASE_IN_ELASTIC);
    _tween->animate("scaleX", 0.9);
    _tween->animate("scaleY", 1.1);
    _tween->setRepeatCount(0);
    _tween->setReverse(true);
    addTween(_tween);
}

// ---- Buttons and replies ----

void PanelActivitySign::onTRIGGERED_sign(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    // The button's name carries the choice, so both buttons share this handler.
    if (button) pressButton(button->name());
}

void PanelActivitySign::pressButton(const std::string& name) {
    if (name == BTN_SIGN) {
        if (!mBtn_sign) return;
        // Callers can pass the name directly, so the enabled state is checked here again before
        // anything is sent.
        if (!mBtn_sign->enabled()) {
            GlobalFunction::popError(text(90140), false, "A_1078_5");
            return;
        }
        // The first callback captures nothing of the page: it merges the reply into the records,
        // then shows the reward. The second one needs the page and redraws it when `merged` is
        // true.
        net::SendServiceRPCFun::send_user_sign_in(screen::guardedReply(
            *this,
            [](const Value& re) {
                const Value& data = re[net::SendAndSelect::DATA];
                signin::playReplySound(false);
                signin::applySignReply(data, false);
                signin::showSignReward(data, false);
                return data.isObject();
            },
            [this](const Value& re, bool merged) {
                if (merged) re_sign_in(re);
            }));
        return;
    }
    if (name == BTN_REWARD) {
        const Value& user = GlobalData::s_userData();
        // The count is stored in the global data first and then compared, so other readers of it
        // get the fresh number too.
        GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(user["avatars"]));
        const std::int32_t equips = utils::Tools::getElementNum(user["my_equips"]);
        // Room for one more is required: 50 of 50 is refused, 49 of 50 passes. Written as a
        // negated "less than", the test also refuses when the limit is not a number. Heroes are
        // checked before equipment, so with both full the player sees the hero message.
        if (!(GlobalData::s_userData_avatarNum() < platform::ToNumber(user["attrs"]["avatar_len"]))) {
            GlobalFunction::popAvatarLen();
            return;
        }
        if (!(equips < platform::ToNumber(GlobalData::s_mConfig_simple["equip_config"][std::size_t{0}]))) {
            GlobalFunction::popEquipFull();
            return;
        }
        net::SendServiceRPCFun::send_user_sign_reward(screen::guardedReply(
            *this,
            [](const Value& re) {
                const Value& data = re[net::SendAndSelect::DATA];
                signin::playReplySound(true);
                signin::applySignReply(data, true);
                signin::showSignReward(data, true);
                return data.isObject();
            },
            [this](const Value& re, bool merged) {
                if (merged) re_sign_reward(re);
            }));
    }
}

// The plant is not replaced here; the growth run needs the old picture beside the new one, and
// swap() does the exchange at its end.
void PanelActivitySign::re_sign_in(const Value&) {
    delTimer();
    updateSign();
    changeInfo();
    tempFun();
}

// Claiming starts a new state without a growth run, so the plant is exchanged directly.
void PanelActivitySign::re_sign_reward(const Value&) {
    delTimer();
    updateSign();
    resetPlantUI();
    changeInfo();
    banner(90131);
}

// ---- The growth run ----

void PanelActivitySign::tempFun() {
    auto* j = juggler();
    if (!j || !_bubbleSpr || !_planeSpr) return;
    // Taken after the early return, so a run that cannot start leaves no lock behind. swap() gives
    // it back, or the tear-down if the page goes first.
    mGrowLock.take();
    // The sway would keep writing the plant's scale; it is stopped here and the scale set back to
    // 1 below, so the run starts from the plain shape.
    if (_tween && j->contains(_tween.get())) j->remove(_tween.get());
    if (_jug) _jug->removeFromParent(true);
    _jug = std::make_shared<JugMc>();
    _jug->setY(bottom() - 550);
    _bubbleSpr->addChild(_jug);
    _jug->start();
    if (_change) {
        utils::EngineTools::removeChildrenClear(_change.get(), true, true);
        _change.reset();
    }
    if (mPicture) stopTweensOf(mPicture);
    mPicture.reset();
    if (mPlant) {
        mPlant->setScaleX(1);
        mPlant->setScaleY(1);
    }
    j->delayCall(std::function<void()>(subscriptions().guard([this] {
                     _change = plantBreed();
                     // The same point as in placePlant(), so the new picture covers the old plant
                     // exactly and swap() causes no jump.
                     _change->setX((_bg ? _bg->width() : 0) / 2 + 10);
                     _change->setY(bottom() - 270);
                     if (_planeSpr) _planeSpr->addChild(_change);
                 })),
                 1.2);
}

// Prepares the new stage's picture, hidden, in a sprite of its own. The user data already holds
// the sign-in, so the id read here is that of the next stage, while mPlant still shows the old
// one.
std::shared_ptr<Sprite> PanelActivitySign::plantBreed() {
    auto sprite = std::make_shared<Sprite>();
    const signin::SignInState state = checkSignResult();
    mWhite = engine::filters::ColorMatrixFilter::create();
    // Full brightness turns both pictures into white shapes, so the blinking shows the outline
    // changing.
    mWhite->adjustBrightness(1);
    if (mPlant) mPlant->setFilter(mWhite);
    mPicture = getImgFromId(state.mcID);
    mPicture->setFilter(mWhite);
    mPicture->setVisible(false);
    sprite->addChild(mPicture);
    // A tween that animates nothing: the burst follows half a second later.
    auto wait = std::make_shared<Tween>(Value(mPlant ? mPlant : mPicture), 0.5, Transitions::LINEAR);
    wait->setOnComplete(std::function<void()>(subscriptions().guard([this] { burst(); })));
    addTween(wait);
    return sprite;
}

void PanelActivitySign::burst() {
    if (!mPicture || !_change) return;
    sound::SoundManager::getOnlyExample().playSound("combatWin");
    if (auto clip = map::EffectLayer::newMc("E_4900", static_cast<int>(mPicture->x()), static_cast<int>(mPicture->y() - 40),
                                            15, true)) {
        clip->setScaleX(2);
        clip->setScaleY(2);
        clip->setLoop(false);
        clip->play();
        if (auto* j = juggler()) j->add(clip);
        _change->addChild(clip);
    }
    struct Blink {
        double at;
        bool shown;
        double scale;
        bool drop;
    };
    // Times, in seconds from the burst, at which old and new picture change places. `shown` refers
    // to the old plant; the last entry leaves the new one visible, at 1.1 and in its own colours.
    static constexpr Blink BLINKS[] = {{0, false, 0.9, false}, {0.2, true, 1, false}, {0.4, false, 1, false},
                                       {0.5, true, 1, false},  {0.6, false, 1, false}, {0.7, true, 1, false},
                                       {0.8, false, 1.1, true}};
    auto* j = juggler();
    if (!j) return;
    for (const Blink& b : BLINKS) {
        // The first step is made directly, so the new picture is out at scale 0.9 before the swell
        // begins at 0.2 s.
        if (b.at == 0) {
            blink(b.shown, b.scale, b.drop);
            continue;
        }
        j->delayCall(std::function<void()>(subscriptions().guard([this, b] { blink(b.shown, b.scale, b.drop); })), b.at);
    }
    auto swell = std::make_shared<Tween>(Value(mPicture), 1.0, Transitions::LINEAR);
    swell->setDelay(0.2);
    swell->scaleTo(1.2);
    swell->setOnComplete(std::function<void()>(subscriptions().guard([this] { settle(); })));
    addTween(swell);
}

// Exactly one of the two pictures is visible after a step, as long as both exist.
void PanelActivitySign::blink(bool shown, double scale, bool dropFilter) {
    if (mPlant) mPlant->setVisible(shown);
    if (!mPicture) return;
    mPicture->setVisible(!shown);
    mPicture->setScaleX(scale);
    mPicture->setScaleY(scale);
    if (dropFilter) mPicture->setFilter(nullptr);
}

// Springs the picture from the swell's 1.2 back to 1, the scale at which the new plant takes over.
void PanelActivitySign::settle() {
    if (!mPicture) return;
    auto tween = std::make_shared<Tween>(Value(mPicture), 1.0, Transitions::EASE_OUT_ELASTIC);
    tween->scaleTo(1);
    tween->setOnComplete(std::function<void()>(subscriptions().guard([this] { swap(); })));
    addTween(tween);
}

// Ends the run: both pictures go, and a touchable plant of the new stage takes their place. The
// lock is released once that plant exists.
void PanelActivitySign::swap() {
    if (mPlant) {
        stopTweensOf(mPlant);
        mPlant->removeFromParent(true);
        mPlant.reset();
    }
    if (mPicture) {
        stopTweensOf(mPicture);
        mPicture->removeFromParent(true);
        mPicture.reset();
    }
    placePlant(checkSignResult().mcID);
    mGrowLock.release();
    resetTween();
    // The plant becomes a child of the page itself here, so emptying _planeSpr does not reach it;
    // the tear-down disposes of it by name.
    addChild(mPlant);
    banner(90538);
}

// ---- Tear-down ----

void PanelActivitySign::onREMOVED_FROM_STAGE(Event* _event) {
    // Takes the page apart from the moving parts inwards: frame handler, subscriptions, timer and
    // tweens stop first, so nothing works on a display object that is being disposed of.
    removeEventListeners(Event::ENTER_FRAME);
    subscriptions().clear();
    // A run cut short gives the game its touches back.
    mGrowLock.release();
    delTimer();
    if (auto* j = juggler()) {
        if (_tween && j->contains(_tween.get())) j->remove(_tween.get());
    }
    stopTweensOf(mPlant);
    stopTweensOf(mPicture);
    _tween.reset();
    // Stops a pour that is still running, before its parent _bubbleSpr is emptied; after a
    // finished one the call does nothing.
    if (_jug) _jug->clear();
    screen::removeAndDispose(mBtn_sign, mBtn_reward, mPlant, mPicture, mTimerT, mIconT, liftBox, mLight);
    if (mBar) utils::EngineTools::removeChildrenClear(mBar.get(), true, true);
    if (_planeSpr) utils::EngineTools::removeChildrenClear(_planeSpr.get(), true, true);
    if (_bubbleSpr) utils::EngineTools::removeChildrenClear(_bubbleSpr.get(), true, true);
    for (auto it = _arr.rbegin(); it != _arr.rend(); ++it)
        if (it->mc) it->mc->removeFromParent(true);
    _arr.clear();
    screen::forget(mBar, _planeSpr, _bubbleSpr, _bubbleGroup, _jug, _change, _bg);
    // The two textures are dropped after the images that draw them have been let go.
    GlobalFunction::delTextureByBD(BG);
    GlobalFunction::delTextureByBD(LIGHT);
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
