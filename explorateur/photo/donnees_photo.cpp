#include "explorateur/photo/donnees_photo.h"

#include "calcul/dossiers_donnees.h"

namespace iridomel::explorateur {

using iridomel::colorimetrie::charge_tables_cie;

using iridomel::calcul::lit_table_mineraux;
using iridomel::calcul::ResultatMineraux;

std::shared_ptr<const DonneesPhoto> donnees_photo_du_systeme() {
    static const std::shared_ptr<const DonneesPhoto> donnees = [] {
        auto d = std::make_shared<DonneesPhoto>();
        d->tables = charge_tables_cie().valeur();
        ResultatMineraux mineraux = lit_table_mineraux();
        d->mineraux = std::move(mineraux.valeur());
        d->message_mineraux = mineraux.erreur();
        return d;
    }();
    return donnees;
}

} // namespace iridomel::explorateur
