#pragma once
// A platform for tests: it records every box and cursor change, answers the confirmation box
// and the save dialog from a script, and serves a pointer position and a screen image that the
// test sets. termine() records the status instead of ending the process.
#include "fenetre/plateforme.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

class PlateformeScriptee : public Plateforme {
public:
    enum class Boite { message, confirmation, erreur };
    struct BoiteMontree {
        Boite genre;
        QString texte;
    };

    // What was shown, in order.
    std::vector<BoiteMontree> boites;
    std::vector<ReglagesEnregistrement> dialogues; // the settings of each save dialog run
    std::vector<Curseur> curseurs;                 // every cursor set, in order
    std::vector<QPoint> pointeur_place;            // every place_pointeur call
    std::vector<int> statuts_fin;                  // every termine call

    // Scripted answers, used in order; once used up, "Non" and a cancelled dialog.
    std::deque<bool> reponses_confirmation;
    std::deque<std::optional<QString>> noms_enregistrement;

    // The pointer (nothing: it cannot be read) and the screens.
    std::optional<QPoint> pointeur = QPoint(0, 0);
    QRect ecran = QRect(0, 0, 1920, 1080);
    // The screen image and where its top-left pixel stands; a null image: unreadable screen.
    QImage image_ecran;
    QPoint origine_ecran = QPoint(0, 0);
    int lectures_ecran = 0;

    void message(QWidget*, const QString& texte) override {
        boites.push_back({Boite::message, texte});
    }
    bool confirme(QWidget*, const QString& question) override {
        boites.push_back({Boite::confirmation, question});
        if (reponses_confirmation.empty()) {
            return false;
        }
        const bool oui = reponses_confirmation.front();
        reponses_confirmation.pop_front();
        return oui;
    }
    void erreur(QWidget*, const QString& texte) override {
        boites.push_back({Boite::erreur, texte});
    }
    std::optional<QString> nom_enregistrement(QWidget*, ReglagesEnregistrement& reglages) override {
        dialogues.push_back(reglages);
        if (noms_enregistrement.empty()) {
            return std::nullopt;
        }
        std::optional<QString> nom = noms_enregistrement.front();
        noms_enregistrement.pop_front();
        if (nom) {
            reglages.nom_fichier = *nom;
        }
        return nom;
    }

    std::optional<QPoint> position_pointeur() override { return pointeur; }
    void place_pointeur(QPoint position) override {
        pointeur_place.push_back(position);
        pointeur = position;
    }
    QRect ecran_principal() override { return ecran; }
    std::optional<QImage> lit_ecran(QRect zone) override {
        ++lectures_ecran;
        if (image_ecran.isNull()) {
            return std::nullopt;
        }
        QImage zone_lue(zone.size(), QImage::Format_RGB32);
        for (int y = 0; y < zone.height(); ++y) {
            for (int x = 0; x < zone.width(); ++x) {
                const QPoint p = zone.topLeft() + QPoint(x, y) - origine_ecran;
                zone_lue.setPixel(x, y, image_ecran.valid(p) ? image_ecran.pixel(p) : 0xFFFFFFFFu);
            }
        }
        return zone_lue;
    }

    void curseur(Curseur c) override {
        curseurs.push_back(c);
        curseur_ = c;
    }
    Curseur curseur() const override { return curseur_; }

    void termine(int statut) override { statuts_fin.push_back(statut); }

    // The texts of the boxes of one kind, in order.
    std::vector<QString> textes(Boite genre) const {
        std::vector<QString> t;
        for (const BoiteMontree& b : boites) {
            if (b.genre == genre) {
                t.push_back(b.texte);
            }
        }
        return t;
    }

private:
    Curseur curseur_ = Curseur::defaut;
};
