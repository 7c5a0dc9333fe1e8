#pragma once
// A text measure without any font: every character 0.55 of the size wide, lines 1.2 sizes high.
// Enough for the layout to be checked by number.
#include "charte/geometrie_charte.h"

#include <string_view>

inline iridomel::charte::TailleTexte mesure_fixe(std::string_view texte, double taille, bool gras) {
    double caracteres = 0;
    for (const char c : texte) {
        // UTF-8 continuation bytes add no character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            caracteres += 1;
        }
    }
    return {caracteres * taille * (gras ? 0.6 : 0.55), 1.2 * taille};
}

// The minerals a full figure names, with their largest birefringence.
inline std::vector<iridomel::calcul::Mineral> mineraux_essai() {
    const std::pair<const char*, double> liste[] = {
        {"quartz", 0.009},
        {"orthose", 0.007},
        {"microcline", 0.008},
        {"plagioclase", 0.013},
        {"néphéline", 0.005},
        {"leucite", 0.001},
        {"muscovite", 0.049},
        {"biotite", 0.07},
        {"chlorite", 0.015},
        {"talc", 0.050},
        {"serpentine", 0.010},
        {"olivine", 0.052},
        {"orthopyroxène", 0.020},
        {"augite", 0.034},
        {"diopside", 0.031},
        {"hornblende", 0.034},
        {"trémolite-actinote", 0.027},
        {"grenat", 0},
        {"zircon", 0.065},
        {"apatite", 0.007},
        {"titanite", 0.192},
        {"épidote", 0.049},
        {"zoïsite", 0.020},
        {"tourmaline", 0.035},
        {"staurotide", 0.015},
        {"andalousite", 0.011},
        {"sillimanite", 0.022},
        {"disthène", 0.016},
        {"cordiérite", 0.016},
        {"calcite", 0.172},
        {"dolomite", 0.185},
        {"aragonite", 0.155},
        {"gypse", 0.010},
        {"anhydrite", 0.044},
        {"rutile", 0.287},
    };
    std::vector<iridomel::calcul::Mineral> m;
    for (const auto& [nom, dn] : liste) {
        m.push_back({nom, 0, dn, ""});
    }
    return m;
}

// A full figure: every mineral above, a title and the legend line.
inline iridomel::charte::OptionsCharte options_completes() {
    iridomel::charte::OptionsCharte o;
    o.mineraux = mineraux_essai();
    o.titre = "Tableau de Michel-Lévy";
    o.legende = "CIE 1931 2°, illuminant D65, polariseurs croisés";
    return o;
}
