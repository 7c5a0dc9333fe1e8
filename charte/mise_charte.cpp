#include "charte/mise_charte.h"

#include "charte/placement_noms.h"
#include "charte/textes_nombres.h"
#include "geometrie/graduations.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace iridomel::charte {

using iridomel::calcul::decimal_francais;
using iridomel::calcul::Mineral;
using iridomel::colorimetrie::Srgb8;
using iridomel::geometrie::decimales_du_pas;
using iridomel::geometrie::graduations_depuis_zero;
using iridomel::geometrie::graduations_mineures;
using iridomel::geometrie::pas_par_ecart;

MiseCharte::MiseCharte(const OptionsCharte& o, double W, double H, const MesureTexte& mesure)
    : o_(o), W_(W), H_(H), mesure_(mesure), t_(tailles_charte(W, H)), em_(t_.em), marge_(0.6 * em_),
      ecart_(0.3 * em_), trait_majeur_(0.45 * em_), trait_mineur_(0.25 * em_) {
    g_.largeur = W;
    g_.hauteur = H;
}

double MiseCharte::hauteur_de(double taille, bool gras) const {
    return mesure_("Ag", taille, gras).hauteur;
}

TexteCharte MiseCharte::texte(std::string t, RoleTexte role, double taille, bool gras) const {
    TexteCharte r;
    const TailleTexte tt = mesure_(t, taille, gras);
    r.texte = std::move(t);
    r.role = role;
    r.largeur = tt.largeur;
    r.hauteur = tt.hauteur;
    r.taille = taille;
    r.gras = gras;
    r.couleur = encre_charte;
    return r;
}

void MiseCharte::mesure_hauteurs(const std::string& legende) {
    h_titre_ = o_.titre.empty() ? 0 : hauteur_de(t_.titre, true);
    h_grad_ = hauteur_de(t_.graduation);
    h_ordre_ = hauteur_de(t_.ordre);
    h_axe_ = hauteur_de(t_.axe);
    h_leg_ = legende.empty() ? 0 : hauteur_de(t_.legende);
}

bool MiseCharte::place_cadre(double haut, double bas, double droite) {
    pas_e_ = pas_par_ecart(o_.epaisseur_max_um, H_ - haut - bas, 2.5 * h_grad_);
    double l_grad_e = 0;
    for (const double v : graduations_depuis_zero(o_.epaisseur_max_um, pas_e_)) {
        l_grad_e = std::max(
            l_grad_e,
            mesure_(decimal_francais(v, decimales_du_pas(pas_e_)), t_.graduation, false).largeur);
    }
    const double gauche = marge_ + h_axe_ + ecart_ + l_grad_e + ecart_ + trait_majeur_;
    CadreTrace& k = g_.cadre;
    k.gauche = std::round(gauche);
    k.haut = std::round(haut);
    k.largeur = std::floor(W_ - droite - k.gauche);
    k.hauteur = std::floor(H_ - bas - k.haut);
    if (k.largeur < 20 || k.hauteur < 20) {
        g_.cadre = {};
        return false;
    }
    x0_ = k.gauche;
    x1_ = k.gauche + k.largeur;
    y0_ = k.haut + k.hauteur;
    y1_ = k.haut;
    return true;
}

double MiseCharte::Y(double epaisseur_um) const {
    return y_de_l_epaisseur(g_.cadre, o_, epaisseur_um);
}

void MiseCharte::trait(double ax, double ay, double bx, double by, double l, Srgb8 couleur,
                       RoleTrait role) {
    g_.traits.push_back({ax, ay, bx, by, l, couleur, role});
}

std::size_t MiseCharte::pose(TexteCharte tx) {
    prises_.push_back(boite_de(tx));
    g_.textes.push_back(std::move(tx));
    return g_.textes.size() - 1;
}

void MiseCharte::epaisseur() {
    std::optional<TexteCharte> tx = trace_epaisseur(
        g_.traits, o_,
        texte(texte_court(o_.epaisseur_um) + " µm", RoleTexte::epaisseur, t_.epaisseur, true), x0_,
        x1_, y1_, Y(o_.epaisseur_um), em_);
    if (tx) {
        dans_le_cadre_.push_back(boite_de(*tx));
        pose(std::move(*tx));
    }
}

void MiseCharte::graduations(const std::vector<double>& valeurs, double max_x, double pas_x,
                             int dec, const std::function<double(double)>& x_de) {
    const int dec_e = decimales_du_pas(pas_e_);
    g_.graduations_epaisseur = graduations_depuis_zero(o_.epaisseur_max_um, pas_e_);
    const double l_trait = std::max(1.0, 0.06 * em_);
    for (const double v : valeurs) {
        trait(x_de(v), y0_, x_de(v), y0_ + trait_majeur_, l_trait, encre_charte,
              RoleTrait::graduation);
        TexteCharte tx = texte(decimal_francais(v, dec), RoleTexte::graduation, t_.graduation);
        tx.x = x_de(v);
        tx.y = y0_ + trait_majeur_ + ecart_ + h_grad_ / 2;
        pose(std::move(tx));
    }
    for (const double v : graduations_mineures(max_x, pas_x)) {
        trait(x_de(v), y0_, x_de(v), y0_ + trait_mineur_, l_trait, encre_charte,
              RoleTrait::graduation_mineure);
    }
    for (const double v : g_.graduations_epaisseur) {
        trait(x0_ - trait_majeur_, Y(v), x0_, Y(v), l_trait, encre_charte, RoleTrait::graduation);
        TexteCharte tx = texte(decimal_francais(v, dec_e), RoleTexte::graduation, t_.graduation);
        tx.x = x0_ - trait_majeur_ - ecart_ - tx.largeur / 2;
        tx.y = Y(v);
        pose(std::move(tx));
    }
    for (const double v : graduations_mineures(o_.epaisseur_max_um, pas_e_)) {
        trait(x0_ - trait_mineur_, Y(v), x0_, Y(v), l_trait, encre_charte,
              RoleTrait::graduation_mineure);
    }
}

void MiseCharte::titres(std::string titre_x, double y, const std::string& legende) {
    TexteCharte tx = texte(std::move(titre_x), RoleTexte::titre_axe, t_.axe);
    tx.x = (x0_ + x1_) / 2;
    tx.y = y;
    pose(std::move(tx));
    TexteCharte ty = texte("Épaisseur (µm)", RoleTexte::titre_axe, t_.axe);
    ty.x = marge_ + h_axe_ / 2;
    ty.y = (y0_ + y1_) / 2;
    ty.angle = -90;
    pose(std::move(ty));
    if (!legende.empty()) {
        TexteCharte tl = texte(legende, RoleTexte::legende, t_.legende);
        tl.x = x0_ + tl.largeur / 2;
        tl.y = y + h_axe_ / 2 + ecart_ + h_leg_ / 2;
        pose(std::move(tl));
    }
    if (!o_.titre.empty()) {
        TexteCharte tt = texte(o_.titre, RoleTexte::titre, t_.titre, true);
        tt.x = W_ / 2;
        tt.y = marge_ + h_titre_ / 2;
        pose(std::move(tt));
    }
}

void MiseCharte::bords() {
    trace_bords(g_.traits, x0_, x1_, y0_, y1_, em_);
}

std::vector<const Mineral*>
MiseCharte::mineraux_traces(double plafond, std::vector<std::string>* hors_champ) const {
    std::vector<const Mineral*> liste;
    for (const Mineral& m : o_.mineraux) {
        if (!(m.birefringence_max >= 0) || !std::isfinite(m.birefringence_max)) {
            continue;
        }
        if (m.birefringence_max > plafond) {
            if (hors_champ != nullptr) {
                hors_champ->push_back(m.nom);
            }
            continue;
        }
        liste.push_back(&m);
    }
    std::stable_sort(liste.begin(), liste.end(), [](const Mineral* a, const Mineral* b) {
        return a->birefringence_max < b->birefringence_max;
    });
    return liste;
}

} // namespace iridomel::charte
