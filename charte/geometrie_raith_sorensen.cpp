#include "charte/geometrie_raith_sorensen.h"

#include "calcul/retard_birefringence.h"
#include "charte/mise_charte.h"
#include "charte/noms_teintes.h"
#include "charte/placement_noms.h"
#include "charte/textes_nombres.h"
#include "geometrie/graduations.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace iridomel::charte {

using iridomel::geometrie::decimales_du_pas;
using iridomel::geometrie::graduations_depuis_zero;
using iridomel::geometrie::pas_par_ecart;

using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::birefringence_du_retard;
using iridomel::calcul::epaisseur_du_retard;
using iridomel::calcul::Mineral;
using iridomel::calcul::retard_de;

namespace {

constexpr Srgb8 gris_lignes{45, 45, 45};
constexpr Srgb8 blanc = blanc_charte;

// Segments of each curve of equal retardation, spaced evenly in log Δn: the hyperbola bends
// most near the top edge, where Δn is smallest.
constexpr int segments_courbe = 96;

// One layout; the margin column right of the curve labels holds the names that found no room
// along their lines, and largeur_noms_en_marge tells the width they need, for the next round.
class MiseRs : MiseCharte {
public:
    MiseRs(const OptionsCharte& o, double W, double H, const MesureTexte& mesure,
           double colonne_noms)
        : MiseCharte(o, W, H, mesure), retard_max_(retard_max_figure(o)) {
        if (!cadre(colonne_noms)) {
            return;
        }
        courbes();
        graduations_et_titres();
        epaisseur();
        // The tints' names hanging from the top edge, where d is largest and every retardation
        // of the figure lies along the edge.
        pose_noms_teintes(
            g_, o_,
            [this](double r) {
                const double dn = r / (1000 * o_.epaisseur_max_um);
                return dn <= o_.birefringence_max ? X(dn) : std::nan("");
            },
            true, mesure_, dans_le_cadre_);
        mineraux();
        bords();
    }

    GeometrieRaithSorensen resultat() && {
        r_.figure = std::move(g_);
        return std::move(r_);
    }
    double largeur_noms_en_marge() const { return largeur_noms_en_marge_; }

private:
    double X(double dn) const { return x_de_la_birefringence(g_.cadre, o_, dn); }
    // The curves drawn: the sensitive tints below the top right corner's retardation.
    std::vector<double> retards_courbes() const { return o_.ordres.fins_avant(retard_max_ - 1e-9); }
    static std::string texte_retard(double retard) {
        return texte_court(std::round(retard)) + " nm";
    }

    bool cadre(double colonne_noms) {
        mesure_hauteurs(o_.legende);
        double largeur_courbes = 0;
        for (const double r : retards_courbes()) {
            largeur_courbes =
                std::max(largeur_courbes, mesure_(texte_retard(r), t_.ordre, false).largeur);
        }
        const double haut = marge_ + (h_titre_ > 0 ? h_titre_ + ecart_ : 0) + h_ordre_ / 2 + ecart_;
        const double bas = trait_majeur_ + ecart_ + h_grad_ + ecart_ + h_axe_ +
                           (h_leg_ > 0 ? ecart_ + h_leg_ : 0) + marge_;
        colonne_droite_ = largeur_courbes > 0 ? ecart_ + largeur_courbes : 0;
        l_dernier_ = mesure_(texte_court(o_.birefringence_max), t_.graduation, false).largeur;
        double droite = std::max(colonne_droite_, l_dernier_ / 2);
        if (colonne_noms > 0) {
            droite = colonne_droite_ + ecart_ + colonne_noms;
        }
        return place_cadre(haut, bas, droite + marge_);
    }

    // Each curve d = Γ / (1000 Δn) from the top edge to the right edge, light under dark as the
    // classic figure's order lines, and its retardation in the column right of the frame.
    void courbes() {
        const double l = std::max(1.0, 0.05 * em_);
        double y_libre = 1e300; // top of the last label set
        for (const double r : retards_courbes()) {
            g_.lignes_ordre.push_back(r);
            const double dn_haut = birefringence_du_retard(r, o_.epaisseur_max_um);
            std::vector<std::pair<double, double>> points;
            for (int i = 0; i <= segments_courbe; ++i) {
                const double dn = dn_haut * std::pow(o_.birefringence_max / dn_haut,
                                                     static_cast<double>(i) / segments_courbe);
                points.emplace_back(X(dn), Y(epaisseur_du_retard(r, dn)));
            }
            for (const auto& [largeur, couleur] : {std::pair{3 * l, blanc}, {l, gris_lignes}}) {
                for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                    trait(points[i].first, points[i].second, points[i + 1].first,
                          points[i + 1].second, largeur, couleur, RoleTrait::ordre);
                }
            }
            TexteCharte tx = texte(texte_retard(r), RoleTexte::ordre, t_.ordre);
            tx.x = x1_ + ecart_ + tx.largeur / 2;
            tx.y = points.back().second;
            // Each curve meets the right edge higher than the one before; a label that would
            // touch the last one set is left out.
            if (tx.y + tx.hauteur / 2 + 0.1 * em_ > y_libre ||
                !boite_dans(boite_de(tx), 0, 0, W_, H_)) {
                continue;
            }
            y_libre = tx.y - tx.hauteur / 2;
            pose(std::move(tx));
        }
    }

    void graduations_et_titres() {
        const double pas_b =
            pas_par_ecart(o_.birefringence_max, g_.cadre.largeur, l_dernier_ + 1.5 * em_);
        r_.graduations_birefringence = graduations_depuis_zero(o_.birefringence_max, pas_b);
        graduations(r_.graduations_birefringence, o_.birefringence_max, pas_b,
                    std::max(decimales_du_pas(pas_b), 1), [this](double dn) { return X(dn); });
        titres("Biréfringence (Δn)", y0_ + trait_majeur_ + ecart_ + h_grad_ + ecart_ + h_axe_ / 2,
               o_.legende);
    }

    // A vertical line at each mineral's largest birefringence, in its colour, its name turned
    // to read upward beside the line, slid down from the top until it finds room on either
    // side; when none is left, in the margin column with a leader from the line's top.
    void mineraux() {
        const std::vector<const Mineral*> liste =
            mineraux_traces(o_.birefringence_max, &r_.hors_champ);
        l_mineral_ = std::max(1.0, 0.07 * em_);
        for (std::size_t i = 0; i < liste.size(); ++i) {
            const Mineral& m = *liste[i];
            const Srgb8 couleur = couleur_mineral(o_, m, o_.birefringence_max);
            const double x = X(m.birefringence_max);
            trait(x, y0_, x, y1_, l_mineral_, couleur, RoleTrait::mineral);
            NomMineral nm{m.nom, m.birefringence_max, g_.traits.size() - 1, 0, false};
            TexteCharte tx = texte(m.nom, RoleTexte::mineral, t_.mineral, true);
            tx.halo = true;
            tx.couleur = couleur;
            if (le_long_de_la_ligne(tx, x)) {
                nm.texte = pose(std::move(tx));
            } else {
                nm.texte = g_.textes.size();
                nm.en_marge = true;
                g_.textes.push_back(std::move(tx));
                en_attente_.push_back({nm.texte, x, y1_});
            }
            g_.noms.push_back(std::move(nm));
        }
        colonne_de_noms();
    }

    // Slid down the line from its top, on its left, then its right.
    bool le_long_de_la_ligne(TexteCharte& tx, double x) {
        const std::optional<BoiteTexte> b = place_le_long(
            x, y0_, x, y1_, tx.largeur / 2 + 0.2 * em_, tx.hauteur / 2, tx.hauteur / 2 + l_mineral_,
            0.3 * em_, -90, [&](const BoiteTexte& essai) {
                return boite_dans(essai, x0_ + 1, y1_ + 1, x1_ - 1, y0_ - 1) &&
                       boite_libre(essai, dans_le_cadre_);
            });
        if (!b) {
            return false;
        }
        tx.x = b->x;
        tx.y = b->y;
        tx.angle = -90;
        dans_le_cadre_.push_back(*b);
        return true;
    }

    // Names left over in the column, each led from the top of its line.
    void colonne_de_noms() {
        largeur_noms_en_marge_ = std::max(
            largeur_noms_en_marge_, charte::colonne_de_noms(g_.textes, g_.traits, en_attente_,
                                                            x1_ + colonne_droite_ + ecart_, y1_,
                                                            H_ - marge_, ecart_, em_, l_mineral_));
        for (const NomEnMarge& a : en_attente_) {
            prises_.push_back(boite_de(g_.textes[a.texte]));
        }
    }

    using EnAttente = NomEnMarge;

    const double retard_max_;
    GeometrieRaithSorensen r_; // its figure is g_ until the layout is done
    std::vector<EnAttente> en_attente_;
    double colonne_droite_ = 0, l_dernier_ = 0;
    double largeur_noms_en_marge_ = 0;
};

} // namespace

double x_de_la_birefringence(const CadreTrace& k, const OptionsCharte& o, double birefringence) {
    return k.gauche + k.largeur * birefringence / o.birefringence_max;
}

double birefringence_du_x(const CadreTrace& k, const OptionsCharte& o, double x) {
    return (x - k.gauche) / k.largeur * o.birefringence_max;
}

PointCharte point_de_la_charte(const CadreTrace& k, const OptionsCharte& o, double retard,
                               double epaisseur_um) {
    if (o.type != TypeCharte::raith_sorensen) {
        return {x_du_retard(k, o, retard), y_de_l_epaisseur(k, o, epaisseur_um)};
    }
    const double dn = epaisseur_um > 0 ? birefringence_du_retard(retard, epaisseur_um) : 0;
    return {x_de_la_birefringence(k, o, dn), y_de_l_epaisseur(k, o, epaisseur_um)};
}

RetardEpaisseur retard_epaisseur_du_point(const CadreTrace& k, const OptionsCharte& o, double x,
                                          double y) {
    const double e = epaisseur_du_y(k, o, y);
    if (o.type != TypeCharte::raith_sorensen) {
        return {retard_du_x(k, o, x), e};
    }
    return {retard_de(birefringence_du_x(k, o, x), e), e};
}

GeometrieRaithSorensen geometrie_raith_sorensen(const OptionsCharte& o, double largeur,
                                                double hauteur, const MesureTexte& mesure) {
    if (!(o.birefringence_max > 0) || !(o.epaisseur_max_um > 0) || !(largeur > 0) ||
        !(hauteur > 0) || !std::isfinite(o.birefringence_max) ||
        !std::isfinite(o.epaisseur_max_um)) {
        GeometrieRaithSorensen g;
        g.figure.largeur = std::max(0.0, largeur);
        g.figure.hauteur = std::max(0.0, hauteur);
        return g;
    }
    std::optional<MiseRs> mise;
    mise.emplace(o, largeur, hauteur, mesure, 0);
    double colonne = 0;
    for (int tour = 0; tour < 4 && mise->largeur_noms_en_marge() > colonne + 0.5; ++tour) {
        colonne = mise->largeur_noms_en_marge();
        mise.emplace(o, largeur, hauteur, mesure, colonne);
    }
    return std::move(*mise).resultat();
}

std::vector<std::int32_t> retards_des_pixels(const CadreTrace& k, const OptionsCharte& o) {
    std::vector<std::int32_t> retards;
    if (!(k.largeur > 0) || !(k.hauteur > 0) || !(o.birefringence_max > 0)) {
        return retards;
    }
    const auto colonnes = static_cast<std::size_t>(std::lround(k.largeur));
    const auto lignes = static_cast<std::size_t>(std::lround(k.hauteur));
    std::vector<double> birefringences(colonnes);
    for (std::size_t i = 0; i < colonnes; ++i) {
        birefringences[i] = birefringence_du_x(k, o, k.gauche + static_cast<double>(i) + 0.5);
    }
    retards.resize(colonnes * lignes);
    for (std::size_t j = 0; j < lignes; ++j) {
        const double d = epaisseur_du_y(k, o, k.haut + static_cast<double>(j) + 0.5);
        for (std::size_t i = 0; i < colonnes; ++i) {
            retards[j * colonnes + i] = static_cast<std::int32_t>(
                std::max(0L, std::lround(retard_de(birefringences[i], d))));
        }
    }
    return retards;
}

} // namespace iridomel::charte
