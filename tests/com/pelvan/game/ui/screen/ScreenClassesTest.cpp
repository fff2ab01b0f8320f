// The router's class table against the classes the start-up registers: every class an id names is
// registered, so a misspelt class name cannot pass as a placeholder; the ids without a class stand
// on a list of their own.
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

TEST_F(ScreenClassTable, EveryClassOfTheRouterIsRegistered) {
    std::set<std::string> withoutClass;
    for (const PanelRoute& route : PanelRoute::table()) {
        if (!route.hasBranch()) {
            EXPECT_TRUE(route.className.empty()) << route.id;
            withoutClass.insert(route.id);
            continue;
        }
        EXPECT_TRUE(PanelRegistry::has(route.className))
            << "the id \"" << route.id << "\" names the class \"" << route.className << "\", which is not registered";
    }
    EXPECT_EQ(withoutClass, std::set<std::string>(ScreenClasses::idsWithoutClass().begin(),
                                                  ScreenClasses::idsWithoutClass().end()));
}

// The check catches the fault it is for: a class name with a typo in it is not registered.
TEST_F(ScreenClassTable, AMisspeltClassNameIsNotRegistered) {
    EXPECT_FALSE(PanelRegistry::has("PanelCenterPve"));
    EXPECT_TRUE(PanelRegistry::has("PanelCenterPVE")) << "the right spelling is registered";
}

}  // namespace
