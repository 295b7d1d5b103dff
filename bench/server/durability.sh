#!/usr/bin/env bash
# Kills wordveil-server with SIGKILL during a stream of score submissions and
# checks, after a restart, that every submission answered 200 is in the boards.
# Usage: bench/server/durability.sh [BUILD_DIR] [FULL|NORMAL]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
binary="$build/server/src/wordveil-server"
[ -x "$binary" ] || { echo "durability: $binary not built (cmake --build $build --target wordveil-server)" >&2; exit 1; }
for mode in ${2:-FULL NORMAL}; do
  python3 "$here/durability.py" "$binary" "$mode"
done
