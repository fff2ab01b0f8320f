/*
 * Runs the overlay that carries tutorial steps on a guide layer and effects on an animation layer,
 * with juggler G timing the steps and juggler A the effects. A step enters through
 * `addMaskAndStory`, which drops the previous step, draws the mask and then, at once or after a
 * delay, hands over to `addMaskAndStory2` for speech, tap listener and buttons. A tap or a
 * finished tip asks GuideMaster for the next step. Both jugglers advance on enter-frame events
 * while the shared `isPlay` flag holds. `install` has to run before the hooks used elsewhere can
 * reach the overlay.
 */
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameBattleHost.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/guide/GuideOverlayHooks.h"
#include "com/pelvan/game/ui/element/WidgetHooks.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/guide/Guide.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/test/TestButton.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"
#include "lattice/display/Scale9Image.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/LayoutUICartoon.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/HtmlTextFormat.h"
#include "com/pelvan/utils/LocalStore.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/utils/ValueText.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/textures/Texture.h"
#include "engine/utils/Callback.h"
#include "platform/utils/Clock.h"

namespace com::pelvan::game::ui::stage {

using engine::animation::Juggler;
using engine::animation::Transitions;
using engine::animation::Tween;
using engine::display::DisplayObject;
using engine::display::Image;
using engine::display::Quad;
using engine::display::Sprite;
using global::GlobalData;
using module::map::Position;
using module::guide::Guide;
using module::guide::GuideMaster;
using platform::ToInt32;
using platform::Value;
using GlobalConfig = ::com::pelvan::global::GlobalConfig;
using MainConfig = ::com::pelvan::global::MainConfig;

namespace {

// Takes a piece of the overlay off the stage, disposes it and forgets it.
template <class T>
void detachDispose(std::shared_ptr<T>& field) {
    // An empty field is skipped and a released one is left null, so releasing the same piece twice
    // in a row does nothing the second time.
    if (!field) return;
    field->removeFromParent(false);
    field->dispose();
    field.reset();
}

// The mask goes with the texture drawn for it.
void releaseMask(std::shared_ptr<engine::display::Image>& mask) {
    // The texture has to be reached through the mask, so it is disposed before `detachDispose`
    // resets the pointer.
    if (mask && mask->texture()) mask->texture()->dispose();
    detachDispose(mask);
}

// Returned by reference so that `getOnlyExamplePtr` can fill the slot and `resetForTests` can
// empty it; `exists` looks at it without building the overlay.
std::shared_ptr<LayoutUIAnimation>& slot() {
    static std::shared_ptr<LayoutUIAnimation> s;
    return s;
}

// The battle that onTest starts (kept while it runs).
std::shared_ptr<module::map::GameMap>& testMap() {
    static std::shared_ptr<module::map::GameMap> s;
    return s;
}

engine::utils::Callback call(std::function<void()> f) { return engine::utils::Callback(std::move(f)); }

Value target(const std::shared_ptr<DisplayObject>& d) { return Value(d); }

template <class T>
std::shared_ptr<DisplayObject> asDisplay(const std::shared_ptr<T>& p) {
    return std::static_pointer_cast<DisplayObject>(p);
}

// A zero or negative delay is not passed on, so such a tween keeps the start it was built with.
// The caller still has to add the result to a juggler; until then nothing moves.
std::shared_ptr<Tween> tween(const std::shared_ptr<DisplayObject>& d, double time, std::string_view transition,
                             double delay = 0) {
    auto t = std::make_shared<Tween>(target(d), time, transition);
    if (delay > 0) t->setDelay(delay);
    return t;
}

// Null, NaN and infinite values become 0, so a step that leaves out a coordinate still gives
// finite geometry.
double num(const Value& v) {
    if (v.isNullish()) return 0;
    const double d = v.toNumber();
    return std::isfinite(d) ? d : 0;
}

// Null, an empty string, 0 and NaN count as absent. The string "0" counts as present, because a
// string is judged by its length alone.
bool present(const Value& v) {
    if (v.isNullish()) return false;
    if (v.isString()) return !v.toString().empty();
    if (v.isNumber()) return v.toNumber() != 0 && !std::isnan(v.toNumber());
    return v.toBoolean();
}

// Compares the group of the guide GuideMaster is running; with no guide running the answer is
// false for whatever list is passed.
bool groupRuns(std::initializer_list<const char*> groups) {
    const Guide* guide = GuideMaster::getOnlyExample().currentGuide();
    if (!guide) return false;
    for (const char* g : groups)
        if (guide->group == g) return true;
    return false;
}

bool inBattle() { return module::map::GameMap::currentMap != nullptr; }

}  // namespace

// ---- The singleton ----

LayoutUIAnimation::LayoutUIAnimation() = default;
LayoutUIAnimation::~LayoutUIAnimation() = default;

LayoutUIAnimation& LayoutUIAnimation::getOnlyExample() { return *getOnlyExamplePtr(); }

// The pointers do not own the buttons: they hold until `clear` drops the fields. Buttons not yet
// built are left out, and the Skip button is not part of the list.
std::vector<engine::display::DisplayObject*> LayoutUIAnimation::testerButtons() const {
    std::vector<engine::display::DisplayObject*> out;
    for (const auto* button : {&m_next, &m_replay, &m_test, &m_storeClear})
        if (*button) out.push_back(button->get());
    return out;
}

std::shared_ptr<LayoutUIAnimation> LayoutUIAnimation::getOnlyExamplePtr() {
    auto& s = slot();
    if (!s) {
        // The slot is filled before `init` runs, so a call back into this method from `init` finds
        // the same object instead of building a second one. `self` also needs a shared pointer to
        // own the object already.
        s.reset(new LayoutUIAnimation());
        s->init();
    }
    return s;
}

bool LayoutUIAnimation::exists() { return slot() != nullptr; }

// Lets go of this code's hold on the battle started by `onTest`; it does nothing when none was
// started.
void LayoutUIAnimation::releaseTestBattle() { testMap().reset(); }

void LayoutUIAnimation::resetForTests() {
    // The jugglers are purged and the listeners removed before the slot is emptied, because
    // pending calls hold a plain `this` and must not outlive the object.
    if (auto& s = slot()) {
        s->removeFromParent(false);
        s->m_jugglerA->purge();
        s->m_jugglerG->purge();
        s->removeEventListeners();
    }
    slot().reset();
    testMap().reset();
    // With no time recorded, `onTouch` ignores taps until `armTouch` sets a new one.
    lastTime = std::numeric_limits<double>::quiet_NaN();
    isPlay = true;
}

void LayoutUIAnimation::init() {
    m_jugglerA = std::make_unique<Juggler>();
    m_jugglerG = std::make_unique<Juggler>();
    m_guideLayer = std::make_shared<Sprite>();
    m_animationLayer = std::make_shared<Sprite>();
    // Effects let taps through by default. The same flag later tells `hideAnimationLayer` and
    // `showAnimationLayer` whether the content is interactive and worth keeping.
    m_animationLayer->setTouchable(false);
    // The animation layer goes in first, so the guide layer lies above it and a step is not
    // covered by an effect.
    addChild(m_animationLayer);
    addChild(m_guideLayer);
    addEventListener(engine::events::Event::ENTER_FRAME, engine::events::listen(this, &LayoutUIAnimation::onEnterFrame));
}

std::shared_ptr<DisplayObject> LayoutUIAnimation::self() { return shared_from_this(); }

void LayoutUIAnimation::onEnterFrame(engine::events::Event* _e) {
    auto* frame = dynamic_cast<engine::events::EnterFrameEvent*>(_e);
    if (!frame) return;
    advance(frame->passedTime());
}

void LayoutUIAnimation::advance(double seconds) {
    // One flag stops both jugglers: while it is false, tweens and delayed calls keep their
    // remaining time and resume from there. The pop-up hook set in `install` switches it, and
    // `clear` turns it back on.
    if (!isPlay) return;
    m_jugglerA->advanceTime(seconds);
    m_jugglerG->advanceTime(seconds);
}

bool LayoutUIAnimation::show() {
    const auto& game = GlobalData::s_mGameClassObject;
    // Without a game object there is nothing to stand on; `popEZ` uses the false result to give up
    // before making a clip.
    if (!game) return false;
    game->addChild(self());
    return true;
}

// ---- Clearing ----

void LayoutUIAnimation::clear(bool _checkGuide) {
    // With `_checkGuide` true a running guide keeps its overlay; false clears it regardless.
    if (_checkGuide && !GlobalData::s_currentGuide.empty()) return;
    // Tweens are taken off by raw pointer first, while the field still holds the object; after the
    // reset there would be no pointer left to look them up with.
    auto dropAndDispose = [this](auto& field) {
        if (!field) return;
        m_jugglerG->removeTweensOf(field.get());
        field->removeFromParent(false);
        field->dispose();
        field.reset();
    };
    dropAndDispose(m_arrowhead);
    dropAndDispose(m_click);
    // Only the references are dropped here. The buttons standing on the guide layer go with its
    // other children below, and null fields make `addNextSkip` build new ones.
    m_next.reset();
    m_replay.reset();
    m_skip.reset();
    m_test.reset();
    m_storeClear.reset();
    dropAndDispose(m_infoTf);
    dropAndDispose(m_infoPop);
    releaseMask(m_mask);
    detachDispose(m_quad);
    detachDispose(m_transmission);
    m_frame.reset();
    disarmTouch();
    utils::EngineTools::removeChildrenClear(m_guideLayer.get(), true, true);
    // A running group B gets its Skip button back at once, so emptying the overlay does not leave
    // the player without it. This must follow the emptying of the guide layer, which would take
    // the new button too.
    if (groupRuns({Guide::GROUP_B})) addNextSkip();
    // The purge also cancels a step still waiting in the `delayCall` of `addMaskAndStory`, which
    // would otherwise draw itself onto the cleared overlay.
    m_jugglerG->purge();
    // Lifts a pause set through the pop-up hook, so the next step does not start frozen.
    isPlay = true;
}

void LayoutUIAnimation::clearAnimationLayer() {
    utils::EngineTools::removeChildrenClear(m_animationLayer.get(), true, true);
    m_animationLayer->setTouchable(false);
    m_animationLayer->setVisible(true);
    // The name is taken and the member emptied before a panel is shown, so a nested call to this
    // method while the panels open finds no name and does not reopen them again.
    const std::string name = std::move(tempUIName);
    tempUIName.clear();
    const auto& game = GlobalData::s_mGameClassObject;
    if (!name.empty() && game && game->mLayoutUICenter) {
        // The shop panel is opened first and the remembered screen after it, so the remembered one
        // is the last shown. Its third argument is true, where the shop's is false.
        panel::PanelCenterShopVIP::s_selectType = 0;
        game->mLayoutUICenter->showPanel("center_shopAndVIP", false, false, Value::null(), false);
        game->mLayoutUICenter->showPanel(name, false, true, Value::null(), false);
    }
    // Widgets receive this same juggler through the `effectJuggler` hook, so the purge stops their
    // effects as well as those on the layer.
    m_jugglerA->purge();
}

void LayoutUIAnimation::fightReadied() {
    clearAnimationLayer();
    // Effects go for each battle that becomes ready, but the tutorial step is removed only for
    // group A; other groups keep what they have drawn.
    if (GlobalData::s_currentGuide == Guide::GROUP_A) clear(false);
}

void LayoutUIAnimation::hideAnimationLayer() {
    // Touchable content is merely hidden, so `showAnimationLayer` can bring it back as it was.
    // Content that takes no touches is thrown away, which also reopens a remembered screen.
    if (m_animationLayer->touchable()) m_animationLayer->setVisible(false);
    else clearAnimationLayer();
}

void LayoutUIAnimation::showAnimationLayer() {
    if (m_animationLayer->touchable()) m_animationLayer->setVisible(true);
}

void LayoutUIAnimation::removeSelf(const std::shared_ptr<DisplayObject>& _obj) {
    if (!_obj) return;
    // A clip may be advanced by either juggler, both directly and through tweens, so it is taken
    // out of both before `removeFromParent(true)` disposes it. Other display objects go straight
    // to removal.
    if (auto* clip = dynamic_cast<engine::display::MovieClip*>(_obj.get())) {
        clip->pause();
        m_jugglerA->removeTweensOf(clip);
        m_jugglerG->removeTweensOf(clip);
        m_jugglerA->remove(clip);
        m_jugglerG->remove(clip);
    }
    _obj->removeFromParent(true);
}

void LayoutUIAnimation::removeSelfDispose(engine::events::Event* _e) {
    if (!_e) return;
    if (auto* d = dynamic_cast<DisplayObject*>(_e->currentTarget())) d->dispose();
}

// Stops the tweens on the pointer images in both jugglers; the images themselves are left in
// place.
void LayoutUIAnimation::removedFromStage() {
    if (m_arrowheadImg) {
        m_jugglerA->removeTweensOf(m_arrowheadImg.get());
        m_jugglerG->removeTweensOf(m_arrowheadImg.get());
    }
    if (m_clickImg) {
        m_jugglerA->removeTweensOf(m_clickImg.get());
        m_jugglerG->removeTweensOf(m_clickImg.get());
    }
}

// ---- Touch-to-continue ----

void LayoutUIAnimation::armTouch() {
    // The time restarts even when the listener is already in place, so a quick tap meant for the
    // last step cannot skip the one just drawn. The flag below prevents a second listener, which
    // would advance two steps per tap.
    lastTime = static_cast<double>(platform::utils::getTimer());
    if (m_touchArmed) return;
    addEventListener(engine::events::TouchEvent::TOUCH, engine::events::listen(this, &LayoutUIAnimation::onTouch));
    m_touchArmed = true;
}

void LayoutUIAnimation::disarmTouch() {
    // Both touch handlers are removed whichever was set, so the next step starts without a
    // leftover one.
    removeEventListener(engine::events::TouchEvent::TOUCH, engine::events::listen(this, &LayoutUIAnimation::onTouch));
    removeEventListener(engine::events::TouchEvent::TOUCH,
                        engine::events::listen(this, &LayoutUIAnimation::onTransmission));
    m_touchArmed = false;
}

void LayoutUIAnimation::onTouch(engine::events::Event* _event) {
    auto* touchEvent = dynamic_cast<engine::events::TouchEvent*>(_event);
    if (!touchEvent) return;
    auto touch = touchEvent->getTouch(this, engine::events::TouchPhase::ENDED);
    // Acts on the release of a finger, and ignores a release at or above the top edge of the
    // screen.
    if (!touch || !(touch->globalY() > 0)) return;
    // A tap on one of the overlay's own buttons is that button's: Skip asks first, and its "no"
    // leaves the page where it was.
    const auto* target = dynamic_cast<const engine::display::DisplayObject*>(touchEvent->target());
    for (const auto* button : {m_skip.get(), m_next.get(), m_replay.get(), m_test.get(), m_storeClear.get()})
        if (button && target && button->contains(target)) return;
    const double now = static_cast<double>(platform::utils::getTimer());
    // The gap must be greater than `TAP_GUARD_MS`; a tap exactly at the limit is still ignored. An
    // ignored tap does not move `lastTime`, so repeated tapping does not extend the wait.
    if (std::isnan(lastTime) || !(std::fabs(now - lastTime) > TAP_GUARD_MS)) return;
    lastTime = now;
    // A cartoon on the stage takes the tap for its own next page; otherwise the guide moves on.
    if (LayoutUICartoon::exists() && LayoutUICartoon::getOnlyExample().stage()) LayoutUICartoon::getOnlyExample().nextStep();
    else nextStep();
}

void LayoutUIAnimation::onTransmission(engine::events::Event* _event) {
    auto* touchEvent = dynamic_cast<engine::events::TouchEvent*>(_event);
    if (!touchEvent) return;
    auto touch = touchEvent->getTouch(this, engine::events::TouchPhase::ENDED);
    if (!touch || !(touch->globalY() > 0)) return;
    // The running transmission is stopped and emptied before the type 6 step below starts it
    // afresh through `transmission1`. The purge covers the whole of juggler G, so pending steps go
    // too.
    if (m_transmission) {
        m_jugglerG->purge();
        utils::EngineTools::removeChildrenClear(m_transmission.get(), true, true);
    }
    addMaskAndStory(Value::newObject({{"t", 6}}), false, false, 0);
}

void LayoutUIAnimation::rePanel() {
    clearAnimationLayer();
    // The guide moves on before the event is sent, so listeners already see the new step.
    GuideMaster::getOnlyExample().nextGuideStep();
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith("update_avatar_starup");
}

void LayoutUIAnimation::nextStep() {
    // Entrance tweens of the current pieces are dropped first, because the next step will release
    // or reuse those pieces.
    if (m_transmission) m_jugglerG->removeTweensOf(m_transmission.get());
    if (m_infoPop) m_jugglerG->removeTweensOf(m_infoPop.get());
    GuideMaster::getOnlyExample().nextGuideStep();
}

// ---- Drawing a step ----

void LayoutUIAnimation::releaseStep() {
    // Releases what belongs to a single step. The transmission and the kept buttons are left
    // alone, since they carry over from one step to the next.
    detachDispose(m_infoTf);
    detachDispose(m_infoPop);
    releaseMask(m_mask);
    detachDispose(m_quad);
    if (m_frame) {
        m_frame->removeFromParent(true);
        m_frame.reset();
    }
}

std::shared_ptr<Sprite> LayoutUIAnimation::addFrame(double lx, double lw, double rx, double rw, double tx, double tw,
                                                    double th, double by, double bh) {
    const int SH = Position::SCREEN_HEIGHT;
    auto frame = std::make_shared<Sprite>();
    auto strip = [&frame](double w, double h, double x, double y) {
        // A strip of no width or height covers nothing.
        if (ToInt32(w) <= 0 || ToInt32(h) <= 0) return;
        frame->addChild(utils::Tools::newQuad(ToInt32(w), ToInt32(h), ToInt32(x), ToInt32(y), 0));
    };
    // Two full-height columns stand left and right of the hole, and two shorter strips fill the
    // space above and below it. The hole itself stays uncovered.
    strip(lw, SH, lx, 0);
    strip(rw, SH, rx, 0);
    strip(tw, th, tx, 0);
    strip(tw, bh, tx, by);
    // The strips are invisible; the darkening comes from the mask.
    frame->setAlpha(0);
    m_guideLayer->addChild(frame);
    return frame;
}

void LayoutUIAnimation::addMaskAndStory(const Value& _obj, bool _isStory, bool _isWait, double _delay) {
    releaseStep();
    disarmTouch();
    if (!m_guideLayer) return;
    // Children are detached without disposal, because the buttons and the transmission are put
    // back later.
    m_guideLayer->removeChildren(0, -1, false);
    if (m_transmission) m_guideLayer->addChild(m_transmission);
    const auto& game = GlobalData::s_mGameClassObject;
    if (!game) return;
    game->addChild(self());

    // A waiting step has the same shapes but no darkening.
    const double a = _isWait ? 0 : GuideTools::MASK_ALPHA_BG;
    // A null step is a plain cover: no text, no buttons and no tap listener are added.
    if (_obj.isNullish()) {
        m_quad = GuideTools::newAllMask(a);
        m_guideLayer->addChildAt(m_quad, 0);
        return;
    }
    const int SW = Position::SCREEN_WIDTH;
    const int SH = Position::SCREEN_HEIGHT;
    const Value& t = _obj["t"];
    // A missing or empty "t" differs from type 0: type 0 gets the darkened full mask, while a step
    // with no type falls to the last branch with an invisible one.
    const bool hasType = !t.isNullish() && !(t.isString() && t.toString().empty());
    const int type = hasType ? utils::intOf(t) : -1;
    const double x = num(_obj["x"]), y = num(_obj["y"]), r = num(_obj["r"]);
    const double w = num(_obj["w"]), h = num(_obj["h"]);
    if (hasType && (type == 0 || type == 6 || type == 7)) {
        m_quad = GuideTools::newAllMask(a);
        m_guideLayer->addChildAt(m_quad, 0);
        if (type == 6) transmission1();
        if (type == 7) removeTransmission();
    } else if (hasType && type == 5) {
        // Type 5 is a pointer alone, at the centre of the rectangle: x 100 and w 60 put it at 130.
        // It returns early, so it has no mask, text or tap listener.
        addShake(ToInt32(x + w / 2), ToInt32(y + h / 2));
        return;
    } else if (hasType && (type == 1 || type == 3)) {
        m_mask = GuideTools::newCircleMask(ToInt32(x), ToInt32(y), ToInt32(r), a);
        // Type 1 opens the circle to what lies below: the mask stops taking touches and strips
        // surround the hole instead. Type 3 keeps the mask touchable and moves on by a tap.
        if (type == 1) {
            m_mask->setTouchable(false);
            // For x 300, y 400 and r 50 the left column is 250 wide, the right one starts at 350,
            // the top strip is 350 high and the bottom strip starts at 450.
            m_frame = addFrame(0, x - r, x + r, SW - (x + r), x - r, 2 * r, y - r, y + r, SH - (y + r));
            addShake(ToInt32(x), ToInt32(y));
        }
        m_guideLayer->addChildAt(m_mask, 0);
    } else if (hasType && (type == 2 || type == 4)) {
        m_mask = GuideTools::newRectMask(ToInt32(x), ToInt32(y), ToInt32(w), ToInt32(h), ToInt32(r), a);
        // The rectangle follows the circle's pattern: type 2 opens the hole to touches and type 4
        // does not.
        if (type == 2) {
            m_mask->setTouchable(false);
            m_frame = addFrame(0, x, x + w, SW - (x + w), x, w, y, y + h, SH - (y + h));
            if (!present(_obj["mx1"])) addShake(ToInt32(x + w / 2), ToInt32(y + h / 2));
        }
        // The mask goes in at index 0 so that it lies below the frame and the pointer added before
        // it.
        m_guideLayer->addChildAt(m_mask, 0);
    } else {
        m_quad = GuideTools::newAllMask(a);
        m_quad->setAlpha(0);
        m_guideLayer->addChildAt(m_quad, 0);
    }
    addMouseDemo(_obj);
    if (_delay <= 0) {
        addMaskAndStory2(_obj, _isStory, _isWait);
    } else {
        // The delayed call needs its own `Value`, as the reference parameter may be gone when it
        // runs. It waits on juggler G, so `clear` cancels it.
        const Value step = _obj;
        m_jugglerG->delayCall(call([this, step, _isStory, _isWait] { addMaskAndStory2(step, _isStory, _isWait); }),
                              _delay);
    }
}

void LayoutUIAnimation::addMaskAndStory2(const Value& _obj, bool _isStory, bool /*_isWait*/) {
    show();
    const int SW = Position::SCREEN_WIDTH;
    const int SH = Position::SCREEN_HEIGHT;
    const Value& iv = _obj["i"];
    const std::string ref = present(iv) ? iv.toString() : std::string();
    std::string speaker;
    if (!ref.empty()) speaker = map::EffectLayer::getAvatarIDByRes(ref);
    // A leading "-" on the reference puts the speaker on the left side, facing the other way.
    const bool mirrored = !ref.empty() && ref[0] == '-';
    // No speaker and no story means a tip: text without a bubble that passes by itself.
    const bool plainTip = speaker.empty() && !_isStory;
    const int cx = SW / 2;
    const Value& s = _obj["s"];
    const std::string sText = s.isNullish() ? std::string() : s.toString();
    const bool isStreakText = sText == std::to_string(STREAK_TEXT);
    const int type = _obj["t"].isNullish() ? -1 : utils::intOf(_obj["t"]);

    if (!sText.empty()) {
        std::string text = sText;
        char* end = nullptr;
        const long id = std::strtol(sText.c_str(), &end, 10);
        // Text that is wholly a positive number is an id in the language table: "120" is looked
        // up, while "120 coins" and "0" are shown as written.
        if (end && *end == '\0' && id > 0) text = global::GlobalLanguageStr::getLanguageStr(Value(static_cast<int>(id)));
        const auto& colours = plainTip ? utils::HtmlTextFormat::COLOR_GUIDE : utils::HtmlTextFormat::COLOR_GUIDE2;
        const std::string markup = utils::HtmlTextFormat::multiColorText(text, colours, 25, -1, GlobalConfig::FONT_1);

        m_infoPop = std::make_shared<element::ZAV_TextPop>(SW - 22, 160, element::ZAV_TextPop::TEXTPOP_GUIDE);
        // The bubble's centre is its body's: the tail above it does not move the box.
        const auto& body = m_infoPop->bg();
        const double popW = body ? body->width() : m_infoPop->width();
        const double popH = body ? body->height() : m_infoPop->height();
        m_infoPop->setPivotX(popW / 2);
        m_infoPop->setPivotY(popH / 2);
        m_infoPop->setTouchable(false);
        m_infoPop->setX(cx);
        // The body ends 18 below the box's centre: the clamp keeps all of it on the screen.
        const double placeH = popH + 36;
        const double yy = num(_obj["yy"]);
        // With a body 160 high, `placeH` is 196, so `c` lies between 98 and SH - 98. A missing or
        // zero "yy" selects the lowest place.
        const int c = yy != 0 ? static_cast<int>(std::max(placeH / 2, std::min(SH - placeH / 2, yy)))
                              : static_cast<int>(SH - placeH / 2);
        // The box starts 22 above `c` and its tween moves it down 40, to 18 below. At the lowest
        // place a 160 high body therefore ends exactly at the bottom edge.
        m_infoPop->setY(c - 22);

        std::shared_ptr<Image> portrait;
        if (!speaker.empty()) {
            portrait = map::EffectLayer::newAvatarImgById(speaker, cx, static_cast<int>(c - 0.8 * popH));
            if (portrait) {
                // Moves the portrait from the middle toward one end of the bubble. With a bubble
                // 600 wide and a portrait 200 wide the shift is 210, so a portrait at x 320 comes
                // to rest at 530, or at 110 when mirrored.
                const double off = popW / 2 - 0.2 * portrait->width() - 50;
                int d = 0;
                if (!mirrored) {
                    d = static_cast<int>(portrait->x() + off);
                    // Starts one portrait width beyond the resting place, so it slides in from the
                    // outer side.
                    portrait->setX(d + portrait->width());
                } else {
                    d = static_cast<int>(portrait->x() - off);
                    portrait->setX(d - portrait->width());
                }
                // Starts 40 below its resting height, which the tween takes back. Taking the
                // larger y keeps a tall portrait from standing too high above the bubble.
                portrait->setY(std::max(portrait->y(), c - popH / 3 - portrait->height() / 2) + 40);
                auto in = tween(asDisplay(portrait), 0.4, Transitions::EASE_OUT);
                in->animate("y", portrait->y() - 40);
                in->animate("x", d);
                m_jugglerG->add(in);
                m_guideLayer->addChild(portrait);
            }
            if (auto* battle = module::map::GameMap::currentMap) battle->showSpeak(speaker, mirrored);
        }
        m_guideLayer->addChild(m_infoPop);
        m_infoPop->setAlpha(0.2);
        auto popIn = tween(asDisplay(m_infoPop), 0.2, Transitions::EASE_OUT);
        popIn->animate("y", m_infoPop->y() + 40);
        popIn->animate("alpha", 1);
        m_jugglerG->add(popIn);
        if (mirrored && portrait) {
            // The flip comes after the positions and tween ends are worked out from unflipped
            // sizes. The text is a separate child, so its letters are not mirrored with the
            // bubble.
            portrait->setScaleX(-portrait->scaleX());
            m_infoPop->setScaleX(-m_infoPop->scaleX());
        }

        m_infoTf = std::make_shared<element::HtmlTextField>(static_cast<int>(popW * 0.9), static_cast<int>(popH * 0.8),
                                                            markup, true, GlobalConfig::FONT_0, 25, 0, false);
        m_infoTf->setTouchable(false);
        m_infoTf->setPivotX(m_infoTf->width() / 2);
        m_infoTf->setPivotY(m_infoTf->height() / 2);
        m_infoTf->setHAlign("left");
        m_infoTf->setVAlign("center");
        m_infoTf->setX(cx);
        m_infoTf->setY(c);
        m_guideLayer->addChild(m_infoTf);
        m_infoTf->setAlpha(0);

        if (plainTip) {
            m_infoTf->setHAlign("center");
            m_infoPop->setVisible(false);
            // A tip fades in during the first second, stays, then fades out from second 3 to 4 and
            // moves the guide on. The streak text starts its fade at 1.2, after the flying clips
            // have set off.
            auto out = tween(asDisplay(m_infoTf), 1.0, Transitions::EASE_IN_OUT, 3.0);
            out->animate("alpha", 0);
            out->setOnComplete(call([this] { nextStep(); }));
            m_jugglerG->add(out);
            auto in = tween(asDisplay(m_infoTf), 1.0, Transitions::EASE_IN_OUT, isStreakText ? 1.2 : 0);
            in->animate("alpha", 1);
            m_jugglerG->add(in);
        } else {
            auto in = tween(asDisplay(m_infoTf), 0.3, Transitions::EASE_OUT);
            in->animate("alpha", 1);
            m_jugglerG->add(in);
        }
    }

    // Types 1 and 2 wait for the player to use the target in the hole, and type 6 has the
    // transmission, so a tap elsewhere must not advance them.
    if (type != 1 && type != 2 && type != 6) {
        armTouch();
        if (isStreakText) {
            popEZ(-0.2, 0.5, 1.2, 0.5, -1, 1.0, 0);
            popEZ(1.2, 0.2, -0.2, 0.7, -1, 1.1, 0.3);
            popEZ(-0.2, 0.2, 0.5, 1.2, -1, 1.7, 0.35);
            popEZ(0.8, -0.2, -0.2, 1.2, -1, 1.3, 0.5);
            popEZ(0.2, -0.2, 1.2, 0.5, -1, 1.5, 0.7);
            popEZ(0.6, 1.2, -0.2, 0.3, -1, 0.9, 1.0);
        }
        // A plain tip lets the screens below be used; a story page keeps its full-screen quad as
        // the tap target even when no portrait could be made for its speaker.
        if (speaker.empty() && !_isStory && m_quad) m_quad->setVisible(false);
    }
    // Added last so the buttons lie above the mask and the text, where the full-screen quad cannot
    // take their taps.
    addNextSkip();
}

void LayoutUIAnimation::addStory(const Value& _story) {
    // The screen height as "yy" is beyond the permitted range and is clamped, which puts a story
    // page at the bottom.
    Value step = Value::newObject({{"i", _story[0]}, {"s", _story[1]}, {"yy", Position::SCREEN_HEIGHT}});
    addMaskAndStory(step, true, false, 0);
}

void LayoutUIAnimation::addArrowhead(int _x, int _y, int _yOffset) {
    // A running guide owns the overlay, so a pointer asked for by other rules is dropped rather
    // than replacing the current step.
    if (!GlobalData::s_currentGuide.empty()) return;
    int y = _y;
    if (_yOffset != 0) {
        const Value moved =
            utils::Tools::coverObj(Value::newObject({{"y", _y}}), Value::newObject({{"y", _yOffset}}));
        y = utils::intOf(moved["y"]);
    }
    addMaskAndStory(Value::newObject({{"x", _x}, {"y", y}, {"w", 0}, {"h", 0}, {"t", 5}}), false, false, 0);
}

// ---- Buttons ----

namespace {

// The overlay's buttons are made once and kept for the whole run: every step takes them off the
// overlay, which stands on the stage, and puts them back, so they must not empty themselves when
// they leave the stage (a self-disposing button would come back without its picture and word).
// clear() disposes them.
std::shared_ptr<element::ZAV_Button> keptButton(const std::string& label, bool pressedHighlight) {
    auto button = std::make_shared<element::ZAV_Button>(label, "UI_btn_enterGame_0_0000", pressedHighlight, false);
    button->style(GlobalConfig::FONT_0, LayoutUIAnimation::FONT_SIZE, 0x111111, "center", "center");
    button->setWidth(110);
    button->setHeight(50);
    return button;
}

}  // namespace

void LayoutUIAnimation::addNextSkip() {
    const bool test = MainConfig::s_isTest;
    // Players see Skip in groups B and D alone; test mode shows it for every group, and even
    // without a guide.
    if (!test && !groupRuns({Guide::GROUP_B, Guide::GROUP_D})) return;
    const int SW = Position::SCREEN_WIDTH;
    if (!m_skip) {
        m_skip = keptButton(global::GlobalLanguageStr::getLanguageStr(Value(31005)), true);
        m_skip->setAlpha(0.5);
        m_skip->setX(SW - m_skip->width());
        m_skip->addEventListener(engine::events::Event::TRIGGERED,
                                 engine::events::listen([this](engine::events::Event*) { onSkip(); }));
    }
    m_guideLayer->addChild(m_skip);
    // The tester buttons stay away during a battle, though Skip is still offered.
    if (!test || inBattle()) return;
    // A button is built and wired on the first call and merely put back on later ones, so its
    // handler is not registered twice.
    auto make = [this](std::shared_ptr<element::ZAV_Button>& field, const char* label, double x,
                       std::function<void()> handler) {
        if (!field) {
            field = keptButton(label, false);
            field->setX(x);
            field->addEventListener(engine::events::Event::TRIGGERED,
                                    engine::events::listen([handler](engine::events::Event*) { handler(); }));
        }
        m_guideLayer->addChild(field);
    };
    // Buttons are 110 wide, so these places form a row without gaps: on a screen 640 wide Skip is
    // at 530, NEXT at 420 and the replay button at 310.
    make(m_next, "NEXT", SW - 220, [this] { onNext(); });
    make(m_replay, "重来", SW - 330, [this] { onReplay(); });
    make(m_test, "TEST", 0, [this] { onTest(); });
    make(m_storeClear, "CLEAR", 110, [this] { onStoreClear(); });
}

void LayoutUIAnimation::onSkip() {
    const std::string& group = GlobalData::s_currentGuide;
    if (group == Guide::GROUP_B || group == Guide::GROUP_D) {
        global::GlobalFunction::AlertButtonGroup buttons;
        // Looks the overlay up when the answer is given instead of holding `this`, since the
        // dialog may stay open for a while.
        buttons.ok = [] { LayoutUIAnimation::getOnlyExample().goSkip(); };
        buttons.no = [] { global::GlobalFunction::functionNull(); };
        global::GlobalFunction::popAlert(
            "",
            utils::Tools::formatLineX(global::GlobalLanguageStr::getLanguageStr(Value(31004)), nullptr, 21, 20, false,
                                      "left"),
            buttons, true);
        return;
    }
    goSkip();
}

void LayoutUIAnimation::goSkip() { GuideMaster::getOnlyExample().skipGuide(false); }

void LayoutUIAnimation::onNext() { GuideMaster::getOnlyExample().nextGuide(false); }

void LayoutUIAnimation::onReplay() {
    // Both the overlay and the cartoon are emptied before group B starts again at step 1, so
    // nothing of the old run is left over the new one.
    clear(false);
    LayoutUICartoon::getOnlyExample().clear();
    GuideMaster::getOnlyExample().startGuide(Guide::GROUP_B, 1);
}

void LayoutUIAnimation::onStoreClear() {
    utils::LocalStore::clearAll();
    // The button is kept between steps, so it stays disabled until `clear` drops it and a new one
    // is built.
    if (m_storeClear) m_storeClear->setEnabled(false);
}

void LayoutUIAnimation::onTest() {
    GuideMaster::getOnlyExample().skipGuide(false);
    const auto& game = GlobalData::s_mGameClassObject;
    if (!game) return;
    // Leaves the child at index 0 and detaches the rest without disposing them, making room for
    // the battle.
    game->removeChildren(1, -1, false);
    MainConfig::s_isFightTest = true;
    command::avatar::AvatarManager::getOnlyExample()->init();
    command::skill::SkillSetManager::getOnlyExample()->init();
    command::effect::EffectManager::getOnlyExample()->init();
    command::map::GameMapManager::getOnlyExample()->init(-1, -1);
    if (auto* layer = map::GameMapLayer::getOnlyExample(); layer && layer->mapStage) game->addChild(layer->mapStage);
    // The static pointer keeps the battle alive after this method returns, until
    // `releaseTestBattle` or `resetForTests` drops it.
    testMap() = std::make_shared<module::map::GameMap>(GuideTools::INTRO_STAGE, 0, false);
    game->addChild(std::make_shared<test::TestButton>());
}

void LayoutUIAnimation::popEZ(double _xPer0, double _yPer0, double _xPer1, double _yPer1, double _rotation,
                              double _scale, double _delay) {
    if (!show()) return;
    auto clip = map::EffectLayer::newMc("E_2021", 0, 0, 30, false);
    if (!clip) return;
    const double k = _scale + 0.3;
    clip->setScaleX(k);
    clip->setScaleY(k);
    const double SW = Position::SCREEN_WIDTH, SH = Position::SCREEN_HEIGHT;
    // Values between -2 and 2 are fractions of the screen and others are pixels: on a 640 wide
    // screen 1.2 gives 768, just off the right edge, and 300 stays 300.
    auto px = [SW](double v) { return std::fabs(v) < 2 ? v * SW : v; };
    auto py = [SH](double v) { return std::fabs(v) < 2 ? v * SH : v; };
    const double x0 = px(_xPer0), y0 = py(_yPer0), x1 = px(_xPer1), y1 = py(_yPer1);
    clip->setX(x0);
    clip->setY(y0);
    const int dist = Position::getDistance({x0, y0}, {x1, y1});
    // A negative rotation asks for the angle of the flight path, so the clip points the way it
    // travels.
    const double rotation = _rotation < 0 ? Position::getRadians({x0, y0}, {x1, y1}) : _rotation;
    clip->setRotation(rotation);
    auto layer = m_animationLayer;
    std::shared_ptr<DisplayObject> d = clip;
    // The clip joins the layer when its delay ends, so it is not seen waiting at its start point.
    m_jugglerA->delayCall(call([layer, d] { layer->addChild(d); }), _delay);
    m_jugglerA->delayCall(call([k] { sound::SoundManager::getOnlyExample().playSound("E_8007", k / 2); }), _delay + 0.3);
    // Seconds for one of three equal legs: a distance of 1000 at `_scale` 1.0 gives k 1.3 and
    // about 0.38. Larger clips fly faster.
    const double L = dist / 2000.0 / k;
    // The legs cover a quarter, a half and a quarter of the path in equal times, so the clip
    // speeds up, flies evenly and slows down while fading out.
    auto leg1 = tween(d, L, Transitions::EASE_IN, _delay);
    leg1->moveTo((x1 + 3 * x0) / 4, (y1 + 3 * y0) / 4);
    auto leg2 = tween(d, L, Transitions::LINEAR, _delay + L);
    leg2->moveTo((3 * x1 + x0) / 4, (3 * y1 + y0) / 4);
    auto leg3 = tween(d, L, Transitions::EASE_OUT, _delay + 2 * L);
    leg3->moveTo(x1, y1);
    leg3->animate("alpha", 0);
    // The callback holds the clip weakly, so it does not keep the clip alive itself and does
    // nothing if the clip has already gone.
    std::weak_ptr<DisplayObject> weak = d;
    leg3->setOnComplete(call([this, weak] {
        if (auto o = weak.lock()) removeSelf(o);
    }));
    m_jugglerA->add(leg1);
    m_jugglerA->add(leg2);
    m_jugglerA->add(leg3);
}

// ---- Install ----

void LayoutUIAnimation::install() {
    // The hooks look the overlay up at each call instead of storing a pointer, so they build it on
    // first use and still work after `resetForTests`.
    auto overlay = [] { return &LayoutUIAnimation::getOnlyExample(); };
    auto& guide = module::guide::GuideOverlayHooks::get();
    guide.addMaskAndStory = [overlay](const Value& step, bool isStory, bool isWait, double delay) {
        overlay()->addMaskAndStory(step, isStory, isWait, delay);
    };
    guide.addStory = [overlay](const Value& page) { overlay()->addStory(page); };
    guide.addCartoon = [overlay](const Value& step, const std::string& res, int end) {
        overlay()->addCartoon(step, res, end);
    };
    guide.clear = [overlay](bool checkGuide) { overlay()->clear(checkGuide); };
    guide.cartoonNextPage = [](int id) { LayoutUICartoon::getOnlyExample().nextPage(id); };

    ::com::pelvan::display::ExVerticalCenteredPopUpContentManager::s_overlayPlay = [](bool play) { LayoutUIAnimation::isPlay = play; };
    element::WidgetHooks::get().effectJuggler = [overlay] { return &overlay()->jugglerA(); };
    ScreenRouterHooks::get().clearAnimationLayer = [overlay] {
        // Changing screens spares a running guide and merely hides interactive effects, while the
        // `OverlayHooks` entry below empties the animation layer outright.
        overlay()->clear(true);
        overlay()->hideAnimationLayer();
    };
    OverlayHooks::get().clearAnimationLayer = [overlay] { overlay()->clearAnimationLayer(); };
    installEffects();
    auto& rules = global::RuleHooks::get();
    rules.addArrowhead = [overlay](int x, int y, int yOffset) { overlay()->addArrowhead(x, y, yOffset); };
    rules.clearAnimation = [overlay](bool checkGuide) { overlay()->clear(checkGuide); };
    GameBattleHost::guideHooks().clearOverlay = [overlay] { overlay()->fightReadied(); };
    // Logging out: the screen a hero-draw reveal would reopen is forgotten first, so emptying the
    // effect layer opens nothing for a player who has just left.
    global::LogoutResets::register_("tutorial overlay", [] {
        // Logging out must not build an overlay just to clear it.
        if (!LayoutUIAnimation::exists()) return;
        auto& self = LayoutUIAnimation::getOnlyExample();
        self.tempUIName.clear();
        self.clear(false);
        self.clearAnimationLayer();
    });
}

}  // namespace com::pelvan::game::ui::stage
