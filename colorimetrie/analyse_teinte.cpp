#include "colorimetrie/analyse_teinte.h"

#include "colorimetrie/conversions.h"
#include "colorimetrie/couleurs_mineral.h"
#include "colorimetrie/moteur_cie.h"

#include "calcul/retard_birefringence.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace iridomel::colorimetrie {

using iridomel::calcul::birefringence_du_retard;
using iridomel::calcul::Mineral;
using iridomel::calcul::texte_ordre;

namespace {

// The largest number of candidates among which ambiguity is judged.
constexpr int candidats_ambiguite = 20;

std::string noms(const std::vector<const Mineral*>& mineraux) {
    if (mineraux.empty()) {
        return "aucun";
    }
    std::string t;
    for (const Mineral* m : mineraux) {
        t.append(t.empty() ? "" : ", ").append(m->nom);
    }
    return t;
}

std::string candidat(const CandidatTeinte& c, EcritDecimal ecrit) {
    return texte_ordre(c.ordre) + " (" + std::to_string(c.retard) + " nm, CIEDE2000 " +
           ecrit(c.distance, 1) + ")";
}

// With a plate: the distance of the colour with it to the chart at each grain retardation's
// compensated one, the position that fits, and the joint distance.
struct PaireLame {
    std::vector<double> avec, jointes;
    std::vector<bool> addition;
};

// Only the retardations searched, 0..retard_max, are paired.
PaireLame paire_lame(const std::vector<double>& sans, std::span<const Srgb8> couleurs,
                     std::span<const Lab> labs, const LameTeinte& lame, double kL,
                     std::int32_t retard_max) {
    const std::vector<double> d = distances_teinte(lame.couleur, couleurs, kL, labs);
    const auto n = std::min(static_cast<std::int64_t>(sans.size()), std::int64_t{retard_max} + 1);
    const auto dernier = static_cast<std::int64_t>(d.size()) - 1;
    PaireLame p;
    p.avec.resize(static_cast<std::size_t>(n));
    p.jointes.resize(static_cast<std::size_t>(n));
    p.addition.resize(static_cast<std::size_t>(n));
    for (std::int64_t g = 0; g < n; ++g) {
        const RetardsLame r = retards_lame(g, lame.retard, dernier);
        const double plus = d[r.plus], moins = d[r.moins];
        const bool addition = en_addition(plus, moins, lame.position);
        const auto i = static_cast<std::size_t>(g);
        p.addition[i] = addition;
        p.avec[i] = addition ? plus : moins;
        p.jointes[i] = distance_jointe(sans[i], p.avec[i]);
    }
    return p;
}

} // namespace

TeintesConditions teintes_des_conditions(std::shared_ptr<const TablesCie> tables,
                                         const ConditionsCie& conditions) {
    TeintesConditions t;
    const MoteurCie moteur(tables, conditions);
    t.couleurs =
        std::make_shared<const std::vector<Srgb8>>(moteur.table_srgb8(retard_max_blanc, 1));
    t.ordres = ordres_des_conditions(std::move(tables), conditions);
    t.debut_blanc = debut_du_blanc(*t.couleurs, moteur);
    return t;
}

std::int32_t debut_du_blanc(std::span<const Srgb8> couleurs, const MoteurCie& moteur) {
    // Every wavelength transmitted by half, crossed or parallel.
    const Xyz b = moteur.blanc();
    const Srgb8 limite = srgb8_depuis_xyz({b.X / 2, b.Y / 2, b.Z / 2});
    const std::vector<double> ecarts = distances_teinte(limite, couleurs, 1);
    std::size_t debut = ecarts.size();
    while (debut > 0 && ecarts[debut - 1] <= ecart_blanc_limite) {
        --debut;
    }
    return static_cast<std::int32_t>(debut);
}

AnalyseTeinte analyse_teinte(Srgb8 couleur, const TeintesConditions& teintes,
                             const ParametresTeinte& parametres,
                             const std::vector<Mineral>& mineraux, const TeintesConditions* blanc) {
    AnalyseTeinte a;
    a.couleur = couleur;
    a.lab = lab_depuis_srgb8(couleur);
    a.demandes = parametres.nombre;
    a.retard_max = parametres.retard_max;
    a.seuil = parametres.seuil;
    a.epaisseur_um = parametres.epaisseur_um;
    a.tous_mineraux = parametres.tous_mineraux;
    if (!teintes.couleurs || teintes.couleurs->empty() || parametres.nombre < 1 ||
        parametres.retard_max < 0) {
        return a;
    }
    const std::span<const Srgb8> couleurs = *teintes.couleurs;
    const std::span<const Lab> labs =
        teintes.labs ? std::span<const Lab>(*teintes.labs) : std::span<const Lab>();
    const std::vector<double> distances = distances_teinte(couleur, couleurs, parametres.kL, labs);
    a.lame = parametres.lame;
    const PaireLame paire = parametres.lame
                                ? paire_lame(distances, couleurs, labs, *parametres.lame,
                                             parametres.kL, parametres.retard_max)
                                : PaireLame{};

    ParametresTeinte plus = parametres;
    plus.nombre = std::max(parametres.nombre, candidats_ambiguite);
    std::vector<CandidatTeinte> candidats = candidats_des_distances(
        parametres.lame ? paire.jointes : distances, plus, mineraux, teintes.ordres);
    if (candidats.empty()) {
        return a;
    }
    if (parametres.lame) {
        for (CandidatTeinte& c : candidats) {
            const auto g = static_cast<std::size_t>(c.retard);
            c.distance_sans_lame = distances[g];
            c.distance_avec_lame = paire.avec[g];
            c.addition = paire.addition[g];
        }
    }
    const CandidatTeinte premier = candidats.front();
    const double premier_seul =
        parametres.lame ? std::max(premier.distance_sans_lame, premier.distance_avec_lame)
                        : premier.distance;

    // The nearest retardation of the whole table, the smaller one on a tie.
    std::vector<double> distances_blanc;
    if (blanc && blanc->couleurs && !blanc->couleurs->empty()) {
        distances_blanc = distances_teinte(couleur, *blanc->couleurs, parametres.kL,
                                           blanc->labs ? std::span<const Lab>(*blanc->labs)
                                                       : std::span<const Lab>());
    }
    const std::vector<double>& tout = distances_blanc.empty() ? distances : distances_blanc;
    const std::int32_t debut_blanc =
        distances_blanc.empty() ? teintes.debut_blanc : blanc->debut_blanc;
    const auto proche =
        static_cast<std::int32_t>(std::min_element(tout.begin(), tout.end()) - tout.begin());
    if (proche >= debut_blanc && tout[static_cast<std::size_t>(proche)] <= parametres.seuil) {
        BlancSuperieur b;
        b.retard_proche = proche;
        b.debut_blanc = debut_blanc;
        b.birefringence_min = birefringence_du_retard(b.debut_blanc, parametres.epaisseur_um);
        b.mineraux = mineraux_possibles(mineraux, b.birefringence_min, 0);
        a.blanc = std::move(b);
    } else if (premier_seul > parametres.seuil) {
        a.aucune_proche = premier_seul;
    } else {
        for (std::size_t i = 1; i < candidats.size(); ++i) {
            if (candidats[i].ordre != premier.ordre &&
                candidats[i].distance < premier.distance + ecart_ambigu) {
                a.ambigu = Ambiguite{candidats[i]};
                break;
            }
        }
        a.ordre_resolu = parametres.lame && !a.ambigu;
    }
    if (a.lab.L < clarte_eteint) {
        Eteint e;
        e.clarte = a.lab.L;
        for (const Mineral& m : mineraux) {
            if (m.birefringence_max <= birefringence_isotrope) {
                e.isotropes.push_back(&m);
            }
        }
        a.eteint = std::move(e);
    }
    candidats.resize(std::min(candidats.size(), static_cast<std::size_t>(parametres.nombre)));
    a.candidats = std::move(candidats);
    return a;
}

std::vector<std::string> lignes_verdicts(const AnalyseTeinte& a, EcritDecimal ecrit) {
    std::vector<std::string> l;
    if (a.ordre_resolu && !a.candidats.empty()) {
        l.push_back("ordre résolu : " + candidat(a.candidats.front(), ecrit) + " avec la lame de " +
                    std::to_string(a.lame->retard) + " nm en " +
                    (a.candidats.front().addition ? "addition" : "soustraction") +
                    ", tout autre ordre à " + ecrit(ecart_ambigu, 1) + " au moins au-delà");
    }
    if (a.ambigu && !a.candidats.empty()) {
        l.push_back("ambigu : " + candidat(a.candidats.front(), ecrit) + " ou " +
                    candidat(a.ambigu->autre, ecrit) + ", à moins de " + ecrit(ecart_ambigu, 1) +
                    " l'un de l'autre : " +
                    (a.lame ? std::string("une autre lame (--lame) ou un minéral connu "
                                          "(--mineral) départage les ordres")
                            : std::string("une lame (--avec-lame) ou un minéral connu (--mineral) "
                                          "départage les ordres")));
    }
    if (a.aucune_proche) {
        l.push_back("aucune teinte proche : CIEDE2000 " + ecrit(*a.aucune_proche, 1) +
                    " au mieux, au-delà du seuil " + ecrit(a.seuil, 1) +
                    " (--seuil) : ce n'est pas une teinte d'interférence de la charte dans ces "
                    "conditions (exposition, balance des blancs, pléochroïsme, teinte "
                    "anormale…)");
    }
    if (!a.anormales.empty()) {
        std::string t = "teinte anormale : ";
        for (std::size_t i = 0; i < a.anormales.size(); ++i) {
            const TeinteAnormale& n = a.anormales[i];
            t += (i == 0 ? "" : ", ") + n.mineral->nom + " à " + std::to_string(n.candidat.retard) +
                 " nm (CIEDE2000 " + ecrit(n.candidat.distance, 1) + ")";
        }
        l.push_back(t + ", retard à " + ecrit(lambda_reference_nm, 1) +
                    " nm sur la charte propre du minéral, avec la dispersion de sa biréfringence "
                    "(--mineral NOM y cherche)");
    }
    if (a.eteint) {
        l.push_back("éteint ou isotrope : L* " + ecrit(a.eteint->clarte, 1) + ", sous " +
                    ecrit(clarte_eteint, 0) +
                    " : grain à l'extinction, isotrope ou coupé perpendiculairement à un axe "
                    "optique ; minéraux isotropes de la table : " +
                    noms(a.eteint->isotropes));
    }
    if (a.blanc) {
        const BlancSuperieur& b = *a.blanc;
        l.push_back(
            "blanc d'ordre supérieur : la teinte la plus proche jusqu'à " +
            std::to_string(retard_max_blanc) + " nm est à " + std::to_string(b.retard_proche) +
            " nm, où la charte est devenue blanche (dès " + std::to_string(b.debut_blanc) +
            " nm) : retard d'au moins " + std::to_string(b.debut_blanc) +
            " nm, biréfringence d'au moins " + ecrit(b.birefringence_min, 4) + " à " +
            ecrit(a.epaisseur_um, 1) + " µm ; minéraux qui l'atteignent : " + noms(b.mineraux));
    }
    if (a.demandes > 0 && a.candidats.size() < static_cast<std::size_t>(a.demandes)) {
        l.push_back("candidats : " + std::to_string(a.candidats.size()) + " sur " +
                    std::to_string(a.demandes) + " demandés : de 0 à " +
                    std::to_string(a.retard_max) + " nm (--max), deux candidats sont à " +
                    std::to_string(ecart_min_candidats) + " nm au moins l'un de l'autre");
    }
    return l;
}

} // namespace iridomel::colorimetrie
