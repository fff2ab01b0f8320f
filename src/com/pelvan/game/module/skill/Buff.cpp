/*
 * Turns the text of a status effect into a BuffKind number and sorts the kinds into harmful and
 * helpful ones. Both constructors leave a buff with a matching text and number: one looks the
 * number up from free text, the other takes the ready pair of a KnownBuff. The lookup packs the
 * text into one 64-bit integer and switches over the same packing of the known names, so no
 * strings are compared. The two classifying methods look at the number alone, so a kind with an
 * unknown text belongs to neither group.
 */
#include "com/pelvan/game/module/skill/Buff.h"

#include <utility>

namespace com::pelvan::game::module::skill {

namespace {

// A kind's text of up to 7 bytes as one number: its bytes, and its length in the top byte.
constexpr std::uint64_t packed(std::string_view text) noexcept {
    // The length keeps apart texts that differ only by trailing zero bytes. For example, "evil"
    // packs to 0x040000006C697665: length 4 on top, 'e' (0x65) lowest.
    std::uint64_t v = static_cast<std::uint64_t>(text.size()) << 56;
    // The step through unsigned char matters where char is signed: a byte of 0x80 or more would
    // otherwise be sign-extended and overwrite the bits above it, the length included.
    for (std::size_t i = 0; i < text.size(); ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return v;
}

constexpr std::uint64_t packed(const KnownBuff& k) noexcept { return packed(std::string_view(k.text)); }

}  // namespace

BuffKind buffKindOf(std::string_view text) noexcept {
    // An eighth byte would land on the length and a ninth would shift by 64 bits, which is
    // undefined. The longest known names, such as "silence" and "toughup", have exactly 7 bytes; a
    // longer name needs another packing.
    if (text.size() > 7) return BuffKind::Other;
    // Equal numbers mean equal texts, so a match needs no second check. Two known kinds with the
    // same text would be duplicate case labels and fail to compile.
    switch (packed(text)) {
        case packed(Buff::BUFF_STUN): return BuffKind::Stun;
        case packed(Buff::BUFF_SILENCE): return BuffKind::Silence;
        case packed(Buff::BUFF_WEAK): return BuffKind::Weak;
        case packed(Buff::BUFF_SUNDER): return BuffKind::Sunder;
        case packed(Buff::BUFF_POISON): return BuffKind::Poison;
        case packed(Buff::BUFF_BURN): return BuffKind::Burn;
        case packed(Buff::BUFF_EVIL): return BuffKind::Evil;
        case packed(Buff::BUFF_SUMMON): return BuffKind::Summon;
        case packed(Buff::BUFF_SHIELD): return BuffKind::Shield;
        case packed(Buff::BUFF_STRONG): return BuffKind::Strong;
        case packed(Buff::BUFF_TAUNT): return BuffKind::Taunt;
        case packed(Buff::BUFF_BLESS): return BuffKind::Bless;
        case packed(Buff::BUFF_STEEL): return BuffKind::Steel;
        case packed(Buff::BUFF_PURIFY): return BuffKind::Purify;
        case packed(Buff::BUFF_PULL): return BuffKind::Pull;
        case packed(Buff::BUFF_PUSH): return BuffKind::Push;
        case packed(Buff::BUFF_HITUP): return BuffKind::HitUp;
        case packed(Buff::BUFF_FLEEUP): return BuffKind::FleeUp;
        case packed(Buff::BUFF_CRITUP): return BuffKind::CritUp;
        case packed(Buff::BUFF_TOUGHUP): return BuffKind::ToughUp;
        case packed(Buff::BUFF_ASUCK): return BuffKind::ASuck;
        case packed(Buff::BUFF_BACK): return BuffKind::Back;
        case packed(Buff::BUFF_AVENGE): return BuffKind::Avenge;
        default: return BuffKind::Other;
    }
}

bool Buff::isDebuff(BuffKind kind) noexcept {
    switch (kind) {
        case BuffKind::Stun:
        case BuffKind::Silence:
        case BuffKind::Weak:
        case BuffKind::Sunder:
        case BuffKind::Poison:
        case BuffKind::Burn:
        case BuffKind::Evil: return true;
        default: return false;
    }
}

// Summon, Pull, Push, ASuck, Back, Avenge and Other are in neither this list nor isDebuff's, so
// false here does not mean that a kind is a debuff.
bool Buff::isGoodBuff(BuffKind kind) noexcept {
    switch (kind) {
        case BuffKind::Shield:
        case BuffKind::Strong:
        case BuffKind::Taunt:
        case BuffKind::Bless:
        case BuffKind::Steel:
        case BuffKind::HitUp:
        case BuffKind::FleeUp:
        case BuffKind::CritUp:
        case BuffKind::ToughUp:
        case BuffKind::Purify: return true;
        default: return false;
    }
}

// The lookup reads the member `type`, not the moved-from argument. This relies on `type` being
// declared before `kind` in the class, since members are initialised in declaration order.
Buff::Buff(std::string _type, std::int32_t _round, double _value)
    : type(std::move(_type)), kind(buffKindOf(type)), round(_round), value(_value) {}

Buff::Buff(const KnownBuff& _kind, std::int32_t _round, double _value)
    : type(_kind.text), kind(_kind.kind), round(_round), value(_value) {}

}  // namespace com::pelvan::game::module::skill
