#!/usr/bin/env bash
# Runs one rule of the content check on a small pack broken against it, and passes only when the
# check refuses the pack (exit 1) naming the expected fault.
#   expect_fault.sh PYTHON CHECKER FIXTURE RULE 'expected fault (grep -E)' [checker options]
set -uo pipefail
python=$1 checker=$2 fixture=$3 rule=$4 expected=$5
shift 5
out=$("$python" "$checker" --repo "$fixture" --only "$rule" "$@")
rc=$?
echo "$out"
[ "$rc" -eq 1 ] || { echo "FAIL: the check exited $rc, 1 expected" >&2; exit 1; }
grep -Eq -- "$expected" <<<"$out" || { echo "FAIL: no fault matching: $expected" >&2; exit 1; }
