#include "commande/fichiers_distincts.h"

#include "calcul/meme_fichier.h"
#include "calcul/options_programme.h"

namespace iridomel::commande {

using iridomel::calcul::entre_apostrophes;
using iridomel::calcul::meme_fichier;

std::string fichiers_confondus(std::span<const FichierNomme> lus,
                               std::span<const FichierNomme> ecrits) {
    for (std::size_t i = 0; i < ecrits.size(); ++i) {
        const FichierNomme& s = ecrits[i];
        if (s.nom.empty()) {
            continue;
        }
        for (const FichierNomme& l : lus) {
            if (!l.nom.empty() && meme_fichier(s.nom, l.nom)) {
                return std::string(s.option) + " : " + entre_apostrophes(s.nom) +
                       " est la photo de " + std::string(l.option) + " : elle serait remplacée";
            }
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (!ecrits[j].nom.empty() && meme_fichier(s.nom, ecrits[j].nom)) {
                return std::string(s.option) + " : " + entre_apostrophes(s.nom) +
                       " est déjà le fichier de " + std::string(ecrits[j].option);
            }
        }
    }
    return {};
}

} // namespace iridomel::commande
