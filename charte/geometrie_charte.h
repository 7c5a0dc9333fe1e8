#pragma once
// Where everything of a Michel-Lévy figure goes: the plot frame, ticks, birefringence lines and
// their labels, the thickness line, the order lines and the mineral names. Plain numbers in
// pixels of the figure, x to the right and y downward from its top-left corner; a thin painter
// draws them as they are. Text is measured through a callback so that no toolkit is needed.
#include "calcul/retard_birefringence.h"
#include "charte/options_charte.h"
#include "colorimetrie/couleurs.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::charte {

// The plot area in pixels; whole numbers once laid out, so that columns fall on pixels.
struct CadreTrace {
    double gauche = 0;
    double haut = 0;
    double largeur = 0;
    double hauteur = 0;
};

// Retardation (nm) across from 0 at the left edge to retard_max at the right one, thickness (µm)
// up from 0 at the bottom edge to epaisseur_max_um at the top one.
double x_du_retard(const CadreTrace&, const OptionsCharte&, double retard);
double retard_du_x(const CadreTrace&, const OptionsCharte&, double x);
double y_de_l_epaisseur(const CadreTrace&, const OptionsCharte&, double epaisseur_um);
double epaisseur_du_y(const CadreTrace&, const OptionsCharte&, double y);

// The birefringences drawn as lines from the origin.
const std::vector<double>& birefringences_charte();

// Width and height (ascent plus descent) in pixels of a UTF-8 text in the figure's font at a
// pixel size, bold or not.
struct TailleTexte {
    double largeur = 0;
    double hauteur = 0;
};
using MesureTexte = std::function<TailleTexte(std::string_view texte, double taille_px, bool gras)>;

// A straight line, in the order of painting.
enum class RoleTrait {
    graduation,         // major tick, outside the frame
    graduation_mineure, // minor tick
    ordre,              // vertical line where an order ends (OptionsCharte::ordres)
    birefringence,      // a line of constant birefringence
    epaisseur,          // the highlighted thickness
    mineral,            // the line of a mineral's largest birefringence
    teinte,             // the mark of a named tint on the frame's edge
    renvoi,             // leader from a line to a name set in the margin
    cadre,              // one edge of the plot frame
};
struct TraitCharte {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double largeur = 1; // pen width in pixels
    iridomel::colorimetrie::Srgb8 couleur;
    RoleTrait role = RoleTrait::cadre;
};

enum class RoleTexte {
    titre,               // the figure's title
    titre_axe,           // "Retard (nm)", "Épaisseur (µm)"
    graduation,          // a tick's value
    birefringence,       // a line's value on the top or right edge
    titre_birefringence, // "Biréfringence"
    epaisseur,           // "30 µm"
    ordre,               // "1er ordre", …
    mineral,             // a mineral's name
    teinte,              // a tint's name (OptionsCharte::teintes)
    legende,             // the line naming the convention
};
// A text centred on (x, y), turned by angle degrees (clockwise on the screen, so a negative angle
// reads upward), in a box largeur × hauteur before turning. A halo is a light outline drawn under
// the text so that it reads on any colour.
struct TexteCharte {
    std::string texte;
    RoleTexte role = RoleTexte::titre;
    double x = 0, y = 0;
    double angle = 0;
    double largeur = 0, hauteur = 0;
    double taille = 0; // font pixel size
    bool gras = false;
    bool halo = false;
    iridomel::colorimetrie::Srgb8 couleur;
};

// Where one birefringence line leaves the plot, and the index of its label in textes (none when
// it was thinned out).
struct LigneBirefringence {
    double birefringence = 0;
    double retard_sortie = 0; // nm
    double epaisseur_sortie_um = 0;
    bool par_le_haut = true; // else by the right edge
    std::optional<std::size_t> etiquette;
};

// A named mineral: its line, and its name (index in textes) along the line or in the margin.
struct NomMineral {
    std::string nom;
    double birefringence = 0;
    std::size_t trait = 0; // index in traits
    std::size_t texte = 0; // index in textes
    bool en_marge = false;
};

// A named tint drawn: the tint (index in OptionsCharte::teintes), its mark (index in traits) and
// its name (index in textes).
struct NomTeinte {
    std::size_t teinte = 0;
    std::size_t trait = 0;
    std::size_t texte = 0;
};

struct GeometrieCharte {
    double largeur = 0, hauteur = 0; // the whole figure
    CadreTrace cadre;
    std::vector<TraitCharte> traits;
    std::vector<TexteCharte> textes;
    std::vector<double> graduations_retard, graduations_epaisseur; // major tick values
    std::vector<double> lignes_ordre;                              // nm
    std::vector<LigneBirefringence> lignes_birefringence;
    std::vector<NomMineral> noms;
    std::vector<NomTeinte> teintes; // those that found room, in the options' order
};

// The whole layout for a figure of largeur × hauteur pixels. Font sizes follow the figure's size.
// Ranges that are not positive, or a figure too small to hold a plot, give an empty frame and
// nothing else.
GeometrieCharte geometrie_charte(const OptionsCharte&, double largeur, double hauteur,
                                 const MesureTexte&);

// The retardation shown by each pixel column of the frame: the whole nm nearest to the column's
// centre, 0 to the whole part of retard_max.
std::vector<std::int32_t> retards_des_colonnes(const CadreTrace&, const OptionsCharte&);

// A turned text box, and whether two of them overlap (touching edges do not).
struct BoiteTexte {
    double x = 0, y = 0; // centre
    double demi_largeur = 0, demi_hauteur = 0;
    double angle = 0; // degrees, as TexteCharte
};
BoiteTexte boite_de(const TexteCharte&);
bool se_chevauchent(const BoiteTexte&, const BoiteTexte&);

// What the other figures of charte/ share with this one, so that they look alike: the font sizes
// in pixels for a figure's size, the dark colour of the rang-th mineral, and whether a turned
// box lies wholly within a rectangle.
struct TaillesCharte {
    double em = 0;
    double titre = 0, axe = 0, graduation = 0, birefringence = 0, titre_birefringence = 0;
    double epaisseur = 0, ordre = 0, mineral = 0, legende = 0;
};
TaillesCharte tailles_charte(double largeur, double hauteur);
// The colour of m: by its rank of birefringence (ties in the table's order) among the minerals
// of table_mineraux (of mineraux when that is empty) that are drawn, finite, ≥ 0 and not above
// plafond. The same whichever others are shown.
iridomel::colorimetrie::Srgb8
couleur_mineral(const OptionsCharte&, const iridomel::calcul::Mineral& m,
                double plafond = std::numeric_limits<double>::infinity());
bool boite_dans(const BoiteTexte&, double gauche, double haut, double droite, double bas);

} // namespace iridomel::charte
