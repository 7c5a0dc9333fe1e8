#include "lecteur_arc_en_ciel.h"

#include "formats.h"
#include "textes_entiers.h"
#include "utilitaires_texte.h"

#include <filesystem>
#include <fstream>
#include <system_error>

std::vector<std::string> decoupe_lignes(std::string_view texte) {
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    std::size_t i = 0;
    while (i < texte.size()) {
        const char c = texte[i];
        if (c == '\r' || c == '\n') {
            lignes.emplace_back(texte.substr(debut, i - debut));
            i += (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ? 2 : 1;
            debut = i;
        } else {
            ++i;
        }
    }
    if (debut < texte.size()) {
        lignes.emplace_back(texte.substr(debut));
    }
    return lignes;
}

ResultatLecture charge_lignes(const std::string& nom, std::vector<std::string>& lignes) {
    std::error_code ec;
    const auto statut = std::filesystem::status(nom, ec);
    if (ec || !std::filesystem::exists(statut) || std::filesystem::is_directory(statut)) {
        return {ResultatLecture::Etat::introuvable, "fichier " + nom + " introuvable"};
    }
    const ResultatLecture illisible{ResultatLecture::Etat::illisible,
                                    "Impossible d'ouvrir le fichier " + nom};
    std::ifstream fichier(nom, std::ios::binary);
    if (!fichier) {
        return illisible;
    }
    // istream::read turns a failed read of the system into badbit; reading through
    // istreambuf_iterator would let the stream buffer's exception escape instead.
    std::string texte;
    char bloc[16384];
    while (fichier.read(bloc, sizeof bloc) || fichier.gcount() > 0) {
        texte.append(bloc, static_cast<std::size_t>(fichier.gcount()));
    }
    if (fichier.bad()) {
        return illisible;
    }
    lignes = decoupe_lignes(texte);
    return {};
}

ResultatLecture lit_lignes_arc_en_ciel(const std::string& nom,
                                       const std::vector<std::string>& lignes,
                                       std::int32_t lambda_min, std::int32_t lambda_max,
                                       Tab_Spectre& table) {
    const auto n = static_cast<std::int64_t>(lignes.size());
    std::string entete;
    if (n >= 3) {
        entete = lignes[0];
        for (char& c : entete) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    }
    const bool accepte = entete.find('R') != std::string::npos &&
                         entete.find('G') != std::string::npos &&
                         entete.find('B') != std::string::npos && compte_car('\t', entete) == 3;
    if (!accepte) {
        return {ResultatLecture::Etat::incompatible, "x R G B  " + nom + " incompatible"};
    }
    const double etendue = static_cast<double>(lambda_max) - lambda_min;
    for (std::int64_t b = 1; b <= n - 1; ++b) {
        const double k =
            arrondi_pair(static_cast<double>(b - 1) / static_cast<double>(n - 2) * etendue);
        const auto ligne = static_cast<std::size_t>(k);
        if (k < 0 || ligne >= table.size()) {
            continue; // the table is shorter than the range: nothing to write there
        }
        const std::string& texte = lignes[static_cast<std::size_t>(b)];
        RetardCouleur& rangee = table[ligne];
        rangee.nm = static_cast<std::int32_t>(lambda_min + static_cast<std::int64_t>(k));
        rangee.R = entier_tolerant(extrait(texte, 2, '\t'), 0) / 255.0;
        rangee.G = entier_tolerant(extrait(texte, 3, '\t'), 0) / 255.0;
        rangee.B = entier_tolerant(extrait(texte, 4, '\t'), 0) / 255.0;
    }
    return {};
}

ResultatLecture lit_arc_en_ciel(const std::string& nom, std::vector<std::string>& memo,
                                std::int32_t lambda_min, std::int32_t lambda_max,
                                Tab_Spectre& table) {
    std::vector<std::string> lignes;
    ResultatLecture r = charge_lignes(nom, lignes);
    if (!r.ok()) {
        return r;
    }
    memo = std::move(lignes);
    return lit_lignes_arc_en_ciel(nom, memo, lambda_min, lambda_max, table);
}
