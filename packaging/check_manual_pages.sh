#!/usr/bin/env bash
# Formats each manual page as man does and fails on any warning of the
# formatter (unknown requests, bad escapes, lines that cannot be set), or
# when a page lacks one of the sections players look for.
set -uo pipefail
status=0
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l "$page" 2>&1 > /dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings"
    status=1
  fi
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2> /dev/null)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS"; do
    grep -qx "$section" <<< "$text" || { echo "$page: no $section section"; status=1; }
  done
done
exit $status
