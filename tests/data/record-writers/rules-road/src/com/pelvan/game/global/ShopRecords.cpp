// A command's change written beside the command, through the road: a table of steps of its own and
// a change handed to PlayerRecord are the rules' part.
#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "com/pelvan/game/global/RecordSteps.h"

PlayerRecord::Change shopBuy(const Value& data) {
    static const Patch patch({put("coin", E::Number, F::Coin)});
    return PlayerRecord::apply(patch, data);
}
