// The router's class table against the classes this build registers: every class an id names is
// registered or on the list of screens still to build, so a misspelt class name cannot pass as a
// placeholder; the lists hold nothing stale; the ids without a class stand on a list of their own.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/ScreenClasses.h"
#include "com/pelvan/game/ui/stage/PanelRoute.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"

namespace {

using com::pelvan::game::ui::screen::PanelRegistry;
using com::pelvan::game::ui::screen::ScreenClasses;
using com::pelvan::game::ui::stage::PanelRoute;

struct ScreenClassTable : testing::Test {
    ScreenClassTable() {
        PanelRegistry::resetForTests();
        ScreenClasses::register_();
    }
    ~ScreenClassTable() override {
        PanelRegistry::resetForTests();
        com::pelvan::game::ui::stage::ScreenRouterHooks::resetForTests();
    }
};

TEST_F(ScreenClassTable, EveryClassOfTheRouterIsRegisteredOrAScreenStillToBuild) {
    std::set<std::string> named;
    std::set<std::string> withoutClass;
    for (const PanelRoute& route : PanelRoute::table()) {
        if (!route.hasBranch()) {
            EXPECT_TRUE(route.className.empty()) << route.id;
            withoutClass.insert(route.id);
            continue;
        }
        named.insert(route.className);
        EXPECT_TRUE(PanelRegistry::has(route.className) || ScreenClasses::isNotBuiltYet(route.className))
            << "the id \"" << route.id << "\" names the class \"" << route.className
            << "\", which is neither registered nor on ScreenClasses::notBuiltYet";
    }
    EXPECT_EQ(withoutClass, std::set<std::string>(ScreenClasses::idsWithoutClass().begin(),
                                                  ScreenClasses::idsWithoutClass().end()));
    std::set<std::string> listed;
    for (const auto& entry : ScreenClasses::notBuiltYet()) {
        EXPECT_TRUE(listed.insert(entry.className).second) << entry.className << " is listed twice";
        EXPECT_FALSE(PanelRegistry::has(entry.className))
            << entry.className << " is registered: take it off ScreenClasses::notBuiltYet";
        EXPECT_TRUE(named.count(entry.className)) << entry.className << " is named by no id of the router";
        EXPECT_GE(entry.subsystem, 16) << entry.className;
        EXPECT_LE(entry.subsystem, 41) << entry.className;
    }
}

// The check catches the fault it is for: a class name with a typo in it is on neither list.
TEST_F(ScreenClassTable, AMisspeltClassNameIsOnNeitherList) {
    EXPECT_FALSE(PanelRegistry::has("PanelCenterPve"));
    EXPECT_FALSE(ScreenClasses::isNotBuiltYet("PanelCenterPve"));
    EXPECT_TRUE(PanelRegistry::has("PanelCenterPVE")) << "the right spelling is registered";
}

}  // namespace
