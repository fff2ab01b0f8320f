# The game's rules and record as a library of their own, zav_rules (read by ZavTargets.cmake): the
# floors below the screens (GameFloors.cmake: command/, module/, global/) beyond the core, with the
# game's own helpers they stand on (configuration, network calls, sound, channel extensions, the
# small utilities, the art registry) and the top's slot tables the rules fill. It links and runs
# its tests (test_rules) without the screens (ui/), the display helpers (com/pelvan/display) and
# the game's top; the rules reach the player through global/PlayerView.h.
# Paths are relative to src/ (or tests/ for the tests).
include(${CMAKE_CURRENT_LIST_DIR}/GameFloors.cmake)
set(ZAV_RULES_DIRS ${ZAV_GAME_FLOOR_DIRS}
  com/pelvan/game/manager com/pelvan/game/events com/pelvan/net com/pelvan/extensions com/pelvan/sound
  com/pelvan/utils com/pelvan/global com/pelvan/events art)
# The display tools among the utilities (they take the display helpers' controls apart) stay with
# the screens.
set(ZAV_RULES_EXCLUDE com/pelvan/utils/EngineTools.cpp)
set(ZAV_RULES_TOP_SLOTS com/pelvan/game/GameHooks.cpp com/pelvan/game/GameBattleHostHooks.cpp)
# The rules' tests: every test below these folders that includes no screen, display helper, top
# header, shared test helper (tests/support) or fixture of the screens' half of a rule, and is no
# test of a display operation (`<Name>DisplayTest.cpp`), goes to test_rules; the others, and those
# listed below, which call the screens' half of a rule (GlobalFunction's pictures, labels, random
# encounter clips and status bar, the tutorial's hold on the screens), to the game's tests.
# The library links whole without them (zav_rules_whole in CMakeLists.txt).
set(ZAV_RULES_TEST_DIRS com/pelvan/game/global com/pelvan/game/module com/pelvan/net com/pelvan/utils
  com/pelvan/extensions com/pelvan/global com/pelvan/game/manager)
set(ZAV_RULES_TEST_EXCLUDE_REGEX
  "#include \"(com/pelvan/game/ui/|com/pelvan/game/[A-Za-z]+\\.h|com/pelvan/display/|support/|[A-Za-z/]*(Guide|Award|HeroDisplay)Fixture\\.h)")
set(ZAV_RULES_TESTS_WITH_SCREENS
  com/pelvan/game/global/GlobalFunctionEncountersTest.cpp com/pelvan/game/global/GlobalFunctionRefreshTest.cpp
  com/pelvan/game/global/GlobalFunctionVipTest.cpp com/pelvan/game/global/GlobalFunctionLabelsTest.cpp
  com/pelvan/utils/EngineToolsTest.cpp com/pelvan/game/global/GlobalFunctionGuidePromptsTest.cpp)
