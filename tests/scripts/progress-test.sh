#!/usr/bin/env bash
# The long steps' progress (scripts/progress.sh): the command's output goes to its log, its exit
# status passes through, and the last line says how it ended with its progress in the step's own
# terms (a build's steps done of all or "up to date", the packages fetched and set up, a configure
# step's last message, whole), then the time it took.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/progress.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # what, expected, actual
  if [[ "$2" != "$3" ]]; then echo "FAIL: $1: expected [$2], got [$3]"; failures=$((failures + 1)); fi
}

fake_build() { printf '[1/3] Building a\n[2/3] Building b\nwarning: c\n[3/3] Linking c\n'; }
out=$(with_progress "test: building" build "$work/build.log" fake_build)
check "a build's status" 0 "$?"
check "a build's last line" "test: building: done: 3/3 steps" "${out%, *}"
check "the build's lines in its log" 4 "$(wc -l < "$work/build.log")"

fake_failure() { printf '[1/9] Building a\nerror: b\n'; return 7; }
out=$(with_progress "run: building" build "$work/failed.log" fake_failure)
check "a failed build's status" 7 "$?"
check "a failed build's last line" "run: building: failed: 1/9 steps" "${out%, *}"

up_to_date() { printf '[0/2] Re-checking globbed directories...\nninja: no work to do.\n'; }
out=$(with_progress "run: building" build "$work/nothing.log" up_to_date)
check "a build with nothing to do" "run: building: done: up to date" "${out%, *}"

silent() { :; }
out=$(with_progress "test: building" build "$work/silent.log" silent)
check "a build with no step yet" "test: building: done: starting" "${out%, *}"

fake_apt() { printf 'Get:1 http://deb x\nGet:2 http://deb y\nUnpacking x\nSetting up x (1.0) ...\n'; }
out=$(with_progress "setup: installing" packages "$work/apt.log" fake_apt)
check "packages' last line" "setup: installing: done: 2 fetched, 1 set up" "${out%, *}"

fake_configure() { printf 'Preset CMake variables:\n-- The CXX compiler identification is GNU 12\n-- Found PkgConfig: /usr/bin/pkg-config\n'; }
out=$(with_progress "setup: configuring" configure "$work/configure.log" fake_configure)
check "a configure step's last line" "setup: configuring: done: Found PkgConfig: /usr/bin/pkg-config" "${out%, *}"
check "a configure step's lines in its log" 3 "$(wc -l < "$work/configure.log")"

long_configure() { printf -- '-- %s\n' "$(printf 'x%.0s' {1..100})"; }
out=$(with_progress "setup: configuring" configure "$work/long.log" long_configure)
line="${out%, *}"; line="${line#setup: configuring: done: }"
check "a long message whole on the last line" 100 "${#line}"
line=$(_progress_state configure "$work/long.log" cut)
check "a long message cut to 60 characters on the line that updates" 60 "${#line}"
check "a cut message ends in dots" "xxx..." "${line: -6}"

check "the time so far in minutes" "2 min 05 s" "$(_progress_elapsed 125)"
((failures == 0)) && echo "progress: all checks passed"
exit $((failures > 0))
