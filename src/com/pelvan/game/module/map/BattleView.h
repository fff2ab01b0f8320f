#pragma once
// The battle model's only road to the screen.
//
// The model changes game state at once, in call order, and schedules every visible step on the
// battle clock at GameMap::actionDelay; the scheduled step calls this view. The view never changes
// game state and draws nothing from the battle's seeded stream (its decorative draws use the
// platform's general random source). The model times itself by the measuring answers only:
// isFast, isFastest and the durations that addSelfForAvatar and the bullet operations return in
// their measuring form (_isCheck true), which show nothing.
//
// The battle scene implements this interface; NullBattleView answers for headless replays and
// tests. Heroes are passed by reference and never kept. Coordinates are effect-layer pixels; times
// are battle seconds; colours 0xRRGGBB; effect ids "E_" + kind digit + three digits + "_" + digit.

#include <cstdint>
#include <limits>
#include <string>

namespace com::pelvan::game::module::avatar { class Avatar; }
namespace com::pelvan::game::module::skill { class Buff; }

namespace com::pelvan::game::module::map {

class BattleView {
public:
    using Avatar = avatar::Avatar;
    using Buff = skill::Buff;

    virtual ~BattleView();

    // Whether the heroes' scheduled steps that only show (Avatar::showLater and the turn's own
    // showing steps) are wanted. A view that shows nothing may answer false: those steps are then
    // not scheduled at all, and the battle clock runs the rules' calls alone; the lane spreading
    // then slides no figure, and texts that only such steps show are not written.
    virtual bool showsSteps() const { return true; }

    // ---- Speed (the measuring answers) -------------------------------------------------------------
    // The speed level is 2 or 3 of 0 to 3.
    virtual bool isFast() const = 0;
    // The speed level is the last one: self effects and bullets show nothing and take no time.
    virtual bool isFastest() const = 0;

    // ---- Effects ------------------------------------------------------------------------------------
    // A self effect on the hero (on lane _line, or its own for a negative lane) with its sound;
    // answers its length (frames / 15), 0 at the fastest speed or for an empty id. With _isCheck it
    // only measures.
    virtual double addSelfForAvatar(const std::string& _eId, const Avatar& _avatar, bool _isCheck = false,
                                    const std::string& _sound = "self", std::int32_t _line = -1) = 0;
    // Flies bullet _eId1 from the first point to the second and plays path _eId2 along the line;
    // answers the flight time (at least 0.25 when measuring), 0 at the fastest speed.
    virtual double addBullet(const std::string& _eId1, const std::string& _eId2, std::int32_t _x1, std::int32_t _y1,
                             std::int32_t _x2, std::int32_t _y2, bool _isCheck = false,
                             const Avatar* _avatar = nullptr) = 0;
    // addBullet from one hero's point to another's.
    virtual double addBulletForAvatar(const std::string& _eId1, const std::string& _eId2, const Avatar& _a1,
                                      const Avatar& _a2, bool _isCheck = false) = 0;
    // addBullet from the hero's point to that point moved by (_xo, _yo).
    virtual double addBulletForAvatarOnly(const std::string& _eId1, const std::string& _eId2, const Avatar& _a1,
                                          std::int32_t _xo, std::int32_t _yo, bool _isCheck = false) = 0;
    // A clip at a point; answers its length (0 while the fight runs at the fastest speed).
    virtual double addEffect(const std::string& _eId, std::int32_t _x, std::int32_t _y, double _rotation = 0,
                             double _time = -1, double _rate = 1, bool _isFront = true) = 0;
    // A clip on the hero's figure.
    virtual void addEffectForAvatar(const std::string& _eId, const Avatar& _avatar, double _rotation = 0,
                                    double _time = -1, double _rate = 1, std::int32_t _line = -1) = 0;
    // A path effect from the hero's point along (_xo, _yo) within _time (after-images of the moving
    // figure for a mirror path).
    virtual void addPathForAvatarOnly(const std::string& _eId, const Avatar& _a1, std::int32_t _xo, std::int32_t _yo,
                                      double _time) = 0;
    // The sound of an effect id.
    virtual void addSound(const std::string& _eId) = 0;
    // A named sound; a volume below 0 is the normal volume.
    virtual void playSound(const std::string& _name, double _vol = -1) = 0;

    // ---- Floating texts and banners -----------------------------------------------------------------
    virtual void popTextForAvatar(const std::string& _text, const Avatar& _avatar, std::uint32_t _color = 0xFF4040,
                                  std::int32_t _size = 20, double _time = -1, const std::string& _bg = {},
                                  std::int32_t _lift = 30) = 0;
    virtual void popText(const std::string& _text, std::int32_t _x, std::int32_t _y, std::uint32_t _color,
                         std::int32_t _size, double _time, bool _isDown, const std::string& _bg,
                         std::int32_t _lift) = 0;
    // A damage or heal number over the hero, drifting away from _srcAvatar when given.
    virtual void popInjuredForAvatar(const std::string& _text, const Avatar& _avatar, std::uint32_t _color,
                                     std::int32_t _size, double _time, const std::string& _bg,
                                     const Avatar* _srcAvatar) = 0;
    // The super-skill banner with the hero's picture and the skill's name.
    virtual void showSkill(const std::string& _skillName, const Avatar& _avatar, const std::string& _bg) = 0;

    // ---- Scene, heads-up display and doors -----------------------------------------------------------
    // Builds the lanes.
    virtual void show(std::int32_t _lines) = 0;
    // Puts the hero's figure into its lane at the depth index (-1 on top, -2 just below).
    virtual void addAvatar(const Avatar& _avatar, std::int32_t _index = 0) = 0;
    // Orders the figures of every lane by depth.
    virtual void sortAvatar() = 0;
    // Takes every figure off the lanes.
    virtual void clearAvatar() = 0;
    // Closes the lanes whose fight is decided. The battle has already given Position::lineOffset and
    // sideOffset the widths of the lanes still fought (at this clock time); the scene only animates it.
    virtual void closeLine() = 0;
    // The win (team 1) or lose sign of a decided lane.
    virtual void addLineSign(std::int32_t _team, std::int32_t _line) = 0;
    // The round counter of the heads-up display.
    virtual void refreshRound(std::int32_t _round) = 0;
    // The fight-start banner, the sudden-death banner.
    virtual void addStartFight() = 0;
    virtual void addDeadMode() = 0;
    // The versus doors close (before the fight) and open (heroes walk in).
    virtual void doorClose() = 0;
    virtual void swapMap() = 0;

    // ---- The fight's course (the scene's optional parts; a view without them shows nothing) -----------
    // The battle runs in automatic mode (the player's auto-play switch).
    virtual bool isAuto() const { return false; }
    // The fight turns run (the speed factor applies) or not.
    virtual void setReady(bool _isReady) { (void)_isReady; }
    // The battle's name on the heads-up display.
    virtual void addName(const std::string& _name) { (void)_name; }
    // The random-encounter banner with the text and the hero.
    virtual void randomIn(const std::string& _text, const Avatar& _avatar) { (void)_text; (void)_avatar; }
    // The lane's background changes to the picture after the delay.
    virtual void changeBg(std::int32_t _line, const std::string& _res, double _delay) {
        (void)_line; (void)_res; (void)_delay;
    }
    // The result: the heads-up display's win sign, the combat sign at (_x, _y), each lane's sign bar.
    virtual void addWinSign(std::int32_t _winner) { (void)_winner; }
    virtual void addCombatSign(std::int32_t _winner, std::int32_t _x, std::int32_t _y) {
        (void)_winner; (void)_x; (void)_y;
    }
    virtual void changeSignBar(std::int32_t _line, std::int32_t _winner) { (void)_line; (void)_winner; }
    // The heads-up display's foreground shows again (a local replay).
    virtual void showForeground() {}
    // The battle leaves the scene: its lanes, figures, effects, texts and signs go (the battle clock
    // is purged by the battle itself).
    virtual void clear() {}
    // A hero the battle drops lets go of its card and figure pieces (its skills and buffs the
    // battle releases itself).
    virtual void releaseHero(Avatar& _avatar) { (void)_avatar; }

    // ---- The heroes' figures ------------------------------------------------------------------------
    // One tween of a hero's figure on the battle clock, taken relative to the figure as it is when
    // the tween is added; a property given as NaN is left as it is.
    struct FigureTween {
        double time = 0;                      // seconds
        double delay = 0;                     // seconds after it is added
        const char* transition = "linear";    // the easing's name ("easeIn", "easeOut", ...)
        double scale = std::numeric_limits<double>::quiet_NaN();      // times the scaleX when added
        double rotation = std::numeric_limits<double>::quiet_NaN();   // radians
        double along = std::numeric_limits<double>::quiet_NaN();      // share of the way to (x, y)
        std::int32_t x = 0;                   // pixels of the lane
        std::int32_t y = 0;
    };
    // The figure stands in a lane of the scene.
    virtual bool figureOnScene(const Avatar& _avatar) const = 0;
    // The figure before a fight: its tweens stopped, shown, opaque, at its display scale and unturned,
    // its health bar frame shown without glow, no buff clips, its backing flattened.
    virtual void figureReady(const Avatar& _avatar) = 0;
    // The acting hero steps forward (its tweens stopped, scaled up, on top of its lane, its icon
    // refreshed).
    virtual void figureFocus(const Avatar& _avatar) = 0;
    // The figure settles on its place (offset, pos) at its display scale.
    virtual void figureSettle(const Avatar& _avatar) = 0;
    // The figure at a pixel point of its lane, at once.
    virtual void figurePlace(const Avatar& _avatar, std::int32_t _x, std::int32_t _y) = 0;
    // The figure on top of its lane.
    virtual void figureToFront(const Avatar& _avatar) = 0;
    virtual void figureTween(const Avatar& _avatar, const FigureTween& _tween) = 0;
    // The figure moves to a pixel point of its lane within _time after _delay.
    virtual void figureMove(const Avatar& _avatar, std::int32_t _x, std::int32_t _y, double _time,
                            double _delay) = 0;
    // A short pulse of a hero moved or healed by another.
    virtual void figurePulse(const Avatar& _avatar, double _delay) = 0;
    // A lane change: the figure shrinks to nothing within 1.4 / 3 s after _shrinkDelay and regrows to
    // its display scale within 1.4 / 3 s after _regrowDelay.
    virtual void figureReline(const Avatar& _avatar, double _shrinkDelay, double _regrowDelay) = 0;
    // The attacker's lunge toward a target (or a pixel x), and a dodge.
    virtual void attackTween(const Avatar& _a1, const Avatar* _a2, std::int32_t _x, double _delay) = 0;
    virtual void missTween(const Avatar& _avatar) = 0;
    // The range marker around the acting hero (the attack range in positions); hiding it also puts
    // the figure upright at its display scale.
    virtual void showRange(const Avatar& _avatar, std::int32_t _range) = 0;
    virtual void followRange(const Avatar& _avatar) = 0;
    virtual void hideRange(const Avatar& _avatar) = 0;
    // The health bar at a new value (_isInit before a fight: no hop).
    virtual void refreshHp(const Avatar& _avatar, std::int32_t _hp, bool _isInit = false) = 0;
    virtual void hideActionNum(const Avatar& _avatar) = 0;
    // Buff clips on the figure.
    virtual void showBuff(const Avatar& _avatar, const Buff& _buff) = 0;
    virtual void removeBuffClip(const Avatar& _avatar, const Buff& _buff) = 0;
    virtual void clearBuffClips(const Avatar& _avatar) = 0;
    // The figure's exit: at once at the fastest speed, else a fade or (with an attacker) the
    // overkill flight; the drop bag when the hero drops.
    virtual void deadFast(const Avatar& _avatar) = 0;
    virtual void deadFade(const Avatar& _avatar, const Avatar* _srcAvatar) = 0;
    // The blessing's fade-out and return.
    virtual void blessFade(const Avatar& _avatar) = 0;
    virtual void blessCure(const Avatar& _avatar, std::int32_t _hp) = 0;

    // ---- Set-up and formation -------------------------------------------------------------------------
    // The number of speed levels (factors 1, 2, 4, 10).
    static constexpr std::int32_t SPEED_LEVELS = 4;
    // The lanes' backgrounds.
    virtual void initBg() = 0;
    // The lane foregrounds and the heads-up display (its foreground hidden); the player may pick speed
    // levels up to _canFpsLv, and with _clamp the current level drops to it when above.
    virtual void initUi(std::int32_t _canFpsLv, bool _clamp) = 0;
    // Stops the running effects (the automatic formation starts afresh).
    virtual void clearEffects() = 0;
    // The figure's scale becomes 0 at once (before its entrance); later it grows to its normal scale
    // within _time ("easeOutBack").
    virtual void figureShrink(const Avatar& _avatar) = 0;
    virtual void figureGrow(const Avatar& _avatar, double _time, const std::string& _transition = "easeOutBack") = 0;
    // The figure is hidden (enemies until the battle starts).
    virtual void figureHide(const Avatar& _avatar) = 0;
    // The figure's pixel column becomes _x: sliding within 0.8 s ("easeInOut") with _isTween, else at once.
    virtual void figureSlideX(const Avatar& _avatar, std::int32_t _x, bool _isTween) = 0;
};

}  // namespace com::pelvan::game::module::map
