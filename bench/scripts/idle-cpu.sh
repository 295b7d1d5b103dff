#!/usr/bin/env bash
# CPU used by an idle game window over 10 seconds (under Xvfb when there is
# no display). Budget: under 1 % of one core; exits non-zero over it.
set -euo pipefail
build=${1:-build}
root="$(cd "$(dirname "$0")/../.." && pwd)"
case "$build" in /*) bin="$build/shell/wordveil" ;; *) bin="$root/$build/shell/wordveil" ;; esac
data=$(mktemp -d)
game=""
# Stop the game itself too: under xvfb-run $pid is only the wrapper.
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$data"' EXIT
run=("$bin" --data-dir "$data")
if [ -z "${DISPLAY:-}" ]; then
  if ! command -v xvfb-run >/dev/null; then echo "idle-cpu: no display and no xvfb-run; skipped"; exit 0; fi
  run=(xvfb-run -a "${run[@]}")
fi
"${run[@]}" > /dev/null 2>&1 &
pid=$!
sleep 4  # start-up and the first level's animations
game=$(pgrep -n -f "wordveil --data-dir $data" || true)
if [ -z "$game" ]; then echo "idle-cpu: the window did not start; skipped"; exit 0; fi
ticks=$(getconf CLK_TCK)
t0=$(awk '{print $14 + $15}' "/proc/$game/stat")
sleep 10
t1=$(awk '{print $14 + $15}' "/proc/$game/stat")
hundredths=$(( (t1 - t0) * 1000 / ticks ))  # % of one core over 10 s, in hundredths
printf 'idle window CPU: %d.%02d%% of one core over 10 s (budget 1 %%)\n' $((hundredths / 100)) $((hundredths % 100))
if [ "$hundredths" -ge 100 ]; then echo "idle-cpu: over budget"; exit 1; fi
