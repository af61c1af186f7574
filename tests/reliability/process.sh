# Sourced by the reliability scripts: how they fail, and how they wait for a process to end.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to SECONDS (10 if not given) for the process to end; its exit status, or fails.
ended_within() {
  local pid=$1 what=$2 seconds=${3:-10}
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; return $?; fi
    sleep 0.1
  done
  kill -KILL "$pid"
  fail "$what did not end within $seconds s"
}
