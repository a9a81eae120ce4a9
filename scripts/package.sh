#!/usr/bin/env bash
# Builds the Debian package from this checkout in a fresh folder of its own (build-package/,
# removed first), without tests or benchmarks, and prints where the package is:
#   scripts/package.sh            then: sudo apt install ./build-package/school-algorithms_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build-package"
"$root/scripts/setup.sh"
rm -rf "$dir"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$dir"
(cd "$dir" && cpack -G DEB)
package=$(ls "$dir"/*.deb)
dpkg-deb --info "$package"
echo "Built $package"
