/*
 * Exercises the per-stage registry that gives one touch ID to one display object, checking what it
 * answers, which CHANGE events it sends and when it listens to the stage. The Claims fixture
 * builds a stage with two sprites and logs the data of each CHANGE as text, while touch() plays
 * touch events into the stage so that claims can end. Registries are found through static
 * functions on the class, so state outlives a test unless resetForTests() clears it. The last test
 * does without the fixture because it must let its stage be destroyed.
 */
#include "lattice/core/ExclusiveTouch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "platform/errors/ArgumentError.h"

namespace {

using engine::display::Sprite;
using engine::display::Stage;
using engine::events::Touch;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using lattice::core::ExclusiveTouch;

struct Claims : testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 300);
    std::shared_ptr<Sprite> a = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> b = std::make_shared<Sprite>();
    std::shared_ptr<ExclusiveTouch> registry;
    std::vector<std::string> changes;
    engine::events::Listener record = engine::events::listen(
        [this](engine::events::Event*, const platform::Value& data) { changes.push_back(data.toString()); });

    Claims() {
        stage->addChild(a);
        stage->addChild(b);
        registry = ExclusiveTouch::forStage(stage.get());
        registry->addEventListener(engine::events::Event::CHANGE, record);
    }
    // The registry table is static, so without this reset an entry for this test's stage would
    // still be there when the next test runs.
    ~Claims() override { ExclusiveTouch::resetForTests(); }

    // A touch event on the stage: each (id, phase) touches sprite a.
    void touch(std::vector<std::pair<int, std::string_view>> touches) {
        engine::events::TouchList list;
        for (auto [id, phase] : touches) {
            auto t = std::make_shared<Touch>(id);
            t->setTarget(a.get());
            t->setPhase(phase);
            list.push_back(t);
        }
        TouchEvent event(TouchEvent::TOUCH, list);
        // The same event, carrying the whole list, is dispatched once through each touch. With
        // several touches the registry may therefore meet an ended touch more than once and has to
        // cope with a claim that is already gone.
        for (const auto& t : list) t->dispatchEvent(&event);
    }
};

TEST_F(Claims, ClaimSendsChangeASecondClaimIsRefusedTheEndOfTheTouchSendsNothing) {
    EXPECT_TRUE(registry->claimTouch(3, a));
    EXPECT_EQ(changes, std::vector<std::string>{"3"});
    EXPECT_FALSE(registry->claimTouch(3, b));
    EXPECT_EQ(registry->getClaim(3), a.get());
    // The refused claim by b sends no CHANGE, and neither does the end of the touch below, so the
    // log stays at the single "3".
    EXPECT_EQ(changes.size(), 1u);
    touch({{3, TouchPhase::MOVED}});
    EXPECT_EQ(registry->getClaim(3), a.get());
    touch({{3, TouchPhase::ENDED}});
    EXPECT_EQ(registry->getClaim(3), nullptr);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(stage->hasEventListener(TouchEvent::TOUCH));
}

TEST_F(Claims, StageListenerStaysUntilTheLastClaimEnds) {
    registry->claimTouch(1, a);
    registry->claimTouch(2, b);
    // One event mixes an ended and a begun touch: claim 1 goes, claim 2 survives, and the stage
    // listener must stay for it.
    touch({{1, TouchPhase::ENDED}, {2, TouchPhase::BEGAN}});
    EXPECT_EQ(registry->getClaim(1), nullptr);
    EXPECT_EQ(registry->getClaim(2), b.get());
    EXPECT_TRUE(stage->hasEventListener(TouchEvent::TOUCH));
    touch({{2, TouchPhase::ENDED}});
    EXPECT_FALSE(stage->hasEventListener(TouchEvent::TOUCH));
    EXPECT_EQ(registry->claimCount(), 0);
}

TEST_F(Claims, SeveralEndingAtOnceAreEachRemovedOnce) {
    // Odd IDs go to a and even ones to b, so 0, 2 and 4 belong to b. Ending 0, 1, 3 and 4 leaves
    // only 2, with gaps on both sides of it.
    for (int id = 0; id < 5; ++id) registry->claimTouch(id, id % 2 ? a : b);
    touch({{0, TouchPhase::ENDED}, {1, TouchPhase::ENDED}, {3, TouchPhase::ENDED}, {4, TouchPhase::ENDED}});
    EXPECT_EQ(registry->claimCount(), 1);
    EXPECT_EQ(registry->getClaim(2), b.get());
}

TEST_F(Claims, RemoveClaimSendsChangeAndTheListenerGoesAtTheNextTouch) {
    registry->claimTouch(4, a);
    registry->removeClaim(4);
    EXPECT_EQ(changes, (std::vector<std::string>{"4", "4"}));
    EXPECT_EQ(registry->claimCount(), 0);
    EXPECT_TRUE(stage->hasEventListener(TouchEvent::TOUCH));
    registry->claimTouch(5, a);   // no second listener
    registry->removeClaim(5);
    // Touch 9 was never claimed. Any touch event is enough for the registry to find that it holds
    // no claims and drop its stage listener.
    touch({{9, TouchPhase::BEGAN}});
    EXPECT_FALSE(stage->hasEventListener(TouchEvent::TOUCH));
    // Removing an ID that has no claim is silent, and -1 does not throw here as it does in
    // claimTouch and getClaim. The four changes are claim 4, remove 4, claim 5 and remove 5.
    registry->removeClaim(5);
    registry->removeClaim(-1);
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(Claims, ArgumentErrors) {
    auto offStage = std::make_shared<Sprite>();
    // Returns the text of an ArgumentError, or "no error" when the call returns normally. Other
    // exception types pass through and fail the test.
    auto message = [](auto call) {
        try {
            call();
        } catch (const platform::errors::ArgumentError& e) {
            return e.message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { ExclusiveTouch::forStage(nullptr); }), "Stage cannot be null.");
    EXPECT_EQ(message([&] { registry->claimTouch(1, nullptr); }), "Target cannot be null.");
    EXPECT_EQ(message([&] { registry->claimTouch(1, offStage); }),
              "Target cannot claim a touch on the selected stage because it appears on a different stage.");
    EXPECT_EQ(message([&] { registry->claimTouch(-1, a); }), "Invalid touch. Touch ID must be >= 0.");
    EXPECT_EQ(message([&] { registry->getClaim(-1); }), "Invalid touch. Touch ID must be >= 0.");
    EXPECT_TRUE(changes.empty());
}

TEST_F(Claims, DisposeForStageGivesANewEmptyRegistry) {
    EXPECT_EQ(ExclusiveTouch::forStage(stage.get()), registry);
    registry->claimTouch(1, a);
    ExclusiveTouch::disposeForStage(stage.get());
    auto fresh = ExclusiveTouch::forStage(stage.get());
    EXPECT_NE(fresh, registry);
    EXPECT_EQ(fresh->getClaim(1), nullptr);
    EXPECT_EQ(registry->getClaim(1), a.get());   // the old one is left as it was
}

TEST(ExclusiveTouchTable, HoldsNoStageAlive) {
    std::weak_ptr<Stage> gone;
    {
        auto stage = std::make_shared<Stage>(10, 10);
        auto child = std::make_shared<Sprite>();
        stage->addChild(child);
        ExclusiveTouch::forStage(stage.get())->claimTouch(0, child);
        gone = stage;
    }
    // The claim on child was never removed, yet the stage still dies with its last outside
    // reference.
    EXPECT_TRUE(gone.expired());
    // A new stage may be given the address of the destroyed one, so it must not be handed the old
    // registry with its claim on touch 0.
    auto other = std::make_shared<Stage>(10, 10);
    EXPECT_EQ(ExclusiveTouch::forStage(other.get())->claimCount(), 0);
    ExclusiveTouch::resetForTests();
}

}  // namespace
