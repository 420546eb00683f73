#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing; with
# arguments, those packages instead (scripts/web names the browser build's).
set -euo pipefail

# clang, its sanitizer and libFuzzer runtimes (named: they are only recommended
# by clang) and llvm's symbolizer are for the clang build, fuzzing and soaks;
# python3-matplotlib and python3-numpy draw the balance lab's report.
packages=(g++ cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev libpng-dev libsdl2-image-dev fonts-dejavu-core
  clang libclang-rt-14-dev llvm
  python3-matplotlib python3-numpy)
[ $# -gt 0 ] && packages=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
