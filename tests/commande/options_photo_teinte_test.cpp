// The photo's options of iridomel-teinte: a disc or a zone of a photo in place of a colour,
// with a grey reference or a bright field, and the combinations refused.
#include "commande/options_teinte.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using iridomel::photo::Disque;
using iridomel::photo::Zone;

using iridomel::commande::analyse_options_teinte;
using iridomel::commande::ResultatOptionsTeinte;

namespace {

ResultatOptionsTeinte analyse(const std::vector<std::string_view>& arguments) {
    return analyse_options_teinte(arguments);
}

TEST(OptionsPhotoTeinte, PointZoneEtGris) {
    const ResultatOptionsTeinte point = analyse({"--image", "a.png", "--point", "12", "7"});
    ASSERT_TRUE(point.ok()) << point.erreur();
    ASSERT_TRUE(point.valeur().photo.has_value());
    EXPECT_EQ(point.valeur().photo->chemin, "a.png");
    const Disque d = std::get<Disque>(point.valeur().photo->mesure);
    EXPECT_EQ((std::vector{d.x, d.y, d.rayon}), (std::vector{12, 7, 3}));
    EXPECT_FALSE(point.valeur().photo->gris.has_value());

    // In any order, among the colour options, which keep their meaning.
    const ResultatOptionsTeinte zone =
        analyse({"--gris", "0", "1", "20", "30", "--epaisseur", "25", "--zone", "5", "6", "7", "8",
                 "--image", "b.tif", "--kl", "2"});
    ASSERT_TRUE(zone.ok()) << zone.erreur();
    const Zone z = std::get<Zone>(zone.valeur().photo->mesure);
    EXPECT_EQ((std::vector{z.x, z.y, z.largeur, z.hauteur}), (std::vector{5, 6, 7, 8}));
    const Zone g = *zone.valeur().photo->gris;
    EXPECT_EQ((std::vector{g.x, g.y, g.largeur, g.hauteur}), (std::vector{0, 1, 20, 30}));
    EXPECT_EQ(zone.valeur().parametres.epaisseur_um, 25);
    EXPECT_EQ(zone.valeur().parametres.kL, 2);

    const ResultatOptionsTeinte rayon =
        analyse({"--rayon", "0", "--image", "c.jpg", "--point", "0", "0"});
    ASSERT_TRUE(rayon.ok()) << rayon.erreur();
    EXPECT_EQ(std::get<Disque>(rayon.valeur().photo->mesure).rayon, 0);

    EXPECT_FALSE(analyse({"1", "2", "3"}).valeur().photo.has_value());

    // The bright field, of the photo measured or of another one.
    const ResultatOptionsTeinte blanc =
        analyse({"--image", "a.png", "--point", "1", "2", "--blanc", "3", "4", "5", "6"});
    ASSERT_TRUE(blanc.ok()) << blanc.erreur();
    const Zone b = *blanc.valeur().photo->blanc;
    EXPECT_EQ((std::vector{b.x, b.y, b.largeur, b.hauteur}), (std::vector{3, 4, 5, 6}));
    EXPECT_FALSE(blanc.valeur().photo->chemin_blanc.has_value());
    const ResultatOptionsTeinte autre =
        analyse({"--image-blanc", "clair.tif", "--image", "a.png", "--point", "1", "2", "--blanc",
                 "0", "0", "9", "9"});
    ASSERT_TRUE(autre.ok()) << autre.erreur();
    EXPECT_EQ(autre.valeur().photo->chemin_blanc, "clair.tif");
}

struct CasRefuse {
    const char* nom;
    std::vector<std::string_view> arguments;
    std::string erreur;
};

void PrintTo(const CasRefuse& c, std::ostream* os) {
    *os << c.nom;
}

class OptionsPhotoRefusees : public testing::TestWithParam<CasRefuse> {};

TEST_P(OptionsPhotoRefusees, Message) {
    EXPECT_EQ(analyse(GetParam().arguments).erreur(), GetParam().erreur);
}

const std::string sans_image =
    "--point, --zone, --rayon, --gris et --blanc mesurent une photo : --image manque";
const std::string un_des_deux =
    "--image attend --point X Y ou --zone X Y LARGEUR HAUTEUR (l'un des deux)";

INSTANTIATE_TEST_SUITE_P(
    Photo, OptionsPhotoRefusees,
    testing::Values(
        CasRefuse{"PointSansImage", {"--point", "1", "2"}, sans_image},
        CasRefuse{"GrisSansImage", {"--gris", "1", "2", "3", "4", "1", "2", "3"}, sans_image},
        CasRefuse{"BlancSansImage", {"--blanc", "1", "2", "3", "4", "1", "2", "3"}, sans_image},
        CasRefuse{"BlancEtGris",
                  {"--image", "a.png", "--point", "1", "2", "--blanc", "0", "0", "4", "4", "--gris",
                   "0", "0", "4", "4"},
                  "--blanc et --gris : l'un ou l'autre (le champ clair équilibre déjà les "
                  "couleurs)"},
        CasRefuse{"ImageBlancSansBlanc",
                  {"--image", "a.png", "--point", "1", "2", "--image-blanc", "b.png"},
                  "--image-blanc donne la photo du champ clair : --blanc X Y LARGEUR HAUTEUR "
                  "manque"},
        CasRefuse{"ImageSansMesure", {"--image", "a.png"}, un_des_deux},
        CasRefuse{"PointEtZone",
                  {"--image", "a.png", "--point", "1", "2", "--zone", "0", "0", "4", "4"},
                  un_des_deux},
        CasRefuse{"ImageEtCouleur",
                  {"--image", "a.png", "--point", "1", "2", "10", "20", "30"},
                  "une couleur et --image : l'une ou l'autre"},
        CasRefuse{"RayonAvecZone",
                  {"--image", "a.png", "--zone", "0", "0", "4", "4", "--rayon", "2"},
                  "--rayon ne s'emploie qu'avec --point"},
        CasRefuse{"ImageSansChemin", {"--image"}, "l'option --image attend une valeur"},
        CasRefuse{"PointIncomplet",
                  {"--image", "a.png", "--point", "1"},
                  "l'option --point attend une valeur"},
        CasRefuse{"PointNegatif",
                  {"--image", "a.png", "--point", "-1", "2"},
                  "--point : '-1' n'est pas un entier de 0 à 2147483647"},
        CasRefuse{"ZoneVide",
                  {"--image", "a.png", "--zone", "0", "0", "0", "4"},
                  "--zone : '0' n'est pas un entier de 1 à 2147483647"},
        CasRefuse{"RayonTropGrand",
                  {"--image", "a.png", "--point", "1", "1", "--rayon", "10001"},
                  "--rayon : '10001' n'est pas un entier de 0 à 10000"}),
    [](const testing::TestParamInfo<CasRefuse>& p) { return std::string(p.param.nom); });

} // namespace
