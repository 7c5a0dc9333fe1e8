#include "conoscope/options_conoscope.h"

#include "calcul/options_programme.h"
#include "calcul/textes_decimaux.h"
#include "charte/format_export.h"
#include "colorimetrie/options_conditions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace iridomel::conoscope {

using iridomel::charte::format_du_chemin;
using iridomel::charte::FormatExport;

using iridomel::optique::Biaxe;
using iridomel::optique::Cristal;
using iridomel::optique::lit_orientation;
using iridomel::optique::OrientationBiaxe;
using iridomel::optique::Uniaxe;

using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::lit_vision;
using iridomel::colorimetrie::option_illuminant;
using iridomel::colorimetrie::option_polariseurs;
using iridomel::colorimetrie::option_sans_adaptation;

using iridomel::calcul::DescripteurOption;
using iridomel::calcul::Echec;
using iridomel::calcul::entre_apostrophes;
using iridomel::calcul::est_option;
using iridomel::calcul::GenreValeur;
using iridomel::calcul::LectureLigne;
using iridomel::calcul::LigneCommande;
using iridomel::calcul::lit_ligne;
using iridomel::calcul::Mineral;
using iridomel::calcul::mot_replie;
using iridomel::calcul::nombre_option;
using iridomel::calcul::nombre_point;
using iridomel::calcul::texte_aide;

namespace {

// What the reading fills; the crystal is put together once every argument is read.
struct LectureConoscope {
    OptionsConoscope o;
    std::string option_cie;
    std::vector<double> indices{1.5443, 1.5534};
    bool indices_donnes = false;
    std::optional<double> inclinaison, azimut;
    std::optional<OrientationBiaxe> orientation;
    bool figure = false;             // an option of the figure itself
    bool lame = false, coin = false; // --lame and --coin: one compensator only
    ConditionsCie& conditions() { return o.parametres.conditions; }
};

using Valeurs = std::span<const std::string_view>;
using Option = DescripteurOption<LectureConoscope>;
constexpr auto aucune = GenreValeur::aucune, texte = GenreValeur::texte,
               nombre = GenreValeur::nombre, mot = GenreValeur::mot;

// A decimal number within [min, max] (above min when strictement), with a comma or a point.
std::string decimal(std::string_view option, std::string_view t, double min, double max, double& v,
                    bool strictement = false) {
    const std::optional<double> lu = nombre_option(t);
    if (!lu || (strictement ? *lu <= min : *lu < min) || *lu > max) {
        return std::string(option) + " : " + entre_apostrophes(t) + " n'est pas un nombre " +
               (strictement ? "au-dessus de " + nombre_point(min) + " et jusqu'à "
                            : "de " + nombre_point(min) + " à ") +
               nombre_point(max);
    }
    v = *lu;
    return {};
}

const std::string message_indices =
    "--indices attend deux indices (nω nε : uniaxe) ou trois (nα nβ nγ : biaxe)";

std::string indice(std::string_view t, double& v) {
    return decimal("--indices", t, indice_min_conoscope, indice_max_conoscope, v);
}

const std::array options{
    Option{"--sortie", texte, "FICHIER",
           "écrit la figure dans FICHIER (.png ou .pdf) au lieu\nd'ouvrir la fenêtre",
           [](LectureConoscope& l, Valeurs v) {
               const std::optional<FormatExport> f = format_du_chemin(std::string(v[0]));
               if (!f || *f == FormatExport::svg) {
                   return "--sortie : " + entre_apostrophes(v[0]) + " doit finir par .png ou .pdf";
               }
               l.o.sortie = v[0];
               l.o.action = OptionsConoscope::Action::figure;
               return std::string();
           }},
    Option{"--mineral", texte, "NOM",
           "le minéral de la table, ses indices à 589.3 nm\n(uniaxe ou biaxe selon la table)",
           [](LectureConoscope& l, Valeurs v) {
               l.o.mineral = std::string(v[0]);
               l.figure = true;
               return std::string();
           }},
    Option{"--indices", nombre, "N1 N2 [N3]",
           "deux indices nω nε : uniaxe ; trois nα nβ nγ : biaxe\n"
           "(par défaut : quartz, 1.5443 1.5534)",
           [](LectureConoscope& l, Valeurs v) {
               std::vector<double> n(v[2].empty() ? 2 : 3);
               for (std::size_t i = 0; i < n.size(); ++i) {
                   if (std::string e = indice(v[i], n[i]); !e.empty()) {
                       return e;
                   }
               }
               l.indices = n;
               l.indices_donnes = true;
               l.figure = true;
               return std::string();
           }},
    Option{"--epaisseur", nombre, "µm", "épaisseur de la lame, au-dessus de 0 (par défaut : 30)",
           [](LectureConoscope& l, Valeurs v) {
               l.figure = true;
               return decimal("--epaisseur", v[0], 0, epaisseur_max_conoscope_um,
                              l.o.parametres.epaisseur_um, true);
           }},
    Option{"--ouverture", nombre, "NA", "ouverture numérique, de 0.10 à 0.95 (par défaut : 0.85)",
           [](LectureConoscope& l, Valeurs v) {
               l.figure = true;
               return decimal("--ouverture", v[0], ouverture_min, ouverture_max,
                              l.o.parametres.ouverture);
           }},
    Option{"--inclinaison", nombre, "DEGRÉS",
           "uniaxe : inclinaison de l'axe optique sur la verticale,\nde 0 à 90 (par défaut : 0)",
           [](LectureConoscope& l, Valeurs v) {
               double d = 0;
               l.figure = true;
               std::string e = decimal("--inclinaison", v[0], 0, 90, d);
               l.inclinaison = d;
               return e;
           }},
    Option{"--azimut", nombre, "DEGRÉS",
           "uniaxe : direction vers laquelle l'axe optique penche\n"
           "(par défaut : 0) ; biaxe : azimut du plan des axes\n"
           "optiques (par défaut : 45, la position diagonale)",
           [](LectureConoscope& l, Valeurs v) {
               double d = 0;
               l.figure = true;
               std::string e = decimal("--azimut", v[0], -360, 360, d);
               l.azimut = d;
               return e;
           }},
    Option{"--orientation", mot, "bissectrice-aigue|axe-optique|bissectrice-obtuse|normale-optique",
           "biaxe : la direction verticale (par défaut :\nbissectrice-aigue)",
           [](LectureConoscope& l, Valeurs v) {
               l.orientation = lit_orientation(v[0]); // a word of the choices
               l.figure = true;
               return std::string();
           }},
    Option{"--rotation", nombre, "DEGRÉS", "rotation de la platine (par défaut : 0)",
           [](LectureConoscope& l, Valeurs v) {
               l.figure = true;
               return decimal("--rotation", v[0], -360, 360, l.o.parametres.rotation);
           }},
    Option{"--lame", mot, "530|147",
           "lame compensatrice à 45°, direction lente NE–SO :\n"
           "gypse (530 nm) ou quart d'onde (147 nm) ; sans elle\npar défaut",
           [](LectureConoscope& l, Valeurs v) {
               l.o.parametres.lame_nm = v[0] == "530" ? 530 : 147;
               l.lame = true;
               l.figure = true;
               return std::string();
           }},
    Option{"--coin", nombre, "NM",
           "coin de quartz à 45°, direction lente NE–SO, enfoncé\n"
           "jusqu'à un retard de NM nm, de 0 à 2000 (sans --lame)",
           [](LectureConoscope& l, Valeurs v) {
               // The wedge is a compensator like the plates: a retardation at 45°.
               l.coin = true;
               l.figure = true;
               return decimal("--coin", v[0], 0, coin_max_conoscope_nm, l.o.parametres.lame_nm);
           }},
    option_polariseurs<LectureConoscope>("polariseurs (par défaut : croises)"),
    option_illuminant<LectureConoscope>("illuminant CIE (par défaut : D65)"),
    option_sans_adaptation<LectureConoscope>("blanc de l'illuminant non ramené à D65"),
    Option{"--vision", mot, "normale|deuteranope|protanope|tritanope",
           "la figure telle qu'un dichromate la voit (Machado,\n"
           "Oliveira et Fernandes 2009) ; par défaut : normale",
           [](LectureConoscope& l, Valeurs v) {
               l.o.vision = *lit_vision(v[0]); // a word of the list
               return std::string();
           }},
    Option{"--taille", nombre, "PIXELS", "côté de l'image, de 50 à 8000 (par défaut : 801)",
           [](LectureConoscope& l, Valeurs v) {
               double d = 0;
               std::string e =
                   decimal("--taille", v[0], taille_min_conoscope, taille_max_conoscope, d);
               if (e.empty() && d != static_cast<int>(d)) {
                   e = "--taille : " + entre_apostrophes(v[0]) + " n'est pas un nombre entier";
               }
               l.o.taille = static_cast<int>(d);
               return e;
           }},
    Option{"--help", aucune, "", "affiche cette aide",
           [](LectureConoscope& l, Valeurs) {
               l.o.action = OptionsConoscope::Action::aide;
               return std::string();
           },
           true},
    Option{"--version", aucune, "", "affiche la version",
           [](LectureConoscope& l, Valeurs) {
               l.o.action = OptionsConoscope::Action::version;
               return std::string();
           },
           true},
};

const LigneCommande<LectureConoscope> ligne{
    "Usage : iridomel-conoscope [--sortie FICHIER.png|FICHIER.pdf] [OPTION]...\n"
    "Figure d'interférence d'une lame cristalline en lumière convergente, en vraies\n"
    "couleurs. Sans --sortie, ouvre la fenêtre sur la figure que les options\n"
    "décrivent (sans elles, sur la dernière montrée).\n"
    "\n"
    "Conventions : une image carrée de --taille pixels dont le disque inscrit est le\n"
    "champ (son bord est l'ouverture numérique) ; x vers l'est (à droite), y vers le\n"
    "nord (en haut), angles en degrés comptés depuis l'est dans le sens inverse des\n"
    "aiguilles d'une montre ; polariseur E–O, analyseur N–S (croisés) ou E–O\n"
    "(parallèles). Hors du champ, l'image est noire.\n",
    options,
    "La table des minéraux est mineraux.tsv du dossier courant, sinon celle installée\n"
    "avec le programme. Les nombres s'écrivent avec une virgule ou un point décimal ;\n"
    "les mots avec ou sans accents, en majuscules ou en minuscules.\n"
    "Code de sortie : 0 en cas de succès, 1 sans écran pour la fenêtre, 2 en cas\n"
    "d'erreur (une ligne sur la sortie d'erreur, aucun fichier écrit).\n"};

// The crystal of the indices with the options' tilt, azimuth and orientation, or the message of
// an option that does not apply.
std::string fait_cristal(const std::vector<double>& n, const OptionsConoscope& l, Cristal& c) {
    if (n.size() == 2) {
        if (l.orientation) {
            return "--orientation ne vaut que pour un biaxe (trois indices)";
        }
        c = Uniaxe{n[0], n[1], l.inclinaison.value_or(0), l.azimut.value_or(0)};
        return {};
    }
    if (l.inclinaison) {
        return "--inclinaison ne vaut que pour un uniaxe (deux indices)";
    }
    std::vector<double> t = n;
    std::sort(t.begin(), t.end());
    c = Biaxe{t[0], t[1], t[2], l.orientation.value_or(OrientationBiaxe::bissectrice_aigue),
              l.azimut.value_or(45)};
    return {};
}

} // namespace

ResultatOptionsConoscope analyse_options_conoscope(std::span<const std::string_view> arguments) {
    // --indices takes two or three values: the table reads three, the third one empty (an
    // argument no one can mean as an index) when two are given.
    std::vector<std::string_view> args;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        args.push_back(arguments[i]);
        if (arguments[i] != "--indices") {
            continue;
        }
        std::size_t n = 0;
        while (i + 1 + n < arguments.size() && !est_option(arguments[i + 1 + n]) &&
               !arguments[i + 1 + n].empty()) {
            ++n;
        }
        if (n != 2 && n != 3) {
            return Echec{message_indices + ", pas " + std::to_string(n)};
        }
        args.insert(args.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i + 1),
                    arguments.begin() + static_cast<std::ptrdiff_t>(i + 1 + n));
        if (n == 2) {
            args.emplace_back();
        }
        i += n;
    }
    LectureConoscope l;
    const LectureLigne lu = lit_ligne(ligne, args, l);
    if (!lu.ok()) {
        return Echec{lu.erreur()};
    }
    if (l.o.action == OptionsConoscope::Action::aide ||
        l.o.action == OptionsConoscope::Action::version) {
        return l.o;
    }
    if (!lu->empty()) {
        return Echec{"argument inattendu " + entre_apostrophes(lu->front())};
    }
    if (l.lame && l.coin) {
        return Echec{"--lame et --coin ne vont pas ensemble"};
    }
    if (l.o.mineral && l.indices_donnes) {
        return Echec{"--mineral et --indices ne vont pas ensemble"};
    }
    l.o.inclinaison = l.inclinaison;
    l.o.azimut = l.azimut;
    l.o.orientation = l.orientation;
    if (!l.o.mineral) {
        if (std::string refus = fait_cristal(l.indices, l.o, l.o.parametres.cristal);
            !refus.empty()) {
            return Echec{std::move(refus)};
        }
    }
    l.o.parametres_donnes = l.figure || !l.option_cie.empty();
    return l.o;
}

std::string applique_mineral(OptionsConoscope& o, const std::vector<Mineral>& table) {
    if (!o.mineral) {
        return {};
    }
    const std::string cherche = mot_replie(*o.mineral);
    const auto m = std::find_if(table.begin(), table.end(),
                                [&](const Mineral& x) { return mot_replie(x.nom) == cherche; });
    if (m == table.end()) {
        return "--mineral : " + entre_apostrophes(*o.mineral) +
               " n'est pas dans la table des minéraux";
    }
    if (!cristal_du_mineral(*m)) {
        return "--mineral : la table ne donne pas les indices de " + entre_apostrophes(m->nom);
    }
    std::vector<double> n = m->indices;
    if (n.size() == 1) {
        n.push_back(n[0]);
    }
    std::string erreur = fait_cristal(n, o, o.parametres.cristal);
    if (erreur.empty()) {
        o.mineral = m->nom; // the table's spelling, as its list shows it
    }
    return erreur;
}

std::string texte_aide_conoscope() {
    return texte_aide(ligne);
}

} // namespace iridomel::conoscope
