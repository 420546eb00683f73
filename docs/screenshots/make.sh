#!/usr/bin/env bash
# Makes the README's screenshots with the real window under SDL's offscreen
# driver and software renderer: ./docs/screenshots/make.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
binary="${1:-$here/../../build}/endless-gambit"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
shoot() {  # script, window, picture
  rm -rf "$data/prefs" && mkdir -p "$data/prefs"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$binary" --seed 1 --window "$2" --data-dir "$data/prefs" --script "$1" \
    --screenshot "$here/$3" >/dev/null
  echo "$3"
}
for script in "$here"/scripts/*.txt; do
  name="$(basename "$script" .txt)"
  # A first line "# window WxH" asks for another window than the phone's;
  # "# windows WxH WxH …" for one picture a window, NAME-WxH.png.
  first="$(sed -n '1p' "$script")"
  if [[ "$first" =~ ^#\ windows\ ([0-9x\ ]+)$ ]]; then
    for window in ${BASH_REMATCH[1]}; do shoot "$script" "$window" "$name-$window.png"; done
  else
    window="$(sed -n '1s/^# window \([0-9]*x[0-9]*\)$/\1/p' "$script")"
    shoot "$script" "${window:-540x1170}" "$name.png"
  fi
done
