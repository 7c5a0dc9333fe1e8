#include "carte/fichiers_carte.h"

#include "carte/tiff_carte.h"

#include "calcul/options_programme.h"

#include <limits>
#include <utility>
#include <vector>

namespace iridomel::carte {

using iridomel::calcul::EcrituresSures;
using iridomel::calcul::entre_apostrophes;

namespace {

enum class Genre { retards, birefringence, extinction, histogramme };

// The named files in their order, each with its kind.
std::vector<std::pair<std::string, Genre>> noms_et_genres(const NomsFichiersCarte& noms) {
    std::vector<std::pair<std::string, Genre>> r{{noms.sortie, Genre::retards}};
    for (const auto& [nom, genre] : {std::pair{noms.birefringence, Genre::birefringence},
                                     {noms.extinction, Genre::extinction},
                                     {noms.histogramme, Genre::histogramme}}) {
        if (!nom.empty()) {
            r.emplace_back(nom, genre);
        }
    }
    return r;
}

// The bytes of one file; empty when libtiff fails.
std::string forme(Genre genre, const CarteRetards& carte, double epaisseur_um,
                  std::span<const float> extinction) {
    switch (genre) {
    case Genre::retards:
        return tiff_16_bits(carte.retards, carte.largeur, carte.hauteur);
    case Genre::birefringence:
        // Row by row from the map, as birefringences_carte gives them.
        return tiff_flottant_par_lignes(
            carte.largeur, carte.hauteur, [&](std::int32_t y, std::span<float> ligne) {
                const std::size_t debut = std::size_t(y) * std::size_t(carte.largeur);
                for (std::size_t x = 0; x < ligne.size(); ++x) {
                    const std::uint16_t r = carte.retards[debut + x];
                    ligne[x] = r == retard_sans_reponse
                                   ? std::numeric_limits<float>::quiet_NaN()
                                   : static_cast<float>(r / (1000 * epaisseur_um));
                }
            });
    case Genre::extinction:
        return tiff_flottant(extinction, carte.largeur, carte.hauteur);
    case Genre::histogramme:
        return texte_histogramme(histogramme_carte(carte));
    }
    return {};
}

std::string refus_tiff(const std::string& nom) {
    return entre_apostrophes(nom) + " : image TIFF impossible à former";
}

} // namespace

std::string ajoute_fichiers_carte(EcrituresSures& ecritures, const CarteRetards& carte,
                                  double epaisseur_um, std::span<const float> extinction,
                                  const NomsFichiersCarte& noms) {
    for (const auto& [nom, genre] : noms_et_genres(noms)) {
        if (genre == Genre::retards) {
            // Written from the map's own values: no copy of the whole file is formed.
            const TiffEnMorceaux tiff =
                tiff_16_bits_en_morceaux(carte.retards, carte.largeur, carte.hauteur);
            if (!tiff.ok()) {
                return refus_tiff(nom);
            }
            const std::string_view morceaux[] = {tiff.debut, tiff.valeurs, tiff.fin};
            if (std::string refus = ecritures.ajoute(nom, morceaux); !refus.empty()) {
                return refus;
            }
            continue;
        }
        const std::string contenu = forme(genre, carte, epaisseur_um, extinction);
        if (contenu.empty()) {
            return refus_tiff(nom);
        }
        if (std::string refus = ecritures.ajoute(nom, contenu); !refus.empty()) {
            return refus;
        }
    }
    return {};
}

} // namespace iridomel::carte
