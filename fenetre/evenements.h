#pragma once
// Entry point of every handler that the platform starts (a user action, a timer tick). A failure
// raised inside the handler ends it there; the standard error box shows its message and the
// program goes on. Handlers run from code (a selection changed by a routine) are called
// directly, so that a failure inside them ends the outer handler too.
#include <functional>

class Plateforme;
class QWidget;

void execute_gestionnaire(const std::function<void()>& gestionnaire);

// The platform and window that show those failures.
void installe_boite_erreur(Plateforme* plateforme, QWidget* parent);
