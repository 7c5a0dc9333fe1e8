// Writes the rainbow file derived from the CIE 1931 observer (see arc_en_ciel_cie.h).
// Usage: genere-arc-en-ciel [output file]   (default: rgb-arc-en-ciel.txt in the current directory)
#include "donnees/arc_en_ciel_cie.h"

#include <cstdio>
#include <fstream>
#include <string>

using iridomel::donnees::texte_arc_en_ciel;

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [fichier]\n", argv[0]);
        return 2;
    }
    const std::string nom = argc == 2 ? argv[1] : "rgb-arc-en-ciel.txt";
    const std::string texte = texte_arc_en_ciel();
    // Binary mode so that the LF line ends are written as they are on every system.
    std::ofstream sortie(nom, std::ios::binary | std::ios::trunc);
    sortie.write(texte.data(), static_cast<std::streamsize>(texte.size()));
    sortie.close();
    if (!sortie) {
        std::fprintf(stderr, "%s : écriture impossible\n", nom.c_str());
        return 1;
    }
    return 0;
}
