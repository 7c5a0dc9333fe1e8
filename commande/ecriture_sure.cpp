#include "ecriture_sure.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string dossier_de(const std::string& chemin) {
    const std::size_t barre = chemin.find_last_of('/');
    if (barre == std::string::npos) {
        return ".";
    }
    return barre == 0 ? "/" : chemin.substr(0, barre);
}

mode_t mode_du_fichier(const std::string& chemin) {
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) == 0 && S_ISREG(etat.st_mode)) {
        return etat.st_mode & 07777;
    }
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

bool ecrit_tout(int fd, std::string_view contenu) {
    while (!contenu.empty()) {
        const ssize_t n = ::write(fd, contenu.data(), contenu.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        contenu.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The temporary file, removed on destruction unless it has been renamed.
class FichierTemporaire {
public:
    explicit FichierTemporaire(const std::string& cible) {
        nom_ = dossier_de(cible) + "/.iridomel-tableau.XXXXXX";
        fd_ = ::mkstemp(nom_.data());
        if (fd_ < 0) {
            nom_.clear();
        }
    }
    FichierTemporaire(const FichierTemporaire&) = delete;
    FichierTemporaire& operator=(const FichierTemporaire&) = delete;
    ~FichierTemporaire() {
        ferme();
        if (!nom_.empty()) {
            ::unlink(nom_.c_str());
        }
    }

    int fd() const { return fd_; }
    bool ferme() {
        if (fd_ < 0) {
            return true;
        }
        const bool ok = ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }
    bool renomme(const std::string& cible) {
        if (::rename(nom_.c_str(), cible.c_str()) != 0) {
            return false;
        }
        nom_.clear();
        return true;
    }

private:
    std::string nom_;
    int fd_ = -1;
};

// The cause in French for the usual failures; the system's text for the others.
std::string cause(int erreur) {
    switch (erreur) {
    case ENOENT:
    case ENOTDIR:
        return "dossier introuvable";
    case EACCES:
    case EPERM:
        return "permission refusée";
    case EISDIR:
        return "un dossier porte ce nom";
    case ENOSPC:
    case EDQUOT:
        return "plus de place sur le disque";
    case EFBIG:
        return "fichier trop grand";
    case EROFS:
        return "système de fichiers en lecture seule";
    default:
        return std::strerror(erreur);
    }
}

std::string message(const char* debut, const std::string& chemin, int erreur) {
    return std::string(debut) + chemin + " : " + cause(erreur);
}

} // namespace

std::string ecrit_fichier_sur(const std::string& chemin, std::string_view contenu) {
    FichierTemporaire temporaire(chemin);
    if (temporaire.fd() < 0) {
        return message("Impossible de créer le fichier ", chemin, errno);
    }
    const mode_t mode = mode_du_fichier(chemin);
    if (!ecrit_tout(temporaire.fd(), contenu) || ::fchmod(temporaire.fd(), mode) != 0 ||
        ::fsync(temporaire.fd()) != 0 || !temporaire.ferme()) {
        return message("Impossible d'écrire le fichier ", chemin, errno);
    }
    if (!temporaire.renomme(chemin)) {
        return message("Impossible de remplacer le fichier ", chemin, errno);
    }
    return {};
}
