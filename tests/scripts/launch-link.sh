#!/usr/bin/env bash
# tests/scripts/launch-link.sh BUILD
# A fresh install started with a friend's challenge link (`wordveil LINK`):
# the link waits for the opening (no level starts under the splash or the
# welcome page), and "Let's play" starts the friend's word, not the tutorial.
set -euo pipefail
game=$(cd "$1" && pwd)/shell/wordveil
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The cipher text of APPLE (the challenge cipher has a fixed key and vector).
link='wordveil://askfriend?veilword=DVCRltDOKSOk9ULb55uWIg==&languageWord=en'
printf 'advance 4\nstate\ntap UI/HowToPlayWelcome/PlayButton\nadvance 3\nstate\nquit\n' > "$tmp/script.txt"
WORDVEIL_NO_SERVER=1 "$game" --headless --data-dir "$tmp/data" --script "$tmp/script.txt" "$link" 2>/dev/null |
  python3 -c '
import json, sys
states = [json.loads(l) for l in sys.stdin if l.startswith("{\"")]
errors = [s["error"] for s in states if "error" in s]
if errors: sys.exit("driver errors: %s" % errors)
welcome, played = states
if not welcome["welcome"]: sys.exit("the welcome page did not show")
if welcome["page"] != "Main" or welcome["level"]["puzzleType"] == 2:
    sys.exit("the friend\x27s level started under the welcome page: %s" % welcome["page"])
level = played["level"]
if played["page"] != "GamePlay" or level["answer"] != "APPLE" or level["puzzleType"] != 2:
    sys.exit("Let\x27s play did not start the friend\x27s word: %s %s" % (played["page"], level["answer"]))
if played["counter"] != 0: sys.exit("the tutorial was not kept: counter %s" % played["counter"])
print("the friend\x27s word plays after the welcome page")'
