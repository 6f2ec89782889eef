#!/usr/bin/env bash
# The include check on a small tree: it must fail and name exactly the
# expected violations (an upward include, one from outside the order), and
# none for the stage frame, which composes the subsystems.
set -uo pipefail
check=$1 fixture=$2
if out=$("$check" "$fixture/src" 2>&1); then
  echo "the check passed a tree with upward includes"
  exit 1
fi
diff <(printf '%s\n' "$out" | sort) "$fixture/expected.txt"
