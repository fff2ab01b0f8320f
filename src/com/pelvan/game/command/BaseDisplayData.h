#pragma once
// A definition record that names an art resource: `res` is the entry's "res" as text when that is
// truthy, otherwise the entry's "id" (the template id).

#include <string>

#include "com/pelvan/game/command/BaseData.h"

namespace com::pelvan::game::command {

class BaseDisplayData : public BaseData {
public:
    static constexpr const char* DATA_RES = "res";

    explicit BaseDisplayData(const platform::Value& entry);
    ~BaseDisplayData() override;

    std::string qualifiedTypeName() const override { return "com.pelvan.game.command::BaseDisplayData"; }
    std::string qualifiedSuperTypeName() const override { return "com.pelvan.game.command::BaseData"; }

    std::string res;
};

}  // namespace com::pelvan::game::command
