#include "conoscope/figure_conoscope.h"

#include "calcul/michel_levy_fils.h"
#include "calcul/textes_decimaux.h"
#include "colorimetrie/conversions.h"
#include "optique/jones.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <variant>

namespace iridomel::conoscope {

using iridomel::optique::angle_2v;
using iridomel::optique::Biaxe;
using iridomel::optique::biaxe_positif;
using iridomel::optique::coefficients_sin_2psi;
using iridomel::optique::CoefficientsTransmission;
using iridomel::optique::Cristal;
using iridomel::optique::impermeabilite;
using iridomel::optique::indicatrice;
using iridomel::optique::indice_max;
using iridomel::optique::indice_min;
using iridomel::optique::IndicesDepart;
using iridomel::optique::nom_orientation;
using iridomel::optique::ondes_point;
using iridomel::optique::OndesPoint;
using iridomel::optique::OrientationBiaxe;
using iridomel::optique::retard_point;
using iridomel::optique::retard_point_uniaxe;
using iridomel::optique::RetardPoint;
using iridomel::optique::Tenseur3;
using iridomel::optique::tourne;
using iridomel::optique::transmission_jones;
using iridomel::optique::Uniaxe;
using iridomel::optique::Vecteur3;

using iridomel::colorimetrie::ConditionsCie;
using iridomel::colorimetrie::lineaire_depuis_xyz;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::octet_srgb;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::RgbLineaire;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::TablesCie;
using iridomel::colorimetrie::texte_illuminant;
using iridomel::colorimetrie::texte_vision;
using iridomel::colorimetrie::Vision;
using iridomel::colorimetrie::Xyz;

using iridomel::calcul::decimal_francais;
using iridomel::calcul::joint_valeurs;
using iridomel::calcul::Mineral;
using iridomel::calcul::nombre_francais;
using iridomel::calcul::reserve_michel_levy;
using iridomel::calcul::ReserveFils;

namespace {

constexpr double degre = std::numbers::pi / 180;

Tenseur3 tenseur_platine(const ParametresConoscope& p) {
    return impermeabilite(tourne(indicatrice(p.cristal), p.rotation));
}

// A principal direction vertical: the figure is the same from opposite sides.
bool symetrique(const Cristal& c) {
    if (const auto* u = std::get_if<Uniaxe>(&c)) {
        return u->inclinaison == 0;
    }
    return std::get<Biaxe>(c).orientation != OrientationBiaxe::axe_optique;
}

RgbLineaire combine(double a, const RgbLineaire& x, double b, const RgbLineaire& y) {
    return {a * x.r + b * y.r, a * x.g + b * y.g, a * x.b + b * y.b};
}

// A uniaxial crystal on the stage: its optic axis there, for the closed form.
struct UniaxePlatine {
    Vecteur3 axe;
    double n_omega = 0;
    double n_epsilon = 0;
};

std::optional<UniaxePlatine> uniaxe_platine(const ParametresConoscope& p) {
    const auto* u = std::get_if<Uniaxe>(&p.cristal);
    if (u == nullptr) {
        return std::nullopt;
    }
    return UniaxePlatine{tourne(indicatrice(*u), p.rotation).axes[0], u->n_omega, u->n_epsilon};
}

// Rows shared out between the caller and the pool's workers, a few at a time.
struct CalculLignes {
    const ParametresConoscope& p;
    const TableConoscope& table;
    const Tenseur3 eta;
    const std::optional<UniaxePlatine> uniaxe;
    ImageConoscope& image;
    int lignes; // rows to compute from the top; the others mirror them
    std::atomic<int> suivante{0};

    void ligne(int j) {
        const int n = image.taille;
        const double rayon = 0.5 * n;
        const double v = (rayon - (j + 0.5)) / rayon;
        std::optional<IndicesDepart> voisin; // the previous pixel's indices
        for (int i = 0; i < n; ++i) {
            const double u = (i + 0.5 - rayon) / rayon;
            const double r = std::sqrt(u * u + v * v);
            Srgb8& pixel = image.pixels[static_cast<std::size_t>(j) * n + i];
            if (!(r <= 1)) {
                pixel = Srgb8{};
                continue;
            }
            // As point_champ gives it, without its arctangent.
            const double c = r > 0 ? u / r : 1.0;
            const double s = r > 0 ? v / r : 0.0;
            const RetardPoint o =
                uniaxe ? retard_point_uniaxe(uniaxe->axe, uniaxe->n_omega, uniaxe->n_epsilon,
                                             p.ouverture * r, c, s, p.epaisseur_um)
                       : retard_point(eta, p.ouverture * r, c, s, p.epaisseur_um, voisin);
            voisin = o.indices;
            pixel = couleur(p, table, o.retard_nm, o.sin_2psi);
        }
    }

    void execute() noexcept {
        constexpr int paquet = 4;
        for (;;) {
            const int debut = suivante.fetch_add(paquet, std::memory_order_relaxed);
            if (debut >= lignes) {
                return;
            }
            for (int j = debut; j < std::min(lignes, debut + paquet); ++j) {
                ligne(j);
            }
        }
    }

    static void tache(void* contexte, unsigned) { static_cast<CalculLignes*>(contexte)->execute(); }
};

} // namespace

std::optional<Cristal> cristal_du_mineral(const Mineral& m) {
    switch (m.indices.size()) {
    case 1:
        return Uniaxe{m.indices[0], m.indices[0], 0, 0};
    case 2:
        return Uniaxe{m.indices[0], m.indices[1], 0, 0};
    case 3:
        return Biaxe{m.indices[0], m.indices[1], m.indices[2], OrientationBiaxe::bissectrice_aigue,
                     45};
    default:
        return std::nullopt;
    }
}

std::string description_conoscope(const ParametresConoscope& p) {
    std::string d;
    if (const auto* u = std::get_if<Uniaxe>(&p.cristal)) {
        d = "Uniaxe " + (u->n_epsilon > u->n_omega ? std::string("positif") : "négatif") + " nω " +
            joint_valeurs(
                {decimal_francais(u->n_omega, 4), "nε " + decimal_francais(u->n_epsilon, 4)});
        if (u->inclinaison != 0) {
            d += ", axe incliné de " + nombre_francais(u->inclinaison) + "° vers " +
                 nombre_francais(u->azimut) + "°";
        }
    } else {
        const Biaxe& b = std::get<Biaxe>(p.cristal);
        d = "Biaxe " +
            (biaxe_positif(b.n_alpha, b.n_beta, b.n_gamma) ? std::string("positif") : "négatif") +
            " nα " +
            joint_valeurs({decimal_francais(b.n_alpha, 4), "nβ " + decimal_francais(b.n_beta, 4),
                           "nγ " + decimal_francais(b.n_gamma, 4)}) +
            ", 2V " + decimal_francais(angle_2v(b.n_alpha, b.n_beta, b.n_gamma), 1) + "°, " +
            std::string(nom_orientation(b.orientation)) + " verticale, plan des axes à " +
            nombre_francais(b.azimut) + "°";
    }
    d += ", " + nombre_francais(p.epaisseur_um) + " µm, ouverture " +
         decimal_francais(p.ouverture, 2) + ", platine " + nombre_francais(p.rotation) + "°";
    if (p.lame_nm > 0) {
        d += ", lame " + nombre_francais(p.lame_nm) + " nm";
    }
    d += p.conditions.polariseurs == Polariseurs::croises ? ", polariseurs croisés"
                                                          : ", polariseurs parallèles";
    d += ", " + texte_illuminant(p.conditions.illuminant);
    return d;
}

std::string titre_conoscope(const ParametresConoscope& p, Vision vision) {
    const std::string description = description_conoscope(p);
    return vision == Vision::normale ? description
                                     : description + ", " + std::string(texte_vision(vision));
}

std::optional<PointChamp> point_champ(int taille, double x, double y, double ouverture) {
    const double rayon = 0.5 * taille;
    const double u = (x - rayon) / rayon;
    const double v = (rayon - y) / rayon;
    const double r = std::hypot(u, v);
    if (!(r <= 1)) {
        return std::nullopt;
    }
    return PointChamp{ouverture * r, r > 0 ? std::atan2(v, u) : 0.0};
}

LecturePoint lit_point(const ParametresConoscope& p, PointChamp point) {
    LecturePoint l;
    l.point = point;
    l.ondes = ondes_point(tenseur_platine(p), point.s, point.azimut, p.epaisseur_um);
    l.transmission_551 =
        transmission_jones(l.ondes.lente.azimut_vibration, l.ondes.retard_nm, p.lame_nm, 551,
                           p.conditions.polariseurs == Polariseurs::croises);
    return l;
}

double retard_max_figure(const ParametresConoscope& p) {
    const double n_min = indice_min(p.cristal);
    const double n_max = indice_max(p.cristal);
    const double na = std::min(p.ouverture, 0.999 * n_min);
    return 1000 * p.epaisseur_um * (n_max * n_max - n_min * n_min) /
               (2 * std::sqrt(n_min * n_min - na * na)) +
           p.lame_nm;
}

TableConoscope::TableConoscope(const MoteurCie& moteur, double retard_max) {
    const double borne = std::clamp(retard_max, 0.0, retard_plafond_conoscope);
    const auto dernier = static_cast<std::int32_t>(std::ceil(borne)) + 1;
    retard_max_ = dernier - 1;
    const std::vector<Xyz> croises = moteur.table_xyz(dernier, 1);
    blanc_ = lineaire_depuis_xyz(moteur.blanc());
    valeurs_.resize(croises.size());
    for (std::size_t i = 0; i < croises.size(); ++i) {
        // The table is the crossed colour Σ w sin²(πΓ/λ) = (white − C) / 2 whatever the
        // engine's polarisers were (its sums are taken for crossed ones).
        valeurs_[i] = combine(1, blanc_, -2, lineaire_depuis_xyz(croises[i]));
    }
}

RgbLineaire TableConoscope::cosinus(double retard_nm) const {
    if (retard_nm > retard_plafond_conoscope) {
        return {};
    }
    const double g = std::clamp(retard_nm, 0.0, retard_max_);
    const auto i = std::min(static_cast<std::size_t>(g), valeurs_.size() - 2);
    const double f = g - static_cast<double>(i);
    return combine(1 - f, valeurs_[i], f, valeurs_[i + 1]);
}

Srgb8 couleur_point(const ParametresConoscope& p, const TableConoscope& table,
                    const OndesPoint& o) {
    return couleur(p, table, o.retard_nm, std::sin(2 * o.lente.azimut_vibration));
}

Srgb8 couleur(const ParametresConoscope& p, const TableConoscope& table, double retard_nm,
              double sin_2psi) {
    const CoefficientsTransmission c =
        coefficients_sin_2psi(sin_2psi, p.conditions.polariseurs == Polariseurs::croises);
    const double g = retard_nm;
    const double gc = p.lame_nm;
    const RgbLineaire lame = gc > 0 ? table.cosinus(gc) : table.blanc();
    const RgbLineaire somme = table.cosinus(g + gc);
    const RgbLineaire difference = gc > 0 ? table.cosinus(std::abs(g - gc)) : somme;
    const RgbLineaire& w = table.blanc();
    const RgbLineaire v{
        c.constante * w.r + c.lame * lame.r + c.somme * somme.r + c.difference * difference.r,
        c.constante * w.g + c.lame * lame.g + c.somme * somme.g + c.difference * difference.g,
        c.constante * w.b + c.lame * lame.b + c.somme * somme.b + c.difference * difference.b};
    return {octet_srgb(v.r), octet_srgb(v.g), octet_srgb(v.b)};
}

ImageConoscope calcule_figure(const ParametresConoscope& p, const TableConoscope& table,
                              int taille) {
    ImageConoscope image;
    image.taille = std::max(0, taille);
    image.pixels.assign(static_cast<std::size_t>(image.taille) * image.taille, Srgb8{});
    if (image.taille == 0) {
        return image;
    }
    const bool moitie = symetrique(p.cristal);
    const int n = image.taille;
    CalculLignes calcul{
        p, table, tenseur_platine(p), uniaxe_platine(p), image, moitie ? (n + 1) / 2 : n};
    ReserveFils& reserve = reserve_michel_levy();
    if (!reserve.execute(reserve.participants_max(), &CalculLignes::tache, &calcul)) {
        calcul.execute();
    }
    if (moitie) {
        // The pixel (i, j) and (n − 1 − i, n − 1 − j) are opposite points of the field.
        for (int j = calcul.lignes; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                image.pixels[static_cast<std::size_t>(j) * n + i] =
                    image.pixels[static_cast<std::size_t>(n - 1 - j) * n + (n - 1 - i)];
            }
        }
    }
    return image;
}

MoteurConoscope::MoteurConoscope(std::shared_ptr<const TablesCie> tables)
    : tables_(std::move(tables)) {}

const TableConoscope& MoteurConoscope::table(const ParametresConoscope& p) {
    const ConditionsCie& c = p.conditions;
    if (!conditions_ || conditions_->illuminant != c.illuminant ||
        conditions_->adaptation != c.adaptation) {
        conditions_ = c;
        moteur_.emplace(tables_, ConditionsCie{c.illuminant, Polariseurs::croises, c.adaptation});
        table_.reset();
    }
    const double besoin = std::min(retard_max_figure(p), retard_plafond_conoscope);
    if (!table_ || table_->retard_max() < besoin) {
        // Some room beyond what is asked, so that a thicker plate or a wider field does not
        // rebuild the table at each step of a slider.
        table_.emplace(*moteur_, std::max(2000.0, 1.5 * besoin));
    }
    return *table_;
}

ImageConoscope MoteurConoscope::figure(const ParametresConoscope& p, int taille) {
    return calcule_figure(p, table(p), taille);
}

} // namespace iridomel::conoscope
