#include "explorateur/reglages.h"

#include "calcul/textes_decimaux.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace iridomel::explorateur {

using iridomel::charte::CouleursCharte;
using iridomel::charte::TypeCharte;

using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::IlluminantPropose;
using iridomel::colorimetrie::illuminants_proposes;
using iridomel::colorimetrie::lit_illuminant;
using iridomel::colorimetrie::lit_vision;
using iridomel::colorimetrie::nom_illuminant;
using iridomel::colorimetrie::nom_vision;
using iridomel::colorimetrie::Polariseurs;

using iridomel::calcul::nombre_point;

namespace {

template <class T> struct Nom {
    T valeur;
    std::string_view texte;
};

constexpr std::array<Nom<CouleursCharte>, 3> noms_couleurs = {
    {{CouleursCharte::cie, "cie"},
     {CouleursCharte::fichier, "fichier"},
     {CouleursCharte::calculs, "calculs"}}};
constexpr std::array<Nom<TypeCharte>, 2> noms_types = {
    {{TypeCharte::michel_levy, "michel-levy"}, {TypeCharte::raith_sorensen, "raith-sorensen"}}};
constexpr std::array<Nom<Polariseurs>, 2> noms_polariseurs = {
    {{Polariseurs::croises, "croises"}, {Polariseurs::paralleles, "paralleles"}}};
constexpr std::array<Nom<Compensateur>, 4> noms_compensateurs = {
    {{Compensateur::aucun, "aucun"},
     {Compensateur::onde, "onde"},
     {Compensateur::quart_onde, "quart_onde"},
     {Compensateur::saisi, "saisi"}}};
constexpr std::array<Nom<PositionCompensateur>, 2> noms_positions = {
    {{PositionCompensateur::addition, "addition"},
     {PositionCompensateur::soustraction, "soustraction"}}};

template <class T, std::size_t N>
T lit_nom(const StockageReglages& s, std::string_view cle, const std::array<Nom<T>, N>& noms,
          T defaut) {
    if (const auto texte = s.lit(cle)) {
        for (const auto& n : noms) {
            if (n.texte == *texte) {
                return n.valeur;
            }
        }
    }
    return defaut;
}

template <class T, std::size_t N>
std::string_view texte_de(T valeur, const std::array<Nom<T>, N>& noms) {
    for (const auto& n : noms) {
        if (n.valeur == valeur) {
            return n.texte;
        }
    }
    return noms.front().texte;
}

double lit_nombre(const StockageReglages& s, std::string_view cle, double min, double max,
                  double defaut) {
    const auto texte = s.lit(cle);
    if (!texte) {
        return defaut;
    }
    double valeur = 0;
    const char* fin = texte->data() + texte->size();
    const auto [ptr, ec] = std::from_chars(texte->data(), fin, valeur);
    if (ec != std::errc{} || ptr != fin || !std::isfinite(valeur) || valeur < min || valeur > max) {
        return defaut;
    }
    return valeur;
}

bool lit_booleen(const StockageReglages& s, std::string_view cle, bool defaut) {
    const auto texte = s.lit(cle);
    if (texte == "true") {
        return true;
    }
    if (texte == "false") {
        return false;
    }
    return defaut;
}

// Mineral names hold no line end, the list is one name a line.
std::vector<std::string> lit_liste(const StockageReglages& s, std::string_view cle) {
    std::vector<std::string> noms;
    const auto texte = s.lit(cle);
    if (!texte) {
        return noms;
    }
    std::string_view reste = *texte;
    while (!reste.empty()) {
        const std::size_t fin = reste.find('\n');
        const std::string_view nom = reste.substr(0, fin);
        if (!nom.empty()) {
            noms.emplace_back(nom);
        }
        if (fin == std::string_view::npos) {
            break;
        }
        reste.remove_prefix(fin + 1);
    }
    return noms;
}

std::string texte_liste(const std::vector<std::string>& noms) {
    std::string texte;
    for (const std::string& nom : noms) {
        if (!texte.empty()) {
            texte += '\n';
        }
        texte += nom;
    }
    return texte;
}

} // namespace

ReglagesExplorateur lit_reglages(const StockageReglages& s) {
    const ReglagesExplorateur d;
    ReglagesExplorateur r;
    r.epaisseur_um =
        lit_nombre(s, "epaisseur", epaisseur_min_permise, epaisseur_max_permise, d.epaisseur_um);
    r.retard_max = lit_nombre(s, "retard_max", retard_max_min, retard_max_permis, d.retard_max);
    r.epaisseur_max_um = lit_nombre(s, "epaisseur_max", epaisseur_max_min,
                                    epaisseur_max_permise_cadre, d.epaisseur_max_um);
    r.couleurs = lit_nom(s, "couleurs", noms_couleurs, d.couleurs);
    r.type_charte = lit_nom(s, "charte", noms_types, d.type_charte);
    if (const auto vision = s.lit("vision")) {
        r.vision = lit_vision(*vision).value_or(d.vision);
    }
    if (const auto texte = s.lit("illuminant")) {
        const std::optional<Illuminant> illuminant = lit_illuminant(*texte);
        for (const IlluminantPropose& p : illuminants_proposes()) {
            if (illuminant == p.illuminant) {
                r.conditions.illuminant = p.illuminant;
            }
        }
    }
    r.conditions.polariseurs =
        lit_nom(s, "polariseurs", noms_polariseurs, d.conditions.polariseurs);
    r.conditions.adaptation = lit_booleen(s, "adaptation", d.conditions.adaptation);
    r.compensateur = lit_nom(s, "compensateur", noms_compensateurs, d.compensateur);
    r.retard_saisi = lit_nombre(s, "retard_lame", 0, retard_saisi_permis, d.retard_saisi);
    r.position = lit_nom(s, "position", noms_positions, d.position);
    r.tolerer_exposition = lit_booleen(s, "tolerer_exposition", d.tolerer_exposition);
    r.noms_teintes = lit_booleen(s, "noms_teintes", d.noms_teintes);
    r.mineraux_caches = lit_liste(s, "mineraux_caches");
    r.geometrie = s.lit("geometrie").value_or(std::string{});
    r.largeur_photo = lit_nombre(s, "largeur_photo", 0, taille_photo_permise, 0);
    r.hauteur_photo = lit_nombre(s, "hauteur_photo", 0, taille_photo_permise, 0);
    r.dossier_export = s.lit("dossier_export").value_or(std::string{});
    r.couleurs_mineral = s.lit("couleurs_mineral").value_or(std::string{});
    return r;
}

void ecrit_reglages(StockageReglages& s, const ReglagesExplorateur& r) {
    s.ecrit("epaisseur", nombre_point(r.epaisseur_um));
    s.ecrit("retard_max", nombre_point(r.retard_max));
    s.ecrit("epaisseur_max", nombre_point(r.epaisseur_max_um));
    s.ecrit("couleurs", texte_de(r.couleurs, noms_couleurs));
    s.ecrit("charte", texte_de(r.type_charte, noms_types));
    s.ecrit("vision", nom_vision(r.vision));
    s.ecrit("illuminant", nom_illuminant(r.conditions.illuminant));
    s.ecrit("polariseurs", texte_de(r.conditions.polariseurs, noms_polariseurs));
    s.ecrit("adaptation", r.conditions.adaptation ? "true" : "false");
    s.ecrit("compensateur", texte_de(r.compensateur, noms_compensateurs));
    s.ecrit("retard_lame", nombre_point(r.retard_saisi));
    s.ecrit("position", texte_de(r.position, noms_positions));
    s.ecrit("tolerer_exposition", r.tolerer_exposition ? "true" : "false");
    s.ecrit("noms_teintes", r.noms_teintes ? "true" : "false");
    s.ecrit("mineraux_caches", texte_liste(r.mineraux_caches));
    s.ecrit("largeur_photo", nombre_point(r.largeur_photo));
    s.ecrit("hauteur_photo", nombre_point(r.hauteur_photo));
    if (r.geometrie.empty()) {
        s.efface("geometrie");
    } else {
        s.ecrit("geometrie", r.geometrie);
    }
    if (r.dossier_export.empty()) {
        s.efface("dossier_export");
    } else {
        s.ecrit("dossier_export", r.dossier_export);
    }
    if (r.couleurs_mineral.empty()) {
        s.efface("couleurs_mineral");
    } else {
        s.ecrit("couleurs_mineral", r.couleurs_mineral);
    }
}

ReglagesExplorateur reglages_reinitialises(const ReglagesExplorateur& r) {
    ReglagesExplorateur d;
    d.geometrie = r.geometrie;
    d.largeur_photo = r.largeur_photo;
    d.hauteur_photo = r.hauteur_photo;
    d.dossier_export = r.dossier_export;
    return d;
}

bool operator==(const ReglagesExplorateur& a, const ReglagesExplorateur& b) {
    return a.epaisseur_um == b.epaisseur_um && a.retard_max == b.retard_max &&
           a.epaisseur_max_um == b.epaisseur_max_um && a.couleurs == b.couleurs &&
           a.conditions.illuminant == b.conditions.illuminant &&
           a.conditions.polariseurs == b.conditions.polariseurs &&
           a.conditions.adaptation == b.conditions.adaptation && a.compensateur == b.compensateur &&
           a.retard_saisi == b.retard_saisi && a.position == b.position &&
           a.tolerer_exposition == b.tolerer_exposition && a.mineraux_caches == b.mineraux_caches &&
           a.geometrie == b.geometrie && a.dossier_export == b.dossier_export &&
           a.type_charte == b.type_charte && a.vision == b.vision &&
           a.noms_teintes == b.noms_teintes && a.largeur_photo == b.largeur_photo &&
           a.hauteur_photo == b.hauteur_photo && a.couleurs_mineral == b.couleurs_mineral;
}

} // namespace iridomel::explorateur
