#pragma once
// The stage table: stage id -> GameMapData, from the combat tables of the configuration. One
// instance, made on first use. The event table and the tutorial's copy of the main table load
// first and the main table last, so the main table wins an id they share; the table is not emptied
// between loads.
//
// Fights without a combat row (arena, fragment hunt, tournament, exploration, the random fight)
// get a stage built on demand; built stages are not stored.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/command/BaseManager.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "platform/Value.h"

namespace com::pelvan::game::command::map {

class GameMapManager : public BaseManager {
public:
    static std::shared_ptr<GameMapManager> getOnlyExample() { return onlyExampleOf(onlyExample); }
    static void clear() { onlyExample.reset(); }

    // Loads the combat tables (the arguments are not used).
    void init(std::int32_t _line = 1, std::int32_t _num = 1);
    // Adds every row of one table, writing each row's "id" with its key.
    void loadData(const platform::Value& _data);
    // The stage with that id, or null.
    std::shared_ptr<GameMapData> getData(const std::string& _id) const;

    // Built stages. Each answers a new record (not stored), or null with a logged error when the
    // game constants lack the lane list or the row; the caller then starts no battle. The lane-row
    // builders draw a row for a negative index and leave the index used in GameMap::lastDiff.
    // Arena: three lanes, row _index of "pvp_line", won by defeating every enemy.
    std::shared_ptr<GameMapData> getPVPData(std::int32_t _index = -1) const;
    // Fragment hunt: one lane, row _index of "frag_line", won on lane 0.
    std::shared_ptr<GameMapData> getFragmentData(std::int32_t _index = -1) const;
    // Tournament: two lanes, row _index of "pvp_line", won by defeating every enemy.
    std::shared_ptr<GameMapData> getExtremeData(std::int32_t _index = -1) const;
    // Exploration: one lane with a background drawn from the "explore" pool (the index in
    // GameMap::lastDiff), named after the player's stage; the argument is not used.
    std::shared_ptr<GameMapData> getExplorationData(std::int32_t _index = -1) const;
    // The random fight "M_999_9" of _line lanes (1 to 3 drawn below 1): three drawn backgrounds,
    // teams of n to under 3n level-1 heroes drawn from the hero table, and a win rule drawn from the
    // first 4n of the random rules. Null (logged) when the hero table is empty.
    std::shared_ptr<GameMapData> getRandomData(std::int32_t _line = -1) const;

    // The difficulty of the last story battle, or the row index of a built stage; -1 at start. The
    // battle reads and sets it as GameMap::lastDiff.
    static inline std::int32_t lastDiff = -1;

    ~GameMapManager() override;

private:
    friend class BaseManager;
    GameMapManager();
    static inline std::shared_ptr<GameMapManager> onlyExample;
};

}  // namespace com::pelvan::game::command::map
