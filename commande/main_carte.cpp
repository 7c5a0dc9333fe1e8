// iridomel-carte: the retardation map of a whole photo.
#include "carte/apercu_carte.h"
#include "carte/carte_decodee.h"
#include "carte/carte_lame.h"
#include "carte/carte_retards.h"
#include "carte/fichiers_carte.h"
#include "carte/peintre_apercu.h"
#include "carte/photos_serie.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"
#include "commande/barre_avancement.h"
#include "commande/couleurs_carte.h"
#include "commande/equilibre_carte.h"
#include "commande/fichiers_distincts.h"
#include "commande/options_carte.h"
#include "photo/nom_photo.h"
#include "photo/reference_blanc.h"

#include "calcul/options_programme.h"
#include "calcul/sortie_programme.h"
#include "calcul/version.h"

#include <QGuiApplication>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

using iridomel::carte::ajoute_fichiers_carte;
using iridomel::carte::autres_apercu;
using iridomel::carte::carte_en_decodant;
using iridomel::carte::carte_retards;
using iridomel::carte::carte_retards_lame;
using iridomel::carte::CarteRetards;
using iridomel::carte::charge_photo_carte;
using iridomel::carte::EquilibreApercu;
using iridomel::carte::legende_apercu;
using iridomel::carte::noms_photos_systeme;
using iridomel::carte::ParametresCarte;
using iridomel::carte::PhotoCarteChargee;
using iridomel::carte::png_apercu;
using iridomel::carte::ResultatCarteDecodee;

using iridomel::photo::charge_photo;
using iridomel::photo::nom_photo_systeme;
using iridomel::photo::OuverturePhoto;
using iridomel::photo::ouvre_photo;
using iridomel::photo::PhotoChargee;
using iridomel::photo::pixels_de;
using iridomel::photo::PixelsPhoto;
using iridomel::photo::taille_differente;

using iridomel::commande::analyse_options_carte;
using iridomel::commande::barre_voulue;
using iridomel::commande::BarreAvancement;
using iridomel::commande::couleurs_carte;
using iridomel::commande::CouleursCarte;
using iridomel::commande::FichierNomme;
using iridomel::commande::fichiers_confondus;
using iridomel::commande::gains_carte;
using iridomel::commande::GainsCarte;
using iridomel::commande::OptionsCarte;
using iridomel::commande::ResultatCouleursCarte;
using iridomel::commande::ResultatOptionsCarte;
using iridomel::commande::texte_aide_carte;

using iridomel::colorimetrie::charge_tables_cie;
using iridomel::colorimetrie::dossier_colord;
using iridomel::colorimetrie::MoteurCie;
using iridomel::colorimetrie::ResultatTablesCie;

using iridomel::calcul::Echec;
using iridomel::calcul::echec;
using iridomel::calcul::EcrituresSures;
using iridomel::calcul::entre_apostrophes;
using iridomel::calcul::termine_sur_sortie_standard;

namespace {

constexpr std::string_view programme = "iridomel-carte";

// The refusal of an output whose folder does not exist, or is a file, empty when it is a folder.
std::string dossier_absent(std::string_view option, const std::string& nom) {
    if (nom.empty()) {
        return {};
    }
    std::filesystem::path dossier = std::filesystem::path(nom).parent_path();
    std::error_code e;
    if (dossier.empty()) {
        dossier = ".";
    }
    if (std::filesystem::is_directory(dossier, e)) {
        return {};
    }
    return std::string(option) + " : " +
           (std::filesystem::exists(dossier, e)
                ? entre_apostrophes(dossier.string()) + " n'est pas un dossier"
                : "le dossier " + entre_apostrophes(dossier.string()) + " n'existe pas");
}

// A map searched, with the chart it was searched on and the extinction angles of a series.
struct CarteFaite {
    CarteRetards carte;
    CouleursCarte couleurs;
    std::vector<float> extinction;
};
// Or the French message of what prevented it.
using ResultatCarte = iridomel::calcul::Resultat<CarteFaite>;

// One photo without the plate, a grey reference or a bright field: searched while it is
// decoded, when it is a file that allows it (photo/chargement_photo.h's PhotoParLignes).
ResultatCarte carte_seule(const OptionsCarte& o, const MoteurCie& moteur,
                          std::atomic<int>& avancement) {
    OuverturePhoto ouverte = ouvre_photo(nom_photo_systeme(o.images.front()));
    if (!ouverte.par_lignes && !ouverte.chargee.ok()) {
        return Echec{ouverte.chargee.erreur().toStdString()};
    }
    ResultatCouleursCarte couleurs = couleurs_carte(moteur, o);
    if (!couleurs.ok()) {
        // The photo's refusal first, as when it is decoded before the chart is made.
        const PhotoChargee entiere =
            ouverte.par_lignes ? ouverte.par_lignes->recharge() : PhotoChargee{};
        return Echec{entiere.ok() ? couleurs.erreur() : entiere.erreur().toStdString()};
    }
    CarteFaite r;
    r.couleurs = std::move(couleurs).valeur();
    ParametresCarte parametres = o.parametres;
    parametres.avancement = &avancement;
    if (!ouverte.par_lignes) {
        r.carte = carte_retards(pixels_de(ouverte.chargee->image), r.couleurs.couleurs, parametres);
        return r;
    }
    ResultatCarteDecodee carte =
        carte_en_decodant(*ouverte.par_lignes, r.couleurs.couleurs, parametres);
    if (!carte.ok()) {
        return Echec{carte.erreur()};
    }
    r.carte = std::move(carte).valeur();
    return r;
}

// Any photo or series, with the plate, the grey reference or the bright field.
ResultatCarte carte_decodee_avant(const OptionsCarte& o, const MoteurCie& moteur,
                                  std::atomic<int>& avancement) {
    PhotoCarteChargee photo = charge_photo_carte(noms_photos_systeme(o.images), o.angles);
    if (!photo.ok()) {
        return Echec{photo.erreur()};
    }
    PhotoChargee lame;
    if (!o.image_lame.empty()) {
        lame = charge_photo(nom_photo_systeme(o.image_lame));
        if (!lame.ok()) {
            return Echec{"--image-lame : " + lame.erreur().toStdString()};
        }
        const PixelsPhoto p = photo->pixels();
        if (std::string taille = taille_differente("la photo avec la lame", lame->image.width(),
                                                   lame->image.height(), p.largeur, p.hauteur);
            !taille.empty()) {
            return Echec{"--image-lame : " + taille};
        }
    }
    ResultatCouleursCarte couleurs = couleurs_carte(moteur, o);
    if (!couleurs.ok()) {
        return Echec{couleurs.erreur()};
    }
    const GainsCarte gains = gains_carte(o, photo->pixels());
    if (!gains.ok()) {
        return Echec{gains.erreur()};
    }
    CarteFaite r;
    r.couleurs = std::move(couleurs).valeur();
    ParametresCarte parametres = o.parametres;
    parametres.gains = *gains;
    parametres.avancement = &avancement;
    r.carte = lame->image.isNull() ? carte_retards(photo->pixels(), r.couleurs.couleurs, parametres)
                                   : carte_retards_lame(photo->pixels(), pixels_de(lame->image),
                                                        r.couleurs.couleurs, parametres);
    r.extinction = std::move(photo->extinction);
    return r;
}

// The map and its files, or the French message of what prevented them.
std::string fait_la_carte(const OptionsCarte& o, std::atomic<int>& avancement) {
    const ResultatTablesCie tables = charge_tables_cie(dossier_colord());
    if (!tables.ok()) {
        return tables.erreur();
    }
    const MoteurCie moteur(tables.valeur(), o.conditions);
    // Each way lets the photos go before it returns, before the files are formed.
    const bool seule =
        o.images.size() == 1 && o.angles.empty() && o.image_lame.empty() && !o.gris && !o.blanc;
    const ResultatCarte faite =
        seule ? carte_seule(o, moteur, avancement) : carte_decodee_avant(o, moteur, avancement);
    if (!faite.ok()) {
        return faite.erreur();
    }
    const CarteRetards& carte = faite->carte;

    // Each file goes to a temporary file beside its name as soon as it is formed; all are put
    // in place together at the end, so that a failure leaves none of them.
    EcrituresSures ecritures;
    if (std::string refus = ajoute_fichiers_carte(
            ecritures, carte, o.parametres.teinte.epaisseur_um, faite->extinction,
            {o.sortie, o.birefringence, o.extinction, o.histogramme});
        !refus.empty()) {
        return refus;
    }
    if (!o.apercu.empty()) {
        const std::vector<std::string> autres = autres_apercu(
            o.gris    ? EquilibreApercu::gris
            : o.blanc ? EquilibreApercu::blanc
                      : EquilibreApercu::aucun,
            o.parametres.teinte.lame, faite->couleurs.mineral, faite->couleurs.charte_propre);
        const std::string png =
            png_apercu(carte, legende_apercu(o.conditions, o.parametres.teinte, autres));
        if (png.empty()) {
            return entre_apostrophes(o.apercu) + " : image PNG impossible à former";
        }
        if (std::string refus = ecritures.ajoute(o.apercu, png); !refus.empty()) {
            return refus;
        }
    }
    if (std::string refus = ecritures.valide(); !refus.empty()) {
        return refus;
    }
    return {};
}

// Qt's own notes (a missing runtime folder, a font substitution) are not the program's to show.
void tait_qt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "iridomel-carte : %s\n", message.toLocal8Bit().constData());
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ResultatOptionsCarte lu = analyse_options_carte(arguments);
    if (!lu.ok()) {
        return echec(programme, lu.erreur() + " (voir iridomel-carte --help)");
    }
    const OptionsCarte& o = lu.valeur();
    if (o.action == OptionsCarte::Action::aide) {
        return termine_sur_sortie_standard(programme, texte_aide_carte());
    }
    if (o.action == OptionsCarte::Action::version) {
        return termine_sur_sortie_standard(programme, "iridomel-carte " IRIDOMEL_VERSION "\n");
    }
    for (const auto& [option, nom] : {std::pair{"--sortie", o.sortie},
                                      {"--birefringence", o.birefringence},
                                      {"--histogramme", o.histogramme},
                                      {"--extinction", o.extinction},
                                      {"--apercu", o.apercu}}) {
        if (std::string refus = dossier_absent(option, nom); !refus.empty()) {
            return echec(programme, refus);
        }
    }
    std::vector<FichierNomme> lus;
    for (const std::string& image : o.images) {
        lus.push_back({"--image", image});
    }
    lus.push_back({"--image-blanc", o.image_blanc});
    lus.push_back({"--image-lame", o.image_lame});
    const FichierNomme ecrits[] = {{"--sortie", o.sortie},
                                   {"--birefringence", o.birefringence},
                                   {"--extinction", o.extinction},
                                   {"--histogramme", o.histogramme},
                                   {"--apercu", o.apercu}};
    if (std::string refus = fichiers_confondus(lus, ecrits); !refus.empty()) {
        return echec(programme, refus);
    }
    // The preview's text needs fonts, never a screen: offscreen always, as for iridomel-charte.
    std::optional<QGuiApplication> application;
    int argc_qt = 1;
    if (!o.apercu.empty()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qInstallMessageHandler(tait_qt);
        application.emplace(argc_qt, argv);
    }
    std::atomic<int> avancement{0};
    std::string refus;
    {
        const BarreAvancement barre(barre_voulue(o.silencieux, 2), programme, avancement);
        refus = fait_la_carte(o, avancement);
    }
    return refus.empty() ? 0 : echec(programme, refus);
}
