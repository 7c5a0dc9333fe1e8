#pragma once
// Replacing a file only once its new content is completely written.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::calcul {

// What the writer does with a name that is not a regular file (a FIFO, a terminal, a device).
enum class FichiersSpeciaux {
    ecrits,  // written into directly, as an output given on a command line may be
    refuses, // refused: a file the program keeps for itself (its settings) is a regular file
};

// Writes contenu to a new temporary file in the directory of chemin, flushes it to the disk and
// renames it over chemin. On any failure the temporary file is removed and chemin is left as it
// was (absent, or with its old content). A new file gets the usual mode (0666 less the umask), a
// replaced one keeps its mode. A symbolic link is followed: its target is replaced that way, in
// the target's own directory, and the link stays. A file without write permission is refused
// (the rename would go past it); a file with other hard links is written in place, so that every
// name keeps seeing the same file. A FIFO, a device or any other file that is neither regular
// nor a directory is never replaced: it is written directly (a FIFO opened without waiting, and
// refused when nothing reads it) or refused, as speciaux says. A directory is refused. Returns
// the French message of the failure, empty on success.
std::string ecrit_fichier_sur(const std::string& chemin, std::string_view contenu,
                              FichiersSpeciaux speciaux = FichiersSpeciaux::ecrits);

// Several files of one run written all or none: ajoute does all that ecrit_fichier_sur does but
// the last step (a regular file's content goes to its temporary file at once, so that the caller
// need not keep it), valide takes that step for each in turn. A refusal of ajoute forgets every
// file added; so does the destruction of files never validated: none of them appears, and the
// old ones stay as they were. (A FIFO, a device or a hard-linked file is written into by valide,
// from a copy of its content kept until then, before any other is put in place; what is written
// there cannot be taken back.) When a file fails to be put in place, valide takes back those put
// in place before it: each old file back under its name, each new one removed where there was
// none. Each returns the French message of the failure, empty on success; valide reports the
// first and still takes the step for none after it.
class EcrituresSures {
public:
    EcrituresSures();
    ~EcrituresSures();
    EcrituresSures(const EcrituresSures&) = delete;
    EcrituresSures& operator=(const EcrituresSures&) = delete;

    std::string ajoute(const std::string& chemin, std::string_view contenu,
                       FichiersSpeciaux speciaux = FichiersSpeciaux::ecrits);
    // The same, the content in pieces written one after the other (a header, data held
    // elsewhere, a tail), so that the whole need not be copied into one string first.
    std::string ajoute(const std::string& chemin, std::span<const std::string_view> morceaux,
                       FichiersSpeciaux speciaux = FichiersSpeciaux::ecrits);
    std::string valide();

private:
    struct Attente;
    std::vector<Attente> attentes_;
};

// The cause of a failed system call in the writer's French words ("plus de place sur le
// disque"…), the system's own text for the rarer ones.
std::string cause_en_francais(int erreur);

} // namespace iridomel::calcul
