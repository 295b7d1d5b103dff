#!/usr/bin/env bash
# The game window's CPU (in % of one core) and peak resident memory under
# Xvfb, at 540 x 960 and 1080 x 1920: idle, typing at six keys a second,
# the spin wheel turning, a won level going to the win page. Each case runs
# in its own process (build/bench/WindowBench). Budgets at either size: idle
# under 1 %, typing under 10 %, memory under 60 MB; exits non-zero when over.
set -uo pipefail
build=${1:-build}
root="$(cd "$(dirname "$0")/../.." && pwd)"
case "$build" in /*) bin="$build/bench/WindowBench" ;; *) bin="$root/$build/bench/WindowBench" ;; esac
if [ ! -x "$bin" ]; then echo "window-cpu: $bin is missing; skipped"; exit 0; fi
run=("$bin")
if [ -z "${DISPLAY:-}" ]; then
  if ! command -v xvfb-run >/dev/null; then echo "window-cpu: no display and no xvfb-run; skipped"; exit 0; fi
  run=(xvfb-run -a -s "-screen 0 1280x2048x24" "$bin")
fi
status=0
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-28s %8s %10s %8s\n' case cpu_% peak_MB frames
for case in Idle Typing SpinWheel WinPage; do
  for size in 540/960 1080/1920; do
    out=$("${run[@]}" --benchmark_filter="BM_Window$case/$size/" --benchmark_format=csv 2>/dev/null | grep "^\"BM_")
    # name,iterations,real_time,cpu_time,time_unit,bytes,items,label,error_occurred,error_message,counters...
    cpu=$(echo "$out" | awk -F, '{print $11}')
    drawn=$(echo "$out" | awk -F, '{print $12}')
    frames=$(echo "$out" | awk -F, '{print $13}')
    rss=$(echo "$out" | awk -F, '{print $14}')
    if [ -z "$cpu" ]; then echo "window-cpu: BM_Window$case/$size did not run"; status=1; continue; fi
    printf '%-28s %8.2f %10.1f %8s\n' "$case $size" "$cpu" "$rss" "$frames"
    over() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
    if [ "$case" = Idle ] && over "$cpu" 1; then echo "  over budget: idle under 1 %"; status=1; fi
    if [ "$case" = Typing ] && over "$cpu" 10; then echo "  over budget: typing under 10 %"; status=1; fi
    if over "$rss" 60; then echo "  over budget: memory under 60 MB"; status=1; fi
  done
done
exit $status
