#!/usr/bin/env bash
# The skip check on a small CTest log: a skip on the expected list passes, any
# other fails and is named; with the suite's skip listed too, it passes.
set -uo pipefail
check=$1 fixture=$2
if out=$("$check" "$fixture/ctest.log" "$fixture/expected.txt" 2>&1); then
  echo "the check passed an unexpected skip"
  exit 1
fi
[ "$(grep -c '^unexpected skip' <<< "$out")" -eq 1 ] || { echo "wrong report: $out"; exit 1; }
grep -qx 'unexpected skip: BossDraw.Facing' <<< "$out" || { echo "the skip is not named: $out"; exit 1; }
"$check" "$fixture/ctest.log" "$fixture/expected.txt" <(echo '^BossDraw\.') || { echo "listed skips failed"; exit 1; }
