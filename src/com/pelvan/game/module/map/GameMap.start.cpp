// GameMap: the start of a fight on the battle clock: the doors, the pre-story, the seeds, the loot
// drops and the first round.

#include <memory>
#include <string>
#include <utility>

#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/BattleHost.h"
#include "com/pelvan/game/module/map/BattleView.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Random.h"
#include "com/pelvan/global/MainConfig.h"

namespace com::pelvan::game::module::map {

using global::GlobalData;
using platform::Value;

// Runs the opening of a fight as a chain of delayed calls: readyFight shuts the doors, startFight
// resets the counters and seeds and settles the drops, and beginFight shows round one and hands
// over to nextAction. The delays go through after, which drops a call once another map has become
// currentMap. A pre-story breaks the chain, as startFight then returns with nothing scheduled and
// has to be called again.
void GameMap::after(double _delay, std::function<void()> _call) {
    clock().delayCall(engine::utils::Callback([this, call = std::move(_call)] {
                          if (currentMap == this) call();
                      }),
                      _delay);
}

void GameMap::readyFight() {
    host().clearOverlay();
    isClear = false;
    view().doorClose();
    host().playMusic(musicId());
    // Two door moves and the pause between them: with 0.5 for a move and 1 for the pause, the
    // fight would start after 2. The extra time is added only outside a stage, when a reply is
    // already there.
    double D = 2 * DOOR_MOVE_TIME + DOOR_STOP_TIME;
    if (re.toBoolean() && GlobalData::s_combatType != 0) D += PVP_ADD_TIME;
    after(D, [this] { startFight(); });
    view().refreshRound(0);
    autoSort();
    checkBig();
    if (!com::pelvan::global::MainConfig::s_isFightTest) host().setTouchable(false);
}

void GameMap::startFight(bool _showPreStory) {
    const auto stage = gameMapData();
    // An empty array is tested for separately, so that a stage with [] as its story goes straight
    // to the fight.
    if (_showPreStory && stage && stage->preStory.toBoolean() &&
        !(stage->preStory.isArray() && stage->preStory.length() == 0) && !host().hasDonePreStory(stage->id)) {
        // readyFight turned touch off; it has to be back on for the story, because this path
        // returns before the line below that restores it.
        host().setTouchable(true);
        host().playStory(stage->preStory);
        roundNum = 0;
        host().doPreStory(stage->id);
        return;
    }
    if (com::pelvan::global::MainConfig::s_isFightTest) autoSort();
    else host().setTouchable(true);
    roundTeam = firstTeam;
    roundNum = 0;
    team1Num = 0;
    team2Num = 0;
    damageNum = 0;
    isFight = true;
    actionDelay = 0;
    // Seeded before readyDrop, which draws from Random. Moving the seeding below it would let the
    // drops depend on whatever was drawn earlier.
    Random::seed = randomSeed;
    Random::seed2 = randomSeed;
    Random::seedNum = 0;
    readyDrop();
    // A fight decided before its first turn (no hero that could act) ends at once, with its result.
    if (checkEnd()) {
        // Leaving here also keeps beginFight from being scheduled for a fight that is already
        // over.
        endFight(false, false);
        return;
    }
    after(0.5, [] { view().addStartFight(); });
    after(0.7, [] { view().playSound("startFight", 0.9); });
    after(2.0, [this] { beginFight(); });
    view().addName(getName());
}

// A reply with sign 1 names the dropping enemies by index, and no random number is drawn.
// Otherwise each enemy is rolled for here.
void GameMap::readyDrop() {
    const Value& D = re["data"];
    if (re.toBoolean() && D.toBoolean() && platform::LooseEquals(D["sign"], Value(1))) {
        const Value& list = D["get_avatars"];
        for (std::size_t k = 0; k < list.length() && list.isArray(); ++k) {
            const std::int32_t g = list[k]["i"].toInt32();
            // Only indexes of the list: a negative one would point before it.
            if (g >= 0 && static_cast<std::size_t>(g) < team2List.size() && team2List[static_cast<std::size_t>(g)])
                team2List[static_cast<std::size_t>(g)]->isDrop = true;
        }
        return;
    }
    for (const auto& a : team2List) {
        // Drawn before the null test, so an empty slot uses up a number too and the later heroes
        // keep theirs. With a dropRate of 0.25, a draw of 24 drops and 25 does not.
        const std::int32_t d = Random::getRandom2(100);
        if (a) a->isDrop = d < a->dropRate * 100;
    }
}

void GameMap::beginFight() {
    view().setReady(true);
    view().refreshRound(roundNum + 1);
    if (randomAvatar && !isLoad) {
        // A copy of the shared pointer, which keeps this hero alive for the delayed call even if
        // randomAvatar changes.
        const AvatarPtr hero = randomAvatar;
        view().randomIn(global::GlobalLanguageStr::getLanguageStr(20211), *hero);
        view().figureShrink(*hero);
        view().addAvatar(*hero, -1);
        after(2.5, [this, hero] {
            view().figureGrow(*hero, 7.0 / 15, "easeInOut");
            view().addEffectForAvatar("reline11_5", *hero, 0, -1, 2);
            view().playSound("reline2");
            autoPos(hero->line, true, hero);
        });
        // Comes one second after the hero starts to grow, which takes about 0.47, so the first
        // action waits for the entrance to finish.
        after(3.5, [this] { nextAction(); });
        return;
    }
    nextAction();
}

// Matches _aid anywhere in the id, so "12" also finds "112". Only the first match among the living
// speaks, and without a match nothing happens.
void GameMap::showSpeak(const std::string& _aid, bool _isMy) {
    for (const auto& a : _isMy ? alive1List : alive2List) {
        if (a && a->id.find(_aid) != std::string::npos) {
            a->resSpeak();
            return;
        }
    }
}

}  // namespace com::pelvan::game::module::map
