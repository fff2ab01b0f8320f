# Sourced by the scripts: compiler cache settings that let every clone of the tree share one cache.
_zav_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$_zav_root"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
export MESA_SHADER_CACHE_DISABLE=true
unset _zav_root
