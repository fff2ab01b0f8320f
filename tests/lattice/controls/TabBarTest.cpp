/*
 * Drives a tab bar through its public calls and through simulated taps, then compares the tabs,
 * the selected index and the number of change events with what is expected. The fixture's
 * factories note which kind of tab they make, and the tabs count their disposals, so a test can
 * tell reuse from rebuilding. Most edits to the bar or its collection take effect at the next
 * validation, which is why checks come both before and after a call to frame(). The largest test
 * runs a table of selection changes, each on a bar of its own.
 */
#include "lattice/controls/TabBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "lattice/controls/ToggleButton.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/core/ToggleGroup.h"
#include "lattice/data/ListCollection.h"
#include "platform/errors/RangeError.h"

namespace {

using engine::display::Quad;
using lattice::controls::TabBar;
using lattice::controls::ToggleButton;
using lattice::data::ListCollection;
using platform::Value;

// A tab that counts its disposals.
class CountingTab : public ToggleButton {
public:
    // Shared by all tabs of this class, so the fixture's constructor sets it back to zero;
    // otherwise the counts of one test would run on into the next.
    static inline int disposals = 0;
    void dispose() override {
        ++disposals;
        ToggleButton::dispose();
    }
};

std::shared_ptr<ListCollection> collectionOf(std::vector<std::string> labels) {
    auto array = Value::newArray();
    // Each label becomes a new object, so two collections with equal labels still hold different
    // items. A test that needs the same item in a second collection has to take it out of the
    // first with getItemAt.
    for (const auto& label : labels) array.push(Value::newObject({{"label", label}}));
    return std::make_shared<ListCollection>(array);
}

struct TabFixture : zavtest::UiFixture {
    std::shared_ptr<TabBar> bar = std::make_shared<TabBar>();
    int changes = 0;
    // Kept as a member so that the change table can put the same listener on each bar it creates,
    // with one counter for them all.
    engine::events::Listener onChange = engine::events::listen([this] { ++changes; });
    // The kinds of tab in the order in which the factories were called, which need not be the
    // order on screen.
    std::vector<std::string> made;

    TabFixture() {
        CountingTab::disposals = 0;
        bar->setSize(300, 40);
        bar->addEventListener(engine::events::Event::CHANGE, onChange);
        bar->setTabFactory([this] {
            made.push_back("middle");
            return std::make_shared<CountingTab>();
        });
        // The first and last tabs have factories of their own, so the name pushed to made tells
        // which position the bar was filling. All three return the same class and differ in that
        // note alone.
        bar->setFirstTabFactory([this] {
            made.push_back("first");
            return std::make_shared<CountingTab>();
        });
        bar->setLastTabFactory([this] {
            made.push_back("last");
            return std::make_shared<CountingTab>();
        });
    }
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        // A null label is written as "(null)" to keep it apart from an empty one; the initializer
        // test expects both.
        for (const auto& tab : bar->activeTabs()) out.push_back(tab->label() ? *tab->label() : "(null)");
        return out;
    }
    std::vector<bool> selection() const {
        std::vector<bool> out;
        for (const auto& tab : bar->activeTabs()) out.push_back(tab->isSelected());
        return out;
    }
    // A tap in the middle of tab i.
    void tapTab(int i) {
        // The index isn't checked, so tab i must exist, and the bar must have been validated for
        // the tab to have its place and size. The tap uses the tab's own coordinates without
        // adding the bar's, which holds while the bar stands at the stage's origin.
        const auto& tab = bar->activeTabs()[static_cast<std::size_t>(i)];
        tap(tab->x() + tab->width() / 2, tab->y() + tab->height() / 2);
    }
};

TEST_F(TabFixture, ThreeItemsMakeFirstMiddleAndLastTabsWithoutChange) {
    bar->setDataProvider(collectionOf({"A", "B", "C"}));
    show(bar);
    EXPECT_EQ(labels(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(made, (std::vector<std::string>{"first", "middle", "last"}));
    // The bar selects the first item by itself, and this first selection is not announced.
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(bar->selectedIndex(), 0);
    EXPECT_TRUE(bar->activeTabs()[1]->styleNameList().contains("lattice-tab-bar-tab"));
    EXPECT_TRUE(bar->activeTabs()[0]->isToggle());
    // Distributed over the width, stretched over the height.
    EXPECT_DOUBLE_EQ(bar->activeTabs()[1]->x(), 100);
    EXPECT_DOUBLE_EQ(bar->activeTabs()[2]->width(), 100);
    EXPECT_DOUBLE_EQ(bar->activeTabs()[2]->height(), 40);

    // The first tab takes precedence over the last: a single item calls the first factory and not
    // the last, and two items call each of them once.
    for (int count : {1, 2}) {
        made.clear();
        auto other = std::make_shared<TabBar>();
        other->setFirstTabFactory([this] {
            made.push_back("first");
            return std::make_shared<ToggleButton>();
        });
        other->setLastTabFactory([this] {
            made.push_back("last");
            return std::make_shared<ToggleButton>();
        });
        other->setDataProvider(collectionOf(count == 1 ? std::vector<std::string>{"A"}
                                                       : std::vector<std::string>{"A", "B"}));
        show(other);
        const std::vector<std::string> expected =
            count == 1 ? std::vector<std::string>{"first"} : std::vector<std::string>{"first", "last"};
        EXPECT_EQ(made, expected);
    }
}

TEST_F(TabFixture, TheDefaultInitializerTakesTheLabelAndTheIconFields) {
    auto icon = std::make_shared<Quad>(8, 8);
    // One item for each way to a label: a plain string is used as it is, null gives an empty
    // label, a number is turned into text, and an object whose label field is null leaves the
    // tab's label null. The last object also carries an icon, which must arrive as the very same
    // display object, and an id, which does not disturb the tab.
    auto array = Value::newArray({Value("text"), Value(nullptr), Value(7),
                                  Value::newObject({{"label", nullptr}}),
                                  Value::newObject({{"label", "iconic"},
                                                    {"downIcon", Value(std::static_pointer_cast<platform::Object>(icon))},
                                                    {"id", 12}})});
    bar->setDataProvider(std::make_shared<ListCollection>(array));
    show(bar);
    EXPECT_EQ(labels(), (std::vector<std::string>{"text", "", "7", "(null)", "iconic"}));
    EXPECT_EQ(bar->activeTabs()[4]->downIcon(), icon);
}

TEST_F(TabFixture, TapsChangeOnceAndAnAssignedIndexWaitsForValidation) {
    auto items = collectionOf({"A", "B", "C"});
    bar->setDataProvider(items);
    show(bar);
    tapTab(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bar->selectedIndex(), 2);
    EXPECT_TRUE(bar->selectedItem().identical(items->getItemAt(2)));
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true}));
    // A second tap on a toggle could switch it off; in the bar the tab stays selected and nothing
    // is announced.
    tapTab(2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(bar->activeTabs()[2]->isSelected());

    bar->setSelectedIndex(1);
    // The getter already answers with the pending index while the tabs still show the old
    // selection. Assigning the same index again before the validation does not add a second event.
    EXPECT_EQ(bar->selectedIndex(), 1);
    EXPECT_FALSE(bar->activeTabs()[1]->isSelected());
    bar->setSelectedIndex(1);
    EXPECT_EQ(changes, 1);
    frame();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(bar->activeTabs()[1]->isSelected());
    bar->setSelectedItem(items->getItemAt(1));   // the current one: nothing
    frame();
    EXPECT_EQ(changes, 2);
}

TEST_F(TabFixture, AnOutOfRangePendingIndexFailsOnceAndTheBarKeepsWorking) {
    bar->setDataProvider(collectionOf({"A", "B"}));
    show(bar);
    bar->setSelectedIndex(5);
    // The assignment itself accepts 5; the range is checked against the two items when the bar
    // validates. The failed index must be cleared along the way, or the next frame would throw
    // again.
    EXPECT_THROW(bar->validate(), platform::errors::RangeError);
    EXPECT_EQ(bar->selectedIndex(), 0);   // dropped, not pending again
    bar->setSelectedIndex(1);
    EXPECT_NO_THROW(frame());
    EXPECT_EQ(bar->selectedIndex(), 1);
    EXPECT_TRUE(bar->activeTabs()[1]->isSelected());
}

// Every cause of the Part's table, and the mended rows: "change" once whenever the selection
// moved through the collection, never twice.
TEST_F(TabFixture, ChangeTable) {
    struct Row {
        const char* what;
        std::vector<std::string> items;
        int selected;
        std::function<void(TabFixture&, ListCollection&)> act;
        // Tells an event sent during the act from one that waits for validation.
        int atOnce;   // changes right after the act
        // Counted from the act onwards, so it includes atOnce: the tap row has 1 and 1 because
        // validation adds nothing to the event already sent.
        int total;    // after the next validation
        int index;    // selected index afterwards
        // Only adds a word to the failure message; the expectations are the same either way.
        bool mended;
    };
    // The rows that use this capture it by reference, which works because their acts run before
    // this test function returns.
    const auto item = [](const char* label) { return Value::newObject({{"label", label}}); };
    // The expected index follows the selected item where it survives. Adding Z at 0 with C
    // selected at 2 moves C to 3, and removing A moves it to 1; both count as a change. When the
    // selected item itself is removed, the index stays, or drops by one if it was the last. A
    // reset or a new provider goes back to 0, or to -1 when nothing is left. A new provider
    // announces at once if 0 was selected and the first item differs; from a higher index it
    // waits.
    const Row rows[] = {
        {"tap on an unselected tab", {"A", "B", "C"}, 0, [](TabFixture& f, ListCollection&) { f.tapTab(1); }, 1, 1, 1,
         false},
        {"index assigned", {"A", "B", "C"}, 0, [](TabFixture& f, ListCollection&) { f.bar->setSelectedIndex(2); }, 0,
         1, 2, false},
        {"index assigned with the current one", {"A", "B", "C"}, 1,
         [](TabFixture& f, ListCollection&) { f.bar->setSelectedIndex(1); }, 0, 0, 1, false},
        {"addItem at an index up to s", {"A", "B", "C"}, 2,
         [&](TabFixture&, ListCollection& c) { c.addItemAt(item("Z"), 0); }, 0, 1, 3, false},
        {"addItem after s", {"A", "B", "C"}, 0, [&](TabFixture&, ListCollection& c) { c.addItem(item("Z")); }, 0, 0, 0,
         false},
        {"removeItem before s, the selected not last", {"A", "B", "C", "D"}, 2,
         [](TabFixture&, ListCollection& c) { c.removeItemAt(0); }, 0, 1, 1, false},
        {"removeItem before s, the selected being last", {"A", "B", "C"}, 2,
         [](TabFixture&, ListCollection& c) { c.removeItemAt(0); }, 0, 1, 1, true},
        {"removeItem of the selected item, not last", {"A", "B", "C"}, 1,
         [](TabFixture&, ListCollection& c) { c.removeItemAt(1); }, 0, 1, 1, true},
        {"removeItem of the selected last item, n >= 2", {"A", "B", "C"}, 2,
         [](TabFixture&, ListCollection& c) { c.removeItemAt(2); }, 0, 1, 1, false},
        {"removeItem of the selected last item, n = 1", {"A", "B"}, 1,
         [](TabFixture&, ListCollection& c) { c.removeItemAt(1); }, 0, 1, 0, true},
        {"removeItem of the only item", {"A"}, 0, [](TabFixture&, ListCollection& c) { c.removeItemAt(0); }, 0, 1, -1,
         true},
        {"reset with s >= 1 and n >= 2", {"A", "B", "C"}, 2,
         [&](TabFixture&, ListCollection& c) { c.setData(Value::newArray({item("X"), item("Y")})); }, 0, 1, 0, false},
        {"reset with s >= 1 and one item", {"A", "B", "C"}, 2,
         [&](TabFixture&, ListCollection& c) { c.setData(Value::newArray({item("X")})); }, 0, 1, 0, true},
        {"reset to nothing", {"A", "B", "C"}, 2, [](TabFixture&, ListCollection& c) { c.removeAll(); }, 0, 1, -1, true},
        {"reset with s = 0 keeping the first item", {"A", "B"}, 0,
         [](TabFixture&, ListCollection& c) { c.setData(Value::newArray({c.getItemAt(0)})); }, 0, 0, 0, false},
        {"replaceItem of the selected item", {"A", "B", "C"}, 1,
         [&](TabFixture&, ListCollection& c) { c.setItemAt(item("Q"), 1); }, 0, 0, 1, false},
        {"updateItem", {"A", "B", "C"}, 1, [](TabFixture&, ListCollection& c) { c.updateItemAt(1); }, 0, 0, 1, false},
        {"dataProvider with s = 0, another first item", {"A", "B"}, 0,
         [](TabFixture& f, ListCollection&) { f.bar->setDataProvider(collectionOf({"X", "Y"})); }, 1, 1, 0, false},
        {"dataProvider with s = 0, the same first item", {"A", "B"}, 0,
         [](TabFixture& f, ListCollection& c) {
             // The new collection holds the same object as the old one, so the selected item is
             // unchanged and no event is due.
             f.bar->setDataProvider(std::make_shared<ListCollection>(Value::newArray({c.getItemAt(0)})));
         },
         0, 0, 0, false},
        {"dataProvider with s >= 1, two items or more", {"A", "B", "C"}, 2,
         [](TabFixture& f, ListCollection&) { f.bar->setDataProvider(collectionOf({"X", "Y"})); }, 0, 1, 0, false},
        {"dataProvider with s >= 1, one item", {"A", "B", "C"}, 2,
         [](TabFixture& f, ListCollection&) { f.bar->setDataProvider(collectionOf({"X"})); }, 0, 1, 0, true},
        {"dataProvider null with s >= 1", {"A", "B", "C"}, 2,
         [](TabFixture& f, ListCollection&) { f.bar->setDataProvider(nullptr); }, 0, 1, -1, true},
        {"dataProvider empty with s = 0", {"A", "B"}, 0,
         [](TabFixture& f, ListCollection&) { f.bar->setDataProvider(collectionOf({})); }, 0, 1, -1, true},
    };
    for (const Row& row : rows) {
        // Replaces the fixture's member, since the acts reach the bar through f.bar. The new bar
        // has none of the fixture's factories and makes its default tabs.
        bar = std::make_shared<TabBar>();
        bar->setSize(300, 40);
        bar->addEventListener(engine::events::Event::CHANGE, onChange);
        auto items = collectionOf(row.items);
        bar->setDataProvider(items);
        show(bar);
        bar->setSelectedIndex(row.selected);
        frame();
        // Selecting the starting index sends a change of its own whenever it isn't 0, so the count
        // starts after that validation.
        changes = 0;
        row.act(*this, *items);
        EXPECT_EQ(changes, row.atOnce) << row.what << (row.mended ? " (mended)" : "");
        frame();
        EXPECT_EQ(changes, row.total) << row.what << (row.mended ? " (mended)" : "");
        EXPECT_EQ(bar->selectedIndex(), row.index) << row.what;
        // Takes the bar off the stage before the next row, so that it can't lie in the way of that
        // row's taps.
        bar->removeFromParent(true);
    }
}

TEST_F(TabFixture, CollectionChangesKeepTheSelectionOnItsItemAndReuseTabs) {
    auto items = collectionOf({"A", "B"});
    bar->setDataProvider(items);
    show(bar);
    // Copies of the pointers keep both tabs alive after the bar lets go of them. A tab made later
    // therefore can't have the same address, and the comparison after the rename means something.
    const auto first = bar->activeTabs()[0];
    const auto last = bar->activeTabs()[1];
    items->addItemAt(Value::newObject({{"label", "M1"}}), 1);
    items->addItemAt(Value::newObject({{"label", "M2"}}), 2);
    frame();
    EXPECT_EQ(labels(), (std::vector<std::string>{"A", "M1", "M2", "B"}));
    EXPECT_EQ(bar->activeTabs()[0], first);
    EXPECT_EQ(bar->activeTabs()[3], last);
    // The two added items call the middle factory twice; the first and last tabs are kept,
    // although the last one moves from index 1 to 3.
    EXPECT_EQ(made, (std::vector<std::string>{"first", "last", "middle", "middle"}));
    items->removeItemAt(1);
    // The same index again: M2 has moved down to 1 after M1 was removed.
    items->removeItemAt(1);
    frame();
    EXPECT_EQ(bar->activeTabs(), (std::vector<TabBar::TabPtr>{first, last}));
    EXPECT_EQ(CountingTab::disposals, 2);
    EXPECT_EQ(bar->numChildren(), 2);

    items->setItemAt(Value::newObject({{"label", "R"}}), 1);
    frame();
    EXPECT_EQ(labels(), (std::vector<std::string>{"A", "R"}));

    bar->setCustomTabName("custom");   // every tab remade with the new name
    frame();
    EXPECT_NE(bar->activeTabs()[0], first);
    EXPECT_TRUE(bar->activeTabs()[0]->styleNameList().contains("custom"));
    // Two disposals from the middle tabs and two more from the pair that was remade. Clearing the
    // provider below disposes the remade pair and brings the count to 6.
    EXPECT_EQ(CountingTab::disposals, 4);

    bar->setDataProvider(nullptr);
    frame();
    EXPECT_TRUE(bar->activeTabs().empty());
    EXPECT_EQ(bar->numChildren(), 0);
    EXPECT_EQ(CountingTab::disposals, 6);
    EXPECT_EQ(bar->selectedIndex(), -1);
}

TEST_F(TabFixture, LayoutDirectionGapsEnablingAndTabProperties) {
    bar->setDataProvider(collectionOf({"A", "B", "C"}));
    // Without equal distribution the tabs keep their own widths, so each position is checked
    // against the width of the tab before it.
    bar->setDistributeTabSizes(false);
    bar->setGap(5);
    show(bar);
    const auto& tabs = bar->activeTabs();
    EXPECT_DOUBLE_EQ(tabs[1]->x(), tabs[0]->width() + 5);
    // Applies between the first and second tab alone; the gap after the second tab is still 5.
    bar->setFirstGap(10);
    frame();
    EXPECT_DOUBLE_EQ(tabs[1]->x(), tabs[0]->width() + 10);
    EXPECT_DOUBLE_EQ(tabs[2]->x(), tabs[1]->x() + tabs[1]->width() + 5);

    bar->setDirection("vertical");
    bar->setSize(80, 200);
    // NaN stands for no first gap, so the space after the first tab is the ordinary gap of 5
    // again.
    bar->setFirstGap(std::numeric_limits<double>::quiet_NaN());
    frame();
    EXPECT_DOUBLE_EQ(tabs[0]->y(), 0);   // stacked from the top
    EXPECT_DOUBLE_EQ(tabs[1]->y(), tabs[0]->height() + 5);
    EXPECT_DOUBLE_EQ(tabs[2]->width(), 80);   // stretched over the width

    bar->setIsEnabled(false);
    frame();
    for (const auto& tab : tabs) EXPECT_FALSE(tab->isEnabled());

    auto skin = std::make_shared<Quad>(4, 4);
    // Properties set here reach the tabs at the next validation, tabs that already exist included.
    bar->tabProperties()->setProperty("defaultSkin", Value(std::static_pointer_cast<platform::Object>(skin)));
    bar->tabProperties()->setProperty("paddingLeft", 3);
    frame();
    for (const auto& tab : tabs) {
        EXPECT_EQ(tab->defaultSkin(), skin);
        EXPECT_EQ(tab->paddingLeft(), 3);
    }
    // An unknown name is accepted here and fails when the bar passes it on to a tab. The message
    // contains the qualified class name, so renaming CountingTab or moving it out of this
    // namespace changes the expected text.
    bar->tabProperties()->setProperty("nonsense", 1);
    try {
        bar->validate();
        FAIL() << "no error";
    } catch (const platform::errors::Error& e) {
        EXPECT_EQ(e.message(), "Cannot create property nonsense on (anonymous namespace)::CountingTab.");
    }
}

}  // namespace
