#!/usr/bin/env bash
# Sets up, builds and starts the program from the build tree (where the rainbow file lies).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/installe-paquets.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
cd build/release
./iridomel-tableau
