// Selections of GlobalFunction: the ticked heroes and items of the selection lists, kept in
// GlobalData so they outlive recycled renderers.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/utils/PropertyAccess.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

// Ticks or unticks one id in a selection, keeping the id list, the renderer map and the optional
// data map in step. The list holds an id once: ticking "7" when ids is ["7"] pushes nothing but
// still replaces its renderer and data, so a renewed renderer takes the place of the old one.
// Unticking an id that is not listed changes nothing.
void change(Value& ids, Value& renderers, Value* data, const std::string& id, bool isDel, const Value& item,
            const Value& itemData) {
    int at = -1;
    if (ids.isArray()) {
        // Strict equality against a text value: a number 7 in the list would not match the id "7",
        // so ids have to be stored as text, as the push below does.
        const auto& items = ids.array()->items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (platform::StrictEquals(items[i], Value(id))) {
                at = static_cast<int>(i);
                break;
            }
    }
    if (!isDel) {
        if (at == -1) ids.push(Value(id));
        renderers.set(id, item);
        if (data) data->set(id, itemData);
    } else if (at >= 0) {
        // The position was found in this same array and nothing has touched it since, so it is
        // still in range for the erase.
        auto& items = ids.array()->items;
        items.erase(items.begin() + at);
        renderers.set(id, Value::null());
        renderers.remove(id);
        if (data) {
            data->set(id, Value::null());
            data->remove(id);
        }
    }
}

// Empties a selection by putting new containers in place of the old ones. The renderers have to be
// un-marked first, because the map replaced here is what leads to them.
void clear(Value& ids, Value& renderers, Value* data) {
    if (renderers.isObject()) {
        // The un-marking may call into screens: walk a copy of the member list.
        const auto members = renderers.object()->members();
        for (const auto& [key, renderer] : members) {
            // Entries may be null, and a renderer without a reData property has no mark to take
            // back; both are skipped.
            if (renderer.isNullish() || !engine::utils::hasProperty(renderer, "reData")) continue;
            engine::utils::setProperty(renderer, "reData", Value(false));
        }
    }
    renderers = Value::newObject();
    ids = Value::newArray();
    if (data) *data = Value::newObject();
}

}  // namespace

void GlobalFunction::changeExpeditionArray(const std::string& _id, bool _isDel, const Value& _item, const Value& _data) {
    change(GlobalData::s_tempExpeditionArr, GlobalData::s_tempExpeditionItem, &GlobalData::s_tempExpeditionElements,
           _id, _isDel, _item, _data);
}

void GlobalFunction::changeSellArray(const std::string& _id, bool _isDel, const Value& _item, const Value& _data) {
    // This selection keeps no data map, so _data is ignored; the same holds for the book food and
    // equip sell selections.
    change(GlobalData::s_tempSell, GlobalData::s_tempSellItem, nullptr, _id, _isDel, _item, _data);
}

void GlobalFunction::changeAvatarBetterArray(const std::string& _id, bool _isDel, const Value& _item, const Value& _data) {
    change(GlobalData::s_tempAvatarBetterArr, GlobalData::s_tempAvatarBetterItem, &GlobalData::s_tempBetterElements,
           _id, _isDel, _item, _data);
}

void GlobalFunction::changeBookFoodArray(const std::string& _id, bool _isDel, const Value& _item, const Value& _data) {
    change(GlobalData::s_tempFoodForBook, GlobalData::s_tempObjectFoodForBook, nullptr, _id, _isDel, _item, _data);
}

void GlobalFunction::changeEquipSellArray(const std::string& _id, bool _isDel, const Value& _item, const Value& _data) {
    change(GlobalData::s_tempEquipSellArr, GlobalData::s_tempEquipSellItem, nullptr, _id, _isDel, _item, _data);
}

void GlobalFunction::clearExpeditionItems() {
    clear(GlobalData::s_tempExpeditionArr, GlobalData::s_tempExpeditionItem, &GlobalData::s_tempExpeditionElements);
}

void GlobalFunction::clearSellItems() { clear(GlobalData::s_tempSell, GlobalData::s_tempSellItem, nullptr); }

void GlobalFunction::clearAvatarBetterItems() {
    clear(GlobalData::s_tempAvatarBetterArr, GlobalData::s_tempAvatarBetterItem, &GlobalData::s_tempBetterElements);
}

void GlobalFunction::clearBookFood() { clear(GlobalData::s_tempFoodForBook, GlobalData::s_tempObjectFoodForBook, nullptr); }

void GlobalFunction::clearEquipSell() { clear(GlobalData::s_tempEquipSellArr, GlobalData::s_tempEquipSellItem, nullptr); }

// A single value rather than a list with maps, so there is nothing to walk and no renderer is
// un-marked.
void GlobalFunction::clearMorphItems() { GlobalData::s_tempMorphItem = Value::null(); }

}  // namespace com::pelvan::game::global
