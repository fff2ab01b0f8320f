function(zav_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# zav_core_files(out base [DISPLAY])
# The files of the game's core below `base` (src or tests): the model every screen and the battle
# read, which builds and tests without any display or GPU code. They are the command packages
# (definition tables), the module bases and the model code of the hero, equipment, skill and
# battle-map packages, plus a few shared sources of plain game state and number rules. A core
# class's operations that make display objects live beside it in `<Class>.display.cpp`, and their
# tests in `<Name>DisplayTest.cpp`: those go to the game library and its tests.
include(${CMAKE_CURRENT_LIST_DIR}/ZavCore.cmake)
function(zav_core_files out base)
  set(root ${CMAKE_SOURCE_DIR}/${base})
  set(files)
  foreach(dir IN LISTS ZAV_CORE_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  file(GLOB found CONFIGURE_DEPENDS ${root}/com/pelvan/game/module/*.cpp)
  list(APPEND files ${found})
  if(base STREQUAL "src")
    set(shared ${ZAV_CORE_SHARED_SOURCES})
  else()
    set(shared ${ZAV_CORE_SHARED_TESTS})
  endif()
  foreach(f IN LISTS shared)
    if(EXISTS ${root}/${f})
      list(APPEND files ${root}/${f})
    endif()
  endforeach()
  list(FILTER files EXCLUDE REGEX "${ZAV_CORE_DISPLAY_REGEX}")
  list(FILTER files EXCLUDE REGEX "DisplayTest\\.cpp$")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# zav_library(name DIRS dir... [FILES file...] [EXCLUDE file...] DEPS target...)
# A static library of every .cpp below the given directories and of the given files, less the
# excluded ones; headers are included as "platform/Value.h", "engine/display/Sprite.h" and so on,
# relative to src/.
function(zav_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES;EXCLUDE;DEPS" ${ARGN})
  set(sources ${ARG_FILES})
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  zav_warnings(${name})
  target_precompile_headers(${name} PRIVATE ${ZAV_PCH_STD})
  # The client program is a shared library that a small launcher loads (src/launch.cpp), so its
  # code is position-independent; nothing outside it interposes its functions, so calls among
  # them stay as direct (and as open to inlining) as in an executable.
  if(NOT ZAV_SANITIZERS)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  endif()
endfunction()

# zav_link_whole(name [EXCLUDE_FROM_ALL] LIBS lib...)
# A program of its own that takes every object of the given libraries (not only those something
# calls, as a static link does) with the libraries below them: its link fails when any of those
# objects calls a function defined only above them. It runs nothing; its debug information is left
# out, so the link is quick and small.
function(zav_link_whole name)
  cmake_parse_arguments(ARG "EXCLUDE_FROM_ALL" "" "LIBS" ${ARGN})
  if(ARG_EXCLUDE_FROM_ALL)
    add_executable(${name} EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/cmake/link-whole-main.cpp)
  else()
    add_executable(${name} ${CMAKE_SOURCE_DIR}/cmake/link-whole-main.cpp)
  endif()
  list(JOIN ARG_LIBS "," libs)
  target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${libs}>")
  # -z defs: a symbol left undefined stops the link. A program's link stops so already; it is
  # said here so the check holds whatever the toolchain's default.
  target_link_options(${name} PRIVATE -Wl,--strip-debug -Wl,-z,defs)
endfunction()

# Sanitizer builds (the asan preset) get LeakSanitizer's settings in the test environment.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
  set(ZAV_SANITIZERS ON)
  set(ZAV_LSAN_OPTIONS "suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  # The sanitizer runtime's record of each thread's dynamic TLS blocks guesses a block's bounds
  # from a header an old C library put before it; a block that happens to start 16 bytes into a
  # page gets its bounds from the sanitizer's own chunk header instead, and the leak check at
  # exit crashes scanning them ("Tracer caught signal 11"). Without that record the blocks are
  # still scanned: the leak check takes what the dynamic loader allocates as roots.
  set(ZAV_ASAN_OPTIONS "intercept_tls_get_addr=0")
  find_file(ZAV_TEST_GPU_DRIVER swrast_dri.so
    PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri /usr/lib64/dri NO_DEFAULT_PATH)
endif()

# zav_test(name DIRS dir... [FILES file...] [EXCLUDE file...] DEPS target...)
# One GoogleTest binary of every .cpp below the given test directories and of the given files,
# less the excluded ones, registered with CTest.
function(zav_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES;EXCLUDE;DEPS;LABELS" ${ARGN})
  set(sources ${ARG_FILES})
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  if(NOT sources)
    return()
  endif()
  # Each test process runs in the test environment, filled in when started by hand, and keeps its
  # device store and settings in a folder of its own (see the file).
  list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  if(ZAV_SANITIZERS)
    # LeakSanitizer: keep the software GPU driver loaded to the end (see the file) and skip
    # the known leaks of system libraries (tests/lsan.supp).
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/KeepGpuDriverLoaded.cpp)
    if(ZAV_TEST_GPU_DRIVER)
      target_compile_definitions(${name} PRIVATE ZAV_TEST_GPU_DRIVER="${ZAV_TEST_GPU_DRIVER}")
    endif()
  endif()
  # The tree's paths come from zav_test_paths (tests/support/SourcePaths.h), not from the compile
  # line, so that the test sources compile alike in every clone and the compiler cache shares them.
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zav_test_paths GTest::gtest GTest::gmock GTest::gtest_main)
  zav_warnings(${name})
  target_precompile_headers(${name} PRIVATE ${ZAV_PCH_TEST})
  if(ZAV_TEST_OPTIMIZATION)
    target_compile_options(${name} PRIVATE
      $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:${ZAV_TEST_OPTIMIZATION}>)
  endif()
  # Tests never see the user's own data: the device store and settings go to folders of the build,
  # one per test process below ZAV_TEST_HOME (tests/support/TestEnvironment.cpp).
  set(home ${CMAKE_BINARY_DIR}/test-home)
  file(MAKE_DIRECTORY ${home}/data ${home}/config)
  # LP_NUM_THREADS=0: the software GL driver draws on the calling thread. Its drawing threads,
  # one per core in every test process, cost more in handing work over than they gain on pictures
  # this small, with as many tests at once as there are cores (a road: about 15% less CPU time).
  set(env MESA_SHADER_CACHE_DISABLE=true LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy ZAV_TEST_HOME=${home}
          XDG_DATA_HOME=${home}/data XDG_CONFIG_HOME=${home}/config
          FONTCONFIG_FILE=${CMAKE_SOURCE_DIR}/tests/data/fonts/fonts.conf)
  # Started by hand, a test binary fills in these same values (tests/support/TestEnvironment.cpp).
  if(ZAV_SANITIZERS)
    list(APPEND env "LSAN_OPTIONS=${ZAV_LSAN_OPTIONS}" "ASAN_OPTIONS=${ZAV_ASAN_OPTIONS}")
    # The sanitizers slow the client several times over: a play's waits (and the walkthrough's
    # gateway) allow four times as long.
    list(APPEND env ZAV_PLAY_WAIT_SCALE=4)
  endif()
  # Value-parameterised tests are named by their name generators alone: without NO_PRETTY_VALUES
  # CTest appends GoogleTest's print of the parameter (a byte dump with addresses that change on
  # every build) to the name, which makes the names long and `ctest -R` useless.
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES TRUE
    PROPERTIES LABELS "${ARG_LABELS}")
  # gtest_discover_tests passes its PROPERTIES on as a flat list, so an ENVIRONMENT of several
  # variables loses all but the first. Set it from a file CTest reads after the discovered tests.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake)
  file(WRITE ${env_file}
    "set(tests_file \"${CMAKE_CURRENT_BINARY_DIR}/${name}[1]_tests.cmake\")\n"
    "if(EXISTS \"\${tests_file}\")\n"
    "  file(STRINGS \"\${tests_file}\" lines REGEX \"^ *add_test\\\\(\")\n"
    "  foreach(line IN LISTS lines)\n"
    "    if(line MATCHES \"add_test\\\\( *\\\\[=\\\\[(.*)\\\\]=\\\\]\")\n"
    "      set_tests_properties(\"\${CMAKE_MATCH_1}\" PROPERTIES ENVIRONMENT \"${env}\")\n"
    "    endif()\n"
    "  endforeach()\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# zav_rules_files(out base exclude...)
# The files of the game's rules library below `base` (src or tests; see GameRules.cmake), less the
# given ones (the core's). For the tests, only those that include nothing above the rules.
include(${CMAKE_CURRENT_LIST_DIR}/GameRules.cmake)
function(zav_rules_files out base)
  set(root ${CMAKE_SOURCE_DIR}/${base})
  set(files)
  if(base STREQUAL "src")
    foreach(dir IN LISTS ZAV_RULES_DIRS)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/${dir}/*.cpp)
      list(APPEND files ${found})
    endforeach()
    foreach(f IN LISTS ZAV_RULES_TOP_SLOTS)
      list(APPEND files ${root}/${f})
    endforeach()
    foreach(f IN LISTS ZAV_RULES_EXCLUDE)
      list(REMOVE_ITEM files ${root}/${f})
    endforeach()
  else()
    foreach(dir IN LISTS ZAV_RULES_TEST_DIRS)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/${dir}/*.cpp)
      foreach(f IN LISTS found)
        file(STRINGS ${f} above REGEX "${ZAV_RULES_TEST_EXCLUDE_REGEX}")
        if(NOT above AND NOT f MATCHES "DisplayTest\\.cpp$")
          list(APPEND files ${f})
        endif()
      endforeach()
    endforeach()
    foreach(f IN LISTS ZAV_RULES_TESTS_WITH_SCREENS)
      list(REMOVE_ITEM files ${root}/${f})
    endforeach()
  endif()
  if(ARGN)
    list(REMOVE_ITEM files ${ARGN})
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
