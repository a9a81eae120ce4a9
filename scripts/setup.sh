#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the fuzz targets (clang with libFuzzer, llvm's
# symbolizer for readable sanitizer reports), the screenshots and the Debian package need, when any
# is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-translations-l10n qt6-l10n-tools
  libgtest-dev libbenchmark-dev libmuparser-dev
  fonts-liberation2 fontconfig
  xvfb xauth xdotool imagemagick poppler-utils
  dpkg-dev file desktop-file-utils
  clang libclang-rt-14-dev llvm
  fp-compiler  # tests only: the Pascal programs written from schemes are compiled and run
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
