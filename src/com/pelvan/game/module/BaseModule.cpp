#include "com/pelvan/game/module/BaseModule.h"

namespace com::pelvan::game::module {

namespace {

// The record of an empty entry, one for every object until its class sets its template (records are
// not changed after construction, so one serves them all).
const std::shared_ptr<command::BaseData>& blankData() {
    static const auto blank = std::make_shared<command::BaseData>(platform::Value::newObject());
    return blank;
}

}  // namespace

BaseModule::BaseModule() : m_data(blankData()) {}

BaseModule::~BaseModule() = default;

}  // namespace com::pelvan::game::module
