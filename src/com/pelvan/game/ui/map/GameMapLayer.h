#pragma once
// The battle scene: one long-lived object (getOnlyExample) that owns the scene's root sprite, the
// layers under it and one sprite per lane, and shows the battle through the BattleView interface.
// It is not itself a display object.
//
// Scene tree, bottom to top: mapStage holds mgLayer (the lane sprites, lane 0 first), lineLayer
// (separators), effectLayer, uiLayer (the heads-up display's place) and infoLayer. Each lane sprite
// holds its background, its shadow layer and its hero layer; its x is the lane's centre and its clip
// rectangle shows one lane's width.
//
// Time: everything timed in a battle runs on the battle clock (GameMap::clock()); delayCall and
// addTween are that clock's. Every frame the scene advances it by the frame's passed time, times
// the speed factor of the chosen level while the fight turns run (isReady); it stands still while
// isPlay is false (a pop-up is open) or the scene is hidden. Screens and dialogs keep running on
// the engine's default juggler.
//
// Lanes are checked: getLineSpr and getLineBg answer null and getLineX 0 for a lane that show did
// not build (a hero relined to no lane), and the scene skips such lanes.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/BattleView.h"
#include "platform/geom/Rectangle.h"

namespace engine::animation { class Juggler; class Tween; }
namespace engine::display { class DisplayObject; class Sprite; }
namespace engine::events { class EnterFrameEvent; }

namespace com::pelvan::game::ui::map {

class AvatarLayer;
class BaseLayer;
class BgLayer;
class EffectLayer;
class InfoLayer;
class LineLayer;
class ShadowLayer;
class DoorLayer;
class UiLayer;

class GameMapLayer : public module::map::BattleView {
public:
    using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;

    // One lane: background, shadow layer, hero layer, clip rectangle (relative to the lane sprite),
    // lane sprite, in that order.
    struct LineEntry {
        std::shared_ptr<BgLayer> bg;
        std::shared_ptr<ShadowLayer> shadow;
        std::shared_ptr<AvatarLayer> avatar;
        platform::geom::Rectangle rect;
        std::shared_ptr<engine::display::Sprite> spr;
    };

    // ---- Statics ------------------------------------------------------------------------------------
    // The speed factor of each speed level.
    static constexpr std::array<std::int32_t, 4> FPS_LIST{1, 2, 4, 10};
    // The current speed level (an index into FPS_LIST); it and canFpsLv and isAuto_ keep their
    // values from battle to battle.
    static inline std::int32_t fpsLv = 1;
    // The highest speed level the player may choose in this battle.
    static inline std::int32_t canFpsLv = 1;
    // Auto-play (the view's isAuto() answers it; the name is the interface's).
    static inline bool isAuto_ = false;
    // The battle clock runs only while this is true.
    static inline bool isPlay = true;
    // The fight turns run: the speed factor applies only then.
    static inline bool isReady = false;
    // The speed level is 2 or 3; the last one (static forms of the view's isFast and isFastest).
    static bool isFast_() noexcept;
    static bool isFastest_() noexcept;
    // Switches auto-play: on shows the words of text 32003, off those of text 32004 and dispatches
    // "autoOff" on the game's event bus; the same value again does nothing.
    static void setAuto(bool _isAuto);

    // The one scene, made on first use.
    static GameMapLayer* getOnlyExample();
    // The scene when it has been made, else null (makes nothing).
    static GameMapLayer* madeExample();
    // Makes the scene the battle's view and fills the widget kit's and the root's battle slots.
    static void install();
    // The battle clock stands still while a dialog is shown (the pop-up manager's s_battlePlay);
    // part of install.
    static void holdUnderDialogs();
    // Drops the scene and the statics back to their start values.
    static void resetForTests();

    // The battle figure of a hero (its sprite): install fills it with the hero's own figure
    // (Avatar::fightRes); tests may put another. Empty, or a null answer: the hero shows no figure.
    static inline std::function<DisplayObjectPtr(const Avatar&)> figureOf;

    ~GameMapLayer() override;
    GameMapLayer(const GameMapLayer&) = delete;
    GameMapLayer& operator=(const GameMapLayer&) = delete;

    // ---- Fields -------------------------------------------------------------------------------------
    std::shared_ptr<BaseLayer> mapStage;
    // One entry per lane; empty until show and again after clear.
    std::optional<std::vector<LineEntry>> lineLayerList;
    std::shared_ptr<BaseLayer> mgLayer;
    std::shared_ptr<LineLayer> lineLayer;
    std::shared_ptr<EffectLayer> effectLayer;
    std::shared_ptr<UiLayer> uiLayer;
    std::shared_ptr<InfoLayer> infoLayer;
    // The battle clock's juggler.
    const std::shared_ptr<engine::animation::Juggler>& juggler() const;

    // ---- The scene ----------------------------------------------------------------------------------
    // Builds the layer stack (the constructor runs it).
    void init();
    // Builds `_lines` lanes and makes the scene visible.
    void show(std::int32_t _lines) override;
    // The lane's sprite, background, and the sprite's x truncated (null, null and 0 for a lane that
    // does not exist).
    std::shared_ptr<engine::display::Sprite> getLineSpr(std::int32_t _line) const;
    std::shared_ptr<BgLayer> getLineBg(std::int32_t _line) const;
    std::int32_t getLineX(std::int32_t _line) const;
    // The lane's entry, or null.
    const LineEntry* lineEntry(std::int32_t _line) const;
    // The hero's figure into its lane's hero layer at the depth index (-1 on top, -2 just below;
    // clamped); nothing before show, for a lane without an entry or a hero without a figure.
    void addAvatar(const Avatar& _avatar, std::int32_t _index = 0) override;
    void addFigure(const DisplayObjectPtr& _figure, std::int32_t _line, std::int32_t _index = 0);
    void sortAvatar() override;
    // Takes every figure off the lanes (none disposed).
    void clearAvatar() override;
    // The backgrounds of every lane.
    void initBg() override;
    // The lanes and the separators above the fight area, then sliding down into place on the battle
    // clock within 1.2 s.
    void startMg();
    void moveMg();
    // Closes the decided lanes (doors, sounds, the sign bar) and slides the open ones into the space.
    // The battle has already set the lane widths it rules by; this only animates.
    void closeLine() override;

    // ---- The battle clock ---------------------------------------------------------------------------
    // Runs `call` with the arguments after `delay` seconds of battle time (at once for 0 or less).
    template <class... A>
    void delayCall(engine::utils::Callback call, double delay, A&&... args) {
        clock().delayCall(std::move(call), delay, std::forward<A>(args)...);
    }
    // The battle clock (the running battle's, GameMap::clock()).
    static module::map::BattleClock& clock() noexcept;
    void addTween(std::shared_ptr<engine::animation::Tween> tween);
    // Advances the battle clock by the frame's battle time.
    void onEnterFrame(engine::events::EnterFrameEvent* e);
    // Ends the battle on the scene: the clock purged, the lanes gone, every layer cleared.
    void clear() override;
    void releaseHero(Avatar& _avatar) override;

    // ---- The view ---------------------------------------------------------------------------------
    bool isFast() const override { return isFast_(); }
    bool isFastest() const override { return isFastest_(); }
    bool isAuto() const override { return isAuto_; }
    void setReady(bool _isReady) override { isReady = _isReady; }
    void initUi(std::int32_t _canFpsLv, bool _clamp) override;
    void changeBg(std::int32_t _line, const std::string& _res, double _delay) override;
    void clearEffects() override;
    bool figureOnScene(const Avatar& _avatar) const override;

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
    void addLineSign(std::int32_t _team, std::int32_t _line) override;
    void refreshRound(std::int32_t _round) override;
    void addStartFight() override;
    void addDeadMode() override;
    void randomIn(const std::string& _text, const Avatar& _avatar) override;
    void addCombatSign(std::int32_t _winner, std::int32_t _x, std::int32_t _y) override;
    void doorClose() override;
    void swapMap() override;

    // ---- Heads-up display and versus doors (UiLayer, DoorLayer) ----------------------------------------
    // The versus doors; attached to the root screen only while they play.
    std::shared_ptr<DoorLayer> doorLayer;
    void addName(const std::string& _name) override;
    void addWinSign(std::int32_t _winner) override;
    void changeSignBar(std::int32_t _line, std::int32_t _winner) override;
    void showForeground() override;

    // The hero's own health bar and action number (Avatar::refreshHp, Avatar::hideActionNum).
    void refreshHp(const Avatar& _avatar, std::int32_t _hp, bool _isInit) override;
    void hideActionNum(const Avatar& _avatar) override;

    // ---- The figures' steps (GameMapLayer.figures.cpp) -----------------------------------------------
    // Every step works on the hero's figure (figureOf) and its parts; a hero without a figure shows
    // nothing. Tweens and later steps run on the battle clock, effects go to the effect layer.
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
    // The range marker stands in the figure's lane layer, below the figures.
    void showRange(const Avatar& _avatar, std::int32_t _range) override;
    void followRange(const Avatar& _avatar) override;
    void hideRange(const Avatar& _avatar) override;
    void showBuff(const Avatar& _avatar, const Buff& _buff) override;
    void removeBuffClip(const Avatar& _avatar, const Buff& _buff) override;
    void clearBuffClips(const Avatar& _avatar) override;
    void deadFast(const Avatar& _avatar) override;
    void deadFade(const Avatar& _avatar, const Avatar* _srcAvatar) override;
    void blessFade(const Avatar& _avatar) override;
    void blessCure(const Avatar& _avatar, std::int32_t _hp) override;
    void figureShrink(const Avatar& _avatar) override;
    void figureGrow(const Avatar& _avatar, double _time, const std::string& _transition = "easeOutBack") override;
    void figureHide(const Avatar& _avatar) override;
    void figureSlideX(const Avatar& _avatar, std::int32_t _x, bool _isTween) override;
    // The drop bag of a dying hero (deadFade shows it): a burst and the bag at the figure, which
    // flies to the bag icon 1.5 s later (dropFade).
    void drop(const Avatar& _avatar);
    void dropFade(const Avatar& _avatar);
    // The point the drop bag flies to (the bag icon's corner of the fight area).
    static constexpr std::int32_t BAG_X = 40;
    // The heads-up display's bag icon, which swells when a bag arrives; unset or null: no icon.
    std::function<DisplayObjectPtr()> bagIcon;

private:
    GameMapLayer();
};

}  // namespace com::pelvan::game::ui::map
