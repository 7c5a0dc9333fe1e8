#include "commande/couleurs_carte.h"

#include "colorimetrie/analyse_teinte.h"
#include "commande/teinte.h"

#include "calcul/dossiers_donnees.h"
#include "calcul/mineraux.h"

#include <algorithm>
#include <memory>

using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::retard_max_blanc;
using iridomel::colorimetrie::TeintesConditions;
using iridomel::colorimetrie::TeintesMineral;

using iridomel::calcul::Dispersion;
using iridomel::calcul::Echec;
using iridomel::calcul::lit_mineraux;
using iridomel::calcul::lit_table_mineraux;
using iridomel::calcul::ResultatMineraux;

namespace iridomel::commande {

ResultatCouleursCarte couleurs_carte(const MoteurCie& moteur, const OptionsCarte& o,
                                     const std::filesystem::path& table_mineraux) {
    const auto& teinte = o.parametres.teinte;
    const std::int32_t jusqu_a =
        teinte.lame ? std::min(teinte.retard_max + teinte.lame->retard, retard_max_blanc)
                    : teinte.retard_max;
    CouleursCarte r;
    if (o.mineral.empty()) {
        r.couleurs = moteur.table_srgb8(jusqu_a, 1);
        return r;
    }
    const ResultatMineraux mineraux =
        table_mineraux.empty() ? lit_table_mineraux() : lit_mineraux(table_mineraux);
    if (!mineraux.ok()) {
        return Echec{mineraux.erreur()};
    }
    const ResultatMineralOption grain = mineral_de_l_option(*mineraux, o.mineral);
    if (!grain.ok()) {
        return Echec{grain.erreur()};
    }
    r.mineral = grain.valeur()->nom;
    if (grain.valeur()->dispersion == Dispersion::absente) {
        r.couleurs = moteur.table_srgb8(jusqu_a, 1);
        return r;
    }
    // The mineral's own chart reaches retard_max_blanc, as iridomel-teinte searches it.
    TeintesConditions communes;
    const TeintesMineral propres = teintes_de_l_option(moteur, *grain.valeur(), communes);
    if (!propres.ok()) {
        return Echec{propres.erreur()};
    }
    r.couleurs = *propres->couleurs;
    r.charte_propre = true;
    return r;
}

} // namespace iridomel::commande
