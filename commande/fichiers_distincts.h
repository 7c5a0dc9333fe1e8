#pragma once
// The files a program reads and writes, kept apart: a run that would write one file twice, or
// write over a photo it reads, is refused before anything is read or written.
#include <span>
#include <string>
#include <string_view>

namespace iridomel::commande {

struct FichierNomme {
    std::string_view option; // "--sortie"
    std::string nom;         // empty: not asked for
};

// The refusal, empty when every output is a file of its own and none is an input:
// "--birefringence : 'c.tif' est déjà le fichier de --sortie",
// "--sortie : 'coupe.tif' est la photo de --image : elle serait remplacée".
std::string fichiers_confondus(std::span<const FichierNomme> lus,
                               std::span<const FichierNomme> ecrits);

} // namespace iridomel::commande
