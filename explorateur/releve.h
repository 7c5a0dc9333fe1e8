#pragma once
// The whole readout at a point, as the readout bar shows it and as "Copier la lecture" puts it on
// the clipboard.
#include "colorimetrie/couleurs.h"
#include "explorateur/lecture.h"

#include <optional>
#include <string>
#include <vector>

namespace iridomel::explorateur {

struct Releve {
    Lecture lecture;
    std::int32_t ordre = 1; // of lecture.retard, by the sensitive tints of the conditions
    // The named tint of that order nearest lecture.retard (calcul/teintes_nommees.h); empty past
    // the table's orders or without the table.
    std::string teinte;
    iridomel::colorimetrie::Srgb8 couleur;
    std::vector<std::string> mineraux;           // those whose range holds Δn, nearest first
    std::optional<std::int32_t> retard_compense; // with a compensator plate
    std::int32_t ordre_compense = 1;             // of retard_compense
    iridomel::colorimetrie::Srgb8 couleur_compensee;
    // Read on a mineral's own chart (its dispersion's colours): this mineral's name, and
    // lecture.retard is its retardation at 589.3 nm. Empty: the common chart.
    std::string charte_propre;
};

// "Γ = 270 nm", or on a mineral's own chart "retard à 589,3 nm = 270 nm (charte propre de
// quartz)".
std::string texte_retard(const Releve&);

// "30,0 µm": one decimal, in French.
std::string texte_epaisseur(double epaisseur_um);
// "106 ; 0 ; 177"
std::string texte_srgb(iridomel::colorimetrie::Srgb8);
// The order and its named tint: "2e ordre, violet"; the order alone without one.
std::string texte_ordre_et_teinte(const Releve&);
// The minerals comma-separated, "aucun" when there are none.
std::string texte_mineraux(const std::vector<std::string>& noms);

// One line, tab-separated fields: "Γ = 270 nm" (texte_retard), "d = 30,0 µm", "Δn = 0,0090", "sRGB
// 106 ; 0 ; 177",
// "#6a00b1", "1er ordre" (with its named tint: "1er ordre, rouge"), "minéraux : quartz", then with
// a plate "avec la lame : 800 nm" and its colour's "#rrggbb".
std::string texte_releve(const Releve&);

} // namespace iridomel::explorateur
