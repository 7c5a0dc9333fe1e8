// Synthetic photos of patches at known retardations, in the engine's own colours: loaded from
// every format, depth and profile, and under a colour cast balanced by a grey patch, each patch
// finds its own retardation first.
#include "photo/chargement_photo.h"
#include "photo/reponse_photo.h"

#include "tests/photo/photos_essai.h"

#include "colorimetrie/moteur_cie.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

using iridomel::photo::charge_photo;
using iridomel::photo::gains_gris;
using iridomel::photo::GainsGris;
using iridomel::photo::moyenne_disque;
using iridomel::photo::moyenne_zone;
using iridomel::photo::PhotoChargee;
using iridomel::photo::pixels_de;
using iridomel::photo::PixelsPhoto;
using iridomel::photo::repond_mesure;
using iridomel::photo::ReponsePhoto;
using iridomel::photo::ResultatGains;
using iridomel::photo::ResultatMesure;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::ResultatTablesCie;
using iridomel::colorimetrie::RgbLineaire;
using iridomel::colorimetrie::Srgb8;
using iridomel::colorimetrie::teintes_des_conditions;
using iridomel::colorimetrie::TeintesConditions;

namespace {

// Retardations whose colours are clear of the sRGB gamut's edge, so that a cast neither clips
// them nor pushes them onto another order's colour.
const std::vector<std::int32_t> retards{250, 450, 550, 700, 950, 1300};
constexpr Srgb8 gris{150, 150, 150};

// A cast of luminance factor 1: the red strong, the blue weak, the exposure unchanged.
constexpr RgbLineaire dominante{1.15, 0.98372, 0.72};

class Teintes : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const ResultatTablesCie tables = charge_tables_cie();
        ASSERT_TRUE(tables.ok()) << tables.erreur();
        teintes_ = teintes_des_conditions(tables.valeur(), {});
    }
    static TeintesConditions teintes_;
};
TeintesConditions Teintes::teintes_;

struct CasPhoto {
    const char* nom;
    const char* format;
    bool seize_bits;
    std::optional<QColorSpace::NamedColorSpace> profil;
    bool dominante;
};

void PrintTo(const CasPhoto& c, std::ostream* os) {
    *os << c.nom;
}

class RetardsRetrouves : public Teintes, public testing::WithParamInterface<CasPhoto> {
protected:
    QTemporaryDir dossier_;
};

const CasPhoto cas_photos[] = {
    {"png", "png", false, std::nullopt, false},
    {"png_adobe", "png", false, QColorSpace::AdobeRgb, false},
    {"jpeg85", "jpeg", false, std::nullopt, false},
    {"jpeg85_p3", "jpeg", false, QColorSpace::DisplayP3, false},
    {"tiff16", "tiff", true, std::nullopt, false},
    {"tiff16_adobe", "tiff", true, QColorSpace::AdobeRgb, false},
    {"png_dominante", "png", false, std::nullopt, true},
    {"jpeg85_adobe_dominante", "jpeg", false, QColorSpace::AdobeRgb, true},
    {"tiff16_p3_dominante", "tiff", true, QColorSpace::DisplayP3, true},
};

INSTANTIATE_TEST_SUITE_P(Photos, RetardsRetrouves, testing::ValuesIn(cas_photos),
                         [](const auto& p) { return std::string(p.param.nom); });

TEST_P(RetardsRetrouves, chaque_plage_trouve_son_retard_en_premier) {
    const CasPhoto& c = GetParam();
    std::vector<Srgb8> plages;
    for (const std::int32_t r : retards) {
        plages.push_back((*teintes_.couleurs)[static_cast<std::size_t>(r)]);
    }
    plages.push_back(gris);
    PlanPhoto plan;
    plan.seize_bits = c.seize_bits;
    if (c.dominante) {
        plan.dominante = dominante;
    }
    const QString chemin = dossier_.filePath(QString::fromLatin1(c.nom));
    ASSERT_TRUE(enregistre_photo(photo_de_plages(plages, plan), chemin, c.format, c.profil));
    const PhotoChargee photo = charge_photo(chemin);
    ASSERT_TRUE(photo.ok()) << photo.erreur().toStdString();
    const PixelsPhoto pixels = pixels_de(photo->image);

    std::optional<GainsGris> gains;
    if (c.dominante) {
        const QPoint g = centre_plage(static_cast<int>(retards.size()), plan);
        const ResultatMesure m = moyenne_zone(pixels, {g.x() - 10, g.y() - 10, 21, 21});
        const ResultatGains r = gains_gris(m->couleur);
        ASSERT_TRUE(r.ok());
        gains = *r;
    }
    int ecartes_sans_balance = 0;
    for (std::size_t i = 0; i < retards.size(); ++i) {
        const QPoint centre = centre_plage(static_cast<int>(i), plan);
        const ResultatMesure m = moyenne_disque(pixels, {centre.x(), centre.y(), 3});
        ASSERT_TRUE(m.ok());
        const ReponsePhoto r = repond_mesure(m->couleur, gains, teintes_, {}, {});
        ASSERT_FALSE(r.candidats.empty());
        EXPECT_LE(std::abs(r.candidats[0].retard - retards[i]), 5)
            << retards[i] << " nm lu " << r.candidats[0].retard << " nm";
        if (c.dominante) {
            const ReponsePhoto brute = repond_mesure(m->couleur, std::nullopt, teintes_, {}, {});
            ecartes_sans_balance += std::abs(brute.candidats[0].retard - retards[i]) > 5 ? 1 : 0;
        }
    }
    // The cast alone misleads the search: the balance is what brings the patches back.
    if (c.dominante) {
        EXPECT_GE(ecartes_sans_balance, 2);
    }
}

} // namespace
