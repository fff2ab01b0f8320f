# What the game's core is made of (read by ZavTargets.cmake and CheckCore.cmake). Paths are
# relative to src/ (or tests/ for the tests).
# Packages of the core, every file below them.
set(ZAV_CORE_DIRS
  com/pelvan/game/command com/pelvan/game/module/avatar com/pelvan/game/module/equip
  com/pelvan/game/module/skill com/pelvan/game/module/map)
# Shared sources the core builds with: number rules and plain game state.
set(ZAV_CORE_SHARED_SOURCES
  com/pelvan/utils/NumberRules.cpp com/pelvan/game/global/GlobalData.cpp)
set(ZAV_CORE_SHARED_TESTS com/pelvan/utils/NumberRulesTest.cpp)
# Headers of the game outside the core that core files may include: those of the shared sources,
# and MainConfig.h for its start-up switches (its functions are not part of the core, so a core
# file that calls one fails to link in the core's tests).
set(ZAV_CORE_SHARED_HEADERS
  com/pelvan/utils/NumberRules.h com/pelvan/game/global/GlobalData.h com/pelvan/global/MainConfig.h)
