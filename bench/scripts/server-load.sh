#!/usr/bin/env bash
# The backend's load benchmark (wrk against the server, beside redis-benchmark).
set -euo pipefail
exec bash "$(dirname "$0")/../server/load.sh" "${1:-build}"
