#pragma once
// The readout bar under the chart: Γ, d, Δn, the colour (swatch, sRGB, #rrggbb), the order and
// the minerals at the point read; with a compensator, the colour through the plate and its
// retardation; the pinned points and their difference.
#include "explorateur/fenetre/pastille.h"
#include "explorateur/releve.h"

#include <QLabel>
#include <QWidget>

#include <optional>
#include <vector>

namespace iridomel::explorateur {

class BarreLecture : public QWidget {
    Q_OBJECT
public:
    explicit BarreLecture(QWidget* parent = nullptr);

    // None: nothing read (the pointer is off the chart and nothing is pinned).
    void montre(const std::optional<Releve>&);
    // visibles[i]: whether point i lies on the chart (all of them when empty); a hidden one is
    // said to be off the chart.
    void montre_epingles(const std::vector<Lecture>&, const std::vector<bool>& visibles = {});

    Pastille* pastille() const { return pastille_; }
    Pastille* pastille_compensee() const { return pastille_compensee_; }
    // The texts as read, their non-breaking spaces (which keep a phrase on one line) as spaces.
    QString texte_mesures() const { return texte_lu(mesures_); }
    QString texte_couleur() const { return texte_lu(couleur_); }
    QString texte_mineraux() const { return texte_lu(mineraux_); }
    QString texte_compense() const { return texte_lu(compense_); }
    QString texte_epingles() const { return texte_lu(epingles_); }

private:
    static QString texte_lu(const QLabel*);

    Pastille* pastille_;
    QLabel* mesures_;
    QLabel* couleur_;
    QLabel* mineraux_;
    Pastille* pastille_compensee_;
    QLabel* compense_;
    QLabel* epingles_;
};

} // namespace iridomel::explorateur
