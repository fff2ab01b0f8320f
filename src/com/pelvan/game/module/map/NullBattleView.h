#pragma once
// A battle view that shows nothing: for headless replays and tests.
//
// It counts every call by operation and answers the measuring questions from a duration model:
// either every duration 0, or clip lengths from a table of frame counts by art name (the effect id
// without its last two characters), with the effect player's rules: a self effect lasts frames / 15
// s, a bullet flies distance / 100 x 0.16 s divided by 1.3^(power - 5) (at least 0.25 s when
// measured or when it does not move), a clip at a point lasts frames / (rate x 15) s (0.5 s for a
// single frame) or its given time. At the fastest speed level self effects and bullets answer 0,
// in the measuring form too, and clips at a point answer 0 while the fight runs. An art name the
// table lacks has no clip: 0 (a bullet still flies).
//
// Hero points come from the heroes' battle coordinates (Position), as the scene places figures.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "com/pelvan/game/module/map/BattleView.h"

namespace com::pelvan::game::module::map {

class NullBattleView : public BattleView {
public:
    enum class Call : std::size_t {
        AddSelfForAvatar, AddBullet, AddBulletForAvatar, AddBulletForAvatarOnly, AddEffect, AddEffectForAvatar,
        AddPathForAvatarOnly, AddSound, PlaySound, PopTextForAvatar, PopText, PopInjuredForAvatar, ShowSkill,
        Show, AddAvatar, SortAvatar, ClearAvatar, CloseLine, AddLineSign, RefreshRound, AddStartFight,
        AddDeadMode, DoorClose, SwapMap, FigureReady, FigureFocus, FigureSettle, FigurePlace, FigureToFront,
        FigureTween, FigureMove, FigurePulse, FigureReline, AttackTween, MissTween, ShowRange, FollowRange, HideRange,
        RefreshHp, HideActionNum, ShowBuff, RemoveBuffClip, ClearBuffClips, DeadFast, DeadFade, BlessFade,
        BlessCure, InitBg, InitUi, ClearEffects, FigureShrink, FigureGrow, FigureHide, FigureSlideX, Count_
    };

    // Every duration 0.
    NullBattleView();
    // Clip lengths from frame counts by art name ("E_2015" for "E_2015_8").
    explicit NullBattleView(std::unordered_map<std::string, std::int32_t> _frames);
    ~NullBattleView() override;

    // The speed level, 0 to 3 (factors 1, 2, 4, 10), and whether the fight turns run.
    std::int32_t fpsLv = 1;
    bool isReady = false;
    // The highest speed level the player may pick (set by initUi).
    std::int32_t canFpsLv = SPEED_LEVELS - 1;
    // Whether the heroes' showing steps are scheduled (and so counted when they run). Off, a replay
    // runs the rules' calls alone: the game state is the same, the clock runs fewer calls.
    bool stepsShown = true;

    // Calls of one operation so far; all calls.
    std::int32_t calls(Call _call) const noexcept { return mCalls[static_cast<std::size_t>(_call)]; }
    std::int32_t totalCalls() const noexcept;
    void resetCalls() noexcept { mCalls.fill(0); }

    bool showsSteps() const override { return stepsShown; }
    bool isFast() const override;
    bool isFastest() const override;

    double addSelfForAvatar(const std::string& _eId, const Avatar& _avatar, bool _isCheck = false,
                            const std::string& _sound = "self", std::int32_t _line = -1) override;
    double addBullet(const std::string& _eId1, const std::string& _eId2, std::int32_t _x1, std::int32_t _y1,
                     std::int32_t _x2, std::int32_t _y2, bool _isCheck = false,
                     const Avatar* _avatar = nullptr) override;
    double addBulletForAvatar(const std::string& _eId1, const std::string& _eId2, const Avatar& _a1,
                              const Avatar& _a2, bool _isCheck = false) override;
    double addBulletForAvatarOnly(const std::string& _eId1, const std::string& _eId2, const Avatar& _a1,
                                  std::int32_t _xo, std::int32_t _yo, bool _isCheck = false) override;
    double addEffect(const std::string& _eId, std::int32_t _x, std::int32_t _y, double _rotation = 0,
                     double _time = -1, double _rate = 1, bool _isFront = true) override;
    void addEffectForAvatar(const std::string& _eId, const Avatar& _avatar, double _rotation = 0, double _time = -1,
                            double _rate = 1, std::int32_t _line = -1) override;
    void addPathForAvatarOnly(const std::string& _eId, const Avatar& _a1, std::int32_t _xo, std::int32_t _yo,
                              double _time) override;
    void addSound(const std::string& _eId) override;
    void playSound(const std::string& _name, double _vol = -1) override;

    void popTextForAvatar(const std::string& _text, const Avatar& _avatar, std::uint32_t _color = 0xFF4040,
                          std::int32_t _size = 20, double _time = -1, const std::string& _bg = {},
                          std::int32_t _lift = 30) override;
    void popText(const std::string& _text, std::int32_t _x, std::int32_t _y, std::uint32_t _color,
                 std::int32_t _size, double _time, bool _isDown, const std::string& _bg,
                 std::int32_t _lift) override;
    void popInjuredForAvatar(const std::string& _text, const Avatar& _avatar, std::uint32_t _color,
                             std::int32_t _size, double _time, const std::string& _bg,
                             const Avatar* _srcAvatar) override;
    void showSkill(const std::string& _skillName, const Avatar& _avatar, const std::string& _bg) override;

    void show(std::int32_t _lines) override;
    void addAvatar(const Avatar& _avatar, std::int32_t _index = 0) override;
    void sortAvatar() override;
    void clearAvatar() override;
    void closeLine() override;
    void addLineSign(std::int32_t _team, std::int32_t _line) override;
    void refreshRound(std::int32_t _round) override;
    void addStartFight() override;
    void addDeadMode() override;
    void doorClose() override;
    void swapMap() override;

    // Every figure stands on the scene.
    bool figureOnScene(const Avatar& _avatar) const override;
    void figureReady(const Avatar& _avatar) override;
    void figureFocus(const Avatar& _avatar) override;
    void figureSettle(const Avatar& _avatar) override;
    void figurePlace(const Avatar& _avatar, std::int32_t _x, std::int32_t _y) override;
    void figureToFront(const Avatar& _avatar) override;
    void figureTween(const Avatar& _avatar, const FigureTween& _tween) override;
    void figureMove(const Avatar& _avatar, std::int32_t _x, std::int32_t _y, double _time, double _delay) override;
    void figurePulse(const Avatar& _avatar, double _delay) override;
    void figureReline(const Avatar& _avatar, double _shrinkDelay, double _regrowDelay) override;
    void attackTween(const Avatar& _a1, const Avatar* _a2, std::int32_t _x, double _delay) override;
    void missTween(const Avatar& _avatar) override;
    void showRange(const Avatar& _avatar, std::int32_t _range) override;
    void followRange(const Avatar& _avatar) override;
    void hideRange(const Avatar& _avatar) override;
    void refreshHp(const Avatar& _avatar, std::int32_t _hp, bool _isInit = false) override;
    void hideActionNum(const Avatar& _avatar) override;
    void showBuff(const Avatar& _avatar, const Buff& _buff) override;
    void removeBuffClip(const Avatar& _avatar, const Buff& _buff) override;
    void clearBuffClips(const Avatar& _avatar) override;
    void deadFast(const Avatar& _avatar) override;
    void deadFade(const Avatar& _avatar, const Avatar* _srcAvatar) override;
    void blessFade(const Avatar& _avatar) override;
    void blessCure(const Avatar& _avatar, std::int32_t _hp) override;

    void initBg() override;
    void initUi(std::int32_t _canFpsLv, bool _clamp) override;
    void clearEffects() override;
    void figureShrink(const Avatar& _avatar) override;
    void figureGrow(const Avatar& _avatar, double _time, const std::string& _transition = "easeOutBack") override;
    void figureHide(const Avatar& _avatar) override;
    void figureSlideX(const Avatar& _avatar, std::int32_t _x, bool _isTween) override;

    // The duration rules, for a point-to-point flight and an art name.
    double bulletTime(const std::string& _eId1, double _distance, bool _isCheck) const;
    // Frame count of the art name's clip; 0 when the table has none (or all durations are 0).
    std::int32_t framesOf(const std::string& _artName) const;

protected:
    // The hero's point on the effect layer: its lane's centre plus its offset, and its position.
    virtual void pointOf(const Avatar& _avatar, std::int32_t _line, std::int32_t& _x, std::int32_t& _y) const;

private:
    void count(Call _call) noexcept { ++mCalls[static_cast<std::size_t>(_call)]; }

    bool mAllZero = true;
    std::unordered_map<std::string, std::int32_t> mFrames;
    std::array<std::int32_t, static_cast<std::size_t>(Call::Count_)> mCalls{};
};

}  // namespace com::pelvan::game::module::map
