#pragma once
// A hero template: one entry of the configuration's "avatar" table. The type list "tl" gives the
// hero's role, battle behaviour, damage kind, team cost, level cap, growth and value factors, the
// star-up requirements and the sort index; the property list "pl" gives the base stats and their
// growth per level, speed, range, the two skill ids and the attack's effect set.
//
// Values are read as the number rules say (NumberRules): integers through toInt32, so a missing
// element gives 0 (NaN for doubles, the empty text for texts); "tl"[10] gives 1 and "skillup" and
// "love" give 0 when not truthy. An entry without both lists cannot be built (the constructor
// throws ArgumentError; the table skips and logs such entries).

#include <cstdint>
#include <string>

#include "com/pelvan/game/command/BaseDisplayData.h"

namespace com::pelvan::game::command::avatar {

class AvatarData : public BaseDisplayData {
public:
    static constexpr const char* TYPE_LIST = "tl";
    static constexpr const char* PROPERTY_LIST = "pl";
    static constexpr const char* SKILL = "skillup";
    static constexpr const char* LOVE = "love";

    static constexpr std::int32_t SIGN_ATTACK = 1;
    static constexpr std::int32_t SIGN_TANK = 2;
    static constexpr std::int32_t SIGN_ASSIST = 3;

    static constexpr std::int32_t ACTION_FORWARD = 1;
    static constexpr std::int32_t ACTION_SLY = 2;
    static constexpr std::int32_t ACTION_STAND = 3;
    static constexpr std::int32_t ACTION_CUNNING = 4;

    static constexpr std::int32_t DAMAGE_DEBUFF = 0;
    static constexpr std::int32_t DAMAGE_PHYSICAL = 1;
    static constexpr std::int32_t DAMAGE_MAGIC = 2;
    static constexpr std::int32_t DAMAGE_REAL = 3;
    static constexpr std::int32_t DAMAGE_CURE = 4;
    static constexpr std::int32_t DAMAGE_BUFF = 5;
    static constexpr std::int32_t DAMAGE_POISON = 6;
    static constexpr std::int32_t DAMAGE_BURN = 7;
    static constexpr std::int32_t DAMAGE_DEAD = 8;

    // Damage kinds that strike (not 4 or 5) and that can be dodged (not 0, 4 or 5).
    static bool isAttack(std::int32_t _type) noexcept { return _type != DAMAGE_CURE && _type != DAMAGE_BUFF; }
    static bool canMiss(std::int32_t _type) noexcept { return isAttack(_type) && _type != DAMAGE_DEBUFF; }
    // The rate a sign counter deals (the battle constants' "attack"[2] once a battle has set up);
    // the hero model reads and sets it as Avatar::SIGN_DAMAGE_RATE.
    static inline double SIGN_DAMAGE_RATE = 1.5;
    // The sign counter rate of attacker sign _sign1 on target sign _sign2 (1.0 when it does not apply).
    static double damageRate(std::int32_t _sign1, std::int32_t _sign2) noexcept;

    explicit AvatarData(const platform::Value& entry);
    ~AvatarData() override;

    std::string qualifiedTypeName() const override { return "com.pelvan.game.command.avatar::AvatarData"; }
    std::string qualifiedSuperTypeName() const override { return "com.pelvan.game.command::BaseDisplayData"; }

    // The digit at index 2 of the id (a non-digit or a short id gives 0).
    std::int32_t getType() const;
    // The third "_"-separated part of the id, as an integer.
    std::int32_t getStar() const;
    // The id without its last two characters ("A_1001_2" gives "A_1001"): the voice sounds' id.
    std::string soundId() const;
    // The phase list of this template's type group and star, or null; null when lvMax is 1.
    platform::Value phaseUpList() const;
    // True when starUp is not empty and the "avatar" configuration has the next star's template.
    bool canStarUp() const;
    // The highest star reachable by raising this template star by star; never above 10.
    std::int32_t getMaxStar() const;

    std::int32_t signType = 0;
    std::int32_t actionType = 0;
    std::int32_t damageType = 0;
    std::int32_t leadership = 0;
    std::int32_t lvMax = 0;
    double expRate = 0;
    std::int32_t offerExp = 0;
    std::int32_t offerGold = 0;
    platform::Value starUp;   // a list, or undefined
    std::int32_t sortIndex = 0;
    double hp0 = 0, hp1 = 0;
    double ap0 = 0, ap1 = 0;
    double d10 = 0, d11 = 0;
    double d20 = 0, d21 = 0;
    std::int32_t speed = 0;
    std::int32_t range = 0;
    std::string skill0;
    std::string skill1;
    std::string effectSet;
    double skillUpP = 1;
    double skillExp = 0;
    double loveExp = 0;
    // The id as a value, made once: the heroes' snapshots share it.
    platform::Value idText;
};

}  // namespace com::pelvan::game::command::avatar
