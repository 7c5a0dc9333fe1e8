#pragma once
// A small mineral table with dispersive test minerals, for the programs' tests: written as the
// data file, and each mineral's Δn(λ) given here in closed form for the expected colours. Every
// index is Cauchy's A + B / λ² (λ in µm), so that Δn(λ) = a + b / λ².
//   normal:    no dispersion, Δn 0.009;
//   dispersif: like quartz, Δn 0.00977 at 400 nm, 0.00920 at 589.3 nm, 0.00908 at 700 nm;
//   anormal:   an iron chlorite's model, Δn 0 at 620 nm, -0.004 at 450 nm, -0.000475 at
//              589.3 nm, +0.00096 at 700 nm;
//   nul:       Δn(589.3) within 1e-7 of 0.
#include <sstream>
#include <string>
#include <vector>

namespace mineraux_dispersifs {

struct Dispersion {
    double a, b;
    double delta_n(double lambda_nm) const {
        const double l = lambda_nm / 1000;
        return a + b / (l * l);
    }
};

inline constexpr Dispersion dispersif{0.00878, 0.000147};
inline constexpr Dispersion anormal{0.004452, -0.001711};
inline constexpr Dispersion nul{0.004927, -0.001711};

inline std::string table() {
    return "nom\tbirefringence_min\tbirefringence_max\tcaractere\tindices_589\tdispersion\t"
           "source_1\tsource_2\tremarque\n"
           "normal\t0.009\t0.009\tuniaxe+\t1.5442 1.5532\tabsente\tEssai\t-\tune source\n"
           "dispersif\t0.009\t0.0095\tuniaxe+\t1.542958 1.552161\tmesurée\tEssai\t-\tune "
           "source\n"
           "anormal\t0\t0.002\tuniaxe-\t1.623037 1.622562\tmodélée\tEssai\t-\tune source\n"
           "nul\t0\t0.001\tuniaxe±\t1.623037 1.623037\tmodélée\tEssai\t-\tune source\n"
           "nom\tindice\tformule\tcoefficients\tlambda_min_nm\tlambda_max_nm\tsource\n"
           "dispersif\tnω\tcauchy\t1.53 0.0045\t360\t830\tEssai\n"
           "dispersif\tnε\tcauchy\t1.53878 0.004647\t360\t830\tEssai\n"
           "anormal\tnω\tcauchy\t1.6 0.008\t360\t830\tEssai\n"
           "anormal\tnε\tcauchy\t1.604452 0.006289\t360\t830\tEssai\n"
           "nul\tnω\tcauchy\t1.6 0.008\t360\t830\tEssai\n"
           "nul\tnε\tcauchy\t1.604927 0.006289\t360\t830\tEssai\n";
}

// The table's lines, as the mineral table's reader takes them.
inline std::vector<std::string> lignes() {
    std::vector<std::string> l;
    std::istringstream texte(table());
    for (std::string ligne; std::getline(texte, ligne);) {
        l.push_back(ligne);
    }
    return l;
}

} // namespace mineraux_dispersifs
