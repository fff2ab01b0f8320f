# Every third-party library comes from Debian's packages (scripts/setup installs them). Each one is
# wrapped in an imported target named zav::<name> so that the rest of the build names them one way.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

macro(zav_pkg name)
  pkg_check_modules(ZAVPKG_${name} REQUIRED IMPORTED_TARGET ${ARGN})
  add_library(zav::${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(zav::${name} INTERFACE PkgConfig::ZAVPKG_${name})
endmacro()

zav_pkg(sdl2 sdl2)
zav_pkg(mpg123 libmpg123)
zav_pkg(egl egl)
zav_pkg(gles glesv2)
zav_pkg(png libpng)
zav_pkg(jpeg libjpeg)
zav_pkg(gif libgif)
zav_pkg(zlib zlib)
zav_pkg(deflate libdeflate)
zav_pkg(pugixml pugixml)
zav_pkg(curl libcurl)
zav_pkg(sqlite sqlite3)
zav_pkg(sodium libsodium)
zav_pkg(cairo cairo)
zav_pkg(pango pangocairo pangoft2 fontconfig)

find_package(nlohmann_json 3 REQUIRED)
add_library(zav::json INTERFACE IMPORTED GLOBAL)
target_link_libraries(zav::json INTERFACE nlohmann_json::nlohmann_json)

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
