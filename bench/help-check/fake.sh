#!/bin/sh
# A stand-in bench program for the help check's own cases (bench/CMakeLists.txt): the first argument
# is how it behaves, the rest its command line.
mode=$1
shift
usage() { echo "Usage: fake [runs]"; echo "  runs  timed runs (default 10)"; }
figures() { echo "run  1: total   512.3 ms"; }
help=no
short=no
for a in "$@"; do
  [ "$a" = --help ] && help=yes
  [ "$a" = -h ] && short=yes
done
case $mode in
  sound)                 # the usage on --help wherever it stands; -h refused
    [ $short = yes ] && { echo "fake: unknown flag -h" >&2; exit 2; }
    [ $help = yes ] && { usage; exit 0; }
    figures ;;
  ignores-help)          # runs its benchmarks whatever it is given
    echo "Run on (2 X 2400 MHz CPU s)" >&2
    echo "Benchmark      Time      CPU   Iterations"
    echo "BM_Fake     12.0 ms   11.9 ms          58" ;;
  usage-then-runs)       # prints its usage, then measures anyway
    usage; figures ;;
  usage-and-fails)       # prints its usage and exits 1
    usage; exit 1 ;;
  runs-a-count-first)    # a count given before --help starts its runs
    case $1 in [0-9]*) figures; exit 0 ;; esac
    [ $help = yes ] && { usage; exit 0; }
    figures ;;
  short-runs)            # takes -h as a run
    [ $help = yes ] && { usage; exit 0; }
    figures ;;
esac
