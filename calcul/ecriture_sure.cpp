#include "calcul/ecriture_sure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace iridomel::calcul {

std::string cause_en_francais(int erreur) {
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
    case ELOOP:
        return "trop de liens symboliques";
    default:
        return std::strerror(erreur);
    }
}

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

bool ecrit_tout(int fd, std::span<const std::string_view> morceaux) {
    return std::all_of(morceaux.begin(), morceaux.end(),
                       [fd](std::string_view m) { return ecrit_tout(fd, m); });
}

// The temporary file, removed on destruction unless it has been renamed.
class FichierTemporaire {
public:
    explicit FichierTemporaire(const std::string& cible) {
        nom_ = dossier_de(cible) + "/.iridomel.XXXXXX";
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

// What chemin names once every symbolic link on the last component is followed: the file
// that writing through chemin reaches, which need not exist yet. A relative link counts from
// the folder of the link. On a loop, errno is ELOOP and the result empty.
std::string cible_des_liens(const std::string& chemin) {
    std::string cible = chemin;
    for (int liens = 0; liens < 40; ++liens) {
        struct stat etat {};
        if (::lstat(cible.c_str(), &etat) != 0 || !S_ISLNK(etat.st_mode)) {
            return cible;
        }
        std::string lien(static_cast<std::size_t>(etat.st_size > 0 ? etat.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(cible.c_str(), lien.data(), lien.size());
        if (n < 0 || static_cast<std::size_t>(n) >= lien.size()) {
            return cible; // changed meanwhile: the write below meets whatever is there now
        }
        lien.resize(static_cast<std::size_t>(n));
        cible = lien.starts_with('/') ? lien : dossier_de(cible) + "/" + lien;
    }
    errno = ELOOP;
    return {};
}

std::string cause(int erreur) {
    return cause_en_francais(erreur);
}

std::string message(const char* debut, const std::string& chemin, int erreur) {
    return std::string(debut) + chemin + " : " + cause(erreur);
}

// A file opened for writing without waiting: a FIFO with no reader fails at once (ENXIO)
// instead of blocking, and the descriptor goes back to blocking writes once open.
int ouvre_sans_attendre(const std::string& chemin, int options) {
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | options);
    if (fd >= 0) {
        const int drapeaux = ::fcntl(fd, F_GETFL);
        if (drapeaux == -1 || ::fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK) == -1) {
            const int erreur = errno;
            ::close(fd);
            errno = erreur;
            return -1;
        }
    }
    return fd;
}

std::string message_ouverture(const std::string& chemin, int erreur) {
    if (erreur == ENXIO) {
        return "Impossible d'ouvrir le fichier " + chemin + " : aucun programme ne lit ce tube";
    }
    return message("Impossible d'ouvrir le fichier ", chemin, erreur);
}

// Writes the whole content through an open descriptor, which it closes.
std::string ecrit_et_ferme(int fd, const std::string& chemin, std::string_view contenu,
                           bool sur_disque) {
    const bool ecrit = ecrit_tout(fd, contenu) && (!sur_disque || ::fsync(fd) == 0);
    const int erreur_ecriture = errno;
    const bool ferme = ::close(fd) == 0;
    if (!ecrit) {
        return message("Impossible d'écrire le fichier ", chemin, erreur_ecriture);
    }
    if (!ferme) {
        return message("Impossible d'écrire le fichier ", chemin, errno);
    }
    return {};
}

bool meme_fichier(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string a_change(const std::string& chemin) {
    return "Impossible d'écrire le fichier " + chemin + " : il a changé pendant son ouverture";
}

// Writes straight into what is already there (a FIFO, a terminal, a device): such a file
// cannot be replaced without losing what it is, and has no old content to keep. It is opened
// through the name as given, so that a link into /proc (/dev/stdout onto a pipe) reaches the
// pipe itself.
std::string ecrit_directement(const std::string& chemin, const struct stat& vu,
                              std::string_view contenu) {
    const int fd = ouvre_sans_attendre(chemin, 0);
    if (fd < 0) {
        return message_ouverture(chemin, errno);
    }
    struct stat ouvert {};
    if (::fstat(fd, &ouvert) != 0 || S_ISREG(ouvert.st_mode) || !meme_fichier(vu, ouvert)) {
        ::close(fd);
        return a_change(chemin);
    }
    return ecrit_et_ferme(fd, chemin, contenu, false);
}

// A regular file with other hard links: its content is replaced in place, so that every name
// still sees one file (a rename would leave the other names on the old content).
std::string ecrit_sur_place(const std::string& chemin, const std::string& cible,
                            const struct stat& vu, std::string_view contenu) {
    const int fd = ouvre_sans_attendre(cible, 0);
    if (fd < 0) {
        return message_ouverture(chemin, errno);
    }
    struct stat ouvert {};
    if (::fstat(fd, &ouvert) != 0 || !S_ISREG(ouvert.st_mode) || !meme_fichier(vu, ouvert)) {
        ::close(fd);
        return a_change(chemin);
    }
    if (::ftruncate(fd, 0) != 0) {
        const int erreur = errno;
        ::close(fd);
        return message("Impossible d'écrire le fichier ", chemin, erreur);
    }
    return ecrit_et_ferme(fd, chemin, contenu, true);
}

// What writing through chemin takes, decided and, for a regular file, done up to the rename:
// the new content is then in a temporary file beside the target.
struct Preparation {
    enum class Mode { directement, sur_place, renomme };
    std::string refus;
    Mode mode = Mode::renomme;
    std::string cible;
    struct stat vu {};
    std::unique_ptr<FichierTemporaire> temporaire;
};

Preparation prepare(const std::string& chemin, std::span<const std::string_view> morceaux,
                    FichiersSpeciaux speciaux) {
    Preparation p;
    // stat follows every link, the ones of /proc to open files too (/dev/stdout, /proc/self/fd/1
    // onto a pipe name "pipe:[…]", which is no path): what it finds decides how to write.
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) == 0) {
        if (S_ISDIR(etat.st_mode)) {
            p.refus = message("Impossible de remplacer le fichier ", chemin, EISDIR);
            return p;
        }
        if (!S_ISREG(etat.st_mode)) {
            if (speciaux == FichiersSpeciaux::refuses) {
                p.refus = "Impossible d'écrire le fichier " + chemin +
                          " : ce n'est pas un fichier ordinaire";
            }
            p.mode = Preparation::Mode::directement;
            p.vu = etat;
            return p;
        }
    } else if (errno == ELOOP) {
        p.refus = message("Impossible d'écrire le fichier ", chemin, ELOOP);
        return p;
    }

    // Through a symbolic link it is the link's target that gets the new content; the link
    // stays as it is.
    p.cible = cible_des_liens(chemin);
    if (p.cible.empty()) {
        p.refus = message("Impossible d'écrire le fichier ", chemin, errno);
        return p;
    }
    struct stat ancien {};
    const bool existe = ::stat(p.cible.c_str(), &ancien) == 0 && S_ISREG(ancien.st_mode);
    if (existe && (ancien.st_mode & 0222) == 0) {
        p.refus = "Impossible de remplacer le fichier " + chemin + " : fichier en lecture seule";
        return p;
    }
    if (existe && ancien.st_nlink > 1) {
        p.mode = Preparation::Mode::sur_place;
        p.vu = ancien;
        return p;
    }

    p.temporaire = std::make_unique<FichierTemporaire>(p.cible);
    if (p.temporaire->fd() < 0) {
        p.refus = message("Impossible de créer le fichier ", chemin, errno);
        return p;
    }
    const mode_t mode = mode_du_fichier(p.cible);
    if (!ecrit_tout(p.temporaire->fd(), morceaux) || ::fchmod(p.temporaire->fd(), mode) != 0 ||
        ::fsync(p.temporaire->fd()) != 0 || !p.temporaire->ferme()) {
        p.refus = message("Impossible d'écrire le fichier ", chemin, errno);
        p.temporaire.reset();
    }
    return p;
}

// The last step: the temporary file renamed over the target, or the content written into
// what is there.
std::string acheve(const std::string& chemin, Preparation& p, std::string_view contenu) {
    switch (p.mode) {
    case Preparation::Mode::directement:
        return ecrit_directement(chemin, p.vu, contenu);
    case Preparation::Mode::sur_place:
        return ecrit_sur_place(chemin, p.cible, p.vu, contenu);
    case Preparation::Mode::renomme:
        break;
    }
    // Whatever took the name meanwhile, a device or a FIFO is never replaced.
    struct stat avant {};
    if (::lstat(p.cible.c_str(), &avant) == 0 && !S_ISREG(avant.st_mode)) {
        return a_change(chemin);
    }
    if (!p.temporaire->renomme(p.cible)) {
        return message("Impossible de remplacer le fichier ", chemin, errno);
    }
    return {};
}

} // namespace

std::string ecrit_fichier_sur(const std::string& chemin, std::string_view contenu,
                              FichiersSpeciaux speciaux) {
    Preparation p = prepare(chemin, {&contenu, 1}, speciaux);
    return p.refus.empty() ? acheve(chemin, p, contenu) : p.refus;
}

struct EcrituresSures::Attente {
    std::string chemin;
    Preparation preparation;
    std::string contenu; // kept only for a file written into at the end
};

EcrituresSures::EcrituresSures() = default;
EcrituresSures::~EcrituresSures() = default; // the temporary files left are removed

std::string EcrituresSures::ajoute(const std::string& chemin, std::string_view contenu,
                                   FichiersSpeciaux speciaux) {
    return ajoute(chemin, std::span<const std::string_view>(&contenu, 1), speciaux);
}

std::string EcrituresSures::ajoute(const std::string& chemin,
                                   std::span<const std::string_view> morceaux,
                                   FichiersSpeciaux speciaux) {
    Attente a{chemin, prepare(chemin, morceaux, speciaux), {}};
    if (!a.preparation.refus.empty()) {
        attentes_.clear();
        return a.preparation.refus;
    }
    if (a.preparation.mode != Preparation::Mode::renomme) {
        for (const std::string_view m : morceaux) {
            a.contenu += m;
        }
    }
    attentes_.push_back(std::move(a));
    return {};
}

namespace {

// A regular file put in place by valide, and what was at its name before: its old file kept
// under a temporary name beside it (empty when there was none), and whether the name was left
// without a file meanwhile (on a file system without hard links the old file is renamed away).
struct Remplacement {
    std::string cible;
    std::string ancien;
    dev_t appareil = 0;
    ino_t inode = 0;
};

// A new name beside cible for the file now at cible, which stays at cible too (a hard link), or
// else is moved there; empty, errno set, when neither can be done.
std::string garde_ancien(const std::string& cible) {
    for (int essai = 0; essai < 16; ++essai) {
        std::string nom = dossier_de(cible) + "/.iridomel.XXXXXX";
        const int fd = ::mkstemp(nom.data());
        if (fd < 0) {
            return {};
        }
        ::close(fd);
        ::unlink(nom.c_str());
        if (::link(cible.c_str(), nom.c_str()) == 0) {
            return nom;
        }
        if (errno != EEXIST) {
            return ::rename(cible.c_str(), nom.c_str()) == 0 ? nom : std::string();
        }
    }
    errno = EEXIST;
    return {};
}

// The rename of the last step, the old file kept in faits' last entry until the end.
std::string remplace(const std::string& chemin, Preparation& p, std::vector<Remplacement>& faits) {
    // Whatever took the name meanwhile, a device or a FIFO is never replaced.
    struct stat avant {};
    const bool existe = ::lstat(p.cible.c_str(), &avant) == 0;
    if (existe && !S_ISREG(avant.st_mode)) {
        return a_change(chemin);
    }
    Remplacement r{p.cible, {}, 0, 0};
    if (existe) {
        r.ancien = garde_ancien(p.cible);
        if (r.ancien.empty()) {
            return message("Impossible de remplacer le fichier ", chemin, errno);
        }
    }
    if (!p.temporaire->renomme(p.cible)) {
        const int erreur = errno;
        if (!r.ancien.empty()) {
            // Back under its name if it was moved away; a second name is only taken off.
            struct stat la {};
            if (::lstat(p.cible.c_str(), &la) == 0) {
                ::unlink(r.ancien.c_str());
            } else {
                ::rename(r.ancien.c_str(), p.cible.c_str());
            }
        }
        return message("Impossible de remplacer le fichier ", chemin, erreur);
    }
    struct stat nouveau {};
    if (::lstat(p.cible.c_str(), &nouveau) == 0) {
        r.appareil = nouveau.st_dev;
        r.inode = nouveau.st_ino;
    }
    faits.push_back(std::move(r));
    return {};
}

// Every file put in place taken back, the last first: the old file back under its name, or the
// new one removed where there was none. What cannot be taken back is said.
std::string defait(std::vector<Remplacement>& faits) {
    std::string restes;
    for (auto r = faits.rbegin(); r != faits.rend(); ++r) {
        if (!r->ancien.empty()) {
            if (::rename(r->ancien.c_str(), r->cible.c_str()) != 0) {
                restes += " ; l'ancien contenu de " + r->cible + " reste dans " + r->ancien;
            }
            continue;
        }
        struct stat la {};
        if (::lstat(r->cible.c_str(), &la) == 0 && la.st_dev == r->appareil &&
            la.st_ino == r->inode) {
            ::unlink(r->cible.c_str());
        }
    }
    return restes;
}

} // namespace

// What is written into a file already there (a device, a FIFO, a file of several names) goes
// first: it is what can still fail here (a full device, a FIFO whose reader has gone), and then
// it fails before any other file is put in place, and it cannot be taken back. The renames
// follow, each old file kept under a temporary name until every one is in place: when one
// fails, those before it are taken back.
std::string EcrituresSures::valide() {
    std::string refus;
    for (Attente& a : attentes_) {
        if (refus.empty() && a.preparation.mode != Preparation::Mode::renomme) {
            refus = acheve(a.chemin, a.preparation, a.contenu);
        }
    }
    std::vector<Remplacement> faits;
    for (Attente& a : attentes_) {
        if (refus.empty() && a.preparation.mode == Preparation::Mode::renomme) {
            refus = remplace(a.chemin, a.preparation, faits);
        }
    }
    if (refus.empty()) {
        for (const Remplacement& r : faits) {
            if (!r.ancien.empty()) {
                ::unlink(r.ancien.c_str());
            }
        }
    } else {
        refus += defait(faits);
    }
    attentes_.clear();
    return refus;
}

} // namespace iridomel::calcul
