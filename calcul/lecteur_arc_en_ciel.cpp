#include "calcul/lecteur_arc_en_ciel.h"

#include "calcul/formats.h"
#include "calcul/textes_entiers.h"
#include "calcul/utilitaires_texte.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace iridomel::calcul {

namespace {

// The lines cost 32 bytes each on top of their text, so a file made of line ends would need 33
// times its size without a bound of their own.
constexpr std::size_t lignes_max_fichier = std::size_t{1} << 24;

// Where the line starting at debut ends (the position of its CR or LF, or the text's end).
std::size_t fin_de_ligne(std::string_view texte, std::size_t debut) {
    std::size_t i = debut;
    while (i < texte.size() && texte[i] != '\r' && texte[i] != '\n') {
        ++i;
    }
    return i;
}

// Where the next line starts after the line end at fin (CR LF counts as one end).
std::size_t debut_suivant(std::string_view texte, std::size_t fin) {
    if (fin == texte.size()) {
        return fin;
    }
    return fin + ((texte[fin] == '\r' && fin + 1 < texte.size() && texte[fin + 1] == '\n') ? 2 : 1);
}

std::size_t compte_lignes(std::string_view texte) {
    std::size_t nombre = 0;
    for (std::size_t debut = 0; debut < texte.size(); ++nombre) {
        debut = debut_suivant(texte, fin_de_ligne(texte, debut));
    }
    return nombre;
}

std::vector<std::string> decoupe_en(std::string_view texte, std::size_t nombre) {
    std::vector<std::string> lignes;
    lignes.reserve(nombre);
    for (std::size_t debut = 0; debut < texte.size();) {
        const std::size_t fin = fin_de_ligne(texte, debut);
        lignes.emplace_back(texte.substr(debut, fin - debut));
        debut = debut_suivant(texte, fin);
    }
    return lignes;
}

} // namespace

std::vector<std::string> decoupe_lignes(std::string_view texte) {
    // Counting first sizes the vector once: on a file of millions of lines, growing it step by
    // step would hold the old and the new buffer together and copy every line several times.
    return decoupe_en(texte, compte_lignes(texte));
}

ResultatLecture charge_lignes(const std::string& nom, std::vector<std::string>& lignes,
                              std::uintmax_t taille_max) {
    std::error_code ec;
    const auto statut = std::filesystem::status(nom, ec);
    if (ec || !std::filesystem::exists(statut) || std::filesystem::is_directory(statut)) {
        return Echec{
            ErreurLecture{ErreurLecture::Cause::introuvable, "fichier " + nom + " introuvable"}};
    }
    const std::string ouverture = "Impossible d'ouvrir le fichier " + nom;
    const ResultatLecture illisible =
        Echec{ErreurLecture{ErreurLecture::Cause::illisible, ouverture}};
    const ResultatLecture trop_grand =
        Echec{ErreurLecture{ErreurLecture::Cause::illisible, ouverture + " : fichier trop grand"}};
    // Opening a FIFO would wait for a writer and a device may never end: only regular files.
    if (!std::filesystem::is_regular_file(statut)) {
        return illisible;
    }
    const auto taille = std::filesystem::file_size(nom, ec);
    if (!ec && taille > taille_max) {
        return trop_grand;
    }
    std::ifstream fichier(nom, std::ios::binary);
    if (!fichier) {
        return illisible;
    }
    // The size is only a hint against regrowing the buffer; the loop reads whatever the file
    // holds, up to the bound, even if it changed meanwhile.
    std::string texte;
    texte.reserve(ec ? 0 : static_cast<std::size_t>(taille));
    // istream::read turns a failed read of the system into badbit; reading through
    // istreambuf_iterator would let the stream buffer's exception escape instead.
    char bloc[16384];
    while (fichier.read(bloc, sizeof bloc) || fichier.gcount() > 0) {
        texte.append(bloc, static_cast<std::size_t>(fichier.gcount()));
        if (texte.size() > taille_max) {
            return trop_grand;
        }
    }
    if (fichier.bad()) {
        return illisible;
    }
    const std::size_t nombre = compte_lignes(texte);
    if (nombre > lignes_max_fichier) {
        return trop_grand;
    }
    lignes = decoupe_en(texte, nombre);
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
        return Echec{
            ErreurLecture{ErreurLecture::Cause::incompatible, "x R G B  " + nom + " incompatible"}};
    }
    const double etendue = static_cast<double>(lambda_max) - lambda_min;
    const auto rangee_de = [&](std::int64_t b) {
        return arrondi_pair(static_cast<double>(b - 1) / static_cast<double>(n - 2) * etendue);
    };
    for (std::int64_t b = 1; b <= n - 1; ++b) {
        const double k = rangee_de(b);
        // A row keeps the last line that lands on it, and the next line rewrites every field of
        // the row: on a file far longer than the range, most lines need not be parsed at all.
        if (b < n - 1 && rangee_de(b + 1) == k) {
            continue;
        }
        // A reversed range gives rows below 0; test before the conversion, which a negative
        // value would make undefined.
        if (k < 0 || k >= static_cast<double>(table.size())) {
            continue; // outside the table: nothing to write there
        }
        const auto ligne = static_cast<std::size_t>(k);
        const std::string& texte = lignes[static_cast<std::size_t>(b)];
        LigneSpectre& rangee = table[ligne];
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

} // namespace iridomel::calcul
