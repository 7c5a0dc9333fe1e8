#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the program.
set -euo pipefail
paquets=(
    build-essential cmake pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-image-formats-plugins qt6-translations-l10n
    libgl-dev fonts-liberation2 liblcms2-dev libtiff-dev libjpeg-dev colord-data poppler-utils zlib1g-dev
    xvfb xauth xdotool xclip x11-utils x11-xserver-utils x11-apps netpbm libxcb1-dev
    clang-14 libclang-rt-14-dev
    # The tests compile a comma-decimal locale from its sources (/usr/share/i18n).
    locales
    dpkg-dev file desktop-file-utils appstream python3
)
sudo_si_besoin() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
manquants=()
for p in "${paquets[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ "${#manquants[@]}" -gt 0 ]; then
    # Set through env, after sudo: sudo does not pass the caller's environment on.
    sudo_si_besoin env DEBIAN_FRONTEND=noninteractive apt-get update
    sudo_si_besoin env DEBIAN_FRONTEND=noninteractive apt-get install -y "${manquants[@]}"
fi
