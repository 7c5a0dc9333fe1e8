#pragma once
// What both figure layouts hold and do alike: the options, the size, the text measure and the
// sizes of every text, the figure being built with the boxes taken so far, and the calls that
// set a text, a line, the highlighted thickness and the frame's edges. Each layout derives from
// it and places its own axes, lines and names.
#include "charte/geometrie_charte.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace iridomel::charte {

class MiseCharte {
protected:
    MiseCharte(const OptionsCharte& o, double W, double H, const MesureTexte& mesure);

    double hauteur_de(double taille, bool gras = false) const;
    TexteCharte texte(std::string t, RoleTexte role, double taille, bool gras = false) const;
    double Y(double epaisseur_um) const;
    void trait(double ax, double ay, double bx, double by, double l,
               iridomel::colorimetrie::Srgb8 couleur, RoleTrait role);
    // The heights of the texts both layouts set: title, tick values, orders, axis titles and
    // the legend line (none when it is empty).
    void mesure_hauteurs(const std::string& legende);
    // The frame within haut above it, bas below and droite right of it; the left margin holds
    // the thickness's title, its widest tick value and its ticks, whose step pas_e_ is set
    // here. False, with no frame, when none of 20 pixels a side fits.
    bool place_cadre(double haut, double bas, double droite);
    // Sets a text; its box then keeps every later label away.
    std::size_t pose(TexteCharte tx);
    // The highlighted thickness across the frame, its value at the left end.
    void epaisseur();
    void bords();
    // The ticks along the bottom edge at valeurs, placed by x_de and written with dec decimals,
    // with the minor ticks of max_x by pas_x; then those of the thickness up the left edge, by
    // pas_e_.
    void graduations(const std::vector<double>& valeurs, double max_x, double pas_x, int dec,
                     const std::function<double(double)>& x_de);
    // The bottom axis's title centred under the frame at height y, the thickness's up the left
    // edge, the legend line under the first and the figure's title at the top.
    void titres(std::string titre_x, double y, const std::string& legende);
    // The minerals that have a line: a finite birefringence ≥ 0 and not above plafond (those
    // above it named in hors_champ when given), by increasing birefringence, ties in the table's
    // order.
    std::vector<const iridomel::calcul::Mineral*>
    mineraux_traces(double plafond = std::numeric_limits<double>::infinity(),
                    std::vector<std::string>* hors_champ = nullptr) const;

    const OptionsCharte& o_;
    const double W_, H_;
    const MesureTexte& mesure_;
    const TaillesCharte t_;
    const double em_, marge_, ecart_, trait_majeur_, trait_mineur_;
    GeometrieCharte g_;
    std::vector<BoiteTexte> prises_;        // every text box set so far
    std::vector<BoiteTexte> dans_le_cadre_; // the boxes names must keep clear of
    double l_mineral_ = 1;
    double h_titre_ = 0, h_grad_ = 0, h_ordre_ = 0, h_axe_ = 0, h_leg_ = 0; // text heights
    double pas_e_ = 1;                                                      // thickness ticks
    double x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0; // frame edges: left, right, bottom, top
};

} // namespace iridomel::charte
