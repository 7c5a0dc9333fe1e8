#include "commande/options_teinte.h"

#include "calcul/nombres_decimaux.h"
#include "calcul/options_programme.h"
#include "colorimetrie/options_conditions.h"
#include "commande/options_nombres.h"
#include "commande/options_photo.h"

#include <array>
#include <limits>
#include <optional>

using iridomel::photo::Disque;
using iridomel::photo::rayon_mesure_defaut;
using iridomel::photo::Zone;

namespace iridomel::commande {

using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::LameTeinte;
using iridomel::colorimetrie::lit_hex;
using iridomel::colorimetrie::option_illuminant;
using iridomel::colorimetrie::option_polariseurs;
using iridomel::colorimetrie::option_sans_adaptation;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::PositionLame;
using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::DescripteurOption;
using iridomel::calcul::Echec;
using iridomel::calcul::entier_decimal;
using iridomel::calcul::entre_apostrophes;
using iridomel::calcul::GenreValeur;
using iridomel::calcul::LectureLigne;
using iridomel::calcul::LigneCommande;
using iridomel::calcul::lit_ligne;
using iridomel::calcul::texte_aide;

namespace {

// What the reading fills: the options, and the photo's options, put together once every
// argument is read.
struct LectureTeinte {
    OptionsTeinte o;
    std::string option_cie;
    std::optional<std::string> image;
    std::optional<Disque> point;
    std::optional<std::int32_t> rayon;
    std::optional<Zone> zone, gris, blanc;
    std::optional<std::string> image_blanc;
    // The plate's options, checked together once every argument is read.
    std::optional<std::string> avec_lame, image_lame;
    std::optional<std::int32_t> lame;
    std::optional<PositionLame> position;
    ConditionsCie& conditions() { return o.conditions; }
    ParametresTeinte& parametres() { return o.parametres; }
    std::string& mineral() { return o.mineral; }
};

using Valeurs = std::span<const std::string_view>;

constexpr std::int32_t grand = std::numeric_limits<std::int32_t>::max();

using Option = DescripteurOption<LectureTeinte>;
constexpr auto aucune = GenreValeur::aucune, texte = GenreValeur::texte,
               nombre = GenreValeur::nombre, mot = GenreValeur::mot;

const std::array options{
    Option{"--epaisseur", nombre, "µm", "épaisseur de la lame, de 1 à 1000 (par défaut : 30)",
           [](LectureTeinte& l, Valeurs v) {
               return decimal("--epaisseur", v[0], epaisseur_min_um, epaisseur_max_um, "1 à 1000",
                              l.o.parametres.epaisseur_um);
           }},
    Option{"--max", nombre, "N",
           "plus grand retard cherché en nm, jusqu'à 50000\n"
           "(par défaut : 3000)",
           [](LectureTeinte& l, Valeurs v) {
               return entier("--max", v[0], 0, retard_max_teinte, l.o.parametres.retard_max);
           }},
    Option{"--nombre", nombre, "N", "nombre de candidats, de 1 à 20 (par défaut : 5)",
           [](LectureTeinte& l, Valeurs v) {
               return entier("--nombre", v[0], 1, nombre_max_candidats, l.o.parametres.nombre);
           }},
    option_illuminant<LectureTeinte>("illuminant : A, B, C, D50, D55, D65, D93, E, F1 à F12,\n"
                                     "ou corps-noir:T, radiateur de Planck à T kelvins, de\n"
                                     "1000 à 25000 (par défaut : D65)"),
    option_polariseurs<LectureTeinte>("polariseurs (par défaut : croises)"),
    option_sans_adaptation<LectureTeinte>("blanc de l'illuminant non ramené à D65"),
    Option{"--kl", nombre, "K",
           "poids de la clarté dans CIEDE2000, de 0.1 à 10\n"
           "(par défaut : 1 ; 2 tolère une couleur sur- ou\n"
           "sous-exposée)",
           [](LectureTeinte& l, Valeurs v) {
               return decimal("--kl", v[0], kL_min, kL_max, "0.1 à 10", l.o.parametres.kL);
           }},
    option_mineral<LectureTeinte>("le grain est ce minéral de la table (majuscules et\n"
                                  "accents indifférents) : la recherche se fait sur sa\n"
                                  "charte propre (dispersion de sa biréfringence) et\n"
                                  "chaque candidat gagne l'épaisseur où c'est sa\n"
                                  "teinte maximale"),
    option_seuil<LectureTeinte>("CIEDE2000 au-delà duquel aucune teinte de la charte\n"
                                "n'est proche, de 0.1 à 100 (par défaut : 5)"),
    Option{"--tous-mineraux", aucune, "",
           "tous les minéraux qui peuvent montrer la teinte, et\n"
           "non ceux dont elle est la teinte maximale",
           [](LectureTeinte& l, Valeurs) {
               l.o.parametres.tous_mineraux = true;
               return std::string();
           }},
    Option{"--image", texte, "PHOTO",
           "mesure la couleur dans une photo (PNG, JPEG ou TIFF,\n"
           "8 ou 16 bits, profil de couleurs incorporé appliqué)",
           [](LectureTeinte& l, Valeurs v) {
               l.image = std::string(v[0]);
               return std::string();
           }},
    Option{"--point", nombre, "X Y", "moyenne d'un disque centré sur le pixel (X, Y)",
           [](LectureTeinte& l, Valeurs v) {
               Disque d;
               std::string erreur = entier("--point", v[0], 0, grand, d.x);
               if (erreur.empty()) {
                   erreur = entier("--point", v[1], 0, grand, d.y);
               }
               l.point = d;
               return erreur;
           }},
    Option{"--rayon", nombre, "R", "rayon du disque en pixels (par défaut : 3)",
           [](LectureTeinte& l, Valeurs v) {
               std::int32_t r = 0;
               std::string erreur = entier("--rayon", v[0], 0, rayon_max_teinte, r);
               l.rayon = r;
               return erreur;
           }},
    Option{"--zone", nombre, "X Y LARGEUR HAUTEUR", "moyenne d'un rectangle",
           [](LectureTeinte& l, Valeurs v) { return lit_zone("--zone", v, l.zone); }},
    option_gris<LectureTeinte>("rectangle qui devrait être neutre : ses gains par canal\n"
                               "équilibrent la mesure"),
    option_blanc<LectureTeinte>("rectangle du champ clair à la même exposition\n"
                                "(analyseur retiré, ou polariseurs parallèles sur une\n"
                                "zone vide) : ses gains par canal le rendent blanc,\n"
                                "exposition et balance des blancs ensemble"),
    option_image_blanc<LectureTeinte>("photo du champ clair où prendre --blanc (même cadrage,\n"
                                      "même taille ; par défaut : la photo mesurée)"),
    Option{"--avec-lame", texte, "COULEUR",
           "couleur du même grain, lame insérée : R G B ou\n"
           "'#rrggbb' ; les candidats sont classés sur les deux\n"
           "couleurs",
           [](LectureTeinte& l, Valeurs v) {
               l.avec_lame = std::string(v[0]);
               return std::string();
           }},
    option_lame<LectureTeinte>("retard de la lame en nm : 530 (gypse, par défaut),\n"
                               "147 (mica) ou tout autre de 1 à 5000"),
    option_position<LectureTeinte>("direction lente de la lame parallèle à celle du grain\n"
                                   "(addition : Γ + lame), croisée (soustraction :\n"
                                   "|Γ − lame|) ou inconnue (par défaut : les deux)"),
    option_image_lame<LectureTeinte>("la même vue, lame insérée (même cadrage, même taille) :\n"
                                     "le même point ou la même zone y est mesuré"),
    Option{"--help", aucune, "", "affiche cette aide",
           [](LectureTeinte& l, Valeurs) {
               l.o.action = OptionsTeinte::Action::aide;
               return std::string();
           },
           true},
    Option{"--version", aucune, "", "affiche la version",
           [](LectureTeinte& l, Valeurs) {
               l.o.action = OptionsTeinte::Action::version;
               return std::string();
           },
           true},
};

const LigneCommande<LectureTeinte> ligne{
    "Usage : iridomel-teinte [OPTION]... R G B\n"
    "   ou : iridomel-teinte [OPTION]... '#rrggbb'\n"
    "   ou : iridomel-teinte [OPTION]... --image PHOTO --point X Y [--rayon R]\n"
    "   ou : iridomel-teinte [OPTION]... --image PHOTO --zone X Y LARGEUR HAUTEUR\n"
    "Cherche les retards dont la teinte d'interférence est la plus proche de la couleur\n"
    "donnée (sRGB 8 bits), et pour chacun l'ordre, la biréfringence à l'épaisseur de la\n"
    "lame et les minéraux qui l'atteignent.\n",
    options,
    "Deux candidats sont à 60 nm au moins l'un de l'autre ; la plage d'un candidat est\n"
    "celle des retards voisins dont le CIEDE2000 reste à 1.0 près du sien, et la\n"
    "biréfringence la donne entre parenthèses. L'ordre finit à chaque teinte sensible\n"
    "(minimum de luminance entre polariseurs croisés de l'illuminant : 551, 1106, 1666,\n"
    "2226, 2773 nm sous D65). Les minéraux sont ceux dont la teinte maximale à cette\n"
    "épaisseur est le candidat (biréfringence maximale à 0.002 près), du plus proche au\n"
    "plus éloigné ; la biréfringence lue est un minimum, sauf pour la teinte la plus\n"
    "haute parmi les grains d'un minéral.\n"
    "Après le tableau, des lignes commencent par leurs mots :\n"
    "  ambigu :                  un candidat d'un autre ordre à moins de 2.0 du premier\n"
    "  aucune teinte proche :    le premier au-delà de --seuil\n"
    "  éteint ou isotrope :      L* sous 8 (extinction, isotrope, section normale à un\n"
    "                            axe optique) ; les minéraux isotropes de la table\n"
    "  blanc d'ordre supérieur : la teinte la plus proche jusqu'à 50000 nm est dans le\n"
    "                            blanc d'ordre supérieur (CIEDE2000 6 au plus du blanc\n"
    "                            limite) : retard et biréfringence minimaux, minéraux\n"
    "  candidats :               moins de candidats que --nombre dans 0..--max\n"
    "  zone réduite à, disque réduit à : le bord de la photo a coupé la mesure\n"
    "La table des minéraux est mineraux.tsv du dossier courant, sinon\n"
    "celle du dossier du programme, de ../share/iridomel à côté de lui ou celle\n"
    "installée avec lui. Les nombres s'écrivent en chiffres, avec une\n"
    "virgule ou un point décimal (30,5 ou 30.5) ; le rapport les écrit avec un point.\n"
    "Les mots (D65, croises…) s'écrivent avec ou sans accents, en majuscules ou en\n"
    "minuscules. Avec --mineral, épaisseur (µm) est Γ / (1000 Δn max) du minéral (pour\n"
    "un minéral à dispersion, le Δn à 589.3 nm de ses indices, celui de sa charte), et\n"
    "« au-delà » marque un candidat que le minéral ne peut montrer à --epaisseur ; un\n"
    "minéral isotrope ne donne pas d'épaisseur.\n"
    "Les coordonnées sont en pixels de la photo, origine en haut à gauche ;\n"
    "les moyennes sont prises en lumière linéaire.\n"
    "Code de sortie : 0 en cas de succès, 2 en cas d'erreur.\n"};

const std::string forme_couleur = "R G B (entiers de 0 à 255) ou '#rrggbb' attendu";

} // namespace

ResultatCouleur couleur_des_arguments(const std::vector<std::string_view>& arguments) {
    ResultatCouleur r;
    if (arguments.empty()) {
        r = Echec{"couleur manquante : " + forme_couleur};
    } else if (arguments.size() == 1) {
        const std::optional<Srgb8> lu = lit_hex(arguments[0]);
        if (lu) {
            r = *lu;
        } else {
            r = Echec{"couleur " + entre_apostrophes(arguments[0]) +
                      " mal formée : " + forme_couleur};
        }
    } else if (arguments.size() == 3) {
        std::uint8_t* canaux[] = {&r->r, &r->g, &r->b};
        for (std::size_t i = 0; i < 3; ++i) {
            const std::optional<std::int32_t> lu = entier_decimal(arguments[i]);
            if (!lu || *lu > 255) {
                r = Echec{"composante " + entre_apostrophes(arguments[i]) +
                          " hors de 0..255 ou mal formée : " + forme_couleur};
                return r;
            }
            *canaux[i] = static_cast<std::uint8_t>(*lu);
        }
    } else {
        std::string vus;
        for (const std::string_view a : arguments) {
            vus.append(vus.empty() ? "" : " ").append(a);
        }
        r = Echec{"couleur " + entre_apostrophes(vus) + " mal formée : " + forme_couleur};
    }
    return r;
}

namespace {

// "--avec-lame R G B" as one value "R G B", so that the table reads it as the one value that
// "--avec-lame '#rrggbb'" gives.
std::vector<std::string> joint_couleur_lame(std::span<const std::string_view> arguments) {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        r.emplace_back(arguments[i]);
        if (arguments[i] == "--") {
            r.insert(r.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i + 1),
                     arguments.end());
            break;
        }
        if (arguments[i] == "--avec-lame" && i + 3 < arguments.size() &&
            entier_decimal(arguments[i + 1]) && entier_decimal(arguments[i + 2]) &&
            entier_decimal(arguments[i + 3])) {
            r.push_back(std::string(arguments[i + 1]) + " " + std::string(arguments[i + 2]) + " " +
                        std::string(arguments[i + 3]));
            i += 3;
        }
    }
    return r;
}

// The colour of --avec-lame: "R G B" or "#rrggbb".
ResultatCouleur couleur_lame(std::string_view valeur) {
    std::vector<std::string_view> morceaux;
    for (std::size_t debut = 0; debut <= valeur.size();) {
        const std::size_t fin = std::min(valeur.find(' ', debut), valeur.size());
        morceaux.push_back(valeur.substr(debut, fin - debut));
        debut = fin + 1;
    }
    ResultatCouleur c = couleur_des_arguments(morceaux);
    if (!c.ok()) {
        c = Echec{"--avec-lame : " + c.erreur()};
    }
    return c;
}

// The plate's options together: what is refused, and the plate put into the parameters.
std::string lit_lame(const LectureTeinte& l, OptionsTeinte& o) {
    if (!l.avec_lame && !l.image_lame) {
        if (l.lame || l.position) {
            return "--lame et --position décrivent la lame : --avec-lame ou --image-lame manque";
        }
        return {};
    }
    if (l.avec_lame && l.image_lame) {
        return "--avec-lame et --image-lame : l'une ou l'autre";
    }
    if (l.image_lame && !l.image) {
        return "--image-lame mesure une photo avec la lame : --image manque";
    }
    if (l.avec_lame && l.image) {
        return "--avec-lame et --image : avec une photo, la couleur avec la lame se mesure par "
               "--image-lame";
    }
    LameTeinte lame;
    lame.retard = l.lame.value_or(lame.retard);
    lame.position = l.position.value_or(PositionLame::inconnue);
    if (l.avec_lame) {
        const ResultatCouleur c = couleur_lame(*l.avec_lame);
        if (!c.ok()) {
            return c.erreur();
        }
        lame.couleur = *c;
    }
    o.parametres.lame = lame;
    return {};
}

} // namespace

ResultatOptionsTeinte analyse_options_teinte(std::span<const std::string_view> arguments) {
    const std::vector<std::string> joints = joint_couleur_lame(arguments);
    const std::vector<std::string_view> vues(joints.begin(), joints.end());
    LectureTeinte l;
    const LectureLigne lu = lit_ligne(ligne, std::span<const std::string_view>(vues), l);
    if (!lu.ok()) {
        return Echec{lu.erreur()};
    }
    ResultatOptionsTeinte r = l.o;
    OptionsTeinte& o = r.valeur();
    if (o.action != OptionsTeinte::Action::teinte) {
        return r;
    }
    if (std::string refus = lit_lame(l, o); !refus.empty()) {
        return Echec{std::move(refus)};
    }
    if (l.image || l.point || l.zone || l.gris || l.rayon || l.blanc || l.image_blanc) {
        if (!l.image) {
            r = Echec{"--point, --zone, --rayon, --gris et --blanc mesurent une photo : --image "
                      "manque"};
        } else if (l.blanc && l.gris) {
            r = Echec{"--blanc et --gris : l'un ou l'autre (le champ clair équilibre déjà les "
                      "couleurs)"};
        } else if (l.image_blanc && !l.blanc) {
            r = Echec{"--image-blanc donne la photo du champ clair : --blanc X Y LARGEUR "
                      "HAUTEUR manque"};
        } else if (!lu->empty()) {
            r = Echec{"une couleur et --image : l'une ou l'autre"};
        } else if (l.point.has_value() == l.zone.has_value()) {
            r = Echec{"--image attend --point X Y ou --zone X Y LARGEUR HAUTEUR (l'un des deux)"};
        } else if (l.rayon && !l.point) {
            r = Echec{"--rayon ne s'emploie qu'avec --point"};
        } else {
            if (l.point) {
                l.point->rayon = l.rayon.value_or(rayon_mesure_defaut);
            }
            o.photo = PhotoTeinte{
                *l.image,
                l.point ? std::variant<Disque, Zone>(*l.point) : std::variant<Disque, Zone>(*l.zone),
                l.gris,
                l.image_lame,
                l.blanc,
                l.image_blanc};
        }
        return r;
    }
    const ResultatCouleur c = couleur_des_arguments(*lu);
    if (!c.ok()) {
        return Echec{c.erreur()};
    }
    o.couleur = *c;
    return r;
}

std::string texte_aide_teinte() {
    return texte_aide(ligne);
}

} // namespace iridomel::commande
