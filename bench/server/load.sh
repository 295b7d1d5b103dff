#!/usr/bin/env bash
# Load benchmark of wordveil-server beside Redis: see load.py for what it runs.
# Usage: bench/server/load.sh [BUILD_DIR]
#   (env: DURATION=10s SERVER_THREADS=2 PLAYERS=2000 SYNC=FULL BACKENDS=sqlite,postgres,postgres2)
exec python3 "$(cd "$(dirname "$0")" && pwd)/load.py" "$@"
