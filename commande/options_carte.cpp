#include "commande/options_carte.h"

#include "calcul/options_programme.h"
#include "carte/angles_serie.h"
#include "colorimetrie/options_conditions.h"
#include "commande/options_nombres.h"
#include "commande/options_photo.h"
#include "commande/options_teinte.h"

#include <array>
#include <optional>
#include <tuple>

using iridomel::carte::lit_angles;
using iridomel::carte::refus_serie;

using iridomel::photo::Zone;

namespace iridomel::commande {

using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::LameTeinte;
using iridomel::colorimetrie::option_illuminant;
using iridomel::colorimetrie::option_polariseurs;
using iridomel::colorimetrie::option_sans_adaptation;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::PositionLame;

using iridomel::calcul::DescripteurOption;
using iridomel::calcul::Echec;
using iridomel::calcul::entre_apostrophes;
using iridomel::calcul::GenreValeur;
using iridomel::calcul::LectureLigne;
using iridomel::calcul::LigneCommande;
using iridomel::calcul::lit_ligne;
using iridomel::calcul::mot_replie;
using iridomel::calcul::texte_aide;

namespace {

struct LectureCarte {
    OptionsCarte o;
    std::string option_cie;
    std::optional<Zone> gris, blanc;
    std::optional<std::string> image_blanc, image_lame;
    std::optional<std::int32_t> lame;
    std::optional<PositionLame> position;
    ConditionsCie& conditions() { return o.conditions; }
    ParametresTeinte& parametres() { return o.parametres.teinte; }
    std::string& mineral() { return o.mineral; }
};

using Valeurs = std::span<const std::string_view>;
using Option = DescripteurOption<LectureCarte>;
constexpr auto aucune = GenreValeur::aucune, texte = GenreValeur::texte,
               nombre = GenreValeur::nombre;

template <std::string OptionsCarte::*champ> std::string chemin(LectureCarte& l, Valeurs v) {
    l.o.*champ = std::string(v[0]);
    return {};
}

const std::array options{
    Option{"--image", texte, "PHOTO",
           "la photo (PNG, JPEG ou TIFF, 8 ou 16 bits, profil de\n"
           "couleurs incorporé appliqué) ; répétée : les photos\n"
           "recalées d'un même champ, de même taille, dont chaque\n"
           "pixel prend la plus lumineuse (luminance)",
           [](LectureCarte& l, Valeurs v) {
               l.o.images.emplace_back(v[0]);
               return std::string();
           }},
    Option{"--angles", texte, "A,B,C…",
           "angles de la platine en degrés, un par photo, trois au\n"
           "moins : chaque pixel est ajusté en lumière linéaire par\n"
           "I(φ) = m − a·cos 4(φ − θ), θ commun aux trois canaux\n"
           "(d'après la luminance) ; la carte est cherchée sur la\n"
           "couleur à 45° de l'extinction, m + a",
           [](LectureCarte& l, Valeurs v) { return lit_angles(v[0], l.o.angles); }},
    Option{"--sortie", texte, "CARTE.tif",
           "carte des retards : TIFF en gris 16 bits, un retard\n"
           "en nm par pixel, 65535 là où il n'y a pas de réponse",
           &chemin<&OptionsCarte::sortie>},
    Option{"--birefringence", texte, "DN.tif",
           "carte des biréfringences Γ / (1000 épaisseur) :\n"
           "TIFF flottant 32 bits, NaN là où il n'y a pas de réponse",
           &chemin<&OptionsCarte::birefringence>},
    Option{"--histogramme", texte, "H.csv",
           "histogramme des retards par 10 nm : « retard (nm),pixels »",
           &chemin<&OptionsCarte::histogramme>},
    Option{"--extinction", texte, "EXT.tif",
           "angle d'extinction θ en degrés, de 0 à 90, compté comme\n"
           "--angles : TIFF flottant 32 bits, NaN là où la luminance\n"
           "varie de moins de 1 % du blanc au long de la rotation\n"
           "(2a < 0.01 en lumière linéaire)",
           &chemin<&OptionsCarte::extinction>},
    Option{"--epaisseur", nombre, "µm", "épaisseur de la lame, de 1 à 1000 (par défaut : 30)",
           [](LectureCarte& l, Valeurs v) {
               return decimal("--epaisseur", v[0], epaisseur_min_um, epaisseur_max_um, "1 à 1000",
                              l.o.parametres.teinte.epaisseur_um);
           }},
    Option{"--max", nombre, "N",
           "plus grand retard cherché en nm, jusqu'à 50000\n"
           "(par défaut : 3000)",
           [](LectureCarte& l, Valeurs v) {
               return entier("--max", v[0], 0, retard_max_teinte, l.o.parametres.teinte.retard_max);
           }},
    option_illuminant<LectureCarte>("illuminant, comme pour iridomel-teinte (par défaut : D65)"),
    option_polariseurs<LectureCarte>("polariseurs (par défaut : croises)"),
    option_sans_adaptation<LectureCarte>("blanc de l'illuminant non ramené à D65"),
    Option{"--kl", nombre, "K", "poids de la clarté dans CIEDE2000, de 0.1 à 10 (par défaut : 1)",
           [](LectureCarte& l, Valeurs v) {
               return decimal("--kl", v[0], kL_min, kL_max, "0.1 à 10", l.o.parametres.teinte.kL);
           }},
    option_seuil<LectureCarte>("CIEDE2000 au-delà duquel aucune teinte de la charte\n"
                               "n'est proche, de 0.1 à 100 (par défaut : 5) : un pixel\n"
                               "plus loin de toute teinte n'a pas de réponse"),
    option_gris<LectureCarte>("rectangle de la photo qui devrait être neutre : ses\n"
                              "gains par canal équilibrent chaque pixel"),
    option_blanc<LectureCarte>("rectangle du champ clair à la même exposition\n"
                               "(analyseur retiré, ou polariseurs parallèles sur une\n"
                               "zone vide) : ses gains par canal le rendent blanc et\n"
                               "s'appliquent à chaque pixel"),
    option_image_blanc<LectureCarte>("photo du champ clair où prendre --blanc (même cadrage,\n"
                                     "même taille ; par défaut : la photo)"),
    option_image_lame<LectureCarte>("la même vue, lame insérée (même cadrage, même taille,\n"
                                    "une seule --image) : chaque pixel est cherché sur ses\n"
                                    "deux couleurs, classement joint d'iridomel-teinte"),
    option_lame<LectureCarte>("retard de la lame en nm : 530 (gypse, par défaut),\n"
                              "147 (mica) ou tout autre de 1 à 5000"),
    option_position<LectureCarte>("direction lente de la lame parallèle à celle du grain\n"
                                  "(addition : Γ + lame), croisée (soustraction :\n"
                                  "|Γ − lame|) ou inconnue (par défaut : les deux)"),
    option_mineral<LectureCarte>("le grain est ce minéral de la table (majuscules et\n"
                                 "accents indifférents) : la carte est cherchée sur sa\n"
                                 "charte propre (dispersion de sa biréfringence), retards\n"
                                 "et biréfringences à 589.3 nm"),
    Option{"--apercu", texte, "APERCU.png",
           "la carte en échelle de couleurs (cubehelix de Green),\n"
           "sa barre en nm et les conditions écrites dessous, PNG\n"
           "de la largeur de la photo, 300 pixels au moins",
           &chemin<&OptionsCarte::apercu>},
    Option{"--silencieux", aucune, "",
           "pas de barre d'avancement (sinon sur la sortie d'erreur\n"
           "quand c'est un terminal)",
           [](LectureCarte& l, Valeurs) {
               l.o.silencieux = true;
               return std::string();
           }},
    Option{"--help", aucune, "", "affiche cette aide",
           [](LectureCarte& l, Valeurs) {
               l.o.action = OptionsCarte::Action::aide;
               return std::string();
           },
           true},
    Option{"--version", aucune, "", "affiche la version",
           [](LectureCarte& l, Valeurs) {
               l.o.action = OptionsCarte::Action::version;
               return std::string();
           },
           true},
};

const LigneCommande<LectureCarte> ligne{
    "Usage : iridomel-carte --image PHOTO [--image PHOTO]... [--angles A,B,C...]\n"
    "                      --sortie CARTE.tif [OPTION]...\n"
    "   ou : iridomel-carte --image PHOTO --image-lame PHOTO --sortie CARTE.tif [OPTION]...\n"
    "Carte des retards d'une photo entière : pour chaque pixel, le retard du premier\n"
    "candidat qu'iridomel-teinte donnerait pour sa couleur avec les mêmes options ;\n"
    "avec --image-lame, pour ses deux couleurs (iridomel-teinte --avec-lame).\n",
    options,
    "Les pixels transparents n'ont pas de réponse. Les nombres s'écrivent avec une\n"
    "virgule ou un point décimal ; l'histogramme les écrit avec un point. Les mots\n"
    "(D65, croises…) s'écrivent avec ou sans accents, en majuscules ou en minuscules.\n"
    "Une série de rotation (plusieurs --image) ne prend pas --image-lame : la photo\n"
    "avec la lame n'est comparable qu'à la photo sans lame prise à la même position de\n"
    "la platine ; faites la carte de celle-ci. Avec --image-lame, --gris et --blanc\n"
    "équilibrent les deux photos par les mêmes gains.\n"
    "Code de sortie : 0 en cas de succès, 2 en cas d'erreur (aucun fichier écrit).\n"};

bool finit_par(std::string_view nom, std::string_view fin) {
    return nom.size() > fin.size() && mot_replie(nom.substr(nom.size() - fin.size())) == fin;
}

enum class Genre { tiff, csv, png };

// The refusal of an output whose name does not end as its kind must, empty when it does.
std::string extension(std::string_view option, const std::string& nom, Genre genre) {
    if (nom.empty() ||
        (genre == Genre::tiff && (finit_par(nom, ".tif") || finit_par(nom, ".tiff"))) ||
        (genre == Genre::csv && finit_par(nom, ".csv")) ||
        (genre == Genre::png && finit_par(nom, ".png"))) {
        return {};
    }
    return std::string(option) + " : " + entre_apostrophes(nom) + " doit finir par " +
           (genre == Genre::tiff  ? ".tif ou .tiff"
            : genre == Genre::csv ? ".csv"
                                  : ".png");
}

// The plate's options together.
std::string lit_lame(const LectureCarte& l, OptionsCarte& o) {
    if (!l.image_lame) {
        return l.lame || l.position
                   ? "--lame et --position décrivent la lame : --image-lame PHOTO manque"
                   : std::string();
    }
    if (o.images.size() > 1) {
        return "--image-lame et plusieurs --image : la photo avec la lame se compare à une seule "
               "photo sans lame, prise à la même position de la platine (une --image)";
    }
    LameTeinte lame;
    lame.retard = l.lame.value_or(lame.retard);
    lame.position = l.position.value_or(PositionLame::inconnue);
    o.parametres.teinte.lame = lame;
    o.image_lame = *l.image_lame;
    return {};
}

// The balance's options together.
std::string lit_equilibre(const LectureCarte& l, OptionsCarte& o) {
    if (l.blanc && l.gris) {
        return "--blanc et --gris : l'un ou l'autre (le champ clair équilibre déjà les couleurs)";
    }
    if (l.image_blanc && !l.blanc) {
        return "--image-blanc donne la photo du champ clair : --blanc X Y LARGEUR HAUTEUR manque";
    }
    o.gris = l.gris;
    o.blanc = l.blanc;
    o.image_blanc = l.image_blanc.value_or("");
    return {};
}

} // namespace

ResultatOptionsCarte analyse_options_carte(std::span<const std::string_view> arguments) {
    LectureCarte l;
    const LectureLigne lu = lit_ligne(ligne, arguments, l);
    if (!lu.ok()) {
        return Echec{lu.erreur()};
    }
    ResultatOptionsCarte r = l.o;
    OptionsCarte& o = r.valeur();
    if (o.action != OptionsCarte::Action::carte) {
        return r;
    }
    if (!lu->empty()) {
        r = Echec{"argument " + entre_apostrophes(lu->front()) + " inattendu"};
    } else if (o.images.empty()) {
        r = Echec{"--image PHOTO manque"};
    } else if (o.sortie.empty()) {
        r = Echec{"--sortie CARTE.tif manque"};
    } else {
        std::string refus;
        for (const auto& [option, nom, genre] : {std::tuple{"--sortie", o.sortie, Genre::tiff},
                                                 {"--birefringence", o.birefringence, Genre::tiff},
                                                 {"--histogramme", o.histogramme, Genre::csv},
                                                 {"--extinction", o.extinction, Genre::tiff},
                                                 {"--apercu", o.apercu, Genre::png}}) {
            if (refus.empty()) {
                refus = extension(option, nom, genre);
            }
        }
        if (refus.empty()) {
            refus = refus_serie(o.images.size(), o.angles, !o.extinction.empty());
        }
        if (refus.empty()) {
            refus = lit_equilibre(l, o);
        }
        if (refus.empty()) {
            refus = lit_lame(l, o);
        }
        if (!refus.empty()) {
            r = Echec{std::move(refus)};
        }
    }
    return r;
}

std::string texte_aide_carte() {
    return texte_aide(ligne);
}

} // namespace iridomel::commande
