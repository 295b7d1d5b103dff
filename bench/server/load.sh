#!/usr/bin/env bash
# Load benchmark of wordveil-server beside Redis on the same machine, same run:
#   submit_score_rpc (wrk, 50 connections)  vs  redis-benchmark ZADD (50 clients)
#   top-50 reads     (wrk, 50 connections)  vs  redis-benchmark ZREVRANGE 0 49 (50 clients)
# Goals: submissions >= 1/4 of ZADD's rate, top-50 reads >= 1/2 of ZREVRANGE's,
# p99 under 20 ms. Everything listens on 127.0.0.1 only and runs for a fixed time.
# Usage: bench/server/load.sh [BUILD_DIR]   (env: DURATION=10s SERVER_THREADS=2 PLAYERS=2000 SYNC=FULL)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
binary="$build/server/src/wordveil-server"
duration="${DURATION:-10s}"
threads="${SERVER_THREADS:-2}"
players="${PLAYERS:-2000}"
sync="${SYNC:-FULL}"
[ -x "$binary" ] || { echo "load: $binary not built" >&2; exit 1; }
for tool in wrk redis-server redis-benchmark python3; do
  command -v "$tool" >/dev/null || { echo "load: $tool missing (scripts/setup installs it)" >&2; exit 1; }
done

work="$(mktemp -d /tmp/wordveil-load-XXXXXX)"
server_pid=""; redis_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [ -n "$redis_pid" ] && kill "$redis_pid" 2>/dev/null && wait "$redis_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# --- Redis -------------------------------------------------------------------
rport="$(free_port)"
redis-server --bind 127.0.0.1 --port "$rport" --save "" --appendonly no --daemonize no \
  --dir "$work" >/dev/null 2>&1 &
redis_pid=$!
for _ in $(seq 100); do redis-cli -h 127.0.0.1 -p "$rport" ping >/dev/null 2>&1 && break; sleep 0.05; done
rb() { redis-benchmark -h 127.0.0.1 -p "$rport" -c 50 --csv "$@" | tail -1; }
zadd="$(rb -n 200000 -r 100000 -t zadd)"
# Fill one board like ours, then read its top 50.
redis-benchmark -h 127.0.0.1 -p "$rport" -c 50 -n "$players" -r "$players" -q \
  ZADD board __rand_int__ member:__rand_int__ >/dev/null
zrev="$(rb -n 100000 ZREVRANGE board 0 49 WITHSCORES)"
kill "$redis_pid"; wait "$redis_pid" 2>/dev/null || true; redis_pid=""

# --- wordveil-server -----------------------------------------------------------
sport="$(free_port)"
cat >"$work/settings.json" <<JSON
{"server_key": "load-key", "sqlite_synchronous": "$sync", "rate_limits": {"sign_in": {"per_minute": 0}}}
JSON
"$binary" --listen "127.0.0.1:$sport" --db "sqlite:$work/server.db" --settings "$work/settings.json" \
  --threads "$threads" 2>"$work/server.log" &
server_pid=$!
python3 - "$sport" <<'PY'
import http.client, sys, time
for _ in range(200):
    try:
        c = http.client.HTTPConnection("127.0.0.1", int(sys.argv[1]), timeout=1); c.request("GET", "/v1/health")
        if c.getresponse().status == 204: break
    except OSError:
        time.sleep(0.05)
PY
python3 "$here/load_prepare.py" "$sport" load-key "$players" "$work/tokens"
export WV_TOKENS="$work/tokens"
run_wrk() { wrk -t2 -c50 -d"$duration" --latency -s "$1" "http://127.0.0.1:$sport" 2>&1; }
submit_out="$(run_wrk "$here/submit.lua")"
top_out="$(run_wrk "$here/top50.lua")"

# --- Report --------------------------------------------------------------------
python3 - "$zadd" "$zrev" "$threads" "$sync" "$players" <<PY "$submit_out" "$top_out"
import re, sys
zadd, zrev, threads, sync, players, submit, top = sys.argv[1:8]
def redis(line):
    f = [x.strip('"') for x in line.split(",")]
    return float(f[1]), float(f[6])  # rps, p99 ms
def wrk(text):
    rps = float(re.search(r"Requests/sec:\s+([\d.]+)", text).group(1))
    m = re.search(r"99%\s+([\d.]+)(us|ms|s)", text)
    p99 = float(m.group(1)) * {"us": 0.001, "ms": 1, "s": 1000}[m.group(2)]
    bad = re.search(r"Non-2xx or 3xx responses:\s+(\d+)", text)
    errs = re.search(r"Socket errors:.*", text)
    return rps, p99, int(bad.group(1)) if bad else 0, errs.group(0) if errs else ""
zr, zp = redis(zadd); vr, vp = redis(zrev)
sr, sp, sbad, serr = wrk(submit); tr, tp, tbad, terr = wrk(top)
print(f"wordveil-server: {threads} threads, SQLite synchronous={sync}, {players} players; wrk -t2 -c50; redis-benchmark -c50")
print(f"  redis ZADD             {zr:10.0f} req/s  p99 {zp:6.2f} ms")
print(f"  submit_score_rpc       {sr:10.0f} req/s  p99 {sp:6.2f} ms  non-2xx {sbad} {serr}")
print(f"    ratio {sr/zr:.3f} (goal >= 0.25) {'OK' if sr/zr >= 0.25 else 'MISSED'}; p99 {'OK' if sp < 20 else 'MISSED'}")
print(f"  redis ZREVRANGE 0 49   {vr:10.0f} req/s  p99 {vp:6.2f} ms")
print(f"  top-50 read            {tr:10.0f} req/s  p99 {tp:6.2f} ms  non-2xx {tbad} {terr}")
print(f"    ratio {tr/vr:.3f} (goal >= 0.50) {'OK' if tr/vr >= 0.5 else 'MISSED'}; p99 {'OK' if tp < 20 else 'MISSED'}")
PY
