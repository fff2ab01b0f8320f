/*
 * Exercises a scrolling list: its defaults and renderer types, selection, scrolling, keys and
 * taps. The shared fixture supplies the list, the event log and helpers that show it, run frames
 * and send input. Selection calls take effect at once and are checked straight away, whereas
 * scroll requests are stored and carried out by the next frame, so those tests call frame() before
 * reading the position. The geometry is fixed throughout: rows are 40 high in a window of 200, so
 * n rows scroll as far as 40n - 200.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "lattice/controls/support/ListFixture.h"
#include "lattice/core/FocusManager.h"
#include "lattice/core/IFocusManager.h"
#include "lattice/controls/renderers/DefaultListItemRenderer.h"
#include "lattice/layout/VerticalLayout.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"

namespace {

using lattice::controls::List;
using zavtest::records;

struct ListTest : zavtest::ListFixture {};

// This list is never shown or validated, so the values come from construction alone. The selected
// indices are an empty vector and not null, which lets callers read them unchecked.
TEST_F(ListTest, ANewListHasItsDefaults) {
    List fresh;
    EXPECT_EQ(fresh.selectedIndex(), -1);
    ASSERT_TRUE(fresh.selectedIndices());
    EXPECT_TRUE(fresh.selectedIndices()->empty());
    EXPECT_TRUE(fresh.isSelectable());
    EXPECT_FALSE(fresh.allowMultipleSelection());
    ASSERT_TRUE(fresh.itemRendererType());
    EXPECT_EQ(fresh.itemRendererType()->name(), List::DEFAULT_ITEM_RENDERER_NAME);
    EXPECT_EQ(fresh.itemRendererType(),
              lattice::controls::renderers::ItemRendererRegistry::type(std::string(List::DEFAULT_ITEM_RENDERER_NAME)));
    // The default renderer class is known without any start-up registration.
    ASSERT_TRUE(fresh.itemRendererType()->isRegistered());
    auto renderer = fresh.itemRendererType()->newInstance();
    EXPECT_TRUE(dynamic_cast<lattice::controls::renderers::DefaultListItemRenderer*>(renderer.get()));
}

// Asking for an unknown name creates an empty record, and registering later fills that same
// record. A list may therefore hold a type before its factory exists. Until then find() returns
// null and newInstance() throws.
TEST_F(ListTest, ARendererTypeIsOneRecordPerName) {
    using lattice::controls::renderers::ItemRendererRegistry;
    const auto before = ItemRendererRegistry::type("tests.NotYetRegistered");
    EXPECT_FALSE(before->isRegistered());
    EXPECT_EQ(ItemRendererRegistry::find("tests.NotYetRegistered"), nullptr);
    EXPECT_THROW(before->newInstance(), platform::errors::IllegalOperationError);
    const auto registered = ItemRendererRegistry::registerType(
        "tests.NotYetRegistered", [] { return std::make_shared<zavtest::TestItemRenderer>(); });
    EXPECT_EQ(registered, before);   // a list holding the type sees the registration
    EXPECT_EQ(ItemRendererRegistry::find("tests.NotYetRegistered"), before);
    // A factory that returns null is accepted at registration; the error comes only when an
    // instance is asked for.
    ItemRendererRegistry::registerType("tests.NotYetRegistered", [] { return nullptr; });
    EXPECT_THROW(before->newInstance(), platform::errors::ArgumentError);
    // A null factory withdraws the registration, so the shared registry no longer finds the test's
    // name afterwards.
    ItemRendererRegistry::registerType("tests.NotYetRegistered", nullptr);
    EXPECT_EQ(ItemRendererRegistry::find("tests.NotYetRegistered"), nullptr);
}

TEST_F(ListTest, TheFirstValidationMakesTheViewPortAndAVirtualVerticalLayout) {
    list->setDataProvider(records(20));
    showList();
    auto* vertical = dynamic_cast<lattice::layout::VerticalLayout*>(list->layout().get());
    ASSERT_TRUE(vertical);
    EXPECT_TRUE(vertical->useVirtualLayout());
    EXPECT_EQ(vertical->gap(), 0);
    EXPECT_EQ(vertical->paddingTop(), 0);
    EXPECT_EQ(vertical->horizontalAlign(), "justify");
    EXPECT_EQ(vertical->verticalAlign(), "top");
    EXPECT_TRUE(vertical->manageVisibility());
    EXPECT_EQ(list->verticalScrollPolicy(), "on");
    ASSERT_TRUE(list->dataViewPort());
    EXPECT_EQ(list->dataViewPort()->owner(), list.get());
    // The list hands out one view port object under two types; the cast makes the pointers
    // comparable.
    EXPECT_EQ(list->viewPort(), std::static_pointer_cast<lattice::controls::supportClasses::IViewPort>(list->dataViewPort()));
    // 200 high, rows of 40: five rows in view, and the layout's one row of margin.
    EXPECT_LE(rows().size(), 6u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(row(i)) << i;
        // The rows lie without gaps, so row 3 starts at 120. Their width of 100 comes from the
        // "justify" alignment and not from the renderers.
        EXPECT_EQ(row(i)->y(), i * 40);
        EXPECT_EQ(row(i)->width(), 100);
    }
}

}  // namespace

namespace {

using lattice::data::IntVector;
using platform::Value;

// Clears the shared log first, so only events from the action count. The caller must have called
// record() for "change" beforehand, otherwise the result is 0 whatever happens.
int changesDuring(ListTest& t, const std::function<void()>& action) {
    t.events.clear();
    action();
    return static_cast<int>(std::count(t.events.begin(), t.events.end(), "change"));
}

TEST_F(ListTest, SelectedIndexDispatchesChangeOnlyForAChange) {
    list->setDataProvider(records(10));
    record(*list, engine::events::Event::CHANGE);
    EXPECT_EQ(changesDuring(*this, [&] { list->setSelectedIndex(3); }), 1);
    EXPECT_EQ(*list->selectedIndices(), IntVector({3}));
    EXPECT_EQ(list->selectedItem()["id"].toInt32(), 3);
    EXPECT_EQ(changesDuring(*this, [&] { list->setSelectedIndex(3); }), 0);
    EXPECT_EQ(changesDuring(*this, [&] { list->setSelectedIndex(-1); }), 1);
    EXPECT_TRUE(list->selectedItem().isNull());
    EXPECT_EQ(changesDuring(*this, [&] { list->setSelectedIndex(-1); }), 0);
    // Not checked against the data: an index past the end reads no record.
    list->setSelectedIndex(40);
    EXPECT_EQ(list->selectedIndex(), 40);
    EXPECT_TRUE(list->selectedItem().isNull());
}

// With single selection a longer vector is cut to its first entry, and this changes the caller's
// own vector. With multiple selection the first entry serves as the selected index.
TEST_F(ListTest, SelectedIndicesWithAndWithoutMultipleSelection) {
    record(*list, engine::events::Event::CHANGE);
    auto given = std::make_shared<IntVector>(IntVector{4, 7, 9});
    EXPECT_EQ(changesDuring(*this, [&] { list->setSelectedIndices(given); }), 1);
    EXPECT_EQ(list->selectedIndices(), given);   // that very vector, cut in place
    EXPECT_EQ(*given, IntVector({4}));
    EXPECT_EQ(list->selectedIndex(), 4);

    list->setAllowMultipleSelection(true);
    list->setSelectedIndices(std::make_shared<IntVector>(IntVector{4, 7, 9}));
    EXPECT_EQ(list->selectedIndex(), 4);
    // Switching back to single selection does not shorten a selection already made; only a later
    // assignment does.
    list->setAllowMultipleSelection(false);
    EXPECT_EQ(*list->selectedIndices(), IntVector({4, 7, 9}));

    // Selects something first, so that clearing it counts as a change. The null below is treated
    // like an empty vector, and as the selection is empty by then, nothing is reported.
    list->setSelectedIndex(2);
    EXPECT_EQ(changesDuring(*this, [&] { list->setSelectedIndices(std::make_shared<IntVector>()); }), 1);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(changesDuring(*this, [&] { list->setSelectedIndices(nullptr); }), 0);
}

TEST_F(ListTest, SelectedItemsSkipRecordsTheDataDoesNotHold) {
    auto data = records(10);
    list->setDataProvider(data);
    // The second record has the same id as the first but is another object. Records are found by
    // identity, so it is skipped. The result keeps the order asked for, 6 before 2, and is not
    // sorted.
    const std::vector<Value> wanted{data->getItemAt(6), Value::newObject({{"id", 6}}), data->getItemAt(2)};
    list->setSelectedItems(&wanted);
    EXPECT_EQ(*list->selectedIndices(), IntVector({6}));
    list->setAllowMultipleSelection(true);
    list->setSelectedItems(&wanted);
    EXPECT_EQ(*list->selectedIndices(), IntVector({6, 2}));
    auto items = list->selectedItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].identical(data->getItemAt(6)));
    // Starts with more entries than there are selected items, to show that the vector is cut to
    // size and keeps no stale values.
    std::vector<Value> reused{Value(1), Value(2), Value(3)};
    list->getSelectedItems(&reused);
    EXPECT_EQ(reused.size(), 2u);
    list->setSelectedItems(nullptr);
    EXPECT_EQ(list->selectedIndex(), -1);
    // Without data nothing can be selected by record.
    list->setDataProvider(nullptr);
    list->setSelectedItems(&wanted);
    EXPECT_TRUE(list->selectedItems().empty());
}

TEST_F(ListTest, NewDataClearsTheSelectionAndScrollsBack) {
    list->setDataProvider(records(100));
    showList();
    // With 50 rows the range still reaches 1800, so 400 would remain a valid position, and row 12
    // exists in the new data too. The zero and the -1 therefore come from a reset, not from
    // clamping.
    list->setVerticalScrollPosition(400);
    list->setSelectedIndex(12);
    frame();
    record(*list, engine::events::Event::CHANGE);
    list->setDataProvider(records(50));
    EXPECT_EQ(events, (std::vector<std::string>{"change"}));
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(list->verticalScrollPosition(), 0);
    EXPECT_EQ(list->horizontalScrollPosition(), 0);

    // A reset of the data scrolls back too, and the view port empties the selection.
    frame();
    list->setVerticalScrollPosition(300);
    list->setSelectedIndex(13);
    frame();
    list->dataProvider()->setData(records(60)->data());
    EXPECT_EQ(list->verticalScrollPosition(), 0);
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(ListTest, ANonSelectableListClearsItsSelectionAndTakesNoFocus) {
    list->setSelectedIndex(2);
    EXPECT_TRUE(list->isFocusEnabled());
    list->setIsSelectable(false);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_FALSE(list->isFocusEnabled());
    // Asks again through the base class, as code that knows only a control would. A method that
    // merely hid the base one would answer differently here.
    lattice::core::LatticeControl& asControl = *list;
    EXPECT_FALSE(asControl.isFocusEnabled());
}

TEST_F(ListTest, AListWithoutElasticEdgesKeepsTheAutoPolicy) {
    // Set before the list is shown, because the first validation settles the scroll policy. With
    // elastic edges left on, the same validation gives "on".
    list->setHasElasticEdges(false);
    showList();
    EXPECT_EQ(list->verticalScrollPolicy(), "auto");
}

// A position request and an item request replace each other, so only the later one is carried out
// in the frame. Without that, the outcome would depend on the order in which the validation
// handles them.
TEST_F(ListTest, TheLastScrollRequestBeforeTheValidationWins) {
    list->setDataProvider(records(100));
    showList();
    list->scrollToDisplayIndex(20);
    list->scrollToPosition(0, 0);
    frame();
    EXPECT_EQ(list->verticalScrollPosition(), 0);

    list->scrollToPosition(0, 0);
    // The middle of the row is 820, and half the window, 100, is taken off: 720.
    list->scrollToDisplayIndex(20);
    frame();
    EXPECT_EQ(list->verticalScrollPosition(), 720);   // row 20 (800 to 840) in the middle of the window

    // Near the end the position is clamped to the range.
    list->scrollToDisplayIndex(99);
    frame();
    EXPECT_EQ(list->verticalScrollPosition(), list->maxVerticalScrollPosition());
    EXPECT_EQ(list->maxVerticalScrollPosition(), 4000 - 200);

    // Page requests cancel a pending item too.
    list->scrollToDisplayIndex(10);
    // Had the item request survived, row 10 would be centred at 420 - 100 = 320 instead of 0.
    list->scrollToPageIndex(-1, 0, 0);
    frame();
    EXPECT_EQ(list->verticalScrollPosition(), 0);
}

TEST_F(ListTest, AScrollToARecordThatIsNotThereMovesNothing) {
    list->setDataProvider(records(10));
    showList();
    list->setVerticalScrollPosition(100);
    frame();
    list->scrollToDisplayIndex(30);
    frame();
    EXPECT_EQ(list->verticalScrollPosition(), 100);
    // The request is still pending when the data goes away, so the validation has to cope with an
    // index and no collection to look it up in.
    list->scrollToDisplayIndex(5);
    list->setDataProvider(nullptr);
    EXPECT_NO_THROW(frame());
}

struct KeyCase {
    const char* name;
    int dataLength;
    int selectedBefore;
    std::uint32_t keyCode;
    int selectedAfter;
};

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ListKeyTest : public ListTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(ListKeyTest, KeysMoveTheSelectionWhileFocused) {
    const KeyCase& c = GetParam();
    // Focus management is switched on before the list goes on the stage; the assertion below makes
    // sure that the list then has a manager.
    lattice::core::FocusManager::setIsEnabled(true);
    list->setDataProvider(records(c.dataLength));
    showList();
    list->setSelectedIndex(c.selectedBefore);
    ASSERT_TRUE(list->focusManager());
    list->focusManager()->setFocus(list.get());
    // Recording starts after the initial selection, so the log holds only what the key causes: one
    // event if the index moved, none if it stayed.
    record(*list, engine::events::Event::CHANGE);
    key(platform::NativeEvent::Type::KeyDown, c.keyCode);
    EXPECT_EQ(list->selectedIndex(), c.selectedAfter);
    EXPECT_EQ(events.size(), c.selectedAfter == c.selectedBefore ? 0u : 1u);
    // Out of focus the keys do nothing.
    list->focusManager()->setFocus(nullptr);
    const int now = list->selectedIndex();
    // A Down key would move the selection in most of the table's cases, so an unchanged index
    // shows that the unfocused list ignores it.
    key(platform::NativeEvent::Type::KeyDown, 40);
    EXPECT_EQ(list->selectedIndex(), now);
    // The focus manager's state is shared by the whole process and would carry over into later
    // tests.
    lattice::core::FocusManager::resetForTests();
}

// The steps are held within the data: Up from 0 stays at 0, and Down from 9 of 10 stays at 9. With
// nothing selected, Down goes from -1 to 0. On empty data Home has no first row and leaves -1.
INSTANTIATE_TEST_SUITE_P(Table, ListKeyTest,
                         testing::Values(KeyCase{"HomeSelectsTheFirst", 10, 5, 36, 0},
                                         KeyCase{"HomeOnEmptyData", 0, -1, 36, -1},
                                         KeyCase{"EndSelectsTheLast", 10, 2, 35, 9},
                                         KeyCase{"UpMovesBack", 10, 4, 38, 3},
                                         KeyCase{"UpStopsAtTheFirst", 10, 0, 38, 0},
                                         KeyCase{"DownMovesOn", 10, 4, 40, 5},
                                         KeyCase{"DownStopsAtTheLast", 10, 9, 40, 9},
                                         KeyCase{"DownWithNothingSelected", 10, -1, 40, 0},
                                         KeyCase{"OtherKeysAreIgnored", 10, 4, 65, 4}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(ListTest, AfterDisposalTheSelectionNoLongerReportsChanges) {
    list->setDataProvider(records(10));
    showList();
    list->setSelectedIndex(3);
    record(*list, engine::events::Event::CHANGE);
    // Keeps the collection alive after the list lets go of it, so it can still be changed below.
    auto selection = list->selectedIndicesCollection();
    list->dispose();
    EXPECT_EQ(list->dataProvider(), nullptr);
    EXPECT_EQ(list->selectedIndex(), -1);
    // Drops whatever the disposal itself reported; only the changes made to the collection
    // afterwards are of interest.
    events.clear();
    selection->removeAll();
    selection->addItem(Value(5));
    EXPECT_TRUE(events.empty());
}

TEST_F(ListTest, TappingARowSelectsItsIndex) {
    list->setDataProvider(records(20));
    showList();
    record(*list, engine::events::Event::CHANGE);
    // 130 / 40 is 3.25, a point inside the row that spans 120 to 160. The list has not scrolled,
    // so no offset is added.
    tap(50, 130);   // row 3
    EXPECT_EQ(list->selectedIndex(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"change"}));
    EXPECT_TRUE(row(3)->isSelected());
}

}  // namespace
