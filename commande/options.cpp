#include "commande/options.h"

#include "calcul/dossier_installe.h"
#include "calcul/options_programme.h"
#include "calcul/textes_entiers.h"
#include "colorimetrie/options_conditions.h"
#include "commande/options_nombres.h"

#include <array>

namespace iridomel::commande {

using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::option_illuminant;
using iridomel::colorimetrie::option_polariseurs;
using iridomel::colorimetrie::option_sans_adaptation;

using iridomel::calcul::DescripteurOption;
using iridomel::calcul::Echec;
using iridomel::calcul::entier_strict;
using iridomel::calcul::entre_apostrophes;
using iridomel::calcul::ErreurEntier;
using iridomel::calcul::GenreValeur;
using iridomel::calcul::LectureLigne;
using iridomel::calcul::LigneCommande;
using iridomel::calcul::lit_ligne;
using iridomel::calcul::SourceBlanche;
using iridomel::calcul::texte_aide;

namespace {

// What the reading fills: the options, and the last option given that only the CIE colours take.
struct LectureTableau {
    OptionsTableau o;
    std::string option_cie;
    std::string option_retard;    // the last of --max, --pas given
    std::string option_epaisseur; // the last of --epaisseur-max, --pas-epaisseur given
    ConditionsCie& conditions() { return o.conditions; }
};

using Valeurs = std::span<const std::string_view>;

// A strict integer text (decimal, or hexadecimal after $, x, 0x), without blanks.
std::string entier(std::string_view option, std::string_view texte, std::int32_t& n) {
    // No blank on either side, as for the other programs' numbers (the integer reading itself
    // skips leading spaces, for the first window's fields).
    if (!texte.empty() && (texte.front() == ' ' || texte.back() == ' ')) {
        return std::string(option) + " : " + ErreurEntier(texte).what();
    }
    try {
        n = entier_strict(texte);
    } catch (const ErreurEntier& e) {
        return std::string(option) + " : " + e.what();
    }
    return {};
}

// --source fichier|calculs, and --couleurs, which also takes cie: both name the colours listed.
std::string couleurs(LectureTableau& l, std::string_view mot) {
    l.o.cie = mot == "cie";
    if (!l.o.cie) {
        l.o.source = mot == "fichier" ? SourceBlanche::fichier : SourceBlanche::calculs;
    }
    return {};
}

using Option = DescripteurOption<LectureTableau>;
constexpr auto aucune = GenreValeur::aucune, texte = GenreValeur::texte, mot = GenreValeur::mot,
               nombre = GenreValeur::nombre;

const std::array options{
    Option{"--source", mot, "fichier|calculs",
           "lumière blanche lue dans le fichier arc-en-ciel ou\n"
           "calculée (par défaut : fichier)",
           [](LectureTableau& l, Valeurs v) { return couleurs(l, v[0]); }},
    Option{"--fichier", texte, "CHEMIN",
           "fichier arc-en-ciel lu avec --source fichier\n"
           "(par défaut : rgb-arc-en-ciel.txt du dossier courant,\n"
           "sinon celui du dossier du programme, de\n"
           "../share/iridomel à côté de lui, ou celui installé\n"
           "dans " IRIDOMEL_DOSSIER_DONNEES ")",
           [](LectureTableau& l, Valeurs v) {
               l.o.fichier = std::string(v[0]);
               return std::string();
           }},
    Option{"--max", nombre, "N", "retard maximum en nm (par défaut : 3000)",
           [](LectureTableau& l, Valeurs v) {
               l.option_retard = "--max";
               return entier("--max", v[0], l.o.retard_max);
           }},
    Option{"--pas", nombre, "N",
           "pas de retard en nm, non nul ; un pas négatif compte\n"
           "vers un --max négatif (par défaut : 10)",
           [](LectureTableau& l, Valeurs v) {
               l.option_retard = "--pas";
               return entier("--pas", v[0], l.o.pas_retard);
           }},
    Option{"--mono", nombre, "CENTRE LARGEUR",
           "lumière monochromatique : bande de LARGEUR nm\n"
           "centrée sur CENTRE nm (pas avec --couleurs cie)",
           [](LectureTableau& l, Valeurs v) {
               std::string erreur = entier("--mono", v[0], l.o.centre);
               if (erreur.empty()) {
                   erreur = entier("--mono", v[1], l.o.largeur);
               }
               l.o.monochromatique = erreur.empty();
               return erreur;
           }},
    Option{"--couleurs", mot, "fichier|calculs|cie",
           "fichier, calculs : comme --source ; cie : couleurs\n"
           "colorimétriques (observateur CIE 1931 2°, tables de\n"
           "colord-data), R G B en sRGB 8 bits (par défaut :\n"
           "fichier)",
           [](LectureTableau& l, Valeurs v) { return couleurs(l, v[0]); }},
    option_illuminant<LectureTableau>("illuminant des couleurs cie : A, B, C, D50, D55, D65,\n"
                                      "D93, E, F1 à F12, ou corps-noir:T, radiateur de\n"
                                      "Planck à T kelvins, de 1000 à 25000 (par défaut : D65)"),
    option_polariseurs<LectureTableau>("polariseurs des couleurs cie, lame à 45° (par\n"
                                       "défaut : croises)"),
    option_sans_adaptation<LectureTableau>("couleurs cie sans adaptation de Bradford du blanc\n"
                                           "de l'illuminant vers D65"),
    Option{"--mineral", texte, "NOM",
           "couleurs cie propres au minéral NOM de la table,\n"
           "avec la dispersion de sa biréfringence ; lignes par\n"
           "retard à 589.3 nm (--max, --pas)",
           [](LectureTableau& l, Valeurs v) {
               if (v[0].find_first_not_of(" \t") == std::string_view::npos) {
                   return std::string("--mineral : nom de minéral vide");
               }
               l.o.mineral = std::string(v[0]);
               l.option_cie = "--mineral";
               return std::string();
           }},
    Option{"--epaisseur-max", nombre, "E",
           "avec --mineral, lignes par épaisseur de 0 à E µm au\n"
           "lieu du retard, la deuxième colonne l'épaisseur en µm",
           [](LectureTableau& l, Valeurs v) {
               double e = 0;
               std::string erreur = decimal("--epaisseur-max", v[0], 0, 100000, "0 à 100000", e);
               l.o.epaisseur_max_um = e;
               l.option_epaisseur = "--epaisseur-max";
               return erreur;
           }},
    Option{"--pas-epaisseur", nombre, "P",
           "pas des lignes par épaisseur en µm, positif (par\n"
           "défaut : 0.1)",
           [](LectureTableau& l, Valeurs v) {
               l.option_epaisseur = "--pas-epaisseur";
               std::string erreur = decimal("--pas-epaisseur", v[0], 0.001, 1000, "0.001 à 1000",
                                            l.o.pas_epaisseur_um);
               return erreur;
           }},
    Option{"--lab", aucune, "",
           "ajoute les colonnes L, a et b (CIELAB, blanc D65,\n"
           "une décimale) de la couleur listée en sRGB 8 bits",
           [](LectureTableau& l, Valeurs) {
               l.o.lab = true;
               return std::string();
           }},
    Option{"--sortie", texte, "FICHIER",
           "écrit le tableau dans FICHIER au lieu de la sortie\n"
           "standard ; le fichier n'est remplacé qu'une fois\n"
           "le tableau entièrement écrit",
           [](LectureTableau& l, Valeurs v) {
               if (v[0].empty()) {
                   return std::string("--sortie : le nom de fichier est vide");
               }
               l.o.sortie = std::string(v[0]);
               return std::string();
           }},
    Option{"--indices", texte, "NOM",
           "au lieu du tableau, les indices principaux du minéral\n"
           "NOM de la table, de 360 à 830 nm tous les 10 nm,\n"
           "et sa biréfringence (six décimales, lignes LF)",
           [](LectureTableau& l, Valeurs v) {
               if (v[0].find_first_not_of(" \t") == std::string_view::npos) {
                   return std::string("--indices : nom de minéral vide");
               }
               l.o.indices = std::string(v[0]);
               return std::string();
           }},
    Option{"--help", aucune, "", "affiche cette aide",
           [](LectureTableau& l, Valeurs) {
               l.o.action = OptionsTableau::Action::aide;
               return std::string();
           },
           true},
    Option{"--version", aucune, "", "affiche la version",
           [](LectureTableau& l, Valeurs) {
               l.o.action = OptionsTableau::Action::version;
               return std::string();
           },
           true},
};

const LigneCommande<LectureTableau> ligne{
    "Usage : iridomel-tableau [OPTION]...\n"
    "Calcule le tableau des teintes de Michel-Lévy et l'écrit, une ligne par retard,\n"
    "au format de la liste des interférences (colonnes séparées par des tabulations,\n"
    "lignes terminées par CR LF).\n",
    options,
    "Les nombres sont des entiers décimaux, ou hexadécimaux après l'un des préfixes\n"
    "$, x, X, 0x ou 0X ; un signe + ou - peut les précéder (-$1F vaut -31). Les\n"
    "épaisseurs (--epaisseur-max, --pas-epaisseur) ont une virgule ou un point.\n"
    "Les mots (fichier, cie, D65, croises…) s'écrivent avec ou sans accents, en\n"
    "majuscules ou en minuscules. Les nombres écrits (L, a, b) ont un point décimal.\n"
    "Code de sortie : 0 en cas de succès, 2 en cas d'erreur.\n"};

} // namespace

ResultatOptions analyse_options(std::span<const std::string_view> arguments) {
    LectureTableau l;
    const LectureLigne lu = lit_ligne(ligne, arguments, l);
    if (!lu.ok()) {
        return Echec{lu.erreur()};
    }
    const OptionsTableau& o = l.o;
    if (o.action != OptionsTableau::Action::tableau) {
        return o;
    }
    // A band belongs to the white light of the file or of the computation; the conditions
    // belong to the colorimetric colours.
    if (!lu->empty()) {
        return Echec{"argument inattendu " + entre_apostrophes(lu->front())};
    }
    if (o.cie && o.monochromatique) {
        return Echec{"--mono ne s'applique pas à --couleurs cie : une bande de lumière ne vaut "
                     "que pour les couleurs fichier ou calculs"};
    }
    if (!o.cie && !l.option_cie.empty()) {
        return Echec{l.option_cie + " ne s'applique qu'avec --couleurs cie"};
    }
    if (!o.mineral && !l.option_epaisseur.empty()) {
        return Echec{l.option_epaisseur + " ne s'applique qu'avec --mineral"};
    }
    if (!o.epaisseur_max_um && !l.option_epaisseur.empty()) {
        return Echec{"--pas-epaisseur ne s'applique qu'avec --epaisseur-max"};
    }
    if (o.epaisseur_max_um && !l.option_retard.empty()) {
        return Echec{l.option_retard + " compte les lignes par retard : il ne s'applique pas avec "
                                       "--epaisseur-max (lignes par épaisseur, --pas-epaisseur)"};
    }
    return o;
}

std::string texte_aide() {
    return texte_aide(ligne);
}

} // namespace iridomel::commande
