// The overlay's tutorial scenes: the teleport scenes, the drag demonstration, the tapping pointer
// with its ring, the heartbeat, the leaves and the comic step.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/game/ui/stage/LayoutUICartoon.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ValueText.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/utils/Callback.h"
#include "platform/utils/Random.h"

namespace com::pelvan::game::ui::stage {

using engine::animation::Juggler;
using engine::animation::Transitions;
using engine::animation::Tween;
using engine::display::DisplayObject;
using engine::display::Image;
using engine::display::Sprite;
using global::GlobalData;
using module::map::Position;
using platform::Value;

namespace {

// Builds timed tutorial scenes by putting pictures on m_guideLayer and queueing tweens and delayed
// calls, mostly on m_jugglerG, so a method returns at once and the scene plays as that juggler
// advances. The teleport runs transmission1, then transmission2 from a delayed call, both filling
// m_transmission until removeTransmission fades it; the sequence goes on through nextStep() in
// completion callbacks. The pointer, its ring and the leaves are kept in members and reused by
// later calls. Endless motions such as shake and heartbeat restart themselves from their own
// completion callback.
engine::utils::Callback call(std::function<void()> f) { return engine::utils::Callback(std::move(f)); }

// Only builds the tween: the caller sets what it animates and must add it to a juggler, or nothing
// moves. A tween returned without any animated property still runs its time and can serve as a
// plain timer.
std::shared_ptr<Tween> makeTween(const std::shared_ptr<DisplayObject>& d, double time, std::string_view transition,
                                 double delay = 0) {
    auto t = std::make_shared<Tween>(Value(d), time, transition);
    if (delay > 0) t->setDelay(delay);
    return t;
}

template <class T>
std::shared_ptr<DisplayObject> asDisplay(const std::shared_ptr<T>& p) {
    return std::static_pointer_cast<DisplayObject>(p);
}

// Read as four rows of five, for red, green, blue and alpha, with the last number of a row added
// on. Here red and green get +255 and so saturate, blue becomes 0 and alpha passes through
// unchanged, which keeps the picture's outline.
const std::vector<double> kYellow{1, 0, 0, 0, 255, 0, 1, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
// Differs from kYellow only in the blue row, which also gets +255, so the three colour channels
// all saturate.
const std::vector<double> kWhite{1, 0, 0, 0, 255, 0, 1, 0, 0, 255, 0, 0, 1, 0, 255, 0, 0, 0, 1, 0};

// A silhouette of the picture in the colour matrix, at alpha 0 (none without a picture).
std::shared_ptr<Image> silhouette(const std::shared_ptr<DisplayObject>& of, const std::vector<double>& matrix) {
    if (!of) return nullptr;
    // The filter goes on a copy so that the picture itself keeps its colours while the
    // flat-coloured twin flashes over it. The copy stays invisible until a tween raises its alpha.
    // Callers must also expect null when the clone fails.
    auto copy = utils::EngineTools::cloneImage(of.get());
    if (!copy) return nullptr;
    copy->setFilter(engine::filters::ColorMatrixFilter::create(&matrix));
    copy->setAlpha(0);
    return copy;
}

// The pivot moves to the middle of the card, so x and y place its centre and the later scaling
// swells it evenly around that point. Returns null when the avatar gives no picture, and callers
// then skip that card.
std::shared_ptr<DisplayObject> heroCard(const std::string& id) {
    auto hero = std::make_shared<module::avatar::Avatar>(id);
    auto card = hero->getAvatarRes(false, false, false);
    if (!card) return nullptr;
    card->setPivotX(card->width() / 2);
    card->setPivotY(card->height() / 2);
    return card;
}

}  // namespace

// ---- Teleport scenes ----

void LayoutUIAnimation::transmission1() {
    const int W = Position::SCREEN_WIDTH, H = Position::SCREEN_HEIGHT;
    // Held in a member because transmission2 adds its cards to the same sprite and
    // removeTransmission later fades all of it as one.
    if (!m_transmission) m_transmission = std::make_shared<Sprite>();
    m_guideLayer->addChild(m_transmission);
    auto& g = *m_jugglerG;

    // Used as a timer, since no property is animated: 3.5 s of delay plus 0.5 s of running calls
    // nextStep() after 4 s. The last card of transmission2 settles at about 3.1 s, so lengthening
    // that scene means moving this too.
    auto handBack = makeTween(asDisplay(m_transmission), 0.5, Transitions::EASE_IN_OUT, 3.5);
    handBack->setOnComplete(call([this] { nextStep(); }));
    g.add(handBack);

    const int cx = W / 2, cy = H / 4;
    auto removeAfter = [this](const std::shared_ptr<Tween>& t, const std::shared_ptr<DisplayObject>& d) {
        // The callback holds only a weak reference, so it does not keep the picture alive itself
        // and does nothing if the picture has already gone.
        std::weak_ptr<DisplayObject> weak = d;
        t->setOnComplete(call([this, weak] {
            if (auto o = weak.lock()) removeSelf(o);
        }));
    };
    // Queues one 0.25 s alpha tween per {start, alpha} pair and removes the object when the last
    // pair's tween ends. The pairs must therefore be in time order and at least 0.25 s apart, or
    // tweens overlap and the object may go too early.
    auto blink = [&](const std::shared_ptr<DisplayObject>& d, std::initializer_list<std::pair<double, double>> steps) {
        std::shared_ptr<Tween> last;
        for (const auto& [at, alpha] : steps) {
            last = makeTween(d, 0.25, Transitions::EASE_IN_OUT, at);
            last->animate("alpha", alpha);
            g.add(last);
        }
        if (last) removeAfter(last, d);
    };

    auto p5 = map::EffectLayer::newAvatarImgById("A_1060_5", cx, cy);
    std::shared_ptr<Image> y5 = p5 ? silhouette(p5, kYellow) : nullptr;
    if (p5) {
        // Starts left of the screen's edge and slides to the middle within 0.5 s.
        p5->setX(-p5->width() / 2);
        m_transmission->addChild(p5);
        auto in = makeTween(asDisplay(p5), 0.5, Transitions::EASE_OUT);
        in->animate("x", W / 2.0);
        g.add(in);
        // Fades out from 2.5 to 3.0 s, the same window in which p6 fades in, so one picture
        // dissolves into the other.
        auto fade = makeTween(asDisplay(p5), 0.5, Transitions::EASE_IN_OUT, 2.5);
        fade->animate("alpha", 0);
        removeAfter(fade, p5);
        g.add(fade);
    }
    if (y5) {
        // The silhouette waits at the resting place instead of following the slide, which has
        // ended at 0.5 s, before the first flash at 1.0 s. It peaks at 1.25 and 2.25 s and is
        // removed at 2.5 s.
        y5->setX(cx);
        y5->setY(cy);
        m_transmission->addChild(y5);
        blink(y5, {{1.0, 1}, {1.25, 0}, {2.0, 1}, {2.25, 0}});
    }
    auto p6 = map::EffectLayer::newAvatarImgById("A_1060_6", cx, cy);
    std::shared_ptr<Image> w6 = p6 ? silhouette(p6, kWhite) : nullptr;
    if (p6) {
        p6->setAlpha(0);
        m_transmission->addChild(p6);
        auto in = makeTween(asDisplay(p6), 0.5, Transitions::EASE_IN_OUT, 2.5);
        in->animate("alpha", 1);
        g.add(in);
    }
    if (w6) {
        m_transmission->addChild(w6);
        // The second flash peaks at 2.75 s, halfway through the change from p5 to p6, and covers
        // it.
        blink(w6, {{2.0, 1}, {2.25, 0}, {2.5, 1}, {2.75, 0}});
    }
    auto sound = [](const char* name) { sound::SoundManager::getOnlyExample().playSound(name); };
    g.delayCall(call([sound] { sound("E_9017"); }), 1.25);
    g.delayCall(call([sound] { sound("E_9016"); }), 1.75);
    g.delayCall(call([sound] { sound("getAvatar"); }), 2.25);
    g.delayCall(call([] { sound::SoundManager::getOnlyExample().playAvatar("A_1060", -1); }), 3.75);
    // Times inside transmission2 count from this call, so add 0.25 s to compare them with the
    // times above.
    g.delayCall(call([this] { transmission2(); }), 0.25);
}

void LayoutUIAnimation::transmission2() {
    // This runs from a delayed call, and removeTransmission may have released the sprite in the
    // meantime.
    if (!m_transmission) return;
    const int W = Position::SCREEN_WIDTH, H = Position::SCREEN_HEIGHT;
    auto& g = *m_jugglerG;
    const char* stems[] = {"A_1001", "A_1002", "A_1003"};
    for (int i = 0; i < 3; ++i) {
        // Staggers the three cards by 0.05 s, so T, when a card starts to swell, is 1.25, 1.30 and
        // 1.35 s.
        const double d = i / 20.0;
        const double T = 1.25 + d;
        // Q is the card's resting place, at one, two and three quarters of the width and half the
        // height: a width of 800 gives 200, 400 and 600. S is the other end of its beams, near the
        // upper middle, shifted by -5, 0 and +5 across, with the middle one 5 lower.
        const Position::Point Q(static_cast<int>(W * (i + 1) / 4.0), static_cast<int>(H / 2.0));
        const Position::Point S(static_cast<int>(W / 2.0 - 7) + 5 * (i + 1) - 10,
                                static_cast<int>(H / 4.0 - 85) + (i == 1 ? 5 : 0));
        auto a = heroCard(std::string(stems[i]) + "_5");
        if (a) {
            auto wa = silhouette(a, kWhite);
            m_transmission->addChild(a);
            a->setX(W + Q.x);
            a->setY(Q.y);
            auto slide = makeTween(a, 0.5, Transitions::EASE_OUT);
            slide->animate("x", Q.x);
            g.add(slide);
            auto swell = makeTween(a, 0.25, Transitions::EASE_OUT_BACK, T);
            swell->scaleTo(1.3);
            g.add(swell);
            std::weak_ptr<DisplayObject> weakA = a;
            // The old card goes at T + 0.5, the moment its replacement b is inserted, while the
            // white silhouette still covers the spot.
            g.delayCall(call([this, weakA] {
                if (auto o = weakA.lock()) removeSelf(o);
            }), T + 0.5);
            if (wa) {
                wa->setX(Q.x);
                wa->setY(Q.y);
                m_transmission->addChild(wa);
                auto flash = makeTween(asDisplay(wa), 0.25, Transitions::EASE_OUT_BACK, T);
                flash->animate("alpha", 0.5);
                flash->scaleTo(1.5);
                g.add(flash);
                // Shrinking and fading are separate tweens because they start together but last
                // 0.25 s and 0.5 s. Both wait until the flash has finished at T + 0.25.
                auto grow = makeTween(asDisplay(wa), 0.25, Transitions::EASE_IN_OUT, T + 0.5);
                grow->scaleTo(1.2);
                g.add(grow);
                auto fade = makeTween(asDisplay(wa), 0.5, Transitions::EASE_IN_OUT, T + 0.5);
                fade->animate("alpha", 0);
                std::weak_ptr<DisplayObject> weakW = wa;
                fade->setOnComplete(call([this, weakW] {
                    if (auto o = weakW.lock()) removeSelf(o);
                }));
                g.add(fade);
            }
        }
        auto b = heroCard(std::string(stems[i]) + "_2");
        if (b) {
            b->setX(Q.x);
            b->setY(Q.y);
            // The callback owns a reference to the container, so it still has a target if
            // m_transmission has been reset by then. Index 0 puts the new card behind the fading
            // silhouette.
            auto holder = m_transmission;
            g.delayCall(call([holder, b] { holder->addChildAt(b, 0); }), T + 0.5);
            auto up = makeTween(b, 0.25, Transitions::EASE_OUT_BACK, T + 1.0);
            up->scaleTo(1.2);
            g.add(up);
            auto back = makeTween(b, 0.25, Transitions::EASE_IN_OUT, T + 1.25);
            back->scaleTo(1);
            g.add(back);
        }
        const double dist = Position::getDistance(S, Q);
        struct Beam {
            const char* name;
            Position::Point at;
            double rotation;
            double start;
        };
        // Three beams per card take turns between the two ends, 0.5 s apart. The first starts 0.25
        // s before the card swells, and the last 0.25 s after the cards are swapped.
        const Beam beams[] = {{"E_3011", Q, Position::getRadians(S, Q), 1.0 + d},
                              {"E_3008", S, Position::getRadians(Q, S), 1.5 + d},
                              {"E_3011", Q, Position::getRadians(S, Q), 2.0 + d}};
        for (const Beam& beam : beams) {
            auto clip = map::EffectLayer::newMc(beam.name, static_cast<int>(beam.at.x), static_cast<int>(beam.at.y), 15, true);
            if (!clip) continue;
            // The width is set before the turn, so dist stretches the clip along its own length
            // from one end to the other.
            clip->setWidth(dist);
            clip->setRotation(beam.rotation);
            // Inserted just below the current top child: with 5 children the index is 4. The max
            // keeps the index at 0 for an empty layer. Being on m_guideLayer, the beams are not
            // part of the fade in removeTransmission.
            m_guideLayer->addChildAt(clip, std::max(0, m_guideLayer->numChildren() - 1));
            std::shared_ptr<engine::animation::IAnimatable> anim = clip;
            // The clip is already in the display list, but its frames advance only once the
            // juggler holds it.
            g.delayCall(call([this, anim] { m_jugglerG->add(anim); }), beam.start);
        }
    }
}

// Fades the shared sprite for 0.25 s, drops it and then moves on to the next step. Without a
// sprite it returns at once and does not call nextStep().
void LayoutUIAnimation::removeTransmission() {
    if (!m_transmission) return;
    auto fade = makeTween(asDisplay(m_transmission), 0.25, Transitions::EASE_IN_OUT);
    fade->animate("alpha", 0);
    fade->setOnComplete(call([this] {
        if (m_transmission) {
            // The member is emptied before the sprite leaves its parent, so code run by that
            // removal already sees no transmission.
            auto gone = std::move(m_transmission);
            m_transmission.reset();
            gone->removeFromParent(true);
        }
        nextStep();
    }));
    m_jugglerG->add(fade);
}

// ---- Drag demonstration ----

void LayoutUIAnimation::addMouseDemo(const Value& _obj) {
    if (_obj.isNullish()) return;
    const int mx1 = utils::intOf(_obj["mx1"]), my1 = utils::intOf(_obj["my1"]);
    const int mx2 = utils::intOf(_obj["mx2"]), my2 = utils::intOf(_obj["my2"]);
    // A zero in either start coordinate counts as no demonstration; the end point is not tested.
    if (mx1 == 0 || my1 == 0) return;
    const Position::Point from(mx1, my1), to(mx2, my2);
    const int dist = Position::getDistance(from, to);
    // The hand travels 300 units a second, so 600 units take 2 s and a whole cycle, with 0.3 s to
    // press and 0.3 s to release, takes 2.6 s.
    const double moveTime = dist / 300.0;
    const double pause = 0.3;
    const double cycle = moveTime + 2 * pause;
    const double angle = dist == 0 ? 0 : Position::getRadians(from, to);
    // Gives about one dot per 50 units: a distance of 600 makes n 12 and, as both ends of the loop
    // count, 13 dots.
    const int n = static_cast<int>(std::ceil(dist / 50.0));
    for (int k = 0; k <= n; ++k) {
        // The two weights add up to n + 0.5, so the last dot stops short of the target and leaves
        // room for the end marker. With n = 12 it lies at 12 / 12.5, or 96 % of the way. The half
        // also keeps the divisor above zero when both points coincide.
        auto dot = map::EffectLayer::newImg("guideLine1", static_cast<int>((mx1 * (n + 0.5 - k) + mx2 * k) / (n + 0.5)),
                                            static_cast<int>((my1 * (n + 0.5 - k) + my2 * k) / (n + 0.5)));
        if (!dot) continue;
        dot->setRotation(angle);
        dot->setAlpha(0.5);
        dot->setTouchable(false);
        m_guideLayer->addChild(dot);
    }
    if (auto marker = map::EffectLayer::newImg("guideLine0", mx2, my2)) {
        marker->setRotation(angle);
        marker->setAlpha(0.5);
        marker->setTouchable(false);
        m_guideLayer->addChild(marker);
    }
    const int mt = utils::intOf(_obj["mt"]);
    // Without a repeat count only the dotted path and its marker are shown.
    if (mt <= 0) return;
    auto ring = map::EffectLayer::newImg(GUIDE_CLICK, mx1, my1);
    auto hand = map::EffectLayer::newImg(GUIDE_MOUSE, mx1, my1);
    if (!ring || !hand) return;
    ring->setTouchable(false);
    hand->setTouchable(false);
    m_guideLayer->addChild(ring);
    m_guideLayer->addChild(hand);
    const std::shared_ptr<DisplayObject> h = hand, r = ring;
    // All the repeats are queued up front by their delay; with a cycle of 2.6 s, three of them
    // start at 0, 2.6 and 5.2 s.
    for (int s = 0; s < mt; ++s) {
        const double start = s * cycle;
        auto press = makeTween(h, pause, Transitions::EASE_IN_OUT, start);
        // The previous cycle leaves the hand invisible at the end point, so it is put back as this
        // one starts. Resetting it directly in the loop would not do, as the loop ends before any
        // cycle plays.
        press->setOnStart(call([h, mx1, my1] {
            h->setX(mx1);
            h->setY(my1);
            h->setAlpha(0.5);
            h->setScaleX(1.5);
            h->setScaleY(1.5);
        }));
        press->animate("alpha", 1);
        press->scaleTo(1);
        auto drag = makeTween(h, moveTime, Transitions::EASE_IN_OUT, start + pause);
        drag->moveTo(mx2, my2);
        auto release = makeTween(h, pause, Transitions::EASE_IN_OUT, start + pause + moveTime);
        release->animate("alpha", 0);
        // The ring stays at the start point and spreads out while it fades. Its tween begins with
        // the press rather than the drag, so it ends 0.3 s before the hand arrives.
        auto pulse = makeTween(r, moveTime, Transitions::EASE_IN_OUT, start);
        pulse->setOnStart(call([r] {
            r->setAlpha(1);
            r->setScaleX(0.5);
            r->setScaleY(0.5);
        }));
        pulse->scaleTo(1);
        pulse->animate("alpha", 0);
        for (auto& t : {press, drag, release, pulse}) m_jugglerG->add(t);
    }
}

// ---- Pointer ----

void LayoutUIAnimation::addShake(int _x, int _y, double _delay, bool _hasClick, const std::string& _id) {
    // The pointer is built on the first call only, so _id has no effect once it exists.
    if (!m_arrowhead) {
        m_arrowheadImg = map::EffectLayer::newImg(_id, 0, 0);
        m_arrowhead = std::make_shared<Sprite>();
        if (m_arrowheadImg) {
            // With the pivot at the middle of its right edge, that edge touches the requested
            // point and the sprite turns around it.
            m_arrowheadImg->setPivotX(m_arrowheadImg->width());
            m_arrowheadImg->setPivotY(m_arrowheadImg->height() / 2);
            m_arrowheadImg->setTouchable(false);
            m_arrowhead->addChild(m_arrowheadImg);
        }
        m_arrowhead->setTouchable(false);
        m_arrowhead->addEventListener(engine::events::Event::REMOVED_FROM_STAGE,
                                      engine::events::listen([this](engine::events::Event*) { removedFromStage(); }));
    }
    if (_hasClick) {
        if (!m_click) {
            m_clickImg = map::EffectLayer::newImg(GUIDE_CLICK, 0, 0);
            m_click = std::make_shared<Sprite>();
            m_click->setTouchable(false);
            if (m_clickImg) {
                m_clickImg->setAlpha(0.6);
                m_clickImg->setTouchable(false);
                m_click->addChild(m_clickImg);
            }
        }
        if (m_clickImg) {
            // Resetting to the smaller scale makes heartbeat start with the growing half, whatever
            // scale the last beat had reached.
            m_clickImg->setScaleX(1.3);
            m_clickImg->setScaleY(1.3);
            heartbeat(m_clickImg, 1.3, 1.6, 0.5, 0, m_jugglerG.get());
        }
        m_click->setX(_x);
        m_click->setY(_y);
        m_click->setAlpha(0);
        m_click->setVisible(true);
        m_guideLayer->addChild(m_click);
        // Clears an earlier fade-in so that two do not compete for alpha. The heartbeat survives,
        // as it runs on the picture inside and not on this sprite.
        m_jugglerG->removeTweensOf(m_click.get());
        auto in = makeTween(asDisplay(m_click), 0.5, Transitions::EASE_IN_OUT, _delay);
        in->animate("alpha", 1);
        m_jugglerG->add(in);
    } else if (m_click) {
        m_jugglerG->removeTweensOf(m_click.get());
        m_click->setVisible(false);
    }
    if (m_arrowheadImg) {
        // At x = 0 the first swing goes to -40. The swing moves the picture within its sprite, so
        // it follows the sprite's rotation and leaves the sprite's own position alone.
        m_arrowheadImg->setX(0);
        shake(m_arrowheadImg, -40, 0, 0.5);
    }
    m_arrowhead->setX(_x);
    m_arrowhead->setY(_y);
    m_arrowhead->setRotation(ARROWHEAD_ROTATION);
    m_arrowhead->setAlpha(0);
    m_arrowhead->setVisible(true);
    m_guideLayer->addChild(m_arrowhead);
    m_jugglerG->removeTweensOf(m_arrowhead.get());
    auto in = makeTween(asDisplay(m_arrowhead), 0.5, Transitions::EASE_IN_OUT, _delay);
    // The overlay is added to the game object when the fade-in begins, after _delay, and not when
    // addShake is called.
    in->setOnStart(call([this] {
        if (const auto& game = GlobalData::s_mGameClassObject) game->addChild(self());
    }));
    in->animate("alpha", 1);
    m_jugglerG->add(in);
}

// Swings x between the two values without end, each leg choosing its goal from where the target
// stands: with -40 and 0, a target at 0 goes to -40 and one at -40 goes to 0. _x1 must be the
// smaller value for this to alternate. Other tweens of the target on this juggler are dropped
// first, and removing its tweens there also stops the swing.
void LayoutUIAnimation::shake(const std::shared_ptr<DisplayObject>& _target, int _x1, int _x2, double _time) {
    if (!_target) return;
    m_jugglerG->removeTweensOf(_target.get());
    auto t = makeTween(_target, _time, Transitions::EASE_IN_OUT);
    t->animate("x", _target->x() > _x1 ? _x1 : _x2);
    std::weak_ptr<DisplayObject> weak = _target;
    t->setOnComplete(call([this, weak, _x1, _x2, _time] {
        if (auto o = weak.lock()) shake(o, _x1, _x2, _time);
    }));
    m_jugglerG->add(t);
}

// Ignored while a guide is current, for hiding as well as showing; hideShake has no such
// condition.
void LayoutUIAnimation::showShake(bool _show) {
    if (!m_arrowhead || !GlobalData::s_currentGuide.empty()) return;
    m_arrowhead->setVisible(_show);
    if (m_click) m_click->setVisible(_show);
}

// Changes visibility only; the tweens keep running unseen, and the sprites stay ready for another
// addShake.
void LayoutUIAnimation::hideShake() {
    if (!m_arrowhead) return;
    m_arrowhead->setVisible(false);
    if (m_click) m_click->setVisible(false);
}

// Alternates between two scales, choosing the direction from the current scaleX: with 1.3 and 1.6,
// a target at 1.3 grows and one above it shrinks back. _wait delays only the growing half, giving
// a rest between beats. A null _juggler means the engine's own. The callback keeps the juggler as
// a raw pointer, so it must outlive the beat, whereas a target that has gone simply ends it.
void LayoutUIAnimation::heartbeat(const std::shared_ptr<DisplayObject>& _target, double _scale1, double _scale2,
                                  double _time, double _wait, Juggler* _juggler) {
    Juggler* juggler = _juggler ? _juggler : engine::core::Engine::juggler();
    if (!juggler || !_target) return;
    juggler->removeTweensOf(_target.get());
    auto t = makeTween(_target, _time, Transitions::EASE_IN_OUT);
    if (_target->scaleX() <= _scale1) {
        if (_wait > 0) t->setDelay(_wait);
        t->scaleTo(_scale2);
    } else {
        t->scaleTo(_scale1);
    }
    std::weak_ptr<DisplayObject> weak = _target;
    t->setOnComplete(call([weak, _scale1, _scale2, _time, _wait, juggler] {
        if (auto o = weak.lock()) heartbeat(o, _scale1, _scale2, _time, _wait, juggler);
    }));
    juggler->add(t);
}

// ---- Leaves ----

std::shared_ptr<Image> LayoutUIAnimation::newLeaf() {
    auto leaf = map::EffectLayer::newImg("UI_leaf", 0, 0);
    if (!leaf) return nullptr;
    // Rotation turns around this fixed point of the picture, which the swinging in, shaking and
    // swinging out depend on.
    leaf->setPivotX(20);
    leaf->setPivotY(180);
    return leaf;
}

void LayoutUIAnimation::addLeafsIn(int _count) {
    // Existing leaves are reused and shaken, and _count is ignored. They go directly above the
    // mask, so a mask at index 0 puts them at 1; without a mask they go on top.
    if (m_leafs && m_leafs->numChildren() > 0) {
        const int at = m_quad ? m_guideLayer->getChildIndex(m_quad.get()) + 1 : -1;
        if (at >= 0) m_guideLayer->addChildAt(m_leafs, std::min(at, m_guideLayer->numChildren()));
        else m_guideLayer->addChild(m_leafs);
        leafsShake();
        return;
    }
    if (_count <= 0) return;
    const int W = Position::SCREEN_WIDTH, H = Position::SCREEN_HEIGHT;
    m_leafs = std::make_shared<Sprite>();
    const std::uint32_t tints[] = {0xFFFFFF, 0x999999, 0x333333};
    for (int i = 0; i < _count; ++i) {
        auto leaf = newLeaf();
        if (!leaf) continue;
        // Leaves come in pairs, one for each side: 0 and 1 have scale 3, 2 and 3 have 2.5, and so
        // on. The tint darkens per pair and stays at the last one from the third pair on.
        const int r = i / 2;
        const double sy = 3 - 0.5 * r;
        leaf->setScaleY(sy);
        leaf->setColor(tints[std::min(2, r)]);
        // Later pairs sit higher, with some random drop added. For six leaves the first pair
        // starts from 7/7 of the height and the third from 5/7. The cast prevents an integer
        // division.
        leaf->setY(H * (static_cast<double>(_count + 1 - r) / (_count + 1) + 0.2 * platform::utils::randomNumber()));
        double targetX = 0;
        // Even leaves enter from the left and odd ones from the right, mirrored by a negative
        // scaleX. They start a quarter turn over and outside the screen, then swing upright at its
        // edge.
        if (i % 2 == 0) {
            leaf->setScaleX(sy);
            leaf->setX(-leaf->width());
            leaf->setRotation(std::numbers::pi / 2);
            targetX = 0;
        } else {
            leaf->setScaleX(-sy);
            leaf->setX(W + leaf->width());
            leaf->setRotation(-std::numbers::pi / 2);
            targetX = W;
        }
        auto in = makeTween(asDisplay(leaf), LEAF_SPEED, Transitions::EASE_OUT_BACK, i * 0.2);
        in->animate("rotation", 0);
        in->animate("x", targetX);
        m_jugglerG->add(in);
        // Inserting at 0 puts later, smaller and darker leaves behind earlier ones, so the child
        // order is the reverse of the creation order.
        m_leafs->addChildAt(leaf, 0);
    }
    m_guideLayer->addChild(m_leafs);
}

void LayoutUIAnimation::leafsShake() {
    if (!m_leafs) return;
    for (int i = 0; i < m_leafs->numChildren(); ++i) {
        auto leaf = m_leafs->getChildAt(i);
        const double r0 = leaf->rotation();
        // One random number sets both delays, so the return starts just as the turn ends: 0.5
        // gives a turn from 0.1 to 0.3 s and a return from 0.3 to 0.5 s. The leaf ends at r0, the
        // angle it had on entry.
        const double p = platform::utils::randomNumber();
        auto turn = makeTween(leaf, 0.2, Transitions::EASE_IN_BACK, 0.2 * p);
        turn->animate("rotation", r0 + platform::utils::randomNumber() * 0.3 - 0.15);
        auto back = makeTween(leaf, 0.2, Transitions::EASE_OUT_BACK, 0.2 * p + 0.2);
        back->animate("rotation", r0);
        m_jugglerG->add(turn);
        m_jugglerG->add(back);
    }
}

void LayoutUIAnimation::leafsOut() {
    if (!m_leafs) return;
    const int W = Position::SCREEN_WIDTH;
    const int count = m_leafs->numChildren();
    for (int i = 0; i < count; ++i) {
        auto leaf = m_leafs->getChildAt(i);
        const bool odd = i % 2 == 1;
        const int targetX = odd ? static_cast<int>(W + leaf->width()) : static_cast<int>(-leaf->width());
        auto out = makeTween(leaf, 0.6, Transitions::EASE_IN_OUT, 0.3 * i);
        out->animate("rotation", odd ? -std::numbers::pi / 2 : std::numbers::pi / 2);
        out->animate("x", targetX);
        m_jugglerG->add(out);
        // Moving child i to the front shifts only those before it, so the next index still finds
        // an unvisited leaf. Children a, b, c become b, a, c and then c, b, a.
        m_leafs->setChildIndex(leaf, 0);
    }
}

// ---- Comic step ----

void LayoutUIAnimation::addCartoon(const Value& _obj, const std::string& _res, int _end) {
    // Touch is disarmed before the layers change and armed again only after the comic has been
    // shown.
    disarmTouch();
    if (const auto& game = GlobalData::s_mGameClassObject) game->addChild(self());
    // The mask is created once and kept. It goes in at index 0, beneath the comic, and is left
    // where it is if the layer already holds it.
    if (!m_quad) m_quad = GuideTools::newAllMask(0);
    if (!m_guideLayer->contains(m_quad.get())) m_guideLayer->addChildAt(m_quad, 0);
    auto comic = LayoutUICartoon::getOnlyExamplePtr();
    m_guideLayer->addChild(comic);
    comic->show(_obj, _res, _end);
    armTouch();
    addNextSkip();
}

}  // namespace com::pelvan::game::ui::stage
