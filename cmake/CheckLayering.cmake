# Fails when a source file includes a header of a layer above its own:
#   platform <- engine, gpu <- lattice, native <- com, art
# and, inside the game, when a rule or the record includes a screen, a display helper or the game's
# top above the screens, or when one of the rules' folders includes one above it in their order
# global <- command <- module (GameFloors.cmake).
# Every include form counts: "a/b.h" and <a/b.h> name a header from the source root, and a quoted
# path that starts with ./ or ../, or that names a file beside the includer, is read from the
# includer's folder and then checked as the path from the source root it comes to. Every path is
# read in its normal form: doubled slashes, `./` steps and `folder/../` steps do not hide a folder.
# Run as: cmake -DSRC=<source root>/src -P CheckLayering.cmake
cmake_minimum_required(VERSION 3.25)
set(bad "")

# The includes of one file as "<line>|<path from the source root>" entries in `out`.
function(includes_of file out)
  get_filename_component(dir "${file}" DIRECTORY)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">].*$" "\\1" form "${line}")
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">].*$" "\\2" path "${line}")
    if(form STREQUAL "\"" AND (path MATCHES "^\\.\\.?/" OR EXISTS "${dir}/${path}"))
      get_filename_component(abs "${dir}/${path}" ABSOLUTE)
      file(RELATIVE_PATH path "${SRC}" "${abs}")
    endif()
    cmake_path(NORMAL_PATH path)
    string(REPLACE ";" "" line "${line}")
    list(APPEND found "${line}|${path}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Every file below `dirs` whose includes reach a path below one of `above` (a regex of folders).
function(check dirs above why)
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE files "${SRC}/${dir}/*.h" "${SRC}/${dir}/*.cpp")
    foreach(f IN LISTS files)
      file(RELATIVE_PATH rel "${SRC}" "${f}")
      includes_of("${f}" entries)
      foreach(entry IN LISTS entries)
        string(REGEX REPLACE "^(.*)\\|([^|]*)$" "\\1" line "${entry}")
        string(REGEX REPLACE "^(.*)\\|([^|]*)$" "\\2" path "${entry}")
        if(path MATCHES "^(${above})/")
          string(APPEND bad "  ${rel}: ${line}${why}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(bad "${bad}" PARENT_SCOPE)
endfunction()

check("platform" "engine|gpu|lattice|native|com|art" "")
check("engine;gpu" "lattice|native|com|art" "")
check("lattice;native" "com|art" "")
# Inside the engine: the loading queue (engine/assets) and the programs' start with the scripted-play
# harness (engine/play) stand above the engine's own packages, which include neither.
file(GLOB engine_rooms LIST_DIRECTORIES true RELATIVE "${SRC}" "${SRC}/engine/*")
list(REMOVE_ITEM engine_rooms engine/play engine/assets)
check("${engine_rooms}" "engine/play|engine/assets" "")

# Inside the game: the rules and the record (GameFloors.cmake) include no screen or display helper
# header, and of the game's top only the slot tables it fills.
include("${CMAKE_CURRENT_LIST_DIR}/GameFloors.cmake")
list(JOIN ZAV_GAME_FLOOR_SCREENS "|" screens)
check("${ZAV_GAME_FLOOR_DIRS}" "${screens}" " (a rule or the record includes a screen or a display helper)")
# Inside the rules: each of their folders (GameFloors.cmake, lowest first) includes only itself and
# the folders before it.
set(higher "${ZAV_GAME_RULES_ORDER}")
foreach(dir IN LISTS ZAV_GAME_RULES_ORDER)
  list(REMOVE_AT higher 0)
  if(higher)
    list(JOIN higher "|" above)
    check("${dir}" "${above}" " (a rule folder includes one above it)")
  endif()
endforeach()
foreach(dir IN LISTS ZAV_GAME_FLOOR_DIRS)
  file(GLOB_RECURSE files "${SRC}/${dir}/*.h" "${SRC}/${dir}/*.cpp")
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel "${SRC}" "${f}")
    includes_of("${f}" entries)
    foreach(entry IN LISTS entries)
      string(REGEX REPLACE "^(.*)\\|([^|]*)$" "\\1" line "${entry}")
      string(REGEX REPLACE "^(.*)\\|([^|]*)$" "\\2" path "${entry}")
      if(path MATCHES "^${ZAV_GAME_TOP}/([^/]+)$" AND NOT CMAKE_MATCH_1 IN_LIST ZAV_GAME_TOP_SLOTS)
        string(APPEND bad "  ${rel}: ${line} (a rule or the record includes the game's top)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# Beside the game: no file of the other folders of com/pelvan includes a header under the game.
file(GLOB beside LIST_DIRECTORIES true RELATIVE "${SRC}" "${SRC}/com/pelvan/*")
foreach(dir IN LISTS beside)
  if(dir STREQUAL "${ZAV_GAME_TOP}" OR NOT IS_DIRECTORY "${SRC}/${dir}")
    continue()
  endif()
  file(GLOB_RECURSE files "${SRC}/${dir}/*.h" "${SRC}/${dir}/*.cpp")
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel "${SRC}" "${f}")
    includes_of("${f}" entries)
    foreach(entry IN LISTS entries)
      string(REGEX REPLACE "^(.*)\\|([^|]*)$" "\\1" line "${entry}")
      string(REGEX REPLACE "^(.*)\\|([^|]*)$" "\\2" path "${entry}")
      if(path MATCHES "^${ZAV_GAME_TOP}/")
        string(APPEND bad "  ${rel}: ${line} (a folder beside the game includes the game)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad)
  message(FATAL_ERROR "upward includes (a layer includes only itself and the layers below it):\n${bad}")
endif()
