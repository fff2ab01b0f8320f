#pragma once
// The top overlay of the game (one per process): above every stage layer of the game root, with
// the effect layer (`animationLayer`, clock `jugglerA`) under the tutorial's layer (`guideLayer`,
// clock `jugglerG`). The overlay advances both clocks itself, only while `isPlay` is true (a
// centred dialog holds them). The tutorial draws each step here: a dimming mask with or without a
// hole, the tapping pointer, a drag demonstration, a story box with a speaking hero, the teleport
// scenes, the guide buttons and the comic pages (LayoutUICartoon).
//
// Touches: the overlay is the root's top child, so a touch reaches the screens below only where
// no visible, touchable object of the overlay lies (hit tests go by bounds; alpha 0 still takes
// touches). Masks with a usable hole are untouchable and framed by four invisible quads.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace engine::animation { class Juggler; }
namespace engine::display { class Image; class Quad; class DisplayObject; }
namespace engine::events { class Event; }
namespace com::pelvan::game::ui::element { class HtmlTextField; class ZAV_Button; class ZAV_TextPop; }
namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::ui::stage {

class LayoutUIAnimation : public engine::display::Sprite {
public:
    static constexpr const char* GUIDE_CLICK = "guideClick";
    static constexpr const char* GUIDE_MOUSE = "guideMouse";
    // The button that leaves a hero reveal once it has played (its only way on).
    static constexpr const char* REVEAL_CONTINUE = "revealContinue";
    static constexpr int FONT_SIZE = 25;
    static constexpr double TRANSMISSION_SPEED = 0.5;
    static constexpr double LEAF_SPEED = 1.0;
    static constexpr double ARROWHEAD_ROTATION = -2.0;
    static constexpr int OFFSET_Y = 45;
    static constexpr int POP_Y = 30;
    static constexpr int POP_DIS = 100;
    static constexpr int POP_DIS_Y = 80;
    static constexpr double POP_TIME = 0.9;
    static constexpr double POP_TIME_MIN = 0.1;
    static constexpr double DURATION_TIME = 0.4;
    static constexpr double ALPHA_TIME = 0.4;
    // A tap counts when it comes more than this after `lastTime`.
    static constexpr double TAP_GUARD_MS = 600;
    // The special text whose plain tip fades in late with a burst of streaks.
    static constexpr int STREAK_TEXT = 44799;

    // Milliseconds (platform::utils::getTimer) at which touch-to-continue was armed or last
    // advanced; unset (NaN) until a step or a comic arms it, and taps are ignored until then.
    static inline double lastTime = std::numeric_limits<double>::quiet_NaN();
    static inline bool isPlay = true;

    static LayoutUIAnimation& getOnlyExample();
    static std::shared_ptr<LayoutUIAnimation> getOnlyExamplePtr();
    static bool exists();
    // The test build's own buttons over the tutorial's steps (next, again, the test battle, clear
    // the store), those made so far; none in a player's build.
    std::vector<engine::display::DisplayObject*> testerButtons() const;
    // Fills the slots through which the game reaches the overlay.
    static void install();
    static void resetForTests();
    // Lets go of the battle onTest started (the application's end calls it while the battle
    // clock and the engine still exist).
    static void releaseTestBattle();

    ~LayoutUIAnimation() override;
    // The overlay lives for the whole run: a root emptied with disposal (the end of the intro)
    // only takes it off the stage, and its next user adds it again.
    void dispose() override {}

    // ---- The layer ----
    bool show();
    void clear(bool _checkGuide = false);
    void clearAnimationLayer();
    // A battle is readied: the effect layer is emptied; while the main tutorial "A" runs, the step
    // that led into the fight is done with too, so its mask does not come back over the result
    // screen and take the taps its buttons need.
    void fightReadied();
    void hideAnimationLayer();
    void showAnimationLayer();
    // The completion of every effect's and scene's last tween: removes and disposes the object.
    void removeSelf(const std::shared_ptr<engine::display::DisplayObject>& _obj);
    static void removeSelfDispose(engine::events::Event* _e);
    void removedFromStage();
    // Touch-to-continue of story steps and comic pages; a touch on one of the overlay's own buttons
    // is left to that button.
    void onTouch(engine::events::Event* _event);
    // Restarts the teleport-in scene; nothing attaches it.
    void onTransmission(engine::events::Event* _event);
    void rePanel();
    void nextStep();
    void onEnterFrame(engine::events::Event* _e);
    // Advances both clocks by `seconds`, as a frame does while `isPlay`.
    void advance(double seconds);

    // ---- Tutorial steps ----
    void addMaskAndStory(const platform::Value& _obj = platform::Value::null(), bool _isStory = false,
                         bool _isWait = false, double _delay = 0);
    void addMaskAndStory2(const platform::Value& _obj, bool _isStory, bool _isWait);
    void addStory(const platform::Value& _story);
    void addArrowhead(int _x, int _y, int _yOffset = 0);
    std::shared_ptr<engine::display::Sprite> getArrowhead() const { return m_arrowhead; }
    void addNextSkip();
    void onSkip();
    void goSkip();
    void onNext();
    void onReplay();
    void onTest();
    void onStoreClear();
    void popEZ(double _xPer0, double _yPer0, double _xPer1, double _yPer1, double _rotation = -1, double _scale = 1,
               double _delay = 0);

    // ---- Teleport scenes ----
    void transmission1();
    void transmission2();
    void removeTransmission();

    // ---- Drag demonstration ----
    void addMouseDemo(const platform::Value& _obj);

    // ---- Pointer, heartbeat, leaves ----
    void addShake(int _x, int _y, double _delay = 0.4, bool _hasClick = true, const std::string& _id = GUIDE_MOUSE);
    void shake(const std::shared_ptr<engine::display::DisplayObject>& _target, int _x1, int _x2, double _time);
    void showShake(bool _show = true);
    void hideShake();
    static void heartbeat(const std::shared_ptr<engine::display::DisplayObject>& _target, double _scale1, double _scale2,
                          double _time, double _wait = 0, engine::animation::Juggler* _juggler = nullptr);
    std::shared_ptr<engine::display::Image> newLeaf();
    void addLeafsIn(int _count);
    void leafsShake();
    void leafsOut();

    // ---- Comic pages ----
    void addCartoon(const platform::Value& _obj, const std::string& _res, int _end = 2147483647);

    // ---- Effects over every screen (LayoutUIAnimation.words.cpp, .effects.cpp, .reveal.cpp) ----
    // Each starts at once and returns; its steps run on `jugglerA` and its pieces leave through
    // removeSelf, or all together when the effect layer is cleared. Without a game root nothing
    // is made (null, or 0 seconds).
    // A banner of one line of coloured text (Tools::formatLineX markers) at `_yPer` (|h| < 2: a
    // share of the screen height, else pixels): grows in over 0.3 s after `_delay`, stays
    // `_time` s, then rises 30 px while it fades over 0.3 s.
    std::shared_ptr<engine::display::Sprite> popWords(const std::string& _str, double _time = 2, double _yPer = 0.5,
                                                      double _delay = 0);
    // The big letter banner of the text id `_name` in choreography `_type` (1 jump, 2 converge,
    // 3 ring; any other: the background clip alone), held `_wait` s longer. "50006" (the level
    // up) first clears the tutorial overlay and offers the app rating, even without a root.
    std::shared_ptr<engine::display::Sprite> popSuperWord(const std::string& _name, int _type = 1, double _yPer = 0.5,
                                                          double _delay = 0, double _wait = 0);
    // The effect clip `_eId` centred at (`_x`, `_y`): played once at `_rate` x 15 frames a second
    // after `_delay` with `_sound` (`_time` < 0), or its first frame held `_time` s and faded. The
    // effect's length in seconds; 0 when nothing shows.
    double popEffect(const std::string& _eId, int _x, int _y, double _scale = 1, double _time = -1, double _rate = 1,
                     double _delay = 0, const std::string& _sound = "");
    // A row of `_num1` filled stars after `_num2` empty positions (right to left), 88 x `_scale`
    // apart, at `_yPer` (a share of the height below 1, else pixels); `_rate` above 1 is the fast
    // mode without rolling or sounds. The row stays until the layer is cleared.
    std::shared_ptr<engine::display::Sprite> popStars(int _num1, int _num2, double _scale = 1, double _yPer = 0.5,
                                                      double _delay = 0, double _rate = 1, bool _hasBg = true);
    // A floating number at (`_x1`, `_y1`) kept inside the battle field; (`_x2`, `_y2`) is unused.
    void popInjured(const std::string& _str, int _x1, int _y1, int _x2, int _y2, std::uint32_t _color = 0xFF4040,
                    std::uint32_t _size = 20, double _time = -1, const std::string& _bgStr = "");
    // The full-screen reveal of new heroes: `_avatars` is an array of heroes or a record of hero
    // records keyed by instance id; `_type` the reveal kind (0 to 5). The time after the call at
    // which its finishing button shows; 0 without a game root.
    double popCasino(const platform::Value& _avatars, int _type = 0, double _delay = 0,
                     const std::string& _bgUiName = "m006");
    // The prompt to share a first five- or six-star hero (channels with a share, sharing on, once
    // per player name and star class on this device).
    void showTipShare(const std::shared_ptr<module::avatar::Avatar>& avatar);
    // Fills the overlay slots (OverlayHooks) with the effects above; install() calls it.
    static void installEffects();

    // ---- Parts, for the tutorial, the effects and tests ----
    engine::animation::Juggler& jugglerA() { return *m_jugglerA; }
    engine::animation::Juggler& jugglerG() { return *m_jugglerG; }
    const std::shared_ptr<engine::display::Sprite>& animationLayer() const { return m_animationLayer; }
    const std::shared_ptr<engine::display::Sprite>& guideLayer() const { return m_guideLayer; }
    std::string tempUIName;

    std::shared_ptr<engine::display::Sprite> m_transmission;
    std::shared_ptr<engine::display::Sprite> m_arrowhead;
    std::shared_ptr<engine::display::Image> m_arrowheadImg;
    std::shared_ptr<engine::display::Sprite> m_click;
    std::shared_ptr<engine::display::Image> m_clickImg;
    std::shared_ptr<engine::display::Image> m_mask;
    std::shared_ptr<engine::display::Quad> m_quad;
    std::shared_ptr<engine::display::Sprite> m_leafs;
    std::shared_ptr<element::HtmlTextField> m_infoTf;
    std::shared_ptr<element::ZAV_TextPop> m_infoPop;
    std::shared_ptr<element::ZAV_Button> m_next, m_replay, m_skip, m_test, m_storeClear;
    // The invisible frame around a usable hole (types 1 and 2).
    std::shared_ptr<engine::display::Sprite> m_frame;
    bool touchArmed() const { return m_touchArmed; }

private:
    LayoutUIAnimation();
    void init();
    void armTouch();
    void disarmTouch();
    void releaseStep();
    std::shared_ptr<engine::display::Sprite> addFrame(double lx, double lw, double rx, double rw, double tx, double tw,
                                                      double th, double by, double bh);
    std::shared_ptr<engine::display::DisplayObject> self();

    std::unique_ptr<engine::animation::Juggler> m_jugglerA;
    std::unique_ptr<engine::animation::Juggler> m_jugglerG;
    std::shared_ptr<engine::display::Sprite> m_animationLayer;
    std::shared_ptr<engine::display::Sprite> m_guideLayer;
    bool m_touchArmed = false;
    bool m_frameListening = false;
};

}  // namespace com::pelvan::game::ui::stage
