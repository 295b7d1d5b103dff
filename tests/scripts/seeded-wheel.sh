#!/usr/bin/env bash
# tests/scripts/seeded-wheel.sh BUILD
# The headless game run with --seed N through a spin of the wheel stops on
# the same slice and pays the same gift every time; another seed can stop
# elsewhere (these two seeds do).
set -euo pipefail
game=$(cd "$1" && pwd)/shell/wordveil
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cat > "$tmp/wheel.txt" <<'SCRIPT'
advance 4
tap UI/Pages/Main/SpinWheelButton
advance 2
tap UI/Pages/SpinWheel/SpinButton
advance 1
state
advance 10
state
quit
SCRIPT

# One run on a fresh install whose welcome page was seen: the stopped slice,
# the balance and the boosters' free uses after the spin.
spin() {
  local data="$tmp/data-$1-$2"
  printf 'advance 4\ntap UI/HowToPlayWelcome/PlayButton\nadvance 1\nquit\n' |
    "$game" --headless --data-dir "$data" >/dev/null 2>&1
  "$game" --headless --seed "$1" --data-dir "$data" --script "$tmp/wheel.txt" 2>/dev/null | python3 -c '
import json, sys
states = [json.loads(l) for l in sys.stdin if l.startswith("{\"")]
errors = [s["error"] for s in states if "error" in s]
if errors: sys.exit("driver errors: %s" % errors)
turning, stopped = states
if not turning["spin"]["turning"]: sys.exit("the wheel was not turning a second after the tap")
spin = stopped["spin"]
if spin["turning"] or spin["stopped"] is None: sys.exit("the wheel had not stopped: %s" % spin)
print(json.dumps({"stopped": spin["stopped"], "coins": stopped["coins"],
                  "free": {k: stopped["boosters"][k]["free"] for k in ("bulb", "eraser", "brush")}},
                 sort_keys=True))'
}

first=$(spin 11 a)
second=$(spin 11 b)
other=$(spin 12 a)
echo "seed 11: $first"
echo "seed 12: $other"
[ "$first" = "$second" ] || { echo "seed 11 stopped differently the second time: $second"; exit 1; }
[ "$first" != "$other" ] || { echo "seeds 11 and 12 stopped alike"; exit 1; }
