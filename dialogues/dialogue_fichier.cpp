#include "dialogues/dialogue_fichier.h"

#include <QFileDialog>
#include <QFileIconProvider>

namespace iridomel::dialogues {

namespace {

class IconesSansContenu final : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        return info.isDir() ? QStringLiteral("Dossier") : QStringLiteral("Fichier");
    }
};

void prepare(QFileDialog& d, IconesSansContenu& icones) {
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    d.setIconProvider(&icones);
}

} // namespace

QString chemin_a_enregistrer(QWidget* parent, const QString& titre, const QString& dossier,
                             const QString& nom, const std::vector<TypeFichier>& types) {
    IconesSansContenu icones; // outlives the dialog, which does not own it
    QFileDialog dialogue(parent, titre, dossier);
    prepare(dialogue, icones);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filtres;
    for (const auto& [filtre, extension] : types) {
        filtres << filtre;
    }
    dialogue.setNameFilters(filtres);
    dialogue.selectFile(nom);
    QObject::connect(&dialogue, &QFileDialog::filterSelected, &dialogue,
                     [&dialogue, &types, filtres](const QString& filtre) {
                         const qsizetype i = filtres.indexOf(filtre);
                         if (i >= 0) {
                             dialogue.setDefaultSuffix(types[static_cast<std::size_t>(i)].second);
                         }
                     });
    if (!types.empty()) {
        dialogue.setDefaultSuffix(types.front().second);
    }
    if (dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty()) {
        return dialogue.selectedFiles().constFirst();
    }
    return {};
}

namespace {

QStringList ouvre(QWidget* parent, const QString& titre, const QString& dossier,
                  const QStringList& filtres, QFileDialog::FileMode mode) {
    IconesSansContenu icones;
    QFileDialog dialogue(parent, titre, dossier);
    prepare(dialogue, icones);
    dialogue.setFileMode(mode);
    dialogue.setNameFilters(filtres);
    if (dialogue.exec() == QDialog::Accepted) {
        return dialogue.selectedFiles();
    }
    return {};
}

} // namespace

QStringList fichiers_a_ouvrir(QWidget* parent, const QString& titre, const QString& dossier,
                              const QStringList& filtres) {
    return ouvre(parent, titre, dossier, filtres, QFileDialog::ExistingFiles);
}

QString fichier_a_ouvrir(QWidget* parent, const QString& titre, const QString& dossier,
                         const QStringList& filtres) {
    return ouvre(parent, titre, dossier, filtres, QFileDialog::ExistingFile).value(0);
}

} // namespace iridomel::dialogues
