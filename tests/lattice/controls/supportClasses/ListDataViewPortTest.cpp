// The list's data view port: which items get renderers, recycling as the list scrolls, the
// typical renderer, trimming, the view-port members, and its upkeep of the shared selection.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "lattice/controls/support/ListFixture.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/layout/TiledRowsLayout.h"
#include "lattice/layout/VerticalLayout.h"
#include "platform/errors/ArgumentError.h"

namespace {

using lattice::controls::supportClasses::ListDataViewPort;
using lattice::data::IntVector;
using lattice::data::ListCollection;
using platform::Value;
using zavtest::records;
using zavtest::TestItemRenderer;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A vertical layout that counts its passes and its variable-size cache calls.
class CountingLayout : public lattice::layout::VerticalLayout {
public:
    int passes = 0;
    int cacheResets = 0;
    std::vector<std::string> cacheCalls;
    // Setting this to false makes the layout decline passes on scroll; true leaves the answer to
    // the base class.
    bool layoutOnScroll = true;

    bool requiresLayoutOnScroll() const override { return layoutOnScroll && VerticalLayout::requiresLayoutOnScroll(); }
    lattice::layout::LayoutBoundsResult layout(const lattice::layout::LayoutItems& items,
                                               const lattice::layout::ViewPortBounds* bounds,
                                               lattice::layout::LayoutBoundsResult* result) override {
        ++passes;
        return VerticalLayout::layout(items, bounds, result);
    }
    void resetVariableVirtualCache() override {
        ++cacheResets;
        VerticalLayout::resetVariableVirtualCache();
    }
    void resetVariableVirtualCacheAtIndex(int index, engine::display::DisplayObject* item) override {
        // The "+item" suffix tells a call that passes a renderer from one that passes null, so an
        // expected plain "reset@1" also asserts that no item came along.
        cacheCalls.push_back("reset@" + std::to_string(index) + (item ? "+item" : ""));
        VerticalLayout::resetVariableVirtualCacheAtIndex(index, item);
    }
    void addToVariableVirtualCacheAtIndex(int index, engine::display::DisplayObject* item) override {
        cacheCalls.push_back("add@" + std::to_string(index));
        VerticalLayout::addToVariableVirtualCacheAtIndex(index, item);
    }
    void removeFromVariableVirtualCacheAtIndex(int index) override {
        cacheCalls.push_back("remove@" + std::to_string(index));
        VerticalLayout::removeFromVariableVirtualCacheAtIndex(index);
    }
};

std::shared_ptr<CountingLayout> virtualLayout() {
    auto layout = std::make_shared<CountingLayout>();
    layout->setUseVirtualLayout(true);
    layout->setHorizontalAlign("justify");
    return layout;
}

struct ListDataViewPortTest : zavtest::ListFixture {
    // The tests rely on each record's id being equal to its position, which lets them compare a
    // row's index with the id of its data.
    std::shared_ptr<ListCollection> data = records(100);

    // The frame is part of the step: the new position reaches the view port's rows when the list
    // validates, so checks made after this see the finished pass.
    void scrollTo(double y) {
        list->setVerticalScrollPosition(y);
        frame();
    }
    std::vector<int> ids() {
        std::vector<int> out;
        for (auto* r : rows()) out.push_back(r->data()["id"].toInt32());
        return out;
    }
    // Follows the order of rows(), which need not be the order on screen once renderers have been
    // reused; sort it before looking for duplicates.
    std::vector<int> indices() {
        std::vector<int> out;
        for (auto* r : rows()) out.push_back(r->index());
        return out;
    }
};

// --- lifecycle ------------------------------------------------------------------------------

TEST_F(ListDataViewPortTest, WithoutACollectionNoRendererIsMadeAndTheLayoutStillRuns) {
    auto layout = virtualLayout();
    list->setLayout(layout);
    showList();
    EXPECT_TRUE(viewPort().activeRenderers().empty());
    EXPECT_EQ(TestItemRenderer::built, 0);
    // The layout still has to run with nothing to place, and with no record to measure it is given
    // no typical item.
    EXPECT_GE(layout->passes, 1);
    EXPECT_EQ(layout->typicalItem(), nullptr);
    EXPECT_EQ(viewPort().horizontalScrollStep(), 0);

    // An empty collection: the same.
    list->setDataProvider(records(0));
    frame();
    EXPECT_TRUE(viewPort().activeRenderers().empty());
    EXPECT_EQ(TestItemRenderer::built, 0);
}

TEST_F(ListDataViewPortTest, ScrollingLessThanARowKeepsEveryRendererOnItsItem) {
    list->setDataProvider(data);
    showList();
    scrollTo(400);
    auto before = rows();
    std::vector<int> dataSets;
    for (auto* r : before) dataSets.push_back(r->dataSets);
    // Recording starts once the list rests at 400, so the events checked below come from the
    // ten-point scroll alone. Both 400 and 410 fall in row 10 (410 / 40 = 10.25), so no row leaves
    // at the top.
    recordList();
    scrollTo(410);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(events.empty()) << events.front();
    // Compares renderer pointers in order: the same objects must still be active, not merely as
    // many of them.
    ASSERT_EQ(rows(), before);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i]->dataSets, dataSets[i]) << i;
        EXPECT_EQ(before[i]->index(), before[i]->data()["id"].toInt32()) << i;
    }
}

TEST_F(ListDataViewPortTest, ThreeRowsLeaveAndThreeEnterReusingTheirRenderersInPoolOrder) {
    list->setDataProvider(data);
    showList();
    scrollTo(400);   // rows 10 to 15 in view; the first row's renderer stays as the hidden typical one
    // Remembers which object showed which record before the scroll, because the renderers will
    // carry other records afterwards. The map also holds record 0, whose renderer is kept hidden.
    std::map<int, TestItemRenderer*> byId;
    for (auto* r : rows()) byId[r->data()["id"].toInt32()] = r;
    const int built = TestItemRenderer::built;
    recordList();
    // Cleared so that entries 0 and 1 of the history are the first calls made on reuse.
    byId[10]->history.clear();
    scrollTo(520);   // 10, 11, 12 leave; 16, 17, 18 enter
    // The removals come before the additions: leaving rows are given up first, and that is what
    // makes their renderers available to the entering ones. With 520 / 40 = 13, row 13 is now the
    // first in view.
    EXPECT_EQ(events, (std::vector<std::string>{"rendererRemove", "rendererRemove", "rendererRemove",
                                                "rendererAdd", "rendererAdd", "rendererAdd"}));
    EXPECT_EQ(TestItemRenderer::built, built);
    // The pool is first in, first out: the renderer of 10 goes to 16, that of 11 to 17 and that of
    // 12 to 18, while 13 keeps its own.
    EXPECT_EQ(row(16), byId[10]);
    EXPECT_EQ(row(17), byId[11]);
    EXPECT_EQ(row(18), byId[12]);
    EXPECT_EQ(row(13), byId[13]);
    // The new record arrives before its index (the owner stays the same list).
    ASSERT_GE(byId[10]->history.size(), 2u);
    EXPECT_EQ(byId[10]->history[0], "data");
    EXPECT_EQ(byId[10]->history[1], "index");
}

TEST_F(ListDataViewPortTest, RowsThatLeaveWithoutOthersEnteringAreDestroyedAtTheEndOfThePass) {
    list->setDataProvider(data);
    showList();
    const int before = TestItemRenderer::alive;
    recordList();
    list->setHeight(80);
    frame();
    EXPECT_LT(TestItemRenderer::alive, before);
    // Live renderers, active renderers and children must agree after the pass, so no spare is kept
    // in a pool or left on the display list.
    EXPECT_EQ(TestItemRenderer::alive, static_cast<int>(rows().size()));
    EXPECT_EQ(viewPort().numChildren(), static_cast<int>(rows().size()));
    // Ties the announcements to the destructions: a renderer that is destroyed without a remove
    // event, or announced and then kept, breaks this equality.
    EXPECT_EQ(std::count(events.begin(), events.end(), "rendererRemove"), before - TestItemRenderer::alive);
    EXPECT_EQ(std::count(events.begin(), events.end(), "rendererAdd"), 0);
}

TEST_F(ListDataViewPortTest, TheFirstRowScrolledOutStaysTheHiddenTypicalRendererAndComesBack) {
    list->setDataProvider(data);
    showList();
    auto* first = row(0);
    ASSERT_TRUE(first);
    // The row has several base classes, so the pointer is cast to the interface to compare the
    // same subobject on both sides.
    ASSERT_EQ(viewPort().typicalItemRenderer().get(), static_cast<lattice::controls::renderers::IListItemRenderer*>(first));
    scrollTo(400);
    auto active = rows();
    // The hidden row still counts as active, so code that walks the active renderers must expect
    // one that is not visible and lies outside the window.
    EXPECT_NE(std::find(active.begin(), active.end(), first), active.end());
    EXPECT_FALSE(first->visible());
    EXPECT_EQ(first->data()["id"].toInt32(), 0);
    // It is not in the layout's items.
    for (const auto& item : viewPort().layoutItems()) EXPECT_NE(item.get(), first);
    scrollTo(0);
    // The same object must return to row 0; building a new one would leave two renderers for the
    // first record.
    EXPECT_EQ(row(0), first);
    EXPECT_TRUE(first->visible());
}

TEST_F(ListDataViewPortTest, ATrimmedLayoutGetsOnlyTheMiddleOfTheList) {
    auto layout = virtualLayout();
    list->setLayout(layout);
    list->setDataProvider(data);
    showList();
    scrollTo(400);   // visible 10 to 15 of 100
    // The counts add up to the collection: 9 trimmed before, 7 slots in the layout's items and 84
    // trimmed after make 100. Slot i stands for row 9 + i, so slot 0 is row 9, which has no
    // renderer and is null, and slot 1 is row 10 at y = 10 * 40 = 400.
    EXPECT_EQ(layout->beforeVirtualizedItemCount(), 9);
    EXPECT_EQ(layout->afterVirtualizedItemCount(), 84);
    const auto& items = viewPort().layoutItems();
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0], nullptr);
    EXPECT_EQ(items[1].get(), static_cast<engine::display::DisplayObject*>(row(10)));
    EXPECT_EQ(row(10)->y(), 400);

    scrollTo(0);
    EXPECT_EQ(layout->beforeVirtualizedItemCount(), 0);
}

TEST_F(ListDataViewPortTest, ATypicalItemOutsideTheCollectionHasAHiddenRendererOfItsOwn) {
    auto layout = virtualLayout();
    list->setLayout(layout);
    list->setDataProvider(data);
    // No record has the id -1, so this item cannot borrow the renderer of a row.
    list->setTypicalItem(Value::newObject({{"id", -1}}));
    // Recording begins before the list is shown, so the additions of the first pass are included
    // in the count below.
    recordList();
    showList();
    auto typical = viewPort().typicalItemRenderer();
    ASSERT_TRUE(typical);
    auto* typicalRow = dynamic_cast<TestItemRenderer*>(typical.get());
    EXPECT_EQ(typical->data()["id"].toInt32(), -1);
    EXPECT_FALSE(typicalRow->visible());
    EXPECT_EQ(layout->typicalItem().get(), static_cast<engine::display::DisplayObject*>(typicalRow));
    auto active = rows();
    EXPECT_EQ(std::find(active.begin(), active.end(), typicalRow), active.end());
    // The typical renderer is not announced: there is one add event per active row, yet one more
    // live renderer than active rows.
    EXPECT_EQ(std::count(events.begin(), events.end(), "rendererAdd"), static_cast<long>(active.size()));
    EXPECT_EQ(TestItemRenderer::alive, static_cast<int>(active.size()) + 1);

    // Scrolling keeps it, built once.
    const int built = TestItemRenderer::built;
    // 200 / 40 = 5, so record 0 is out of view from here on; the second half of the test depends
    // on that.
    scrollTo(200);
    EXPECT_EQ(viewPort().typicalItemRenderer(), typical);
    EXPECT_EQ(TestItemRenderer::built, built);

    // Cleared while the first record is scrolled out: the temporary renderer is re-pointed at the
    // first record and taken into use (hidden), and no renderer is left outside the active ones.
    events.clear();
    list->setTypicalItem(Value(nullptr));
    frame();
    EXPECT_EQ(viewPort().typicalItemRenderer(), typical);
    EXPECT_EQ(typical->data()["id"].toInt32(), 0);
    EXPECT_FALSE(typicalRow->visible());
    active = rows();
    EXPECT_NE(std::find(active.begin(), active.end(), typicalRow), active.end());
    // Taking the existing renderer into use is announced as an addition although nothing is built,
    // so the number of add events can exceed the number of constructions.
    EXPECT_EQ(events, (std::vector<std::string>{"rendererAdd"}));
    EXPECT_EQ(TestItemRenderer::alive, static_cast<int>(active.size()));
    EXPECT_EQ(TestItemRenderer::built, built);
}

TEST_F(ListDataViewPortTest, ChangingTheRendererTypeRebuildsEveryRenderer) {
    list->setDataProvider(data);
    showList();
    const int oldCount = static_cast<int>(rows().size());
    recordList();
    // The new type builds the same class, so the row's C++ type cannot reveal the change; the
    // events and counters have to. Renderers of the old type must not be reused for the new one.
    list->setItemRendererType(lattice::controls::renderers::ItemRendererRegistry::registerType(
        "tests.OtherRow", [] { return std::make_shared<TestItemRenderer>(); }));
    frame();
    EXPECT_EQ(std::count(events.begin(), events.end(), "rendererRemove"), oldCount);
    EXPECT_EQ(std::count(events.begin(), events.end(), "rendererAdd"), static_cast<long>(rows().size()));
    // Twice the old count means one full set for each type, and relies on the counter being zero
    // when the test began.
    EXPECT_EQ(TestItemRenderer::built, 2 * oldCount);
    EXPECT_EQ(TestItemRenderer::alive, static_cast<int>(rows().size()));
}

TEST_F(ListDataViewPortTest, ScrollStepsAreTheFirstRenderersSmallerSide) {
    // A port without renderers has nothing to measure and must answer 0 for both steps.
    ListDataViewPort empty;
    EXPECT_EQ(empty.horizontalScrollStep(), 0);
    EXPECT_EQ(empty.verticalScrollStep(), 0);
    list->setDataProvider(data);
    showList();
    // The step is the smaller side in both directions, so horizontal scrolling also moves by the
    // row's height of 40 and not by its width.
    EXPECT_EQ(viewPort().horizontalScrollStep(), 40);
    EXPECT_EQ(viewPort().verticalScrollStep(), 40);
}

TEST_F(ListDataViewPortTest, NaNLimitsAreRefusedAndNaNVisibleSizesAreEqual) {
    ListDataViewPort port;
    // Pairs each setter with its getter and the exact message expected, so one loop covers the
    // four limits.
    struct Limit {
        void (ListDataViewPort::*set)(double);
        double (ListDataViewPort::*get)() const noexcept;
        const char* message;
    };
    for (const Limit& limit : {Limit{&ListDataViewPort::setMinVisibleWidth, &ListDataViewPort::minVisibleWidth,
                                     "minVisibleWidth cannot be NaN"},
                               Limit{&ListDataViewPort::setMaxVisibleWidth, &ListDataViewPort::maxVisibleWidth,
                                     "maxVisibleWidth cannot be NaN"},
                               Limit{&ListDataViewPort::setMinVisibleHeight, &ListDataViewPort::minVisibleHeight,
                                     "minVisibleHeight cannot be NaN"},
                               Limit{&ListDataViewPort::setMaxVisibleHeight, &ListDataViewPort::maxVisibleHeight,
                                     "maxVisibleHeight cannot be NaN"}}) {
        const double before = (port.*limit.get)();
        try {
            (port.*limit.set)(NaN);
            // Reached only if the setter accepted NaN; ADD_FAILURE() records that without ending
            // the loop, so the other limits are still tried.
            ADD_FAILURE() << limit.message;
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(e.message(), limit.message);
        }
        // A refused value must leave the old limit in place, so the check has to come before the
        // setter stores anything.
        EXPECT_EQ((port.*limit.get)(), before) << limit.message;
    }

    list->setDataProvider(data);
    showList();
    ASSERT_FALSE(viewPort().isInvalid());
    viewPort().setVisibleWidth(viewPort().visibleWidth());   // the scroller's width, explicit already
    viewPort().setVisibleWidth(100);
    EXPECT_FALSE(viewPort().isInvalid());
    ListDataViewPort loose;
    loose.setVisibleWidth(NaN);
    EXPECT_TRUE(std::isnan(loose.visibleWidth()) || loose.visibleWidth() == 0);
}

TEST_F(ListDataViewPortTest, AScrollOnlyPassWithoutLayoutOnScrollCallsNoLayout) {
    auto layout = std::make_shared<CountingLayout>();
    layout->setUseVirtualLayout(false);
    // With the layout declining to run on scroll, a change of position alone must move the view
    // port (y = -100) and keep the content and visible heights from the last layout.
    layout->layoutOnScroll = false;
    list->setLayout(layout);
    list->setDataProvider(records(20));
    showList();
    const int passes = layout->passes;
    const double contentHeight = viewPort().height();
    const double visibleHeight = viewPort().visibleHeight();
    scrollTo(100);
    EXPECT_EQ(layout->passes, passes);
    EXPECT_EQ(viewPort().height(), contentHeight);
    EXPECT_EQ(viewPort().visibleHeight(), visibleHeight);
    EXPECT_EQ(viewPort().y(), -100);
}

// --- the renderer count while scrolling -----------------------------------------------------

TEST_F(ListDataViewPortTest, AVerticalListNeverHoldsMoreRenderersThanItsWindowPlusTwo) {
    list->setDataProvider(records(1000));
    showList(100, 210);
    // 210 / 40 = 5.25 rounds up to 6, plus 2 gives 8. A window that starts late in a row touches
    // one row more: from 39 to 249 it covers rows 0 to 6, which is seven, and the hidden typical
    // row is the eighth.
    const std::size_t limit = static_cast<std::size_t>(std::ceil(210.0 / 40)) + 2;
    // 7 and 40 share no factor, so the steps pass through every whole offset within a row,
    // including those where the extra row appears.
    for (double y = 0; y <= 4000; y += 7) {
        scrollTo(y);
        ASSERT_LE(viewPort().activeRenderers().size(), limit) << "at " << y;
        ASSERT_LE(TestItemRenderer::alive, static_cast<int>(limit)) << "at " << y;
    }
}

TEST_F(ListDataViewPortTest, ATiledListNeverHoldsMoreThanTheRowsInViewPlusOneRowPlusOne) {
    auto tiles = std::make_shared<lattice::layout::TiledRowsLayout>();
    tiles->setUseVirtualLayout(true);
    list->setLayout(tiles);
    // Set before the list is shown, because the rows read it when they first draw.
    TestItemRenderer::rowWidth = 50;
    list->setDataProvider(records(1000));
    showList(200, 210);   // four tiles of 50 x 40 per row
    // The width is shared by all rows, so it is put back ahead of the ASSERT checks: a failing one
    // leaves the test at once.
    TestItemRenderer::rowWidth = 100;
    const std::size_t columns = 4;
    const std::size_t rowsInView = static_cast<std::size_t>(std::ceil(210.0 / 40));
    // (6 + 1) * 4 + 1 = 29: six rows of tiles in the window, one more that is partly in view, and
    // the typical renderer.
    const std::size_t limit = (rowsInView + 1) * columns + 1;
    // The lower bound of 6 * 4 = 24 proves that four tiles really fit in a row; with fewer columns
    // the upper limit would be met without testing anything.
    ASSERT_GE(viewPort().activeRenderers().size(), rowsInView * columns);
    for (double y = 0; y <= 4000; y += 9) {
        scrollTo(y);
        ASSERT_LE(viewPort().activeRenderers().size(), limit) << "at " << y;
    }
}

// --- the same item more than once -----------------------------------------------------------

TEST_F(ListDataViewPortTest, ARecordHeldTwiceGetsARendererAtEachPosition) {
    Value shared = Value::newObject({{"id", 7}});
    Value items = Value::newArray();
    // Positions 0, 3, 6 and so on up to 27 hold the same object, so a renderer looked up by its
    // item alone would be claimed by several positions.
    for (int i = 0; i < 30; ++i) items.push(i % 3 == 0 ? shared : Value::newObject({{"id", i}}));
    list->setDataProvider(std::make_shared<ListCollection>(items));
    showList();
    // The offsets cover a move within a row, moves that share rows with the last window, a jump to
    // rows with no overlap and the way back to the top.
    for (double y : {0.0, 15.0, 80.0, 200.0, 630.0, 0.0}) {
        ASSERT_NO_THROW(scrollTo(y)) << y;
        auto all = indices();
        std::sort(all.begin(), all.end());
        // Once sorted, equal indices are neighbours, so finding no adjacent pair means no index
        // has two renderers.
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "two renderers on one index at " << y;
        // At 630 this is 15 (15.75 cut down), so rows 15 to 19 must exist, each at 40 times its
        // index.
        const int first = static_cast<int>(y / 40);
        for (int i = first; i < first + 5; ++i) {
            ASSERT_TRUE(row(i)) << i << " at " << y;
            EXPECT_EQ(row(i)->y(), i * 40);
        }
    }
}

TEST_F(ListDataViewPortTest, EqualPlainValuesGetARendererEach) {
    // The numbers 5 and 5.0 compare equal and so do the strings, so position is all that tells
    // these entries apart.
    list->setDataProvider(std::make_shared<ListCollection>(Value::newArray({5, 5, "a", "a", 5, 5.0, "a", 5})));
    showList();
    ASSERT_NO_THROW(frame());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(row(i)) << i;
    scrollTo(60);
    for (int i = 1; i < 7; ++i) ASSERT_TRUE(row(i)) << i;
    EXPECT_EQ(row(5)->data().toNumber(), 5);
    list->dataProvider()->removeItemAt(0);
    ASSERT_NO_THROW(frame());
    // Index 1 held 5 before the removal. The "a" from index 2 has moved up, so the renderer must
    // show the new record and not keep its old data because the index is unchanged.
    EXPECT_EQ(row(1)->data().asString(), "a");
}

// --- data changes and selection -------------------------------------------------------------

struct SelectionShift {
    const char* name;
    std::vector<int> selected;
    const char* operation;   // "add", "remove", "replace"
    int index;
    std::vector<int> expected;
    // Whether the selection must announce a change; an operation that leaves the indices alone has
    // to stay silent.
    bool changes;
};

class SelectionShiftTest : public ListDataViewPortTest, public testing::WithParamInterface<SelectionShift> {};

TEST_P(SelectionShiftTest, TheSelectionFollowsItsRecords) {
    const SelectionShift& c = GetParam();
    list->setAllowMultipleSelection(true);
    list->setDataProvider(records(20));
    showList();
    list->setSelectedIndices(std::make_shared<IntVector>(c.selected.begin(), c.selected.end()));
    frame();
    int selectionEvents = 0;
    auto counter = engine::events::listen([&] { ++selectionEvents; });
    // Attached after the initial selection is in place, so setting it is not counted.
    list->selectedIndicesCollection()->addEventListener(engine::events::Event::CHANGE, counter);
    const std::string op = c.operation;
    if (op == "add") list->dataProvider()->addItemAt(Value::newObject({{"id", 99}}), c.index);
    else if (op == "remove") list->dataProvider()->removeItemAt(c.index);
    else list->dataProvider()->setItemAt(Value::newObject({{"id", 99}}), c.index);
    // Checked without a frame in between: the selection has to be corrected while the data change
    // is being handled, not at the next validation.
    EXPECT_EQ(*list->selectedIndices(), IntVector(c.expected.begin(), c.expected.end()));
    EXPECT_EQ(selectionEvents > 0, c.changes);
    // The listener refers to a local variable, so it must come off before the test body ends and
    // the fixture is torn down.
    list->selectedIndicesCollection()->removeEventListener(engine::events::Event::CHANGE, counter);
}

// Inserting at 5 moves the selected indices from 5 upwards by one, so {2, 5, 7} becomes {2, 6, 8}.
// Removing 5 drops it and moves 7 down to 6. Replacing 5 drops it and shifts nothing. The names
// become suffixes of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, SelectionShiftTest,
                         testing::Values(SelectionShift{"AddBeforeSome", {2, 5, 7}, "add", 5, {2, 6, 8}, true},
                                         SelectionShift{"AddAfterAll", {2, 5, 7}, "add", 8, {2, 5, 7}, false},
                                         SelectionShift{"RemoveASelected", {2, 5, 7}, "remove", 5, {2, 6}, true},
                                         SelectionShift{"RemoveAfterAll", {2, 5, 7}, "remove", 9, {2, 5, 7}, false},
                                         SelectionShift{"RemoveTheOnlyOne", {0}, "remove", 0, {}, true},
                                         SelectionShift{"ReplaceASelected", {2, 5}, "replace", 5, {2}, true},
                                         SelectionShift{"ReplaceAnother", {2, 5}, "replace", 4, {2, 5}, false}),
                         [](const testing::TestParamInfo<SelectionShift>& info) { return info.param.name; });

TEST_F(ListDataViewPortTest, AResetEmptiesTheSelectionAndTheVariableCache) {
    auto layout = virtualLayout();
    layout->setHasVariableItemDimensions(true);
    list->setLayout(layout);
    list->setDataProvider(records(20));
    showList();
    list->setSelectedIndex(3);
    // Taken after the list is shown, because setting up may reset the cache too; the check is for
    // exactly one reset more.
    const int resets = layout->cacheResets;
    list->dataProvider()->setData(records(10)->data());
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_TRUE(list->selectedIndices()->empty());
    EXPECT_EQ(layout->cacheResets, resets + 1);

    // Insertions, removals and replacements go to the cache one by one.
    layout->cacheCalls.clear();
    list->dataProvider()->addItemAt(Value::newObject({{"id", 50}}), 2);
    list->dataProvider()->removeItemAt(4);
    list->dataProvider()->setItemAt(Value::newObject({{"id", 51}}), 1);
    // A replacement reaches the cache as a reset of that index, with no renderer passed. The calls
    // are checked before any frame, so they must be made as each change happens.
    EXPECT_EQ(layout->cacheCalls, (std::vector<std::string>{"add@2", "remove@4", "reset@1"}));
}

TEST_F(ListDataViewPortTest, UpdateItemRedrawsTheRecordsRendererOnly) {
    list->setDataProvider(records(100));
    showList();
    auto* shown = row(2);
    shown->history.clear();
    list->dataProvider()->updateItemAt(2);
    // One update hands data to the renderer twice, and the next check shows that it ends up with
    // its own record. A second hand-over here is expected behaviour, not a duplicate to tidy away.
    EXPECT_EQ(shown->history, (std::vector<std::string>{"data", "data"}));
    EXPECT_EQ(shown->data()["id"].toInt32(), 2);
    // A record scrolled out has no renderer: nothing happens.
    for (auto* r : rows()) r->history.clear();
    EXPECT_NO_THROW(list->dataProvider()->updateItemAt(60));
    for (auto* r : rows()) EXPECT_TRUE(r->history.empty());
}

TEST_F(ListDataViewPortTest, RendererTogglesWriteTheSelection) {
    list->setDataProvider(records(20));
    showList();
    int collectionEvents = 0;
    auto counter = engine::events::listen([&] { ++collectionEvents; });
    list->selectedIndicesCollection()->addEventListener(engine::events::Event::CHANGE, counter);
    list->setSelectedIndex(3);
    frame();
    EXPECT_TRUE(row(3)->isSelected());
    // Selecting through the list also changes the collection, so the counter restarts before the
    // toggle under test.
    collectionEvents = 0;
    row(4)->setIsSelected(true);
    EXPECT_EQ(*list->selectedIndices(), IntVector({4}));
    // Exactly one event: replacing 3 with 4 must be a single change, without an empty selection
    // announced in between.
    EXPECT_EQ(collectionEvents, 1);
    frame();
    // The old row is deselected at validation, which is why a frame comes before this check.
    EXPECT_FALSE(row(3)->isSelected());
    row(4)->setIsSelected(false);
    EXPECT_TRUE(list->selectedIndices()->empty());

    list->setAllowMultipleSelection(true);
    list->setSelectedIndices(std::make_shared<IntVector>(IntVector{4, 5}));
    frame();
    row(2)->setIsSelected(true);
    // A newly selected index goes to the end, so the collection keeps the order of selection and
    // not the numeric order; deselecting 5 then leaves {4, 2}.
    EXPECT_EQ(*list->selectedIndices(), IntVector({4, 5, 2}));
    row(5)->setIsSelected(false);
    EXPECT_EQ(*list->selectedIndices(), IntVector({4, 2}));
    list->selectedIndicesCollection()->removeEventListener(engine::events::Event::CHANGE, counter);
}

TEST_F(ListDataViewPortTest, AToggleAfterTheListStartedScrollingIsReverted) {
    list->setDataProvider(records(20));
    showList();
    down(50, 50);   // a finger on row 1
    EXPECT_GE(viewPort().trackedTouchId(), 0);
    // Sent straight to the list, which puts the view port in its scrolling state without a real
    // drag.
    list->dispatchEventWith(lattice::events::LatticeEventType::SCROLL_START);
    EXPECT_TRUE(viewPort().isScrollingSinceTouch());
    row(1)->setIsSelected(true);
    // No frame passes after the toggle, so the renderer must be set back while its change is being
    // handled.
    EXPECT_FALSE(row(1)->isSelected());
    EXPECT_TRUE(list->selectedIndices()->empty());
    up(50, 50);
    EXPECT_EQ(viewPort().trackedTouchId(), -1);
    // Still set until the next touch begins.
    EXPECT_TRUE(viewPort().isScrollingSinceTouch());
    // 90 / 40 = 2.25 puts this touch on row 2. Its start clears the flag, so the release counts as
    // a tap and selects the row.
    down(50, 90);
    EXPECT_FALSE(viewPort().isScrollingSinceTouch());
    up(50, 90);
    EXPECT_EQ(list->selectedIndex(), 2);
}

TEST_F(ListDataViewPortTest, ANonSelectableListRevertsEveryToggle) {
    list->setDataProvider(records(20));
    list->setIsSelectable(false);
    showList();
    // Toggled from code and not by touch: the view port itself must undo the change, whatever
    // caused it.
    row(1)->setIsSelected(true);
    EXPECT_FALSE(row(1)->isSelected());
    EXPECT_TRUE(list->selectedIndices()->empty());
}

TEST_F(ListDataViewPortTest, UntilTheListHandsItsSelectionBackTheDataHandlersLeaveItAlone) {
    list->setDataProvider(records(20));
    showList();
    list->setSelectedIndex(4);
    viewPort().setIsSelectable(false);   // lets go of the selection until the list's next validation
    EXPECT_EQ(viewPort().selectedIndices(), nullptr);
    EXPECT_NO_THROW(list->dataProvider()->addItemAt(Value::newObject({{"id", 40}}), 0));
    EXPECT_NO_THROW(list->dataProvider()->removeItemAt(3));
    EXPECT_NO_THROW(list->dataProvider()->setItemAt(Value::newObject({{"id", 41}}), 2));
    // Following the insertion at 0 would have moved the index to 5. While the view port holds no
    // selection, its data handlers must neither use the null collection nor touch the list's own.
    EXPECT_EQ(*list->selectedIndices(), IntVector({4}));
    EXPECT_NO_THROW(list->dataProvider()->setData(records(5)->data()));
    EXPECT_EQ(list->selectedIndex(), 4);
    EXPECT_NO_THROW(frame());
    // The list's validation gives the view port the very same collection object again, not a copy.
    EXPECT_EQ(viewPort().selectedIndices(), list->selectedIndicesCollection());
}

TEST_F(ListDataViewPortTest, WithoutASelectionCollectionARendererToggleIsIgnored) {
    ListDataViewPort port;
    port.setOwner(list.get());
    port.setLayout(virtualLayout());
    port.setItemRendererType(TestItemRenderer::type());
    port.setDataProvider(records(5));
    port.setSize(100, 200);
    // The port lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // port must therefore leave the stage before the test ends, which the matching removeChild()
    // call does with a second such pointer to the same object.
    rec.stage->addChild(std::shared_ptr<ListDataViewPort>(&port, [](ListDataViewPort*) {}));
    frame();
    ASSERT_FALSE(port.activeRenderers().empty());
    EXPECT_NO_THROW(port.activeRenderers()[1]->setIsSelected(true));
    EXPECT_NO_THROW(port.dataProvider()->removeItemAt(0));
    rec.stage->removeChild(std::shared_ptr<ListDataViewPort>(&port, [](ListDataViewPort*) {}));
    port.dispose();
}

TEST_F(ListDataViewPortTest, ADisabledViewPortStopsFollowingItsTouch) {
    list->setDataProvider(records(20));
    showList();
    down(50, 50);
    ASSERT_GE(viewPort().trackedTouchId(), 0);
    list->setIsEnabled(false);
    frame();
    EXPECT_FALSE(row(1)->isEnabled());
    // The touch stays within row 1 (52 / 40 = 1.3). The view port lets go of it by the time this
    // next touch event has been handled, so the check follows a move.
    move(50, 52);
    EXPECT_EQ(viewPort().trackedTouchId(), -1);
    up(50, 52);
}

TEST_F(ListDataViewPortTest, RendererPropertiesAreSetInTheOrderFirstSet) {
    list->setDataProvider(records(20));
    // tagB goes first on purpose: both alphabetical order and the order of the renderer's property
    // table would put tagA first.
    list->itemRendererProperties()->setProperty("tagB", 2);
    list->itemRendererProperties()->setProperty("tagA", 1);
    showList();
    for (auto* r : rows()) {
        std::vector<std::string> tags;
        for (const auto& h : r->history)
            if (h.rfind("tag", 0) == 0) tags.push_back(h);
        ASSERT_GE(tags.size(), 2u);
        EXPECT_EQ(tags[0], "tagB");
        EXPECT_EQ(tags[1], "tagA");
        EXPECT_EQ(r->tagA, 1);
        r->history.clear();
    }
    // A later change applies every property again, to every renderer.
    list->itemRendererProperties()->setProperty("tagA", 3);
    frame();
    for (auto* r : rows()) {
        // Changing tagA again does not move it in the order, and both properties are applied once.
        // The exact match also shows that the pass hands over no data or index.
        EXPECT_EQ(r->history, (std::vector<std::string>{"tagB", "tagA"}));
        EXPECT_EQ(r->tagA, 3);
    }
}

TEST_F(ListDataViewPortTest, DisposalLetsGoOfTheSelectionAndTheProperties) {
    auto selection = std::make_shared<ListCollection>(std::make_shared<IntVector>());
    // The selection and the proxy are created outside the inner block so that they outlive the
    // port and can be changed after it is gone.
    auto proxy = std::make_shared<lattice::core::PropertyProxy>();
    {
        auto port = std::make_shared<ListDataViewPort>();
        port->setSelectedIndices(selection);
        port->setItemRendererProperties(proxy);
        EXPECT_TRUE(selection->hasEventListener(engine::events::Event::CHANGE));
        EXPECT_EQ(proxy->callbackIds().size(), 1u);
        port->dispose();
        EXPECT_FALSE(selection->hasEventListener(engine::events::Event::CHANGE));
        EXPECT_TRUE(proxy->callbackIds().empty());
    }
    // Changes after the view port is gone reach nothing.
    selection->addItem(Value(3));
    proxy->setProperty("tagA", 1);
}

}  // namespace
