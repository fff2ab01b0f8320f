// Push registration over a fake remote notifier: the subscription only with a supported style and
// a notifier, every token report as one "event_token" (the last token kept by the application),
// notifications and status events passed on, traces only when debugging and never the token.
#include "com/pelvan/extensions/NotificationsIOS.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/MainQZAV.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "platform/RemoteNotifications.h"

namespace {

using com::pelvan::extensions::NotificationsIOS;
using com::pelvan::game::MainQZAV;
using com::pelvan::game::global::GlobalData;
using platform::ExtensionEvent;
using platform::Value;
using Strings = std::vector<std::string>;

// Stands in for the system's notifier. It keeps each list of styles it is asked for and lets a
// test send events as the device would, through dispatchEvent().
class FakeNotifier : public platform::RemoteNotifier {
public:
    void subscribe(const std::vector<std::string>& styles) override { subscriptions.push_back(styles); }
    void reportToken(const std::string& token) {
        ExtensionEvent e;
        e.type = "token";
        // The token travels in the event's fields as "tokenId". The application's handler is given
        // the data of "event_token" instead, so the bridge has to carry it over.
        e.fields = Value::newObject({{"tokenId", token}});
        dispatchEvent(e);
    }
    std::vector<std::vector<std::string>> subscriptions;
};

class NotificationsIOSTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is static and points into this fixture, so the set-up puts in a new one for
        // each test.
        NotificationsIOS::s_traceSink = [this](const std::string& line) { traces.push_back(line); };
    }
    void TearDown() override {
        NotificationsIOS::resetForTests();
        platform::RemoteNotifications::resetForTests();
        // The application's token is global. Left set, it would break the isNull() checks of a
        // test that expects no token.
        GlobalData::s_notificationsIOS_token = Value::null();
    }
    // A device with these styles; its notifier is `notifier` (none when `withNotifier` is false).
    void device(std::vector<std::string> styles, bool withNotifier = true) {
        // The notifier is made when the factory is called, so a non-null member proves that it was
        // asked for. With withNotifier false the member is left alone and may still hold an
        // earlier fake.
        platform::RemoteNotifications::install(std::move(styles), [this, withNotifier]() -> std::shared_ptr<platform::RemoteNotifier> {
            if (!withNotifier) return nullptr;
            notifier = std::make_shared<FakeNotifier>();
            return notifier;
        });
    }
    // The instance set up as start-up does it, its tokens going to the application.
    const std::shared_ptr<NotificationsIOS>& startUp(bool debug) {
        // The order matters: the token listener is added before subFun() subscribes, so a token
        // reported at once would still reach the application.
        const auto& n = NotificationsIOS::getInstance();
        n->init(debug);
        n->addEventListener(NotificationsIOS::EVENT_TOKEN, onToken);
        n->subFun();
        return n;
    }
    std::shared_ptr<FakeNotifier> notifier;
    Strings traces;
    int tokenEvents = 0;
    platform::ExtensionListener onToken = platform::makeExtensionListener([this](const ExtensionEvent& e) {
        ++tokenEvents;
        MainQZAV::onEVENT_TOKEN(e.data);
    });
};

TEST_F(NotificationsIOSTest, SubscribesWithItsStylesAndEveryTokenReplacesTheLast) {
    device({"alert", "sound"});
    const auto& n = startUp(false);
    EXPECT_TRUE(n.get() == NotificationsIOS::getInstance().get());
    ASSERT_TRUE(notifier);
    // The device supports no badge, yet all three styles are requested: one supported style is
    // enough, and the list is not cut down to what the device has.
    EXPECT_EQ(notifier->subscriptions, (std::vector<Strings>{{"alert", "badge", "sound"}}));
    notifier->reportToken("device-token-1");
    notifier->reportToken("device-token-2");
    EXPECT_EQ(tokenEvents, 2);
    EXPECT_EQ(GlobalData::s_notificationsIOS_token.toString(), "device-token-2");
    EXPECT_TRUE(traces.empty()) << "no trace without debugging; the events came all the same";
}

TEST_F(NotificationsIOSTest, NoStyleOrNoNotifierMeansNoSubscriptionAndNoToken) {
    device({});
    startUp(false);
    // The notifier exists here, so the missing subscription is due to the empty list of styles
    // alone.
    ASSERT_TRUE(notifier);
    EXPECT_TRUE(notifier->subscriptions.empty());
    EXPECT_TRUE(GlobalData::s_notificationsIOS_token.isNull());

    // Drops the instance set up for the first device, so that startUp() begins anew with the
    // second one, which has a style but no notifier.
    NotificationsIOS::resetForTests();
    device({"alert"}, false);
    startUp(true);   // the desktop: nothing to subscribe, nothing traced
    EXPECT_TRUE(GlobalData::s_notificationsIOS_token.isNull());
    EXPECT_TRUE(traces.empty());
}

TEST_F(NotificationsIOSTest, NotificationsAndStatusArePassedOnAndTracesHoldNoToken) {
    device({"alert"});
    const auto& n = startUp(true);
    Strings seen;
    // Writes type and code as "type:code". A notification carries no code, so its entry ends with
    // the colon.
    auto record = platform::makeExtensionListener([&](const ExtensionEvent& e) { seen.push_back(e.type + ":" + e.code); });
    n->addEventListener(NotificationsIOS::EVENT_NOTIFICATION, record);
    n->addEventListener("status", record);
    ExtensionEvent notification;
    notification.type = "notification";
    notification.data = Value::newObject({{"alert", "Energy is full"}});
    notifier->dispatchEvent(notification);
    // No type is set on this event; listeners get it as "status", with its code unchanged.
    ExtensionEvent status;
    status.code = "registration.failed";
    status.level = "error";
    notifier->dispatchEvent(status);
    // Sent while debugging is on and before the traces are searched, so a trace of this report
    // would be caught by the loop below.
    notifier->reportToken("secret-device-token");
    EXPECT_EQ(seen, (Strings{"event_notification:", "status:registration.failed"}));
    EXPECT_EQ(tokenEvents, 1);
    ASSERT_FALSE(traces.empty());
    EXPECT_EQ(traces[0], "\n subFun");
    for (const std::string& line : traces) EXPECT_EQ(line.find("secret-device-token"), std::string::npos) << line;
}

}  // namespace
