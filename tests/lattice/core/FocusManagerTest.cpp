/*
 * Tests keyboard and touch focus at two levels: the static FocusManager, which keeps a stack of
 * managers per stage with only the top one enabled, and DefaultFocusManager, which searches a
 * display tree for the next or previous valid object. Key events are pushed through the recording
 * engine's native host, and touches are dispatched on display objects, so both take the route of
 * real input. Many tests build a DefaultFocusManager directly over a root and switch it on by
 * hand, without the static switch. The static state is reset after each test of the fixture.
 */
#include "lattice/core/FocusManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/NativeOverlay.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/core/DefaultFocusManager.h"
#include "lattice/core/DefaultPopUpManager.h"
#include "lattice/core/IFocusDisplayObject.h"
#include "lattice/core/IFocusExtras.h"
#include "lattice/core/IFocusManager.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/NativeEvent.h"
#include "platform/display/Sprite.h"
#include "platform/errors/IllegalOperationError.h"

namespace {

using engine::display::DisplayObject;
using engine::display::Sprite;
using lattice::core::DefaultFocusManager;
using lattice::core::FocusManager;
using lattice::core::IFocusManager;
using platform::NativeEvent;

// A focusable control whose explicit Tab neighbours can be set from a test. While next and
// previous are null, the manager finds the neighbour by searching the tree. The name is what the
// tests compare to see who has the focus.
class Focusable : public lattice::core::LatticeControl, public lattice::core::IFocusDisplayObject {
public:
    explicit Focusable(std::string name) { setName(name); }
    DisplayObject* nextTabFocus() const noexcept override { return next; }
    DisplayObject* previousTabFocus() const noexcept override { return previous; }
    DisplayObject* next = nullptr;
    DisplayObject* previous = nullptr;
};

// A container with focusable objects before and after its children (a panel's header and footer).
class ExtrasPanel : public Sprite, public lattice::core::IFocusExtras {
public:
    // The panel hands these out through IFocusExtras only. They are not among its children, so a
    // search that looks at children alone would miss them.
    std::vector<std::shared_ptr<DisplayObject>> before, after;
    const std::vector<std::shared_ptr<DisplayObject>>& focusExtrasBefore() const override { return before; }
    const std::vector<std::shared_ptr<DisplayObject>>& focusExtrasAfter() const override { return after; }
};

// Supplies an engine with a stage and a layer on it. The layer serves as root for most managers,
// so that a test decides exactly which objects a search can meet.
struct Focus : testing::Test {
    zavtest::RecordingEngine rec;
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();

    Focus() { rec.stage->addChild(layer); }
    ~Focus() override { FocusManager::resetForTests(); }

    // Adds a named control to the given parent, or to the layer when parent is null. The order of
    // the calls is the child order, and so the expected Tab order.
    std::shared_ptr<Focusable> add(const std::string& name, engine::display::DisplayObjectContainer* parent = nullptr) {
        auto c = std::make_shared<Focusable>(name);
        (parent ? parent : layer.get())->addChild(c);
        return c;
    }
    IFocusManager& top() {
        return *stageManager;
    }
    std::shared_ptr<IFocusManager> stageManager;
    void enable() {
        FocusManager::setIsEnabled(true);
        ASSERT_EQ(FocusManager::stackSize(rec.stage.get()), 1);
    }
    // A Tab press as the native stage reports it; answers whether the default was prevented.
    bool tab(bool shift = false, std::uint32_t keyCode = 9) {
        NativeEvent e = NativeEvent::key(NativeEvent::Type::KeyFocusChange, keyCode);
        e.shiftKey = shift;
        // The result tells whether a manager took the key: a prevented default means the native
        // focus change was stopped in favour of the manager's own move.
        return rec.host.push(e).defaultPrevented;
    }
    // Gives "-" when nothing has the focus, so that an empty focus shows up in a compared path.
    std::string focused(IFocusManager& m) { return m.focus() ? m.focus()->name() : "-"; }
};

TEST_F(Focus, SwitchIsOffByDefaultAndStackOperationsNeedIt) {
    EXPECT_FALSE(FocusManager::isEnabled());
    try {
        FocusManager::pushFocusManager(layer.get());
        FAIL();
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), "The specified action is not permitted when the focus manager is not enabled.");
    }
    EXPECT_THROW(FocusManager::removeFocusManager(nullptr), platform::errors::IllegalOperationError);
    EXPECT_EQ(FocusManager::stackSize(rec.stage.get()), 0);
}

TEST_F(Focus, OnlyTheTopOfTheStackIsEnabled) {
    FocusManager::setIsEnabled(true);
    auto inner = std::make_shared<Sprite>();
    layer->addChild(inner);
    // push a second: the first is disabled; remove the second: the first again.
    auto first = FocusManager::pushFocusManager(layer.get());
    auto second = FocusManager::pushFocusManager(inner.get());
    // Two managers were pushed, and the third entry is the one that switching on made for the
    // stage itself.
    EXPECT_EQ(FocusManager::stackSize(rec.stage.get()), 3);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(second->isEnabled());
    FocusManager::removeFocusManager(second);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_FALSE(second->isEnabled());
    // remove one below the top: the top stays enabled, the removed one is disabled.
    auto third = FocusManager::pushFocusManager(inner.get());
    FocusManager::removeFocusManager(first);
    EXPECT_TRUE(third->isEnabled());
    EXPECT_FALSE(first->isEnabled());
    FocusManager::removeFocusManager(first);   // not on a stack: nothing
    // The count runs 3, then 2 without second, 3 with third, 2 without first, and stays at 2 when
    // first is removed again.
    EXPECT_EQ(FocusManager::stackSize(rec.stage.get()), 2);
    // switching off disables everything and forgets the stacks.
    FocusManager::setIsEnabled(false);
    EXPECT_FALSE(third->isEnabled());
    EXPECT_EQ(FocusManager::stackSize(rec.stage.get()), 0);
}

TEST_F(Focus, RemovingTheOnlyManagerEnablesNothing) {
    FocusManager::setIsEnabled(true);
    // Off and on again must leave one manager for the stage rather than two. Pushing and removing
    // an extra one then comes back to that same count.
    FocusManager::setIsEnabled(false);
    FocusManager::setIsEnabled(true);
    auto extra = FocusManager::pushFocusManager(layer.get());
    FocusManager::removeFocusManager(extra);
    EXPECT_EQ(FocusManager::stackSize(rec.stage.get()), 1);
}

TEST_F(Focus, TabWrapsShiftTabWrapsAndDisabledComponentsAreSkipped) {
    auto a = add("a"), b = add("b"), c = add("c"), d = add("d");
    c->setIsEnabled(false);
    auto group = std::make_shared<Sprite>();
    layer->addChild(group);
    auto e = add("e", group.get());
    FocusManager::setIsEnabled(true);
    DefaultFocusManager manager(layer.get());
    manager.setIsEnabled(true);

    std::string path;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(tab());
        path += focused(manager);
    }
    // The group is entered in child order, so e follows d although it sits one level deeper.
    EXPECT_EQ(path, "abdea");   // no focus: the first; c skipped; wraps after the last
    path.clear();
    for (int i = 0; i < 5; ++i) {
        tab(true);
        path += focused(manager);
    }
    // The forward run ended on a, so the first Shift+Tab wraps back to e, and the disabled c is
    // skipped in this direction too.
    EXPECT_EQ(path, "edbae");
    manager.setIsEnabled(false);
}

TEST_F(Focus, OtherKeyCodesChangeNothingAndNoValidFocusIsNotPrevented) {
    auto a = add("a");
    // The static switch stays off here: a manager made directly works once it is enabled itself.
    DefaultFocusManager manager(layer.get());
    manager.setIsEnabled(true);
    EXPECT_FALSE(tab(false, 13));
    EXPECT_EQ(focused(manager), "-");
    // Key code 0 counts as a Tab press just as 9 does, while 13 above is left to the native stage.
    EXPECT_TRUE(tab(false, 0));
    EXPECT_EQ(focused(manager), "a");
    a->setIsEnabled(false);
    EXPECT_FALSE(tab());   // nothing valid anywhere under the root
    EXPECT_EQ(focused(manager), "-");
    // Disabling the last enabled manager takes the shared native focus sprite out of the overlay,
    // so this test leaves none behind.
    manager.setIsEnabled(false);
}

TEST_F(Focus, PanelExtrasComeBeforeAndAfterTheChildrenAndTabLeavesThePanel) {
    auto panel = std::make_shared<ExtrasPanel>();
    layer->addChild(panel);
    // A fake header and footer: their parent link is the panel, as a scrolling panel's are, while
    // the panel presents only its content as children.
    auto header = std::make_shared<Sprite>();
    auto h1 = add("h1", header.get()), h2 = add("h2", header.get());
    // Sets only the parent link, without addChild. The search can climb from the header to the
    // panel, but can enter the header only through the panel's list of extras.
    header->setParent(panel.get());
    panel->before = {header};
    auto c1 = add("c1", panel.get()), c2 = add("c2", panel.get());
    auto f1 = std::make_shared<Focusable>("f1");
    f1->setParent(panel.get());
    panel->after = {f1};
    auto next = add("n");   // after the panel in its parent
    DefaultFocusManager manager(layer.get());
    manager.setIsEnabled(true);

    std::string path;
    for (int i = 0; i < 6; ++i) {
        tab();
        path += focused(manager) + " ";
    }
    // One pass visits the header's two children, the content, the footer and then n. Leaving the
    // footer must continue after the panel in the layer, not start the panel again.
    EXPECT_EQ(path, "h1 h2 c1 c2 f1 n ");
    manager.setFocus(c1.get());
    tab(true);
    EXPECT_EQ(focused(manager), "h2");   // Shift+Tab from the first content child: the header's last
    manager.setFocus(h1.get());
    tab(true);
    EXPECT_EQ(focused(manager), "n");    // wraps to the root's last
    manager.setIsEnabled(false);
    // These links were set by hand, so no removeChild will clear them. The panel owns both objects
    // through before and after, and they are destroyed along with it.
    header->setParent(nullptr);
    f1->setParent(nullptr);
}

TEST_F(Focus, ExplicitNextTabFocusIsTakenUnchecked) {
    auto a = add("a"), b = add("b"), z = add("z");
    // In child order b would follow a, so reaching z proves that the explicit neighbour comes
    // before the search. The same holds backwards for z->previous below.
    a->next = z.get();
    DefaultFocusManager manager(layer.get());
    manager.setIsEnabled(true);
    manager.setFocus(a.get());
    tab();
    EXPECT_EQ(focused(manager), "z");
    z->previous = a.get();
    tab(true);
    EXPECT_EQ(focused(manager), "a");
    b->setIsEnabled(false);
    a->next = b.get();   // disabled: the setter refuses it, leaving no focus
    // The press still counts as handled because a target was named, even though that target could
    // not take the focus. Compare the test above where no target is found at all and the default
    // is not prevented.
    EXPECT_TRUE(tab());
    EXPECT_EQ(focused(manager), "-");
    manager.setIsEnabled(false);
}

TEST_F(Focus, TouchGivesFocusToTheOutermostValidAncestor) {
    auto list = add("list");
    auto button = add("button", list.get());
    auto plain = std::make_shared<engine::display::Quad>(5, 5);
    layer->addChild(plain);
    DefaultFocusManager manager(rec.stage.get());
    manager.setIsEnabled(true);
    // Sends a one-touch event up from the target, as a finger in the given phase would.
    auto touchOn = [&](DisplayObject* target, std::string_view phase) {
        auto t = std::make_shared<engine::events::Touch>(0);
        t->setTarget(target);
        t->setPhase(phase);
        engine::events::TouchEvent event(engine::events::TouchEvent::TOUCH, engine::events::TouchList{t});
        t->dispatchEvent(&event);
    };
    touchOn(button.get(), engine::events::TouchPhase::BEGAN);
    // Both the button and the list around it are valid, and the outer one wins.
    EXPECT_EQ(focused(manager), "list");
    // With the list disabled, the button becomes the outermost valid object. A disabled ancestor
    // does not stop its descendants from taking the focus.
    list->setIsEnabled(false);
    manager.setFocus(nullptr);
    touchOn(button.get(), engine::events::TouchPhase::BEGAN);
    EXPECT_EQ(focused(manager), "button");
    touchOn(plain.get(), engine::events::TouchPhase::MOVED);   // not a beginning: nothing
    EXPECT_EQ(focused(manager), "button");
    touchOn(plain.get(), engine::events::TouchPhase::BEGAN);
    // The quad and its ancestors include nothing focusable, so a touch beginning there clears the
    // focus.
    EXPECT_EQ(focused(manager), "-");
    manager.setIsEnabled(false);
}

TEST_F(Focus, DisablingParksTheFocusAndEnablingGivesItBack) {
    auto a = add("a");
    std::vector<std::string> events;
    auto in = engine::events::listen([&] { events.push_back("in"); });
    auto out = engine::events::listen([&] { events.push_back("out"); });
    a->addEventListener(lattice::events::LatticeEventType::FOCUS_IN, in);
    a->addEventListener(lattice::events::LatticeEventType::FOCUS_OUT, out);
    DefaultFocusManager manager(layer.get());
    manager.setFocus(a.get());   // disabled: parked, nothing sent
    EXPECT_TRUE(events.empty());
    manager.setIsEnabled(true);
    EXPECT_EQ(focused(manager), "a");
    manager.setIsEnabled(false);
    EXPECT_EQ(focused(manager), "-");
    manager.setIsEnabled(true);
    // The first "in" comes from enabling, not from the earlier setFocus. Disabling sends "out" and
    // keeps a in mind, and enabling again sends the second "in".
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out", "in"}));
    EXPECT_EQ(a->focusManager(), &manager);
    layer->removeChild(a);   // leaving the stage ends the focus
    EXPECT_EQ(focused(manager), "-");
    EXPECT_EQ(events.back(), "out");
    // The link back to the manager goes with the focus, so a control off the stage does not point
    // at a manager that may be destroyed before it.
    EXPECT_EQ(a->focusManager(), nullptr);
    manager.setIsEnabled(false);
}

TEST_F(Focus, OneNativeSpriteSharedByAllEnabledManagers) {
    auto& overlay = rec.engine->nativeOverlay();
    // Counts are compared with this starting value, so other children of the overlay do not
    // matter.
    const int before = overlay.numChildren();
    DefaultFocusManager one(layer.get()), two(layer.get());
    one.setIsEnabled(true);
    two.setIsEnabled(true);
    EXPECT_EQ(overlay.numChildren(), before + 1);
    auto sprite = DefaultFocusManager::nativeFocusTarget();
    ASSERT_TRUE(sprite);
    // The sprite has to accept the native keyboard focus, yet must neither be seen nor catch the
    // mouse.
    EXPECT_TRUE(sprite->tabEnabled);
    EXPECT_FALSE(sprite->mouseEnabled);
    EXPECT_EQ(sprite->alpha, 0);
    one.setIsEnabled(false);
    // The second manager still needs the sprite, which leaves the overlay only when the last
    // enabled manager is switched off.
    EXPECT_EQ(overlay.numChildren(), before + 1);
    auto a = add("a");
    two.setFocus(a.get());
    EXPECT_EQ(rec.host.focus(), sprite);   // the native stage had no focus: the sprite takes it
    // A focus change asked for by the mouse is prevented as well, not only one asked for by a key.
    EXPECT_TRUE(rec.host.push(NativeEvent::mouse(NativeEvent::Type::MouseFocusChange, 1, 1)).defaultPrevented);
    two.setIsEnabled(false);
    EXPECT_EQ(overlay.numChildren(), before);
    EXPECT_FALSE(DefaultFocusManager::nativeFocusTarget());
}

TEST_F(Focus, ASearchThatLeavesTheRootsTreeEndsWithNothing) {
    auto a = add("a");
    auto detached = std::make_shared<Sprite>();
    auto outside = add("outside", detached.get());
    DefaultFocusManager manager(layer.get());
    // The detached sprite is no descendant of the layer, so climbing out of it never meets the
    // manager's root. The search must stop with null, neither looping nor falling back to a.
    EXPECT_EQ(manager.findNextFocus(detached.get(), outside.get()), nullptr);
    EXPECT_EQ(manager.findPreviousFocus(detached.get(), outside.get()), nullptr);
    // Without a starting child the search begins at the front of the container.
    EXPECT_EQ(manager.findNextFocus(layer.get(), nullptr), a.get());
}

TEST_F(Focus, AModalPopUpHasAFocusManagerOfItsOwnWhileItIsOpen) {
    auto a = add("a");
    FocusManager::setIsEnabled(true);
    lattice::core::DefaultPopUpManager popUps(rec.stage);
    auto dialog = std::make_shared<Sprite>();
    auto ok = add("ok", dialog.get());
    popUps.addPopUp(dialog, true, false);
    EXPECT_EQ(FocusManager::stackSize(rec.stage.get()), 2);
    EXPECT_NE(ok->focusManager(), a->focusManager());
    tab();
    tab();
    // The pop-up has a single focusable object, so the second Tab wraps from ok to ok. If the
    // stage's manager were still enabled, a could take the focus instead.
    EXPECT_TRUE(ok->focusManager()->focus() == ok.get());   // Tab cycles inside the pop-up
    auto quad = std::make_shared<engine::display::Quad>(4, 4);
    popUps.addPopUp(quad, true, false);   // not a container: no focus manager
    // The count stays at 2, which is the stage's manager and the dialog's, although the quad is
    // modal too.
    EXPECT_EQ(FocusManager::stackSize(rec.stage.get()), 2);
    popUps.removePopUp(dialog);
    EXPECT_EQ(FocusManager::stackSize(rec.stage.get()), 1);
    popUps.removePopUp(quad);
}

}  // namespace
