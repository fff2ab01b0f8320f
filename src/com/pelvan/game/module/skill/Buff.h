#pragma once
// One status effect on a hero: its kind, the rounds it has left and its strength.
//
// The kind names and the two kind lists are what the buff rules check when a buff is added: a hero
// under "purify" refuses the kinds of LIST_DEBUFF, one under "evil" those of LIST_BUFF. The buff's
// looping clip belongs to the battle scene and is made there on first use.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::display { class MovieClip; }

namespace com::pelvan::game::module::skill {

class Buff {
public:
    static constexpr std::int32_t BUFF_FPS = 10;   // frame rate of buff clips

    static constexpr const char* BUFF_STUN = "stun";
    static constexpr const char* BUFF_SILENCE = "silence";
    static constexpr const char* BUFF_WEAK = "weak";
    static constexpr const char* BUFF_SUNDER = "sunder";
    static constexpr const char* BUFF_POISON = "poison";
    static constexpr const char* BUFF_BURN = "burn";
    static constexpr const char* BUFF_EVIL = "evil";
    static constexpr const char* BUFF_SUMMON = "summon";
    static constexpr const char* BUFF_SHIELD = "shield";
    static constexpr const char* BUFF_STRONG = "strong";
    static constexpr const char* BUFF_TAUNT = "taunt";
    static constexpr const char* BUFF_BLESS = "bless";
    static constexpr const char* BUFF_STEEL = "steel";
    static constexpr const char* BUFF_PURIFY = "purify";
    static constexpr const char* BUFF_PULL = "pull";
    static constexpr const char* BUFF_PUSH = "push";
    static constexpr const char* BUFF_HITUP = "hitup";
    static constexpr const char* BUFF_FLEEUP = "fleeup";
    static constexpr const char* BUFF_CRITUP = "critup";
    static constexpr const char* BUFF_TOUGHUP = "toughup";
    static constexpr const char* BUFF_ASUCK = "asuck";
    static constexpr const char* BUFF_BACK = "back";
    static constexpr const char* BUFF_AVENGE = "avenge";

    // The kinds a hero under "purify" refuses, in this order.
    static const std::vector<std::string> LIST_DEBUFF;
    // The kinds a hero under "evil" refuses, in this order.
    static const std::vector<std::string> LIST_BUFF;

    Buff(std::string _type, std::int32_t _round, double _value = 0);

    // The buff's looping clip: the textures named after the kind followed by "_mc", at BUFF_FPS,
    // centred on its untrimmed first frame and playing on the battle clock's juggler. Made on the
    // first call that finds art and then kept; null (asked again next time) while there is none.
    std::shared_ptr<engine::display::MovieClip> mc();

    std::string type;                                   // the buff kind
    std::int32_t round = 0;                             // rounds left
    double value = 0;                                   // the buff's strength
    std::shared_ptr<engine::display::MovieClip> m_mc;   // the looping clip, made on first use
};

}  // namespace com::pelvan::game::module::skill
