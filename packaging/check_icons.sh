#!/usr/bin/env bash
# The icon theme folder the generator wrote: one square RGBA PNG of each size
# desktops ask for, under the theme's NxN/apps/ layout.
# Usage: check_icons.sh HICOLOR_DIR
set -uo pipefail
status=0
for size in 16 32 48 64 128 256; do
  icon="$1/${size}x${size}/apps/tovela.png"
  kind=$(file -b "$icon" 2> /dev/null)
  if [[ $kind != "PNG image data, $size x $size, 8-bit/color RGBA"* ]]; then
    echo "$icon: ${kind:-missing}"
    status=1
  fi
done
exit $status
