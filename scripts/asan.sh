#!/usr/bin/env bash
# Builds the whole program and its tests under the address and undefined-behaviour sanitizers
# (preset asan, in build/asan) and runs every test there, the X11 ones included. Leaks that
# belong to Qt and the libraries beneath it are listed in tests/lsan.supp; any other leak,
# overflow or undefined behaviour fails its test. Beyond GCC's -fsanitize=undefined the preset
# checks a double turned into an integer it does not fit (float-cast-overflow, left out of
# "undefined" by GCC), every standard container index (_GLIBCXX_ASSERTIONS), a use of a
# returned function's stack and a global read before it is built.
#   scripts/asan.sh [extra ctest arguments, e.g. -R tests_fenetre]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/taches.sh

debut=$(date +%s)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(taches_compilation)"
construit=$(date +%s)

# The test preset sets the sanitizers' options and names the suppression file.
statut=0
QT_QPA_PLATFORM=offscreen ctest --preset asan "$@" || statut=$?
fin=$(date +%s)

echo "asan : construction $((construit - debut)) s, tests $((fin - construit)) s"
exit "$statut"
