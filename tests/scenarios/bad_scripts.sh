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

# Numbers a script may not use, and words a command does not take.
for bad in nan -nan inf -inf infinity 1e999 0x10 '1.5s'; do
  check "start\nwait $bad\n" 'line 2: usage: wait'
  check "start\ntap $bad 100\n" 'line 2: tap: X and Y must be numbers'
done
check 'start\ntap 100 1e30\n' 'line 2: tap: X and Y must be numbers'
check 'start\nstate now\n' 'line 2: state takes no arguments'
check 'start\nlog all\n' 'line 2: log takes no arguments'
check 'start\nwait 1 2\n' 'line 2: usage: wait'
check 'start\npress Letra 1 2\n' 'line 2: usage: press'
check 'start now\n' 'line 1: start takes no arguments'

# A folder is no script, and says so instead of running nothing.
err=$("$sim" --data-dir "$dir" "$dir" 2>&1 >/dev/null) && fail "a folder as the script ran"
grep -q 'is not a script file' <<<"$err" || fail "no word that a folder is no script: $err"

# A huge line with control bytes: refused by its length, and no echo of it.
err=$( { printf 'start\n'; head -c 1000000 /dev/zero | tr '\0' 'x'; printf '\n'; } |
  "$sim" --data-dir "$dir" 2>&1 >/dev/null) && fail "a 1 MB line ran"
[ ${#err} -lt 400 ] || fail "a 1 MB line echoed ${#err} characters"
grep -q 'line 2: the line is longer than 4096 bytes' <<<"$err" || fail "$err"
err=$(printf 'start\nbad\001\033[31mword\n' | "$sim" --data-dir "$dir" 2>&1 >/dev/null) && fail "ran"
grep -qF 'unknown command: bad\x01\x1b[31mword' <<<"$err" || fail "control bytes not escaped: $err"
long=$(head -c 3000 /dev/zero | tr '\0' 'y')
err=$(printf 'start\n%s\n' "$long" | "$sim" --data-dir "$dir" 2>&1 >/dev/null) && fail "ran"
[ ${#err} -lt 300 ] || fail "a bad command of 3000 characters echoed whole (${#err})"
echo "bad_scripts: ok"
