#include "colorimetrie/teintes_mineral.h"

#include "colorimetrie/couleurs_mineral.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace iridomel::colorimetrie {

using iridomel::calcul::Dispersion;
using iridomel::calcul::Echec;
using iridomel::calcul::Mineral;

TeintesMineral teintes_du_mineral(const MoteurCie& moteur, const Mineral& m,
                                  const TeintesConditions& communes) {
    if (m.dispersion == Dispersion::absente) {
        return communes;
    }
    TableMineral t = table_mineral_par_retard(moteur, m, retard_max_blanc, 1);
    if (!t.ok()) {
        return Echec{t.erreur()};
    }
    TeintesConditions r;
    r.ordres = ordres_du_mineral(moteur, m);
    r.debut_blanc = debut_du_blanc(*t, moteur);
    r.couleurs = std::make_shared<const std::vector<Srgb8>>(std::move(t).valeur());
    // Every search converts the whole chart: once here for all of them.
    r.labs = std::make_shared<const std::vector<Lab>>(labs_des_couleurs(*r.couleurs));
    return r;
}

std::vector<TeinteAnormale> teintes_anormales(Srgb8 couleur, const MoteurCie& moteur,
                                              const std::vector<Mineral>& mineraux,
                                              const ParametresTeinte& parametres,
                                              const OrdresTeintes& ordres) {
    std::vector<TeinteAnormale> r;
    for (const Mineral& m : mineraux) {
        if (m.dispersion == Dispersion::absente) {
            continue;
        }
        const double dn = birefringence_de_reference(m);
        const double plus_haut = std::ceil(1000 * parametres.epaisseur_um * dn);
        if (!(plus_haut < retard_max_blanc)) {
            continue; // an absurd thickness or birefringence: nothing to bound the search by
        }
        const auto retard_max =
            std::min(parametres.retard_max, static_cast<std::int32_t>(plus_haut));
        const TableMineral t = table_mineral_par_retard(moteur, m, retard_max, 1);
        if (!t.ok()) {
            continue; // no chart by the retardation at 589.3 nm
        }
        ParametresTeinte p = parametres;
        p.retard_max = retard_max;
        p.nombre = 1;
        p.lame.reset();
        const std::vector<CandidatTeinte> c =
            cherche_teinte_ciede2000(couleur, *t, p, mineraux, ordres);
        if (!c.empty() && c.front().distance <= parametres.seuil) {
            r.push_back({&m, c.front()});
        }
    }
    std::stable_sort(r.begin(), r.end(), [](const TeinteAnormale& a, const TeinteAnormale& b) {
        return a.candidat.distance < b.candidat.distance;
    });
    return r;
}

EpaisseurMineral epaisseur_des_grains(std::span<const Srgb8> grains, const Mineral& m,
                                      const TeintesConditions& communes,
                                      const TeintesConditions* propres,
                                      const ParametresTeinte& parametres,
                                      const std::vector<Mineral>& mineraux,
                                      const TeintesConditions* blanc) {
    const TeintesConditions& charte = propres != nullptr ? *propres : communes;
    std::vector<std::vector<CandidatTeinte>> candidats;
    candidats.reserve(grains.size());
    for (const Srgb8 c : grains) {
        candidats.push_back(
            analyse_teinte(c, charte, parametres, mineraux, propres != nullptr ? nullptr : blanc)
                .candidats);
    }
    return epaisseur_d_apres_grains(candidats, propres != nullptr ? birefringence_de_reference(m)
                                                                  : m.birefringence_max);
}

} // namespace iridomel::colorimetrie
