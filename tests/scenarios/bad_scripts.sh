#!/usr/bin/env bash
# A script with an unknown command or element stops at that line with a non-zero exit.
set -uo pipefail
sim=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

check() {
  local script=$1 expect=$2
  err=$(printf '%b' "$script" | "$sim" --data-dir "$dir" 2>&1 >/dev/null)
  status=$?
  [ "$status" -ne 0 ] || fail "exit 0 for: $script"
  grep -q -- "$expect" <<<"$err" || fail "message \"$err\" does not say \"$expect\""
}
check 'start\njump\n' 'line 2: unknown command: jump'
check 'start\n# a comment\npress Nowhere\n' 'line 3: no element named Nowhere'
check 'start\npress Letra 12\n' 'line 2: no element Letra at index 12'
check 'start\nwait soon\n' 'line 2: usage: wait'
check 'press Letra 0\n' 'line 1: the game has not started'
check 'start\nkey NoSuchKey\n' 'line 2: key: unknown key NoSuchKey'
check 'start\nkey\n' 'line 2: usage: key NAME'
check 'start\nresize 640\n' 'line 2: usage: resize W H'
check 'start\nresize 0 480\n' 'line 2: usage: resize W H'
echo "bad_scripts: ok"
