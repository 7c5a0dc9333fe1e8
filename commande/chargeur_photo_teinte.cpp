#include "commande/chargeur_photo_teinte.h"

#include "calcul/dossiers_donnees.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace iridomel::commande {

using iridomel::calcul::Echec;
using iridomel::calcul::executable_courant;

namespace {

using Entree = void (*)(const PhotoTeinte*, ResultatCouleurPhoto*);

std::vector<std::filesystem::path> lieux_module() {
    std::vector<std::filesystem::path> lieux;
    const std::filesystem::path executable = executable_courant();
    if (!executable.empty()) {
        const std::filesystem::path ici = executable.parent_path();
        lieux.push_back(ici / nom_module_photo_teinte);
        lieux.push_back(
            (ici / ".." / IRIDOMEL_MODULES_RELATIF / nom_module_photo_teinte).lexically_normal());
    }
    lieux.push_back(std::filesystem::path(IRIDOMEL_MODULES_INSTALLES) / nom_module_photo_teinte);
    return lieux;
}

// Why a module may not be loaded, empty when it may: code run by the program must be changeable by
// no one but root and the program's user. The file and every folder above it must belong to one
// of them, the file be writable by no one else (root's group aside), and a folder too unless it
// is sticky (as /tmp:
// there no one else can replace what is ours). vrai is the module's path with no link left, the
// one that is then opened.
std::string ouvert_a_d_autres(const std::filesystem::path& vrai) {
    const uid_t moi = ::geteuid();
    for (std::filesystem::path p = vrai;; p = p.parent_path()) {
        struct stat etat {};
        if (::stat(p.c_str(), &etat) != 0) {
            return p.string() + " : illisible";
        }
        const bool dossier = S_ISDIR(etat.st_mode);
        // Root's group holds root alone: a folder made by root under umask 002 stays usable.
        const bool modifiable =
            (etat.st_mode & S_IWOTH) != 0 || ((etat.st_mode & S_IWGRP) != 0 && etat.st_gid != 0);
        if ((etat.st_uid != 0 && etat.st_uid != moi) ||
            (modifiable && !(dossier && (etat.st_mode & S_ISVTX) != 0))) {
            return p.string() + " : modifiable par un autre utilisateur que root et celui du "
                                "programme";
        }
        if (p == p.parent_path()) {
            return {};
        }
    }
}

} // namespace

ResultatCouleurPhoto couleur_de_la_photo_par_module(const PhotoTeinte& photo) {
    std::string raison;
    for (const std::filesystem::path& lieu : lieux_module()) {
        std::error_code erreur;
        if (!std::filesystem::is_regular_file(lieu, erreur)) {
            continue;
        }
        const std::filesystem::path vrai = std::filesystem::canonical(lieu, erreur);
        if (erreur) {
            continue;
        }
        if (std::string pourquoi = ouvert_a_d_autres(vrai); !pourquoi.empty()) {
            raison = std::move(pourquoi);
            continue;
        }
        // Kept open for the rest of the process.
        void* module = ::dlopen(vrai.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* e = ::dlerror();
            raison = e ? e : lieu.string();
            continue;
        }
        auto* entree = reinterpret_cast<Entree>(::dlsym(module, entree_module_photo_teinte));
        if (entree == nullptr) {
            raison = lieu.string() + " sans " + entree_module_photo_teinte;
            continue;
        }
        ResultatCouleurPhoto r;
        entree(&photo, &r);
        return r;
    }
    return Echec{"impossible de lire les photos : le module " +
                 std::string(nom_module_photo_teinte) +
                 (raison.empty() ? " est introuvable à côté du programme et dans son dossier "
                                   "d'installation"
                                 : " ne s'ouvre pas (" + raison + ")")};
}

} // namespace iridomel::commande
