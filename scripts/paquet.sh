#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine and checks the installed program:
# the menu entry and metainfo validate, iridomel-tableau runs from its installed place, and the
# window comes up from the menu entry's command and folder without a missing-file box.
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
dossier=build/paquet
cmake -S . -B "$dossier" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DIRIDOMEL_TESTS=OFF >/dev/null
cmake --build "$dossier" -j "$(nproc)"
(cd "$dossier" && cpack -G DEB >/dev/null)
deb=$(ls "$racine/$dossier"/iridomel_*.deb | head -n 1)
echo "paquet : $deb"
dpkg-deb --field "$deb" Depends

sudo_si_besoin() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
DEBIAN_FRONTEND=noninteractive sudo_si_besoin apt-get install -y --reinstall "$deb" >/dev/null

desktop-file-validate /usr/share/applications/iridomel.desktop
appstreamcli validate --no-net /usr/share/metainfo/fr.iridomel.Iridomel.metainfo.xml >/dev/null

chemin=$(sed -n 's/^Path=//p' /usr/share/applications/iridomel.desktop)
commande=$(sed -n 's/^Exec=//p' /usr/share/applications/iridomel.desktop)
(cd "$chemin" && iridomel-tableau --max 30 --pas 10 | head -n 2)

# The activation opens the missing-file box before it names the window, so a window with its
# final caption proves that the rainbow file was found from the menu entry's folder.
sortie=$(mktemp)
(cd "$chemin" && timeout 60 xvfb-run -a sh -c "
    $commande & pid=\$!
    for i in \$(seq 1 100); do
        if xdotool search --name 'Iridomel v 1.6' >/dev/null 2>&1; then
            echo fenetre >'$sortie'; break
        fi
        sleep 0.1
    done
    kill \$pid 2>/dev/null; wait \$pid 2>/dev/null || true
")
if [ "$(cat "$sortie")" != fenetre ]; then
    echo "la fenêtre installée ne s'est pas ouverte avec son titre" >&2
    exit 1
fi
rm -f "$sortie"
echo "paquet vérifié"
