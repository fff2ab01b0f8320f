#pragma once
// The hero template table: one AvatarData per entry of the configuration's "avatar" table
// (GlobalData::s_mConfig_avatar), in the table's order, plus the empty template "A_0000_0". Built
// on the first getOnlyExample from the configuration of that moment and dropped by clear (on the
// return to the login screen). In the fight-test build (MainConfig::s_isFightTest) the
// configuration is replaced by the built-in sample table (initData) and no empty template is added.

#include <memory>
#include <string>

#include "com/pelvan/game/command/BaseManager.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"

namespace com::pelvan::game::command::avatar {

class AvatarManager : public BaseManager {
public:
    static constexpr const char* NULL_AVATAR = "A_0000_0";

    static std::shared_ptr<AvatarManager> getOnlyExample();
    static void clear();

    // Fills the table (see the class comment).
    void init();
    // The fight-test sample heroes, a table of the configuration's form.
    platform::Value initData() const;
    // Writes each entry's "id" with its key (into the configuration's own entry) and stores an
    // AvatarData of it under the key, replacing a record already there. An entry without its "tl"
    // and "pl" lists is skipped and logged. A table that is no keyed record adds nothing.
    void loadData(const platform::Value& table);
    // The template of the id, or null.
    std::shared_ptr<AvatarData> getData(const std::string& id) const;

    // The configuration entry of the empty template.
    static platform::Value nullAvatarEntry();

private:
    friend class BaseManager;
    AvatarManager() = default;

    static inline std::shared_ptr<AvatarManager> onlyExample;
};

}  // namespace com::pelvan::game::command::avatar
