#include "calcul/dossiers_donnees.h"

#include "calcul/dossier_installe.h"

#include <algorithm>
#include <system_error>

namespace iridomel::calcul {

std::filesystem::path dossier_donnees_installees() {
    return IRIDOMEL_DOSSIER_DONNEES;
}

std::filesystem::path executable_courant() {
    std::error_code erreur;
    std::filesystem::path chemin = std::filesystem::read_symlink("/proc/self/exe", erreur);
    return erreur ? std::filesystem::path() : chemin;
}

std::vector<std::filesystem::path> dossiers_donnees(const std::filesystem::path& executable) {
    std::vector<std::filesystem::path> dossiers{"."};
    const auto ajoute = [&dossiers](const std::filesystem::path& d) {
        if (std::find(dossiers.begin(), dossiers.end(), d) == dossiers.end()) {
            dossiers.push_back(d);
        }
    };
    if (!executable.empty()) {
        const std::filesystem::path ici = executable.parent_path().lexically_normal();
        ajoute(ici);
        ajoute((ici / ".." / "share" / "iridomel").lexically_normal());
    }
    ajoute(dossier_donnees_installees().lexically_normal());
    return dossiers;
}

DonneeTrouvee trouve_donnee(std::string_view nom, std::string_view quoi,
                            const std::filesystem::path& executable) {
    std::string lieux;
    for (const std::filesystem::path& dossier : dossiers_donnees(executable)) {
        const std::filesystem::path chemin =
            dossier == "." ? std::filesystem::path(nom) : dossier / nom;
        std::error_code erreur;
        if (std::filesystem::is_regular_file(chemin, erreur)) {
            return chemin;
        }
        lieux += dossier == "." ? ", ni dans le dossier courant" : ", ni dans " + dossier.string();
    }
    return Echec{std::string(quoi) + " " + std::string(nom) + " introuvable" + lieux};
}

std::filesystem::path chemin_donnee(std::string_view nom) {
    DonneeTrouvee trouvee = trouve_donnee(nom, "fichier");
    return trouvee.ok() ? std::move(trouvee).valeur() : dossier_donnees_installees() / nom;
}

ResultatMineraux lit_table_mineraux() {
    const DonneeTrouvee table = trouve_donnee(nom_fichier_mineraux, "table des minéraux");
    if (!table.ok()) {
        return Echec{table.erreur()};
    }
    return lit_mineraux(*table);
}

ResultatTeintes lit_table_teintes() {
    const DonneeTrouvee table = trouve_donnee(nom_fichier_teintes, "table des teintes");
    if (!table.ok()) {
        return Echec{table.erreur()};
    }
    return lit_teintes(table.valeur());
}

} // namespace iridomel::calcul
