#pragma once
// The map's work shared out on the process's worker pool (calcul/michel_levy_fils.h).
#include "calcul/michel_levy_fils.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace iridomel::carte {

// Runs tache(debut, fin) over 0..n by packets on the process's worker pool, the caller taking
// part; inline when the pool is busy. fils: the threads at work, 0 for as many as the pool has.
template <typename Tache>
void en_parallele(std::size_t n, std::size_t paquet, unsigned fils, const Tache& tache) {
    struct Partage {
        std::atomic<std::size_t> suivant{0};
        std::size_t n, paquet;
        const Tache* tache;
    } partage{{}, n, paquet, &tache};
    const iridomel::calcul::ReserveFils::Tache lance = [](void* p, unsigned) {
        Partage& x = *static_cast<Partage*>(p);
        for (std::size_t debut = x.suivant.fetch_add(x.paquet); debut < x.n;
             debut = x.suivant.fetch_add(x.paquet)) {
            (*x.tache)(debut, std::min(debut + x.paquet, x.n));
        }
    };
    iridomel::calcul::ReserveFils& reserve = iridomel::calcul::reserve_michel_levy();
    if (!reserve.execute(fils != 0 ? fils : reserve.participants_max(), lance, &partage)) {
        lance(&partage, 0);
    }
}

} // namespace iridomel::carte
