// The upward hooks: after the real start-up, the features' slots that are still empty are exactly
// the allowed ones below, each with the reason it stays empty. A change that fills a slot takes its
// name off kAllowedEmpty; a new upward call gets a row in UpwardHooks.cpp and is filled at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "com/pelvan/game/GameBattleHost.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/UpwardHooks.h"
#include "com/pelvan/game/StartupFixture.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/module/guide/GuideScreenHooks.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/TaskRowHooks.h"
#include "com/pelvan/game/ui/element/WidgetHooks.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "com/pelvan/game/module/guide/GuideOverlayHooks.h"
#include "com/pelvan/game/ui/stage/GuideScreens.h"
#include "com/pelvan/game/ui/stage/LayerPanels.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/game/ui/stage/LayoutUICartoon.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "platform/utils/Trace.h"

namespace {

using com::pelvan::game::UpwardHook;
using com::pelvan::game::UpwardHooks;
using com::pelvan::game::ui::stage::OverlayHooks;

// The hooks nothing fills after start-up, in the order of UpwardHooks.cpp, with the subsystem that
// would fill each and why it stays empty.
const std::vector<std::string> kAllowedEmpty = {
    // 18: the layers' clean-up slot for panels that are no game panels. The layers make only game
    // panels (the status bar, the navigation bar and the sign-in screens), whose own clear stops
    // their timers, so nothing has to fill it; it stays for a feature panel of another kind.
    "LayerPanels::clearPanel",
};

void resetSlots() {
    using namespace com::pelvan::game;
    ui::stage::ScreenRouterHooks::resetForTests();
    ui::stage::LayerPanels::resetForTests();
    ui::stage::OverlayHooks::resetForTests();
    ui::stage::LayoutUICenter::resetForTests();
    ui::screen::PanelRegistry::resetForTests();
    ui::screen::PveHubHooks::resetForTests();
    ui::element::TaskRowHooks::resetForTests();
    ui::element::HeroCardHooks::resetForTests();
    ui::element::WidgetHooks::resetForTests();
    ui::element::ItemRowRegistry::resetForTests();
    ui::map::GameMapLayer::resetForTests();
    global::AwardHooks::resetForTests();
    global::RuleHooks::resetForTests();
    global::LogoutResets::resetForTests();
    GameHooks::resetForTests();
    GameBattleHost::guideHooks() = GameBattleHost::GuideHooks();
    global::GlobalFunction::s_guidePromptHooks = global::GlobalFunction::GuidePromptHooks();
    module::avatar::Avatar::guideStepData = nullptr;
    module::guide::GuideMaster::resetForTests();
    module::guide::GuideScreenHooks::resetForTests();
    module::guide::GuideOverlayHooks::resetForTests();
    com::pelvan::display::ExVerticalCenteredPopUpContentManager::s_overlayPlay = nullptr;
    com::pelvan::display::ExVerticalCenteredPopUpContentManager::s_battlePlay = nullptr;
    ui::stage::LayoutUIAnimation::resetForTests();
    ui::stage::LayoutUICartoon::resetForTests();
}

class UpwardHooksTest : public zavtest::StartupFixture {
protected:
    void SetUp() override {
        resetSlots();
        StartupFixture::SetUp();
    }
    void TearDown() override {
        StartupFixture::TearDown();
        resetSlots();
        com::pelvan::game::global::GlobalFunction::s_alertFactory = nullptr;
    }
};

TEST_F(UpwardHooksTest, AfterStartUpExactlyTheAllowedHooksAreEmpty) {
    startApp();
    const std::vector<std::string> empty = UpwardHooks::emptyNow();
    const std::set<std::string> now(empty.begin(), empty.end());
    const std::set<std::string> allowed(kAllowedEmpty.begin(), kAllowedEmpty.end());
    for (const std::string& name : allowed) {
        EXPECT_TRUE(UpwardHooks::find(name)) << "\"" << name << "\" is no hook of UpwardHooks.cpp: take it off kAllowedEmpty";
        EXPECT_TRUE(now.count(name) || !UpwardHooks::find(name))
            << "\"" << name << "\" is filled now: take it off kAllowedEmpty";
    }
    for (const std::string& name : now)
        EXPECT_TRUE(allowed.count(name)) << "\"" << name << "\" is empty after start-up: fill it, or allow it";
    EXPECT_EQ(allowed.size(), kAllowedEmpty.size()) << "a name is twice in kAllowedEmpty";
}

TEST_F(UpwardHooksTest, EveryHookHasOneNameASubsystemAndAStandIn) {
    std::set<std::string> names;
    for (const UpwardHook& hook : UpwardHooks::all()) {
        EXPECT_TRUE(names.insert(hook.name).second) << hook.name << " is twice in the table";
        EXPECT_TRUE(hook.subsystem == 0 || (hook.subsystem >= 4 && hook.subsystem <= 42)) << hook.name;
        EXPECT_FALSE(std::string(hook.standIn).empty()) << hook.name;
        EXPECT_EQ(UpwardHooks::find(hook.name), &hook);
    }
    EXPECT_EQ(UpwardHooks::find("no such hook"), nullptr);
}

// The root's three login slots are filled after start-up: a login gone is sent again, or the way
// back to the title screen is taken, through the channel's session.
TEST_F(UpwardHooksTest, TheRootsLoginSlotsAreFilledAfterStartUp) {
    startApp();
    const auto& hooks = com::pelvan::game::GameHooks::get();
    EXPECT_TRUE(hooks.sendLoginService);
    EXPECT_TRUE(hooks.checkIsLogout);
    EXPECT_TRUE(hooks.extPF_login);
}

// The tutorial controller's install fills every slot through which the game reaches it, and
// start-up installs the overlay that draws its steps.
TEST_F(UpwardHooksTest, TheTutorialsInstallFillsTheControllersSlots) {
    startApp();
    com::pelvan::game::module::guide::GuideMaster::install();
    com::pelvan::game::ui::stage::GuideScreens::install();
    for (const char* name :
         {"ScreenRouterHooks::nextGuideStep", "GameHooks::skipGuide", "GameHooks::startGuide",
          "GameHooks::stageBuilt", "RuleHooks::nextGuideStep", "RuleHooks::checkGuide", "GlobalFunction::s_guidePromptHooks.guideWait",
          "GlobalFunction::s_guidePromptHooks.startGuide", "GlobalFunction::s_guidePromptHooks.finishGuide",
          "PveHubHooks::guideType", "PveHubHooks::checkGuide", "Avatar::guideStepData",
          "GuideScreenHooks::battleRoot", "GuideScreenHooks::hasDoneGuideType", "GuideScreenHooks::finishModuleGuide",
          "GuideScreenHooks::selectDrawTab", "GuideScreenHooks::showServicePanel", "SendAndSelect::s_deviceAnswer",
          "GameBattleHost::nextGuideStep", "GameBattleHost::playStory", "GameBattleHost::skipGuide", "GameBattleHost::addBlack",
          "LogoutResets \"tutorial replies\""}) {
        const UpwardHook* hook = UpwardHooks::find(name);
        ASSERT_NE(hook, nullptr) << name;
        ASSERT_NE(hook->filled, nullptr) << name;
        EXPECT_TRUE(hook->filled()) << name;
    }
    for (const char* name : {"GuideOverlayHooks::addMaskAndStory", "GuideOverlayHooks::addStory",
                             "GuideOverlayHooks::addCartoon", "GuideOverlayHooks::clear",
                             "GuideOverlayHooks::cartoonNextPage", "ScreenRouterHooks::clearAnimationLayer",
                             "RuleHooks::addArrowhead", "RuleHooks::clearAnimation", "GameBattleHost::clearOverlay",
                             "WidgetHooks::effectJuggler", "ExVerticalCenteredPopUpContentManager::s_overlayPlay",
                             "LogoutResets \"tutorial overlay\"", "OverlayHooks::popWords", "OverlayHooks::popCasino",
                             "OverlayHooks::popSuperWord", "OverlayHooks::popStars", "OverlayHooks::popEffect"}) {
        const UpwardHook* hook = UpwardHooks::find(name);
        ASSERT_NE(hook, nullptr) << name;
        EXPECT_TRUE(hook->filled()) << name;
    }
}

// A debug build lists the empty hooks at start-up, with their subsystems; a release build does not.
TEST_F(UpwardHooksTest, ADebugBuildLogsTheEmptyHooksAtStartUp) {
    const bool wasDebug = com::pelvan::global::MainConfig::isDebugBuild();
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug);
        resetSlots();
        std::vector<std::string> lines;
        platform::utils::setTraceHandler([&](std::string_view l) {
            if (l.rfind("[UpwardHooks]", 0) == 0) lines.emplace_back(l);
        });
        com::pelvan::global::MainConfig::setDebugBuildForTests(debug);
        startApp();
        platform::utils::setTraceHandler({});
        if (!debug) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1 + UpwardHooks::emptyNow().size());
        // Each empty hook has its line, naming the subsystem that fills it.
        for (const std::string& name : UpwardHooks::emptyNow()) {
            const auto* hook = UpwardHooks::find(name);
            ASSERT_TRUE(hook) << name;
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(name) != std::string::npos;
            });
            ASSERT_NE(line, lines.end()) << name;
            const std::string who =
                hook->subsystem > 0 ? "subsystem " + std::to_string(hook->subsystem) : "several subsystems";
            EXPECT_NE(line->find(who), std::string::npos) << *line;
        }
    }
    com::pelvan::global::MainConfig::setDebugBuildForTests(wasDebug);
}

// Filling a slot is one line, and the hook is filled from then on; the banner slot serves every
// caller (the task rows and the battle's host too).
TEST_F(UpwardHooksTest, OneLineFillsASlotForEveryCaller) {
    startApp();
    std::vector<std::string> banners;
    OverlayHooks::get().popWords = [&](const std::string& text, double, double, double) {
        banners.push_back(text);
        return OverlayHooks::Picture();
    };
    const auto empty = UpwardHooks::emptyNow();
    EXPECT_EQ(std::count(empty.begin(), empty.end(), "OverlayHooks::popWords"), 0);
    OverlayHooks::words("a");
    com::pelvan::game::ui::element::TaskRowHooks::showWords("b", 2, 0.5, 0);
    com::pelvan::game::GameBattleHost::instance().popWords("c", 2, 0.5, 0);
    EXPECT_EQ(banners, (std::vector<std::string>{"a", "b", "c"}));
}

// The game rules' refusals (texts 90507, 90440, 90439 of the team changes) show the common error
// dialog, as GlobalFunction::popError makes it.
TEST_F(UpwardHooksTest, TheRulesRefusalsShowTheCommonErrorDialog) {
    startApp();
    struct Shown {
        std::string title, info;
        bool group;
    };
    std::vector<Shown> shown;
    com::pelvan::game::global::GlobalFunction::s_alertFactory =
        [&](const std::string& title, const std::string& info,
            std::optional<com::pelvan::game::global::GlobalFunction::AlertButtonGroup> group) {
            shown.push_back({title, info, group.has_value()});
            return std::shared_ptr<engine::display::DisplayObject>();
        };
    com::pelvan::game::global::RuleHooks::showError("refused");
    com::pelvan::game::global::GlobalFunction::popError("refused");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "");
    EXPECT_EQ(shown[0].info, shown[1].info);
    EXPECT_NE(shown[0].info.find("refused"), std::string::npos);
    EXPECT_EQ(shown[0].group, shown[1].group);
}

}  // namespace
