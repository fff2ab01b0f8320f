# What the game's core is made of (read by ZavTargets.cmake and CheckCore.cmake). Paths are
# relative to src/ (or tests/ for the tests).
# Packages of the core, every file below them.
set(ZAV_CORE_DIRS
  com/pelvan/game/command com/pelvan/game/module/avatar com/pelvan/game/module/equip
  com/pelvan/game/module/skill com/pelvan/game/module/map)
# A core class's display operations, which live beside it but build into the game library (and
# their tests, into the game's tests): `<Class>.display.cpp`. Those that draw with the screens'
# layers (the hero's card, battle figure and health bar) are defined with the screens, in ui/view.
set(ZAV_CORE_DISPLAY_REGEX "\\.display\\.cpp$")
# Shared sources the core builds with: number rules, plain game state and the hero checks of the
# game rules.
set(ZAV_CORE_SHARED_SOURCES
  com/pelvan/utils/NumberRules.cpp com/pelvan/game/global/GlobalData.cpp
  com/pelvan/game/global/GlobalFunctionRules.cpp)
# The calendar of cycles and periods the offers of the medal exchange run by.
list(APPEND ZAV_CORE_SHARED_SOURCES com/pelvan/utils/CycleSchedule.cpp)
set(ZAV_CORE_SHARED_TESTS com/pelvan/utils/NumberRulesTest.cpp com/pelvan/utils/ReplyFieldsTest.cpp)
# Headers of the game outside the core that core files may include: those of the shared sources
# (GlobalFunction.h for the hero checks of GlobalFunctionRules.cpp), and MainConfig.h for its
# start-up switches (its functions are not part of the core, so a core file that calls one fails
# to link in the core's tests).
set(ZAV_CORE_SHARED_HEADERS
  com/pelvan/utils/NumberRules.h com/pelvan/game/global/GlobalData.h
  com/pelvan/game/global/GlobalFunction.h com/pelvan/global/MainConfig.h)
list(APPEND ZAV_CORE_SHARED_HEADERS com/pelvan/utils/CycleSchedule.h)

# The language table, for the model's own texts (skills, equipment), with the game calendar it reads.
list(APPEND ZAV_CORE_SHARED_SOURCES
  com/pelvan/game/global/GlobalLanguageStr.cpp com/pelvan/utils/GameCalendar.cpp)
list(APPEND ZAV_CORE_SHARED_HEADERS
  com/pelvan/game/global/GlobalLanguageStr.h com/pelvan/utils/GameCalendar.h)

# Tools.h for its header template sortVector, the insertion sort every target order goes through
# (Tools' functions are not part of the core).
list(APPEND ZAV_CORE_SHARED_HEADERS com/pelvan/utils/Tools.h com/pelvan/utils/ColorList.h)

# The alert's button group (plain data: callbacks, argument lists, captions), which the dialog
# operations of GlobalFunction.h take.
list(APPEND ZAV_CORE_SHARED_HEADERS com/pelvan/game/global/AlertButtonGroup.h)

# The typed reader of server data's fields, which the record patch and every reply handler use.
list(APPEND ZAV_CORE_SHARED_SOURCES com/pelvan/utils/ReplyFields.cpp)
list(APPEND ZAV_CORE_SHARED_HEADERS com/pelvan/utils/ReplyFields.h)
# The text-by-id lookup over the language table.
list(APPEND ZAV_CORE_SHARED_HEADERS com/pelvan/game/global/LanguageText.h)
# The player record's one road (PlayerRecord, its tables of steps and the reply guard they go
# through) and the tournament's record changes, which the battle model writes through it.
list(APPEND ZAV_CORE_SHARED_SOURCES
  com/pelvan/game/global/PlayerRecord.cpp com/pelvan/game/global/PlayerRecordPatch.cpp
  com/pelvan/game/global/ReplyRecords.cpp com/pelvan/game/global/TournamentRecords.cpp)
list(APPEND ZAV_CORE_SHARED_HEADERS
  com/pelvan/game/global/PlayerRecord.h com/pelvan/game/global/PlayerRecordPatch.h
  com/pelvan/game/global/ReplyRecords.h com/pelvan/game/global/RecordSteps.h
  com/pelvan/game/global/TournamentRecords.h)
# What the arena, the tournament and the coin gamble cost and pay, which the screens show and the
# test gateway charges by, with the daily windows the tournament's blessings open in.
list(APPEND ZAV_CORE_SHARED_SOURCES com/pelvan/game/global/ContestRules.cpp com/pelvan/utils/DailyWindow.cpp)
list(APPEND ZAV_CORE_SHARED_HEADERS com/pelvan/game/global/ContestRules.h com/pelvan/utils/DailyWindow.h)
# The VIP points coins paid bring, which the coin screens book and the test gateway books.
list(APPEND ZAV_CORE_SHARED_SOURCES com/pelvan/game/global/VipRules.cpp)
list(APPEND ZAV_CORE_SHARED_HEADERS com/pelvan/game/global/VipRules.h)
# The welfare number draw's times, free buys, prices, rewards and row results, which the welfare
# board shows and the test gateway sells and pays by.
list(APPEND ZAV_CORE_SHARED_SOURCES com/pelvan/game/global/WelfareEvent.cpp)
list(APPEND ZAV_CORE_SHARED_HEADERS com/pelvan/game/global/WelfareEvent.h)
# When the expedition is open and which heroes it takes, and what the exploration's revive costs,
# which the screens offer by and the test gateway charges by.
list(APPEND ZAV_CORE_SHARED_SOURCES com/pelvan/game/global/AdventureRules.cpp)
list(APPEND ZAV_CORE_SHARED_HEADERS com/pelvan/game/global/AdventureRules.h)
# The fostering's cap, which the fostering screen shows and the test gateway bounds its rolls by.
list(APPEND ZAV_CORE_SHARED_SOURCES com/pelvan/game/global/FosteringRules.cpp)
list(APPEND ZAV_CORE_SHARED_HEADERS com/pelvan/game/global/FosteringRules.h)
# The hero draw's prices, free draws and checks, which the draw screens and the server both apply;
# the hero calculators the rules ask (an enhancement's skill chance among them).
list(APPEND ZAV_CORE_SHARED_SOURCES com/pelvan/game/global/WagerRules.cpp com/pelvan/game/global/RuleCalculators.cpp)
list(APPEND ZAV_CORE_SHARED_HEADERS com/pelvan/game/global/WagerRules.h com/pelvan/game/global/RuleCalculators.h)
# The battlefield's geometry (module/map/Position.h forwards to it), which the stage texts and the
# VIP rates format with too.
list(APPEND ZAV_CORE_SHARED_SOURCES com/pelvan/game/global/Position.cpp)
list(APPEND ZAV_CORE_SHARED_HEADERS com/pelvan/game/global/Position.h)
# What the shop's purchases cost and how many a day are allowed, which the rows offer by and the
# test gateway charges by.
list(APPEND ZAV_CORE_SHARED_SOURCES com/pelvan/game/global/PurchaseRules.cpp)
list(APPEND ZAV_CORE_SHARED_HEADERS com/pelvan/game/global/PurchaseRules.h)
