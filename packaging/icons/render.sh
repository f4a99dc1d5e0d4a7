#!/usr/bin/env bash
# Renders the SVG icon to the hicolor PNG sizes committed beside it
# (hicolor/SIZExSIZE/apps/org.orvantis.Orvantis.png) with rsvg-convert,
# which it installs when missing.
set -euo pipefail
if ! command -v rsvg-convert >/dev/null; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends librsvg2-bin >/dev/null
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$here/hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$here/org.orvantis.Orvantis.svg" \
    -o "$here/hicolor/${size}x${size}/apps/org.orvantis.Orvantis.png"
done
