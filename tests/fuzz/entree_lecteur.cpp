// The rainbow file reader on whole files: the line splitting, the header test and the row
// mapping against a reference model, and now and then the same bytes through a real file.
#include "tests/fuzz/entrees.h"
#include "tests/fuzz/references.h"
#include "tests/fuzz/verifie.h"

#include "calcul/lecteur_arc_en_ciel.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

using iridomel::calcul::decoupe_lignes;
using iridomel::calcul::ErreurLecture;
using iridomel::calcul::LigneSpectre;
using iridomel::calcul::lit_arc_en_ciel;
using iridomel::calcul::lit_lignes_arc_en_ciel;
using iridomel::calcul::nom_fichier_arc_en_ciel;
using iridomel::calcul::ResultatLecture;
using iridomel::calcul::Tab_Spectre;

namespace {

constexpr std::int32_t premier_nm = 400;
constexpr std::int32_t dernier_nm = 800;
constexpr std::size_t rangees = dernier_nm - premier_nm + 1;

// Every line followed by "\n" must give back the text with CR LF and CR turned into LF and a
// final line end added when the text lacks one; and no line may hold a line end.
void verifie_decoupe(std::string_view texte, const std::vector<std::string>& lignes) {
    std::string normal;
    normal.reserve(texte.size() + 1);
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '\r') {
            normal.push_back('\n');
            i += (i + 1 < texte.size() && texte[i + 1] == '\n') ? 1 : 0;
        } else {
            normal.push_back(texte[i]);
        }
    }
    if (!normal.empty() && normal.back() != '\n') {
        normal.push_back('\n');
    }
    std::string recousu;
    recousu.reserve(normal.size());
    for (const std::string& ligne : lignes) {
        verifie(ligne.find_first_of("\r\n") == std::string::npos,
                "une ligne garde une fin de ligne");
        recousu.append(ligne).push_back('\n');
    }
    verifie(recousu == normal, "les lignes ne redonnent pas le texte");
}

bool entete_accepte(const std::vector<std::string>& lignes) {
    if (lignes.size() < 3) {
        return false;
    }
    bool r = false, g = false, b = false;
    int tabulations = 0;
    for (const char c : lignes.front()) {
        r = r || c == 'R' || c == 'r';
        g = g || c == 'G' || c == 'g';
        b = b || c == 'B' || c == 'b';
        tabulations += c == '\t' ? 1 : 0;
    }
    return r && g && b && tabulations == 3;
}

double intensite(std::string_view ligne, unsigned champ) {
    return entier_reference(champ_reference(ligne, champ, '\t')).value_or(0) / 255.0;
}

// Data line b of N - 1 goes to row round_even((b - 1) / (N - 2) * 400); the last line of a row
// wins; rows that no line reaches stay zero.
Tab_Spectre table_attendue(const std::vector<std::string>& lignes) {
    Tab_Spectre table(rangees);
    const double n = static_cast<double>(lignes.size());
    for (std::size_t b = 1; b < lignes.size(); ++b) {
        const double k = std::nearbyint(static_cast<double>(b - 1) / (n - 2) * (rangees - 1));
        LigneSpectre& rangee = table.at(static_cast<std::size_t>(k));
        rangee.nm = premier_nm + static_cast<std::int32_t>(k);
        rangee.R = intensite(lignes[b], 2);
        rangee.G = intensite(lignes[b], 3);
        rangee.B = intensite(lignes[b], 4);
    }
    return table;
}

bool memes_tables(const Tab_Spectre& a, const Tab_Spectre& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].nm != b[i].nm || a[i].R != b[i].R || a[i].G != b[i].G || a[i].B != b[i].B) {
            return false;
        }
    }
    return true;
}

void verifie_lecture(const std::string& nom, const std::vector<std::string>& lignes,
                     const ResultatLecture& lu, const Tab_Spectre& table) {
    if (entete_accepte(lignes)) {
        verifie(lu.ok() && lu.erreur().message.empty(), "un en-tête correct est refusé");
        verifie(memes_tables(table, table_attendue(lignes)), "la table diffère du modèle");
        verifie(table.front().nm == premier_nm && table.back().nm == dernier_nm,
                "la première ou la dernière rangée n'est pas écrite");
    } else {
        verifie(lu.erreur().cause == ErreurLecture::Cause::incompatible,
                "un en-tête incorrect est accepté");
        verifie(lu.erreur().message == "x R G B  " + nom + " incompatible",
                "message d'en-tête refusé");
        verifie(memes_tables(table, Tab_Spectre(rangees)), "une table refusée a été écrite");
    }
}

// One file for the whole run, removed at the end of the process.
class FichierEssai {
public:
    FichierEssai() {
        std::string modele =
            (std::filesystem::temp_directory_path() / "iridomel-fuzz-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr) {
            std::abort();
        }
        dossier_ = modele;
        chemin_ = (dossier_ / nom_fichier_arc_en_ciel).string();
    }
    FichierEssai(const FichierEssai&) = delete;
    FichierEssai& operator=(const FichierEssai&) = delete;
    ~FichierEssai() {
        std::error_code ec;
        std::filesystem::remove_all(dossier_, ec);
    }
    const std::string& ecrit(std::string_view octets) const {
        std::ofstream f(chemin_, std::ios::binary | std::ios::trunc);
        f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
        verifie(static_cast<bool>(f), "écriture du fichier d'essai");
        return chemin_;
    }

private:
    std::filesystem::path dossier_;
    std::string chemin_;
};

void verifie_par_fichier(std::string_view texte, const std::vector<std::string>& lignes,
                         const Tab_Spectre& table) {
    static const FichierEssai fichier;
    const std::string& chemin = fichier.ecrit(texte);
    std::vector<std::string> memo{"Memo_fichier"};
    Tab_Spectre par_fichier(rangees);
    const ResultatLecture lu = lit_arc_en_ciel(chemin, memo, premier_nm, dernier_nm, par_fichier);
    verifie(memo == lignes, "le mémo ne reçoit pas les lignes du fichier");
    verifie_lecture(chemin, lignes, lu, par_fichier);
    verifie(memes_tables(par_fichier, table), "le fichier et ses lignes donnent deux tables");
}

} // namespace

int entree_lecteur(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    const std::vector<std::string> lignes = decoupe_lignes(texte);
    verifie_decoupe(texte, lignes);

    Tab_Spectre table(rangees);
    const ResultatLecture lu =
        lit_lignes_arc_en_ciel(nom_fichier_arc_en_ciel, lignes, premier_nm, dernier_nm, table);
    verifie_lecture(nom_fichier_arc_en_ciel, lignes, lu, table);

    // Going through the file system is slow; one input in eight is enough to cover it.
    if (taille % 8 == 0) {
        verifie_par_fichier(texte, lignes, table);
    }
    return 0;
}
