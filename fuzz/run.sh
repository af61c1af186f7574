#!/usr/bin/env bash
# Runs one fuzz target for a bounded time from its seeds (and the corpus earlier runs in this
# build folder grew), and prints how many inputs it tried. A crash, leak or hang fails, with
# the input kept in the artifacts folder.
#   run.sh TARGET SECONDS WORK_DIR
set -uo pipefail
bin=$1
seconds=$2
work=$3
name=$(basename "$bin")
mkdir -p "$work/corpus"
rm -rf "$work/artifacts" && mkdir -p "$work/artifacts"
PICTOLEX_FUZZ_SEEDS="$work/corpus" "$bin" -runs=0 "$work/corpus" >"$work/seeds.log" 2>&1 || {
  cat "$work/seeds.log"
  echo "FAIL: $name could not write or run its seeds"
  exit 1
}
"$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log" 2>&1
status=$?
execs=$(grep -o 'number_of_executed_units: [0-9]*' "$work/log" | awk '{print $2}')
echo "fuzz $name: ${execs:-0} executions in $seconds s, $(ls "$work/corpus" | wc -l) inputs in the corpus"
if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/log"
  echo "FAIL: $name found a fault; the input is in $work/artifacts"
  exit 1
fi
