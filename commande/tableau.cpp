#include "commande/tableau.h"

#include "calcul/chaine_michel_levy.h"
#include "calcul/dossiers_donnees.h"
#include "calcul/formats.h"
#include "calcul/listes.h"
#include "calcul/meme_fichier.h"
#include "calcul/mineraux.h"
#include "calcul/options_programme.h"
#include "calcul/textes_decimaux.h"
#include "colorimetrie/conversions.h"
#include "colorimetrie/couleurs_mineral.h"
#include "colorimetrie/moteur_cie.h"

#include <cmath>
#include <cstdlib>

#include <filesystem>
#include <system_error>

namespace iridomel::commande {

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::EcritureNombres;
using iridomel::colorimetrie::Lab;
using iridomel::colorimetrie::lab_depuis_srgb8;
using iridomel::colorimetrie::lignes_srgb8;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::sans_charte_par_retard;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::table_mineral_par_epaisseur;
using iridomel::colorimetrie::table_mineral_par_retard;
using iridomel::colorimetrie::TableMineral;

using iridomel::calcul::entre_apostrophes;
using iridomel::calcul::lit_table_mineraux;
using iridomel::calcul::Mineral;
using iridomel::calcul::mineral_nomme;
using iridomel::calcul::Resultat;
using iridomel::calcul::ResultatMineraux;

using iridomel::calcul::BandeLumiere;
using iridomel::calcul::chemin_donnee;
using iridomel::calcul::decimal_point;
using iridomel::calcul::DemandeMichelLevy;
using iridomel::calcul::DonneeTrouvee;
using iridomel::calcul::Echec;
using iridomel::calcul::ecrit_liste_interferences;
using iridomel::calcul::entete_interferences;
using iridomel::calcul::ligne_interference;
using iridomel::calcul::meme_fichier;
using iridomel::calcul::nom_fichier_arc_en_ciel;
using iridomel::calcul::nom_fichier_mineraux;
using iridomel::calcul::ResultatMichelLevy;
using iridomel::calcul::RetardCouleur;
using iridomel::calcul::SourceBlanche;
using iridomel::calcul::tableau_michel_levy;
using iridomel::calcul::taille_michel_levy;
using iridomel::calcul::TailleMichelLevy;
using iridomel::calcul::texte_canal;
using iridomel::calcul::trouve_donnee;

namespace {

// The rainbow file to read: the one named by --fichier, else the one found from anywhere
// (calcul/dossiers_donnees.h); without --fichier, a file found nowhere is told with the places
// looked in. A table whose size is refused is told that first, as the chain does.
DonneeTrouvee fichier_arc_en_ciel(const OptionsTableau& options) {
    if (options.fichier) {
        return std::filesystem::path(*options.fichier);
    }
    DonneeTrouvee r = trouve_donnee(nom_fichier_arc_en_ciel, "fichier");
    if (!r.ok() && (options.source != SourceBlanche::fichier || options.cie ||
                    !taille_michel_levy(options.retard_max, options.pas_retard).ok())) {
        // Not read, or refused before it is read: the installed path, that the reader names.
        return chemin_donnee(nom_fichier_arc_en_ciel);
    }
    return r;
}

// A listed channel as the 8-bit value a screen shows: the listed integer, clipped to 0..255.
std::uint8_t octet_liste(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    const double n = std::strtod(texte_canal(v).c_str(), nullptr);
    return static_cast<std::uint8_t>(n < 0 ? 0 : (n > 255 ? 255 : n));
}

// The CIELAB columns of a listed colour, each after a tab.
void ecrit_lab(Srgb8 couleur, std::string& sortie) {
    const Lab lab = lab_depuis_srgb8(couleur);
    for (const double v : {lab.L, lab.a, lab.b}) {
        sortie += '\t';
        sortie += decimal_point(v, 1);
    }
}

// The listing with the CIELAB columns of each listed colour after its channels.
void ecrit_liste_lab(std::span<const RetardCouleur> table, std::string& sortie) {
    sortie += entete_interferences;
    sortie += "\tL\ta\tb\r\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const RetardCouleur& l = table[i];
        sortie += ligne_interference(static_cast<std::int64_t>(i), l);
        ecrit_lab({octet_liste(l.R), octet_liste(l.G), octet_liste(l.B)}, sortie);
        sortie += "\r\n";
    }
}

// A mineral's rows by thickness: the listing's layout with the thickness (µm, two decimals) in
// the second column.
std::string liste_par_epaisseur(std::span<const Srgb8> couleurs, double pas_um, bool lab) {
    std::string sortie = "i\tépaisseur(µm)\tR\tG\tB";
    sortie += lab ? "\tL\ta\tb\r\n" : "\r\n";
    for (std::size_t i = 0; i < couleurs.size(); ++i) {
        const Srgb8 c = couleurs[i];
        sortie += std::to_string(i) + '\t' + decimal_point(static_cast<double>(i) * pas_um, 2) +
                  '\t' + std::to_string(c.r) + '\t' + std::to_string(c.g) + '\t' +
                  std::to_string(c.b);
        if (lab) {
            ecrit_lab(c, sortie);
        }
        sortie += "\r\n";
    }
    return sortie;
}

// The mineral named by --mineral, or the French reason it cannot be had.
Resultat<Mineral> mineral_demande(const std::string& nom) {
    const ResultatMineraux table = lit_table_mineraux();
    if (!table.ok()) {
        return Echec{table.erreur()};
    }
    const Mineral* m = mineral_nomme(*table, nom);
    if (m == nullptr) {
        return Echec{"--mineral : " + entre_apostrophes(nom) +
                     " n'est pas un minéral de la table des minéraux"};
    }
    return *m;
}

// The colorimetric colours as table rows: nm the retardation, R G B the 8-bit sRGB values.
ResultatMichelLevy tableau_cie(const OptionsTableau& options) {
    const TailleMichelLevy taille = taille_michel_levy(options.retard_max, options.pas_retard);
    if (!taille.ok()) {
        return Echec{taille.erreur()};
    }
    const ResultatTablesCie tables = charge_tables_cie();
    if (!tables.ok()) {
        return Echec{tables.erreur()};
    }
    const MoteurCie moteur(*tables, options.conditions);
    if (!options.mineral) {
        return lignes_srgb8(moteur.table_srgb8(options.retard_max, options.pas_retard),
                            options.pas_retard);
    }
    const Resultat<Mineral> mineral = mineral_demande(*options.mineral);
    if (!mineral.ok()) {
        return Echec{mineral.erreur()};
    }
    const std::string sans_charte = sans_charte_par_retard(*mineral, EcritureNombres::point);
    if (!sans_charte.empty()) {
        return Echec{"--mineral : " + sans_charte +
                     ", donnez-les par épaisseur avec --epaisseur-max"};
    }
    const TableMineral t =
        table_mineral_par_retard(moteur, *mineral, options.retard_max, options.pas_retard);
    if (!t.ok()) {
        return Echec{"--mineral : " + t.erreur()};
    }
    return lignes_srgb8(*t, options.pas_retard);
}

// A mineral's rows by thickness, listed.
ResultatTableau tableau_par_epaisseur(const OptionsTableau& options) {
    const Resultat<Mineral> mineral = mineral_demande(options.mineral.value_or(""));
    if (!mineral.ok()) {
        return Echec{mineral.erreur()};
    }
    const ResultatTablesCie tables = charge_tables_cie();
    if (!tables.ok()) {
        return Echec{tables.erreur()};
    }
    const MoteurCie moteur(*tables, options.conditions);
    const TableMineral t = table_mineral_par_epaisseur(
        moteur, *mineral, options.epaisseur_max_um.value_or(0), options.pas_epaisseur_um);
    if (!t.ok()) {
        return Echec{"--epaisseur-max : " + t.erreur()};
    }
    return liste_par_epaisseur(*t, options.pas_epaisseur_um, options.lab);
}

} // namespace

ResultatTableau calcule_tableau(const OptionsTableau& options) {
    if (options.cie && options.epaisseur_max_um) {
        return tableau_par_epaisseur(options);
    }
    DemandeMichelLevy demande;
    demande.source = options.source;
    const DonneeTrouvee fichier = fichier_arc_en_ciel(options);
    demande.fichier = fichier.valeur().string();
    demande.retard_max = options.retard_max;
    demande.pas_retard = options.pas_retard;
    if (options.monochromatique) {
        demande.bande = BandeLumiere{options.centre, options.largeur};
    }
    if (!fichier.ok()) {
        return Echec{fichier.erreur()};
    }
    const ResultatMichelLevy calcul =
        options.cie ? tableau_cie(options) : tableau_michel_levy(demande);
    if (!calcul.ok()) {
        return Echec{calcul.erreur()};
    }
    std::string liste;
    if (options.lab) {
        ecrit_liste_lab(*calcul, liste);
    } else {
        ecrit_liste_interferences(*calcul, "\r\n", liste);
    }
    return liste;
}

std::string sortie_sur_une_donnee(const OptionsTableau& options) {
    if (!options.sortie) {
        return {};
    }
    const std::string refus = "--sortie : " + entre_apostrophes(*options.sortie) + " est ";
    if (!options.cie && !options.indices && options.source == SourceBlanche::fichier) {
        if (const DonneeTrouvee arc = fichier_arc_en_ciel(options);
            arc.ok() && meme_fichier(*options.sortie, arc.valeur().string())) {
            return refus + "le fichier arc-en-ciel lu : il serait remplacé";
        }
    }
    if (options.indices || options.mineral) {
        if (const DonneeTrouvee table = trouve_donnee(nom_fichier_mineraux, "table des minéraux");
            table.ok() && meme_fichier(*options.sortie, table.valeur().string())) {
            return refus + "la table des minéraux lue : elle serait remplacée";
        }
    }
    return {};
}

} // namespace iridomel::commande
