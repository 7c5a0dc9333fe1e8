#include "calcul/chaine_michel_levy.h"

#include "calcul/arc_en_ciel.h"
#include "calcul/filtre_bande.h"

#include <string>

namespace iridomel::calcul {

ResultatLecture blanc_du_fichier(const std::string& fichier, std::vector<std::string>& lignes,
                                 Tab_Spectre& blanc) {
    blanc.assign(lignes_spectre_blanc, LigneSpectre{});
    return lit_arc_en_ciel(fichier, lignes, premier_nm_arc_en_ciel, dernier_nm_arc_en_ciel, blanc);
}

void blanc_calcule(Tab_Spectre& blanc) {
    blanc.assign(lignes_spectre_blanc, LigneSpectre{});
    calcule_arc_en_ciel(blanc);
}

ResultatMichelLevy tableau_michel_levy(const DemandeMichelLevy& demande) {
    const TailleMichelLevy taille = taille_michel_levy(demande.retard_max, demande.pas_retard);
    if (!taille.ok()) {
        return Echec{taille.erreur()};
    }

    Tab_Spectre blanc;
    if (demande.source == SourceBlanche::fichier) {
        std::vector<std::string> lignes;
        const ResultatLecture lu = blanc_du_fichier(demande.fichier, lignes, blanc);
        if (!lu.ok()) {
            return Echec{lu.erreur().message};
        }
    } else {
        blanc_calcule(blanc);
    }

    Tab_Spectre incident = blanc;
    ModeLumiere mode = ModeLumiere::blanche;
    if (demande.bande) {
        // A band that keeps no wavelength (no width, or outside the spectrum) would give a
        // table all black, as if it were one.
        const bool lumiere =
            filtre_bande(blanc, incident, demande.bande->centre, demande.bande->largeur) > 0;
        mode = ModeLumiere::monochromatique;
        if (!lumiere) {
            return Echec{"La bande de " + std::to_string(demande.bande->largeur) +
                         " nm centrée sur " + std::to_string(demande.bande->centre) +
                         " nm ne garde aucune longueur d'onde du spectre blanc (" +
                         std::to_string(premier_nm_arc_en_ciel) + " à " +
                         std::to_string(dernier_nm_arc_en_ciel) + " nm, largeur positive)."};
        }
    }

    Tab_RetardCouleur table(static_cast<std::size_t>(*taille));
    calcule_michel_levy(demande.retard_max, demande.pas_retard, incident, table, mode);
    return table;
}

} // namespace iridomel::calcul
