#include "explorateur/charte_photo.h"

namespace iridomel::explorateur {

std::string mineral_de_la_photo(const std::string& choisi_photo,
                                const std::string& charte_explorateur) {
    return choisi_photo.empty() ? charte_explorateur : choisi_photo;
}

std::string candidats_non_marques(const std::string& charte_reponse,
                                  const std::string& charte_montree) {
    if (charte_reponse == charte_montree) {
        return {};
    }
    return "cherchés sur " +
           (charte_reponse.empty() ? std::string("la charte commune")
                                   : "la charte propre de " + charte_reponse) +
           ", non marqués ici";
}

} // namespace iridomel::explorateur
