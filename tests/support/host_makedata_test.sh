#!/usr/bin/env bash
# Configures the project as a cross build (a target system other than this
# one): without TOVELA_HOST_MAKEDATA it must refuse, naming the option; with
# it, the build runs that program for the code page tables and the data set
# and has no generator or generator tests of its own.
set -uo pipefail
source_dir=$1 makedata=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A "Generic" system makes CMake cross-compile with this machine's compiler;
# GoogleTest is then found only where pointed at.
common=(-S "$source_dir" -G Ninja -DCMAKE_SYSTEM_NAME=Generic -DCMAKE_BUILD_TYPE=Release
  -DGTest_DIR=/usr/lib/x86_64-linux-gnu/cmake/GTest)
if out=$(cmake "${common[@]}" -B "$work/without" 2>&1); then
  echo "a cross build configured without TOVELA_HOST_MAKEDATA"
  exit 1
fi
grep -q "TOVELA_HOST_MAKEDATA" <<< "$out" || { echo "the refusal does not name the option:"; echo "$out"; exit 1; }
if ! out=$(cmake "${common[@]}" -B "$work/with" -DTOVELA_HOST_MAKEDATA="$makedata" 2>&1); then
  echo "a cross build with TOVELA_HOST_MAKEDATA failed to configure:"
  echo "$out"
  exit 1
fi
ninja_file="$work/with/build.ninja"
grep -q -- "$makedata --cp932-table" "$ninja_file" || { echo "the tables are not made with $makedata"; exit 1; }
grep -q -- "$makedata $source_dir/content" "$ninja_file" || { echo "the data set is not made with $makedata"; exit 1; }
for target in "build tovela-makedata:" "build data_files_test:" "build cp932_iconv_test:"; do
  if grep -q "^$target" "$ninja_file"; then
    echo "the cross build still builds ${target#build }"
    exit 1
  fi
done
grep -q "^build tovela-headless:" "$ninja_file" || { echo "the cross build lost the runner"; exit 1; }
