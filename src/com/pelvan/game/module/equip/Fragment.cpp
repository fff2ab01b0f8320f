/*
 * Fills the two display texts of an item piece with the name and star count that Equip supplies,
 * adding the piece's own name where there is one.
 */
#include "com/pelvan/game/module/equip/Fragment.h"

#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"

namespace com::pelvan::game::module::equip {

using platform::Value;
using com::pelvan::game::global::GlobalLanguageStr;

const std::vector<std::int32_t> Fragment::FRAG_NAME_LIST = {31010, 31011, 31012, 31013, 31014, 31015};

Fragment::Fragment(const std::string& _id, const Value& _data) : Equip(_id, _data) {}

std::string Fragment::getFragName() const {
    std::string piece;
    // An index below 0 or past the list leaves the name empty instead of reading out of bounds;
    // index 2 picks text 31012.
    if (fragIndex >= 0 && static_cast<std::size_t>(fragIndex) < FRAG_NAME_LIST.size()) {
        piece = GlobalLanguageStr::getLanguageStr(Value(FRAG_NAME_LIST[fragIndex]));
    }
    return GlobalLanguageStr::getLanguageStr(Value(31008), def().name, piece);
}

std::string Fragment::getFragInfo() const {
    return GlobalLanguageStr::getLanguageStr(Value(31009), getStar(), def().name);
}

}  // namespace com::pelvan::game::module::equip
