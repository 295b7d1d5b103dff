#!/usr/bin/env bash
# Leaderboard reads of wordveil-server with one big board: PLAYERS players
# (100,000 by default) on the English lifetime board, then the two reads the
# game makes when the page opens, each with wrk at 50 connections: the top 50,
# and the records around a player (the own row). Goal: p99 under 20 ms for both.
# Everything listens on 127.0.0.1 only and runs for a fixed time.
# Usage: bench/server/leaderboard.sh [BUILD_DIR]   (env: DURATION=10s SERVER_THREADS=2 PLAYERS=100000)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
binary="$build/server/src/wordveil-server"
duration="${DURATION:-10s}"
threads="${SERVER_THREADS:-2}"
players="${PLAYERS:-100000}"
[ -x "$binary" ] || { echo "leaderboard: $binary not built" >&2; exit 1; }
for tool in wrk python3; do
  command -v "$tool" >/dev/null || { echo "leaderboard: $tool missing (scripts/setup installs it)" >&2; exit 1; }
done

work="$(mktemp -d /tmp/wordveil-board-XXXXXX)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
# Sign-ins and submissions unlimited: the filling comes from one address.
cat >"$work/settings.json" <<JSON
{"server_key": "board-key", "sqlite_synchronous": "NORMAL", "allowed_link_hosts": ["127.0.0.1"],
 "rate_limits": {"sign_in": {"per_minute": 0}, "username_change": {"per_minute": 0}}}
JSON
"$binary" --listen "127.0.0.1:$port" --db "sqlite:$work/server.db" --settings "$work/settings.json" \
  --data-dir "$work" --threads "$threads" >"$work/server.log" 2>&1 &
server_pid=$!
python3 - "$port" <<'PY'
import http.client, sys, time
for _ in range(200):
    try:
        c = http.client.HTTPConnection("127.0.0.1", int(sys.argv[1]), timeout=1); c.request("GET", "/v1/health")
        if c.getresponse().status == 204: break
    except OSError:
        time.sleep(0.05)
PY
start=$(date +%s)
python3 "$here/board_prepare.py" "$port" board-key "$players" "$work/players"
echo "filled the board with $players players in $(( $(date +%s) - start )) s"
export WV_PLAYERS="$work/players"
run_wrk() { wrk -t2 -c50 -d"$duration" --latency -s "$1" "http://127.0.0.1:$port" 2>&1; }
top_out="$(run_wrk "$here/board_top50.lua")"
around_out="$(run_wrk "$here/around.lua")"

python3 - "$threads" "$players" "$top_out" "$around_out" <<'PY'
import re, sys
threads, players, top, around = sys.argv[1:5]
def wrk(text):
    rps = float(re.search(r"Requests/sec:\s+([\d.]+)", text).group(1))
    m = re.search(r"99%\s+([\d.]+)(us|ms|s)", text)
    p99 = float(m.group(1)) * {"us": 0.001, "ms": 1, "s": 1000}[m.group(2)]
    bad = re.search(r"Non-2xx or 3xx responses:\s+(\d+)", text)
    errs = re.search(r"Socket errors:.*", text)
    return rps, p99, int(bad.group(1)) if bad else 0, errs.group(0) if errs else ""
print(f"wordveil-server: {threads} threads, {players} players on regional_lifetime_leaderboard_en; wrk -t2 -c50")
ok = True
for name, text in (("top 50", top), ("around a player (10)", around)):
    rps, p99, bad, err = wrk(text)
    good = p99 < 20 and bad == 0
    ok = ok and good
    print(f"  {name:22s} {rps:10.0f} req/s  p99 {p99:6.2f} ms  non-2xx {bad} {err}  {'OK' if good else 'MISSED'} (goal p99 < 20 ms)")
sys.exit(0 if ok else 1)
PY
