/*
 * Checks that the installed factory makes a manager on the first request for an engine, that later
 * requests get the same one, and that the static calls act on the current engine's manager. The
 * fixture installs a factory that records each manager it makes, so a test can count creations and
 * look inside the manager the statics reach. Factory and managers are static state that outlives a
 * single test, so the fixture resets it after each one.
 */
#include "lattice/core/PopUpManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/support/RecordingPopUpManager.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"

namespace {

using lattice::core::PopUpManager;
using zavtest::RecordingPopUpManager;

struct PopUpManagerTest : testing::Test {
    // Managers in creation order. These are strong references, so a manager stays alive until this
    // list is cleared, even when its engine has gone.
    std::vector<std::shared_ptr<RecordingPopUpManager>> made;
    // The root a new manager already has (null: none).
    std::shared_ptr<engine::display::DisplayObjectContainer> initialRoot;

    void SetUp() override {
        // The lambda reads initialRoot when a manager is made, so a test can set it after SetUp,
        // but must do so before the first forEngine call.
        PopUpManager::setPopUpManagerFactory([this] {
            auto manager = std::make_shared<RecordingPopUpManager>();
            if (initialRoot) manager->setRoot(initialRoot);
            made.push_back(manager);
            return manager;
        });
    }
    void TearDown() override { PopUpManager::resetForTests(); }
};

TEST_F(PopUpManagerTest, ANullEngineIsRefusedWithTheExactMessage) {
    try {
        PopUpManager::forEngine(nullptr);
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "PopUpManager not found. Engine cannot be null.");
    }
    // The null check comes before the factory runs, so no manager was made.
    EXPECT_TRUE(made.empty());
}

TEST_F(PopUpManagerTest, OneManagerPerEngineMadeOnFirstUseWithTheStageAsRoot) {
    zavtest::RecordingEngine first;
    auto a = PopUpManager::forEngine(first.engine.get());
    EXPECT_EQ(PopUpManager::forEngine(first.engine.get()), a);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(a->root(), first.stage);

    // A second engine beside the first.
    auto gpuStage = std::make_shared<platform::gpu::RecordingGpuStage>();
    zavtest::FakeHost host(640, 480);
    engine::core::Engine second(engine::core::Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host,
                                nullptr, gpuStage, "auto", "baseline");
    gpuStage->deliverPending();
    auto b = PopUpManager::forEngine(&second);
    EXPECT_NE(b, a);
    EXPECT_EQ(b->root(), second.stage());
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(PopUpManager::forEngine(first.engine.get()), a);
    second.dispose();
}

TEST_F(PopUpManagerTest, ARootAlreadyOnTheStageIsKeptAndOneOffItIsReplaced) {
    zavtest::RecordingEngine rec;
    auto layer = std::make_shared<engine::display::Sprite>();
    rec.stage->addChild(layer);
    initialRoot = layer;
    EXPECT_EQ(PopUpManager::forEngine(rec.engine.get())->root(), layer);
    // The single recorded root is the factory's own setRoot call. A second entry would mean that
    // forEngine set the root again.
    EXPECT_EQ(made[0]->roots.size(), 1u);

    // The engine already has a manager, so the factory would not run again without a reset. SetUp
    // then installs the factory anew.
    PopUpManager::resetForTests();
    SetUp();
    initialRoot = std::make_shared<engine::display::Sprite>();  // on no stage
    EXPECT_EQ(PopUpManager::forEngine(rec.engine.get())->root(), rec.stage);
}

TEST_F(PopUpManagerTest, TheStaticsForwardToTheCurrentEnginesManager) {
    zavtest::RecordingEngine rec;
    // The statics take no engine argument, so one must be current before the first of them is
    // called.
    rec.engine->makeCurrent();
    auto popUp = std::make_shared<engine::display::Quad>(100, 50);
    PopUpManager::addPopUp(popUp, false, true);
    auto& manager = *made.at(0);
    ASSERT_EQ(manager.added.size(), 1u);
    EXPECT_FALSE(manager.added[0].isModal);
    EXPECT_TRUE(PopUpManager::isPopUp(popUp.get()));
    EXPECT_TRUE(PopUpManager::isTopLevelPopUp(popUp.get()));
    EXPECT_EQ(popUp->x(), 150);  // (400 - 100) / 2
    PopUpManager::setOverlayFactory([] { return std::make_shared<engine::display::Quad>(1, 1); });
    EXPECT_TRUE(PopUpManager::overlayFactory());
    EXPECT_EQ(PopUpManager::root(), rec.stage);
    PopUpManager::removePopUp(popUp);
    EXPECT_FALSE(PopUpManager::isPopUp(popUp.get()));
    EXPECT_EQ(popUp->parent(), nullptr);
}

TEST_F(PopUpManagerTest, AnEngineThatWentAwayTakesItsManagerWithIt) {
    // Weak, so that the test itself does not keep the manager alive.
    std::weak_ptr<lattice::controls::popups::IPopUpManager> old;
    {
        zavtest::RecordingEngine rec;
        old = PopUpManager::forEngine(rec.engine.get());
    }
    // Drops the fixture's strong reference; with it in place the old manager could not expire.
    made.clear();
    zavtest::RecordingEngine next;  // may reuse the old engine's address
    auto manager = PopUpManager::forEngine(next.engine.get());
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(manager->root(), next.stage);
}

TEST_F(PopUpManagerTest, WithoutAFactoryNoManagerIsMade) {
    zavtest::RecordingEngine rec;
    PopUpManager::setPopUpManagerFactory(nullptr);
    EXPECT_THROW(PopUpManager::forEngine(rec.engine.get()), platform::errors::IllegalOperationError);
    // A factory that returns null ends in the same error as having no factory.
    PopUpManager::setPopUpManagerFactory([] { return nullptr; });
    EXPECT_THROW(PopUpManager::forEngine(rec.engine.get()), platform::errors::IllegalOperationError);
}

}  // namespace
