#include "commande/photo_teinte.h"

#include "commande/gains_photo.h"
#include "photo/chargement_photo.h"
#include "photo/nom_photo.h"
#include "photo/reference_blanc.h"
#include "photo/reponse_photo.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using iridomel::calcul::Echec;
using iridomel::photo::charge_photo;
using iridomel::photo::couleur_equilibree;
using iridomel::photo::moyenne_de;
using iridomel::photo::nom_photo_systeme;
using iridomel::photo::note_mesure;
using iridomel::photo::PhotoChargee;
using iridomel::photo::pixels_de;
using iridomel::photo::PixelsPhoto;
using iridomel::photo::ResultatMesure;
using iridomel::photo::taille_differente;

namespace iridomel::commande {

namespace {

// The decoders (Qt's and the libraries under them, libpng among them) tell standard error what
// they dislike in a file; the program says it once, in French, in its own line. Standard error
// goes to /dev/null while the photo is read, and comes back after.
class DecodeursMuets {
public:
    DecodeursMuets() {
        std::fflush(stderr);
        const int nul = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nul >= 0) {
            erreurs_ = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
            if (erreurs_ < 0 || ::dup2(nul, 2) < 0) {
                ::close(erreurs_);
                erreurs_ = -1;
            }
            ::close(nul);
        }
    }
    DecodeursMuets(const DecodeursMuets&) = delete;
    DecodeursMuets& operator=(const DecodeursMuets&) = delete;
    ~DecodeursMuets() {
        if (erreurs_ >= 0) {
            std::fflush(stderr);
            ::dup2(erreurs_, 2);
            ::close(erreurs_);
        }
    }

private:
    int erreurs_ = -1;
};

PhotoChargee charge_en_silence(const std::string& chemin) {
    const DecodeursMuets muets;
    // The name as the file system has it, whatever the locale calls it.
    return charge_photo(nom_photo_systeme(chemin));
}

} // namespace

ResultatCouleurPhoto couleur_de_la_photo(const PhotoTeinte& photo) {
    const PhotoChargee chargee = charge_en_silence(photo.chemin);
    if (!chargee.ok()) {
        return Echec{chargee.erreur().toStdString()};
    }
    const PixelsPhoto pixels = pixels_de(chargee->image);
    const GainsPhoto gains =
        gains_photo(pixels, photo.gris, photo.blanc, photo.chemin_blanc, charge_en_silence);
    if (!gains.ok()) {
        return Echec{gains.erreur()};
    }
    const ResultatMesure m = moyenne_de(pixels, photo.mesure);
    if (!m.ok()) {
        return Echec{m.erreur()};
    }
    std::string remarque;
    if (m->transparents > 0) {
        remarque = std::to_string(m->transparents) + " pixel" + (m->transparents > 1 ? "s" : "") +
                   " transparent" + (m->transparents > 1 ? "s" : "") + " laissé" +
                   (m->transparents > 1 ? "s" : "") + " hors de la mesure (" +
                   std::to_string(m->pixels) + " mesuré" + (m->pixels > 1 ? "s" : "") + ")";
    }
    CouleurPhoto r{couleur_equilibree(m->couleur, *gains), remarque};
    if (photo.chemin_lame) {
        // The same framing with the plate in: the same area, the same grey or bright field.
        const PhotoChargee lame = charge_en_silence(*photo.chemin_lame);
        if (!lame.ok()) {
            return Echec{"--image-lame : " + lame.erreur().toStdString()};
        }
        const std::string taille =
            taille_differente("la photo avec la lame", lame->image.width(), lame->image.height(),
                              pixels.largeur, pixels.hauteur);
        if (!taille.empty()) {
            return Echec{"--image-lame : " + taille};
        }
        const ResultatMesure ml = moyenne_de(pixels_de(lame->image), photo.mesure);
        if (!ml.ok()) {
            return Echec{"--image-lame : " + ml.erreur()};
        }
        r.couleur_lame = couleur_equilibree(ml->couleur, *gains);
    }
    const std::string note = note_mesure(photo.mesure, pixels.largeur, pixels.hauteur, m->pixels);
    if (!note.empty()) {
        r.notes.push_back(note);
    }
    return r;
}

} // namespace iridomel::commande
