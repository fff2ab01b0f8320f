/*
 * Runs the default pop-up manager against a recording engine whose stage is 400 by 300 and already
 * holds one child, the engine's root. Pop-ups become children of the manager's root in the order
 * they are added, and a modal one has its overlay directly below it, so many checks read child
 * counts and indices. Centring and overlay sizes follow the stage's resize event, which the tests
 * dispatch themselves after setting a new size. The later tests cover the ways a pop-up or the
 * manager can go away, and the facade that makes a manager for an engine.
 */
#include "lattice/core/DefaultPopUpManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/core/PopUpManager.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"

namespace {

using engine::display::DisplayObject;
using engine::display::Quad;
using engine::display::Sprite;
using lattice::core::DefaultPopUpManager;

// A component whose size the test sets.
class Panel : public lattice::core::LatticeControl {
public:
    void resize(double w, double h) { setSizeInternal(w, h, false); }
};

// Notes that it was disposed, so a test can tell mere removal from disposal.
class Probe : public Sprite {
public:
    bool disposed = false;
    void dispose() override {
        disposed = true;
        Sprite::dispose();
    }
};

// The engine is declared before the manager, which takes its stage as root. Members are destroyed
// in reverse order, so the manager goes first, while the stage still exists.
struct PopUps : testing::Test {
    zavtest::RecordingEngine rec;
    std::shared_ptr<DefaultPopUpManager> manager = std::make_shared<DefaultPopUpManager>(rec.stage);

    std::shared_ptr<Quad> box(double w = 100, double h = 50) { return std::make_shared<Quad>(w, h); }
    int indexOf(const std::shared_ptr<DisplayObject>& o) { return rec.stage->getChildIndex(o.get()); }
};

TEST_F(PopUps, ConstructionDefaults) {
    // Made without a root, which is allowed as long as nothing is added. The default overlay is
    // black and fully transparent, and its 100 by 100 is only the size before the manager fits it
    // to the stage.
    DefaultPopUpManager bare;
    EXPECT_EQ(bare.root(), nullptr);
    auto overlay = bare.overlayFactory()();
    auto* quad = dynamic_cast<Quad*>(overlay.get());
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->width(), 100);
    EXPECT_EQ(quad->height(), 100);
    EXPECT_EQ(quad->color(), 0u);
    EXPECT_EQ(quad->alpha(), 0);
}

// The index is the order of adding, so 0 is the lowest pop-up and 2 the highest.
struct TopLevelRow {
    const char* name;
    bool modal[3];
    bool topLevel[3];
};

class TopLevel : public PopUps, public testing::WithParamInterface<TopLevelRow> {};

// A pop-up loses its top level only through a modal one above it. In the second order, number 0
// lies under the modal number 1 and is blocked, while 1 itself and the non-modal 2 above it are
// not.
TEST_P(TopLevel, NoModalPopUpAbove) {
    const auto& row = GetParam();
    std::vector<std::shared_ptr<Quad>> p;
    for (int i = 0; i < 3; ++i) {
        p.push_back(box());
        manager->addPopUp(p.back(), row.modal[i], false);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager->isTopLevelPopUp(p[i].get()), row.topLevel[i]) << i;
    // An object that was never added is not top level either, although nothing lies above it.
    EXPECT_FALSE(manager->isTopLevelPopUp(box().get()));
}

INSTANTIATE_TEST_SUITE_P(Orders, TopLevel,
                         testing::Values(TopLevelRow{"ModalFirst", {true, false, false}, {true, true, true}},
                                         TopLevelRow{"ModalSecond", {false, true, false}, {false, true, true}}),
                         [](const testing::TestParamInfo<TopLevelRow>& info) { return std::string(info.param.name); });

TEST_F(PopUps, CentringRoundsHalvesUp) {
    rec.stage->setStageWidth(1024);
    auto odd = box(301, 51);
    manager->addPopUp(odd, false, true);
    // (1024 - 301) / 2 is 361.5 and goes up to 362. The even box below gets exactly (1024 - 300) /
    // 2 = 362, so both end at the same place.
    EXPECT_EQ(odd->x(), 362);
    EXPECT_EQ(odd->y(), 125);   // (300 - 51) / 2 = 124.5
    auto even = box(300, 50);
    manager->addPopUp(even, false, true);
    EXPECT_EQ(even->x(), 362);
}

TEST_F(PopUps, ModalOverlayCoversTheStageBelowItsPopUp) {
    auto p = box();
    manager->addPopUp(p, true, false);
    ASSERT_EQ(rec.stage->numChildren(), 3);   // the engine's root, the overlay, the pop-up
    auto overlay = rec.stage->getChildAt(1);
    EXPECT_EQ(indexOf(p), 2);
    EXPECT_EQ(overlay->width(), 400);
    EXPECT_EQ(overlay->height(), 300);
    rec.stage->setStageWidth(500);
    rec.stage->setStageHeight(200);
    rec.stage->dispatchEventWith(engine::events::Event::RESIZE);
    EXPECT_EQ(overlay->width(), 500);
    EXPECT_EQ(overlay->height(), 200);
}

TEST_F(PopUps, PopUpRemovedByOtherCodeIsForgottenWithItsOverlayDisposed) {
    auto p = box();
    bool customMade = false;
    std::shared_ptr<Quad> overlay;
    // The factory keeps a reference to its overlay in the test's variable, so its parent can be
    // checked after the manager has dropped it.
    manager->addPopUp(p, true, true, [&] {
        customMade = true;
        overlay = std::make_shared<Quad>(10, 10);
        return overlay;
    });
    EXPECT_TRUE(customMade);
    EXPECT_EQ(overlay->parent(), rec.stage.get());
    rec.stage->removeChild(p);
    EXPECT_FALSE(manager->isPopUp(p.get()));
    EXPECT_EQ(overlay->parent(), nullptr);
    // It was the only pop-up, so the resize listener goes too, just as after removePopUp.
    EXPECT_FALSE(rec.stage->hasEventListener(engine::events::Event::RESIZE));
    EXPECT_THROW(manager->removePopUp(p), platform::errors::ArgumentError);
    manager->addPopUp(p);   // may be added again as a new pop-up
    EXPECT_TRUE(manager->isPopUp(p.get()));
}

TEST_F(PopUps, RemovePopUpDisposesOnlyWhenAskedAndRejectsStrangers) {
    try {
        manager->removePopUp(box());
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Display object is not a pop-up.");
    }
    auto kept = std::make_shared<Probe>(), disposed = std::make_shared<Probe>();
    manager->addPopUp(kept, true, false);
    manager->addPopUp(disposed, true, false);
    // The lower pop-up goes first: removal does not have to follow the order of the stack, and
    // each one takes its own overlay along.
    manager->removePopUp(kept);
    manager->removePopUp(disposed, true);
    EXPECT_FALSE(kept->disposed);
    EXPECT_TRUE(disposed->disposed);
    EXPECT_EQ(disposed->parent(), nullptr);
    EXPECT_EQ(rec.stage->numChildren(), 1);   // both overlays gone
}

TEST_F(PopUps, RootChangeKeepsOrderAndClosesNothing) {
    auto a = box(), b = box(), c = box();
    manager->addPopUp(a, true, false);
    manager->addPopUp(b, false, false);
    manager->addPopUp(c, true, false);
    auto layer = std::make_shared<Sprite>();
    // The new root has to be on a stage itself, so the layer is added before it is handed over.
    rec.stage->addChild(layer);
    manager->setRoot(layer);
    // Expected from the bottom: overlay of a, a, b, overlay of c, c. Moving takes the pop-ups out
    // of the old root, which must not be mistaken for a removal by other code, or the manager
    // would forget them.
    ASSERT_EQ(layer->numChildren(), 5);
    EXPECT_EQ(layer->getChildIndex(a.get()), 1);
    EXPECT_EQ(layer->getChildIndex(b.get()), 2);
    EXPECT_EQ(layer->getChildIndex(c.get()), 4);
    EXPECT_TRUE(dynamic_cast<Quad*>(layer->getChildAt(0).get()));
    EXPECT_TRUE(dynamic_cast<Quad*>(layer->getChildAt(3).get()));
    EXPECT_TRUE(manager->isPopUp(a.get()) && manager->isPopUp(b.get()) && manager->isPopUp(c.get()));
    // Modality moves along too: c is still modal and still above a.
    EXPECT_FALSE(manager->isTopLevelPopUp(a.get()));
}

TEST_F(PopUps, StageResizeListenerLivesFromFirstToLastPopUp) {
    EXPECT_FALSE(rec.stage->hasEventListener(engine::events::Event::RESIZE));
    auto a = box(), b = box();
    manager->addPopUp(a, false, true);
    manager->addPopUp(b, false, true);
    EXPECT_TRUE(rec.stage->hasEventListener(engine::events::Event::RESIZE));
    manager->removePopUp(a);
    EXPECT_TRUE(rec.stage->hasEventListener(engine::events::Event::RESIZE));
    rec.stage->setStageWidth(800);
    rec.stage->dispatchEventWith(engine::events::Event::RESIZE);
    // (800 - 100) / 2 = 350. The removed a stays at 150, where the 400 wide stage had put it.
    EXPECT_EQ(b->x(), 350);
    EXPECT_NE(a->x(), 350);   // a is no longer centred
    manager->removePopUp(b);
    EXPECT_FALSE(rec.stage->hasEventListener(engine::events::Event::RESIZE));
}

TEST_F(PopUps, CentredComponentRecentresOnItsOwnResize) {
    auto panel = std::make_shared<Panel>();
    panel->resize(100, 100);
    manager->addPopUp(panel, false, true);
    EXPECT_EQ(panel->x(), 150);
    // No stage event is involved: the component's own change of size moves it from (400 - 100) / 2
    // = 150 to (400 - 200) / 2 = 100.
    panel->resize(200, 100);
    EXPECT_EQ(panel->x(), 100);
    auto plain = box(100, 100);
    manager->addPopUp(plain, false, true);
    plain->setWidth(200);   // a plain object moves only with the stage or centerPopUp
    EXPECT_EQ(plain->x(), 150);
    manager->centerPopUp(plain.get());
    EXPECT_EQ(plain->x(), 100);
}

TEST_F(PopUps, WithoutARootOnAStageAddingIsRejectedBeforeAnyChange) {
    auto offStage = std::make_shared<Sprite>();
    // Two ways to lack a stage: no root at all, and a root that is not on one. Both must throw
    // before the pop-up is registered or gets a parent, so the caller can simply try again later.
    for (auto root : {std::shared_ptr<engine::display::DisplayObjectContainer>(), std::shared_ptr<engine::display::DisplayObjectContainer>(offStage)}) {
        DefaultPopUpManager m(root);
        auto p = box();
        EXPECT_THROW(m.addPopUp(p), platform::errors::IllegalOperationError);
        EXPECT_THROW(m.centerPopUp(p.get()), platform::errors::IllegalOperationError);
        EXPECT_FALSE(m.isPopUp(p.get()));
        EXPECT_EQ(p->parent(), nullptr);
        EXPECT_EQ(offStage->numChildren(), 0);
    }
    EXPECT_EQ(rec.stage->numChildren(), 1);
}

TEST_F(PopUps, AddingAManagedPopUpAgainKeepsOneEntry) {
    auto p = box(), q = box();
    manager->addPopUp(p, true, true);
    manager->addPopUp(q, false, false);
    // The earlier entry goes together with its overlay, which leaves the engine's root, q and p. A
    // single removePopUp is then enough to forget p.
    manager->addPopUp(p, false, false);   // again, on top, now without an overlay
    EXPECT_EQ(rec.stage->numChildren(), 3);
    EXPECT_EQ(indexOf(p), 2);
    manager->removePopUp(p);
    EXPECT_FALSE(manager->isPopUp(p.get()));
    EXPECT_TRUE(manager->isPopUp(q.get()));
    EXPECT_EQ(rec.stage->numChildren(), 2);
}

TEST_F(PopUps, ManagerGoneBeforeItsPopUpsLeavesNoListenerBehind) {
    auto p = box();
    manager->addPopUp(p);
    // The fixture holds the only reference, so this destroys the manager while p is still on the
    // stage. A listener left on p or on the stage would call into a destroyed object in the lines
    // below.
    manager.reset();
    rec.stage->removeChild(p);   // no listener of the destroyed manager runs
    rec.stage->dispatchEventWith(engine::events::Event::RESIZE);
    EXPECT_FALSE(rec.stage->hasEventListener(engine::events::Event::RESIZE));
}

TEST(PopUpFacade, DefaultFactoryMakesADefaultPopUpManagerOnTheStage) {
    // The facade's state is static and outlives a test, so it is cleared before and after. The
    // last reset comes while the engine still exists.
    lattice::core::PopUpManager::resetForTests();
    zavtest::RecordingEngine rec;
    auto m = lattice::core::PopUpManager::forEngine(rec.engine.get());
    EXPECT_TRUE(std::dynamic_pointer_cast<DefaultPopUpManager>(m));
    EXPECT_EQ(m->root(), rec.stage);
    auto p = std::make_shared<Quad>(10, 10);
    lattice::core::PopUpManager::addPopUp(p);
    EXPECT_TRUE(lattice::core::PopUpManager::isPopUp(p.get()));
    lattice::core::PopUpManager::removePopUp(p);
    lattice::core::PopUpManager::resetForTests();
}

}  // namespace
