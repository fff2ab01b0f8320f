#include "com/pelvan/game/module/guide/GuideData.h"

namespace com::pelvan::game::module::guide {

platform::Value GuideData::getReData(const std::string& _method) {
    if (!s_reDataSource) return platform::Value();
    return s_reDataSource(_method);
}

void GuideData::resetForTests() { s_reDataSource = nullptr; }

}  // namespace com::pelvan::game::module::guide
