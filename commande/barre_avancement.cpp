#include "commande/barre_avancement.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace iridomel::commande {

namespace {

constexpr int largeur_barre = 30;

void dessine(const std::string& ligne) {
    std::fputs(ligne.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace

bool barre_voulue(bool silencieux, int fd) {
    return !silencieux && ::isatty(fd) == 1;
}

std::string ligne_barre(std::string_view programme, int millemes) {
    const int m = std::clamp(millemes, 0, 1000);
    const auto pleins = static_cast<std::size_t>(m * largeur_barre / 1000);
    // The percentage right-aligned on three places, as "%3d" would write it.
    const std::string chiffres = std::to_string(m / 10);
    std::string ligne = "\r";
    ligne.append(programme).append(" [");
    ligne.append(pleins, '#').append(std::size_t(largeur_barre) - pleins, ' ');
    ligne.append("] ").append(3 - std::min<std::size_t>(chiffres.size(), 3), ' ');
    ligne.append(chiffres).append(" %");
    return ligne;
}

BarreAvancement::BarreAvancement(bool active, std::string_view programme,
                                 const std::atomic<int>& avancement)
    : programme_(programme), avancement_(avancement) {
    if (active) {
        fil_ = std::jthread([this] {
            while (!fini_.load()) {
                dessine(ligne_barre(programme_, avancement_.load(std::memory_order_relaxed)));
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }
}

BarreAvancement::~BarreAvancement() {
    if (fil_.joinable()) {
        fini_.store(true);
        fil_.join();
        dessine(ligne_barre(programme_, avancement_.load()) + "\n");
    }
}

} // namespace iridomel::commande
