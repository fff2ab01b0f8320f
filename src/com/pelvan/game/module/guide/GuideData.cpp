#include "com/pelvan/game/module/guide/GuideData.h"

namespace com::pelvan::game::module::guide {

platform::Value GuideData::getReData(const std::string& _method) {
    if (!s_reDataSource) return platform::Value();
    return s_reDataSource(_method);
}

std::string GuideData::monsterId() { return s_monsterIdSource ? s_monsterIdSource() : std::string(); }

void GuideData::resetForTests() {
    s_reDataSource = nullptr;
    s_monsterIdSource = nullptr;
}

}  // namespace com::pelvan::game::module::guide
