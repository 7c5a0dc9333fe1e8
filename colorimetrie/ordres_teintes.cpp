#include "colorimetrie/ordres_teintes.h"

#include "colorimetrie/moteur_cie.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace iridomel::colorimetrie {

OrdresTeintes::OrdresTeintes(std::vector<std::int32_t> minima) : minima_(std::move(minima)) {
    if (!minima_.empty()) {
        largeur_ = static_cast<double>(minima_.back()) / static_cast<double>(minima_.size());
    }
}

double OrdresTeintes::fin(std::int32_t k) const {
    const auto n = static_cast<std::int32_t>(minima_.size());
    if (k <= n) {
        return minima_[static_cast<std::size_t>(std::max(k, std::int32_t{1}) - 1)];
    }
    const double dernier = n > 0 ? minima_.back() : 0.0;
    return dernier + (k - n) * largeur_;
}

std::int32_t OrdresTeintes::ordre(double retard) const {
    const double r = std::max(retard, 0.0);
    // The first minimum at or above the retardation ends its order.
    const auto it = std::lower_bound(minima_.begin(), minima_.end(), r,
                                     [](std::int32_t m, double v) { return m < v; });
    if (it != minima_.end()) {
        return static_cast<std::int32_t>(it - minima_.begin()) + 1;
    }
    const auto n = static_cast<std::int32_t>(minima_.size());
    const double dernier = n > 0 ? minima_.back() : 0.0;
    // Past the list: the smallest k > n with r ≤ dernier + (k − n) largeur.
    const double pas = (r - dernier) / largeur_;
    const auto k = static_cast<std::int32_t>(std::ceil(pas));
    return n + std::max(k, std::int32_t{1});
}

std::vector<double> OrdresTeintes::fins_avant(double retard_max) const {
    std::vector<double> fins;
    for (std::int32_t k = 1; fin(k) < retard_max; ++k) {
        fins.push_back(fin(k));
    }
    return fins;
}

OrdresTeintes ordres_des_conditions(std::shared_ptr<const TablesCie> tables,
                                    const ConditionsCie& conditions) {
    ConditionsCie croises = conditions;
    croises.polariseurs = Polariseurs::croises;
    const MoteurCie moteur(std::move(tables), croises);
    return ordres_des_minima(moteur.table_xyz(retard_recherche_minima, 1), moteur.blanc().Y);
}

OrdresTeintes ordres_des_minima(std::span<const Xyz> xyz, double blanc_Y) {
    const double moyenne = 0.5 * blanc_Y;
    std::vector<std::int32_t> minima;
    for (std::size_t g = 2; g + 1 < xyz.size(); ++g) {
        if (xyz[g].Y < xyz[g - 1].Y && xyz[g].Y <= xyz[g + 1].Y) {
            if (moyenne - xyz[g].Y < profondeur_minimum_teinte * moyenne) {
                break;
            }
            minima.push_back(static_cast<std::int32_t>(g));
        }
    }
    return OrdresTeintes(std::move(minima));
}

} // namespace iridomel::colorimetrie
