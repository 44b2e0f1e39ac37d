#!/usr/bin/env bash
# Fuzzes the targets of fuzz/ for longer than the test command does.
#   fuzz/run.sh BUILD SECONDS [TARGET...]
# BUILD is a build folder configured with CC=clang CXX=clang++
# -DORATEL_FUZZ=ON (setup.sh test makes build-fuzz); TARGET is a name of
# fuzz/*.cpp (all of them by default). At most $FUZZ_JOBS (4) targets run at
# once. New inputs go to BUILD/fuzz-work/TARGET/corpus, crashes beside it;
# copy a crash's input into fuzz/reproducers/TARGET/ once it is mended.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$here"/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$build" --target fuzzers >/dev/null
jobs=${FUZZ_JOBS:-4}
run() {
  local t=$1 work="$build/fuzz-work/$1"
  mkdir -p "$work/corpus"
  local dirs=("$work/corpus")
  for d in corpus reproducers; do
    if [ -d "$here/$d/$t" ]; then dirs+=("$here/$d/$t"); fi
  done
  local rc=0
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$work/" "${dirs[@]}" > "$work/log" 2>&1 || rc=$?
  echo "$rc" > "$work/rc"
  local runs
  runs=$(grep -m1 'stat::number_of_executed_units' "$work/log" | awk '{print $2}' || true)
  echo "$t: ${runs:-?} executions, exit $rc (log: $work/log)"
}
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "$t" &
done
wait
status=0
for t in "${targets[@]}"; do
  [ "$(cat "$build/fuzz-work/$t/rc")" = 0 ] || status=1
done
exit $status
