#!/usr/bin/env bash
# tests/scripts/run-game-folders.sh SOURCE BUILD
# scripts/run-game makes the backend's data folder and every missing folder
# above it 0700, whatever the umask.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A build folder whose game quits at once, beside the real server.
mkdir -p "$tmp/build/shell" "$tmp/build/server/src"
ln -s "$build/server/src/wordveil-server" "$tmp/build/server/src/wordveil-server"
printf '#!/bin/sh\nexit 0\n' > "$tmp/build/shell/wordveil"
chmod +x "$tmp/build/shell/wordveil"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf '{"serverType":"local","servers":{"local":{"host":"127.0.0.1","port":%s}}}\n' "$port" > "$tmp/settings.json"

(umask 000 && bash "$source_dir/scripts/run-game" "$tmp/build" --settings "$tmp/settings.json" \
  --data-dir "$tmp/data/a/b" 2>"$tmp/run.log") || { cat "$tmp/run.log" >&2; exit 1; }
grep -q "backend on 127.0.0.1:$port" "$tmp/run.log" || { echo "the backend did not start:" >&2; cat "$tmp/run.log" >&2; exit 1; }
for dir in "$tmp/data" "$tmp/data/a" "$tmp/data/a/b"; do
  mode=$(stat -c %a "$dir")
  if [ "$mode" != 700 ]; then echo "$dir has mode $mode, not 700" >&2; exit 1; fi
done
echo "every folder run-game made is 0700"
