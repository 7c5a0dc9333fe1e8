#include "explorateur/etiquettes_charte.h"

#include "explorateur/bandes_lecture.h"

#include <algorithm>
#include <utility>

namespace iridomel::explorateur {

namespace {

double recouvrement(const BoiteEtiquette& a, const BoiteEtiquette& b) {
    const double l =
        std::min(a.gauche + a.largeur, b.gauche + b.largeur) - std::max(a.gauche, b.gauche);
    const double h = std::min(a.haut + a.hauteur, b.haut + b.hauteur) - std::max(a.haut, b.haut);
    return l > 0 && h > 0 ? l * h : 0;
}

// How much of b lies outside the frame.
double hors_cadre(const BoiteEtiquette& b, const BoiteEtiquette& cadre) {
    return b.largeur * b.hauteur - recouvrement(b, cadre);
}

} // namespace

bool se_recouvrent(const BoiteEtiquette& a, const BoiteEtiquette& b) {
    return recouvrement(a, b) > 0;
}

std::vector<BoiteEtiquette> etiquettes_verticales(std::span<const double> x,
                                                  const BoiteEtiquette& cadre, double largeur,
                                                  double hauteur, double pas, int lignes) {
    constexpr double marge = 3; // between a line and its number
    std::vector<double> gauches;
    gauches.reserve(x.size());
    for (const double xi : x) {
        const bool a_droite = xi + marge + largeur <= cadre.gauche + cadre.largeur;
        gauches.push_back(a_droite ? xi + marge : xi - marge - largeur);
    }
    const std::vector<double> hauts =
        hauts_etiquettes(gauches, largeur, cadre.haut + 2, pas, lignes);
    std::vector<BoiteEtiquette> boites;
    boites.reserve(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        boites.push_back({gauches[i], hauts[i], largeur, hauteur});
    }
    return boites;
}

std::vector<BoiteEtiquette> etiquettes_bord_droit(std::span<const double> y,
                                                  const BoiteEtiquette& cadre, double largeur,
                                                  double hauteur, double pas, int colonnes) {
    constexpr double marge = 3; // between the edge, or a curve, and a number
    std::vector<double> hauts;
    hauts.reserve(y.size());
    for (const double yi : y) {
        hauts.push_back(
            std::clamp(yi - marge - hauteur, cadre.haut, cadre.haut + cadre.hauteur - hauteur));
    }
    std::vector<double> centres;
    for (const double h : hauts) {
        centres.push_back(h + hauteur / 2);
    }
    const std::vector<double> tailles(y.size(), hauteur);
    const std::vector<int> colonne = lignes_etiquettes(centres, tailles, colonnes, 1);
    std::vector<BoiteEtiquette> boites;
    boites.reserve(y.size());
    for (std::size_t i = 0; i < y.size(); ++i) {
        boites.push_back({cadre.gauche + cadre.largeur - marge - largeur - colonne[i] * pas,
                          hauts[i], largeur, hauteur});
    }
    return boites;
}

std::vector<BoiteEtiquette> etiquettes_points(std::span<const PointEtiquette> centres, double rayon,
                                              double largeur, double hauteur,
                                              const BoiteEtiquette& cadre,
                                              std::span<const BoiteEtiquette> obstacles) {
    std::vector<BoiteEtiquette> occupees(obstacles.begin(), obstacles.end());
    for (const PointEtiquette& c : centres) {
        occupees.push_back({c.x - rayon, c.y - rayon, 2 * rayon, 2 * rayon});
    }
    std::vector<BoiteEtiquette> boites;
    boites.reserve(centres.size());
    for (const PointEtiquette& c : centres) {
        // Nearest first: pas vertical steps of a box's height and pas − loin horizontal ones of
        // its width away from the four places that touch the ring.
        std::vector<BoiteEtiquette> places;
        for (int pas = 0; pas <= 5; ++pas) {
            for (int loin = std::min(pas, 3); loin >= 0 && pas - loin <= 2; --loin) {
                const double dy = loin * hauteur, dx = (pas - loin) * largeur;
                const double droite = c.x + rayon + dx, gauche = c.x - rayon - largeur - dx;
                const double dessus = c.y - rayon - hauteur - dy, dessous = c.y + rayon + dy;
                for (const auto& [g, h] :
                     {std::pair{droite, dessus}, std::pair{gauche, dessus},
                      std::pair{droite, dessous}, std::pair{gauche, dessous}}) {
                    places.push_back({g, h, largeur, hauteur});
                }
            }
        }
        // Leaving the frame counts as much as covering: a number out of the frame is cut.
        const auto cout = [&](const BoiteEtiquette& b) {
            double total = hors_cadre(b, cadre);
            for (const BoiteEtiquette& o : occupees) {
                total += recouvrement(b, o);
            }
            return total;
        };
        const BoiteEtiquette* choisie = &places.front();
        double meilleur = cout(*choisie);
        for (const BoiteEtiquette& b : places) {
            const double v = cout(b);
            if (v < meilleur) {
                meilleur = v;
                choisie = &b;
            }
            if (meilleur == 0) {
                break;
            }
        }
        boites.push_back(*choisie);
        occupees.push_back(*choisie);
    }
    return boites;
}

} // namespace iridomel::explorateur
