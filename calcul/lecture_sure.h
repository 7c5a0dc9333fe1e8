#pragma once
// Reading a whole file that is meant to be a regular file of bounded size, without ever blocking
// on a FIFO or reading a device, and without a memory mapping (a file shortened on disk while
// it is read gives a short read, never a signal).
#include "calcul/resultat.h"

#include <cstdint>
#include <string>

namespace iridomel::calcul {

enum class CauseLecture {
    introuvable, // no such file, or a folder on the way missing
    dossier,
    special,    // a FIFO, a device or a socket
    boucle,     // a loop of symbolic links
    permission, // reading refused
    trop_grand, // beyond the bound given
    change,     // it changed while it was read
    erreur,     // any other failure of the system, in its own words
};

struct ErreurFichier {
    CauseLecture cause = CauseLecture::erreur;
    std::string message;      // the cause in French, without the file's name
    std::uint64_t taille = 0; // trop_grand: the file's size as the system gave it
};

// The file's bytes, or why they were not read.
using FichierLu = Resultat<std::string, ErreurFichier>;

// The file is looked at before it is opened (a special file is never opened), then what was
// opened is looked at again, so that a name swapped meanwhile is caught; it is read whole and
// refused if its size or modification time changed while it was read.
FichierLu lit_fichier_sur(const std::string& chemin, std::uint64_t limite_octets);

} // namespace iridomel::calcul
