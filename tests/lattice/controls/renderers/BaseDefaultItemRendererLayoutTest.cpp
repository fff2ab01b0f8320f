#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "lattice/controls/renderers/support/RendererFixture.h"
#include "lattice/core/ITextRenderer.h"
#include "platform/Value.h"

namespace renderertest {
namespace {

using engine::display::DisplayObject;
using engine::display::Quad;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Label "abcde" measures 50 x 20; the icon is 30 x 30 and the accessory 20 x 10 unless a case says
// otherwise.
struct Parts {
    std::shared_ptr<Quad> icon = std::make_shared<Quad>(30, 30);
    std::shared_ptr<Quad> accessory = std::make_shared<Quad>(20, 10);
    Value item(const std::string& label, bool withIcon, bool withAccessory) const {
        Value v = Value::newObject({{"label", label}});
        if (withIcon) v.set("icon", Value(std::static_pointer_cast<platform::Object>(icon)));
        if (withAccessory) v.set("accessory", Value(std::static_pointer_cast<platform::Object>(accessory)));
        return v;
    }
};

struct MeasureCase {
    const char* name;
    std::function<Value(TestRenderer&, Parts&)> setUp;
    double width;
    double height;
};

class Measuring : public RendererFixture, public testing::WithParamInterface<MeasureCase> {};

TEST_P(Measuring, MeasuresLabelIconAccessoryPaddingsAndSkin) {
    Parts parts;
    commit(GetParam().setUp(*renderer, parts));
    EXPECT_DOUBLE_EQ(renderer->actualWidth(), GetParam().width);
    EXPECT_DOUBLE_EQ(renderer->actualHeight(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Measuring,
    testing::Values(
        MeasureCase{"IconAloneBringsNoGap",
                    [](TestRenderer& r, Parts& p) {
                        r.setGap(10);
                        return p.item("", true, false);
                    },
                    30, 30},
        MeasureCase{"LabelGapAndIcon",
                    [](TestRenderer& r, Parts& p) {
                        r.setGap(10);
                        return p.item("abcde", true, false);
                    },
                    90, 30},
        MeasureCase{"IconOnTop",
                    [](TestRenderer& r, Parts& p) {
                        r.setGap(10);
                        r.setPadding(5);
                        r.setIconPosition("top");
                        return p.item("abcdefgh", true, false);
                    },
                    90, 70},
        MeasureCase{"InfiniteAccessoryGapMeasuresWithMinAccessoryGap",
                    [](TestRenderer& r, Parts& p) {
                        r.setGap(10);
                        r.setAccessoryGap(Inf);
                        r.setMinAccessoryGap(5);
                        return p.item("abcde", false, true);
                    },
                    75, 20},
        MeasureCase{"NaNAccessoryGapUsesGap",
                    [](TestRenderer& r, Parts& p) {
                        r.setGap(10);
                        return p.item("abcde", false, true);
                    },
                    80, 20},
        MeasureCase{"NaNMinAccessoryGapUsesMinGap",
                    [](TestRenderer& r, Parts& p) {
                        r.setGap(10);
                        r.setMinGap(3);
                        r.setAccessoryGap(Inf);
                        return p.item("abcde", false, true);
                    },
                    73, 20},
        MeasureCase{"AccessoryOnTopStacks",
                    [](TestRenderer& r, Parts& p) {
                        r.setGap(4);
                        r.setAccessoryPosition("top");
                        return p.item("abcde", true, true);
                    },
                    84, 44},
        MeasureCase{"SkinIsTheFloor",
                    [](TestRenderer& r, Parts& p) {
                        r.setDefaultSkin(std::make_shared<Quad>(40, 60));
                        return p.item("abcde", false, false);
                    },
                    50, 60},
        MeasureCase{"NothingToMeasureTakesTheSkinSize",
                    [](TestRenderer& r, Parts& p) {
                        r.setDefaultSkin(std::make_shared<Quad>(40, 60));
                        return p.item("", false, false);
                    },
                    40, 60},
        MeasureCase{"NothingToMeasureAndNoSkinIsZero", [](TestRenderer&, Parts& p) { return p.item("", false, false); },
                    0, 0},
        MeasureCase{"NaNGapMakesTheSkinSizeCount",
                    [](TestRenderer& r, Parts& p) {
                        r.setGap(NaN);
                        r.setDefaultSkin(std::make_shared<Quad>(40, 60));
                        return p.item("abcde", true, false);
                    },
                    40, 60}),
    [](const testing::TestParamInfo<MeasureCase>& info) { return std::string(info.param.name); });

TEST_F(RendererFixture, AnExplicitSizeMeasuresNothing) {
    struct Probe : TestRenderer {
        using TestRenderer::autoSizeIfNeeded;
    };
    auto probe = std::make_shared<Probe>();
    probe->setOwner(owner.get());
    probe->setIsEnabled(true);
    probe->setSize(100, 40);
    probe->setData(Value::newObject({{"label", "abcdefghijklmnop"}}));
    rec.stage->addChild(probe);
    probe->validate();
    probe->labelTextRenderer()->setMaxWidth(7);
    EXPECT_FALSE(probe->autoSizeIfNeeded());
    EXPECT_EQ(probe->labelTextRenderer()->maxWidth(), 7);
    probe->setOwner(nullptr);
}

// --- placing: the renderer is 200 x 40; NaN skips a coordinate.

struct Spot {
    double x;
    double y;
};

struct PlaceCase {
    const char* name;
    std::function<Value(TestRenderer&, Parts&)> setUp;
    Spot label;
    Spot icon;
    Spot accessory;
};

class Placing : public RendererFixture, public testing::WithParamInterface<PlaceCase> {};

void expectAt(const char* part, DisplayObject* object, Spot spot) {
    if (std::isnan(spot.x)) return;
    ASSERT_NE(object, nullptr) << part;
    EXPECT_DOUBLE_EQ(object->x(), spot.x) << part;
    EXPECT_DOUBLE_EQ(object->y(), spot.y) << part;
}

TEST_P(Placing, PlacesLabelIconAndAccessory) {
    Parts parts;
    renderer->setSize(200, 40);
    commit(GetParam().setUp(*renderer, parts));
    expectAt("label", dynamic_cast<DisplayObject*>(renderer->labelTextRenderer().get()), GetParam().label);
    expectAt("icon", renderer->currentIcon().get(), GetParam().icon);
    expectAt("accessory", renderer->accessory().get(), GetParam().accessory);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placing,
    testing::Values(
        PlaceCase{"InfiniteAccessoryGapPinsTheAccessoryAndMovesTheLabelToTheLeftEdge",
                  [](TestRenderer& r, Parts& p) {
                      r.setPaddingLeft(7);
                      r.setPaddingRight(3);
                      r.setGap(10);
                      r.setAccessoryGap(Inf);
                      r.setMinAccessoryGap(5);
                      return p.item("abcde", false, true);
                  },
                  {7, 10}, {NaN, NaN}, {177, 15}},
        PlaceCase{"ManualIconSitsAtThePaddingsPlusOffsets",
                  [](TestRenderer& r, Parts& p) {
                      r.setPaddingLeft(7);
                      r.setPaddingTop(4);
                      r.setPaddingRight(3);
                      r.setIconPosition("manual");
                      r.setIconOffsetX(2);
                      r.setIconOffsetY(3);
                      r.setLabelOffsetX(4);
                      return p.item("abcde", true, false);
                  },
                  {81, 12}, {9, 7}, {NaN, NaN}},
        PlaceCase{"ManualAccessorySitsAtThePaddingsPlusOffsets",
                  [](TestRenderer& r, Parts& p) {
                      r.setPaddingLeft(7);
                      r.setPaddingTop(4);
                      r.setAccessoryPosition("manual");
                      r.setAccessoryOffsetX(1);
                      r.setAccessoryOffsetY(-1);
                      return p.item("abcde", false, true);
                  },
                  {NaN, NaN}, {NaN, NaN}, {8, 3}},
        PlaceCase{"LabelAccessoryIconWithABaselineIcon",
                  [](TestRenderer& r, Parts& p) {
                      r.setGap(10);
                      r.setAccessoryGap(5);
                      r.setIconPosition("leftBaseline");
                      r.setLayoutOrder("labelAccessoryIcon");
                      return p.item("abcde", true, true);
                  },
                  {82.5, 10}, {42.5, 5}, {137.5, 15}},
        PlaceCase{"LabelAccessoryIconWithBothGapsInfiniteCentresTheLabel",
                  [](TestRenderer& r, Parts& p) {
                      r.setGap(Inf);
                      r.setAccessoryGap(Inf);
                      r.setLayoutOrder("labelAccessoryIcon");
                      return p.item("abcde", true, true);
                  },
                  {80, 10}, {0, 5}, {180, 15}},
        PlaceCase{"LabelIconAccessoryPlacesTheAccessoryAfterTheGroup",
                  [](TestRenderer& r, Parts& p) {
                      r.setGap(10);
                      r.setAccessoryGap(5);
                      return p.item("abcde", true, true);
                  },
                  {82.5, 10}, {42.5, 5}, {137.5, 15}},
        PlaceCase{"AccessoryAloneIsPlacedLikeASingleChild",
                  [](TestRenderer& r, Parts& p) {
                      r.setHorizontalAlign("right");
                      r.setPaddingRight(6);
                      return p.item("", false, true);
                  },
                  {NaN, NaN}, {NaN, NaN}, {174, 15}},
        PlaceCase{"AccessoryOnTopWithTopAlignMovesTheLabelDown",
                  [](TestRenderer& r, Parts& p) {
                      r.setVerticalAlign("top");
                      r.setAccessoryPosition("top");
                      r.setAccessoryGap(2);
                      return p.item("abcde", false, true);
                  },
                  {75, 12}, {NaN, NaN}, {90, 0}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

struct WidthCase {
    const char* name;
    std::function<Value(TestRenderer&, Parts&)> setUp;
    double labelMaxWidth;
};

class LabelWidth : public RendererFixture, public testing::WithParamInterface<WidthCase> {};

TEST_P(LabelWidth, LeavesTheLabelTheWidthTheOtherPartsDoNotTake) {
    Parts parts;
    renderer->setSize(200, 40);
    commit(GetParam().setUp(*renderer, parts));
    EXPECT_DOUBLE_EQ(renderer->labelTextRenderer()->maxWidth(), GetParam().labelMaxWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelWidth,
    testing::Values(
        WidthCase{"IconAndAccessoryBeside",
                  [](TestRenderer& r, Parts& p) {
                      r.setPadding(2);
                      r.setGap(10);
                      r.setAccessoryGap(5);
                      return p.item("abcde", true, true);
                  },
                  196 - 40 - 25},
        WidthCase{"AccessoryLabelAndIconOnTopStillTakeTheIconsWidth",
                  [](TestRenderer& r, Parts& p) {
                      r.setIconPosition("top");
                      r.setGap(10);
                      r.setAccessoryGap(5);
                      return Value::newObject({{"label", "abcde"},
                                               {"icon", Value(std::static_pointer_cast<platform::Object>(p.icon))},
                                               {"accessoryLabel", "ab"}});
                  },
                  200 - 5 - 40 - 20},
        WidthCase{"NeverBelowZero",
                  [](TestRenderer& r, Parts& p) {
                      r.setGap(500);
                      return p.item("abcde", true, false);
                  },
                  0}),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace renderertest
