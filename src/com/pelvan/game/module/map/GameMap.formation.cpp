// GameMap: the player's formation, the automatic formation and the sideways layout of a lane.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/BattleHost.h"
#include "com/pelvan/game/module/map/BattleView.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/utils/NumberRules.h"
#include "platform/utils/Random.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::map {

using command::map::GameMapManager;
using global::GlobalData;
using com::pelvan::utils::NumberRules;
using platform::Value;

namespace {

// The entrance: the lane-change flash, then the figure joins its lane and grows in.
constexpr double ENTRANCE_FLASH_TIME = 0.25;
constexpr double ENTRANCE_GROW_TIME = 0.5;
constexpr std::int32_t AUTO_POS_ROUNDS = 5;
// Lanes whose last spreading is remembered (a battle has at most a few).
constexpr std::int32_t MEMO_LANES = 16;

}  // namespace

// Here, beside the lane spreading that asks it of every hero of a lane on every turn.
bool GameMap::isStanding(const Avatar& _avatar) {
    const auto* data = _avatar.avatarDataPtr();
    return data && data->actionType == command::avatar::AvatarData::ACTION_STAND;
}

void GameMap::addAvatar(const AvatarPtr& _avatar, std::int32_t _team, std::int32_t _line, std::int32_t _pos,
                        bool /*_isLeader*/, std::int32_t _offset) {
    if (!_avatar) return;
    Avatar& hero = *_avatar;
    hero.pos = getFinalPos(_team, _line, _pos);
    const bool placed = _offset != NO_OFFSET;
    if (!placed) {
        if (_team == 1) {
            team1List.push_back(_avatar);
            alive1List.push_back(_avatar);
        } else {
            team2List.push_back(_avatar);
            alive2List.push_back(_avatar);
        }
    } else {
        hero.offset = _offset;
        if (hero.actionNum >= 0) {
            const Value entry = Value::newArray({hero.id, hero.line, shareOf(hero)});
            myList.setAt(static_cast<std::size_t>(hero.actionNum), entry);
            if (GameMapTools::tracing())
                GameMapTools::gameTrace({"myList", hero.actionNum, entry[0], entry[1], entry[2]});
        }
        if (!getSameAvatar(_avatar, false)) {
            if (hero.isOthers) friendAvatar = _avatar;
            else teamMyList.push_back(_avatar);
        }
    }
    placeFigure(hero);
    view().figureShrink(hero);
    autoPos(hero.line, true, _avatar);

    const AvatarPtr a = _avatar;
    schedule([a] { view().addEffectForAvatar("relineX_3", *a); });
    actionDelay += ENTRANCE_FLASH_TIME;
    if (!placed) {
        hero.offset = 0;
        schedule([a] { view().addAvatar(*a, -2); });
    } else {
        schedule([a] { view().addAvatar(*a, -1); });
        host().nextGuideStep();
    }
    schedule([a] { view().figureGrow(*a, ENTRANCE_GROW_TIME); });
    actionDelay += ENTRANCE_GROW_TIME;
}

bool GameMap::checkAdd(std::int32_t _offset, std::int32_t _pos) const {
    const std::int32_t lane =
        NumberRules::toInt32(std::floor(static_cast<double>(_offset) / Position::lineOffset + 0.5));
    if (lane < 0 || lane >= lineCount()) return false;
    if (_pos < Position::LINE_POS * ((1 - Position::MAX_POS_PER) - 0.1)) return false;
    if (_pos > Position::LINE_POS * 1.2) return false;
    return true;
}

GameMap::AvatarPtr GameMap::getSameAvatar(const AvatarPtr& _avatar, bool _isOthers) const {
    if ((_avatar && _avatar->isOthers) || _isOthers) return friendAvatar;
    if (!_avatar) return nullptr;
    return getSameAvatar(_avatar->id, false);
}

GameMap::AvatarPtr GameMap::getSameAvatar(const std::string& _id, bool _isOthers) const {
    if (_isOthers) return friendAvatar;
    for (const auto& a : teamMyList)
        if (a && a->id == _id) return a;
    return nullptr;
}

std::int32_t GameMap::getMyListNum() const {
    if (!myList.isArray()) return 0;
    std::int32_t n = 0;
    for (const Value& entry : myList.array()->items)
        if (entry.isArray()) ++n;
    return n;
}

bool GameMap::checkStart() const {
    for (std::int32_t lane = 0; lane < lineCount(); ++lane)
        if (getLineAliveList(1, lane).empty()) return false;
    return true;
}

bool GameMap::canHelp(const std::string& _id) {
    const int mode = GlobalData::s_combatType;
    if (mode == 1 || mode == 2 || mode == 3) return false;
    const auto stage = GameMapManager::getOnlyExample()->getData(_id);
    return !(stage && stage->isMain() && !stage->isFinnal());
}

void GameMap::randomEmbattle(std::int32_t _num) {
    const std::int32_t lanes = lineCount();
    if (lanes < 1) return;
    // Never more heroes than the team has.
    const std::int32_t num =
        std::max<std::int32_t>(0, std::min<std::int32_t>(_num, static_cast<std::int32_t>(team1List.size())));
    if (num != _num)
        platform::utils::trace("automatic formation: " + std::to_string(_num) + " heroes asked for, " +
                               std::to_string(num) + " on the team");
    std::vector<bool> used(static_cast<std::size_t>(num), false);
    std::int32_t usedCount = 0;
    myList = Value::newArray();
    team1Offset.clear();
    actionDelay = 0;
    clock().purge();
    view().clearEffects();

    const Value& lv = GlobalData::s_userData()["lv"];
    const Value& startLv = GlobalData::s_mConfig_simple["start_lv"][1];
    const double u = lv.toNumber() >= startLv.toNumber() ? 0.0 : 0.2;
    const double range = Position::MAX_POS_PER - u;
    const auto share = [&] {
        return std::floor(platform::utils::randomNumber() * range * 100 + 0.5) / 100 + u;
    };
    const auto idOf = [&](std::int32_t i) { return Value(team1List[static_cast<std::size_t>(i)]->id); };

    for (std::int32_t w = 0; w < lanes; ++w) {
        if (getConfigLineNum(w) >= 1 || usedCount >= num) continue;
        std::int32_t H = 0;
        do {
            H = NumberRules::toInt32(num * platform::utils::randomNumber());
        } while (used[static_cast<std::size_t>(H)]);
        myList.setAt(static_cast<std::size_t>(H), Value::newArray({idOf(H), w, share()}));
        used[static_cast<std::size_t>(H)] = true;
        ++usedCount;
    }
    team1Offset.assign(static_cast<std::size_t>(num), 0.0);
    for (std::int32_t i = 0; i < num; ++i) {
        team1Offset[static_cast<std::size_t>(i)] =
            Position::sideOffset / 2.0 - Position::sideOffset * platform::utils::randomNumber();
        if (used[static_cast<std::size_t>(i)]) continue;
        const std::int32_t lane = NumberRules::toInt32(platform::utils::randomNumber() * 2147483647) % lanes;
        myList.setAt(static_cast<std::size_t>(i), Value::newArray({idOf(i), lane, share()}));
    }
    clearAvatarList(true);
    initAvatar();
    for (std::int32_t lane = 0; lane < lanes; ++lane) autoPos(lane, true);
}

namespace {

// One hero of a lane in the spreading rule, with what the rule reads of it.
struct LaneSpot {
    avatar::Avatar* hero = nullptr;
    bool standing = false;
    std::int32_t pos = 0;
    double offset = 0;
    double offsetAim = 0;
};

// The values the rule reads, compared bit for bit (a NaN equals only the same NaN).
bool sameValue(double a, double b) noexcept {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The most heroes a lane's spreading keeps in plain arrays, with a bit per hero; a lane of more is
// spread with neighbour lists.
constexpr std::size_t SMALL_LANE = 32;
// The most heroes of a group spread in registers.
constexpr std::size_t FEW_IN_GROUP = 4;

// A set of a small lane's heroes, a bit per place in list order.
using LaneBits = std::uint32_t;

// A lane of at most SMALL_LANE distinct heroes as its last spreading found it, kept from call to
// call: what the rule read of each hero (in list order), what the rounds wrote, and the groups its
// heroes fall into. The rule is a function of the values read and of the side limit alone, so the
// same values give the same result; the groups follow from the heroes and their positions alone.
struct SmallLane {
    // Read from the heroes.
    std::size_t n = 0;
    LaneBits standing = 0;
    double side = 0;
    avatar::Avatar* hero[SMALL_LANE] = {};
    std::int32_t pos[SMALL_LANE] = {};
    double offsetIn[SMALL_LANE] = {};
    double offsetAimIn[SMALL_LANE] = {};
    // The rounds' result for the values read, when `spread`.
    bool spread = false;
    double offset[SMALL_LANE] = {};
    double offsetAim[SMALL_LANE] = {};
    // When `grouped`, for the heroes and positions read: the heroes are distinct; each one's possible
    // neighbours while every value is finite (`near`); the heroes with none (`alone`) and the groups
    // of the others, each the heroes linked by possible neighbours (`group`, in the order of their
    // first heroes), with its size and, for a group of at most FEW_IN_GROUP, its heroes in list order.
    bool grouped = false;
    double posValue[SMALL_LANE] = {};
    LaneBits near[SMALL_LANE] = {};
    LaneBits alone = 0;
    std::size_t groups = 0;
    LaneBits group[SMALL_LANE / 2] = {};
    std::size_t groupSize[SMALL_LANE / 2] = {};
    std::size_t fewInGroup[SMALL_LANE / 2][FEW_IN_GROUP] = {};
};

// The pairs whose positions alone stand NEAREST_OFFSET apart may be left out of every round when
// every offset is finite and every |offsetAim| is below APART_LIMIT (the side limit, a whole number
// of 32 bits, always is). While every offset is finite, such a pair is never nearer: dx * dx +
// dy * dy is at least dy * dy (adding a number that is not negative never rounds below it). The
// offsets stay finite through the rounds when they and the side limit start so; otherwise (a NaN
// offset is nearer to everybody) each hero's neighbours are all the others.
constexpr double APART_LIMIT = 1e300;
constexpr double INFINITY_VALUE = std::numeric_limits<double>::infinity();

// While every offset, aim and the side limit start below 2^31 in magnitude, every value of the rounds
// stays within the largest of them: a bound is a neighbour's offset or the limit truncated, a gap's
// middle lies between its bounds, and every new aim and offset lies between two such values (the
// rounding of a value within a number never goes past it). toInt32 is then the truncation.
constexpr double INT32_LIMIT = 2147483648.0;
std::int32_t truncatedInRange(double x) noexcept {
    if (!(x >= -INT32_LIMIT && x < INT32_LIMIT)) __builtin_unreachable();
    return NumberRules::toInt32(x);
}

// The spreading's rule for one possible neighbour at eOffset, dx = the hero's offset - eOffset and dy
// apart along the lane: a nearer one bounds the hero's gap from below when the hero stands at or past
// it, else from above. Cut converts the bound (toInt32, or truncatedInRange where every value is
// known to lie within the 32-bit range).
template <auto Cut>
[[gnu::always_inline]] inline void narrowGap(double dx, double dy, double eOffset, double& lo, double& hi) noexcept {
    if (!Position::isNearer(dx, dy)) return;
    if (dx >= 0) lo = Cut(std::max(eOffset, lo));
    else hi = Cut(std::min(eOffset, hi));
}
constexpr auto toInt32Cut = &NumberRules::toInt32;

// A hero's new aim: half way from its aim to the middle of the gap lo..hi.
[[gnu::always_inline]] inline double aimToward(double lo, double hi, double aim) noexcept {
    return ((lo + hi) / 2) * 0.5 + aim * 0.5;
}

// Groups the lane's heroes (see SmallLane); false when a hero is listed twice (`distinct`: they are
// the heroes last grouped, whose groups stay while every hero's possible neighbours do). The
// neighbour relation is symmetric (the two differences of a pair's positions are each other's
// negation, so their squares agree), so a group is closed: nobody outside it reads a member's
// offset.
bool groupLane(SmallLane& lane, bool distinct) {
    const std::size_t n = lane.n;
    for (std::size_t i = 0; !distinct && i < n; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (lane.hero[j] == lane.hero[i]) return false;
    double* const pos = lane.posValue;
    LaneBits near[SMALL_LANE];
    for (std::size_t i = 0; i < n; ++i) {
        pos[i] = lane.pos[i];
        near[i] = 0;
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const double dy = pos[i] - pos[j];
            if (dy * dy >= Position::NEAREST_SQUARE) continue;
            near[i] |= LaneBits(1) << j;
            near[j] |= LaneBits(1) << i;
        }
    }
    // The same heroes with the same possible neighbours keep their groups.
    LaneBits nearChanged = distinct ? 0 : 1;
    for (std::size_t i = 0; i < n; ++i) {
        nearChanged |= near[i] ^ lane.near[i];
        lane.near[i] = near[i];
    }
    if (nearChanged == 0) return true;
    lane.alone = 0;
    lane.groups = 0;
    LaneBits left = n == SMALL_LANE ? ~LaneBits(0) : (LaneBits(1) << n) - 1;
    while (left != 0) {
        const LaneBits first = left & (~left + 1);
        if (lane.near[std::countr_zero(left)] == 0) {
            lane.alone |= first;
            left &= ~first;
            continue;
        }
        LaneBits group = first;
        for (LaneBits reach = first; reach != 0;) {
            const LaneBits more = lane.near[std::countr_zero(reach)] & ~group;
            reach &= reach - 1;
            group |= more;
            reach |= more;
        }
        const std::size_t k = lane.groups++;
        lane.group[k] = group;
        lane.groupSize[k] = static_cast<std::size_t>(std::popcount(group));
        std::size_t count = 0;
        for (LaneBits bits = group; bits != 0 && count < FEW_IN_GROUP; bits &= bits - 1)
            lane.fewInGroup[k][count++] = static_cast<std::size_t>(std::countr_zero(bits));
        left &= ~group;
    }
    return true;
}

// The rounds on the heroes `members` of the lane, a closed set, each reading its possible neighbours
// `near`: each hero's aim goes half way to the middle of the gap its nearer neighbours leave it
// (within the side limit), then each offset half way to its aim; standing heroes go to the middle.
void spreadGroup(SmallLane& lane, LaneBits members, const LaneBits* near) {
    const double side = lane.side;
    const double* const pos = lane.posValue;
    double* const offset = lane.offset;
    double* const offsetAim = lane.offsetAim;
    for (LaneBits bits = members; bits != 0; bits &= bits - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(bits));
        offset[i] = lane.offsetIn[i];
        offsetAim[i] = lane.offsetAimIn[i];
    }
    for (std::int32_t round = 0; round < AUTO_POS_ROUNDS; ++round) {
        for (LaneBits bits = members; bits != 0; bits &= bits - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(bits));
            if ((lane.standing >> i) & 1u) {
                offset[i] = 0;
                offsetAim[i] = 0;
                continue;
            }
            double lo = -side;
            double hi = side;
            const double mOffset = offset[i];
            const double mPos = pos[i];
            for (LaneBits others = near[i]; others != 0; others &= others - 1) {
                const auto j = static_cast<std::size_t>(std::countr_zero(others));
                const double eOffset = offset[j];
                const double dx = mOffset - eOffset;
                narrowGap<toInt32Cut>(dx, mPos - pos[j], eOffset, lo, hi);
            }
            offsetAim[i] = aimToward(lo, hi, offsetAim[i]);
        }
        // A standing hero's offset and aim are both +0 here, and +0 * 0.5 + +0 * 0.5 is +0: every
        // offset may move without testing who stands.
        for (LaneBits bits = members; bits != 0; bits &= bits - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(bits));
            offset[i] = offsetAim[i] * 0.5 + offset[i] * 0.5;
        }
    }
}

// The pairs of K heroes of a group by their places in it, a bit x * K + y for each of x and y:
// every pair, or of three heroes those of the pairs 0-1, 0-2 and 1-2 asked for.
template <std::size_t K>
constexpr unsigned allPairs() {
    unsigned pairs = 0;
    for (std::size_t x = 0; x < K; ++x)
        for (std::size_t y = 0; y < K; ++y)
            if (x != y) pairs |= 1u << (x * K + y);
    return pairs;
}
constexpr unsigned pairsOfThree(bool p01, bool p02, bool p12) {
    return (p01 ? (1u << 1) | (1u << 3) : 0u) | (p02 ? (1u << 2) | (1u << 6) : 0u) |
           (p12 ? (1u << 5) | (1u << 7) : 0u);
}

// spreadGroup on a group of K heroes (the K `members`, in list order), in registers, while every
// value is within the 32-bit range (see INT32_LIMIT), each hero testing the others Pairs links it
// to. Pairs links at least every two possible neighbours; a pair that is none never stands nearer
// (see APART_LIMIT), so testing it as well changes nothing.
template <std::size_t K, unsigned Pairs = allPairs<K>()>
void spreadFewInGroup(SmallLane& lane, const std::size_t* members) {
    const double side = lane.side;
    bool stands[K];
    double dy[K][K];
    double offset[K];
    double offsetAim[K];
#pragma GCC unroll 4
    for (std::size_t x = 0; x < K; ++x) {
        const std::size_t i = members[x];
        stands[x] = (lane.standing >> i) & 1u;
#pragma GCC unroll 4
        for (std::size_t y = 0; y < K; ++y) dy[x][y] = lane.posValue[i] - lane.posValue[members[y]];
        offset[x] = lane.offsetIn[i];
        offsetAim[x] = lane.offsetAimIn[i];
    }
    for (std::int32_t round = 0; round < AUTO_POS_ROUNDS; ++round) {
#pragma GCC unroll 4
        for (std::size_t x = 0; x < K; ++x) {
            if (stands[x]) {
                offset[x] = 0;
                offsetAim[x] = 0;
                continue;
            }
            double lo = -side;
            double hi = side;
            const double mOffset = offset[x];
#pragma GCC unroll 4
            for (std::size_t y = 0; y < K; ++y) {
                if (!((Pairs >> (x * K + y)) & 1u)) continue;
                const double eOffset = offset[y];
                const double dx = mOffset - eOffset;
                narrowGap<truncatedInRange>(dx, dy[x][y], eOffset, lo, hi);
            }
            offsetAim[x] = aimToward(lo, hi, offsetAim[x]);
        }
#pragma GCC unroll 4
        for (std::size_t x = 0; x < K; ++x) offset[x] = offsetAim[x] * 0.5 + offset[x] * 0.5;
    }
#pragma GCC unroll 4
    for (std::size_t x = 0; x < K; ++x) {
        lane.offset[members[x]] = offset[x];
        lane.offsetAim[members[x]] = offsetAim[x];
    }
}

// spreadFewInGroup<2> for a side limit above 0, on two lanes of a vector: a pair a < b that are
// each other's only possible neighbour. Within the 32-bit range and with no NaN, a bound is the
// neighbour's truncated offset or the limit, whichever lies nearer the middle (truncation keeps the
// order, and the limit is a whole number other than 0), so a gap is the neighbour's truncated
// offset and the far limit, or both limits; the sum of two whole numbers is exact, and halving it
// twice is a quarter of it, +0 for the two limits. Both aims are found from the offsets the round
// starts with, but that a standing hero's offset is 0 for the heroes after it from the first
// round on.
using Pair = double __attribute__((vector_size(16)));
using PairInts = std::int32_t __attribute__((vector_size(8)));
using PairBits = std::int64_t __attribute__((vector_size(16)));
void spreadPairInRange(SmallLane& lane, std::size_t a, std::size_t b) {
    const double side = lane.side;
    const double dy = lane.posValue[a] - lane.posValue[b];
    const Pair dyy = {dy * dy, dy * dy};
    const Pair nearest = {Position::NEAREST_SQUARE, Position::NEAREST_SQUARE};
    const Pair low = {-side, -side};
    const Pair high = {side, side};
    const Pair half = {0.5, 0.5};
    const Pair quarter = {0.25, 0.25};
    const Pair zero = {0, 0};
    const bool aStands = (lane.standing >> a) & 1u;
    const bool bStands = (lane.standing >> b) & 1u;
    const auto stands = Pair{aStands ? 1.0 : 0.0, bStands ? 1.0 : 0.0} != zero;
    Pair offset = {aStands ? 0.0 : lane.offsetIn[a], lane.offsetIn[b]};
    Pair offsetAim = {lane.offsetAimIn[a], lane.offsetAimIn[b]};
    for (std::int32_t round = 0; round < AUTO_POS_ROUNDS; ++round) {
        const Pair other = __builtin_shufflevector(offset, offset, 1, 0);
        const Pair dx = offset - other;
        const auto nearer = dx * dx + dyy < nearest;
        const Pair bound = __builtin_convertvector(__builtin_convertvector(other, PairInts), Pair);
        const auto above = dx >= zero;
        const auto bounded = nearer & (above ? bound > low : bound < high);
        const auto sum = reinterpret_cast<PairBits>(bound + (above ? high : low));
        const auto gap = reinterpret_cast<Pair>(sum & bounded);
        offsetAim = gap * quarter + offsetAim * half;
        offsetAim = stands ? zero : offsetAim;
        offset = offsetAim * half + offset * half;
        offset = stands ? zero : offset;
    }
    lane.offset[a] = offset[0];
    lane.offsetAim[a] = offsetAim[0];
    lane.offset[b] = offset[1];
    lane.offsetAim[b] = offsetAim[1];
}

// The rounds on a grouped lane, from the values read to `offset` and `offsetAim`: each group on its
// own, as no group reads another's offsets. `apart`: every value read and the side limit finite
// (see APART_LIMIT); otherwise every hero is every other's possible neighbour. `inRange`: they all
// lie within the 32-bit range as well (see INT32_LIMIT).
void spreadSmallLane(SmallLane& lane, bool apart, bool inRange) {
    const std::size_t n = lane.n;
    const LaneBits all = n == SMALL_LANE ? ~LaneBits(0) : (LaneBits(1) << n) - 1;
    if (!apart) {
        LaneBits everybody[SMALL_LANE] = {};
        for (std::size_t i = 0; i < n; ++i) everybody[i] = all & ~(LaneBits(1) << i);
        spreadGroup(lane, all, everybody);
        return;
    }
    // A hero alone keeps both limits: its gap's middle is the same in every round.
    const double lo = -lane.side;
    const double hi = lane.side;
    const double middle = ((lo + hi) / 2) * 0.5;
    for (LaneBits bits = lane.alone; bits != 0; bits &= bits - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(bits));
        if ((lane.standing >> i) & 1u) {
            lane.offset[i] = 0;
            lane.offsetAim[i] = 0;
            continue;
        }
        double offset = lane.offsetIn[i];
        double offsetAim = lane.offsetAimIn[i];
        for (std::int32_t round = 0; round < AUTO_POS_ROUNDS; ++round) {
            offsetAim = middle + offsetAim * 0.5;
            offset = offsetAim * 0.5 + offset * 0.5;
        }
        lane.offset[i] = offset;
        lane.offsetAim[i] = offsetAim;
    }
    for (std::size_t k = 0; k < lane.groups; ++k) {
        const std::size_t* const members = lane.fewInGroup[k];
        switch (inRange ? lane.groupSize[k] : 0) {
        case 2:
            if (lane.side > 0) spreadPairInRange(lane, members[0], members[1]);
            else spreadFewInGroup<2>(lane, members);
            break;
        case 3: {
            // Three in a row (the middle one listed first, second or last) or all in reach.
            const bool p01 = (lane.near[members[0]] >> members[1]) & 1u;
            const bool p02 = (lane.near[members[0]] >> members[2]) & 1u;
            const bool p12 = (lane.near[members[1]] >> members[2]) & 1u;
            if (!p12) spreadFewInGroup<3, pairsOfThree(true, true, false)>(lane, members);
            else if (!p02) spreadFewInGroup<3, pairsOfThree(true, false, true)>(lane, members);
            else if (!p01) spreadFewInGroup<3, pairsOfThree(false, true, true)>(lane, members);
            else spreadFewInGroup<3>(lane, members);
            break;
        }
        case 4: spreadFewInGroup<4>(lane, members); break;
        default: spreadGroup(lane, lane.group[k], lane.near); break;
        }
    }
}

// The spreading's rounds on the lane's spots: each hero's aim goes half way to the middle of the gap
// its nearer neighbours leave it (within the side limit), then each offset half way to its aim.
// _neighbours(i, each) calls each(j) for hero i's possible neighbours j in list order.
template <class Neighbours>
void spreadRounds(std::vector<LaneSpot>& heroes, double side, Neighbours&& _neighbours) {
    for (std::int32_t round = 0; round < AUTO_POS_ROUNDS; ++round) {
        for (std::size_t i = 0; i < heroes.size(); ++i) {
            LaneSpot& m = heroes[i];
            if (m.standing) {
                m.offset = 0;
                m.offsetAim = 0;
                continue;
            }
            double lo = -side;
            double hi = side;
            const double mPos = m.pos;
            _neighbours(i, [&](std::size_t j) {
                const LaneSpot& e = heroes[j];
                const double dx = m.offset - e.offset;
                narrowGap<toInt32Cut>(dx, mPos - e.pos, e.offset, lo, hi);
            });
            m.offsetAim = aimToward(lo, hi, m.offsetAim);
        }
        for (LaneSpot& m : heroes)
            if (!m.standing) m.offset = m.offsetAim * 0.5 + m.offset * 0.5;
    }
}

// Spreads a lane's spots of any length, on the heroes themselves when one is listed twice (each
// copy would miss the other's writes), else on the spots with neighbour lists, written back at the
// end.
void spreadAnyLane(std::vector<LaneSpot>& heroes, double side, std::vector<std::uint32_t>& near) {
    bool distinct = true;
    for (std::size_t i = 0; distinct && i < heroes.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (heroes[j].hero == heroes[i].hero) distinct = false;
    if (distinct) {
        const std::size_t n = heroes.size();
        bool apart = std::isfinite(side) && std::fabs(side) < 1e300;
        for (std::size_t i = 0; apart && i < n; ++i)
            apart = std::isfinite(heroes[i].offset) && std::isfinite(heroes[i].offsetAim) &&
                    std::fabs(heroes[i].offsetAim) < 1e300;
        near.clear();
        // near[i] (i < n) is where hero i's neighbours start after the n + 1 bounds.
        near.resize(n + 1);
        for (std::size_t i = 0; i < n; ++i) {
            near[i] = static_cast<std::uint32_t>(near.size());
            for (std::size_t j = 0; j < n; ++j) {
                if (j == i) continue;
                const double dy = static_cast<double>(heroes[i].pos) - heroes[j].pos;
                if (apart && dy * dy >= Position::NEAREST_SQUARE) continue;
                near.push_back(static_cast<std::uint32_t>(j));
            }
        }
        near[n] = static_cast<std::uint32_t>(near.size());
        spreadRounds(heroes, side, [&near](std::size_t i, auto&& each) {
            for (std::uint32_t k = near[i]; k < near[i + 1]; ++k) each(static_cast<std::size_t>(near[k]));
        });
        for (const LaneSpot& m : heroes) {
            m.hero->offset = m.offset;
            m.hero->offsetAim = m.offsetAim;
        }
        return;
    }
    for (std::int32_t round = 0; round < AUTO_POS_ROUNDS; ++round) {
        for (LaneSpot& ms : heroes) {
            avatar::Avatar* m = ms.hero;
            if (ms.standing) {
                m->offset = 0;
                m->offsetAim = 0;
                continue;
            }
            double lo = -side;
            double hi = side;
            for (const LaneSpot& es : heroes) {
                const avatar::Avatar* e = es.hero;
                if (e == m) continue;
                const double dx = m->offset - e->offset;
                narrowGap<toInt32Cut>(dx, static_cast<double>(m->pos) - e->pos, e->offset, lo, hi);
            }
            m->offsetAim = aimToward(lo, hi, m->offsetAim);
        }
        for (LaneSpot& ms : heroes)
            if (!ms.standing) ms.hero->offset = ms.hero->offsetAim * 0.5 + ms.hero->offset * 0.5;
    }
}

// What reading a lane found: its length and standing heroes, whether anything differs from the
// lane's last reading (each a bitwise or of differences), and the largest |offset| and |offsetAim|
// as bits (ordered as the magnitudes, with the NaNs above the infinity).
struct LaneReading {
    std::size_t n = 0;
    LaneBits standing = 0;
    bool small = true;   // at most SMALL_LANE heroes
    std::uint64_t heroesDiffer = 0;
    std::uint64_t positionsDiffer = 0;
    std::uint64_t valuesDiffer = 0;
    std::uint64_t offsetMagnitude = 0;
    std::uint64_t offsetAimMagnitude = 0;
};

// Reads a team's living heroes of the lane (of every lane for EveryLane) into the lane's arrays
// after those read before; _stands(hero) tells a standing hero.
template <bool EveryLane, class Stands>
void readLane(const GameMap::AvatarList& team, std::int32_t _line, SmallLane& lane, LaneReading& read,
              Stands&& _stands) {
    constexpr std::uint64_t MAGNITUDE = ~(std::uint64_t(1) << 63);
    std::size_t n = read.n;
    std::uint64_t heroesDiffer = read.heroesDiffer;
    std::uint64_t positionsDiffer = read.positionsDiffer;
    std::uint64_t valuesDiffer = read.valuesDiffer;
    std::uint64_t offsetMagnitude = read.offsetMagnitude;
    std::uint64_t offsetAimMagnitude = read.offsetAimMagnitude;
    LaneBits standing = read.standing;
    for (const auto& a : team) {
        avatar::Avatar* const h = a.get();
        if (!h || (!EveryLane && h->line != _line) || h->hp < 1) continue;
        if (n == SMALL_LANE) {
            read.small = false;
            break;
        }
        const std::int32_t pos = h->pos;
        const auto offset = std::bit_cast<std::uint64_t>(h->offset);
        const auto offsetAim = std::bit_cast<std::uint64_t>(h->offsetAim);
        heroesDiffer |= reinterpret_cast<std::uintptr_t>(lane.hero[n]) ^ reinterpret_cast<std::uintptr_t>(h);
        positionsDiffer |= static_cast<std::uint32_t>(lane.pos[n] ^ pos);
        valuesDiffer |= (std::bit_cast<std::uint64_t>(lane.offsetIn[n]) ^ offset) |
                        (std::bit_cast<std::uint64_t>(lane.offsetAimIn[n]) ^ offsetAim);
        offsetMagnitude = std::max(offsetMagnitude, offset & MAGNITUDE);
        offsetAimMagnitude = std::max(offsetAimMagnitude, offsetAim & MAGNITUDE);
        lane.hero[n] = h;
        lane.pos[n] = pos;
        lane.offsetIn[n] = std::bit_cast<double>(offset);
        lane.offsetAimIn[n] = std::bit_cast<double>(offsetAim);
        if (_stands(*h)) standing |= LaneBits(1) << n;
        ++n;
    }
    read.n = n;
    read.heroesDiffer = heroesDiffer;
    read.positionsDiffer = positionsDiffer;
    read.valuesDiffer = valuesDiffer;
    read.offsetMagnitude = offsetMagnitude;
    read.offsetAimMagnitude = offsetAimMagnitude;
    read.standing = standing;
}

// The lanes' last spreadings (by lane + 1, 0: every lane) and the lists of the long lanes' spreading,
// kept from call to call, and whether a spreading runs.
std::vector<SmallLane> keptLanes;
std::vector<LaneSpot> keptSpots;
std::vector<std::uint32_t> keptNear;
bool inUse = false;

}  // namespace

bool GameMap::autoPos(std::int32_t _line, bool _isTween, const AvatarPtr& /*_avatar*/) {
    // The lanes' last spreadings and the lists are kept from call to call (see keptLanes); a call
    // made while one runs uses lists of its own and keeps nothing.
    std::vector<SmallLane>& kept = keptLanes;
    const bool outer = !inUse;
    inUse = true;
    struct Release {
        bool outer;
        ~Release() {
            if (outer) inUse = false;
        }
    } release{outer};
    const double side = Position::sideOffset;

    // The lane's last spreading (of every lane for -1); a new one for a call made while one runs, or
    // for a lane number no battle has (such as the "no lane" mark, which holds nobody).
    std::unique_ptr<SmallLane> own;
    SmallLane* lanePtr = nullptr;
    if (outer && _line >= -1 && _line < MEMO_LANES) {
        const auto key = static_cast<std::size_t>(_line + 1);
        if (kept.empty()) kept.resize(MEMO_LANES + 1);
        lanePtr = &kept[key];
    } else {
        own = std::make_unique<SmallLane>();
        lanePtr = own.get();
    }
    SmallLane& lane = *lanePtr;

    // The lane's living heroes of both teams, in list order, read into the lane's arrays and
    // compared bit for bit with what the last spreading read there.
    LaneReading read;
    read.heroesDiffer = lane.grouped ? 0 : 1;
    read.positionsDiffer = lane.grouped ? 0 : 1;
    read.valuesDiffer = lane.spread ? 0 : 1;
    const auto stands = [](const Avatar& a) { return isStanding(a); };
    for (const AvatarList* team : {&alive1List, &alive2List}) {
        if (_line < 0) readLane<true>(*team, _line, lane, read, stands);
        else readLane<false>(*team, _line, lane, read, stands);
    }
    const std::size_t n = read.n;
    const LaneBits standing = read.standing;
    const std::uint64_t offsetMagnitude = read.offsetMagnitude;
    const std::uint64_t offsetAimMagnitude = read.offsetAimMagnitude;
    bool small = read.small;
    // Every value within the 32-bit range (see INT32_LIMIT); else every offset finite and every aim
    // below APART_LIMIT in magnitude (see APART_LIMIT). The bits of a magnitude are ordered as the
    // magnitudes, with the NaNs above the infinity.
    const bool inRange = std::fabs(side) < INT32_LIMIT &&
                         offsetMagnitude < std::bit_cast<std::uint64_t>(INT32_LIMIT) &&
                         offsetAimMagnitude < std::bit_cast<std::uint64_t>(INT32_LIMIT);
    const bool apart = inRange || (offsetMagnitude < std::bit_cast<std::uint64_t>(INFINITY_VALUE) &&
                                   offsetAimMagnitude < std::bit_cast<std::uint64_t>(APART_LIMIT));
    const bool sameHeroes = read.heroesDiffer == 0 && n == lane.n;
    const bool samePositions = sameHeroes && read.positionsDiffer == 0;
    const bool sameValues = read.valuesDiffer == 0 && samePositions && standing == lane.standing &&
                            sameValue(side, lane.side);
    lane.n = n;
    lane.standing = standing;
    lane.side = side;
    if (!small) {
        lane.grouped = false;   // what was read is part of a lane too long for the arrays
        lane.spread = false;
    } else if (!samePositions) {
        lane.spread = false;
        lane.grouped = groupLane(lane, sameHeroes);
        small = lane.grouped;
    }

    std::vector<LaneSpot> ownSpots;
    std::vector<LaneSpot>& spots = outer ? keptSpots : ownSpots;
    spots.clear();
    if (small) {
        if (!sameValues) {
            spreadSmallLane(lane, apart, inRange);
            lane.spread = true;
        }
        for (std::size_t i = 0; i < n; ++i) {
            lane.hero[i]->offset = lane.offset[i];
            lane.hero[i]->offsetAim = lane.offsetAim[i];
        }
    } else {
        for (const AvatarList* team : {&alive1List, &alive2List})
            for (const auto& a : *team)
                if (a && (_line < 0 || a->line == _line) && a->hp >= 1)
                    spots.push_back({a.get(), isStanding(*a), a->pos, a->offset, a->offsetAim});
        std::vector<std::uint32_t> ownNear;
        spreadAnyLane(spots, side, outer ? keptNear : ownNear);
    }

    const bool remember = !isFight && !re.toBoolean();
    // The figures slide to their new offsets only on a view that shows steps.
    BattleView& shown = view();
    const bool slide = shown.showsSteps();
    if (!slide && !remember) return true;
    const std::size_t count = small ? n : spots.size();
    for (std::size_t k = 0; k < count; ++k) {
        Avatar* m = small ? lane.hero[k] : spots[k].hero;
        if (slide) shown.figureSlideX(*m, Position::offsetToPixel(m->offset), _isTween);
        if (!remember) continue;
        const auto found = std::find_if(team1List.begin(), team1List.end(), [m](const AvatarPtr& a) { return a.get() == m; });
        if (found == team1List.end()) continue;
        const auto index = static_cast<std::size_t>(found - team1List.begin());
        if (team1Offset.size() <= index) team1Offset.resize(index + 1, 0.0);
        team1Offset[index] = m->offset;
    }
    return true;
}

void GameMap::autoSort() {
    if (Avatar::iconStyle == 1) view().sortAvatar();
}

void GameMap::checkBig() {
    const auto stage = gameMapData();
    if (stage && stage->id.find('V') != std::string::npos) return;
    std::int32_t lowest = 2147483647;
    for (const auto& a : alive2List)
        if (a && a != randomAvatar) lowest = std::min(lowest, a->lv);
    for (const auto& a : alive2List)
        if (a && a->lv > lowest) a->isBoss = true;
}

}  // namespace com::pelvan::game::module::map
