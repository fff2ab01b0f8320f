function(zav_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# zav_library(name DIRS dir... DEPS target...)
# A static library of every .cpp below the given directories; headers are included as
# "platform/Value.h", "engine/display/Sprite.h" and so on, relative to src/.
function(zav_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  zav_warnings(${name})
endfunction()

# zav_test(name DIRS dir... DEPS target...)
# One GoogleTest binary of every .cpp below the given test directories, registered with CTest.
function(zav_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;LABELS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZAV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZAV_BINARY_DIR="${CMAKE_BINARY_DIR}")
  zav_warnings(${name})
  # Tests never see the user's own data: the device store and settings go to folders of the build.
  set(home ${CMAKE_BINARY_DIR}/test-home)
  file(MAKE_DIRECTORY ${home}/data ${home}/config)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "MESA_SHADER_CACHE_DISABLE=true;LIBGL_ALWAYS_SOFTWARE=1;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config"
               LABELS "${ARG_LABELS}")
endfunction()
