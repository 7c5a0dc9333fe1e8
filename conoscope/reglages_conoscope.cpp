#include "conoscope/reglages_conoscope.h"

#include "calcul/textes_decimaux.h"

#include <charconv>
#include <cmath>
#include <variant>

namespace iridomel::conoscope {

using iridomel::optique::Biaxe;
using iridomel::optique::lit_orientation;
using iridomel::optique::nom_orientation;
using iridomel::optique::OrientationBiaxe;
using iridomel::optique::Uniaxe;

using iridomel::colorimetrie::Illuminant;
using iridomel::colorimetrie::lit_illuminant;
using iridomel::colorimetrie::lit_polariseurs;
using iridomel::colorimetrie::lit_vision;
using iridomel::colorimetrie::nom_illuminant;
using iridomel::colorimetrie::nom_vision;
using iridomel::colorimetrie::Polariseurs;
using iridomel::colorimetrie::Vision;

using iridomel::calcul::nombre_point;

namespace {

std::optional<double> nombre(const LectureReglage& lit, std::string_view cle, double min,
                             double max) {
    const std::optional<std::string> texte = lit(cle);
    if (!texte) {
        return std::nullopt;
    }
    double v = 0;
    const char* fin = texte->data() + texte->size();
    const auto [p, e] = std::from_chars(texte->data(), fin, v);
    if (e != std::errc{} || p != fin || !std::isfinite(v) || v < min || v > max) {
        return std::nullopt;
    }
    return v;
}

} // namespace

ReglagesConoscope lit_reglages_conoscope(const LectureReglage& lit) {
    ReglagesConoscope r;
    ParametresConoscope& p = r.parametres;
    const auto n1 = nombre(lit, "n1", indice_min_conoscope, indice_max_conoscope);
    const auto n2 = nombre(lit, "n2", indice_min_conoscope, indice_max_conoscope);
    const auto n3 = nombre(lit, "n3", indice_min_conoscope, indice_max_conoscope);
    const auto azimut = nombre(lit, "azimut", -360, 360);
    const std::optional<std::string> type = lit("cristal");
    if (type == "uniaxe" && n1 && n2) {
        p.cristal =
            Uniaxe{*n1, *n2, nombre(lit, "inclinaison", 0, 90).value_or(0), azimut.value_or(0)};
    } else if (type == "biaxe" && n1 && n2 && n3 && *n1 <= *n2 && *n2 <= *n3) {
        const std::optional<std::string> mot = lit("orientation");
        const std::optional<OrientationBiaxe> o = mot ? lit_orientation(*mot) : std::nullopt;
        p.cristal = Biaxe{*n1, *n2, *n3, o.value_or(OrientationBiaxe::bissectrice_aigue),
                          azimut.value_or(45)};
    }
    if (const auto e = nombre(lit, "epaisseur", 0, epaisseur_max_conoscope_um); e && *e > 0) {
        p.epaisseur_um = *e;
    }
    p.ouverture = nombre(lit, "ouverture", ouverture_min, ouverture_max).value_or(p.ouverture);
    p.rotation = nombre(lit, "rotation", -360, 360).value_or(0);
    // A plate (147 or 530 nm) or the quartz wedge at any retardation it reaches.
    p.lame_nm = nombre(lit, "lame", 0, coin_max_conoscope_nm).value_or(0);
    if (const auto t = lit("polariseurs")) {
        p.conditions.polariseurs = lit_polariseurs(*t).value_or(Polariseurs::croises);
    }
    if (const auto t = lit("illuminant")) {
        p.conditions.illuminant = lit_illuminant(*t).value_or(Illuminant::D65);
    }
    p.conditions.adaptation = lit("adaptation") != "false";
    r.geometrie = lit("geometrie").value_or("");
    r.dossier_export = lit("dossier_export").value_or("");
    r.mineral = lit("mineral").value_or("");
    if (const auto t = lit("vision")) {
        r.vision = lit_vision(*t).value_or(Vision::normale);
    }
    return r;
}

std::vector<std::pair<std::string, std::string>>
textes_reglages_conoscope(const ReglagesConoscope& r) {
    const ParametresConoscope& p = r.parametres;
    std::vector<std::pair<std::string, std::string>> t;
    if (const auto* u = std::get_if<Uniaxe>(&p.cristal)) {
        t = {{"cristal", "uniaxe"},
             {"n1", nombre_point(u->n_omega)},
             {"n2", nombre_point(u->n_epsilon)},
             {"inclinaison", nombre_point(u->inclinaison)},
             {"azimut", nombre_point(u->azimut)}};
    } else {
        const Biaxe& b = std::get<Biaxe>(p.cristal);
        t = {{"cristal", "biaxe"},
             {"n1", nombre_point(b.n_alpha)},
             {"n2", nombre_point(b.n_beta)},
             {"n3", nombre_point(b.n_gamma)},
             {"orientation", std::string(nom_orientation(b.orientation))},
             {"azimut", nombre_point(b.azimut)}};
    }
    t.insert(t.end(),
             {{"epaisseur", nombre_point(p.epaisseur_um)},
              {"ouverture", nombre_point(p.ouverture)},
              {"rotation", nombre_point(p.rotation)},
              {"lame", nombre_point(p.lame_nm)},
              {"polariseurs",
               p.conditions.polariseurs == Polariseurs::croises ? "croises" : "paralleles"},
              {"illuminant", std::string(nom_illuminant(p.conditions.illuminant))},
              {"adaptation", p.conditions.adaptation ? "true" : "false"},
              {"geometrie", r.geometrie},
              {"dossier_export", r.dossier_export},
              {"mineral", r.mineral},
              {"vision", std::string(nom_vision(r.vision))}});
    return t;
}

} // namespace iridomel::conoscope
