// Qt's own texts in French: the save dialog's columns and places, the standard buttons.
#include "lancement/traductions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

using iridomel::lancement::traductions_qt;

namespace {

// Qt's texts go back to English for the other tests, whatever stops this one.
struct Installe {
    QTranslator* traducteur;
    ~Installe() { QCoreApplication::removeTranslator(traducteur); }
};

TEST(TraductionsQt, LesDialoguesDeQtParlentFrancais) {
    const std::unique_ptr<QTranslator> traducteur = traductions_qt();
    ASSERT_NE(traducteur, nullptr);
    ASSERT_TRUE(QCoreApplication::installTranslator(traducteur.get()));
    const Installe installe{traducteur.get()};
    EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Name"), QStringLiteral("Nom"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));

    // The save dialog as the window runs it: its columns' headers in French.
    QFileDialog dialogue;
    dialogue.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    const auto* liste = dialogue.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(liste, nullptr);
    const QAbstractItemModel* modele = liste->model();
    QStringList entetes;
    for (int c = 0; c < modele->columnCount(); ++c) {
        entetes.append(modele->headerData(c, Qt::Horizontal).toString());
    }
    EXPECT_EQ(entetes.first(), QStringLiteral("Nom"));
    EXPECT_FALSE(entetes.contains(QStringLiteral("Size")));
    EXPECT_FALSE(entetes.contains(QStringLiteral("Date Modified")));
}

} // namespace
