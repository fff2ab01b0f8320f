// A hero's buffs in a fight.
#include "com/pelvan/game/module/avatar/Avatar.h"

#include "com/pelvan/game/module/skill/Buff.h"

namespace com::pelvan::game::module::avatar {

void Avatar::initbuffs() { buffs = std::make_shared<BuffTable>(); }

void Avatar::showBuff(const std::shared_ptr<Buff>&) const {}

void Avatar::addBuff(const std::string&, std::int32_t, double, double, std::int32_t) {}

void Avatar::removeBuff(const std::string&) {}

void Avatar::removeAllDebuff() {}

void Avatar::removeAllGoodBuff() {}

void Avatar::removeAllBuff() {}

void Avatar::resetBuff() {}

bool Avatar::checkBuff() { return false; }

}  // namespace com::pelvan::game::module::avatar
