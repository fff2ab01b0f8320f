#pragma once
// The battlefield's geometry. Static only.
//
// Battle coordinates: the lane index from 0 at the left, the lateral offset across a lane in lane
// units, and the position along a lane from 0 at the top to LINE_POS at the bottom. The stage size
// (setStageSize) fixes the pixel scales; every battle set-up fixes the lane spacing (setLaneCount).
// Until setStageSize has run the pixel fields are not a number.
//
// To round v means floor(v + 0.5); conversions to int truncate toward zero and wrap to 32 bits, with
// NaN and the infinities giving 0.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::global {

class Position {
public:
    using Point = platform::geom::Point;
    using Rectangle = platform::geom::Rectangle;

    static constexpr std::int32_t LINE_POS = 3000;
    static inline std::int32_t MIN_SPACE_POS = 200;
    static inline std::int32_t SUMMON_POS = 500;
    static inline double MAX_POS_PER = 0.35;
    static constexpr std::int32_t WAVE_POS = 400;
    static constexpr std::int32_t LINE_OFFSET = 1200;
    static inline std::int32_t lineOffset = 1200;
    static inline std::int32_t sideOffset = 400;
    static constexpr std::int32_t NEAREST_OFFSET = 700;
    // The smallest double whose square root (correctly rounded) is at least NEAREST_OFFSET.
    static const double NEAREST_SQUARE;
    static inline std::int32_t SCREEN_WIDTH = 0;
    static inline std::int32_t SCREEN_HEIGHT = 0;
    static constexpr std::int32_t TOP_HEIGHT = 0;
    static constexpr std::int32_t BOTTOM_HEIGHT = 0;
    static double FIGHT_WIDTH;
    static double FIGHT_HEIGHT;
    static inline double FIGHT_EXTRA_Y = 0.2;
    static double PIXEL_HEIGTH;
    static double PIXEL_BASE_Y;
    static double LANDFORM_POS;
    static double LANDFORM_OFFSET;
    static constexpr std::int32_t DIR_AMOUNT = 4;
    static constexpr std::int32_t DIR_RIGHT = 0;
    static constexpr std::int32_t DIR_DOWN = 1;
    static constexpr std::int32_t DIR_LEFT = 2;
    static constexpr std::int32_t DIR_UP = 3;
    static constexpr const char* DIR = "dir";
    static constexpr const char* POINT = "point";

    // The stage's size: SCREEN_WIDTH, SCREEN_HEIGHT, then FIGHT_WIDTH, FIGHT_HEIGHT, PIXEL_HEIGTH,
    // PIXEL_BASE_Y, LANDFORM_POS and LANDFORM_OFFSET, in that order.
    static void setStageSize(std::int32_t width, std::int32_t height);
    // Whether two heroes dx and dy apart stand nearer than NEAREST_OFFSET: the answer of
    // !(sqrt(dx * dx + dy * dy) >= NEAREST_OFFSET) for every dx and dy (NaN and the infinities
    // included), without the root: the root is monotonic, so it is at least NEAREST_OFFSET exactly
    // when its argument is at least NEAREST_SQUARE.
    static bool isNearer(double dx, double dy) noexcept { return !(dx * dx + dy * dy >= NEAREST_SQUARE); }
    // A battle's lane count: lineOffset = round(3600 / lanes), sideOffset = round(0.4 x lineOffset).
    static void setLaneCount(std::int32_t lanes);

    // round(_num x 100) written as a number, then "%".
    static std::string toPercentage(double _num);
    static std::int32_t offsetToPixel(double _offset = 0);
    static std::int32_t posToPixel(double _pos);
    static std::int32_t lineToPixel(double _line, double _offset = 0);
    // x = lineOffset x lane + offset (not split), y measured from the top of the lane area.
    static Point pixelToPos(std::int32_t _x = 0, std::int32_t _y = 0);
    static Point vectorToGrid(double _r, double _dis);
    // Direction from _pos1 to _pos2 in [0, 2pi), from +x toward +y.
    static double getRadians(const Point& _pos1, const Point& _pos2);

    struct HitTime {
        std::int32_t side = 0;  // 1: a left or right edge, 2: a top or bottom edge
        double time = 0.0;
        Point pos;
    };
    // Which edge of _rect a point from (_x, _y) moving by (_sx, _sy) per time unit reaches first.
    static HitTime getHitTime(double _x, double _y, double _sx, double _sy, const Rectangle& _rect);

    static std::int32_t getDistance(const Point& _pos1, const Point& _pos2);
    // A point within +-_radii of _pos on each axis, drawn from the display random source.
    static Point getRandomPos(const Point& _pos, std::int32_t _radii);
    // (angle of the vector (_line, _pos), its length).
    static Point gridToVector(std::int32_t _line = 0, std::int32_t _pos = 0);
    static double getZScale(std::int32_t _z = 0);

    struct Step {
        std::int32_t dir = 0;
        Point point;
    };
    // One step along a path that first closes the smaller component of _vector, then the larger.
    static Step checkStep(const Point& _currentPos, const Point& _vector, double _step);

    // A length in hundredths shown in tenths ("1.2", "3").
    static std::string toGridStr(std::int32_t _subGrid);
    static std::string getPosID(std::int32_t _line, std::int32_t _pos);
    static Point getIDPos(const std::string& _id);

    // The cells strictly between two cells of one column or row, from the one next to _pos1; no
    // value when they share neither.
    static std::optional<std::vector<Point>> getBetweenPosList(const Point& _pos1, const Point& _pos2);
    static std::vector<Point> getCrossPosList(const Point& _pos, std::int32_t _radii);
    static std::vector<Point> getSquarePosList(const Point& _pos, std::int32_t _radii);
    static std::vector<Point> getDiamondPosList(const Point& _pos, std::int32_t _radii);
    static std::vector<Point> getCirclePosList(const Point& _pos, std::int32_t _radii);
    static std::vector<Point> getRingPosList(const Point& _pos, std::int32_t _min, std::int32_t _max);
    static std::vector<Point> getIntersectionPosList(const std::vector<Point>& _posList1,
                                                     const std::vector<Point>& _posList2);

    // Every field back to its start value (the pixel fields not a number).
    static void resetForTests();
};

}  // namespace com::pelvan::game::global
