/*
 * Checks how a list item renderer joins, changes and leaves its list, first by itself and then as
 * rows of a working list. The first half centres on setOwner(), which moves the scroll listeners,
 * takes over selection settings and invalidates the data; validate() then runs the commit that
 * CountingRenderer counts. The second half taps rows by their position on the stage and reads the
 * result from both the list's selection and the rows.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lattice/controls/List.h"
#include "lattice/controls/renderers/DefaultListItemRenderer.h"
#include "engine/display/Quad.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"
#include "lattice/controls/support/ListFixture.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/Value.h"

namespace {

using lattice::controls::List;
using lattice::controls::renderers::DefaultListItemRenderer;
using lattice::events::LatticeEventType;
using platform::Value;

// Counts the commits of the item.
class CountingRenderer : public DefaultListItemRenderer {
public:
    int commits = 0;

protected:
    // Counts and then hands on to the base, which must still run for the label to be filled.
    void commitData() override {
        ++commits;
        DefaultListItemRenderer::commitData();
    }
};

struct ListItemRenderer : zavtest::UiFixture {
    std::shared_ptr<List> listA = std::make_shared<List>();
    std::shared_ptr<List> listB = std::make_shared<List>();
    std::shared_ptr<CountingRenderer> renderer = std::make_shared<CountingRenderer>();

    ListItemRenderer() {
        renderer->setIsEnabled(true);
        renderer->setData(Value::newObject({{"label", "Row"}}));
        // Put on the stage but not validated, so commits starts at 0 and the test chooses when the
        // first commit happens.
        rec.stage->addChild(renderer);
    }
    // The body runs before the members are destroyed, so both lists still exist while the renderer
    // removes its listeners. The pointer is null when a test has already released the renderer.
    ~ListItemRenderer() override {
        if (renderer) renderer->setOwner(nullptr);
    }

    // True only when both listeners are there. False may still mean that one is left, so a test
    // for full removal asks for each type separately.
    static bool hears(const List& list) {
        return list.hasEventListener(LatticeEventType::SCROLL_START) &&
               list.hasEventListener(LatticeEventType::SCROLL_COMPLETE);
    }
};

TEST_F(ListItemRenderer, ANewRendererHasNoIndexNoOwnerAndNoStyleProvider) {
    auto fresh = std::make_shared<DefaultListItemRenderer>();
    EXPECT_EQ(fresh->index(), -1);
    EXPECT_EQ(fresh->owner(), nullptr);
    EXPECT_EQ(DefaultListItemRenderer::styleProvider, nullptr);
    // The index is stored as given, without a range check.
    fresh->setIndex(-7);
    EXPECT_EQ(fresh->index(), -7);
    fresh->dispose();   // without an owner: only the renderer goes
}

TEST_F(ListItemRenderer, TheSameListTwiceAddsNothingAndDoesNotInvalidate) {
    renderer->setOwner(listA.get());
    renderer->validate();
    // The commit clears the data flag, so the check after the second setOwner() sees only what
    // that call did.
    ASSERT_EQ(renderer->commits, 1);
    ASSERT_TRUE(hears(*listA));
    renderer->setOwner(listA.get());
    EXPECT_FALSE(renderer->isInvalid("data"));
    renderer->setOwner(nullptr);   // one removal takes the only pair
    EXPECT_FALSE(listA->hasEventListener(LatticeEventType::SCROLL_START));
    EXPECT_FALSE(listA->hasEventListener(LatticeEventType::SCROLL_COMPLETE));
}

TEST_F(ListItemRenderer, MovingBetweenListsMovesTheListenersAndCommitsOnce) {
    renderer->setOwner(listA.get());
    renderer->validate();
    renderer->setOwner(listB.get());
    EXPECT_FALSE(hears(*listA));
    EXPECT_TRUE(hears(*listB));
    EXPECT_TRUE(renderer->isInvalid("data"));
    renderer->validate();
    // One commit for the first list and one for the second: leaving and joining within one
    // setOwner() call cost a single commit.
    EXPECT_EQ(renderer->commits, 2);
    EXPECT_EQ(renderer->owner(), listB.get());
}

TEST_F(ListItemRenderer, MultipleSelectionMakesAToggleThatStays) {
    listA->setAllowMultipleSelection(true);
    renderer->setOwner(listA.get());
    EXPECT_TRUE(renderer->isToggle());
    // The second list does not allow multiple selection, yet joining it does not take the toggle
    // away.
    renderer->setOwner(listB.get());
    EXPECT_TRUE(renderer->isToggle());
}

TEST_F(ListItemRenderer, SelectableWithoutToggleFollowsTheLastList) {
    listA->setIsSelectable(false);
    renderer->setOwner(listA.get());
    EXPECT_FALSE(renderer->isSelectableWithoutToggle());
    // Having no owner leaves the last list's setting in place; the next list then replaces it.
    renderer->setOwner(nullptr);
    EXPECT_FALSE(renderer->isSelectableWithoutToggle());
    renderer->setOwner(listB.get());
    EXPECT_TRUE(renderer->isSelectableWithoutToggle());
}

TEST_F(ListItemRenderer, DataWithoutOwnerShowsNothingAndTheOwnerBringsTheItem) {
    renderer->validate();
    // Stops the test here if there is no label, since the next line dereferences it. Without an
    // owner the label is there but empty.
    ASSERT_NE(renderer->label(), nullptr);
    EXPECT_EQ(*renderer->label(), "");
    renderer->setIndex(4);
    renderer->setOwner(listA.get());
    // setData() is not called again: the renderer has kept its item, and the new owner alone makes
    // the commit show it.
    renderer->validate();
    EXPECT_EQ(*renderer->label(), "Row");
}

TEST_F(ListItemRenderer, DisposalLetsGoOfTheList) {
    renderer->setOwner(listA.get());
    renderer->removeFromParent();
    renderer->dispose();
    EXPECT_EQ(renderer->owner(), nullptr);
    EXPECT_FALSE(hears(*listA));
}

TEST_F(ListItemRenderer, ARendererThatOutlivesNoListenerOfItsList) {
    renderer->setOwner(listA.get());
    // Takes away the stage's hold first, so that reset() can release the last reference and run
    // the destructor before the event is sent.
    renderer->removeFromParent();
    renderer.reset();
    listA->dispatchEventWith(LatticeEventType::SCROLL_START);   // nothing left to call
    EXPECT_FALSE(hears(*listA));
}

}  // namespace

namespace {

using lattice::controls::renderers::ItemRendererRegistry;

// Default renderers in a list: rows 100 x 40 (a skin gives the height and takes the touches),
// labelled by their record's id through the list's renderer properties.
struct DefaultRowsInAList : zavtest::ListFixture {
    DefaultRowsInAList() {
        // Replaces the test row type that ListFixture set, so the list makes default renderers.
        list->setItemRendererType(ItemRendererRegistry::type(std::string(List::DEFAULT_ITEM_RENDERER_NAME)));
        list->setItemRendererFactory(lattice::controls::renderers::makeItemRendererFactory([] {
            auto row = std::make_shared<DefaultListItemRenderer>();
            row->setDefaultSkin(std::make_shared<engine::display::Quad>(100, 40));
            return row;
        }));
        // The records have an id but no label field, so without this the rows could not show their
        // numbers.
        list->itemRendererProperties()->setProperty("labelField", "id");
        list->setDataProvider(zavtest::records(20));
        recordList();
    }
    // Renderers take the list's selection settings when they join it: set those first.
    void start() {
        // Showing the list creates the rows, which records renderer events; clearing afterwards
        // leaves only what the test itself causes.
        showList();
        events.clear();
    }
    // Null when there is no such renderer or it is of another type, so tests assert on the result
    // before relying on it.
    DefaultListItemRenderer* at(int index) {
        return dynamic_cast<DefaultListItemRenderer*>(viewPort().rendererForIndex(index).get());
    }
    // Gives an empty vector when the list has no index collection, so tests can compare in either
    // case.
    std::vector<int> selection() {
        const auto& indices = list->selectedIndices();
        return indices ? std::vector<int>(indices->begin(), indices->end()) : std::vector<int>();
    }
};

TEST_F(DefaultRowsInAList, RowsShowTheirRecordsAndTapsSelectThem) {
    start();
    ASSERT_NE(at(2), nullptr);
    EXPECT_EQ(*at(2)->label(), "2");
    EXPECT_EQ(at(2)->index(), 2);
    EXPECT_EQ(at(2)->owner(), list.get());
    EXPECT_EQ(at(2)->y(), 80);

    // Rows are 40 high, so y 90 falls in row 2 (80 to 120) and y 130 below in row 3 (120 to 160).
    tap(50, 90);
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_EQ(events, std::vector<std::string>{"change"});
    EXPECT_TRUE(at(2)->isSelected());

    tap(50, 130);
    // Without multiple selection the new tap replaces the earlier one.
    EXPECT_EQ(selection(), std::vector<int>{3});
    EXPECT_FALSE(at(2)->isSelected());
}

TEST_F(DefaultRowsInAList, WithMultipleSelectionRowsToggle) {
    list->setAllowMultipleSelection(true);
    start();
    ASSERT_TRUE(at(1)->isToggle());
    tap(50, 50);
    tap(50, 130);
    EXPECT_EQ(selection(), (std::vector<int>{1, 3}));
    // A second tap on row 1 takes it out and leaves row 3 selected.
    tap(50, 50);
    EXPECT_EQ(selection(), std::vector<int>{3});
}

TEST_F(DefaultRowsInAList, RowsOfANonSelectableListAreNeverSelected) {
    list->setIsSelectable(false);
    start();
    ASSERT_FALSE(at(1)->isSelectableWithoutToggle());
    tap(50, 50);
    EXPECT_FALSE(at(1)->isSelected());
    // -1 stands for no selection.
    EXPECT_EQ(list->selectedIndex(), -1);
}

}  // namespace
