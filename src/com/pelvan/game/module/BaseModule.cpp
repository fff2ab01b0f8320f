#include "com/pelvan/game/module/BaseModule.h"

namespace com::pelvan::game::module {

BaseModule::BaseModule() : m_data(std::make_shared<command::BaseData>(platform::Value::newObject())) {}

BaseModule::~BaseModule() = default;

}  // namespace com::pelvan::game::module
