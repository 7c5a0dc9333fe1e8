// iridomel-teinte: from an interference colour to retardations, birefringences and minerals.
#include "calcul/sortie_programme.h"
#include "calcul/version.h"
#include "commande/chargeur_photo_teinte.h"
#include "commande/options_teinte.h"
#include "commande/teinte.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using iridomel::commande::analyse_options_teinte;
using iridomel::commande::couleur_de_la_photo_par_module;
using iridomel::commande::OptionsTeinte;
using iridomel::commande::reponse_teinte;
using iridomel::commande::ResultatCouleurPhoto;
using iridomel::commande::ResultatOptionsTeinte;
using iridomel::commande::ResultatTeinte;
using iridomel::commande::sources_par_defaut;
using iridomel::commande::texte_aide_teinte;

using iridomel::colorimetrie::ParametresTeinte;
using iridomel::colorimetrie::Srgb8;

using iridomel::calcul::echec;
using iridomel::calcul::termine_sur_sortie_standard;

namespace {

constexpr std::string_view programme = "iridomel-teinte";

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ResultatOptionsTeinte lu = analyse_options_teinte(arguments);
    if (!lu.ok()) {
        return echec(programme, lu.erreur() + " (voir iridomel-teinte --help)");
    }
    const OptionsTeinte& options = lu.valeur();
    if (options.action == OptionsTeinte::Action::aide) {
        return termine_sur_sortie_standard(programme, texte_aide_teinte());
    }
    if (options.action == OptionsTeinte::Action::version) {
        return termine_sur_sortie_standard(programme, "iridomel-teinte " IRIDOMEL_VERSION "\n");
    }
    Srgb8 couleur = options.couleur;
    ParametresTeinte parametres = options.parametres;
    std::vector<std::string> notes;
    if (options.photo) {
        ResultatCouleurPhoto mesuree = couleur_de_la_photo_par_module(*options.photo);
        if (!mesuree.ok()) {
            return echec(programme, mesuree.erreur());
        }
        couleur = mesuree->couleur;
        if (!mesuree->remarque.empty()) {
            std::fprintf(stderr, "iridomel-teinte : %s\n", mesuree->remarque.c_str());
        }
        if (mesuree->couleur_lame && parametres.lame) {
            parametres.lame->couleur = *mesuree->couleur_lame;
        }
        notes = std::move(mesuree->notes);
    }
    const ResultatTeinte reponse = reponse_teinte(couleur, options.conditions, parametres,
                                                  sources_par_defaut(), options.mineral, notes);
    if (!reponse.ok()) {
        return echec(programme, reponse.erreur());
    }
    return termine_sur_sortie_standard(programme, reponse.valeur());
}
