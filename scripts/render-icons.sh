#!/usr/bin/env bash
# Renders the game's icon, packaging/holdout.svg, into the PNGs the package installs
# (packaging/icons/NxN/holdout.png) and the one the window shows (assets/icon.png, 128 px).
# Run it after editing the drawing and commit what it wrote. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "render-icons: rsvg-convert is missing (apt install librsvg2-bin)" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "packaging/icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" packaging/holdout.svg -o "packaging/icons/${size}x${size}/holdout.png"
done
cp packaging/icons/128x128/holdout.png assets/icon.png
