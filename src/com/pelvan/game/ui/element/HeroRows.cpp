/*
 * Links row records, the player's data and the row classes. It holds no state of its own: teams
 * are read from GlobalData and the record handed to the hero views is stored there. The text id
 * from idOf is the key that the team and lock lookups work with.
 */
#include "com/pelvan/game/ui/element/HeroRows.h"

#include <memory>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/element/ItemAvatar.h"
#include "com/pelvan/game/ui/element/ItemAvatarBetter.h"
#include "com/pelvan/game/ui/element/ItemBetterElement.h"
#include "com/pelvan/game/ui/element/ItemBetterSelect.h"
#include "com/pelvan/game/ui/element/ItemAvatarFoster.h"
#include "com/pelvan/game/ui/element/ItemAvatarSell.h"
#include "com/pelvan/game/ui/element/ItemAvatarStarUp.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ItemStarUpElement.h"
#include "platform/Boxed.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using platform::Value;

std::string HeroRows::idOf(const Value& _data) {
    if (!_data.isObject()) return {};
    const Value& id = _data["id"];
    return id.isNullish() ? std::string() : id.toString();
}

std::int32_t HeroRows::teamIndexOf(const std::string& _id) {
    // Only the team at index 0 is searched. Members that are no strings are skipped but still
    // count as places: in ["A_1", null, "A_2"] the hero "A_2" is at 2. An empty id is refused so
    // that it can't match an empty text in the team.
    const Value& first = GlobalData::s_userData()["team"][0];
    if (!first.isArray() || _id.empty()) return -1;
    const auto& members = first.array()->items;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].isString() && members[i].asString() == _id) return static_cast<std::int32_t>(i);
    return -1;
}

void HeroRows::storeLockItem(const Value& _data, std::function<void()> refresh) {
    // Stored before the check, so a record that is no object still replaces the previous one, but
    // its refresh is dropped.
    GlobalData::s_tempLockItem = _data;
    if (!_data.isObject()) return;
    // The copy is needed because _data is const. The write below relies on copies of an object
    // Value referring to the same object, as the record stored above has to show the new member.
    Value record = _data;
    // The callable is boxed so that a Value can hold it; a later call for the same record replaces
    // the earlier one.
    record.set("fun", Value(std::make_shared<platform::Boxed<std::function<void()>>>(std::move(refresh))));
}

void HeroRows::storeLockItem(ItemBase& row) {
    // The row must already be owned by a shared_ptr, or shared_from_this throws, so this can't be
    // called from a row's constructor. If the row is gone when the callback runs, nothing happens.
    std::weak_ptr<ItemBase> self = std::static_pointer_cast<ItemBase>(row.shared_from_this());
    storeLockItem(row.data(), [self] {
        if (auto alive = self.lock()) alive->checkLock();
    });
}

void HeroRows::markTeamAndLock(ItemBase& row, const std::string& _id) {
    // The first team wins: a hero who is both there and in a DN slot gets tag 1.
    const std::int32_t place = teamIndexOf(_id);
    if (place >= 0)
        row.visibleTeam(1, place);
    else if (!screen::PanelCenterDNTeam::checkIsInDn(_id).isNullish())
        row.visibleTeam(5, -1);
    else
        row.visibleTeam(0, -1);
    row.visibleLock(global::GlobalFunction::checkLock(_id));
}

void HeroRows::register_() {
    // Only factories are stored here, each making a new row per call. This has to run before the
    // registry is asked for one of these class names.
    ItemRowRegistry::register_(ItemAvatarSell::CLASS_NAME, [] { return std::make_shared<ItemAvatarSell>(); });
    ItemRowRegistry::register_(ItemAvatarStarUp::CLASS_NAME, [] { return std::make_shared<ItemAvatarStarUp>(); });
    ItemRowRegistry::register_(ItemAvatarFoster::CLASS_NAME, [] { return std::make_shared<ItemAvatarFoster>(); });
    ItemRowRegistry::register_(ItemStarUpElement::CLASS_NAME, [] { return std::make_shared<ItemStarUpElement>(); });
    ItemRowRegistry::register_(ItemAvatarBetter::CLASS_NAME, [] { return std::make_shared<ItemAvatarBetter>(); });
    ItemRowRegistry::register_(ItemBetterElement::CLASS_NAME, [] { return std::make_shared<ItemBetterElement>(); });
    ItemRowRegistry::register_(ItemBetterSelect::CLASS_NAME, [] { return std::make_shared<ItemBetterSelect>(); });
    ItemRowRegistry::register_(ItemAvatar::CLASS_NAME, [] { return std::make_shared<ItemAvatar>(); });
}

}  // namespace com::pelvan::game::ui::element
