#!/usr/bin/env bash
# Peak resident memory of the game (headless driver, /usr/bin/time -v) while
# it plays four levels in every language with frames rendered at
# 1080 x 1920: two wrong rows, a shot while the next one turns over, the
# winning row, a shot of the win page. Budget: 40 MB; exits non-zero over it.
set -euo pipefail
build=${1:-build}
budget_mb=40
root="$(cd "$(dirname "$0")/../.." && pwd)"
case "$build" in /*) bin="$build/shell/wordveil" ;; *) bin="$root/$build/shell/wordveil" ;; esac
if [ ! -x /usr/bin/time ]; then echo "memory: /usr/bin/time is missing (Debian package time)"; exit 0; fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
script="$data/play.txt"
for lang in en de es fr it pt tr; do
  words="$root/Data/$lang/all_wordlist_5.txt"
  answers="$root/Data/$lang/levelwords_$lang.txt"
  echo "lang $lang"
  for level in 1 2 3 4; do
    answer=$(sed -n "$((level * 7))p" "$answers")
    echo "start $answer"
    echo "advance 1"
    for row in 1 2; do
      echo "type $(sed -n "$((level * 50 + row * 11))p" "$words")"
      echo "key ENTER"
      echo "advance 0.4"
      echo "shot /dev/null 1080 1920"
      echo "advance 2"
    done
    echo "type $answer"
    echo "key ENTER"
    echo "advance 3"
    echo "shot /dev/null 1080 1920"
    echo "advance 1"
  done
done > "$script"
echo "quit" >> "$script"
/usr/bin/time -v "$bin" --headless --data-dir "$data" --script "$script" \
  > "$data/out.txt" 2> "$data/time.txt" || true
if grep -q '"error"' "$data/out.txt"; then
  echo "memory: the driver reported errors:"; grep '"error"' "$data/out.txt" | sort | uniq -c | head -5
  exit 1
fi
rss=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$data/time.txt")
echo "peak resident memory over 4 levels in each of 7 languages: $((rss / 1024)) MB at 1080 x 1920 (budget $budget_mb MB)"
if [ "$((rss / 1024))" -ge "$budget_mb" ]; then echo "memory: over budget"; exit 1; fi
