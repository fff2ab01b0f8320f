# Sourced by the scripts: compiler cache settings that let every clone of the tree share one cache.
_zav_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$_zav_root"
export CCACHE_NOHASHDIR=1
# The cache's limit. One default build keeps about 1 GB in it (the fuzz and replay-matrix trees'
# objects are 0.5 GB before compression); the sanitizer and debug trees and other clones add to that. The cache cleans
# each of its 16 parts on its own when that part passes a 16th of the limit, so at 5G it began
# evicting the entries of a build still in use with 4.4 GB in it in all.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
export MESA_SHADER_CACHE_DISABLE=true
unset _zav_root
