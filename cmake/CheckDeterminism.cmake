# Fails when a source breaks one of the battle's determinism rules that a machine can see
# (src/com/pelvan/game/module/map/DETERMINISM.md):
# - in the game's core (cmake/ZavCore.cmake, not its *.display.cpp files nor its text tables): no ordering but
#   Tools::sortVector, no min/max that ignore NaN, no rounding but floor(v + 0.5), no clock reading,
#   no random source but Random and the platform's display source, no hash-ordered containers (the
#   null view's duration table, looked up by name only, excepted), no containers ordered by address;
# - anywhere else (display code, tools): no draw from Random's battle streams or write to them.
# Run as: cmake -DSRC=<source root>/src -P CheckDeterminism.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ZavCore.cmake)

set(core)
foreach(dir IN LISTS ZAV_CORE_DIRS)
  file(GLOB_RECURSE found "${SRC}/${dir}/*.h" "${SRC}/${dir}/*.cpp")
  list(APPEND core ${found})
endforeach()
file(GLOB found "${SRC}/com/pelvan/game/module/*.h" "${SRC}/com/pelvan/game/module/*.cpp")
list(APPEND core ${found})
foreach(f IN LISTS ZAV_CORE_SHARED_SOURCES)
  if(EXISTS "${SRC}/${f}")
    list(APPEND core "${SRC}/${f}")
  endif()
endforeach()
list(FILTER core EXCLUDE REGEX "${ZAV_CORE_DISPLAY_REGEX}")
# The text tables and the calendar shape what is written on screen, never a battle rule.
list(FILTER core EXCLUDE REGEX "/(GlobalLanguageStr|GameCalendar)\\.cpp$")

# Each rule: its name, the pattern of code that breaks it, and the files (relative to src) where
# it does not apply.
set(rule_names order minmax round clock random hash address)
set(order_name "ordering other than Tools::sortVector")
set(order_pattern "std::(stable_)?sort[ (<]|[^a-zA-Z_:]qsort[ (]|std::ranges::sort")
set(minmax_name "min/max that ignore NaN")
set(minmax_pattern "std::f(min|max)[ (]|[^a-zA-Z_:.]f(min|max)[ (]")
set(round_name "rounding other than floor(v + 0.5)")
set(round_pattern "std::(round|lround|llround|nearbyint|rint)[ (]|[^a-zA-Z_:.>](lround|llround|nearbyint)[ (]")
set(clock_name "clock reading")
set(clock_pattern "std::chrono|getTimer[ (]|gettimeofday|clock_gettime|std::time[ (]|[^a-zA-Z_:.>]time[ (](nullptr|NULL|0)")
set(random_name "a random source other than Random and the platform's display source")
set(random_pattern "std::rand[ (]|[^a-zA-Z_:.>]s?rand[ (]|<random>|random_device|mt19937")
set(hash_name "hash-ordered container")
set(hash_pattern "unordered_(multi)?(map|set)")
set(hash_except com/pelvan/game/module/map/NullBattleView.h com/pelvan/game/module/map/NullBattleView.cpp)
set(address_name "container ordered by address")
set(address_pattern "std::(multi)?(set|map)<[^,>]*(\\*|shared_ptr|weak_ptr)|std::less<[^>]*\\*>")

set(bad "")
foreach(f IN LISTS core)
  file(RELATIVE_PATH rel "${SRC}" "${f}")
  file(STRINGS "${f}" lines)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    # Comments say what the rules forbid; only code counts.
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(code STREQUAL "")
      continue()
    endif()
    foreach(rule IN LISTS rule_names)
      if(rel IN_LIST ${rule}_except)
        continue()
      endif()
      if(code MATCHES "${${rule}_pattern}")
        string(APPEND bad "  ${rel}:${n}: ${${rule}_name}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# Display code and tools leave the battle streams alone.
file(GLOB_RECURSE all "${SRC}/*.h" "${SRC}/*.cpp")
foreach(f IN LISTS all)
  if(f IN_LIST core)
    continue()
  endif()
  file(RELATIVE_PATH rel "${SRC}" "${f}")
  file(STRINGS "${f}" lines REGEX "Random::(getRandom2?[ (]|seed2?[ =]|seed2? *[-+*/]?=|seedNum *[-+]?=)")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(code MATCHES "Random::")
      string(APPEND bad "  ${rel}: draws from or writes the battle streams outside the rules: ${line}\n")
    endif()
  endforeach()
endforeach()

if(bad)
  message(FATAL_ERROR "battle determinism rules broken:\n${bad}")
endif()
