#include "commande/arguments_charte.h"

#include "calcul/options_programme.h"
#include "calcul/textes_decimaux.h"
#include "charte/textes_nombres.h"
#include "colorimetrie/options_conditions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

namespace iridomel::commande {

using iridomel::charte::CouleursCharte;
using iridomel::charte::format_du_chemin;
using iridomel::charte::FormatExport;
using iridomel::charte::OptionsCharte;
using iridomel::charte::Papier;
using iridomel::charte::retard_max_figure;
using iridomel::charte::taille_papier;
using iridomel::charte::texte_court;
using iridomel::charte::TypeCharte;

using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::lit_vision;
using iridomel::colorimetrie::option_illuminant;
using iridomel::colorimetrie::option_polariseurs;
using iridomel::colorimetrie::option_sans_adaptation;

using iridomel::calcul::DescripteurOption;
using iridomel::calcul::Echec;
using iridomel::calcul::entre_apostrophes;
using iridomel::calcul::GenreValeur;
using iridomel::calcul::LectureLigne;
using iridomel::calcul::LigneCommande;
using iridomel::calcul::lit_ligne;
using iridomel::calcul::Mineral;
using iridomel::calcul::mot_choisi;
using iridomel::calcul::mot_replie;
using iridomel::calcul::nombre_option;
using iridomel::calcul::nombre_point;
using iridomel::calcul::texte_aide;

namespace {

// Below this a figure has no room for its plot.
constexpr int cote_min_px = 200;
constexpr int cote_max_px = 20000;
// A raster figure past this takes more than 400 MB of memory.
constexpr double pixels_max_png = 100e6;

// What the reading fills: the arguments, and what the checks after it need to know.
struct LectureCharte {
    ArgumentsCharte a;
    std::string option_cie;
    bool largeur_donnee = false, hauteur_donnee = false, papier = false;
    bool epaisseur_donnee = false, fichier_donne = false;
    bool retard_max_donne = false, biref_max_donnee = false;
    Papier feuille = Papier::A4;
    double dpi = 300;
    ConditionsCie& conditions() { return a.options.conditions; }
};

using Valeurs = std::span<const std::string_view>;

// A number within [min, max], with a comma or a point.
std::string nombre_entre(std::string_view option, std::string_view texte, double min, double max,
                         double& v) {
    const std::optional<double> lu = nombre_option(texte);
    if (!lu) {
        return std::string(option) + " : " + entre_apostrophes(texte) + " n'est pas un nombre";
    }
    if (*lu < min || *lu > max) {
        return std::string(option) + " : " + entre_apostrophes(texte) + " hors de " +
               nombre_point(min) + " à " + nombre_point(max);
    }
    v = *lu;
    return {};
}

std::string entier_entre(std::string_view option, std::string_view texte, int min, int max,
                         int& v) {
    double d = 0;
    std::string erreur = nombre_entre(option, texte, min, max, d);
    if (erreur.empty() && d != std::floor(d)) {
        erreur = std::string(option) + " attend un nombre entier";
    }
    if (erreur.empty()) {
        v = static_cast<int>(d);
    }
    return erreur;
}

std::vector<std::string> decoupe_noms(std::string_view liste) {
    std::vector<std::string> noms;
    while (true) {
        const std::size_t virgule = liste.find(',');
        std::string_view nom = liste.substr(0, virgule);
        while (!nom.empty() && nom.front() == ' ') {
            nom.remove_prefix(1);
        }
        while (!nom.empty() && nom.back() == ' ') {
            nom.remove_suffix(1);
        }
        noms.emplace_back(nom);
        if (virgule == std::string_view::npos) {
            return noms;
        }
        liste.remove_prefix(virgule + 1);
    }
}

using Option = DescripteurOption<LectureCharte>;
constexpr auto aucune = GenreValeur::aucune, texte = GenreValeur::texte, mot = GenreValeur::mot,
               nombre = GenreValeur::nombre;

const std::array options{
    Option{"--sortie", texte, "FICHIER",
           "fichier écrit (.png, .svg ou .pdf) ; il n'est remplacé\n"
           "qu'une fois la figure entièrement écrite",
           [](LectureCharte& l, Valeurs v) {
               l.a.sortie = v[0];
               return std::string();
           }},
    Option{"--type", mot, "michel-levy|raith-sorensen",
           "michel-levy : retard en abscisse, droites de\n"
           "biréfringence ; raith-sorensen : biréfringence en\n"
           "abscisse, chaque point de la couleur de son retard\n"
           "(par défaut : michel-levy)",
           [](LectureCharte& l, Valeurs v) {
               l.a.options.type =
                   v[0] == "raith-sorensen" ? TypeCharte::raith_sorensen : TypeCharte::michel_levy;
               return std::string();
           }},
    Option{"--retard-max", nombre, "NM",
           "retard maximum en nm, de 100 à 50000\n"
           "(par défaut : 2000 ; pas avec raith-sorensen)",
           [](LectureCharte& l, Valeurs v) {
               l.retard_max_donne = true;
               return nombre_entre("--retard-max", v[0], 100, 50000, l.a.options.retard_max);
           }},
    Option{"--biref-max", nombre, "DN",
           "biréfringence maximum de la figure raith-sorensen,\n"
           "de 0.001 à 0.5 (par défaut : 0.05)",
           [](LectureCharte& l, Valeurs v) {
               l.biref_max_donnee = true;
               return nombre_entre("--biref-max", v[0], 0.001, 0.5, l.a.options.birefringence_max);
           }},
    Option{"--epaisseur-max", nombre, "UM",
           "épaisseur maximum en µm, de 1 à 1000 (par défaut : 50)",
           [](LectureCharte& l, Valeurs v) {
               return nombre_entre("--epaisseur-max", v[0], 1, 1000, l.a.options.epaisseur_max_um);
           }},
    Option{"--epaisseur", nombre, "UM",
           "épaisseur de la lame mise en évidence, 0 pour aucune\n"
           "(par défaut : 30)",
           [](LectureCharte& l, Valeurs v) {
               l.epaisseur_donnee = true;
               return nombre_entre("--epaisseur", v[0], 0, 1000, l.a.options.epaisseur_um);
           }},
    Option{"--couleurs", mot, "cie|fichier|calculs",
           "couleurs colorimétriques, ou tableau de la lumière\n"
           "blanche du fichier arc-en-ciel ou calculée\n"
           "(par défaut : cie)",
           [](LectureCharte& l, Valeurs v) {
               l.a.options.couleurs = v[0] == "cie"       ? CouleursCharte::cie
                                      : v[0] == "fichier" ? CouleursCharte::fichier
                                                          : CouleursCharte::calculs;
               return std::string();
           }},
    Option{"--fichier", texte, "CHEMIN",
           "fichier arc-en-ciel lu avec --couleurs fichier\n"
           "(par défaut : rgb-arc-en-ciel.txt du dossier courant,\n"
           "sinon celui du dossier du programme, de\n"
           "../share/iridomel à côté de lui ou celui installé)",
           [](LectureCharte& l, Valeurs v) {
               l.a.options.fichier = v[0];
               l.fichier_donne = true;
               return std::string();
           }},
    option_illuminant<LectureCharte>("illuminant des couleurs cie : A, B, C, D50, D55, D65,\n"
                                     "D93, E, F1 à F12, ou corps-noir:T, radiateur de\n"
                                     "Planck à T kelvins, de 1000 à 25000 (par défaut : D65)"),
    option_polariseurs<LectureCharte>("polariseurs des couleurs cie (par défaut : croises)"),
    option_sans_adaptation<LectureCharte>("pas d'adaptation du blanc de l'illuminant à D65"),
    Option{"--vision", mot, "normale|deuteranope|protanope|tritanope",
           "la figure telle qu'un dichromate la voit (Machado,\n"
           "Oliveira et Fernandes 2009) ; par défaut : normale",
           [](LectureCharte& l, Valeurs v) {
               l.a.options.vision = *lit_vision(v[0]); // a word of the list
               return std::string();
           }},
    Option{"--mineraux", texte, "tous|aucun|NOM,NOM,...",
           "minéraux nommés (par défaut : tous ceux de la table)",
           [](LectureCharte& l, Valeurs v) {
               SelectionMineraux& m = l.a.mineraux;
               m = {};
               if (const std::optional<std::string_view> choix = mot_choisi(v[0], "tous|aucun")) {
                   m.genre = *choix == "tous" ? SelectionMineraux::Genre::tous
                                              : SelectionMineraux::Genre::aucun;
                   return std::string();
               }
               m.genre = SelectionMineraux::Genre::liste;
               m.noms = decoupe_noms(v[0]);
               if (std::any_of(m.noms.begin(), m.noms.end(),
                               [](const std::string& n) { return n.empty(); })) {
                   return "--mineraux : nom de minéral vide dans " + entre_apostrophes(v[0]);
               }
               return std::string();
           }},
    Option{"--mineral", texte, "NOM",
           "fond dans les couleurs propres du minéral NOM de la\n"
           "table, avec la dispersion de sa biréfringence (retard\n"
           "à 589.3 nm ; --type michel-levy, couleurs cie)",
           [](LectureCharte& l, Valeurs v) {
               if (v[0].find_first_not_of(" \t") == std::string_view::npos) {
                   return std::string("--mineral : nom de minéral vide");
               }
               l.a.mineral_propre = std::string(v[0]);
               l.option_cie = "--mineral";
               return std::string();
           }},
    Option{"--noms-teintes", aucune, "",
           "nomme les teintes le long du tracé, du premier au\n"
           "troisième ordre (table des couleurs de Newton)",
           [](LectureCharte& l, Valeurs) {
               l.a.noms_teintes = true;
               return std::string();
           }},
    Option{"--largeur", nombre, "PX", "largeur en pixels, de 200 à 20000 (avec --hauteur)",
           [](LectureCharte& l, Valeurs v) {
               l.largeur_donnee = true;
               return entier_entre("--largeur", v[0], cote_min_px, cote_max_px, l.a.taille.largeur);
           }},
    Option{"--hauteur", nombre, "PX", "hauteur en pixels, de 200 à 20000 (avec --largeur)",
           [](LectureCharte& l, Valeurs v) {
               l.hauteur_donnee = true;
               return entier_entre("--hauteur", v[0], cote_min_px, cote_max_px, l.a.taille.hauteur);
           }},
    Option{"--papier", mot, "A4|A3|lettre", "feuille en paysage (par défaut : A4)",
           [](LectureCharte& l, Valeurs v) {
               l.papier = true;
               l.feuille = v[0] == "A4" ? Papier::A4 : v[0] == "A3" ? Papier::A3 : Papier::lettre;
               return std::string();
           }},
    Option{
        "--dpi", nombre, "N", "résolution, de 10 à 1200 (par défaut : 300)",
        [](LectureCharte& l, Valeurs v) { return nombre_entre("--dpi", v[0], 10, 1200, l.dpi); }},
    Option{"--titre", texte, "TEXTE", "titre au-dessus de la figure",
           [](LectureCharte& l, Valeurs v) {
               l.a.options.titre = v[0];
               return std::string();
           }},
    Option{"--help", aucune, "", "affiche cette aide",
           [](LectureCharte& l, Valeurs) {
               l.a.action = ArgumentsCharte::Action::aide;
               return std::string();
           },
           true},
    Option{"--version", aucune, "", "affiche la version",
           [](LectureCharte& l, Valeurs) {
               l.a.action = ArgumentsCharte::Action::version;
               return std::string();
           },
           true},
};

const LigneCommande<LectureCharte> ligne{
    "Usage : iridomel-charte --sortie FICHIER.png|.svg|.pdf [OPTION]...\n"
    "Dessine le tableau de Michel-Lévy en figure : retard en abscisse, épaisseur en\n"
    "ordonnée, droites de biréfringence, ordres, épaisseur de la lame et minéraux ;\n"
    "ou, avec --type raith-sorensen, la biréfringence en abscisse, les courbes d'égal\n"
    "retard aux teintes sensibles et les minéraux en verticales.\n"
    "Le format suit l'extension du fichier.\n",
    options,
    "Les minéraux viennent de mineraux.tsv, les noms des teintes de teintes-newton.tsv\n"
    "(dossier courant, sinon celui du programme, ../share/iridomel à côté de lui ou\n"
    "celui installé).\n"
    "Les nombres s'écrivent avec une virgule ou un point décimal (30,5 ou 30.5) ; les\n"
    "mots et les noms de minéraux, avec ou sans accents, en majuscules ou en minuscules.\n"
    "Code de sortie : 0 en cas de succès, 2 en cas d'erreur.\n"};

} // namespace

ResultatArgumentsCharte analyse_arguments_charte(std::span<const std::string_view> arguments) {
    LectureCharte l;
    const LectureLigne lu = lit_ligne(ligne, arguments, l);
    if (!lu.ok()) {
        return Echec{lu.erreur()};
    }
    ResultatArgumentsCharte r = l.a;
    ArgumentsCharte& a = r.valeur();
    const OptionsCharte& o = a.options;
    if (a.action != ArgumentsCharte::Action::figure) {
        return r;
    }
    const bool pixels = l.largeur_donnee || l.hauteur_donnee;
    const auto texte = [](const char* t) { return [t] { return std::string(t); }; };
    // The refusals in the order they are checked; the first that holds is the answer.
    const std::pair<bool, std::function<std::string()>> refus[] = {
        {!lu->empty(), [&] { return "argument inattendu " + entre_apostrophes(lu->front()); }},
        {a.sortie.empty(), texte("--sortie FICHIER.png|.svg|.pdf est demandé")},
        {!format_du_chemin(a.sortie),
         [&] {
             return "--sortie : " + entre_apostrophes(a.sortie) +
                    " ne finit ni par .png, ni par .svg, ni par .pdf";
         }},
        {pixels && l.papier, texte("--largeur et --hauteur ne vont pas avec --papier")},
        {pixels && !(l.largeur_donnee && l.hauteur_donnee),
         texte("--largeur et --hauteur vont ensemble")},
        // Options that would do nothing with the colours or type chosen are refused rather than
        // ignored without a word: the rainbow file is read by its colours only, the conditions
        // belong to the colorimetric colours (as in iridomel-tableau), and the Raith–Sørensen
        // retardations run to 1000 × épaisseur × biréfringence at the top right corner.
        {l.fichier_donne && o.couleurs != CouleursCharte::fichier,
         texte("--fichier ne s'applique qu'avec --couleurs fichier")},
        {!l.option_cie.empty() && o.couleurs != CouleursCharte::cie,
         [&] { return l.option_cie + " ne s'applique qu'avec --couleurs cie"; }},
        {l.retard_max_donne && o.type == TypeCharte::raith_sorensen,
         texte("--retard-max ne s'applique pas à --type raith-sorensen (voir --biref-max)")},
        {l.biref_max_donnee && o.type != TypeCharte::raith_sorensen,
         texte("--biref-max ne s'applique qu'avec --type raith-sorensen")},
        {!a.mineral_propre.empty() && o.type != TypeCharte::michel_levy,
         texte("--mineral ne s'applique qu'avec --type michel-levy")},
        {o.type == TypeCharte::raith_sorensen && retard_max_figure(o) > 50000 + 1e-9,
         [&] {
             return "--epaisseur-max × --biref-max : retard de " +
                    texte_court(retard_max_figure(o)) +
                    " nm au coin de la figure, au-delà de 50000 nm";
         }},
        // The default thickness above a lower maximum is simply not drawn, as in the explorer.
        {l.epaisseur_donnee && o.epaisseur_um > o.epaisseur_max_um,
         [&] {
             return "--epaisseur dépasse l'épaisseur maximum (" + texte_court(o.epaisseur_max_um) +
                    " µm)";
         }},
    };
    for (const auto& [vrai, message] : refus) {
        if (vrai) {
            r = Echec{message()};
            break;
        }
    }
    if (!pixels) {
        a.taille = taille_papier(l.feuille, l.dpi);
    } else {
        a.taille.dpi = l.dpi;
    }
    const double pixels_image = static_cast<double>(a.taille.largeur) * a.taille.hauteur;
    if (r.ok() && format_du_chemin(a.sortie) == FormatExport::png &&
        pixels_image > pixels_max_png) {
        r = Echec{"figure trop grande pour un PNG (plus de 100 millions de pixels)"};
    }
    return r;
}

ResultatChoixMineraux choisit_mineraux(const std::vector<Mineral>& table,
                                       const SelectionMineraux& selection) {
    std::vector<Mineral> choisis;
    switch (selection.genre) {
    case SelectionMineraux::Genre::tous:
        choisis = table;
        break;
    case SelectionMineraux::Genre::aucun:
        break;
    case SelectionMineraux::Genre::liste:
        for (const std::string& nom : selection.noms) {
            const auto m = std::find_if(table.begin(), table.end(), [&](const Mineral& x) {
                return mot_replie(x.nom) == mot_replie(nom);
            });
            if (m == table.end()) {
                return Echec{"minéral inconnu '" + nom + "' (absent de la table des minéraux)"};
            }
            choisis.push_back(*m);
        }
        break;
    }
    return choisis;
}

std::string texte_aide_charte() {
    return texte_aide(ligne);
}

} // namespace iridomel::commande
