#include "explorateur/fenetre/barre_lecture.h"

#include <QGridLayout>

#include <algorithm>

namespace iridomel::explorateur {

using iridomel::colorimetrie::texte_hex;

using iridomel::calcul::texte_ordre;

namespace {

QString qt(const std::string& texte) {
    return QString::fromStdString(texte);
}

// One phrase of the readout, its spaces non-breaking: a narrow bar wraps between phrases, never
// inside one ("3e ordre," and its tint on two lines, a number away from its unit).
QString groupe(const QString& texte) {
    return QString(texte).replace(u' ', QChar::Nbsp);
}

QString groupe(const std::string& texte) {
    return groupe(qt(texte));
}

// The retardation, and the own chart's name in parentheses after it: a break before those.
QString groupe_retard(const Releve& r) {
    QString t = groupe(texte_retard(r));
    if (const qsizetype p = t.indexOf(QStringLiteral("\u00a0(")); p >= 0) {
        t[p] = u' ';
    }
    return t;
}

QLabel* etiquette(QWidget* parent, int largeur_min) {
    auto* l = new QLabel(parent);
    l->setMinimumWidth(largeur_min);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Wrapped rather than cut: at the window's smallest width a long line takes two.
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

BarreLecture::BarreLecture(QWidget* parent)
    : QWidget(parent), pastille_(new Pastille(this)), mesures_(etiquette(this, 330)),
      couleur_(etiquette(this, 170)), mineraux_(etiquette(this, 120)),
      pastille_compensee_(new Pastille(this)), compense_(etiquette(this, 330)),
      epingles_(etiquette(this, 300)) {
    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(4, 2, 4, 2);
    grille->setHorizontalSpacing(10);
    grille->addWidget(pastille_, 0, 0);
    grille->addWidget(mesures_, 0, 1);
    grille->addWidget(couleur_, 0, 2);
    grille->addWidget(pastille_compensee_, 1, 0);
    grille->addWidget(compense_, 1, 1);
    grille->addWidget(epingles_, 1, 2);
    // The minerals on a row of their own, the bar's whole width: a long list wraps there.
    grille->addWidget(mineraux_, 2, 1, 1, 2);
    grille->setColumnStretch(2, 1);
    // A height of its own whatever the texts, so that the chart above keeps its size while the
    // readout follows the pointer: two lines a row, what the wrapped texts need at the window's
    // smallest width.
    const int ligne = std::max(2 * fontMetrics().lineSpacing(), pastille_->sizeHint().height());
    setFixedHeight(3 * ligne + 2 * grille->verticalSpacing() + 4);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    pastille_->setAccessibleDescription(QStringLiteral("couleur sous le pointeur"));
    pastille_compensee_->setAccessibleDescription(QStringLiteral("couleur avec la lame"));
    montre(std::nullopt);
    montre_epingles({});
}

void BarreLecture::montre(const std::optional<Releve>& releve) {
    if (!releve) {
        pastille_->change_couleur(std::nullopt);
        mesures_->setText(QStringLiteral("Γ = —   d = —   Δn = —"));
        couleur_->clear();
        mineraux_->clear();
        pastille_compensee_->hide();
        compense_->clear();
        return;
    }
    const Lecture& l = releve->lecture;
    pastille_->change_couleur(releve->couleur);
    mesures_->setText(
        QStringLiteral("%1   %2   %3   %4")
            .arg(groupe_retard(*releve),
                 groupe(QStringLiteral("d = ") + qt(texte_epaisseur(l.epaisseur_um))),
                 groupe(QStringLiteral("Δn = ") + qt(texte_birefringence(l.birefringence))),
                 groupe(texte_ordre_et_teinte(*releve))));
    couleur_->setText(QStringLiteral("sRGB %1   %2")
                          .arg(qt(texte_srgb(releve->couleur)), qt(texte_hex(releve->couleur))));
    mineraux_->setText(
        QStringLiteral("Minéraux : %1").arg(qt(explorateur::texte_mineraux(releve->mineraux))));
    if (releve->retard_compense) {
        pastille_compensee_->show();
        pastille_compensee_->change_couleur(releve->couleur_compensee);
        compense_->setText(
            QStringLiteral("%1   %2   %3")
                .arg(groupe(QStringLiteral("avec la lame : %1 nm").arg(*releve->retard_compense)),
                     qt(texte_hex(releve->couleur_compensee)),
                     groupe(texte_ordre(releve->ordre_compense))));
    } else {
        pastille_compensee_->hide();
        compense_->clear();
    }
}

void BarreLecture::montre_epingles(const std::vector<Lecture>& epingles,
                                   const std::vector<bool>& visibles) {
    if (epingles.empty()) {
        epingles_->setText(
            QStringLiteral("Un clic épingle le point (flèches : 1 nm, Maj : 10 nm ; Échap efface "
                           "les points)"));
        return;
    }
    const auto point = [&](std::size_t i) {
        QString t = groupe(QStringLiteral("point %1 : %2 nm").arg(i + 1).arg(epingles[i].retard));
        if (i < visibles.size() && !visibles[i]) {
            t += QStringLiteral(" (hors de la charte)");
        }
        return t;
    };
    QString texte = point(0);
    if (epingles.size() > 1) {
        texte +=
            QStringLiteral("   %1   %2")
                .arg(point(1), groupe(QStringLiteral("écart : ") +
                                      qt(texte_ecart(ecart_retards(epingles[0], epingles[1])))));
    }
    epingles_->setText(texte);
}

QString BarreLecture::texte_lu(const QLabel* l) {
    return QString(l->text()).replace(QChar::Nbsp, u' ');
}

} // namespace iridomel::explorateur
