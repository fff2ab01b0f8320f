#pragma once
// The battle scene's layer of floating texts, banners and announcements.
//
// Damage and healing numbers fly away from the attacker in a short arc; words (states, buffs,
// misses, skill names) pop up over a hero and drift; a timed effect clip stands still and fades.
// The super-skill and random-hero banners fill the fight area for 2.4 s; the fight-start banner,
// the sudden-death announcement (with its change of music and a shower of effects) and the result
// signs play over the battle. Every piece is a little display tree of its own that animates with
// tweens on the battle clock (GameMap::clock()), so the battle's speed and pause apply to it, and
// that removes and disposes itself after its last tween; the result sign's emblem and blades stay
// until the layer is cleared. Texts never queue or move apart: callers spread them in time. All
// operations return at once; decorative draws take the display random source.
//
// Coordinates are the layer's own, y downwards; floating texts are kept inside the fight area
// (Position::FIGHT_WIDTH x FIGHT_HEIGHT). Colours are 0xRRGGBB, times battle seconds.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/map/BaseLayer.h"

namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::ui::map {

class EffectLayer;

class InfoLayer : public BaseLayer {
public:
    using Avatar = module::avatar::Avatar;

    InfoLayer();
    ~InfoLayer() override;

    // The scene's effect layer, where the sudden-death shower plays (not owned; unset: no shower
    // effects, the sounds still play).
    EffectLayer* effectLayer = nullptr;

    // ---- Floating texts ----
    // The word _str popped at (_x, _y): it springs into place 45 px above the point (below with
    // _isDown) while its holder drifts _popY px further, stands _time s (0.4 when negative) plus a
    // tenth of a second per character, then fades in 0.4 s. _bgStr names a background picture
    // ("critBg" swells with the word in the number font). _time 2147483647 keeps it until cleared.
    virtual void popText(const std::string& _str, std::int32_t _x, std::int32_t _y, std::uint32_t _color = 0xFF4040,
                         std::int32_t _size = 20, double _time = -1, bool _isDown = false,
                         const std::string& _bgStr = {}, std::int32_t _popY = 30);
    // popText at the hero's point, downwards for a hero of team 1.
    virtual void popTextForAvatar(const std::string& _str, const Avatar& _avatar, std::uint32_t _startColor = 0xFF4040,
                                  std::int32_t _size = 20, double _time = -1, const std::string& _bgStr = {},
                                  std::int32_t _popY = 30);
    // The text flown in an arc from (_x1, _y1) to (_x2, _y2) over _time + 0.9 s (_time 0.4 when
    // negative), swelling and then shrinking away.
    virtual void popInjured(const std::string& _str, std::int32_t _x1, std::int32_t _y1, std::int32_t _x2,
                            std::int32_t _y2, std::uint32_t _color = 0xFF4040, std::int32_t _size = 20,
                            double _time = -1, const std::string& _bgStr = {});
    // popInjured from the hero's point 100 px straight away from _srcAvatar (without one: down for
    // a hero of team 1, up otherwise).
    virtual void popInjuredForAvatar(const std::string& _str, const Avatar& _avatar, std::uint32_t _color = 0xFF4040,
                                     std::int32_t _size = 20, double _time = -1, const std::string& _bgStr = {},
                                     const Avatar* _srcAvatar = nullptr);
    // The clip _eId at 30 frames a second: played once on top (_time negative; answers frames / 30)
    // or standing on its first frame at the bottom for _time s, fading over its last tenth
    // (answers _time). No clip: 0. _rotation is not applied.
    virtual double addEffect(const std::string& _eId, std::int32_t _x, std::int32_t _y, double _rotation = 0,
                             double _time = -1);
    virtual void addEffectForAvatar(const std::string& _eId, const Avatar& _avatar, double _rotation = 0,
                                    double _time = -1);

    // ---- Banners ----
    // The super-skill banner: the fight area darkens, the hero's portrait slides through from the
    // left, the strip _bgRes narrows in and the skill name flies in from the right; gone at 2.4 s.
    virtual void showSkill(const std::string& _str, const Avatar& _avatar, const std::string& _bgRes);
    // The random-hero banner: the same, mirrored, with the strip "skill1Bg" and the text _str.
    virtual void randomIn(const std::string& _str, const Avatar& _avatar);

    // ---- Announcements ----
    // The fight-start banner, gone at 1.2 s.
    virtual void addStartFight();
    // The sudden-death announcement: the banner (gone at 2.3 s) with the sound "skill0", the battle
    // music "combat5" from 0.1 s, and ten effects with the sound "E_9017" 0.1 s apart from 2.1 s.
    virtual void addDeadMode();
    // The result sign centred on (_x, _y): the victory emblem with rays (gone at 4.8 s) and blades
    // for team 1, the defeat sign for any other team.
    virtual void addCombatSign(std::int32_t _team, std::int32_t _x, std::int32_t _y);

    // The hero's point on the layer (as the effect layer places it).
    static void avatarPoint(const Avatar& _avatar, std::int32_t& _x, std::int32_t& _y);

    static constexpr std::int32_t OFFSET_Y = 45;
    static constexpr std::int32_t POP_Y = 30;
    static constexpr std::int32_t POP_DIS = 100;
    static constexpr std::int32_t POP_DIS_Y = 80;
    static constexpr double POP_TIME = 0.9;
    static constexpr double POP_TIME_MIN = 0.1;
    static constexpr double DURATION_TIME = 0.4;
    static constexpr double ALPHA_TIME = 0.4;
    static constexpr double SKILL_TIME = 2.0;
    // _time that keeps a popped word until the layer is cleared.
    static constexpr double TIME_FOREVER = 2147483647;

private:
    void showBanner(const std::string& _str, const Avatar& _avatar, const std::string& _bgRes, bool _mirrored);
};

}  // namespace com::pelvan::game::ui::map
