#pragma once
// The one road by which the signed-in player record changes. A command's change to the record is
// written once, beside the command: a table of steps (PlayerRecordPatch, with its Expect checks)
// applied through apply(), or one of the named changes below. Each answers what it changed and
// tells every listener; the views that show the record (the status bar first) listen and redisplay,
// and never write the record themselves.
//
// The named changes:
//   setCoin / setGold   the total a reply gives.
//   addCoin / addGold   add to the total (a total the record does not hold counts as 0); adding 0
//                       changes nothing.
//   addScore            adds to the score and keeps it at the cap of "score_config" (its third
//                       entry, when a number); written even when adding 0, so a score above the
//                       cap comes down to it.
//   setLevelAndExp      the level when above 0, the experience when not -1.
//   setEnergyStamp      the refill start of the energy ("energy"), when a value is given.
//   setFragmentEnergyStamp  that of the fragment energy ("attrs"."fragment_energy"), when given.
//   applyRefill         a table of steps and the refill start of one meter (stored only when a
//                       date); the meter is shown again whatever was written, for the steps
//                       change what it counts (the extra, the day's purchases).
//   layOver             the whole record given again (members laid over it): every figure of the
//                       status bar is shown again.
// Without a record (before the sign-in, after the logout) nothing is written and nobody is told.
// The changes of each command family live beside PlayerRecord (EquipRecords, ...); the screens
// call them and the named changes, never apply() or write() with a change of their own.

#include <functional>
#include <vector>

#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "platform/Value.h"

namespace com::pelvan::game::global {

class PlayerRecord {
public:
    PlayerRecord() = delete;

    // The status-bar figures a change may ask to show again: those of a table's steps, and the
    // level and experience.
    enum class Figure { Coin, Gold, Vip, Energy, FragmentEnergy, Exp };

    // What one change changed: the status-bar figures to show again, in the order they were written
    // (a figure written twice is listed twice). `written` tells whether anything was written.
    struct Change {
        std::vector<Figure> figures;
        bool written = false;
        bool has(Figure f) const;
    };
    using Listener = std::function<void(const Change&)>;

    // Adds a listener told after each change that wrote something; answers its id for unlisten().
    static int listen(Listener listener);
    static void unlisten(int id);

    // A command's change as a table of steps (see PlayerRecordPatch).
    static Change apply(const PlayerRecordPatch& patch, const platform::Value& data);
    // A command's change that is no table (items sold taken out, a count stepped on): `change` is
    // handed the record and answers the figures it wrote.
    static Change write(const std::function<std::vector<PlayerRecordPatch::Figure>(platform::Value record)>& change);

    static Change setCoin(double coin);
    static Change setGold(double gold);
    static Change addCoin(double coin);
    static Change addGold(double gold);
    static Change addScore(int score);
    static Change setLevelAndExp(int lv, double exp);
    static Change setEnergyStamp(const platform::Value& date);
    static Change setFragmentEnergyStamp(const platform::Value& date);
    // `meter` is Figure::Energy ("energy") or Figure::FragmentEnergy ("attrs"."fragment_energy").
    static Change applyRefill(const PlayerRecordPatch& patch, const platform::Value& data, const platform::Value& stamp,
                              Figure meter);
    static Change layOver(const std::function<void(platform::Value record)>& change);

    // The first tutorial's own record (the one shown while it runs, GlobalData::s_gUserData)
    // replaces the one it held. The tutorial's stage shows it when it is built: nobody is told.
    static void setTutorialRecord(const platform::Value& record);

private:
    static Change tell(Change change);
};

}  // namespace com::pelvan::game::global
