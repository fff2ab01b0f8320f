#include "com/pelvan/game/module/skill/Buff.h"

#include <utility>

namespace com::pelvan::game::module::skill {

const std::vector<std::string> Buff::LIST_DEBUFF = {
    BUFF_STUN, BUFF_SILENCE, BUFF_WEAK, BUFF_SUNDER, BUFF_POISON, BUFF_BURN, BUFF_EVIL};

const std::vector<std::string> Buff::LIST_BUFF = {
    BUFF_SHIELD, BUFF_STRONG, BUFF_TAUNT, BUFF_BLESS, BUFF_STEEL,
    BUFF_HITUP, BUFF_FLEEUP, BUFF_CRITUP, BUFF_TOUGHUP, BUFF_PURIFY};

Buff::Buff(std::string _type, std::int32_t _round, double _value)
    : type(std::move(_type)), round(_round), value(_value) {}

}  // namespace com::pelvan::game::module::skill
