#!/usr/bin/env bash
# The include check on a small tree: it must fail and name exactly the
# expected violations (upward includes, one from outside the order, the stage
# folder reaching up to play/), and none for the stage frame in play/, which
# composes the subsystems below it.
set -uo pipefail
check=$1 fixture=$2
if out=$("$check" "$fixture/src" 2>&1); then
  echo "the check passed a tree with upward includes"
  exit 1
fi
diff <(printf '%s\n' "$out" | sort) "$fixture/expected.txt"
