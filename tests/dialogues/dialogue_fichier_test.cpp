// The windows' file dialogs, answered from a timer while they run: Qt's own dialog with icons by
// kind only, the extension of the type chosen, nothing when cancelled.
#include "dialogues/dialogue_fichier.h"

#include "tests/commun/dossier_temporaire.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using iridomel::dialogues::chemin_a_enregistrer;
using iridomel::dialogues::fichiers_a_ouvrir;
using iridomel::dialogues::TypeFichier;

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs reponse on the dialog once it is shown, while the call under test waits in it.
void repond(std::function<void(QFileDialog&)> reponse) {
    QTimer::singleShot(0, [reponse = std::move(reponse)] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        reponse(*d);
    });
}

const std::vector<TypeFichier> types{{u"Image PNG (*.png)"_s, u"png"_s},
                                     {u"Dessin SVG (*.svg)"_s, u"svg"_s},
                                     {u"Document PDF (*.pdf)"_s, u"pdf"_s}};

TEST(DialogueFichier, EnregistreAvecLExtensionDuTypeChoisi) {
    const DossierTemporaire dossier;
    const QString racine = QString::fromStdString(dossier.chemin().string());
    const QString fichier = QString::fromStdString(dossier.ecrit("photo.png", "x"));
    bool vu = false;
    repond([&](QFileDialog& d) {
        vu = true;
        EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(d.defaultSuffix(), u"png"_s);
        auto* choix = d.findChild<QComboBox*>(u"fileTypeCombo"_s);
        if (d.iconProvider() == nullptr || choix == nullptr) {
            ADD_FAILURE() << "pas de fournisseur d'icônes ou de choix du type";
            d.reject(); // else the dialog would wait for ever
            return;
        }
        EXPECT_EQ(d.iconProvider()->type(QFileInfo(fichier)), u"Fichier"_s);
        // What a click on the third type sends.
        choix->setCurrentIndex(2);
        emit choix->activated(2);
        emit choix->textActivated(choix->itemText(2));
        EXPECT_EQ(d.defaultSuffix(), u"pdf"_s); // for a name typed without one
        static_cast<QDialog&>(d).accept();      // as the dialog's own button does
    });
    EXPECT_EQ(chemin_a_enregistrer(nullptr, u"Exporter"_s, racine, u"charte.png"_s, types),
              racine + u"/charte.pdf"_s);
    EXPECT_TRUE(vu);

    repond([](QFileDialog& d) { d.reject(); });
    EXPECT_TRUE(
        chemin_a_enregistrer(nullptr, u"Exporter"_s, racine, u"charte.png"_s, types).isEmpty());
}

TEST(DialogueFichier, OuvreLesFichiersChoisis) {
    const DossierTemporaire dossier;
    const QString racine = QString::fromStdString(dossier.chemin().string());
    const QString a = QString::fromStdString(dossier.ecrit("a.png", "x"));
    repond([&](QFileDialog& d) {
        EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFiles);
        d.selectFile(a);
        static_cast<QDialog&>(d).accept(); // as the dialog's own button does
    });
    EXPECT_EQ(fichiers_a_ouvrir(nullptr, u"Ouvrir"_s, racine, {u"Photos (*.png)"_s}),
              QStringList{a});
    repond([](QFileDialog& d) { d.reject(); });
    EXPECT_TRUE(fichiers_a_ouvrir(nullptr, u"Ouvrir"_s, racine, {u"Photos (*.png)"_s}).isEmpty());
}

} // namespace
