/*
 * Converts between battle coordinates and pixels, answers direction, distance and movement
 * questions, and lists the cells of grid shapes. The conversions read static scales that
 * setStageSize and setLaneCount fill, so both must have run for the current stage and battle
 * before results are meaningful. The shape lists share one square walk and differ only in the test
 * that keeps a cell. The rest is arithmetic on the arguments alone, apart from the random point.
 */
#include "com/pelvan/game/global/Position.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Value.h"
#include "platform/utils/Random.h"

namespace com::pelvan::game::global {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double TWO_PI = 6.283185307179586;

// Halves go toward positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

// The runtime's max: not a number when either side is.
double numberMax(double a, double b) {
    // A comparison with NaN is false, so without this test the result would depend on the argument
    // order.
    if (std::isnan(a) || std::isnan(b)) return NaN;
    return a > b ? a : b;
}

std::int32_t textToInt(const std::string& text) { return platform::ToInt32(platform::Value(text).toNumber()); }

// The square walk around _pos with the given radius, keeping the points `keep` accepts.
template <class Keep>
std::vector<Position::Point> squareWalk(const Position::Point& _pos, std::int32_t _radii, Keep keep) {
    std::vector<Position::Point> list;
    const double r = _radii;
    // Goes column by column, y innermost, so callers get cells ordered by x and then y. A negative
    // radius gives an empty list, as the start already lies beyond the end.
    for (double x = platform::ToInt32(_pos.x - r); x <= _pos.x + r; ++x) {
        for (double y = platform::ToInt32(_pos.y - r); y <= _pos.y + r; ++y) {
            // The test receives the offset from the centre, not the cell itself.
            if (keep(x - _pos.x, y - _pos.y)) list.emplace_back(x, y);
        }
    }
    return list;
}

}  // namespace

const double Position::NEAREST_SQUARE = [] {
    // The loop steps down one double at a time while the root still rounds to 700, and so ends
    // just below 490000. Comparing with 490000 itself would call such a value nearer although its
    // rounded root is 700.
    double s = static_cast<double>(NEAREST_OFFSET) * NEAREST_OFFSET;  // exact: its root is NEAREST_OFFSET
    while (std::sqrt(std::nextafter(s, 0.0)) >= NEAREST_OFFSET) s = std::nextafter(s, 0.0);
    return s;
}();

double Position::FIGHT_WIDTH = NaN;
double Position::FIGHT_HEIGHT = NaN;
double Position::PIXEL_HEIGTH = NaN;
double Position::PIXEL_BASE_Y = NaN;
double Position::LANDFORM_POS = NaN;
double Position::LANDFORM_OFFSET = NaN;

// Each figure is built from those set before it, so the order matters. A 960 by 640 stage gives
// PIXEL_HEIGTH 420, PIXEL_BASE_Y 110 + 30 = 140, LANDFORM_POS 0.14 and LANDFORM_OFFSET about
// 0.267.
void Position::setStageSize(std::int32_t width, std::int32_t height) {
    SCREEN_WIDTH = width;
    SCREEN_HEIGHT = height;
    FIGHT_WIDTH = SCREEN_WIDTH;
    FIGHT_HEIGHT = SCREEN_HEIGHT;
    PIXEL_HEIGTH = FIGHT_HEIGHT - 220;
    PIXEL_BASE_Y = (FIGHT_HEIGHT - PIXEL_HEIGTH) / 2 + 30;
    LANDFORM_POS = PIXEL_HEIGTH / LINE_POS;
    LANDFORM_OFFSET = FIGHT_WIDTH / 3 / 1200;
}

void Position::setLaneCount(std::int32_t lanes) {
    lineOffset = platform::ToInt32(std::floor(3600.0 / lanes + 0.5));
    // Taken from the already rounded lineOffset: 7 lanes give 514, then 205.6 rounded to 206.
    // Three lanes give 1200 and 480, so sideOffset then differs from its start value of 400.
    sideOffset = platform::ToInt32(std::floor(lineOffset * 0.4 + 0.5));
}

std::string Position::toPercentage(double _num) {
    return platform::NumberToString(roundHalfUp(_num * 100)) + "%";
}

std::int32_t Position::offsetToPixel(double _offset) {
    return platform::ToInt32(roundHalfUp(LANDFORM_OFFSET * _offset));
}

std::int32_t Position::posToPixel(double _pos) {
    // The base is added after rounding. At stage height 640, position 1500 gives 210 + 140 = 350.
    return platform::ToInt32(roundHalfUp(LANDFORM_POS * _pos) + PIXEL_BASE_Y);
}

std::int32_t Position::lineToPixel(double _line, double _offset) {
    // The half lane aims at the lane's middle: lane 1 with lineOffset 1200 is 1800 units, or pixel
    // 480 on a stage 960 wide.
    return platform::ToInt32(roundHalfUp((lineOffset * (_line + 0.5) + _offset) * LANDFORM_OFFSET));
}

Position::Point Position::pixelToPos(std::int32_t _x, std::int32_t _y) {
    // Takes the half lane off again, so pixel 480 in that example gives 1200, lane 1 with no
    // offset. PIXEL_BASE_Y is not subtracted from y, so a result of posToPixel needs it removed
    // first.
    return Point(roundHalfUp(_x / LANDFORM_OFFSET - lineOffset / 2.0), roundHalfUp(_y / LANDFORM_POS));
}

Position::Point Position::vectorToGrid(double _r, double _dis) {
    return Point(std::cos(_r) * _dis, std::sin(_r) * _dis);
}

double Position::getRadians(const Point& _pos1, const Point& _pos2) {
    const double dx = _pos2.x - _pos1.x;
    const double dy = _pos2.y - _pos1.y;
    // atan2 answers from -pi to pi; the added turn lifts negative angles and fmod brings the
    // others back. Straight toward -y gives 3pi/2, and two equal points give 0.
    return std::fmod(std::atan2(dy, dx) + TWO_PI, TWO_PI);
}

// Only the edge ahead on each axis is timed, and a point already past it gets time 0. In a 100 by
// 50 rectangle at the origin, a point at (10, 10) moving by (5, 2) has times 18 and 20, so it
// meets side 1 at (100, 46). An axis without speed gives infinity for a point inside, leaving the
// choice to the other axis.
Position::HitTime Position::getHitTime(double _x, double _y, double _sx, double _sy, const Rectangle& _rect) {
    const double tx = _sx < 0 ? numberMax((_rect.x - _x) / _sx, 0) : numberMax((_rect.x + _rect.width - _x) / _sx, 0);
    const double ty = _sy < 0 ? numberMax((_rect.y - _y) / _sy, 0) : numberMax((_rect.y + _rect.height - _y) / _sy, 0);
    HitTime hit;
    // Equal times, as at an exact corner, fall to the else branch and count as side 2.
    if (tx < ty) {
        hit.side = 1;
        hit.time = tx;
    } else {
        hit.side = 2;
        hit.time = ty;
    }
    hit.pos = Point(hit.time * _sx + _x, hit.time * _sy + _y);
    return hit;
}

std::int32_t Position::getDistance(const Point& _pos1, const Point& _pos2) {
    return platform::ToInt32(Point(_pos1.x - _pos2.x, _pos1.y - _pos2.y).length());
}

Position::Point Position::getRandomPos(const Point& _pos, std::int32_t _radii) {
    // Drawn into named values because C++ leaves the evaluation order of arguments open; this way
    // x takes the first number and y the second.
    const double rx = platform::utils::randomNumber();
    const double ry = platform::utils::randomNumber();
    return Point(_pos.x + _radii * rx * 2 - _radii, _pos.y + _radii * ry * 2 - _radii);
}

Position::Point Position::gridToVector(std::int32_t _line, std::int32_t _pos) {
    // Widened to double before squaring, so large values cannot overflow 32 bits.
    const double l = _line;
    const double p = _pos;
    return Point(std::atan2(p, l), std::sqrt(l * l + p * p));
}

double Position::getZScale(std::int32_t _z) {
    // 2500 gives 1.5; anything at or below 0 stays at 1 and anything from 5000 up stays at 2.
    return std::max(1.0, std::min(2.0, 1 + _z / 5000.0));
}

Position::Step Position::checkStep(const Point& _currentPos, const Point& _vector, double _step) {
    const double x = _vector.x;
    const double y = _vector.y;
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    Step out;
    out.point = _currentPos;
    // Equal components go to the else branch, so y is closed first.
    if (ax < ay) {
        if (ax >= _step) {
            out.point.x += x > 0 ? _step : -_step;
            out.dir = x > 0 ? DIR_RIGHT : DIR_LEFT;
        } else {
            // The smaller component is used up and the remainder of the step goes along the
            // larger: vector (3, 10) with step 5 moves 3 in x and 2 in y. The direction reported
            // is that of the second leg, and the whole step is spent even when the vector is
            // shorter.
            out.point.x += x;
            out.point.y += y > 0 ? _step - ax : -(_step - ax);
            out.dir = y > 0 ? DIR_DOWN : DIR_UP;
        }
    } else {
        if (ay >= _step) {
            out.point.y += y > 0 ? _step : -_step;
            out.dir = y > 0 ? DIR_DOWN : DIR_UP;
        } else {
            out.point.y += y;
            out.point.x += x > 0 ? _step - ay : -(_step - ay);
            out.dir = x > 0 ? DIR_RIGHT : DIR_LEFT;
        }
    }
    return out;
}

std::string Position::toGridStr(std::int32_t _subGrid) {
    // Rounds to whole hundreds before the last division, which leaves at most one decimal: 1234
    // becomes 12 and then "1.2", 2960 becomes 30 and then "3".
    return platform::NumberToString(std::floor(_subGrid / 100.0 + 0.5) / 10);
}

std::string Position::getPosID(std::int32_t _line, std::int32_t _pos) {
    return std::to_string(_line) + "_" + std::to_string(_pos);
}

Position::Point Position::getIDPos(const std::string& _id) {
    const auto i = _id.find('_');
    if (i == std::string::npos) {
        // Without "_": the text without its last character, and the whole text.
        const std::string head = _id.empty() ? std::string() : _id.substr(0, _id.size() - 1);
        // "12" gives (1, 12).
        return Point(textToInt(head), textToInt(_id));
    }
    return Point(textToInt(_id.substr(0, i)), textToInt(_id.substr(i + 1)));
}

// Callers must tell two answers apart: no value means the cells share no line, an empty list means
// they are equal or adjacent.
std::optional<std::vector<Position::Point>> Position::getBetweenPosList(const Point& _pos1, const Point& _pos2) {
    const bool column = _pos1.x == _pos2.x;
    if (!column && _pos1.y != _pos2.y) return std::nullopt;
    const double from = column ? _pos2.y : _pos2.x;
    const double to = column ? _pos1.y : _pos1.x;
    std::vector<Point> list;
    const std::int32_t d = platform::ToInt32(to - from);
    if (std::abs(static_cast<double>(d)) <= 1) return list;
    const double s = d > 0 ? 1 : -1;
    // Stop at the far end even when the two are not a whole number of steps apart.
    const double span = std::fabs(to - from);
    for (double i = s; from + i != to && std::fabs(i) < span; i += s) {
        // The walk starts beside _pos2, so inserting at the front puts the cell next to _pos1
        // first: (0, 0) and (0, 4) give y 1, 2, 3.
        list.insert(list.begin(), column ? Point(_pos2.x, from + i) : Point(from + i, _pos2.y));
    }
    return list;
}

std::vector<Position::Point> Position::getCrossPosList(const Point& _pos, std::int32_t _radii) {
    // The centre goes in once, at the front, and both arms skip it. A negative radius leaves it
    // alone in the list.
    std::vector<Point> list{_pos};
    const double r = _radii;
    for (double x = platform::ToInt32(_pos.x - r); x <= _pos.x + r; ++x) {
        if (x != _pos.x) list.emplace_back(x, _pos.y);
    }
    for (double y = platform::ToInt32(_pos.y - r); y <= _pos.y + r; ++y) {
        if (y != _pos.y) list.emplace_back(_pos.x, y);
    }
    return list;
}

std::vector<Position::Point> Position::getSquarePosList(const Point& _pos, std::int32_t _radii) {
    return squareWalk(_pos, _radii, [](double, double) { return true; });
}

std::vector<Position::Point> Position::getDiamondPosList(const Point& _pos, std::int32_t _radii) {
    return squareWalk(_pos, _radii, [&](double dx, double dy) { return std::fabs(dx) + std::fabs(dy) <= _radii; });
}

std::vector<Position::Point> Position::getCirclePosList(const Point& _pos, std::int32_t _radii) {
    // Wider than the diamond on the diagonals: with radius 3, offset (2, 2) is kept here at 2.83
    // but dropped there at 4.
    return squareWalk(_pos, _radii, [&](double dx, double dy) { return std::sqrt(dx * dx + dy * dy) <= _radii; });
}

std::vector<Position::Point> Position::getRingPosList(const Point& _pos, std::int32_t _min, std::int32_t _max) {
    return squareWalk(_pos, _max, [&](double dx, double dy) {
        const double d = std::sqrt(dx * dx + dy * dy);
        // Both bounds are inclusive, so a _min of 0 keeps a whole-numbered centre and 1 drops it.
        return _min <= d && d <= _max;
    });
}

std::vector<Position::Point> Position::getIntersectionPosList(const std::vector<Point>& _posList1,
                                                              const std::vector<Point>& _posList2) {
    std::vector<Point> list;
    for (const Point& a : _posList1) {
        for (const Point& b : _posList2) {
            // Follows the order of the first list and does not stop at a match, so repeats
            // multiply: a cell twice in one list and once in the other appears twice.
            if (a.x == b.x && a.y == b.y) list.emplace_back(a.x, a.y);
        }
    }
    return list;
}

// Repeats the initial values by hand, so a new changeable field, or a changed start value, must be
// entered here too or state leaks between tests.
void Position::resetForTests() {
    MIN_SPACE_POS = 200;
    SUMMON_POS = 500;
    MAX_POS_PER = 0.35;
    lineOffset = 1200;
    sideOffset = 400;
    SCREEN_WIDTH = 0;
    SCREEN_HEIGHT = 0;
    FIGHT_WIDTH = NaN;
    FIGHT_HEIGHT = NaN;
    FIGHT_EXTRA_Y = 0.2;
    PIXEL_HEIGTH = NaN;
    PIXEL_BASE_Y = NaN;
    LANDFORM_POS = NaN;
    LANDFORM_OFFSET = NaN;
}

}  // namespace com::pelvan::game::global
