#include "tableau.h"

#include "calcul/arc_en_ciel.h"
#include "calcul/filtre_bande.h"
#include "calcul/lecteur_arc_en_ciel.h"
#include "calcul/listes.h"
#include "calcul/michel_levy.h"

#include <vector>

ResultatTableau calcule_tableau(const OptionsTableau& options) {
    ResultatTableau r;
    // The size first: a refused table must not cost a file read.
    const TailleMichelLevy taille = taille_michel_levy(options.retard_max, options.pas_retard);
    if (!taille.ok()) {
        r.erreur = taille.erreur;
        return r;
    }

    constexpr std::int32_t lambda_min = 400;
    constexpr std::int32_t lambda_max = 800;
    Tab_Spectre blanc(lambda_max - lambda_min + 1);
    if (options.source == SourceBlanche::fichier) {
        std::vector<std::string> lignes;
        const ResultatLecture lu =
            lit_arc_en_ciel(options.fichier, lignes, lambda_min, lambda_max, blanc);
        if (!lu.ok()) {
            r.erreur = lu.message;
            return r;
        }
    } else {
        calcule_arc_en_ciel(blanc);
    }

    Tab_Spectre incident = blanc;
    ModeLumiere mode = ModeLumiere::blanche;
    if (options.monochromatique) {
        filtre_bande(blanc, incident, options.centre, options.largeur);
        mode = ModeLumiere::monochromatique;
    }

    Tab_RetardCouleur table(static_cast<std::size_t>(taille.lignes));
    calcule_michel_levy(options.retard_max, options.pas_retard, incident, table, mode);
    ecrit_liste_interferences(table, "\r\n", r.liste);
    return r;
}
