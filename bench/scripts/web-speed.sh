#!/usr/bin/env bash
# The web game's speed figures (bench/web/speed.mjs): download sizes, the
# first interactive frame and frame times in headless Chromium on a phone
# profile. Prints "skipped" without a built web game (make web).
set -uo pipefail
build=${1:-build}
cd "$(dirname "$0")/../.."
bash scripts/setup-web-tests >/dev/null || exit 1
exec node bench/web/speed.mjs --server "$build/server/src/wordveil-server" "${@:2}"
