// The hero-draw reveal (popCasino): background, turning halo, the heroes (one with a flash, more
// on a ring), their stars, the banner of a star-up or morph, the medal bonus of coin draws and the
// finishing button. The call only sets up; every later step waits on the effect clock. The
// reveal's state is one record that its own deferred steps share: it goes when the last of them
// has run or the clock has been purged.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/AnimationSprite.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.effects.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Transitions.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/filters/ColorMatrixFilter.h"

namespace com::pelvan::game::ui::stage {

using engine::animation::Transitions;
using engine::display::DisplayObject;
using engine::display::Image;
using engine::display::Sprite;
using global::GlobalData;
using global::GlobalFunction;
using module::avatar::Avatar;
using module::guide::GuideMaster;
using module::map::Position;
using platform::Value;
using platform::ToInt32;
using namespace effects;

namespace {

constexpr double T = 1.2;          // the base duration
constexpr int RING_RADIUS = 200;

// The state of one reveal, shared by its deferred steps.
struct Reveal {
    // The reveal kind. 2 and 3 add the medal bonus, 4 and 5 a banner for a single hero and a later
    // button.
    int type = 0;
    double delay = 0;
    std::string bgUiName;
    std::vector<std::shared_ptr<Avatar>> heroes;
    int count = 0;
    // Stays 0 when there are no heroes, which gives the halo its default look.
    int topStar = 0;
    // The hero the share prompt is offered for: the last one in the order given, not the one with
    // the most stars.
    std::shared_ptr<Avatar> last;
    // The running time in seconds after the call. Each stage schedules itself at this value and
    // then moves it on, so the order of the stages in popCasino sets the order on screen.
    double t = 0;
    int cx = 0, cy = 0;
    std::shared_ptr<Image> bg, halo;
    std::shared_ptr<Sprite> container;
    std::shared_ptr<engine::filters::ColorMatrixFilter> haloFilter;
    // The halo's final scale and also the alpha it is faded to.
    double haloFactor = 1.0;
    std::shared_ptr<Sprite> medal;
    std::shared_ptr<DisplayObject> medalIcon, medalLabel;
    int medalCount = 0;
    std::shared_ptr<element::ZAV_Scale9Button> button;
};

// Array entries that are not heroes are skipped, while each member of a record becomes a new hero
// with the key as its id. Any other value gives an empty list, which popCasino accepts.
std::vector<std::shared_ptr<Avatar>> heroesOf(const Value& avatars) {
    std::vector<std::shared_ptr<Avatar>> out;
    if (avatars.isArray()) {
        for (std::size_t i = 0; i < avatars.length(); ++i)
            if (auto a = avatars[i].refAs<Avatar>()) out.push_back(std::move(a));
    } else if (avatars.isObject() && avatars.object()) {
        for (const auto& [key, data] : avatars.object()->members())
            out.push_back(std::make_shared<Avatar>(key.str(), data, false));
    }
    return out;
}

std::string pictureOf(const Avatar& hero) {
    if (auto data = hero.avatarData()) return data->res;
    return hero.shownData().res;
}

void play(const std::string& sound, double volume) { sound::SoundManager::getOnlyExample().playSound(sound, volume); }

// The halo's colour filter and size by the best star among the heroes.
void haloOf(Reveal& r) {
    using engine::filters::ColorMatrixFilter;
    // Applies the steps in the order listed, which matters because each adjustment works on the
    // result of the previous one. Any letter other than 'b' and 's' counts as hue.
    auto filter = [](std::initializer_list<std::pair<char, double>> steps) {
        auto f = ColorMatrixFilter::create();
        for (const auto& [kind, v] : steps) {
            if (kind == 'b') f->adjustBrightness(v);
            else if (kind == 's') f->adjustSaturation(v);
            else f->adjustHue(v);
        }
        return f;
    };
    // Four stars, like any class not listed, keep the picture's own colours at full size. A draw
    // of a three-star and a five-star hero takes the five-star look: hue 0.35 and factor 1.1.
    switch (r.topStar) {
        case 1: r.haloFilter = filter({{'b', -0.4}, {'s', -1}}); r.haloFactor = 0.7; break;
        case 2: r.haloFilter = filter({{'b', -0.2}, {'s', -1}}); r.haloFactor = 0.8; break;
        case 3: r.haloFilter = filter({{'b', -0.05}, {'h', -0.3}}); r.haloFactor = 0.9; break;
        case 5: r.haloFilter = filter({{'h', 0.35}}); r.haloFactor = 1.1; break;
        case 6: r.haloFilter = filter({{'b', 0.3}, {'h', -0.85}}); r.haloFactor = 1.2; break;
        default: r.haloFilter = nullptr; r.haloFactor = 1.0; break;
    }
}

// Four rows of five, the last column being an offset: red and green are pushed to full while blue
// and alpha stay, so the colour (40, 80, 120) becomes (255, 255, 120). It lives at namespace
// scope, so the pointer handed to the filter stays valid.
const std::vector<double> kYellow{1, 0, 0, 0, 255, 0, 1, 0, 0, 255, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

}  // namespace

// Sets up the stages in order (background and halo, heroes, medal, halo growth, button), each
// scheduled from `r->t`. With no delay and type 0, one hero gives 0.24 + 0.12 + 0.24 = 0.6 s, and
// ten heroes give 10 x 0.024 + 1.44 = 1.68 s. An empty list still shows the background, the halo
// and the button, so the player can leave.
double LayoutUIAnimation::popCasino(const Value& _avatars, int _type, double _delay, const std::string& _bgUiName) {
    if (!show()) return 0;
    auto& juggler = *m_jugglerA;
    const double pi = std::numbers::pi;
    const int SW = Position::SCREEN_WIDTH, SH = Position::SCREEN_HEIGHT;
    auto r = std::make_shared<Reveal>();
    r->type = _type;
    r->delay = _delay;
    r->bgUiName = _bgUiName;
    r->heroes = heroesOf(_avatars);
    r->count = static_cast<int>(r->heroes.size());
    r->t = _delay;
    r->cx = ToInt32(SW / 2.0);
    r->cy = ToInt32(SH / 2.0);
    // Adds the piece to its parent when the clock reaches `at` (the pending step holds the piece).
    auto addAt = [&juggler](const std::shared_ptr<Sprite>& parent, const std::shared_ptr<DisplayObject>& piece,
                            double at) {
        // The parent is held weakly: if it is gone when the time comes, the piece is simply not
        // added.
        std::weak_ptr<Sprite> p = parent;
        juggler.delayCall(call([p, piece] {
                              if (auto pp = p.lock()) pp->addChild(piece);
                          }),
                          at);
    };

    r->bg = GlobalFunction::createImage(_bgUiName, true);
    r->bg->setWidth(SW);
    r->bg->setHeight(SH);
    r->bg->setX(0);
    r->bg->setY(0);
    // The background is added at once, even with a delay. The order of the adds is the drawing
    // order: background, halo, heroes, and later the medal and the button on top.
    m_animationLayer->addChild(r->bg);

    r->halo = GlobalFunction::createImage("halo001", true);
    r->halo->setPivotX(r->halo->width() / 2);
    r->halo->setPivotY(r->halo->height() / 2);
    r->halo->setX(r->cx);
    r->halo->setY(r->cy);
    m_animationLayer->addChild(r->halo);
    // 100 turns in 2400 s, or 24 s for each turn; the tween is long enough to seem endless.
    tweenOn(juggler, r->halo, T * 2000, Transitions::LINEAR, _delay)->animate("rotation", -200 * pi);

    m_animationLayer->setTouchable(true);
    r->container = std::make_shared<Sprite>();
    // The heroes take no touches while the reveal plays. The last step switches this on together
    // with the button.
    r->container->setTouchable(false);
    m_animationLayer->addChild(r->container);

    // The listener holds the hero, so the hero lives as long as the piece that opens it.
    auto touchOpens = [](const std::shared_ptr<DisplayObject>& piece, const std::shared_ptr<Avatar>& hero) {
        piece->addEventListener(engine::events::TouchEvent::TOUCH,
                                engine::events::listen([hero](engine::events::Event* e) { hero->touchDetaiAvatar(e); }));
    };

    if (r->count == 1) {
        const auto& hero = r->heroes[0];
        juggler.delayCall(call([] { play("skill1", 0.5); }), r->t);
        r->topStar = hero->getStar();
        // The only hero is also the one for the share prompt.
        r->last = hero;
        const std::string art = pictureOf(*hero);
        auto a = map::EffectLayer::newAvatarImg(art, r->cx, r->cy - 20);
        // Black at alpha 0 and double size: the hero arrives as a dark shape that shrinks into
        // place while its tint runs to white, which shows the picture's own colours.
        a->setColor(0x000000);
        a->setAlpha(0);
        a->setScaleX(2);
        a->setScaleY(2);
        a->setTouchable(true);
        addAt(r->container, a, _delay);
        auto flash = tweenOn(juggler, a, T / 5, Transitions::EASE_IN, r->t);
        Image* rawA = a.get();
        // The colour runs as one number, not per channel: halfway through it is 0x7FFFFF, so the
        // tint passes through other colours on its way to white.
        tweenColour(*flash, [rawA] { return rawA->color(); }, [rawA](std::uint32_t c) { rawA->setColor(c); }, 0xFFFFFF);
        flash->scaleTo(1);
        flash->fadeTo(1);
        touchOpens(a, hero);

        // A second copy of the same picture, tinted yellow and added later, so it lies over the
        // first and makes the flash.
        auto b = map::EffectLayer::newAvatarImg(art, r->cx, r->cy - 20);
        b->setAlpha(0);
        b->setFilter(engine::filters::ColorMatrixFilter::create(&kYellow));
        r->t += T / 5;
        addAt(r->container, b, r->t);
        tweenOn(juggler, b, T / 10, Transitions::EASE_OUT, r->t)->fadeTo(1);
        r->t += T / 10;
        auto glow = tweenOn(juggler, b, T / 2, Transitions::EASE_OUT, r->t);
        glow->fadeTo(0);
        glow->scaleTo(2);
        // Moves on by only 0.24 s although the glow lasts 0.6 s, so the stars begin while it is
        // still fading.
        r->t += T / 5;

        // The banner's 1.5 s are counted from the call, not from `r->t`.
        if (_type == 4) popSuperWord("50007", 2, 0.68, 1.5, 0);
        else if (_type == 5) popSuperWord("50016", 2, 0.68, 1.5, 0);
        // Type 4 uses the normal rate, so its stars roll in with sounds; the other kinds use rate
        // 2, the fast mode.
        popStars(hero->getStar(), 0, 0.5, 0.3, r->t, _type == 4 ? 1.0 : 2.0, false);
    } else {
        for (int i = 0; i < r->count; ++i) {
            const double ti = r->t;
            // Spreads the heroes evenly, beginning below the centre. Four heroes get 2π, 3π/2, π
            // and π/2, which is bottom, left, top and right with the sine for x and the cosine for
            // y used further down.
            const double theta = 2 * pi * (r->count - i) / r->count;
            auto wrapper = std::make_shared<Sprite>();
            // The clip may be null; the wrapper then flies in empty and the rest of the timing is
            // unchanged.
            auto clip = map::EffectLayer::newMc("E_2023", 0, 0, 15, false);
            if (clip) {
                juggler.add(clip);
                wrapper->addChild(clip);
            }
            // Even and odd heroes differ in both size and distance, so neighbouring spirals do not
            // move alike: i = 2 starts at 0.8 x SH / 2 and scale 6, i = 3 at 0.9 x SH / 4 and
            // scale 3.
            const double clipScale = i % 2 == 0 ? 6.0 : 3.0;
            wrapper->setScaleX(clipScale);
            wrapper->setScaleY(clipScale);
            wrapper->setAlpha(0);
            auto spiral = std::make_shared<element::AnimationSprite>(wrapper);
            spiral->polarX = r->cx + 5;
            spiral->polarY = r->cy + 6;
            spiral->setPolarRadian(theta);
            spiral->setPolarZ((i % 2 == 0 ? SH / 2.0 : SH / 4.0) * (0.6 + 0.1 * i));
            addAt(r->container, spiral, _delay);
            tweenOn(juggler, wrapper, T / 2, Transitions::EASE_OUT, _delay)->fadeTo(1);
            tweenOn(juggler, wrapper, T, Transitions::EASE_OUT, _delay)->scaleTo(1);
            auto in = tweenOn(juggler, spiral, T, Transitions::LINEAR, _delay);
            // Two full turns while the distance shrinks to 0, so each spiral ends in the centre at
            // the angle it started from.
            in->animate("polarRadian", theta + 4 * pi);
            in->animate("polarZ", 0);
            std::weak_ptr<engine::display::MovieClip> weakClip = clip;
            std::weak_ptr<DisplayObject> weakSpiral = asDisplay(spiral);
            // The clip was put on the clock separately, so it is taken off there as well as
            // removed from the display. Weak references keep this step from holding either one.
            in->setOnComplete(call([this, weakClip, weakSpiral] {
                if (auto c = weakClip.lock()) m_jugglerA->remove(c.get());
                if (auto s = weakSpiral.lock()) s->removeFromParent(true);
            }));

            const auto& hero = r->heroes[i];
            r->topStar = ToInt32(std::max(double(r->topStar), double(hero->getStar())));
            r->last = hero;
            auto card = hero->getAvatarRes(false, false, false);
            card->setPivotX(card->width() / 2);
            card->setPivotY(card->height() / 2);
            card->setScaleX(0.2);
            card->setScaleY(0.2);
            tweenOn(juggler, card, T, Transitions::EASE_OUT, _delay)->scaleTo(1);
            auto onRing = std::make_shared<element::AnimationSprite>(card);
            onRing->polarX = r->cx + 5;
            onRing->polarY = r->cy + 6;
            onRing->setPolarRadian(theta);
            addAt(r->container, onRing, ti + T);
            // The card leaves the centre just after its spiral has arrived and takes 0.24 s to
            // reach the ring.
            tweenOn(juggler, onRing, T * 0.2, Transitions::EASE_OUT_BACK, ti + T)->animate("polarZ", RING_RADIUS);

            // The card's resting place on the ring, worked out in advance because the burst is
            // placed in the layer's coordinates and not on the card.
            const int xi = ToInt32(r->cx + 5 + RING_RADIUS * std::sin(theta));
            const int yi = ToInt32(r->cy + 6 + RING_RADIUS * std::cos(theta));
            juggler.delayCall(call([this, xi, yi] { popEffect("E_4022", xi, yi, 2); }), ti + 1.05 * T);
            juggler.delayCall(call([] { play("E_8007", 0.5); }), ti);
            juggler.delayCall(call([] { play("skill1", 0.5); }), ti + 1.05 * T);
            // Heard on the ring's holder, not on the card: the hero keeps its card, so a listener
            // on the card holding the hero would keep both alive for good.
            touchOpens(onRing, hero);
            // Each hero starts 0.024 s after the one before.
            r->t += T / 50;
        }
        // The last card reaches the ring 1.2 x T after its own start, so this time lies one
        // stagger step behind it: with ten heroes, 1.68 s against 1.656 s.
        r->t += 1.2 * T;
    }

    if (_type == 2 || _type == 3) {
        r->t += T / 5;
        // The entry of the configured list that holds the medal count: 13 for two or more heroes,
        // otherwise 11 for type 3 and 12 for type 2.
        const int k = r->count >= 2 ? 13 : (_type == 3 ? 11 : 12);
        r->medalCount = ToInt32(GlobalData::s_mConfig_simple["wager_avatar"][std::size_t(k)].toNumber());
        r->medal = std::make_shared<Sprite>();
        r->medal->setTouchable(false);
        r->medal->setX(r->cx);
        // Below a single hero so as not to cover the picture; with several heroes the middle of
        // the ring is free.
        r->medal->setY(r->count < 2 ? r->cy + 200 : r->cy);
        r->medal->setScaleX(2);
        r->medal->setScaleY(2);
        auto icon = GlobalFunction::createImage("UI_award_ui_type_0005", false);
        icon->setPivotX(icon->width() / 2);
        icon->setPivotY(icon->height() / 2);
        r->medal->addChild(icon);
        r->medalIcon = icon;
        auto label = global::GlobalTextStyle::getBitmapText(180, 24, "\u00D7" + std::to_string(r->medalCount), 20,
                                                            0xFFFFFF, "center");
        label->setPivotX(label->width() / 2);
        label->setPivotY(label->height() / 2);
        label->setY(30);
        r->medal->addChild(label);
        r->medalLabel = label;
        juggler.delayCall(call([this, medal = r->medal] { m_animationLayer->addChild(medal); }), r->t);
        tweenOn(juggler, r->medal, T / 3, Transitions::EASE_OUT_BACK, r->t)->scaleTo(1);
        juggler.delayCall(call([] { play("skill2", 0.5); }), r->t);
    }

    // Type 3 passes through both statements and ends as "center_shopAndVIP", as type 1 does, so
    // their order matters. Types 4 and 5 leave the earlier name in place.
    if (_type == 2 || _type == 3) tempUIName = "center_casino_B";
    else if (_type != 4 && _type != 5) tempUIName = "center_casino_A";
    if (_type == 1 || _type == 3) tempUIName = "center_shopAndVIP";

    // Has to follow the hero stage, which finds the best star.
    haloOf(*r);
    if (r->haloFilter) r->halo->setFilter(r->haloFilter);
    r->halo->setScaleX(0);
    r->halo->setScaleY(0);
    // One hero: the halo grows from half of the elapsed time, 0.3 s of 0.6. Several: it starts 0.6
    // s before the end, at 1.08 s of 1.68.
    auto grow = tweenOn(juggler, r->halo, T / 3, Transitions::EASE_OUT_BACK, r->count == 1 ? r->t / 2 : r->t - T / 2);
    grow->scaleTo(r->haloFactor);
    grow->fadeTo(r->haloFactor);
    // The filter is drawn once into its cache after the growth; the turning halo reuses it.
    grow->setOnComplete(call([r] {
        if (r->haloFilter) r->haloFilter->cache();
    }));

    // Called right away, while the matching nextGuideStep waits for the last step below, when the
    // button is on the layer.
    GuideMaster::getOnlyExample().guideWait();

    r->button = std::make_shared<element::ZAV_Scale9Button>(
        global::GlobalLanguageStr::getLanguageStr(Value(20465)), 125, 45, "UI_btn_enterGame_0_0000", true, true);
    r->button->setName(REVEAL_CONTINUE);
    r->button->setX(SW / 2.0 - r->button->width() / 2);
    r->button->setY(GlobalData::s_mStageHeight - 130);
    // The listener captures only the overlay. Capturing `r`, which owns the button, would close a
    // ring of references.
    r->button->addEventListener(engine::events::Event::TRIGGERED,
                                engine::events::listen([this](engine::events::Event*) { rePanel(); }));
    // Holds the button back for the banner of these kinds: one hero then gives 3.6 s instead of
    // 0.6.
    if (_type == 4 || _type == 5) r->t += 3;
    // Emptying the clock before this moment drops the step, and with it the button, the guide step
    // and the share prompt.
    juggler.delayCall(call([this, r] {
                          r->container->setTouchable(true);
                          m_animationLayer->addChild(r->button);
                          GuideMaster::getOnlyExample().nextGuideStep();
                          if (auto hero = r->last) {
                              // Takes the hero alone, so the reveal's record need not live through
                              // these two further seconds.
                              m_jugglerA->delayCall(call([this, hero] { showTipShare(hero); }), 2);
                          }
                      }),
                      r->t);
    // Counted from the call, so `_delay` is included.
    return r->t;
}

}  // namespace com::pelvan::game::ui::stage
