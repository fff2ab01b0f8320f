/*
 * Checks how a ToggleGroup keeps one selected index in step with the isSelected flags of its items
 * while they are added, removed, moved or toggled. The group listens to its items, so the tests
 * drive it from both sides, through setSelectedIndex and by toggling an item, and then compare
 * index, flags and the number of CHANGE events. Much depends on whether a selection is required:
 * if so, the group selects an item by itself when it can; if not, it may fall back to index -1.
 */
#include "lattice/core/ToggleGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lattice/support/FakeToggle.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/errors/RangeError.h"

namespace {

using lattice::core::ToggleGroup;
using zavtest::FakeToggle;

struct Group : testing::Test {
    ToggleGroup group;
    std::vector<std::shared_ptr<FakeToggle>> items;
    int changes = 0;
    // A named member, so that a test can register the very same listener a second time.
    engine::events::Listener counter = engine::events::listen([this] { ++changes; });

    Group() { group.addEventListener(engine::events::Event::CHANGE, counter); }
    // Sets the requirement before adding, because it decides whether the first item gets selected:
    // add(3) leaves index 0 and flags "100", add(2, false) leaves index -1 and "00". The counter
    // is reset last, so a test counts only the events it causes itself.
    void add(int n, bool required = true) {
        group.setIsSelectionRequired(required);
        for (int i = 0; i < n; ++i) {
            items.push_back(std::make_shared<FakeToggle>());
            group.addItem(items.back());
        }
        changes = 0;
    }
    // One digit per item in group order, so "001" means that only the third of three is selected.
    // It reads the items' own flags, not the group's index.
    std::string selection() const {
        std::string s;
        for (int i = 0; i < group.numItems(); ++i)
            s += static_cast<FakeToggle*>(group.getItemAt(i))->isSelected() ? '1' : '0';
        return s;
    }
};

TEST_F(Group, FirstItemAddedBecomesSelectedOthersStayUnselected) {
    // The fixture's constructor has already added this listener. The count of 1 below shows that
    // adding it twice does not make it fire twice.
    group.addEventListener(engine::events::Event::CHANGE, counter);
    for (int i = 0; i < 3; ++i) {
        items.push_back(std::make_shared<FakeToggle>());
        group.addItem(items.back());
    }
    EXPECT_EQ(group.selectedIndex(), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(selection(), "100");
    EXPECT_EQ(group.selectedItem(), items[0].get());
}

TEST_F(Group, WithoutRequirementSelectedItemsAreDeselectedWhenAdded) {
    group.setIsSelectionRequired(false);
    auto a = std::make_shared<FakeToggle>();
    // The item arrives selected. Without a requirement the group clears its flag and does not
    // adopt it, so the index stays at -1 and no CHANGE is sent.
    a->setIsSelected(true);
    group.addItem(a);
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(group.selectedIndex(), -1);
    EXPECT_EQ(changes, 0);
}

TEST_F(Group, OutOfRangeIndexThrowsAndChangesNothing) {
    add(3);
    // The nearest bad values on both sides: 3 is one past the last index, and -2 is one below -1,
    // which stands for no selection.
    for (int bad : {3, -2}) {
        try {
            group.setSelectedIndex(bad);
            FAIL();
        } catch (const platform::errors::RangeError& e) {
            EXPECT_EQ(e.message(), "Index " + std::to_string(bad) + " is out of range 3 for ToggleGroup.");
        }
    }
    EXPECT_EQ(group.selectedIndex(), 0);
    group.setSelectedIndex(-1);   // accepted even with a required selection
    EXPECT_EQ(group.selectedIndex(), -1);
    EXPECT_EQ(selection(), "000");
    // The one event comes from setting -1; the two refused calls sent none.
    EXPECT_EQ(changes, 1);
}

TEST_F(Group, SameIndexAgainSendsNothingButReassignsItems) {
    add(2);
    items[1]->setIsSelected(true);   // the group follows: index 1
    changes = 0;
    // Must come before the deselection, as a group that requires a selection would turn the item
    // back on.
    group.setIsSelectionRequired(false);
    items[1]->setIsSelected(false);  // not required: selection cleared
    EXPECT_EQ(group.selectedIndex(), -1);
    EXPECT_EQ(changes, 1);
    group.setSelectedIndex(0);
    static_cast<engine::events::EventDispatcher&>(*items[1]).removeEventListeners();   // the group no longer hears it
    // Index 0 is still selected, but the flags are now "11", because the group did not notice this
    // change.
    items[1]->setIsSelected(true);
    changes = 0;
    // The index does not change, so there is no event, yet the group writes the flags again and
    // turns "11" into "10".
    group.setSelectedIndex(0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(selection(), "10");
}

TEST_F(Group, SelectingAnItemMovesTheSelectionDeselectingKeepsItWhenRequired) {
    add(3);
    items[2]->setIsSelected(true);
    EXPECT_EQ(group.selectedIndex(), 2);
    EXPECT_EQ(selection(), "001");
    EXPECT_EQ(changes, 1);
    // The group sets the flag again at once. Its index stays 2, so no second CHANGE is sent.
    items[2]->setIsSelected(false);
    EXPECT_EQ(group.selectedIndex(), 2);
    EXPECT_TRUE(items[2]->isSelected());
    EXPECT_EQ(changes, 1);
}

TEST_F(Group, RequiringASelectionSelectsTheFirstItem) {
    // With no items there is nothing to select, so turning the requirement on leaves the index at
    // -1.
    ToggleGroup empty;
    empty.setIsSelectionRequired(false);
    empty.setIsSelectionRequired(true);
    EXPECT_EQ(empty.selectedIndex(), -1);

    add(2, false);
    group.setIsSelectionRequired(true);
    EXPECT_EQ(group.selectedIndex(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(Group, RemoveAllItemsClearsTheSelectionAndLeavesTheItemsAsTheyWere) {
    add(3);
    group.removeAllItems();
    EXPECT_EQ(group.selectedIndex(), -1);
    EXPECT_EQ(changes, 1);
    // The group drops its selection without touching the items, so the first one keeps its flag.
    EXPECT_TRUE(items[0]->isSelected());
    EXPECT_EQ(group.numItems(), 0);
    items[1]->setIsSelected(true);   // no longer heard
    EXPECT_EQ(changes, 1);
}

TEST_F(Group, SetItemIndexMovesTheSelectionWithTheSelectedItem) {
    // moved and to are positions before the move, selected is the expected index of item 1
    // afterwards, and order lists the original positions. In {2, 1, 2, "021"} the last item goes
    // to place 1 and pushes the selected item from 1 to 2.
    struct Case {
        int moved, to, selected;
        const char* order;
    };
    for (const Case& c : {Case{1, 0, 0, "102"}, Case{0, 1, 0, "102"}, Case{2, 1, 2, "021"}}) {
        ToggleGroup g;
        std::vector<std::shared_ptr<FakeToggle>> t;
        for (int i = 0; i < 3; ++i) {
            t.push_back(std::make_shared<FakeToggle>());
            g.addItem(t.back());
        }
        g.setSelectedIndex(1);
        int n = 0;
        auto count = engine::events::listen([&n] { ++n; });
        g.addEventListener(engine::events::Event::CHANGE, count);
        g.setItemIndex(t[static_cast<std::size_t>(c.moved)].get(), c.to);
        std::string order;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (g.getItemAt(i) == t[static_cast<std::size_t>(j)].get()) order += char('0' + j);
        EXPECT_EQ(order, c.order) << c.moved << "->" << c.to;
        EXPECT_EQ(g.selectedIndex(), c.selected) << c.moved << "->" << c.to;
        EXPECT_EQ(g.selectedItem(), t[1].get());
        // The selected item is the same, but its index differs in all three cases, and that alone
        // sends one CHANGE.
        EXPECT_EQ(n, 1);
    }
    // This item belongs to no group. The temporary pointer lives until the call has ended, so the
    // raw pointer is valid during it.
    EXPECT_THROW(group.setItemIndex(std::make_shared<FakeToggle>().get(), 0), platform::errors::ArgumentError);
}

TEST_F(Group, AddErrors) {
    add(1);
    EXPECT_THROW(group.addItem(nullptr), platform::errors::ArgumentError);
    // A duplicate gets a different error type from null. Both leave the item count as it was.
    EXPECT_THROW(group.addItem(items[0]), platform::errors::IllegalOperationError);
    EXPECT_EQ(group.numItems(), 1);
}

TEST_F(Group, GroupedToggleIsToldAboutItsGroup) {
    // This kind of toggle holds a pointer to its group, which the group sets on adding and clears
    // on removal.
    auto grouped = std::make_shared<zavtest::FakeGroupedToggle>();
    group.addItem(grouped);
    EXPECT_EQ(grouped->toggleGroup(), &group);
    group.removeItem(grouped.get());
    EXPECT_EQ(grouped->toggleGroup(), nullptr);
}

// Removal keeps the selection on the selected item.
struct Removal {
    const char* name;
    bool required;
    // Index before the removal; -1 means nothing is selected.
    int selected;
    int removed;
    int index;            // selected index afterwards
    const char* states;   // isSelected of the remaining items
    // CHANGE events sent by the removal alone.
    int changes;
    // Whether the removed item still has its flag set afterwards; the group does not clear it on
    // the way out.
    bool removedKeepsSelection;
};

class RemovalTable : public testing::TestWithParam<Removal> {};

TEST_P(RemovalTable, SelectionFollowsTheSelectedItem) {
    const Removal& r = GetParam();
    ToggleGroup group;
    group.setIsSelectionRequired(r.required);
    std::vector<std::shared_ptr<FakeToggle>> t;
    for (int i = 0; i < 4; ++i) {
        t.push_back(std::make_shared<FakeToggle>());
        group.addItem(t.back());
    }
    group.setSelectedIndex(r.selected);
    auto* selectedBefore = group.selectedItem();
    int changes = 0;
    auto count = engine::events::listen([&changes] { ++changes; });
    // Added only after the setup, so the events from adding and selecting are not counted.
    group.addEventListener(engine::events::Event::CHANGE, count);

    group.removeItem(t[static_cast<std::size_t>(r.removed)].get());

    EXPECT_EQ(group.selectedIndex(), r.index);
    std::string states;
    for (int i = 0; i < group.numItems(); ++i) states += group.getItemAt(i)->isSelected() ? '1' : '0';
    EXPECT_EQ(states, r.states);
    EXPECT_EQ(changes, r.changes);
    // When the selected item itself is removed, the selection has to go to another item or to
    // none, so there is nothing to compare.
    if (r.removed != r.selected) {
        EXPECT_EQ(group.selectedItem(), selectedBefore);
    }
    EXPECT_EQ(t[static_cast<std::size_t>(r.removed)]->isSelected(), r.removedKeepsSelection);
}

// Each row starts with four items. In BeforeSelected, removing item 0 shifts the selection from 2
// to 1, which sends a CHANGE. In SelectedItselfRequired the index stays 1 but now means the next
// item, and a CHANGE is still sent. In SelectedLastRequired index 3 no longer exists, so the
// selection moves to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemovalTable,
    testing::Values(Removal{"BeforeSelected", true, 2, 0, 1, "010", 1, false},
                    Removal{"BeforeSelectedNotRequired", false, 2, 1, 1, "010", 1, false},
                    Removal{"AfterSelected", true, 1, 3, 1, "010", 0, false},
                    Removal{"SelectedItselfRequired", true, 1, 1, 1, "010", 1, true},
                    Removal{"SelectedItselfNotRequired", false, 1, 1, -1, "000", 1, true},
                    Removal{"SelectedLastRequired", true, 3, 3, 2, "001", 1, true},
                    Removal{"SelectedLastNotRequired", false, 3, 3, -1, "000", 1, true},
                    Removal{"NothingSelected", false, -1, 2, -1, "000", 0, false}),
    [](const testing::TestParamInfo<Removal>& info) { return std::string(info.param.name); });

TEST(ToggleGroupRemoval, RemovingTheOnlyItemLeavesNoSelection) {
    ToggleGroup group;
    auto only = std::make_shared<FakeToggle>();
    group.addItem(only);
    int changes = 0;
    auto count = engine::events::listen([&changes] { ++changes; });
    group.addEventListener(engine::events::Event::CHANGE, count);
    // A selection is required by default, but no item is left to take it, so the index becomes -1.
    group.removeItem(only.get());
    EXPECT_EQ(group.selectedIndex(), -1);
    EXPECT_EQ(changes, 1);
    group.removeItem(only.get());   // not in the group: nothing
    EXPECT_EQ(changes, 1);
}

}  // namespace
