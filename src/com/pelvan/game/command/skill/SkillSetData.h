#pragma once
// One skill definition, built from a row of the "skill" or "bookskill" configuration table.
//
// A row with a "pl" list is an active skill: pl holds warm-up, cool-down, range, HP condition, area
// and the stand flag. A row without it is passive: the five numbers stay 0, banStand false and
// hpType not a number, and the first effect entry gives the skill's kind and value. The fields are
// fixed once built; skill instances copy the effect list before they change it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/BaseData.h"
#include "platform/Value.h"

namespace com::pelvan::game::command::skill {

// One effect entry as a fight reads it: its type by number and its elements read once, each as
// the fight's rules read it (a missing number is NaN, a missing text empty).
struct SkillEntry {
    enum class Type : std::uint8_t {
        None,    // not a list that begins with a text: passed over
        Other,   // a text the fight does not know: does nothing
        Damage, Combo, Suck, Stun, Silence, Weak, Sunder, Poison, Burn, Pull, Push, Summon, Shield, Cure,
        Strong, Purify, AttrUp, Dash, Reline, Gank, Taunt, Bless, Steel, Evil,
    };
    Type type = Type::None;
    std::string text;                   // element 0
    double n1 = 0, n2 = 0, n3 = 0, n4 = 0;   // elements 1 to 4 as numbers
    std::string set;                    // the last element as text: the entry's effect set
    std::string third;                  // element 2 as text (the stat raised, the hero summoned)
};
using SkillEntries = std::vector<SkillEntry>;

// The entries of an effect list as it stands.
SkillEntries readSkillEntries(const platform::Value& _list);

class SkillSetData : public BaseData {
public:
    // Row keys.
    static constexpr const char* PROPERTY_LIST = "pl";
    static constexpr const char* SKILLS = "skill";
    static constexpr const char* SKILL_UP = "skillUp";

    // Effect-entry types.
    static constexpr const char* TYPE_DAMAGE = "damage";
    static constexpr const char* TYPE_COMBO = "combo";
    static constexpr const char* TYPE_SUCK = "suck";
    static constexpr const char* TYPE_STUN = "stun";
    static constexpr const char* TYPE_SILENCE = "silence";
    static constexpr const char* TYPE_WEAK = "weak";
    static constexpr const char* TYPE_SUNDER = "sunder";
    static constexpr const char* TYPE_POISON = "poison";
    static constexpr const char* TYPE_BURN = "burn";
    static constexpr const char* TYPE_PULL = "pull";
    static constexpr const char* TYPE_PUSH = "push";
    static constexpr const char* TYPE_SUMMON = "summon";
    static constexpr const char* TYPE_SHIELD = "shield";
    static constexpr const char* TYPE_CURE = "cure";
    static constexpr const char* TYPE_STRONG = "strong";
    static constexpr const char* TYPE_PURIFY = "purify";
    static constexpr const char* TYPE_ATTRUP = "attrup";
    static constexpr const char* TYPE_DASH = "dash";
    static constexpr const char* TYPE_RELINE = "reline";
    static constexpr const char* TYPE_GANK = "gank";
    static constexpr const char* TYPE_TAUNT = "taunt";
    static constexpr const char* TYPE_BLESS = "bless";
    static constexpr const char* TYPE_STEEL = "steel";
    static constexpr const char* TYPE_EVIL = "evil";
    static constexpr const char* TYPE_AE = "ae";
    static constexpr const char* TYPE_EQUIPUP = "equipup";
    static constexpr const char* TYPE_BACK = "back";
    static constexpr const char* TYPE_AVENGE = "avenge";

    // Hero attribute names, as "equipup" and "attrup" entries name them.
    static constexpr const char* KIND_HP = "hp";
    static constexpr const char* KIND_AP = "ap";
    static constexpr const char* KIND_DE_PH = "de_ph";
    static constexpr const char* KIND_DE_MA = "de_ma";
    static constexpr const char* KIND_HIT = "hit";
    static constexpr const char* KIND_FLEE = "flee";
    static constexpr const char* KIND_CRIT = "crit";
    static constexpr const char* KIND_TOUGH = "tough";

    explicit SkillSetData(const platform::Value& _data);

    std::string qualifiedTypeName() const override { return "com.pelvan.game.command.skill::SkillSetData"; }
    std::string qualifiedSuperTypeName() const override { return "com.pelvan.game.command::BaseData"; }

    std::int32_t warmup = 0;     // the counter at the start of a battle
    std::int32_t cooldown = 0;   // the counter after each use
    std::int32_t range = 0;      // above 0: the skill needs a target within this range
    std::int32_t aoe = 0;        // area of effect
    bool banStand = false;       // standing heroes are left out of the target search
    platform::Value pl;          // the row's "pl" (absent for a passive skill)
    platform::Value skills;      // the effect entries (null when the row has none)
    platform::Value skillUp;     // [entry index, growth per level] or null
    double hpType;               // HP condition; not a number without "pl"

    // `skills` read as entries, on the first call and again when the list has been replaced.
    std::shared_ptr<const SkillEntries> entries() const;

private:
    mutable std::shared_ptr<const SkillEntries> m_entries;
    mutable platform::Value m_entriesOf;   // the list m_entries was read from, held
};

}  // namespace com::pelvan::game::command::skill
