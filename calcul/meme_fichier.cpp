#include "calcul/meme_fichier.h"

#include <filesystem>
#include <system_error>

namespace iridomel::calcul {

bool meme_fichier(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code e;
    if (fs::equivalent(a, b, e)) {
        return true;
    }
    // One of them at least is not made yet: the same place, or two places.
    std::error_code ea, eb;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ea), ea);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    return !ea && !eb && pa == pb;
}

} // namespace iridomel::calcul
