#!/usr/bin/env bash
# The program on an X server (run under xvfb-run): it starts, its activation names the window,
# and a click on "EXIT" ends it at once with status 0.
set -euo pipefail
programme=$1

"$programme" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

fenetre=$(timeout 20 xdotool search --sync --onlyvisible --name '^Iridomel v 1\.6$' | head -n 1)
if [ -z "$fenetre" ]; then
    echo "pas de fenêtre « Iridomel v 1.6 »" >&2
    exit 1
fi
# X and Y: the window's place. Without a window manager there is no frame, so the client area
# starts there; the middle of "EXIT" is at 296 + 75 / 2, 505 + 25 / 2 in the client area.
eval "$(xdotool getwindowgeometry --shell "$fenetre")"
xdotool mousemove "$((X + 333))" "$((Y + 517))" click 1

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "« EXIT » n'a pas terminé le programme" >&2
    exit 1
fi
statut=0
wait "$pid" || statut=$?
trap - EXIT
echo "statut de fin : $statut"
[ "$statut" -eq 0 ]
