// TabBarLattice: tabs switched off keep the selection, show their disabled skin and label format
// and call the refusal callback of the call that switched them off; switched on again they are as
// before. Tapped through the engine's input on the recording GPU.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "engine/display/Quad.h"
#include "engine/utils/PropertyTable.h"
#include "lattice/controls/ToggleButton.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/data/ListCollection.h"
#include "platform/errors/RangeError.h"

namespace {

using com::pelvan::display::TabBarLattice;
using engine::display::Quad;
using lattice::controls::ToggleButton;
using platform::Value;

// A label that takes a text format (any value) by name.
class FormatLabel : public zavtest::FakeLabel {
public:
    platform::Value textFormat;
    const engine::utils::PropertyTable& propertyTable() const override {
        using F = FormatLabel;
        // Built once and chained to the parent's table, so the names FakeLabel knows still work.
        // The qualified call reaches the parent's version; an unqualified one would call this
        // method again.
        static const engine::utils::PropertyTable table =
            engine::utils::PropertyTable(&FakeLabel::propertyTable())
                .addValue<F>("textFormat", [](F& f, const platform::Value& v) { f.textFormat = v; });
        return table;
    }
};

struct TabBarLatticeTest : zavtest::UiFixture {
    std::shared_ptr<TabBarLattice> bar = std::make_shared<TabBarLattice>();
    // Filled by the tab factory in the order it runs. The tests take entry i as the skin of tab i,
    // which holds while the factory runs once per tab, in order.
    std::vector<std::shared_ptr<Quad>> normal, greyed;
    std::vector<int> refusedA, refusedB;

    TabBarLatticeTest() {
        bar->setSize(300, 40);
        // Set before the data provider and show(), so that the tabs are made by it. Each tab gets
        // its own quads, since a display object can have only one parent.
        bar->setTabFactory([this] {
            auto tab = std::make_shared<ToggleButton>();
            normal.push_back(std::make_shared<Quad>(10, 10, 0x00FF00));
            greyed.push_back(std::make_shared<Quad>(10, 10, 0x808080));
            tab->setLabelFactory([] { return std::make_shared<FormatLabel>(); });
            tab->setDefaultSkin(normal.back());
            tab->setDisabledSkin(greyed.back());
            tab->defaultLabelProperties()->setProperty("textFormat", Value("bright"));
            tab->disabledLabelProperties()->setProperty("textFormat", Value("dim"));
            return tab;
        });
        auto items = Value::newArray();
        for (const char* label : {"A", "B", "C"}) items.push(Value::newObject({{"label", label}}));
        bar->setDataProvider(std::make_shared<lattice::data::ListCollection>(items));
        show(bar);
    }
    // The centre is in the bar's own coordinates but is used as a stage position, so the bar must
    // stay at the stage's origin.
    void tapTab(int i) {
        const auto& tab = bar->activeTabs()[std::size_t(i)];
        tap(tab->x() + tab->width() / 2, tab->y() + tab->height() / 2);
    }
    // The callback keeps a reference to the vector, so pass one that lives as long as the callback
    // may be called.
    TabBarLattice::RefusalCallback recorder(std::vector<int>& into) {
        return [&into](int index) { into.push_back(index); };
    }
    // Reads what is configured on the tab, whereas shownFormat reads what has reached the label on
    // screen. A change to the first shows in the second only once the tab has updated its label.
    std::string format(int i, bool disabled) {
        auto tab = bar->getActiveTabs(i);
        auto proxy = disabled ? tab->disabledLabelProperties() : tab->defaultLabelProperties();
        return proxy->getProperty("textFormat").toString();
    }
    std::string shownFormat(int i) {
        auto label = std::dynamic_pointer_cast<FormatLabel>(bar->getActiveTabs(i)->labelTextRenderer());
        return label ? label->textFormat.toString() : "(none)";
    }
};

TEST_F(TabBarLatticeTest, AnOffTabKeepsTheSelectionAndCallsTheCallbackOnce) {
    tapTab(1);
    ASSERT_EQ(bar->selectedIndex(), 1);
    // Switching off exchanges the default and disabled skins and formats, so the tab looks
    // disabled yet still takes the tap that runs the callback. Hence defaultSkin() is the grey
    // quad and the default format is "dim".
    bar->setChildStatus(2, false, recorder(refusedA));
    tapTab(2);
    EXPECT_EQ(bar->selectedIndex(), 1);
    EXPECT_FALSE(bar->activeTabs()[2]->isSelected());
    EXPECT_EQ(refusedA, (std::vector<int>{2}));
    EXPECT_EQ(bar->getActiveTabs(2)->defaultSkin(), greyed[2]);
    EXPECT_EQ(format(2, false), "dim");
    EXPECT_EQ(bar->getActiveTabs(2)->currentSkin(), greyed[2]);
    EXPECT_EQ(shownFormat(2), "dim");
}

TEST_F(TabBarLatticeTest, SwitchingOffTwiceKeepsTheFirstCallback) {
    bar->setChildStatus(2, false, recorder(refusedA));
    // A second exchange would bring the normal look back on a tab that is still off, so the
    // repeated call must change nothing, the callback included.
    bar->setChildStatus(2, false, recorder(refusedB));
    EXPECT_EQ(bar->indexID(), 2);
    tapTab(2);
    EXPECT_EQ(refusedA, (std::vector<int>{2}));
    EXPECT_TRUE(refusedB.empty());
    EXPECT_EQ(bar->getActiveTabs(2)->defaultSkin(), greyed[2]);   // exchanged once only
}

TEST_F(TabBarLatticeTest, OffThenOnRestoresSkinsAndFormatsAndSelectsAgain) {
    bar->setChildStatus(1, false, recorder(refusedA));
    // Switching on has to undo the exchange for skins and formats alike and drop the refusal: the
    // tap below selects the tab and leaves refusedA empty.
    bar->setChildStatus(1, true);
    auto tab = bar->getActiveTabs(1);
    EXPECT_TRUE(tab->isToggle());
    EXPECT_EQ(tab->defaultSkin(), normal[1]);
    EXPECT_EQ(tab->disabledSkin(), greyed[1]);
    EXPECT_EQ(format(1, false), "bright");
    EXPECT_EQ(format(1, true), "dim");
    tapTab(1);
    EXPECT_EQ(bar->selectedIndex(), 1);
    EXPECT_TRUE(refusedA.empty());
}

TEST_F(TabBarLatticeTest, AnOffTabWithoutCallbackIgnoresTaps) {
    bar->setChildStatus(0, false);
    tapTab(0);
    EXPECT_EQ(bar->selectedIndex(), 0);   // the first tab was selected from the start
    // Moves the selection away from tab 0. The first tap proved little, as tab 0 was selected
    // already; now a tap that got through would change the index from 2 to 0.
    tapTab(2);
    tapTab(0);
    EXPECT_EQ(bar->selectedIndex(), 2);
}

TEST_F(TabBarLatticeTest, GapTabAndIndexesOutOfRange) {
    // Tabs keep their own widths, so one can be set by hand. The frame applies the layout first,
    // and none runs after setWidth, so 120.6 stands. The gap tab is then 120.6 + 10 = 130.6, cut
    // to 130.
    bar->setDistributeTabSizes(false);
    bar->setGap(10);
    frame();
    bar->getActiveTabs(0)->setWidth(120.6);
    EXPECT_EQ(bar->getGapTab(), 130);
    // With three tabs the valid indexes are 0 to 2, so 3 is the first one past the end and -1 the
    // first one before the start.
    EXPECT_THROW(bar->getActiveTabs(3), platform::errors::RangeError);
    EXPECT_THROW(bar->setChildStatus(-1, false), platform::errors::RangeError);
}

}  // namespace
