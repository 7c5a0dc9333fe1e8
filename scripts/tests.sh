#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/installe-paquets.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --preset release
