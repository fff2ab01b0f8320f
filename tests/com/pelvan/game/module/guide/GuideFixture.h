/*
 * Runs the tutorial controller against recorders, so a test reads what was drawn and what was sent
 * instead of a screen or a server. SetUp lets the dispatcher fixture go first, starts counting
 * stage rebuilds and calls restart, which resets the shared state, fills the overlay slots,
 * installs the controller and loads the guide table, in that order. A test then drives the
 * controller through master() or the installed slots and reads calls, ops() and doGuides(). Hooks,
 * configuration and user data are static, so one test's leftovers would reach the next; that is
 * why the resets run both before and after a test.
 */
#pragma once
// A fixture for the tutorial controller: the dispatcher's fake transport (so "user.do_guide" is
// recorded, not sent), a recording overlay in the controller's overlay slots, the controller's
// slots installed, and a small "guide" table.

#include <string>
#include <vector>

#include "com/pelvan/game/GameBattleHost.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/guide/Guide.h"
#include "com/pelvan/game/module/guide/GuideData.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/module/guide/GuideOverlayHooks.h"
#include "com/pelvan/game/module/guide/GuideScreenHooks.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/stage/GuideScreens.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "platform/Json.h"

namespace testing_guide {

using platform::Value;

// What the overlay was asked to draw, one line per call.
struct OverlayCall {
    std::string op;   // "step", "wait", "story", "cartoon", "clear"
    // The step record or story page as the controller passed it. For "nextPage" it is the id
    // alone, and for "clear" a default Value.
    Value data;
    std::string res;
    int end = 0;      // a comic page's end
};

class GuideTest : public testing_net::DispatcherTest {
protected:
    using GuideMaster = com::pelvan::game::module::guide::GuideMaster;
    using Guide = com::pelvan::game::module::guide::Guide;
    using GuideOverlayHooks = com::pelvan::game::module::guide::GuideOverlayHooks;
    using GuideTools = com::pelvan::game::ui::stage::GuideTools;

    void SetUp() override {
        DispatcherTest::SetUp();
        // Registered here and not in restart(), so a test that restarts for several cases does not
        // count one event twice.
        GlobalData::s_mEventDispatcher->addEventListener(
            "stage_onChangeUserDataForStage", engine::events::Listener([this] { ++stageRebuilds; }));
        restart();
    }
    // The controller as after start-up: fresh, its slots installed, the recording overlay in place.
    void restart() {
        // Has to come first: the resets work on the same slots that are filled below.
        resetGuide();
        calls.clear();
        auto& overlay = GuideOverlayHooks::get();
        // The wait flag decides the name: a step under the ask dialog's mask is recorded as
        // "wait", so a search for "step" does not find it. The other flag and the number are
        // dropped.
        overlay.addMaskAndStory = [this](const Value& step, bool, bool wait, double) {
            calls.push_back({wait ? "wait" : "step", step, ""});
        };
        overlay.addStory = [this](const Value& page) { calls.push_back({"story", page, ""}); };
        overlay.addCartoon = [this](const Value& step, const std::string& res, int end) {
            calls.push_back({"cartoon", step, res, end});
        };
        overlay.clear = [this](bool) { calls.push_back({"clear", Value(), ""}); };
        overlay.cartoonNextPage = [this](int id) { calls.push_back({"nextPage", Value(id), ""}); };
        GuideMaster::install();
        com::pelvan::game::ui::stage::GuideScreens::install();
        // Parsed anew on each call, so a test may change the table in place, as the one that opens
        // "groupD" does, and the next restart still begins with the full table.
        GlobalData::s_mConfig_guide = platform::Json::parse(kGuideTable);
    }
    void TearDown() override {
        resetGuide();
        DispatcherTest::TearDown();
    }
    static void resetGuide() {
        using namespace com::pelvan::game;
        GuideMaster::resetForTests();
        module::guide::GuideScreenHooks::resetForTests();
        GuideOverlayHooks::resetForTests();
        GuideTools::resetForTests();
        module::guide::GuideData::resetForTests();
        GameHooks::resetForTests();
        GameBattleHost::guideHooks() = GameBattleHost::GuideHooks();
        global::RuleHooks::resetForTests();
        ui::stage::ScreenRouterHooks::resetForTests();
        ui::screen::PveHubHooks::resetForTests();
        global::GlobalFunction::s_guidePromptHooks = global::GlobalFunction::GuidePromptHooks();
        // The step data test calls this slot before it starts a guide, so the installs in
        // restart() have to fill it again.
        module::avatar::Avatar::guideStepData = nullptr;
    }

    GuideMaster& master() { return GuideMaster::getOnlyExample(); }
    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.op == "step" ? "step:" + c.data["s"].toString() : c.op);
        return out;
    }
    // The "user.do_guide" requests sent, as "gid code".
    std::vector<std::string> doGuides() const {
        std::vector<std::string> out;
        for (const auto& c : transport->calls) {
            if (c.envelope["method"].toString() != "user.do_guide") continue;
            // Both values go through toString, so a code of -1 for "A" reads "A -1", and a number
            // and a string of the same text look alike here.
            out.push_back(c.envelope["params"]["gid"].toString() + " " + c.envelope["params"]["code"].toString());
        }
        return out;
    }
    // Replaces the whole user data and not just its records, so the JSON has to carry whatever
    // else the test reads, such as "avatars".
    void setRecords(const char* json) {
        GlobalData::s_mUserData = platform::Json::parse(json);
    }

    // Step texts are the steps' names here; "A" has guides 1 to 4, "C" one guide, "M3_1" one guide.
    static constexpr const char* kGuideTable = R"({
      "groupA": {"id1": {"step1": {"t": 0, "s": "a1.1"}},
                 "id2": {"step1": {"t": 1, "s": "a2.1"}, "step2": {"t": 0, "s": "a2.2"}},
                 "id3": {"step1": {"s": "a3.1"}, "step2": {"s": "a3.2"}, "step3": {"s": "a3.3"},
                         "step4": {"s": "a3.4"}, "step5": {"s": "a3.5"}, "end": 900},
                 "id4": {"step1": {"s": "a4.1"}}},
      "groupB": {"id1": {"step1": {"s": "b1.1"}}, "id2": {"step1": {"s": "b2.1"}}},
      "groupC": {"id1": {"step1": {"s": "c1.1"}}},
      "groupD": {"open": 0, "id1": {"step1": {"s": "d1.1"}}, "id2": {"step1": {"s": "d2.1"}, "step2": {"s": "d2.2"}, "end": 1400}},
      "groupM3_1": {"id1": {"step1": {"s": "m.1"}, "step2": {"s": "m.2"}}},
      "groupGap": {"id1": {"step1": {"s": "g.1"}, "step3": {"s": "g.3"}, "step4": {"s": "g.4"}}}
    })";

    std::vector<OverlayCall> calls;
    int stageRebuilds = 0;
};

}  // namespace testing_guide
