# The linker. The test programs carry their debug information (test_game alone is some 370 MB),
# and the default linker takes most of an incremental build's wall time relinking them after a
# one-file change; lld links the largest in under a fifth of that. It is used when the compiler
# can drive it (scripts/packages.txt installs it), except in sanitizer builds, which keep the
# toolchain's default; otherwise the default linker stays. ZAV_LINKER=default keeps the default.
include(CheckLinkerFlag)
set(ZAV_LINKER "lld" CACHE STRING "The linker the compiler drives: lld, or default")
set_property(CACHE ZAV_LINKER PROPERTY STRINGS lld default)
if(ZAV_LINKER STREQUAL "lld" AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  check_linker_flag(CXX "-fuse-ld=lld" ZAV_HAVE_LLD)
  if(ZAV_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
