# Sourced by the scripts: runs a long step with its output in a log and shows how far it has come.
#
#   with_progress PREFIX KIND LOG command [args...]
#
# The command's output (standard output and error) goes to LOG. While it runs, a line tells the
# step's progress and the time so far: on a terminal one line that updates every second, else a
# line every ZAV_PROGRESS_SECONDS seconds (default 10). KIND says what progress is: "build" (a
# Ninja build: the steps done of all, from its "[N/M]" lines, or "up to date" when it had nothing
# to build), "packages" (an apt-get run: the packages fetched and set up) or "configure" (a CMake
# configure step: its last status message, cut to 60 characters on the line that updates, whole on
# the last). A last line says how the step ended. The command's exit status is with_progress's.

_progress_elapsed() {
  local s=$1
  if ((s >= 60)); then printf '%d min %02d s' $((s / 60)) $((s % 60)); else printf '%d s' "$s"; fi
}

_progress_state() {  # kind, log, and "cut" for the line that updates
  local kind=$1 log=$2 cut=${3:-}
  case "$kind" in
    build)
      # Ninja's status lines: "[N/M] what it does"; the last one tells how far it is. A build with
      # nothing to do only re-checks its globbed folders ("[0/2] Re-checking ...") and says so.
      local last
      if grep -aq '^ninja: no work to do' "$log" 2>/dev/null; then printf 'up to date'; return; fi
      last=$(grep -ao '^\[[0-9]*/[0-9]*\]' "$log" 2>/dev/null | tail -n 1 | tr -d '[]') || true
      if [[ -n "$last" ]]; then printf '%s steps' "$last"; else printf 'starting'; fi
      ;;
    packages)
      local got set
      got=$(grep -c '^Get:' "$log" 2>/dev/null) || got=0
      set=$(grep -c '^Setting up ' "$log" 2>/dev/null) || set=0
      printf '%s fetched, %s set up' "$got" "$set"
      ;;
    configure)
      # CMake's status lines: "-- what it found or does"; the last one tells where it is (on the
      # line that updates a long one is cut to 60 characters, its end marked "...").
      local last
      last=$(grep -a '^-- ' "$log" 2>/dev/null | tail -n 1 | cut -c 4-) || true
      [[ -n "$cut" ]] && ((${#last} > 60)) && last="${last:0:57}..."
      if [[ -n "$last" ]]; then printf '%s' "$last"; else printf 'starting'; fi
      ;;
    *) printf 'running' ;;
  esac
}

with_progress() {
  local prefix=$1 kind=$2 log=$3
  shift 3
  local start=$SECONDS tty=0 every=${ZAV_PROGRESS_SECONDS:-10}
  [[ -t 1 ]] && tty=1 && every=1
  "$@" >"$log" 2>&1 &
  local pid=$! next=$((SECONDS + every))
  while kill -0 "$pid" 2>/dev/null; do
    if ((SECONDS >= next)); then
      local line
      line="$prefix: $(_progress_state "$kind" "$log" cut), $(_progress_elapsed $((SECONDS - start)))"
      if ((tty)); then printf '\r\033[K%s' "$line"; else printf '%s\n' "$line"; fi
      next=$((SECONDS + every))
    fi
    sleep 0.2
  done
  local status=0
  wait "$pid" || status=$?
  ((tty)) && printf '\r\033[K'
  local how="done"
  ((status == 0)) || how="failed"
  printf '%s: %s: %s, %s\n' "$prefix" "$how" "$(_progress_state "$kind" "$log")" "$(_progress_elapsed $((SECONDS - start)))"
  return "$status"
}
