#!/usr/bin/env bash
# Where a program finds its data, checked on real folder layouts: a copy of the
# runner is placed in a scratch prefix beside "data" folders that are either
# the real data set (a link) or empty. A picture of the title is the same, byte
# for byte, as the one drawn with --data pointing at the real data exactly when
# the program picked the real data.
# Usage: data_lookup_test.sh RUNNER DATA_DIR
set -uo pipefail
runner=$1 data=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovela-lookup-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

# Title picture after 90 frames of the program at $1 with its other options.
shot() {
  local program=$1 out=$2
  shift 2
  (cd "$scratch" && "$program" --workdir "$scratch/work" --frames 90 --shot "90:$out" "$@")
}

mkdir -p "$scratch/work"
shot "$runner" "$scratch/reference.png" --data "$data" > /dev/null 2>&1 || {
  echo "the runner cannot draw the title with --data $data"
  exit 1
}

# case | folder of the program | real data at | empty data folder at | extra option | expected
cases=(
  "installed data only|bin|share/tovela/data|||real"
  "a games folder works the same|games|share/tovela/data|||real"
  "build-tree data wins over the installed one|bin|bin/data|share/tovela/data||real"
  "an empty build-tree folder still wins, and holds no game data|bin|share/tovela/data|bin/data||refused"
  "--data wins over both|bin||bin/data share/tovela/data|given|real"
  "nothing there: the runner refuses|bin||||refused"
)
n=0
for row in "${cases[@]}"; do
  IFS='|' read -r name folder real empty option expected <<< "$row"
  n=$((n + 1))
  prefix="$scratch/p$n"
  mkdir -p "$prefix/$folder"
  cp "$runner" "$prefix/$folder/tovela-headless"
  if [ -n "$real" ]; then
    mkdir -p "$(dirname "$prefix/$real")"
    ln -s "$data" "$prefix/$real"
  fi
  for e in $empty; do mkdir -p "$prefix/$e"; done
  extra=()
  [ -z "$option" ] || extra=(--data "$data")
  out="$scratch/p$n.png"
  err=$(shot "$prefix/$folder/tovela-headless" "$out" "${extra[@]}" 2>&1 > /dev/null)
  code=$?
  got="refused"
  if [ $code -eq 0 ]; then
    if cmp -s "$out" "$scratch/reference.png"; then got="real"; else got="empty"; fi
  elif [ $code -eq 2 ] && [[ $err == *"$prefix/$folder/data"* ]]; then
    got="refused"
  else
    got="exit $code: $err"
  fi
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $name: expected $expected, got $got"
    failures=$((failures + 1))
  fi
  rm -f "$prefix/$folder/tovela-headless"
done
exit $((failures > 0))
