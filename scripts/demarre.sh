#!/usr/bin/env bash
# Sets up, builds and starts the window program from the build tree, where the rainbow file lies
# beside it (the program reads it from its working directory).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/installe-paquets.sh
cmake --preset release
cmake --build --preset release --target iridomel iridomel-tableau -j "$(nproc)"
cd build/release
exec ./iridomel
