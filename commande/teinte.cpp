#include "commande/teinte.h"

#include "colorimetrie/cache_teintes.h"
#include "colorimetrie/couleurs_mineral.h"
#include "colorimetrie/rapport_teinte.h"
#include "colorimetrie/tables_cie.h"
#include "colorimetrie/teintes_mineral.h"

#include "calcul/dossiers_donnees.h"
#include "calcul/options_programme.h"

namespace iridomel::commande {

using iridomel::colorimetrie::analyse_teinte;
using iridomel::colorimetrie::AnalyseTeinte;
using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::dossier_cache_teintes;
using iridomel::colorimetrie::dossier_colord;
using iridomel::colorimetrie::EcritureNombres;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::rapport_teinte;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::sans_charte_par_retard;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::teintes_anormales;
using iridomel::colorimetrie::teintes_du_mineral;
using iridomel::colorimetrie::teintes_en_cache;
using iridomel::colorimetrie::TeintesConditions;
using iridomel::colorimetrie::TeintesMineral;

using iridomel::calcul::Dispersion;

using iridomel::calcul::Echec;
using iridomel::calcul::entre_apostrophes;
using iridomel::calcul::lit_mineraux;
using iridomel::calcul::lit_table_mineraux;
using iridomel::calcul::Mineral;
using iridomel::calcul::mineral_nomme;
using iridomel::calcul::ResultatMineraux;

ResultatMineralOption mineral_de_l_option(const std::vector<Mineral>& table, std::string_view nom) {
    const Mineral* grain = mineral_nomme(table, nom);
    if (!grain) {
        return Echec{"--mineral : " + entre_apostrophes(nom) +
                     " n'est pas un minéral de la table des minéraux"};
    }
    if (!(grain->birefringence_max > 0)) {
        return Echec{"--mineral : " + grain->nom +
                     " est sans biréfringence (isotrope) : il ne donne pas d'épaisseur"};
    }
    return grain;
}

TeintesMineral teintes_de_l_option(const MoteurCie& moteur, const Mineral& grain,
                                   const TeintesConditions& communes) {
    TeintesMineral propres = teintes_du_mineral(moteur, grain, communes);
    if (!propres.ok()) {
        const std::string sans_charte = sans_charte_par_retard(grain, EcritureNombres::point);
        return Echec{"--mineral : " + (sans_charte.empty() ? propres.erreur() : sans_charte) +
                     " (iridomel-tableau --epaisseur-max liste ses couleurs par épaisseur)"};
    }
    return propres;
}

SourcesTeinte sources_par_defaut() {
    return {dossier_colord(), {}, dossier_cache_teintes()};
}

ResultatTeinte reponse_teinte(Srgb8 couleur, const ConditionsCie& conditions,
                              const ParametresTeinte& parametres, const SourcesTeinte& sources,
                              std::string_view mineral, std::span<const std::string> notes) {
    const ResultatTablesCie tables = charge_tables_cie(sources.dossier_cie);
    if (!tables.ok()) {
        return Echec{tables.erreur()};
    }
    const ResultatMineraux mineraux = sources.table_mineraux.empty()
                                          ? lit_table_mineraux()
                                          : lit_mineraux(sources.table_mineraux);
    if (!mineraux.ok()) {
        return Echec{mineraux.erreur()};
    }
    const Mineral* grain = nullptr;
    if (!mineral.empty()) {
        const ResultatMineralOption m = mineral_de_l_option(mineraux.valeur(), mineral);
        if (!m.ok()) {
            return Echec{m.erreur()};
        }
        grain = m.valeur();
    }
    const TeintesConditions communes = teintes_en_cache(*tables, conditions, sources.cache);
    if (grain != nullptr && grain->dispersion != Dispersion::absente) {
        // The grain's own chart.
        const TeintesMineral propres =
            teintes_de_l_option(MoteurCie(*tables, conditions), *grain, communes);
        if (!propres.ok()) {
            return Echec{propres.erreur()};
        }
        return rapport_teinte(analyse_teinte(couleur, *propres, parametres, *mineraux), notes,
                              grain);
    }
    AnalyseTeinte analyse = analyse_teinte(couleur, communes, parametres, *mineraux);
    if (grain == nullptr && analyse.aucune_proche) {
        analyse.anormales = teintes_anormales(couleur, MoteurCie(*tables, conditions), *mineraux,
                                              parametres, communes.ordres);
    }
    return rapport_teinte(analyse, notes, grain);
}

} // namespace iridomel::commande
