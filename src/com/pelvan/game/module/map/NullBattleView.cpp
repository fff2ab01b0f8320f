/*
 * Answers the battle's view calls without drawing anything: scene, figure, effect and sound
 * requests add one to a counter for their kind, and totalCalls sums those counters. The calls that
 * return a duration also work one out, because the battle gets a number back from them: bullets
 * from distance and the id's last digit, effects from a table of frame counts. Two settings shape
 * these numbers. mAllZero turns them all to 0, and the speed level fpsLv, which initUi can lower,
 * cuts them to 0 at level 3. Counting comes before these cuts, so the counters do not depend on
 * speed or on the table.
 */
#include "com/pelvan/game/module/map/NullBattleView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/utils/NumberRules.h"

namespace com::pelvan::game::module::map {

using com::pelvan::utils::NumberRules;

namespace {

// 1.3 to the power (p - 5): the size and speed factor of an effect's last digit.
double powerRate(double p) { return std::pow(1.3, p - 5); }

// The last character of the id as a number (NaN when it is no digit).
double lastDigit(const std::string& id) {
    // back() on an empty string is undefined, so this test must stay ahead of it.
    if (id.empty()) return std::nan("");
    const char c = id.back();
    // The NaN is not caught here: it passes through powerRate into the division in bulletTime, so
    // a bullet id that is not empty should end in a digit.
    return c >= '0' && c <= '9' ? c - '0' : std::nan("");
}

// The id without its last two characters.
std::string artName(const std::string& id) { return id.size() >= 2 ? id.substr(0, id.size() - 2) : std::string(); }

}  // namespace

NullBattleView::NullBattleView() = default;

// Supplying a table, even an empty one, switches durations on: with an empty table effects still
// last 0, but bullets take time because they do not use frame counts.
NullBattleView::NullBattleView(std::unordered_map<std::string, std::int32_t> _frames)
    : mAllZero(false), mFrames(std::move(_frames)) {}

NullBattleView::~NullBattleView() = default;

// Adds up the counters of all call kinds; queries such as isFast and figureOnScene do not count
// themselves and so leave the total alone.
std::int32_t NullBattleView::totalCalls() const noexcept {
    std::int32_t n = 0;
    for (std::int32_t c : mCalls) n += c;
    return n;
}

bool NullBattleView::isFast() const { return fpsLv >= 2; }
// Tests for exactly 3, while isFast takes 2 and above; the zero durations depend on this one, so
// level 2 keeps full durations.
bool NullBattleView::isFastest() const { return fpsLv == 3; }

// An art name that is not in the table gives 0, which callers turn into a duration of 0 and not an
// error.
std::int32_t NullBattleView::framesOf(const std::string& _artName) const {
    if (mAllZero) return 0;
    const auto it = mFrames.find(_artName);
    return it == mFrames.end() ? 0 : it->second;
}

double NullBattleView::bulletTime(const std::string& _eId1, double _distance, bool _isCheck) const {
    // Comes before the 0.25 minimum below, so in this mode even a checked bullet takes 0.
    if (mAllZero) return 0;
    // A distance of 500 with an id ending in 5 gives 5 * 0.16 / 1 = 0.8; ending in 7 it is divided
    // by 1.69, about 0.47. An empty id skips lastDigit, whose NaN would otherwise spread into the
    // result.
    const double t = _eId1.empty() ? 0.0 : _distance / 100 * 0.16 / powerRate(lastDigit(_eId1));
    // A checked bullet, or one that covers no distance, lasts at least 0.25: a distance of 100 at
    // digit 5 gives 0.16 and is raised to 0.25.
    if (_isCheck || _distance == 0) return NumberRules::max(0.25, t);
    return t;
}

// A negative _line means the hero's own line. The line goes through GameMap::currentShowLine
// first, so the distance is measured between the lines as shown.
void NullBattleView::pointOf(const Avatar& _avatar, std::int32_t _line, std::int32_t& _x, std::int32_t& _y) const {
    const std::int32_t line = _line < 0 ? _avatar.line : _line;
    _x = Position::lineToPixel(GameMap::currentShowLine(line), _avatar.offset);
    _y = Position::posToPixel(_avatar.pos);
}

double NullBattleView::addSelfForAvatar(const std::string& _eId, const Avatar&, bool, const std::string&,
                                        std::int32_t) {
    count(Call::AddSelfForAvatar);
    if (isFastest() || _eId.empty()) return 0;
    // The last two characters are cut whatever they are, unlike addEffect, which first looks for
    // the underscore. With 30 frames listed for "abc", the id "abc_3" gives 30 / 15 = 2.
    return framesOf(artName(_eId)) / 15.0;
}

double NullBattleView::addBullet(const std::string& _eId1, const std::string&, std::int32_t _x1, std::int32_t _y1,
                                 std::int32_t _x2, std::int32_t _y2, bool _isCheck, const Avatar*) {
    count(Call::AddBullet);
    if (isFastest()) return 0;
    // The coordinates become doubles before the subtraction, so far-apart values cannot overflow a
    // 32-bit integer.
    return bulletTime(_eId1, std::hypot(static_cast<double>(_x1) - _x2, static_cast<double>(_y1) - _y2), _isCheck);
}

double NullBattleView::addBulletForAvatar(const std::string& _eId1, const std::string&, const Avatar& _a1,
                                          const Avatar& _a2, bool _isCheck) {
    count(Call::AddBulletForAvatar);
    if (isFastest()) return 0;
    std::int32_t x1, y1, x2, y2;
    pointOf(_a1, -1, x1, y1);
    pointOf(_a2, -1, x2, y2);
    return bulletTime(_eId1, std::hypot(static_cast<double>(x1) - x2, static_cast<double>(y1) - y2), _isCheck);
}

double NullBattleView::addBulletForAvatarOnly(const std::string& _eId1, const std::string&, const Avatar&,
                                              std::int32_t _xo, std::int32_t _yo, bool _isCheck) {
    count(Call::AddBulletForAvatarOnly);
    if (isFastest()) return 0;
    // _xo and _yo are taken as an offset from the hero, whose own position is not needed: 300 and
    // 400 give a distance of 500.
    return bulletTime(_eId1, std::hypot(static_cast<double>(_xo), static_cast<double>(_yo)), _isCheck);
}

double NullBattleView::addEffect(const std::string& _eId, std::int32_t, std::int32_t, double, double _time,
                                 double _rate, bool) {
    count(Call::AddEffect);
    // Level 3 alone is not enough here: until isReady is set, effects keep their durations even at
    // that speed.
    if ((isFastest() && isReady) || _eId.empty()) return 0;
    // An id "..._d" names the art without its last two characters; any other id is the art name.
    const bool split = _eId.size() >= 2 && _eId[_eId.size() - 2] == '_';
    const std::int32_t frames = framesOf(split ? artName(_eId) : _eId);
    // Tested before _time, so art with no frames lasts 0 even when the caller asks for a set time.
    if (frames == 0) return 0;
    // Zero counts as a set time; only a negative _time leads to the frame-based length below.
    if (_time >= 0) return _time;
    if (frames < 2) return 0.5;
    // The rate is cut to a whole number before dividing: _rate 1.5 gives 22, not 22.5, so 44
    // frames last 2. A _rate below 1/15 becomes 0, which the next line must catch before it
    // divides.
    const std::int32_t frameRate = NumberRules::toInt32(_rate * 15);
    return frameRate > 0 ? static_cast<double>(frames) / frameRate : 0.0;
}

void NullBattleView::addEffectForAvatar(const std::string&, const Avatar&, double, double, double, std::int32_t) {
    count(Call::AddEffectForAvatar);
}
void NullBattleView::addPathForAvatarOnly(const std::string&, const Avatar&, std::int32_t, std::int32_t, double) {
    count(Call::AddPathForAvatarOnly);
}
void NullBattleView::addSound(const std::string&) { count(Call::AddSound); }
void NullBattleView::playSound(const std::string&, double) { count(Call::PlaySound); }

void NullBattleView::popTextForAvatar(const std::string&, const Avatar&, std::uint32_t, std::int32_t, double,
                                      const std::string&, std::int32_t) {
    count(Call::PopTextForAvatar);
}
void NullBattleView::popText(const std::string&, std::int32_t, std::int32_t, std::uint32_t, std::int32_t, double,
                             bool, const std::string&, std::int32_t) {
    count(Call::PopText);
}
void NullBattleView::popInjuredForAvatar(const std::string&, const Avatar&, std::uint32_t, std::int32_t, double,
                                         const std::string&, const Avatar*) {
    count(Call::PopInjuredForAvatar);
}
void NullBattleView::showSkill(const std::string&, const Avatar&, const std::string&) { count(Call::ShowSkill); }

void NullBattleView::show(std::int32_t) { count(Call::Show); }
void NullBattleView::addAvatar(const Avatar&, std::int32_t) { count(Call::AddAvatar); }
void NullBattleView::sortAvatar() { count(Call::SortAvatar); }
void NullBattleView::clearAvatar() { count(Call::ClearAvatar); }
void NullBattleView::closeLine() { count(Call::CloseLine); }
void NullBattleView::addLineSign(std::int32_t, std::int32_t) { count(Call::AddLineSign); }
void NullBattleView::refreshRound(std::int32_t) { count(Call::RefreshRound); }
void NullBattleView::addStartFight() { count(Call::AddStartFight); }
void NullBattleView::addDeadMode() { count(Call::AddDeadMode); }
void NullBattleView::doorClose() { count(Call::DoorClose); }
void NullBattleView::swapMap() { count(Call::SwapMap); }

// Every hero counts as on the scene, whatever addAvatar or clearAvatar calls came before, since no
// list of figures is kept.
bool NullBattleView::figureOnScene(const Avatar&) const { return true; }
void NullBattleView::figureReady(const Avatar&) { count(Call::FigureReady); }
void NullBattleView::figureFocus(const Avatar&) { count(Call::FigureFocus); }
void NullBattleView::figureSettle(const Avatar&) { count(Call::FigureSettle); }
void NullBattleView::figurePlace(const Avatar&, std::int32_t, std::int32_t) { count(Call::FigurePlace); }
void NullBattleView::figureToFront(const Avatar&) { count(Call::FigureToFront); }
// The tween's description is dropped unread; nothing is run or scheduled from it here.
void NullBattleView::figureTween(const Avatar&, const FigureTween&) { count(Call::FigureTween); }
void NullBattleView::figureMove(const Avatar&, std::int32_t, std::int32_t, double, double) {
    count(Call::FigureMove);
}
void NullBattleView::figurePulse(const Avatar&, double) { count(Call::FigurePulse); }
void NullBattleView::figureReline(const Avatar&, double, double) { count(Call::FigureReline); }
void NullBattleView::attackTween(const Avatar&, const Avatar*, std::int32_t, double) { count(Call::AttackTween); }
void NullBattleView::missTween(const Avatar&) { count(Call::MissTween); }
void NullBattleView::showRange(const Avatar&, std::int32_t) { count(Call::ShowRange); }
void NullBattleView::followRange(const Avatar&) { count(Call::FollowRange); }
void NullBattleView::hideRange(const Avatar&) { count(Call::HideRange); }
void NullBattleView::refreshHp(const Avatar&, std::int32_t, bool) { count(Call::RefreshHp); }
void NullBattleView::hideActionNum(const Avatar&) { count(Call::HideActionNum); }
void NullBattleView::showBuff(const Avatar&, const Buff&) { count(Call::ShowBuff); }
void NullBattleView::removeBuffClip(const Avatar&, const Buff&) { count(Call::RemoveBuffClip); }
void NullBattleView::clearBuffClips(const Avatar&) { count(Call::ClearBuffClips); }
void NullBattleView::deadFast(const Avatar&) { count(Call::DeadFast); }
void NullBattleView::deadFade(const Avatar&, const Avatar*) { count(Call::DeadFade); }
void NullBattleView::blessFade(const Avatar&) { count(Call::BlessFade); }
void NullBattleView::blessCure(const Avatar&, std::int32_t) { count(Call::BlessCure); }
void NullBattleView::initBg() { count(Call::InitBg); }
void NullBattleView::initUi(std::int32_t _canFpsLv, bool _clamp) {
    count(Call::InitUi);
    canFpsLv = _canFpsLv;
    // Only ever lowers the speed: level 3 with a limit of 2 becomes 2, while level 1 stays 1.
    // Without _clamp the limit is stored but fpsLv may stay above it.
    if (_clamp) fpsLv = std::min(fpsLv, _canFpsLv);
}
void NullBattleView::clearEffects() { count(Call::ClearEffects); }
void NullBattleView::figureShrink(const Avatar&) { count(Call::FigureShrink); }
void NullBattleView::figureGrow(const Avatar&, double, const std::string&) { count(Call::FigureGrow); }
void NullBattleView::figureHide(const Avatar&) { count(Call::FigureHide); }
void NullBattleView::figureSlideX(const Avatar&, std::int32_t, bool) { count(Call::FigureSlideX); }

}  // namespace com::pelvan::game::module::map
