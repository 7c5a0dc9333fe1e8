#pragma once
// What the window tests share: a settings store in memory, scripted dialogs, a small mineral
// table, the CIE tables, and a shown window of a fixed size.
#include "charte/geometrie_raith_sorensen.h"
#include "colorimetrie/tables_cie.h"
#include "explorateur/fenetre/bande_couleurs.h"
#include "explorateur/fenetre/dialogues.h"
#include "explorateur/fenetre/fenetre_explorateur.h"
#include "explorateur/fenetre/vue_charte.h"
#include "tests/commun/stockage_memoire.h"

#include <QApplication>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <string>

class DialoguesScriptes final : public iridomel::explorateur::Dialogues {
public:
    QString chemin_export(QWidget*, const QString& dossier) override {
        dossiers_export.push_back(dossier);
        return reponse_export;
    }
    QStringList photos(QWidget*, const QString&) override { return reponse_photos; }
    void erreur(QWidget*, const QString& message) override { erreurs.push_back(message); }
    void a_propos(QWidget*, const QString&, const QString& texte) override { apropos = texte; }

    QString reponse_export;
    QStringList reponse_photos;
    QStringList dossiers_export;
    QStringList erreurs;
    QString apropos;
};

inline std::vector<iridomel::calcul::Mineral> mineraux_essai() {
    return {{"quartz", 0.009, 0.009, "Deer, Howie et Zussman (2013)"},
            {"épidote", 0.012, 0.049, "Deer, Howie et Zussman (2013)"},
            {"zoïsite", 0.005, 0.020, "Deer, Howie et Zussman (2013)"},
            {"calcite", 0.172, 0.172, "Nesse (2012)"},
            {"orthose", 0.005, 0.007, "Nesse (2012)"}};
}

inline std::shared_ptr<const iridomel::colorimetrie::TablesCie> tables_essai() {
    static const iridomel::colorimetrie::ResultatTablesCie tables =
        iridomel::colorimetrie::charge_tables_cie();
    return tables.valeur();
}

// A window shown at 1200 × 800 and laid out.
struct FenetreEssai {
    explicit FenetreEssai(iridomel::explorateur::StockageReglages& s,
                          std::vector<iridomel::calcul::Mineral> mineraux = mineraux_essai())
        : fenetre(s, dialogues, tables_essai(), std::move(mineraux)) {
        fenetre.resize(1200, 800);
        fenetre.show();
        QApplication::processEvents();
        fenetre.vue()->image_figure();
        QApplication::processEvents();
    }
    DialoguesScriptes dialogues;
    iridomel::explorateur::FenetreExplorateur fenetre;
};

// The widget point of a retardation and thickness on the chart.
inline QPoint point_sur_la_charte(const iridomel::explorateur::VueCharte& vue, double retard,
                                  double epaisseur_um) {
    const iridomel::charte::PointCharte p =
        iridomel::charte::point_de_la_charte(vue.cadre(), vue.options(), retard, epaisseur_um);
    return QPoint(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

inline void survole_la_charte(iridomel::explorateur::VueCharte& vue, QPoint p) {
    QTest::mouseMove(&vue, p);
    QApplication::processEvents();
}
