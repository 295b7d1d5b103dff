#!/usr/bin/env bash
# The backend's leaderboard reads on a board of 100,000 players (top 50 and around a player).
set -euo pipefail
exec bash "$(dirname "$0")/../server/leaderboard.sh" "${1:-build}"
