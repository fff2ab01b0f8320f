# Fails when a source file includes a header of a layer above its own:
#   platform <- engine, gpu <- lattice, native <- com, art
# and, inside the game, when a rule or the record includes a screen or the game's top above the
# screens (GameFloors.cmake).
# Run as: cmake -DSRC=<source root>/src -P CheckLayering.cmake
cmake_minimum_required(VERSION 3.25)
set(bad "")
function(check dirs pattern)
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE files "${SRC}/${dir}/*.h" "${SRC}/${dir}/*.cpp")
    foreach(f IN LISTS files)
      file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${pattern})/")
      foreach(line IN LISTS lines)
        file(RELATIVE_PATH rel "${SRC}" "${f}")
        string(APPEND bad "  ${rel}: ${line}\n")
      endforeach()
    endforeach()
  endforeach()
  set(bad "${bad}" PARENT_SCOPE)
endfunction()
check("platform" "engine|gpu|lattice|native|com|art")
check("engine;gpu" "lattice|native|com|art")
check("lattice;native" "com|art")
# Inside the engine: the loading queue (engine/assets) and the programs' start with the scripted-play
# harness (engine/play) stand above the engine's own packages, which include neither.
file(GLOB engine_rooms LIST_DIRECTORIES true RELATIVE "${SRC}" "${SRC}/engine/*")
list(REMOVE_ITEM engine_rooms engine/play engine/assets)
check("${engine_rooms}" "engine/play|engine/assets")

# Inside the game: the rules and the record (GameFloors.cmake) include no screen header, and of the
# game's top only the slot tables it fills.
include("${CMAKE_CURRENT_LIST_DIR}/GameFloors.cmake")
foreach(dir IN LISTS ZAV_GAME_FLOOR_DIRS)
  file(GLOB_RECURSE files "${SRC}/${dir}/*.h" "${SRC}/${dir}/*.cpp")
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel "${SRC}" "${f}")
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"${ZAV_GAME_FLOOR_SCREENS}/")
    foreach(line IN LISTS lines)
      string(APPEND bad "  ${rel}: ${line} (a rule or the record includes a screen)\n")
    endforeach()
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"${ZAV_GAME_TOP}/[^/\"]+\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^.*\"${ZAV_GAME_TOP}/([^/\"]+)\".*$" "\\1" header "${line}")
      if(NOT header IN_LIST ZAV_GAME_TOP_SLOTS)
        string(APPEND bad "  ${rel}: ${line} (a rule or the record includes the game's top)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad)
  message(FATAL_ERROR "upward includes (a layer includes only itself and the layers below it):\n${bad}")
endif()
