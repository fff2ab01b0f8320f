#pragma once
// The effect-set table: effect-set id -> the list of its effect ids, as the configuration's
// "effect" table holds them (the same list objects, not copies). One instance, made on first use
// from the configuration of that moment and dropped by clear.
//
// An effect id is "E_" + four digits + "_" + a digit; the character at index 2 is its kind: 1 on
// the acting hero, 2 bullet, 3 path, 4 on the struck hero, 8 sound of the action, 9 sound of the
// hit.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/command/BaseManager.h"
#include "platform/Value.h"

namespace com::pelvan::game::command::effect {

class EffectManager : public BaseManager {
public:
    static std::shared_ptr<EffectManager> getOnlyExample() { return onlyExampleOf(onlyExample); }
    static void clear() { onlyExample.reset(); }

    // Empties the table and loads the configuration's table (in a fight-test build first replaced
    // by the built-in sample).
    void init();
    // The built-in sample of fight-test builds: the sets "E_001" to "E_019".
    platform::Value initData() const;
    // Stores every entry of the table under its key, unchanged.
    void loadData(const platform::Value& _data);
    // The list stored under the id, or undefined when there is none or it is no list.
    platform::Value getData(const std::string& _id) const;

    // The first effect id of the set whose kind digit (the character at index 2) is _kind written
    // in decimal; null when the table has no such set or the set no such effect. The battle scene's
    // lookup by kind.
    static platform::Value getEId(const std::string& _effectSet, std::int32_t _kind);
    // The same within a set's list (getData), for several kinds of one set.
    static platform::Value findEId(const platform::Value& _list, std::int32_t _kind);
    // The texts of findEId for the kinds 0 to 9 at once (one pass over the list), each the list's
    // own text (no copy), or an empty text for a kind the list lacks. The texts are valid while
    // the list is held and not changed.
    using KindTexts = std::array<const std::string*, 10>;
    static void findEIds(const platform::Value& _list, KindTexts& _out);

    ~EffectManager() override;

private:
    friend class BaseManager;
    EffectManager();
    static inline std::shared_ptr<EffectManager> onlyExample;
};

}  // namespace com::pelvan::game::command::effect
