// A screen's reply in two parts: the record part always runs, the screen part only while the
// screen is shown and not disposed or gone; a reply that is no answer runs neither.
#include "com/pelvan/game/ui/screen/GuardedReply.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"

namespace {

using namespace paneltest;
using com::pelvan::game::ui::screen::guardedReply;
using platform::Value;

using GuardedReplyTest = PanelFixture;

// Each pass makes a new panel, builds the reply while that panel is shown and only then ends the
// panel in one way, so the reply has to judge the screen when it is called, not when it was built.
TEST_F(GuardedReplyTest, TheScreenPartRunsOnlyWhileTheScreenIsShown) {
    enum class Close { None, Removed, Disposed, DisposedWhileShown, Destroyed };
    for (Close close : {Close::None, Close::Removed, Close::Disposed, Close::DisposedWhileShown, Close::Destroyed}) {
        std::vector<std::string> calls;
        auto screen = std::make_shared<CountingPanel>();
        show(screen);
        // The screen part captures a raw pointer because a shared_ptr held in the closure would
        // keep the panel alive past the reset in the Destroyed case.
        auto reply = guardedReply(
            *screen, [&calls](const Value& re) { calls.push_back("record " + re["data"]["coin"].toString()); },
            [&calls, raw = screen.get()](const Value&) { calls.push_back(raw->stage() ? "screen" : "screen off stage"); });
        switch (close) {
            case Close::None: break;
            case Close::Removed: screen->removeFromParent(); break;
            case Close::Disposed: screen->removeFromParent(); screen->dispose(); break;
            // The panel stays on its parent here, so a check for the stage alone would still let
            // the screen part run.
            case Close::DisposedWhileShown: screen->dispose(); break;
            case Close::Destroyed: screen->removeFromParent(); screen.reset(); break;
        }
        reply(Value::newObject({{"data", Value::newObject({{"coin", 5}})}}));
        const std::vector<std::string> expected =
            close == Close::None ? std::vector<std::string>{"record 5", "screen"} : std::vector<std::string>{"record 5"};
        EXPECT_EQ(calls, expected) << static_cast<int>(close);
        // The pointer is null after Destroyed; the other passes take their panel down before the
        // next one is shown.
        if (screen) screen->removeFromParent(true);
    }
}

TEST_F(GuardedReplyTest, TheRecordPartsResultGoesToTheScreenPartAndNoAnswerRunsNothing) {
    std::vector<std::string> calls;
    show(panel);
    auto reply = guardedReply(
        *panel, [&calls](const Value&) { calls.push_back("record"); return 7; },
        [&calls](const Value&, int gain) { calls.push_back("gain " + std::to_string(gain)); });
    // A default Value, null and false all count as no answer, while the empty object below does
    // count: having no fields is not a refusal.
    for (const Value& none : {Value(), Value(nullptr), Value(false)}) reply(none);
    EXPECT_TRUE(calls.empty());
    reply(Value::newObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"record", "gain 7"}));
}

}  // namespace
