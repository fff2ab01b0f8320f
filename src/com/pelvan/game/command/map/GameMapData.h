#pragma once
// One stage: its lanes and their backgrounds, the enemies and any preset heroes of the player's
// side, the win rule, rewards, costs and daily limits. Built from a row of the combat tables (or a
// row the stage table synthesises for fights without one).
//
// A stage id has three "_"-separated parts: a prefix ("M" main campaign, "P" event campaign, "V"
// built stages), the battle number and the combat number; the first two form the battle id, the
// chapter's key in the battle tables.
//
// The record keeps what the row holds: list columns that are absent are null, int columns 0. A row
// that lacks a column the battle needs ("line", "team1", "team2", "win") is refused by the battle's
// set-up, not here.

#include <cstdint>
#include <string>

#include "com/pelvan/game/command/BaseDisplayData.h"
#include "platform/Value.h"

namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::command::map {

class GameMapData : public BaseDisplayData {
public:
    static constexpr const char* LINE = "line";
    static constexpr const char* TEAM_1_LIST = "team1";
    static constexpr const char* TEAM_2_LIST = "team2";
    static constexpr const char* USER_POWER = "ulv";
    static constexpr const char* WIN = "win";
    static constexpr const char* ENERGY = "energy";
    static constexpr const char* EXP = "exp";
    static constexpr const char* GOLD = "gold";
    static constexpr const char* LIMIT = "limit";
    static constexpr const char* PRE_STORY = "pre";
    static constexpr const char* NEW_4ATTRS = "new_4attrs";
    static constexpr const char* EQUIP_DROP = "equip_drop";

    explicit GameMapData(const platform::Value& _data);

    std::string qualifiedTypeName() const override { return "com.pelvan.game.command.map::GameMapData"; }
    std::string qualifiedSuperTypeName() const override { return "com.pelvan.game.command::BaseDisplayData"; }

    std::int32_t line = 0;        // number of lanes
    std::int32_t userPower = 0;   // recommended power at difficulty 0
    std::int32_t energy = 0;      // energy cost at factor 1
    std::int32_t exp = 0;         // experience reward at factor 1
    std::int32_t gold = 0;        // gold reward at factor 1
    platform::Value team1List;    // preset heroes of the player's side (stage rows)
    platform::Value team2List;    // the enemies (stage rows)
    platform::Value bgList;       // lane backgrounds by lane index
    platform::Value win;          // the win rule
    platform::Value limit;        // fights per day by difficulty
    platform::Value preStory;
    platform::Value new4attrs;    // hit, flee, crit, tough of the stage's computer heroes
    platform::Value equipDrop;

    // "M_001_3" gives "M_001".
    static std::string getBattleId(const std::string& _cid);
    // The difficulty row "combat_diff"[_diff] of the game constants, or null.
    static platform::Value getDiffConfig(std::int32_t _diff);

    // The power figures build the stage's heroes, so they are defined with the hero model
    // (module/map/GameMapData.power.cpp).
    // The recommended team power: at difficulty 0 userPower to two significant digits; at another
    // difficulty userPower scaled by the enemies' power there over their power at 0 (0 for a stage
    // without enemies).
    std::int32_t getUserPower(std::int32_t _diff) const;
    // The power of one computer-controlled hero of this stage at a difficulty (fixes its battle
    // values, then applies the stage's attributes and the difficulty).
    std::int32_t getAvatarPower(module::avatar::Avatar& _avatar, std::int32_t _diff) const;
    // Gives a computer-controlled hero the stage's hit, flee, crit and toughness, when it has them.
    void initAvatarNew4attrs(module::avatar::Avatar& _avatar) const;

    // Rewards and cost at a difficulty (0 when the difficulty has no row).
    std::int32_t getExp(std::int32_t _diff) const;
    std::int32_t getGold(std::int32_t _diff) const;
    std::int32_t getEnergy(std::int32_t _diff) const;
    std::int32_t getLimit(std::int32_t _diff) const;

    bool isMain() const;
    std::string battleId() const;
    std::string selfId() const;
    // The chapter's name from the main battle table, else the event table; null when neither has it.
    platform::Value battleName() const;
    // The boss's template id: the first enemy with element 5 equal to 1, else the first enemy.
    std::string bossId() const;
    // This is the chapter's last stage.
    bool isFinnal() const;
    // The first enemy whose template id has "6" at index 2; "" when none.
    std::string dropId() const;
    // The chapter's story from the main battle table; null when the chapter is missing.
    platform::Value story() const;

private:
    std::int32_t byDifficulty(std::int32_t value, std::int32_t _diff, std::size_t factor) const;
};

}  // namespace com::pelvan::game::command::map
