#include "calcul/lecture_sure.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace iridomel::calcul {

namespace {

FichierLu echec(CauseLecture cause, std::string message, std::uint64_t taille = 0) {
    return Echec{ErreurFichier{cause, std::move(message), taille}};
}

FichierLu echec_systeme(int erreur) {
    switch (erreur) {
    case ENOENT:
    case ENOTDIR:
        return echec(CauseLecture::introuvable, "fichier introuvable");
    case ELOOP:
        return echec(CauseLecture::boucle, "trop de liens symboliques (une boucle ?)");
    case EACCES:
    case EPERM:
        return echec(CauseLecture::permission, "lecture refusée (permission)");
    case EISDIR:
        return echec(CauseLecture::dossier, "c'est un dossier");
    default:
        return echec(CauseLecture::erreur, std::strerror(erreur));
    }
}

// A refusal from what the file is, or nothing for a regular file.
bool refus_du_type(const struct stat& etat, FichierLu& refus) {
    if (S_ISREG(etat.st_mode)) {
        return false;
    }
    refus = S_ISDIR(etat.st_mode)
                ? echec(CauseLecture::dossier, "c'est un dossier")
                : echec(CauseLecture::special,
                        "ce n'est pas un fichier ordinaire (tube, périphérique ou socket)");
    return true;
}

bool meme_version(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

FichierLu a_change() {
    return echec(CauseLecture::change, "le fichier a changé pendant sa lecture");
}

class Descripteur {
public:
    explicit Descripteur(int fd) : fd_(fd) {}
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    ~Descripteur() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

FichierLu lit_fichier_sur(const std::string& chemin, std::uint64_t limite_octets) {
    struct stat avant {};
    if (::stat(chemin.c_str(), &avant) != 0) {
        return echec_systeme(errno);
    }
    FichierLu refus;
    if (refus_du_type(avant, refus)) {
        return refus;
    }
    // Without waiting: a FIFO swapped in after the look above opens at once, and is refused
    // below from what was opened.
    const Descripteur fichier(::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fichier.fd() < 0) {
        return echec_systeme(errno);
    }
    struct stat ouvert {};
    if (::fstat(fichier.fd(), &ouvert) != 0) {
        return echec_systeme(errno);
    }
    if (refus_du_type(ouvert, refus)) {
        return refus;
    }
    const auto taille = static_cast<std::uint64_t>(ouvert.st_size);
    if (taille > limite_octets) {
        return echec(CauseLecture::trop_grand, "fichier trop grand", taille);
    }
    // One byte more than the size, so that a file that grew is seen.
    std::string contenu(static_cast<std::size_t>(taille) + 1, '\0');
    std::size_t total = 0;
    while (total < contenu.size()) {
        const ssize_t n = ::read(fichier.fd(), contenu.data() + total, contenu.size() - total);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return echec_systeme(errno);
        }
        if (n == 0) {
            break;
        }
        total += static_cast<std::size_t>(n);
    }
    struct stat apres {};
    if (total != taille || ::fstat(fichier.fd(), &apres) != 0 || !meme_version(ouvert, apres)) {
        return a_change();
    }
    contenu.resize(total);
    return contenu;
}

} // namespace iridomel::calcul
