#!/usr/bin/env bash
# Peak resident memory of the game while a level is played (headless
# driver, with frames rendered at 1080 x 1920), measured by /usr/bin/time -v.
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
shot /dev/null 1080 1920
type stone
key ENTER
advance 2
shot /dev/null 1080 1920
type plant
key ENTER
advance 3
shot /dev/null 1080 1920
quit
CMDS
if [ ! -x /usr/bin/time ]; then echo "memory: /usr/bin/time is missing (Debian package time)"; exit 0; fi
/usr/bin/time -v "$bin" --headless --data-dir "$data" --script "$script" \
  > /dev/null 2> "$data/time.txt" || true
rss=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$data/time.txt")
echo "peak resident memory while playing a level: $((rss / 1024)) MB at 1080 x 1920 (budget 40 MB)"
