#include "photo/reponse_photo.h"

namespace iridomel::photo {

using iridomel::colorimetrie::analyse_teinte;
using iridomel::colorimetrie::AnalyseTeinte;
using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::RgbLineaire;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::TeintesConditions;

using iridomel::calcul::Mineral;

Srgb8 couleur_equilibree(const RgbLineaire& moyenne, const std::optional<GainsGris>& gains) {
    return srgb8_depuis_lineaire(gains ? applique_gains(moyenne, *gains) : moyenne);
}

ReponsePhoto repond_mesure(const RgbLineaire& moyenne, const std::optional<GainsGris>& gains,
                           const TeintesConditions& teintes, const ParametresTeinte& parametres,
                           const std::vector<Mineral>& mineraux, const TeintesConditions* blanc) {
    ReponsePhoto r;
    r.lineaire = gains ? applique_gains(moyenne, *gains) : moyenne;
    static_cast<AnalyseTeinte&>(r) =
        analyse_teinte(srgb8_depuis_lineaire(r.lineaire), teintes, parametres, mineraux, blanc);
    return r;
}

} // namespace iridomel::photo
