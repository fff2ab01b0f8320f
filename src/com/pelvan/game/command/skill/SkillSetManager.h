#pragma once
// The skill-definition table: skill id -> SkillSetData, built from the configuration's "skill" and
// "bookskill" tables (a book skill replaces a skill of the same id). One instance, made on first
// use from the configuration of that moment and dropped by clear.

#include <memory>
#include <string>

#include "com/pelvan/game/command/BaseManager.h"
#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "platform/Value.h"

namespace com::pelvan::game::command::skill {

class SkillSetManager : public BaseManager {
public:
    static std::shared_ptr<SkillSetManager> getOnlyExample() { return onlyExampleOf(onlyExample); }
    static void clear() { onlyExample.reset(); }

    // Empties the table and loads both configuration tables (in a fight-test build the skill table
    // is first replaced by the built-in sample and the book-skill table by an empty one).
    void init();
    // The built-in sample skill table of fight-test builds: 19 rows keyed by id.
    platform::Value initData() const;
    // Adds every row of one table, writing each row's "id" with its key.
    void loadData(const platform::Value& _data);
    // The definition with that id, or null.
    std::shared_ptr<SkillSetData> getData(const std::string& _id) const;

    ~SkillSetManager() override;

private:
    friend class BaseManager;
    SkillSetManager();
    static inline std::shared_ptr<SkillSetManager> onlyExample;
};

}  // namespace com::pelvan::game::command::skill
