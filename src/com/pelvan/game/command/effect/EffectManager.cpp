#include "com/pelvan/game/command/effect/EffectManager.h"

#include <array>
#include <cstddef>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/MainConfig.h"

namespace com::pelvan::game::command::effect {

using platform::Value;
using com::pelvan::game::global::GlobalData;

EffectManager::EffectManager() = default;

EffectManager::~EffectManager() = default;

void EffectManager::init() {
    reset();
    if (com::pelvan::global::MainConfig::s_isFightTest) GlobalData::s_mConfig_effect = initData();
    loadData(GlobalData::s_mConfig_effect);
}

void EffectManager::loadData(const Value& _data) {
    if (!_data.isObject()) return;
    for (const auto& [key, list] : _data.object()->members()) setData(key.str(), list);
}

namespace {

// The table's entry under the id (null when there is none). A battle asks for a few sets over and
// over: the place of the id asked last among the table's members is kept for the ids of its slot (by
// their last two characters), and the table's own search starts there, so it finds the member at
// once while it still stands there.
const Value* entryOf(const Value& _table, const std::string& _id) {
    const platform::ObjectData* table = _table.object().get();
    if (!table || _id.size() < 2) return &_table[_id];
    static std::array<std::size_t, 64> places{};
    const std::size_t n = _id.size();
    const unsigned slot = static_cast<unsigned char>(_id[n - 1]) + 10u * static_cast<unsigned char>(_id[n - 2]);
    std::size_t& place = places[slot % places.size()];
    const Value* entry = table->findFrom(_id, place);
    if (entry) --place;   // the search leaves the place after the member it found
    return entry;
}

}  // namespace

Value EffectManager::getData(const std::string& _id) const {
    const Value* v = entryOf(m_manager, _id);
    return v && v->isArray() ? *v : Value();
}

Value EffectManager::getEId(const std::string& _effectSet, std::int32_t _kind) {
    return findEId(getOnlyExample()->getData(_effectSet), _kind);
}

namespace {

// The kind of an effect id's text: the digit at its third character ("E_2015_8" is of kind 2); -1
// for a text that is no such id.
std::int32_t kindOf(const std::string& text) {
    if (text.size() <= 2 || text[2] < '0' || text[2] > '9') return -1;
    return text[2] - '0';
}

// The same for a value: -1 for a value that is no text (a value's text is empty then).
std::int32_t kindOf(const Value& id) { return kindOf(id.asString()); }

}  // namespace

Value EffectManager::findEId(const Value& list, std::int32_t _kind) {
    // A kind of more than one digit matches no id.
    if (_kind < 0 || _kind > 9) return Value::null();
    for (std::size_t i = 0; i < list.length(); ++i)
        if (kindOf(list[i]) == _kind) return list[i];
    return Value::null();
}

void EffectManager::findEIds(const Value& list, KindTexts& _out) {
    static const std::string none;
    _out.fill(&none);
    unsigned found = 0;   // a bit for each kind met
    const auto take = [&](const Value& id) {
        const std::string& text = id.asString();
        const std::int32_t kind = kindOf(text);
        if (kind < 0 || (found >> kind & 1u)) return;
        found |= 1u << kind;
        _out[static_cast<std::size_t>(kind)] = &text;
    };
    if (const platform::ArrayData* items = list.array().get()) {
        for (const Value& id : items->items) take(id);
        return;
    }
    const std::size_t n = list.length();
    for (std::size_t i = 0; i < n; ++i) take(list[i]);
}

Value EffectManager::initData() const {
    auto set = [](const char* id, std::initializer_list<Value> ids) {
        return std::pair<std::string, Value>(id, Value::newArray(ids));
    };
    return Value::newObject({
        set("E_001", {"E_2015_8", "E_3010_7", "E_4005_7", "E_9004_5"}),
        set("E_002", {"E_1004_5", "E_2001_5", "E_4006_5", "E_9005_5"}),
        set("E_003", {"E_1003_5", "E_4003_1", "E_9001_5"}),
        set("E_004", {"E_1001_6", "E_4004_6", "E_9002_6"}),
        set("E_005", {"E_2002_5", "E_3001_5", "E_4001_5"}),
        set("E_006", {"E_2003_6", "E_4002_5", "E_9003_5"}),
        set("E_007", {"E_1002_7", "E_4007_5"}),
        set("E_008", {"E_8001_5", "E_4008_5", "E_9006_5"}),
        set("E_009", {"E_1005_5", "E_3002_1", "E_4009_5", "E_9007_5"}),
        set("E_010", {"E_1006_5", "E_4010_5"}),
        set("E_011", {"E_2004_5", "E_3003_9", "E_4900_5", "E_9008_5"}),
        set("E_012", {"E_2005_8", "E_4011_5", "E_9009_5"}),
        set("E_013", {"E_8002_5", "E_2006_7", "E_3004_3", "E_4012_7", "E_9010_5"}),
        set("E_014", {"E_3999_5", "E_4013_5"}),
        set("E_015", {"E_1007_5", "E_4014_5"}),
        set("E_016", {"E_2999_5", "E_3999_5", "E_4015_5"}),
        set("E_017", {"E_1008_5", "E_3005_1", "E_4016_8", "E_9011_5"}),
        set("E_018", {"E_1009_5", "E_4017_5"}),
        set("E_019", {"E_2007_5", "E_3006_8", "E_4901_5", "E_9012_5"}),
    });
}

}  // namespace com::pelvan::game::command::effect
