#pragma once
// The start of a window program when there is no screen to show it on: one French line on the
// standard error and status 1, instead of Qt's abort.
#include <optional>

namespace iridomel::lancement {

// When no platform is named and neither DISPLAY nor WAYLAND_DISPLAY is set, says so for
// programme ("iridomel : aucun écran disponible (DISPLAY n'est pas défini)") and gives the
// status to end with; nothing when a screen may be there.
std::optional<int> sans_ecran(const char* programme);

// Between these two calls, around the creation of the QApplication, a platform plugin that
// cannot start (DISPLAY names an X server that does not answer, say) ends the process with one
// line for programme and status 1, after Qt's own lines on the cause. Other messages go to the
// handler that was there before.
void surveille_demarrage(const char* programme);
void fin_demarrage();

} // namespace iridomel::lancement
