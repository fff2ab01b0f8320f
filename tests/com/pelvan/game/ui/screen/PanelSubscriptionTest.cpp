// A panel's listeners on the game's event bus are owned subscriptions: however the panel is
// disposed and taken off the stage, and in whatever order, it hears nothing afterwards, and a
// panel that is gone is never reached.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Subscription.h"

namespace {

using namespace paneltest;

// A panel that listens on the bus from its build on, as the hub does.
class BusPanel : public PanelBase {
public:
    explicit BusPanel(std::shared_ptr<int> heard) : mHeard(std::move(heard)) {}
    void initializeHandler(engine::events::Event* e) override {
        PanelBase::initializeHandler(e);
        subscriptions().listen(GlobalData::s_mEventDispatcher, "update_list", listen(this, &BusPanel::onUpdate));
    }
    void onUpdate() { ++*mHeard; }

private:
    std::shared_ptr<int> mHeard;
};

using PanelLifetimeTest = PanelFixture;

enum class Order { DisposeThenRemove, RemoveThenDispose, DisposedWhileShown, DroppedWithoutDispose };

struct PanelSubscriptionTest : PanelFixture, testing::WithParamInterface<Order> {
    std::shared_ptr<engine::events::EventDispatcher> bus = std::make_shared<engine::events::EventDispatcher>();
    std::shared_ptr<int> heard = std::make_shared<int>(0);
    PanelSubscriptionTest() { GlobalData::s_mEventDispatcher = bus; }
    void ping() { bus->dispatchEventWith("update_list"); }
};

TEST_P(PanelSubscriptionTest, APanelHearsNothingOnceDisposedOrRemoved) {
    auto busPanel = std::make_shared<BusPanel>(heard);
    show(busPanel);
    ping();
    ASSERT_EQ(*heard, 1);
    ASSERT_TRUE(bus->hasEventListener("update_list"));
    std::weak_ptr<BusPanel> gone = busPanel;
    switch (GetParam()) {
        case Order::DisposeThenRemove:
            busPanel->dispose();
            ping();
            busPanel->removeFromParent();
            break;
        case Order::RemoveThenDispose:
            busPanel->removeFromParent();
            ping();
            busPanel->dispose();
            break;
        case Order::DisposedWhileShown:
            busPanel->removeFromParent(true);
            break;
        case Order::DroppedWithoutDispose:
            busPanel->removeFromParent();
            break;
    }
    ping();
    EXPECT_EQ(*heard, 1);
    EXPECT_FALSE(bus->hasEventListener("update_list"));
    busPanel.reset();
    EXPECT_TRUE(gone.expired());
    ping();   // the panel is freed: nothing may reach it
    EXPECT_EQ(*heard, 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, PanelSubscriptionTest,
                         testing::Values(Order::DisposeThenRemove, Order::RemoveThenDispose,
                                         Order::DisposedWhileShown, Order::DroppedWithoutDispose),
                         [](const testing::TestParamInfo<Order>& info) {
                             switch (info.param) {
                                 case Order::DisposeThenRemove: return std::string("DisposeThenRemove");
                                 case Order::RemoveThenDispose: return std::string("RemoveThenDispose");
                                 case Order::DisposedWhileShown: return std::string("DisposedWhileShown");
                                 default: return std::string("DroppedWithoutDispose");
                             }
                         });

// A panel that subscribed before it was ever shown, and is destroyed so, leaves the bus too.
TEST_F(PanelLifetimeTest, APanelNeverShownLeavesTheBusWhenDestroyed) {
    auto bus = std::make_shared<engine::events::EventDispatcher>();
    int heard = 0;
    {
        auto early = std::make_shared<CountingPanel>();
        early->subscriptions().listen(bus, "update_list", engine::events::listen([&heard] { ++heard; }));
        bus->dispatchEventWith("update_list");
    }
    bus->dispatchEventWith("update_list");
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(bus->hasEventListener("update_list"));
}

}  // namespace
