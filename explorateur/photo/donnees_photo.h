#pragma once
// The tables every photo window of a program shares: the CIE tables and the mineral table,
// read once, not once per window.
#include "calcul/mineraux.h"
#include "colorimetrie/tables_cie.h"

#include <memory>
#include <string>
#include <vector>

namespace iridomel::explorateur {

struct DonneesPhoto {
    // None when they could not be read: couleurs_charte then reads them again for the window's
    // colours and its message is the one the window shows, as the explorer's does.
    std::shared_ptr<const iridomel::colorimetrie::TablesCie> tables;
    std::vector<iridomel::calcul::Mineral> mineraux; // empty when unread: message_mineraux says why
    std::string message_mineraux;
};

// The system's CIE tables and the data folder's mineral table, read at the first call and the
// same for the rest of the program.
std::shared_ptr<const DonneesPhoto> donnees_photo_du_systeme();

} // namespace iridomel::explorateur
