#!/usr/bin/env bash
# Peak resident memory of the game while a level is played (headless
# driver, with rendered frames), measured by /usr/bin/time -v.
set -euo pipefail
build=${1:-build}
root="$(cd "$(dirname "$0")/../.." && pwd)"
case "$build" in /*) bin="$build/shell/wordveil" ;; *) bin="$root/$build/shell/wordveil" ;; esac
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
script="$data/play.txt"
cat > "$script" <<'CMDS'
resume
advance 1
type crane
key ENTER
advance 2
shot /dev/null
type stone
key ENTER
advance 2
shot /dev/null
type plant
key ENTER
advance 3
shot /dev/null
quit
CMDS
if [ ! -x /usr/bin/time ]; then echo "memory: /usr/bin/time is missing (Debian package time)"; exit 0; fi
/usr/bin/time -v "$bin" --headless --data-dir "$data" --script "$script" \
  > /dev/null 2> "$data/time.txt" || true
rss=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$data/time.txt")
echo "peak resident memory while playing a level: $((rss / 1024)) MB (budget 80 MB)"
