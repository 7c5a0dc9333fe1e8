#include "explorateur/releve.h"

#include "calcul/textes_decimaux.h"

namespace iridomel::explorateur {

using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::texte_hex;

using iridomel::calcul::decimal_francais;
using iridomel::calcul::joint_valeurs;
using iridomel::calcul::texte_ordre;

std::string texte_epaisseur(double epaisseur_um) {
    std::string texte = decimal_francais(epaisseur_um, 1);
    texte += " µm";
    return texte;
}

std::string texte_srgb(Srgb8 c) {
    return joint_valeurs({std::to_string(c.r), std::to_string(c.g), std::to_string(c.b)});
}

std::string texte_ordre_et_teinte(const Releve& r) {
    std::string texte = texte_ordre(r.ordre);
    if (!r.teinte.empty()) {
        texte += ", ";
        texte += r.teinte;
    }
    return texte;
}

std::string texte_mineraux(const std::vector<std::string>& noms) {
    if (noms.empty()) {
        return "aucun";
    }
    std::string texte;
    for (const std::string& nom : noms) {
        if (!texte.empty()) {
            texte += ", ";
        }
        texte += nom;
    }
    return texte;
}

std::string texte_retard(const Releve& r) {
    std::string texte = r.charte_propre.empty() ? "Γ = " : "retard à 589,3 nm = ";
    texte += std::to_string(r.lecture.retard);
    texte += " nm";
    if (!r.charte_propre.empty()) {
        texte += " (charte propre de ";
        texte += r.charte_propre;
        texte += ')';
    }
    return texte;
}

// Appends are used throughout: "literal" + std::string trips a false -Wrestrict of GCC 12.
std::string texte_releve(const Releve& r) {
    std::string texte = texte_retard(r);
    texte += "\td = ";
    texte += texte_epaisseur(r.lecture.epaisseur_um);
    texte += "\tΔn = ";
    texte += texte_birefringence(r.lecture.birefringence);
    texte += "\tsRGB ";
    texte += texte_srgb(r.couleur);
    texte += '\t';
    texte += texte_hex(r.couleur);
    texte += '\t';
    texte += texte_ordre_et_teinte(r);
    texte += "\tminéraux : ";
    texte += texte_mineraux(r.mineraux);
    if (r.retard_compense) {
        texte += "\tavec la lame : ";
        texte += std::to_string(*r.retard_compense);
        texte += " nm\t";
        texte += texte_hex(r.couleur_compensee);
    }
    return texte;
}

} // namespace iridomel::explorateur
