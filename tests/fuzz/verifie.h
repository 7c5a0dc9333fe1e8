#pragma once
// Invariant checks of the fuzz entries. A broken invariant goes to the installed handler: by
// default it prints the reason and aborts, which libFuzzer records as a crash; the replay test
// installs one that throws, so that one bad file fails one test and the others still run.
#include <string>

using GestionnaireEchec = void (*)(const std::string& raison);

// Installs the handler and returns the previous one.
GestionnaireEchec installe_gestionnaire_echec(GestionnaireEchec gestionnaire);

// Calls the handler with the reason when the condition is false.
void verifie(bool condition, const char* raison);
void verifie(bool condition, const std::string& raison);
