#pragma once
// One status effect on a hero: its kind, the rounds it has left and its strength.
//
// The kinds the rules know are numbered (BuffKind): a buff keeps the number of its kind's text, made
// once when the buff is made, and a hero's buffs are found by comparing numbers. The text stays the
// buff's kind wherever it is shown or logged (the clips are named after it), and a kind of another
// text (a skill table may name one) is found by its text. A hero under "purify" refuses the debuff
// kinds (isDebuff), one under "evil" the good kinds (isGoodBuff). The buff's looping clip belongs to
// the battle scene and is made there on first use.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::display { class MovieClip; }

namespace com::pelvan::game::module::skill {

enum class BuffKind : std::uint8_t {
    Other,   // a text the rules do not know
    Stun, Silence, Weak, Sunder, Poison, Burn, Evil, Summon, Shield, Strong, Taunt, Bless, Steel, Purify,
    Pull, Push, HitUp, FleeUp, CritUp, ToughUp, ASuck, Back, Avenge,
};

// The number of a kind's text; Other for a text that names no known kind.
BuffKind buffKindOf(std::string_view text) noexcept;

// A kind the rules know, with its text: the names Buff::BUFF_... below. It reads as its text where a
// text is wanted (a std::string argument, a comparison with a text).
struct KnownBuff {
    BuffKind kind;
    const char* text;

    operator std::string() const { return text; }
    friend bool operator==(std::string_view a, const KnownBuff& b) noexcept { return a == b.text; }
};

class Buff {
public:
    static constexpr std::int32_t BUFF_FPS = 10;   // frame rate of buff clips

    static constexpr KnownBuff BUFF_STUN{BuffKind::Stun, "stun"};
    static constexpr KnownBuff BUFF_SILENCE{BuffKind::Silence, "silence"};
    static constexpr KnownBuff BUFF_WEAK{BuffKind::Weak, "weak"};
    static constexpr KnownBuff BUFF_SUNDER{BuffKind::Sunder, "sunder"};
    static constexpr KnownBuff BUFF_POISON{BuffKind::Poison, "poison"};
    static constexpr KnownBuff BUFF_BURN{BuffKind::Burn, "burn"};
    static constexpr KnownBuff BUFF_EVIL{BuffKind::Evil, "evil"};
    static constexpr KnownBuff BUFF_SUMMON{BuffKind::Summon, "summon"};
    static constexpr KnownBuff BUFF_SHIELD{BuffKind::Shield, "shield"};
    static constexpr KnownBuff BUFF_STRONG{BuffKind::Strong, "strong"};
    static constexpr KnownBuff BUFF_TAUNT{BuffKind::Taunt, "taunt"};
    static constexpr KnownBuff BUFF_BLESS{BuffKind::Bless, "bless"};
    static constexpr KnownBuff BUFF_STEEL{BuffKind::Steel, "steel"};
    static constexpr KnownBuff BUFF_PURIFY{BuffKind::Purify, "purify"};
    static constexpr KnownBuff BUFF_PULL{BuffKind::Pull, "pull"};
    static constexpr KnownBuff BUFF_PUSH{BuffKind::Push, "push"};
    static constexpr KnownBuff BUFF_HITUP{BuffKind::HitUp, "hitup"};
    static constexpr KnownBuff BUFF_FLEEUP{BuffKind::FleeUp, "fleeup"};
    static constexpr KnownBuff BUFF_CRITUP{BuffKind::CritUp, "critup"};
    static constexpr KnownBuff BUFF_TOUGHUP{BuffKind::ToughUp, "toughup"};
    static constexpr KnownBuff BUFF_ASUCK{BuffKind::ASuck, "asuck"};
    static constexpr KnownBuff BUFF_BACK{BuffKind::Back, "back"};
    static constexpr KnownBuff BUFF_AVENGE{BuffKind::Avenge, "avenge"};

    // The kinds a hero under "purify" refuses: stun, silence, weak, sunder, poison, burn, evil.
    static bool isDebuff(BuffKind kind) noexcept;
    // The kinds a hero under "evil" refuses: shield, strong, taunt, bless, steel, the four raised
    // stats and purify.
    static bool isGoodBuff(BuffKind kind) noexcept;

    Buff(std::string _type, std::int32_t _round, double _value = 0);
    Buff(const KnownBuff& _kind, std::int32_t _round, double _value = 0);

    // The buff's looping clip: the textures named after the kind followed by "_mc", at BUFF_FPS,
    // centred on its untrimmed first frame and playing on the battle clock's juggler. Made on the
    // first call that finds art and then kept; null (asked again next time) while there is none.
    std::shared_ptr<engine::display::MovieClip> mc();

    std::string type;                                   // the buff kind
    BuffKind kind = BuffKind::Other;                    // the number of type, set when the buff is made
    std::int32_t round = 0;                             // rounds left
    double value = 0;                                   // the buff's strength
    std::shared_ptr<engine::display::MovieClip> m_mc;   // the looping clip, made on first use
};

}  // namespace com::pelvan::game::module::skill
