# Build-time settings by measurement (scripts/build-profile shows where a cold build's time goes).
#
# Precompiled headers hold only headers from outside the project: the standard library headers
# that nearly every source includes and, for the tests, GoogleTest. A changed
# project header then recompiles only the sources that include it (the compiler cache serves the
# rest), and no target sees, through its precompiled header, a header of a layer above its own.
# The names are given in angle brackets so that the generated header reads the same in every clone
# of the tree and the compiler cache can share its result across clones.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them (to check that each file includes
# what it uses).
set(ZAV_PCH_STD
  <algorithm> <cmath> <cstdint> <cstring> <functional> <limits> <map> <memory> <optional>
  <string> <string_view> <utility> <vector>)
set(ZAV_PCH_TEST <gtest/gtest.h> ${ZAV_PCH_STD} <filesystem> <fstream> <sstream>)

# The test binaries' own sources compile at this optimisation level in the optimised builds; the
# libraries they test keep the build type's. Most of a test source's time goes into optimising its
# fixtures and assertions; -Og keeps the tests quick to run and to debug. Empty: the build type's.
set(ZAV_TEST_OPTIMIZATION "-Og" CACHE STRING
  "Optimisation flag of the test sources in optimised builds (empty: the build type's)")

# The compiler cache serves sources compiled with a precompiled header only when it is told that
# the header's macros and time stamps may be trusted (the header is rebuilt, and its sources with
# it, whenever one of its inputs changes).
if(CCACHE_PROGRAM)
  find_program(ZAV_ENV_PROGRAM env)
  if(ZAV_ENV_PROGRAM)
    set(launcher ${ZAV_ENV_PROGRAM}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  endif()
endif()
