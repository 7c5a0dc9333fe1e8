#include "charte/couleurs_charte.h"

#include "calcul/chaine_michel_levy.h"
#include "calcul/dossiers_donnees.h"
#include "colorimetrie/couleurs_mineral.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/ordres_teintes.h"
#include "colorimetrie/tables_cie.h"

#include <algorithm>
#include <cmath>

namespace iridomel::charte {

using iridomel::colorimetrie::texte_conditions;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ordres_des_conditions;
using iridomel::colorimetrie::ordres_du_mineral;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::table_mineral_par_retard;
using iridomel::colorimetrie::TableMineral;
using iridomel::colorimetrie::TablesCie;
using iridomel::colorimetrie::texte_dispersion_mineral;
using iridomel::colorimetrie::texte_vision;
using iridomel::colorimetrie::Vision;

using iridomel::calcul::de_mineral;
using iridomel::calcul::DemandeMichelLevy;
using iridomel::calcul::DonneeTrouvee;
using iridomel::calcul::Echec;
using iridomel::calcul::nom_fichier_arc_en_ciel;
using iridomel::calcul::ResultatMichelLevy;
using iridomel::calcul::RetardCouleur;
using iridomel::calcul::SourceBlanche;
using iridomel::calcul::tableau_michel_levy;
using iridomel::calcul::trouve_donnee;

namespace {

std::uint8_t octet(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0));
}

ResultatCouleursCharte couleurs_du_tableau(const OptionsCharte& o, std::int32_t retard_max) {
    DemandeMichelLevy demande;
    demande.source =
        o.couleurs == CouleursCharte::fichier ? SourceBlanche::fichier : SourceBlanche::calculs;
    demande.fichier = o.fichier;
    if (demande.source == SourceBlanche::fichier && o.fichier.empty()) {
        const DonneeTrouvee trouve = trouve_donnee(nom_fichier_arc_en_ciel, "fichier");
        if (!trouve.ok()) {
            return Echec{trouve.erreur()};
        }
        demande.fichier = trouve.valeur().string();
    }
    demande.retard_max = retard_max;
    demande.pas_retard = 1;
    const ResultatMichelLevy table = tableau_michel_levy(demande);
    if (!table.ok()) {
        return Echec{table.erreur()};
    }
    CouleursColonnes r;
    r.couleurs.reserve(table.valeur().size());
    for (const RetardCouleur& ligne : table.valeur()) {
        r.couleurs.push_back({octet(ligne.R), octet(ligne.G), octet(ligne.B)});
    }
    return r;
}

} // namespace

ResultatCouleursCharte couleurs_charte(const OptionsCharte& o,
                                       std::shared_ptr<const TablesCie> tables) {
    // The classic figure's columns stop at the whole nm under its edge; a Raith–Sørensen pixel
    // may round up to the whole nm over its corner.
    const double bord = std::max(0.0, retard_max_figure(o));
    const auto retard_max = static_cast<std::int32_t>(
        o.type == TypeCharte::raith_sorensen ? std::ceil(bord - 1e-9) : std::floor(bord));
    if (o.couleurs != CouleursCharte::cie) {
        return couleurs_du_tableau(o, retard_max);
    }
    if (!tables) {
        const ResultatTablesCie lu = charge_tables_cie();
        if (!lu.ok()) {
            return Echec{lu.erreur()};
        }
        tables = lu.valeur();
    }
    const MoteurCie moteur(tables, o.conditions);
    CouleursColonnes r;
    if (o.mineral_propre && o.type == TypeCharte::michel_levy) {
        TableMineral t = table_mineral_par_retard(moteur, *o.mineral_propre, retard_max, 1);
        if (!t.ok()) {
            return Echec{"--mineral : " + t.erreur()};
        }
        r.couleurs = std::move(t).valeur();
        r.ordres = ordres_du_mineral(moteur, *o.mineral_propre);
    } else {
        r.couleurs = moteur.table_srgb8(retard_max, 1);
        r.ordres = ordres_des_conditions(tables, o.conditions);
    }
    return r;
}

namespace {

std::string legende_des_couleurs(const OptionsCharte& o) {
    switch (o.couleurs) {
    case CouleursCharte::fichier:
        return "Tableau de Michel-Lévy, lumière blanche du fichier arc-en-ciel";
    case CouleursCharte::calculs:
        return "Tableau de Michel-Lévy, lumière blanche calculée";
    case CouleursCharte::cie:
        break;
    }
    std::string t = texte_conditions(o.conditions);
    if (o.mineral_propre && o.type == TypeCharte::michel_levy) {
        t += ", couleurs propres " + de_mineral(o.mineral_propre->nom) + " (" +
             texte_dispersion_mineral(*o.mineral_propre) + ", retard à 589,3 nm)";
    }
    return t;
}

} // namespace

std::string legende_charte(const OptionsCharte& o) {
    std::string t = legende_des_couleurs(o);
    if (o.vision != Vision::normale) {
        t += ", ";
        t += texte_vision(o.vision);
    }
    // The names painted are Newton's (donnees/teintes-newton.tsv): a figure shown without the
    // data file beside it still says where they come from.
    if (!o.teintes.empty()) {
        t += ", noms des teintes de Newton (Opticks, 1730)";
    }
    return t;
}

} // namespace iridomel::charte
