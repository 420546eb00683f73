#!/usr/bin/env bash
# Makes the README's screenshots with the real window under SDL's offscreen
# driver and software renderer: ./docs/screenshots/make.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
binary="${1:-$here/../../build}/endless-gambit"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for script in "$here"/scripts/*.txt; do
  name="$(basename "$script" .txt)"
  # A first line "# window WxH" asks for another window than the phone's.
  window="$(sed -n '1s/^# window \([0-9]*x[0-9]*\)$/\1/p' "$script")"
  rm -rf "$data/prefs" && mkdir -p "$data/prefs"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$binary" --seed 1 --window "${window:-540x1170}" --data-dir "$data/prefs" --script "$script" \
    --screenshot "$here/$name.png" >/dev/null
  echo "$name.png"
done
