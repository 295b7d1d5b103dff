#!/usr/bin/env bash
# tests/scripts/installed-game.sh SOURCE BUILD
# The game installed with `cmake --install` starts from any working folder and
# reads the player data that the build tree's game wrote, whether its settings
# come from the resource root, --settings or $WORDVEIL_SETTINGS.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
game="$tmp/prefix/bin/wordveil"
shipped="$tmp/prefix/share/wordveil/Data/settings.json"
test -x "$game" && test -f "$shipped"
data="$tmp/data"
mkdir -p "$tmp/elsewhere"
# Settings that only choose a server: the stored-data key stays the shipped one.
echo '{"serverType":"test"}' > "$tmp/server-only.json"

field() { python3 -c 'import json,sys; s=json.loads(sys.stdin.read().splitlines()[-1]); print(s["counter"], s["playedGameCount"])'; }

# The build tree's game, run from the source folder as `make run` does, wins a level.
before=$(cd "$source_dir" && printf 'start crane\nadvance 1\ntype crane\nkey ENTER\nadvance 4\nstate\nquit\n' |
  "$build/shell/wordveil" --headless --data-dir "$data" | field)
[ "$before" = "1 1" ] || { echo "the first run ended with counter and played count '$before'"; exit 1; }

run() { (cd "$tmp/elsewhere" && printf 'state\nquit\n' | "$@" --headless --data-dir "$data" | field); }
for form in default settings env server-only; do
  case $form in
    default) got=$(run "$game") ;;
    settings) got=$(run "$game" --settings "$shipped") ;;
    env) got=$(WORDVEIL_SETTINGS="$shipped" run "$game") ;;
    server-only) got=$(run "$game" --settings "$tmp/server-only.json") ;;
  esac
  [ "$got" = "$before" ] || { echo "installed game ($form settings) read '$got', expected '$before'"; exit 1; }
done
echo "installed game reads the same player data from any folder"
