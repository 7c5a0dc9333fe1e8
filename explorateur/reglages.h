#pragma once
// The explorer's settings, kept between runs: read from and written to a key/value store behind
// a small interface, so that QSettings is only the program's store and tests use their own.
#include "charte/options_charte.h"
#include "colorimetrie/couleurs.h"
#include "explorateur/lecture.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::explorateur {

// Bounds of the numeric settings; a stored value outside them reads as the default.
inline constexpr double epaisseur_min_permise = 1, epaisseur_max_permise = 100;   // µm
inline constexpr double retard_max_min = 100, retard_max_permis = 20000;          // nm
inline constexpr double epaisseur_max_min = 5, epaisseur_max_permise_cadre = 200; // µm
inline constexpr double retard_saisi_permis = 5000;                               // nm
inline constexpr double taille_photo_permise = 100000;                            // pixels

struct ReglagesExplorateur {
    double epaisseur_um = 30;     // µm, the highlighted thickness line
    double retard_max = 2000;     // nm
    double epaisseur_max_um = 50; // µm
    iridomel::charte::CouleursCharte couleurs = iridomel::charte::CouleursCharte::cie;
    iridomel::colorimetrie::ConditionsCie conditions;
    Compensateur compensateur = Compensateur::aucun;
    double retard_saisi = 550; // nm, the typed plate
    PositionCompensateur position = PositionCompensateur::addition;
    bool tolerer_exposition = false;             // CIEDE2000 lightness weight 2 instead of 1
    std::vector<std::string> mineraux_caches;    // names not drawn on the chart
    std::string geometrie;                       // the window's geometry, as the window encodes it
    double largeur_photo = 0, hauteur_photo = 0; // the last photo window's size; 0: its own
    std::string dossier_export;                  // last folder an export went to
    // The Raith–Sørensen chart runs to retard_max at its top right corner: its largest
    // birefringence is retard_max / (1000 epaisseur_max_um).
    iridomel::charte::TypeCharte type_charte = iridomel::charte::TypeCharte::michel_levy;
    iridomel::colorimetrie::Vision vision =
        iridomel::colorimetrie::Vision::normale; // the chart as a dichromat sees it; readouts stay
                                                 // exact
    bool noms_teintes = false;                   // the tints named along the chart
    // The mineral whose own colours the chart shows (colorimetric colours, classic chart); empty:
    // the common chart.
    std::string couleurs_mineral;
};
bool operator==(const ReglagesExplorateur&, const ReglagesExplorateur&);

// A store of texts by key. Keys are plain ASCII words.
class StockageReglages {
public:
    virtual ~StockageReglages() = default;
    virtual std::optional<std::string> lit(std::string_view cle) const = 0;
    virtual void ecrit(std::string_view cle, std::string_view valeur) = 0;
    virtual void efface(std::string_view cle) = 0;
};

// Missing or unreadable values (a number out of bounds, an unknown name) read as their default.
ReglagesExplorateur lit_reglages(const StockageReglages&);
void ecrit_reglages(StockageReglages&, const ReglagesExplorateur&);

// The defaults, keeping the window's geometry and the export folder of r: what "Réinitialiser"
// puts back.
ReglagesExplorateur reglages_reinitialises(const ReglagesExplorateur& r);

} // namespace iridomel::explorateur
