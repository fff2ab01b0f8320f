// Target selection: whom a hero reaches and in which order it strikes them. The order decides the
// order of the combat stream's draws, so every key, direction and tie-break is a game rule.
#include <cmath>
#include <memory>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "com/pelvan/utils/NumberRules.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::module::avatar {

using command::avatar::AvatarData;
using map::GameMap;
using map::Position;
using NR = com::pelvan::utils::NumberRules;

namespace {

using List = std::vector<std::shared_ptr<Avatar>>;

bool hasTaunt(const Avatar& _a) { return _a.findBuff(skill::Buff::BUFF_TAUNT) != nullptr; }

std::int32_t actionTypeOf(const Avatar& _a) {
    const auto* data = _a.avatarDataPtr();
    return data ? data->actionType : 0;
}

// The taunt rule: against enemies (the first candidate of another team than the looking hero) a
// taunting hero comes first; 0 when it does not decide.
std::int32_t tauntOrder(const Avatar& _self, const Avatar& _a1, const Avatar& _a2) {
    if (_self.team == _a1.team) return 0;
    const bool t1 = hasTaunt(_a1);
    const bool t2 = hasTaunt(_a2);
    if (t1 && !t2) return -1;
    if (t2 && !t1) return 1;
    return 0;
}

std::int32_t larger(double _a, double _b) { return _a > _b ? -1 : _a < _b ? 1 : 0; }
std::int32_t smaller(double _a, double _b) { return _a < _b ? -1 : _a > _b ? 1 : 0; }

}  // namespace

SortOnFun Avatar::getSortOnFun() const {
    switch (actionTypeOf(*this)) {
        case AvatarData::ACTION_FORWARD: return SortOnFun(*this, SortOnFun::Key::Pos);
        case AvatarData::ACTION_SLY: return SortOnFun(*this, SortOnFun::Key::HpLoss);
        default: return SortOnFun(*this, SortOnFun::Key::Damage);
    }
}

namespace {

// The pool of PooledList: lists not lent now (owned by `all`).
struct ListPool {
    std::vector<std::unique_ptr<List>> all;
    std::vector<List*> idle;
};

// Made before any code runs and never destroyed, so a list may be lent at any time, also while
// statics are made or destroyed; and, unlike a function's static, with no guard to test on each of
// the many loans a turn makes.
union PoolHolder {
    ListPool pool;
    constexpr PoolHolder() : pool() {}
    ~PoolHolder() {}
};
constinit PoolHolder poolHolder;

ListPool& listPool() { return poolHolder.pool; }

}  // namespace

Avatar::PooledList::PooledList() {
    ListPool& pool = listPool();
    if (pool.idle.empty()) {
        pool.all.push_back(std::make_unique<List>());
        pool.idle.reserve(pool.all.size());
        mList = pool.all.back().get();
    } else {
        mList = pool.idle.back();
        pool.idle.pop_back();
    }
}

Avatar::PooledList::~PooledList() {
    mList->clear();
    listPool().idle.push_back(mList);  // within the capacity reserved for every list made
}

List Avatar::findAimList(const List& _checkList, const SortOnFun& _sortFun, std::int32_t _range,
                         bool _banStand) const {
    List out;
    findAimListInto(out, _checkList, _sortFun, _range, _banStand);
    return out;
}

namespace {

// The target search's test of a candidate for the hero `self` and a range above 0, with what it
// reads of the hero taken once for the search.
class Reach {
public:
    Reach(const Avatar& self, std::int32_t range, bool banStand) noexcept
        : mLine(self.line), mPos(self.pos), mRange(range), mEveryLane(range > Position::LINE_POS),
          mBanStand(banStand) {}
    bool operator()(const Avatar* u) const {
        if (!u) return false;
        if (!mEveryLane && u->line != mLine) return false;
        if (u->hp < 1) return false;
        if (mBanStand && actionTypeOf(*u) == AvatarData::ACTION_STAND) return false;
        return !(std::fabs(mPos - static_cast<double>(u->pos)) > mRange);
    }

private:
    std::int32_t mLine;
    double mPos;
    double mRange;
    bool mEveryLane;
    bool mBanStand;
};

}  // namespace

bool Avatar::findsAny(const List& _checkList, std::int32_t _range, bool _banStand) const {
    if (_range == 0) {
        for (const auto& u : _checkList)
            if (u.get() == this) return true;
        return false;
    }
    if (_range < 0) _range = getRange(false);
    const Reach reaches(*this, _range, _banStand);
    for (const auto& u : _checkList)
        if (reaches(u.get())) return true;
    return false;
}

void Avatar::findAimListInto(List& _out, const List& _checkList, const SortOnFun& _sortFun, std::int32_t _range,
                             bool _banStand) const {
    _out.clear();
    if (_range == 0) {
        for (const auto& u : _checkList) {
            if (u.get() == this) {
                _out.push_back(u);
                break;
            }
        }
        return;
    }
    if (_range < 0) _range = getRange(false);
    const Reach reaches(*this, _range, _banStand);
    for (const auto& u : _checkList) {
        if (!reaches(u.get())) continue;
        if (!_sortFun) {
            _out.push_back(u);
            continue;
        }
        // Placed as Tools::sortVectorInto places the reachable heroes, without a list of them first.
        com::pelvan::utils::Tools::insertSorted(_out, u, _sortFun);
    }
}

std::shared_ptr<Avatar> Avatar::findAim(const List& _checkList, const SortOnFun& _sortFun, std::int32_t _range,
                                        bool _banStand) const {
    PooledList aims;
    findAimListInto(*aims, _checkList, _sortFun, _range, _banStand);
    return aims->empty() ? nullptr : aims->front();
}

namespace {

// The strike of checkAllAttack on the targets it found in reach (its caller knows there are some).
std::shared_ptr<Avatar> strikeInReach(Avatar& self, const List& _checkList, const SortOnFun& _sortFun,
                                      std::int32_t _range, bool _banStand, std::int32_t _type, double _rate,
                                      std::int32_t _aoe, const std::string& _effectSet, const skill::Buff* _buff,
                                      double _finalRate) {
    Avatar::PooledList aims;
    self.findAimListInto(*aims, _checkList, _sortFun, _range, _banStand);
    if (aims->empty()) return nullptr;
    self.attackAimList(*aims, _type, _rate, _aoe, _effectSet, _banStand, _buff, _range, _finalRate);
    return aims->front();
}

}  // namespace

std::shared_ptr<Avatar> Avatar::checkAllAttack(const List& _checkList, const SortOnFun& _sortFun, std::int32_t _range,
                                               bool _banStand, std::int32_t _type, double _rate, std::int32_t _aoe,
                                               const std::string& _effectSet, const Buff* _buff, double _finalRate) {
    // Most searches of a turn reach nobody: they are answered before a list is lent and filled.
    if (!findsAny(_checkList, _range, _banStand)) return nullptr;
    return strikeInReach(*this, _checkList, _sortFun, _range, _banStand, _type, _rate, _aoe, _effectSet, _buff,
                         _finalRate);
}

std::shared_ptr<Avatar> Avatar::checkAttack(const List& _checkList, const SortOnFun& _sortFun, std::int32_t _range,
                                            bool _banStand, std::int32_t _type, double _rate, std::int32_t _aoe,
                                            const std::string& _effectSet, const Buff* _buff, double _finalRate) {
    const GameMap* map = GameMap::currentMap;
    if (!map || map->isEnd(line) || !findsAny(_checkList, _range, _banStand)) return nullptr;
    return strikeInReach(*this, _checkList, _sortFun, _range, _banStand, _type, _rate, _aoe, _effectSet, _buff,
                         _finalRate);
}

std::int32_t Avatar::sortOnPos(const Avatar& _a1, const Avatar& _a2) const {
    if (&_a1 == this) return -1;
    if (&_a2 == this) return 1;
    if (const std::int32_t t = tauntOrder(*this, _a1, _a2)) return t;
    const auto distance = [this](const Avatar& u) {
        return NR::toInt32(std::fabs(static_cast<double>(line) - u.line) * (Position::LINE_POS + 1) +
                           std::fabs(static_cast<double>(pos) - u.pos));
    };
    return smaller(distance(_a1), distance(_a2));
}

std::int32_t Avatar::sortOnHpLoss(const Avatar& _a1, const Avatar& _a2) const {
    if (const std::int32_t t = tauntOrder(*this, _a1, _a2)) return t;
    const std::int32_t loss = NR::toInt32((static_cast<double>(_a1.hpMax) - _a1.hp) -
                                          (static_cast<double>(_a2.hpMax) - _a2.hp));
    if (loss > 0) return -1;
    if (loss < 0) return 1;
    return smaller(_a1.hp, _a2.hp);
}

std::int32_t Avatar::sortOnDamage(const Avatar& _a1, const Avatar& _a2) const {
    if (const std::int32_t t = tauntOrder(*this, _a1, _a2)) return t;
    return larger(_a1.getDamage(-1, -1, false), _a2.getDamage(-1, -1, false));
}

std::int32_t Avatar::sortOnPosLine(const Avatar& _a1, const Avatar& _a2) { return smaller(_a1.pos, _a2.pos); }

}  // namespace com::pelvan::game::module::avatar
