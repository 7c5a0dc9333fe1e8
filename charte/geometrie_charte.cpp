#include "charte/geometrie_charte.h"

#include "calcul/retard_birefringence.h"
#include "charte/mise_charte.h"
#include "charte/noms_teintes.h"
#include "charte/placement_noms.h"
#include "charte/textes_nombres.h"
#include "geometrie/graduations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace iridomel::charte {

using iridomel::geometrie::decimales_du_pas;
using iridomel::geometrie::graduations_depuis_zero;
using iridomel::geometrie::Pas125;
using iridomel::geometrie::pas_par_ecart;

using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::decimal_francais;
using iridomel::calcul::epaisseur_du_retard;
using iridomel::calcul::Mineral;
using iridomel::calcul::retard_de;
using iridomel::calcul::texte_ordinal;
using iridomel::calcul::texte_ordre;

namespace {

constexpr Srgb8 gris_lignes{45, 45, 45};
constexpr Srgb8 blanc = blanc_charte;

// Dark colours that stay apart from each other and from the interference colours once outlined.
constexpr std::array<Srgb8, 8> palette_mineraux{{
    {20, 50, 150},
    {165, 20, 30},
    {15, 105, 40},
    {110, 25, 150},
    {125, 70, 10},
    {0, 95, 105},
    {150, 20, 100},
    {80, 85, 15},
}};

// Font sizes in pixels, all in proportion to the figure's smaller side.
struct Tailles {
    double em = 0;
    double titre = 0, axe = 0, graduation = 0, birefringence = 0, titre_birefringence = 0;
    double epaisseur = 0, ordre = 0, mineral = 0, legende = 0;
};

Tailles tailles_pour(double largeur, double hauteur) {
    Tailles t;
    t.em = std::max(7.0, std::min(largeur, hauteur) / 55);
    t.titre = 1.3 * t.em;
    t.axe = t.em;
    t.graduation = 0.85 * t.em;
    t.birefringence = 0.72 * t.em;
    t.titre_birefringence = 0.9 * t.em;
    t.epaisseur = 0.85 * t.em;
    t.ordre = 0.85 * t.em;
    t.mineral = 0.72 * t.em;
    t.legende = 0.75 * t.em;
    return t;
}

double distance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

// The rank of a birefringence when labels crowd: 1, 2 and 5 × 10^k first, then the other whole
// mantissas, then the halves, then the rest; the larger value first within a rank.
int rang_rondeur(double birefringence) {
    const double mantisse = birefringence / std::pow(10.0, std::floor(std::log10(birefringence)));
    const auto vaut = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    if (vaut(mantisse, 1) || vaut(mantisse, 2) || vaut(mantisse, 5) || vaut(mantisse, 10)) {
        return 0;
    }
    if (vaut(mantisse, std::round(mantisse))) {
        return 1;
    }
    if (vaut(2 * mantisse, std::round(2 * mantisse))) {
        return 2;
    }
    return 3;
}

// Where the line Γ = 1000 d Δn leaves the plot: the top edge when it reaches the largest
// thickness within the retardation range (the corner counts as the top), else the right edge.
struct Sortie {
    double retard = 0, epaisseur_um = 0;
    bool par_le_haut = true;
};
Sortie sortie_de(const OptionsCharte& o, double birefringence) {
    const double au_sommet = retard_de(birefringence, o.epaisseur_max_um);
    if (au_sommet <= o.retard_max * (1 + 1e-12)) {
        return {au_sommet, o.epaisseur_max_um, true};
    }
    return {o.retard_max, epaisseur_du_retard(o.retard_max, birefringence), false};
}

bool dans(const BoiteTexte& b, double x1, double y1, double x2, double y2) {
    const double a = b.angle * std::numbers::pi / 180;
    const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    const double dx = b.demi_largeur * c + b.demi_hauteur * s;
    const double dy = b.demi_largeur * s + b.demi_hauteur * c;
    return b.x - dx >= x1 && b.x + dx <= x2 && b.y - dy >= y1 && b.y + dy <= y2;
}

// Whether the segment from (ax, ay) to (bx, by) passes through the box.
bool traverse(const BoiteTexte& b, double ax, double ay, double bx, double by) {
    // In the box's own axes, then clipped against it (Liang–Barsky).
    const double r = b.angle * std::numbers::pi / 180;
    const double c = std::cos(r), s = std::sin(r);
    const auto local = [&](double x, double y) {
        const double dx = x - b.x, dy = y - b.y;
        return std::array<double, 2>{dx * c + dy * s, -dx * s + dy * c};
    };
    const auto p = local(ax, ay), q = local(bx, by);
    double t0 = 0, t1 = 1;
    const double d[2] = {q[0] - p[0], q[1] - p[1]};
    const double demi[2] = {b.demi_largeur, b.demi_hauteur};
    for (int axe = 0; axe < 2; ++axe) {
        for (const double signe : {-1.0, 1.0}) {
            const double num = demi[axe] - signe * p[axe];
            const double den = signe * d[axe];
            if (std::abs(den) < 1e-12) {
                if (num < 0) {
                    return false;
                }
            } else if (den > 0) {
                t1 = std::min(t1, num / den);
            } else {
                t0 = std::max(t0, num / den);
            }
        }
    }
    return t0 < t1;
}

// Distance from a point to a segment.
double distance_au_segment(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / l2, 0.0, 1.0) : 0.0;
    return distance(x, y, ax + t * dx, ay + t * dy);
}

// The smallest spacing between two drawn order lines, in ems: about 4 mm on an A4 sheet.
constexpr double ecart_ordres_em = 1.0;

// How many names the rounds of a layout set apart from their lines, and the room they need.
struct PlaceNoms {
    double colonne = 0; // width of the margin column right of the frame
    double bande = 0;   // height of the band above the frame
};

// One layout of the figure, built in the order of painting. The margin column right of the
// frame and the band above it hold the names that found no room along their lines;
// place_noms_a_part tells the room those names need, for the next round.
class Mise : MiseCharte {
public:
    Mise(const OptionsCharte& o, double W, double H, const MesureTexte& mesure, PlaceNoms place)
        : MiseCharte(o, W, H, mesure), place_(place) {
        legende_ = o_.legende;
        if (!cadre()) {
            return;
        }
        // Thinned order lines are said in the legend, which then needs its row.
        pas_ordres_ = pas_des_ordres();
        if (pas_ordres_ > 1) {
            const std::string note = "lignes d'ordre de " + std::to_string(pas_ordres_) + " en " +
                                     std::to_string(pas_ordres_);
            legende_ = o_.legende.empty() ? note : o_.legende + " ; " + note;
            if (o_.legende.empty()) {
                sorties_.clear();
                if (!cadre()) {
                    return;
                }
                pas_ordres_ = std::max<std::int32_t>(pas_ordres_, pas_des_ordres());
            }
        }
        ordres();
        graduations_et_titres();
        birefringences();
        epaisseur();
        // The tints' names along the bottom edge, before the minerals' names, which keep clear.
        pose_noms_teintes(
            g_, o_, [this](double r) { return r <= o_.retard_max ? X(r) : std::nan(""); }, false,
            mesure_, dans_le_cadre_);
        mineraux();
        bords();
    }

    GeometrieCharte geometrie() && { return std::move(g_); }
    PlaceNoms place_noms_a_part() const { return besoin_; }

private:
    double X(double retard) const { return x_du_retard(g_.cadre, o_, retard); }

    // Margins: rows of text above and below the frame, columns left and right of it. False when
    // no plot fits.
    bool cadre() {
        const std::vector<double>& liste = birefringences_charte();
        double largeur_haut = 0, largeur_droite = 0;
        for (const double dn : liste) {
            const Sortie s = sortie_de(o_, dn);
            sorties_.push_back(s);
            double& plus_large = s.par_le_haut ? largeur_haut : largeur_droite;
            plus_large = std::max(
                plus_large, mesure_(decimal_francais(dn, 3), t_.birefringence, false).largeur);
        }
        mesure_hauteurs(legende_);
        h_tbir_ = hauteur_de(t_.titre_birefringence, true);
        h_bir_ = hauteur_de(t_.birefringence);
        const double haut = marge_ + (h_titre_ > 0 ? h_titre_ + ecart_ : 0) + h_tbir_ +
                            0.5 * ecart_ + h_bir_ + ecart_ + place_.bande;
        const double bas = trait_majeur_ + ecart_ + h_grad_ + ecart_ + h_ordre_ + ecart_ + h_axe_ +
                           (h_leg_ > 0 ? ecart_ + h_leg_ : 0) + marge_;
        l_dernier_retard_ =
            mesure_(decimal_francais(o_.retard_max, 0), t_.graduation, false).largeur;
        colonne_droite_ = largeur_droite > 0 ? ecart_ + largeur_droite : 0;
        double droite = std::max({colonne_droite_, largeur_haut / 2, l_dernier_retard_ / 2});
        if (place_.colonne > 0) {
            droite = colonne_droite_ + ecart_ + place_.colonne;
        }
        return place_cadre(haut, bas, droite + marge_);
    }

    // Where the group of orders ending on order n·pas begins, nm.
    double debut_groupe(std::int32_t n, std::int32_t pas) const {
        return n == 1 ? 0.0 : o_.ordres.fin((n - 1) * pas);
    }
    // The name of the n-th group of pas orders: "3e ordre", or "11e–20e".
    static std::string texte_groupe(std::int32_t n, std::int32_t pas) {
        return pas == 1 ? texte_ordre(n)
                        : texte_ordinal((n - 1) * pas + 1) + "–" + texte_ordinal(n * pas);
    }

    // The step of the order lines: every order, or every 2, 5, 10… orders, the smallest for which
    // the lines drawn lie at least ecart_ordres_em apart and every whole group's name fits in it.
    std::int32_t pas_des_ordres() const {
        constexpr double pas_max = 1e6;
        for (Pas125 p; p.valeur() < pas_max; p = p.suivant()) {
            const auto pas = static_cast<std::int32_t>(p.valeur());
            bool convient = true;
            for (std::int32_t n = 1; convient && o_.ordres.fin(n * pas) < o_.retard_max; ++n) {
                const double largeur = X(o_.ordres.fin(n * pas)) - X(debut_groupe(n, pas));
                convient =
                    largeur >= ecart_ordres_em * em_ &&
                    mesure_(texte_groupe(n, pas), t_.ordre, false).largeur + ecart_ <= largeur;
            }
            if (convient) {
                return pas;
            }
        }
        return static_cast<std::int32_t>(pas_max);
    }

    // Order lines every pas_ordres_ orders, and the name of each group centred between them
    // where it fits (only the last group, cut by the right edge, may not).
    void ordres() {
        const std::int32_t pas = pas_ordres_;
        for (std::int32_t n = 1; o_.ordres.fin(n * pas) < o_.retard_max - 1e-9; ++n) {
            const double r = o_.ordres.fin(n * pas);
            g_.lignes_ordre.push_back(r);
            // Light under dark, so that the line shows on the first order's greys and violets.
            const double l = std::max(1.0, 0.05 * em_);
            trait(X(r), y0_, X(r), y1_, 3 * l, blanc, RoleTrait::ordre);
            trait(X(r), y0_, X(r), y1_, l, gris_lignes, RoleTrait::ordre);
        }
        y_ordres_ = y0_ + trait_majeur_ + ecart_ + h_grad_ + ecart_ + h_ordre_ / 2;
        for (std::int32_t n = 1; debut_groupe(n, pas) < o_.retard_max; ++n) {
            const double debut = X(debut_groupe(n, pas));
            const double fin = X(std::min(o_.ordres.fin(n * pas), o_.retard_max));
            TexteCharte tx = texte(texte_groupe(n, pas), RoleTexte::ordre, t_.ordre);
            if (tx.largeur + ecart_ > fin - debut) {
                continue;
            }
            tx.x = (debut + fin) / 2;
            tx.y = y_ordres_;
            pose(std::move(tx));
        }
    }

    // Ticks and their values, the axis titles, the legend line and the figure's title.
    void graduations_et_titres() {
        const double pas_r =
            pas_par_ecart(o_.retard_max, g_.cadre.largeur, l_dernier_retard_ + 1.5 * em_);
        g_.graduations_retard = graduations_depuis_zero(o_.retard_max, pas_r);
        graduations(g_.graduations_retard, o_.retard_max, pas_r, decimales_du_pas(pas_r),
                    [this](double r) { return X(r); });
        titres("Retard (nm)", y_ordres_ + h_ordre_ / 2 + ecart_ + h_axe_ / 2, legende_);
    }

    // Birefringence lines, then their labels by rank, each where it overlaps nothing set
    // before, and their title over them.
    void birefringences() {
        const std::vector<double>& liste = birefringences_charte();
        const double l_bir = std::max(1.0, 0.045 * em_);
        for (std::size_t i = 0; i < liste.size(); ++i) {
            const Sortie& s = sorties_[i];
            trait(x0_, y0_, X(s.retard), Y(s.epaisseur_um), l_bir, gris_lignes,
                  RoleTrait::birefringence);
            g_.lignes_birefringence.push_back(
                {liste[i], s.retard, s.epaisseur_um, s.par_le_haut, {}});
        }
        std::vector<std::size_t> ordre_etiquettes(liste.size());
        for (std::size_t i = 0; i < liste.size(); ++i) {
            ordre_etiquettes[i] = i;
        }
        std::stable_sort(ordre_etiquettes.begin(), ordre_etiquettes.end(),
                         [&](std::size_t a, std::size_t b) {
                             const int ra = rang_rondeur(liste[a]), rb = rang_rondeur(liste[b]);
                             return ra != rb ? ra < rb : liste[a] > liste[b];
                         });
        const double y_etiquettes_haut = y1_ - place_.bande - ecart_ - h_bir_ / 2;
        double gauche_haut = W_, droite_haut = 0;
        for (const std::size_t i : ordre_etiquettes) {
            const Sortie& s = sorties_[i];
            TexteCharte tx =
                texte(decimal_francais(liste[i], 3), RoleTexte::birefringence, t_.birefringence);
            tx.x = s.par_le_haut ? X(s.retard) : x1_ + ecart_ + tx.largeur / 2;
            tx.y = s.par_le_haut ? y_etiquettes_haut : Y(s.epaisseur_um);
            const BoiteTexte b = boite_de(tx);
            // A little air between neighbours, so that two labels never touch.
            BoiteTexte large = b;
            large.demi_largeur += 0.25 * em_;
            if (!dans(b, 0, 0, W_, H_) || !boite_libre(large, prises_)) {
                continue;
            }
            if (s.par_le_haut) {
                gauche_haut = std::min(gauche_haut, tx.x - tx.largeur / 2);
                droite_haut = std::max(droite_haut, tx.x + tx.largeur / 2);
            }
            g_.lignes_birefringence[i].etiquette = pose(std::move(tx));
        }

        TexteCharte tx =
            texte("Biréfringence", RoleTexte::titre_birefringence, t_.titre_birefringence, true);
        if (droite_haut > gauche_haut) {
            tx.x = std::clamp((gauche_haut + droite_haut) / 2, tx.largeur / 2 + marge_,
                              W_ - tx.largeur / 2 - marge_);
            tx.y = y_etiquettes_haut - h_bir_ / 2 - 0.5 * ecart_ - h_tbir_ / 2;
        } else {
            tx.x = std::min(x1_ + ecart_ + tx.largeur / 2, W_ - tx.largeur / 2 - marge_);
            tx.y = y1_ - place_.bande - ecart_ - h_tbir_ / 2;
        }
        pose(std::move(tx));
    }

    // Minerals: a line at the largest birefringence of each, in its own colour, then the names.
    // Each name goes along its own line, slid from the far end toward the origin until it finds
    // a place, above the line or below it, that overlaps no other name, is crossed by no other
    // mineral's line and lies nearer its own line than any other; when there is none, it is
    // set apart, outside the plot, with a leader from where its line leaves: in the column right
    // of the frame for a line leaving by the right edge, in the band above it for one leaving by
    // the top. A leader thus never crosses the plot.
    void mineraux() {
        const std::vector<const Mineral*> mineraux = mineraux_traces();
        l_mineral_ = std::max(1.0, 0.07 * em_);
        struct LigneMineral {
            const Mineral* m;
            Srgb8 couleur;
            Sortie s;
            double xs, ys;
            std::size_t trait;
        };
        std::vector<LigneMineral> lignes;
        for (std::size_t i = 0; i < mineraux.size(); ++i) {
            const Mineral& m = *mineraux[i];
            const Srgb8 couleur = couleur_mineral(o_, m);
            const Sortie s = m.birefringence_max > 0 ? sortie_de(o_, m.birefringence_max)
                                                     : Sortie{0, o_.epaisseur_max_um, true};
            const double xs = X(s.retard), ys = Y(s.epaisseur_um);
            trait(x0_, y0_, xs, ys, l_mineral_, couleur, RoleTrait::mineral);
            lignes.push_back({&m, couleur, s, xs, ys, g_.traits.size() - 1});
            extremites_.push_back({xs, ys, m.birefringence_max});
        }
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            const LigneMineral& l = lignes[i];
            NomMineral nm{l.m->nom, l.m->birefringence_max, l.trait, 0, false};
            TexteCharte tx = texte(l.m->nom, RoleTexte::mineral, t_.mineral, true);
            tx.halo = true;
            tx.couleur = l.couleur;
            if (le_long_de_la_ligne(tx, i)) {
                nm.texte = pose(std::move(tx));
            } else {
                nm.texte = g_.textes.size();
                nm.en_marge = true;
                g_.textes.push_back(std::move(tx));
                (l.s.par_le_haut ? en_attente_haut_ : en_attente_)
                    .push_back({nm.texte, l.xs, l.ys});
            }
            g_.noms.push_back(std::move(nm));
        }
        colonne_de_noms();
        bande_de_noms();
    }

    // Whether a name's box at its place reads as the name of mineral line i: no other mineral's
    // line through it (one of the same birefringence is the same line), and its centre nearer
    // line i than any other.
    bool lu_sur_sa_ligne(const BoiteTexte& b, std::size_t i) const {
        const Extremite& e = extremites_[i];
        const double propre = distance_au_segment(b.x, b.y, x0_, y0_, e.x, e.y);
        for (std::size_t j = 0; j < extremites_.size(); ++j) {
            const Extremite& autre = extremites_[j];
            if (j == i || std::abs(autre.birefringence - e.birefringence) < 1e-12) {
                continue;
            }
            if (traverse(b, x0_, y0_, autre.x, autre.y) ||
                distance_au_segment(b.x, b.y, x0_, y0_, autre.x, autre.y) <= propre) {
                return false;
            }
        }
        return true;
    }

    // Places tx along mineral line i where it overlaps no other name nor the thickness label,
    // stays inside the frame and reads as that line's name; false when there is no such place.
    bool le_long_de_la_ligne(TexteCharte& tx, std::size_t i) {
        const double xs = extremites_[i].x, ys = extremites_[i].y;
        const double longueur = distance(x0_, y0_, xs, ys);
        const double angle =
            std::atan2((ys - y0_) / longueur, (xs - x0_) / longueur) * 180 / std::numbers::pi;
        const std::optional<BoiteTexte> b = place_le_long(
            x0_, y0_, xs, ys, tx.largeur / 2 + 0.2 * em_, tx.hauteur / 2,
            tx.hauteur / 2 + l_mineral_, 0.6 * em_, angle, [&](const BoiteTexte& essai) {
                return dans(essai, x0_ + 1, y1_ + 1, x1_ - 1, y0_ - 1) &&
                       boite_libre(essai, dans_le_cadre_) && lu_sur_sa_ligne(essai, i);
            });
        if (!b) {
            return false;
        }
        tx.x = b->x;
        tx.y = b->y;
        tx.angle = angle;
        dans_le_cadre_.push_back(*b);
        return true;
    }

    // The margin column, in the order of where the lines leave the right edge.
    void colonne_de_noms() {
        besoin_.colonne = std::max(besoin_.colonne,
                                   charte::colonne_de_noms(g_.textes, g_.traits, en_attente_,
                                                           x1_ + colonne_droite_ + ecart_, y1_,
                                                           H_ - marge_, ecart_, em_, l_mineral_));
    }

    // The band above the frame: names read upward, in the order of where their lines leave the
    // top edge, pushed apart rightward, then left again if the band runs past the right margin;
    // each leader rises from its line's end to its name's foot.
    void bande_de_noms() {
        if (en_attente_haut_.empty()) {
            return;
        }
        std::stable_sort(
            en_attente_haut_.begin(), en_attente_haut_.end(),
            [](const EnAttente& a, const EnAttente& b) { return a.x_sortie < b.x_sortie; });
        const double montee = 1.5 * em_; // room for the leaders to slant
        double x_libre = x0_;
        double plus_long = 0;
        std::vector<double> xs;
        for (const EnAttente& a : en_attente_haut_) {
            const TexteCharte& tx = g_.textes[a.texte];
            const double x = std::max(a.x_sortie, x_libre + tx.hauteur / 2);
            xs.push_back(x);
            x_libre = x + tx.hauteur / 2 + 0.15 * em_;
            plus_long = std::max(plus_long, tx.largeur);
        }
        besoin_.bande = montee + plus_long + ecart_;
        const double depassement = std::max(0.0, x_libre - (W_ - marge_));
        const double pied = y1_ - montee;
        for (std::size_t j = 0; j < en_attente_haut_.size(); ++j) {
            const EnAttente& a = en_attente_haut_[j];
            TexteCharte& tx = g_.textes[a.texte];
            tx.angle = -90;
            tx.x = xs[j] - depassement;
            tx.y = pied - 0.5 * ecart_ - tx.largeur / 2;
            trait(a.x_sortie, a.y_sortie, tx.x, pied, l_mineral_, tx.couleur, RoleTrait::renvoi);
        }
    }

    // The frame last, over the ends of every line.
    using EnAttente = NomEnMarge;
    // Where a mineral's line ends, in the order of the names.
    struct Extremite {
        double x, y, birefringence;
    };

    std::vector<Sortie> sorties_;            // of birefringences_charte(), in its order
    std::vector<EnAttente> en_attente_;      // names for the margin column
    std::vector<EnAttente> en_attente_haut_; // names for the band above the frame
    std::vector<Extremite> extremites_;      // of the mineral lines
    PlaceNoms place_;                        // the room this round gives the names set apart
    PlaceNoms besoin_;                       // the room they need
    std::string legende_;                    // the legend line, with the order lines' step
    std::int32_t pas_ordres_ = 1;
    double h_tbir_ = 0, h_bir_ = 0;
    double l_dernier_retard_ = 0, colonne_droite_ = 0, y_ordres_ = 0;
};

} // namespace

double x_du_retard(const CadreTrace& k, const OptionsCharte& o, double retard) {
    return k.gauche + k.largeur * retard / o.retard_max;
}

double retard_du_x(const CadreTrace& k, const OptionsCharte& o, double x) {
    return (x - k.gauche) / k.largeur * o.retard_max;
}

double y_de_l_epaisseur(const CadreTrace& k, const OptionsCharte& o, double epaisseur_um) {
    return k.haut + k.hauteur * (1 - epaisseur_um / o.epaisseur_max_um);
}

double epaisseur_du_y(const CadreTrace& k, const OptionsCharte& o, double y) {
    return (1 - (y - k.haut) / k.hauteur) * o.epaisseur_max_um;
}

const std::vector<double>& birefringences_charte() {
    static const std::vector<double> liste{
        0.001, 0.002, 0.003, 0.004, 0.005, 0.006, 0.007, 0.008, 0.009, 0.010,
        0.012, 0.014, 0.016, 0.018, 0.020, 0.025, 0.030, 0.035, 0.040, 0.045,
        0.050, 0.060, 0.070, 0.080, 0.090, 0.100, 0.120, 0.150, 0.200,
    };
    return liste;
}

GeometrieCharte geometrie_charte(const OptionsCharte& o, double largeur, double hauteur,
                                 const MesureTexte& mesure) {
    if (!(o.retard_max > 0) || !(o.epaisseur_max_um > 0) || !(largeur > 0) || !(hauteur > 0) ||
        !std::isfinite(o.retard_max) || !std::isfinite(o.epaisseur_max_um)) {
        GeometrieCharte g;
        g.largeur = std::max(0.0, largeur);
        g.hauteur = std::max(0.0, hauteur);
        return g;
    }
    // The margin column and the band grow to what the names left over need; a few rounds
    // settle them (they only grow, so the rounds end).
    std::optional<Mise> mise;
    PlaceNoms place;
    mise.emplace(o, largeur, hauteur, mesure, place);
    for (int tour = 0; tour < 4; ++tour) {
        const PlaceNoms besoin = mise->place_noms_a_part();
        if (besoin.colonne <= place.colonne + 0.5 && besoin.bande <= place.bande + 0.5) {
            break;
        }
        place.colonne = std::max(place.colonne, besoin.colonne);
        place.bande = std::max(place.bande, besoin.bande);
        mise.emplace(o, largeur, hauteur, mesure, place);
    }
    return std::move(*mise).geometrie();
}

std::vector<std::int32_t> retards_des_colonnes(const CadreTrace& k, const OptionsCharte& o) {
    std::vector<std::int32_t> retards;
    if (!(k.largeur > 0) || !(o.retard_max > 0)) {
        return retards;
    }
    const auto n = static_cast<std::size_t>(std::lround(k.largeur));
    const auto plus_grand = static_cast<std::int32_t>(std::floor(o.retard_max));
    retards.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double r = retard_du_x(k, o, k.gauche + static_cast<double>(i) + 0.5);
        retards.push_back(std::clamp(static_cast<std::int32_t>(std::lround(r)), 0, plus_grand));
    }
    return retards;
}

BoiteTexte boite_de(const TexteCharte& t) {
    return {t.x, t.y, t.largeur / 2, t.hauteur / 2, t.angle};
}

bool se_chevauchent(const BoiteTexte& a, const BoiteTexte& b) {
    // Separating axes: the two axes of each box.
    const auto axes = [](const BoiteTexte& x) {
        const double r = x.angle * std::numbers::pi / 180;
        return std::array<std::array<double, 2>, 2>{
            {{std::cos(r), std::sin(r)}, {-std::sin(r), std::cos(r)}}};
    };
    const auto rayon = [&](const BoiteTexte& x, const std::array<double, 2>& axe) {
        const auto [u, v] = axes(x);
        return x.demi_largeur * std::abs(u[0] * axe[0] + u[1] * axe[1]) +
               x.demi_hauteur * std::abs(v[0] * axe[0] + v[1] * axe[1]);
    };
    const double dx = b.x - a.x, dy = b.y - a.y;
    for (const auto& boite : {a, b}) {
        for (const auto& axe : axes(boite)) {
            const double ecart = std::abs(dx * axe[0] + dy * axe[1]);
            if (ecart >= rayon(a, axe) + rayon(b, axe) - 1e-9) {
                return false;
            }
        }
    }
    return true;
}

TaillesCharte tailles_charte(double largeur, double hauteur) {
    const Tailles t = tailles_pour(largeur, hauteur);
    return {t.em,        t.titre, t.axe,     t.graduation, t.birefringence, t.titre_birefringence,
            t.epaisseur, t.ordre, t.mineral, t.legende};
}

Srgb8 couleur_mineral(const OptionsCharte& o, const Mineral& m, double plafond) {
    const std::vector<Mineral>& table = o.table_mineraux.empty() ? o.mineraux : o.table_mineraux;
    const auto compte = [plafond](const Mineral& t) {
        return t.birefringence_max >= 0 && std::isfinite(t.birefringence_max) &&
               t.birefringence_max <= plafond;
    };
    const auto place =
        std::find_if(table.begin(), table.end(), [&m](const Mineral& t) { return t.nom == m.nom; });
    const auto j = static_cast<std::size_t>(place - table.begin());
    std::size_t rang = 0;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const Mineral& t = table[k];
        if (compte(t) && (t.birefringence_max < m.birefringence_max ||
                          (t.birefringence_max == m.birefringence_max && k < j))) {
            ++rang;
        }
    }
    return palette_mineraux[rang % palette_mineraux.size()];
}

bool boite_dans(const BoiteTexte& b, double gauche, double haut, double droite, double bas) {
    return dans(b, gauche, haut, droite, bas);
}

} // namespace iridomel::charte
