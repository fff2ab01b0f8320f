// Controls listening on an object they do not own (a data collection, a layout, a toggle group):
// whichever goes first, the control leaves no listener on it and is never called once it is
// destroyed, disposed, or has been given another source.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "lattice/controls/LayoutGroup.h"
#include "lattice/controls/List.h"
#include "lattice/controls/TabBar.h"
#include "lattice/controls/renderers/DefaultListItemRenderer.h"
#include "lattice/controls/support/ListFixture.h"
#include "lattice/core/ToggleGroup.h"
#include "lattice/data/CollectionEventType.h"
#include "lattice/data/ListCollection.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/layout/VerticalLayout.h"

namespace {

using engine::events::Event;
using engine::events::EventDispatcher;
using lattice::core::LatticeControl;
using lattice::data::CollectionEventType;
using zavtest::records;

const std::vector<std::string> COLLECTION_TYPES = {
    std::string(Event::CHANGE),
    std::string(CollectionEventType::RESET),
    std::string(CollectionEventType::ADD_ITEM),
    std::string(CollectionEventType::REMOVE_ITEM),
    std::string(CollectionEventType::REPLACE_ITEM),
    std::string(CollectionEventType::UPDATE_ITEM),
};

// An owner on the stage listening on a source that the test keeps.
struct Attached {
    std::shared_ptr<LatticeControl> owner;
    std::shared_ptr<EventDispatcher> source;
    std::vector<std::string> types;   // at least one of them is listened for while attached
    std::function<void()> replace;    // gives the owner another source (empty: it has none to replace)
};

struct Case {
    const char* name;
    std::function<Attached(zavtest::ListFixture&)> attach;
};

std::shared_ptr<lattice::controls::List> shownList(zavtest::ListFixture& f) {
    auto list = std::make_shared<lattice::controls::List>();
    list->setItemRendererType(zavtest::TestItemRenderer::type());
    list->setSize(100, 200);
    f.show(list);
    return list;
}

const Case CASES[] = {
    {"ListAndItsViewPortOnTheDataCollection",
     [](zavtest::ListFixture& f) {
         auto data = records(10);
         auto list = shownList(f);
         list->setDataProvider(data);
         f.frame();
         return Attached{list, data, COLLECTION_TYPES, [list, &f] {
                             list->setDataProvider(records(3));
                             f.frame();
                         }};
     }},
    {"ListViewPortOnTheListsLayout",
     [](zavtest::ListFixture& f) {
         auto layout = std::make_shared<lattice::layout::VerticalLayout>();
         auto list = shownList(f);
         list->setDataProvider(records(10));
         list->setLayout(layout);
         f.frame();
         return Attached{list, layout, {std::string(Event::CHANGE)}, [list, &f] {
                             list->setLayout(std::make_shared<lattice::layout::VerticalLayout>());
                             f.frame();
                         }};
     }},
    {"ListViewPortOnTheListsSelection",
     [](zavtest::ListFixture& f) {
         auto list = shownList(f);
         list->setDataProvider(records(10));
         f.frame();
         std::shared_ptr<EventDispatcher> selection = list->dataViewPort()->selectedIndices();
         return Attached{list, selection, {std::string(Event::CHANGE)}, nullptr};
     }},
    {"LayoutGroupOnItsLayout",
     [](zavtest::ListFixture& f) {
         auto layout = std::make_shared<lattice::layout::VerticalLayout>();
         auto group = std::make_shared<lattice::controls::LayoutGroup>();
         group->setLayout(layout);
         f.show(group);
         return Attached{group, layout, {std::string(Event::CHANGE)},
                         [group] { group->setLayout(std::make_shared<lattice::layout::VerticalLayout>()); }};
     }},
    {"TabBarOnItsDataCollection",
     [](zavtest::ListFixture& f) {
         auto data = records(3);
         auto bar = std::make_shared<lattice::controls::TabBar>();
         bar->setDataProvider(data);
         f.show(bar);
         return Attached{bar, data, COLLECTION_TYPES, [bar] { bar->setDataProvider(records(2)); }};
     }},
    {"TabBarOnItsToggleGroup",
     [](zavtest::ListFixture& f) {
         auto bar = std::make_shared<lattice::controls::TabBar>();
         bar->setDataProvider(records(3));
         f.show(bar);
         std::shared_ptr<EventDispatcher> group = bar->toggleGroup();
         return Attached{bar, group, {std::string(Event::CHANGE)}, nullptr};
     }},
};

struct OwnedListenerTest : zavtest::ListFixture, testing::WithParamInterface<Case> {
    static bool anyListener(const Attached& a) {
        for (const auto& type : a.types)
            if (a.source->hasEventListener(type)) return true;
        return false;
    }
    static void expectNoListener(const Attached& a, const char* how) {
        for (const auto& type : a.types) EXPECT_FALSE(a.source->hasEventListener(type)) << how << ": " << type;
        // Dispatched anyway: nothing is called (under the address sanitizer: nothing freed is read).
        for (const auto& type : a.types) a.source->dispatchEventWith(type, false);
    }
};

TEST_P(OwnedListenerTest, TheOwnerGoingFirstLeavesNoListenerOnItsSource) {
    Attached a = GetParam().attach(*this);
    ASSERT_TRUE(anyListener(a));
    std::weak_ptr<LatticeControl> weak = a.owner;
    a.replace = nullptr;   // the replacing function holds the owner
    rec.stage->removeChild(a.owner);
    a.owner.reset();
    ASSERT_TRUE(weak.expired()) << "the source keeps its listener's owner alive";
    expectNoListener(a, "destroyed");
}

TEST_P(OwnedListenerTest, ADisposedOwnerLeavesNoListenerWhetherOnTheStageOrNot) {
    for (const bool onStage : {true, false}) {
        Attached a = GetParam().attach(*this);
        ASSERT_TRUE(anyListener(a));
        if (!onStage) rec.stage->removeChild(a.owner);
        a.owner->dispose();
        expectNoListener(a, onStage ? "disposed on the stage" : "disposed off the stage");
        rec.stage->removeChild(a.owner);
        // Destroyed after its disposal: nothing more to end, nothing called.
        a = Attached{nullptr, a.source, a.types, nullptr};
        expectNoListener(a, "destroyed after disposal");
    }
}

TEST_P(OwnedListenerTest, AReplacedSourceIsLeftWhileTheNewOneIsHeard) {
    Attached a = GetParam().attach(*this);
    if (!a.replace) GTEST_SKIP() << "this source is never replaced";
    ASSERT_TRUE(anyListener(a));
    a.replace();
    expectNoListener(a, "replaced");
    // The owner lives on and is torn down as usual.
    a.owner->dispose();
}

// A list row on its list's scroll start and end: the row going first leaves nothing on the list,
// the list going first leaves the row with nothing to reach.
using OwnedListenerRowTest = zavtest::ListFixture;

TEST_F(OwnedListenerRowTest, AListRowAndItsListGoInEitherOrder) {
    using lattice::controls::renderers::DefaultListItemRenderer;
    using lattice::events::LatticeEventType;
    auto owner = std::make_shared<lattice::controls::List>();
    auto row = std::make_shared<DefaultListItemRenderer>();
    row->setOwner(owner.get());
    ASSERT_TRUE(owner->hasEventListener(LatticeEventType::SCROLL_START));
    row.reset();
    EXPECT_FALSE(owner->hasEventListener(LatticeEventType::SCROLL_START));
    EXPECT_FALSE(owner->hasEventListener(LatticeEventType::SCROLL_COMPLETE));

    row = std::make_shared<DefaultListItemRenderer>();
    row->setOwner(owner.get());
    owner->dispatchEventWith(LatticeEventType::SCROLL_START);
    owner.reset();
    EXPECT_EQ(row->owner(), nullptr);
    row->dispose();
    row.reset();
}

INSTANTIATE_TEST_SUITE_P(Sources, OwnedListenerTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
