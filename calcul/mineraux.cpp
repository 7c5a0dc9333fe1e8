#include "calcul/mineraux.h"

#include "calcul/champs_tsv.h"
#include "calcul/lecteur_arc_en_ciel.h"
#include "calcul/nombres_decimaux.h"
#include "calcul/options_programme.h"
#include "calcul/textes_decimaux.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <system_error>
#include <tuple>

namespace iridomel::calcul {

namespace {

constexpr std::string_view entete = "nom\tbirefringence_min\tbirefringence_max\tcaractere\t"
                                    "indices_589\tdispersion\tsource_1\tsource_2\tremarque";
constexpr std::size_t nombre_champs = 9;
constexpr std::string_view entete_formules =
    "nom\tindice\tformule\tcoefficients\tlambda_min_nm\tlambda_max_nm\tsource";
constexpr double lambda_sodium_nm = 589.3;

// Written with a point, in full (never an exponent, which the reader refuses) and in the
// shortest form that reads back the same double.
std::string texte_point(double v) {
    char tampon[400];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::fixed);
    return {tampon, fin.ptr};
}

bool blanc(char c) {
    return c == ' ';
}

// The mineral of one data line, or the reason it is refused.
using LigneLue = Resultat<Mineral>;

std::optional<std::pair<Caractere, Signe>> caractere_de(std::string_view t) {
    if (t == "isotrope") {
        return std::pair{Caractere::isotrope, Signe::sans};
    }
    for (const auto& [prefixe, caractere] :
         {std::pair{std::string_view("uniaxe"), Caractere::uniaxe},
          std::pair{std::string_view("biaxe"), Caractere::biaxe}}) {
        if (!t.starts_with(prefixe)) {
            continue;
        }
        const std::string_view signe = t.substr(prefixe.size());
        if (signe == "+") {
            return std::pair{caractere, Signe::positif};
        }
        if (signe == "-") {
            return std::pair{caractere, Signe::negatif};
        }
        if (signe == "±") {
            return std::pair{caractere, Signe::variable};
        }
    }
    return std::nullopt;
}

std::size_t nombre_indices(Caractere c) {
    return c == Caractere::isotrope ? 1 : c == Caractere::uniaxe ? 2 : 3;
}

// The reason the indices do not fit the character, or "".
std::string accord_indices(const Mineral& m) {
    const std::vector<double>& n = m.indices;
    if (m.caractere == Caractere::uniaxe) {
        if (m.signe == Signe::positif && !(n[1] > n[0])) {
            return "un minéral uniaxe+ a nε > nω";
        }
        if (m.signe == Signe::negatif && !(n[1] < n[0])) {
            return "un minéral uniaxe- a nε < nω";
        }
    } else if (m.caractere == Caractere::biaxe) {
        if (!(n[0] <= n[1] && n[1] <= n[2] && n[0] < n[2])) {
            return "les indices nα nβ nγ d'un minéral biaxe vont en croissant, nα < nγ";
        }
        // cos² Vz = nα² (nγ² − nβ²) / (nβ² (nγ² − nα²)); positive when Vz < 45°, that is
        // 2Vz < 90°. At 2V = 90° exactly either sign is right.
        const double a = n[0] * n[0], b = n[1] * n[1], g = n[2] * n[2];
        const double cos2 = a * (g - b) / (b * (g - a));
        if (m.signe == Signe::positif && cos2 < 0.5) {
            return "ces indices donnent 2Vz > 90°, un minéral biaxe-";
        }
        if (m.signe == Signe::negatif && cos2 > 0.5) {
            return "ces indices donnent 2Vz < 90°, un minéral biaxe+";
        }
    }
    const double dn = m.caractere == Caractere::isotrope ? 0.0 : std::abs(n.back() - n.front());
    constexpr double arrondi = 0.001 + 1e-9;
    if (dn < m.birefringence_min - arrondi || dn > m.birefringence_max + arrondi) {
        return "leur biréfringence " + texte_point(std::round(dn * 1e6) / 1e6) +
               " sort de la plage, à 0.001 près";
    }
    return {};
}

LigneLue lit_ligne(std::string_view ligne) {
    const std::vector<std::string_view> champs = champs_tsv(ligne);
    if (champs.size() != nombre_champs) {
        return Echec{std::to_string(nombre_champs) +
                     " champs séparés par des tabulations attendus, " +
                     std::to_string(champs.size()) + " trouvé" + (champs.size() > 1 ? "s" : "")};
    }
    static constexpr const char* noms[nombre_champs] = {"le nom",
                                                        "la biréfringence minimale",
                                                        "la biréfringence maximale",
                                                        "le caractère",
                                                        "le champ des indices",
                                                        "la dispersion",
                                                        "la source_1",
                                                        "la source_2",
                                                        "la remarque"};
    for (std::size_t k = 0; k < champs.size(); ++k) {
        const std::string_view c = champs[k];
        const std::string quoi = noms[k];
        if (c.empty()) {
            return Echec{quoi + " est vide"};
        }
        if (blanc(c.front()) || blanc(c.back())) {
            return Echec{quoi + " commence ou finit par une espace"};
        }
        if (!texte_propre(c)) {
            return Echec{quoi + " n'est pas un texte UTF-8 sans caractère de contrôle"};
        }
    }
    const std::optional<double> min = nombre_decimal(champs[1]);
    const std::optional<double> max = nombre_decimal(champs[2]);
    for (const auto& [valeur, texte, quoi] :
         {std::tuple{min, champs[1], "la biréfringence minimale"},
          std::tuple{max, champs[2], "la biréfringence maximale"}}) {
        if (!valeur) {
            return Echec{std::string(quoi) + " '" + std::string(texte) +
                         "' n'est pas un nombre décimal écrit avec un point"};
        }
        if (*valeur > 1) {
            return Echec{std::string(quoi) + " " + std::string(texte) + " dépasse 1"};
        }
    }
    if (*min > *max) {
        return Echec{"la biréfringence minimale " + std::string(champs[1]) +
                     " dépasse la maximale " + std::string(champs[2])};
    }
    Mineral m;
    m.nom = std::string(champs[0]);
    m.birefringence_min = *min;
    m.birefringence_max = *max;

    const auto caractere = caractere_de(champs[3]);
    if (!caractere) {
        return Echec{"le caractère '" + std::string(champs[3]) +
                     "' n'est ni isotrope, ni uniaxe ou biaxe suivi de +, - ou ±"};
    }
    std::tie(m.caractere, m.signe) = *caractere;

    if (champs[4] != "-") {
        std::string_view reste = champs[4];
        while (true) {
            const std::size_t espace = reste.find(' ');
            const std::string_view texte = reste.substr(0, espace);
            const std::optional<double> n = nombre_decimal(texte);
            if (!n || *n < 1 || *n > 4) {
                return Echec{"l'indice '" + std::string(texte) +
                             "' n'est pas un nombre de 1 à 4 écrit avec un point"};
            }
            if (m.indices.size() == 3) {
                return Echec{"plus de 3 indices"};
            }
            m.indices.push_back(*n);
            if (espace == std::string_view::npos) {
                break;
            }
            reste = reste.substr(espace + 1);
        }
        const std::size_t attendus = nombre_indices(m.caractere);
        if (m.indices.size() != attendus) {
            static constexpr const char* formes[] = {"n", "nω nε", "nα nβ nγ"};
            static constexpr const char* classes[] = {"isotrope", "uniaxe", "biaxe"};
            return Echec{std::string("un minéral ") + classes[attendus - 1] + " a " +
                         std::to_string(attendus) + " indice" + (attendus > 1 ? "s" : "") + " (" +
                         formes[attendus - 1] + "), " + std::to_string(m.indices.size()) +
                         " donné" + (m.indices.size() > 1 ? "s" : "")};
        }
        if (const std::string e = accord_indices(m); !e.empty()) {
            return Echec{"les indices " + std::string(champs[4]) + " : " + e};
        }
    }

    if (champs[5] == "absente") {
        m.dispersion = Dispersion::absente;
    } else if (champs[5] == "mesurée") {
        m.dispersion = Dispersion::mesuree;
    } else if (champs[5] == "modélée") {
        m.dispersion = Dispersion::modelee;
    } else {
        return Echec{"la dispersion '" + std::string(champs[5]) +
                     "' n'est ni absente, ni mesurée, ni modélée"};
    }
    if (m.dispersion != Dispersion::absente && m.indices.empty()) {
        return Echec{"une dispersion " + std::string(champs[5]) +
                     " demande les indices à 589.3 nm"};
    }
    if (champs[6] == "-") {
        return Echec{"la source_1 manque"};
    }
    m.source = std::string(champs[6]);
    if (champs[7] != "-") {
        m.source_2 = std::string(champs[7]);
    }
    if (champs[8] != "-") {
        m.remarque = std::string(champs[8]);
    }
    return m;
}

// The names of a character's principal indices, in the order of the indices field.
std::vector<std::string_view> noms_indices(Caractere c) {
    switch (c) {
    case Caractere::isotrope:
        return {"n"};
    case Caractere::uniaxe:
        return {"nω", "nε"};
    case Caractere::biaxe:
        break;
    }
    return {"nα", "nβ", "nγ"};
}

// One line of the companion section read into its mineral; the reason it is refused, or "".
std::string lit_ligne_formule(std::string_view ligne, std::vector<Mineral>& mineraux) {
    const std::vector<std::string_view> champs = champs_tsv(ligne);
    if (champs.size() != 7) {
        return "7 champs séparés par des tabulations attendus dans la section des formules, " +
               std::to_string(champs.size()) + " trouvé" + (champs.size() > 1 ? "s" : "");
    }
    for (const std::string_view c : champs) {
        if (c.empty() || blanc(c.front()) || blanc(c.back()) || !texte_propre(c)) {
            return "champ vide, bordé d'une espace ou qui n'est pas un texte UTF-8 sans caractère "
                   "de contrôle";
        }
    }
    const auto m = std::find_if(mineraux.begin(), mineraux.end(),
                                [&](const Mineral& x) { return x.nom == champs[0]; });
    if (m == mineraux.end()) {
        return "'" + std::string(champs[0]) + "' n'est pas un minéral de la table";
    }
    if (m->dispersion == Dispersion::absente) {
        return "'" + m->nom + "' a une dispersion absente";
    }
    const std::vector<std::string_view> noms = noms_indices(m->caractere);
    const auto place = std::find(noms.begin(), noms.end(), champs[1]);
    if (place == noms.end()) {
        static constexpr const char* classes[] = {"isotrope", "uniaxe", "biaxe"};
        return "'" + std::string(champs[1]) + "' n'est pas un indice principal d'un minéral " +
               classes[static_cast<int>(m->caractere)];
    }
    const auto k = static_cast<std::size_t>(place - noms.begin());
    m->formules.resize(noms.size());
    if (!m->formules[k].coefficients.empty()) {
        return "la formule de " + std::string(champs[1]) + " de '" + m->nom + "' est déjà donnée";
    }
    FormuleLue lue = lit_formule(champs[2], champs[3], champs[4], champs[5]);
    if (!lue.ok()) {
        return lue.erreur();
    }
    const std::optional<double> n = indice_a(*lue, lambda_sodium_nm);
    if (!n || std::abs(*n - m->indices[k]) > 0.002 + 1e-12) {
        return "la formule donne " + texte_point(std::round(n.value_or(0) * 1e5) / 1e5) +
               " à 589.3 nm, la ligne de '" + m->nom + "' " + texte_point(m->indices[k]);
    }
    lue->source = std::string(champs[6]);
    m->formules[k] = std::move(*lue);
    return {};
}

} // namespace

ResultatMineraux lit_lignes_mineraux(std::string_view nom, const std::vector<std::string>& lignes) {
    const auto refus = [&](std::size_t indice, const std::string& raison) {
        return ResultatMineraux(
            Echec{std::string(nom) + ", ligne " + std::to_string(indice + 1) + " : " + raison});
    };
    std::vector<Mineral> mineraux;
    std::map<std::string_view, std::size_t> deja_vus; // name -> line index
    bool entete_lu = false;
    bool section_formules = false;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        std::string_view ligne = lignes[i];
        // A UTF-8 byte-order mark, which some editors put first, is not part of the header.
        if (i == 0 && ligne.starts_with("\xEF\xBB\xBF")) {
            ligne.remove_prefix(3);
        }
        if (ligne.starts_with('#')) {
            continue;
        }
        if (ligne.empty()) {
            return refus(i, "ligne vide");
        }
        if (entete_lu && !section_formules && ligne == entete_formules) {
            section_formules = true;
            continue;
        }
        if (section_formules) {
            if (const std::string e = lit_ligne_formule(ligne, mineraux); !e.empty()) {
                return refus(i, e);
            }
            continue;
        }
        if (!entete_lu) {
            if (ligne != entete) {
                return refus(i, "en-tête attendu : nom, birefringence_min, birefringence_max, "
                                "caractere, indices_589, dispersion, source_1, source_2, "
                                "remarque, séparés par des tabulations");
            }
            entete_lu = true;
            continue;
        }
        LigneLue lue = lit_ligne(ligne);
        if (!lue.ok()) {
            return refus(i, lue.erreur());
        }
        const auto [place, nouveau] =
            deja_vus.emplace(std::string_view(ligne).substr(0, ligne.find('\t')), i);
        if (!nouveau) {
            return refus(i, "'" + lue->nom + "' déjà donné ligne " +
                                std::to_string(place->second + 1));
        }
        mineraux.push_back(std::move(*lue));
    }
    if (mineraux.empty()) {
        return Echec{std::string(nom) + " : aucun minéral" + (entete_lu ? "" : " ni en-tête")};
    }
    for (const Mineral& m : mineraux) {
        if (m.dispersion == Dispersion::absente) {
            continue;
        }
        const std::vector<std::string_view> indices = noms_indices(m.caractere);
        for (std::size_t k = 0; k < indices.size(); ++k) {
            if (k >= m.formules.size() || m.formules[k].coefficients.empty()) {
                return Echec{std::string(nom) + " : '" + m.nom + "' sans formule pour " +
                             std::string(indices[k])};
            }
        }
    }
    return mineraux;
}

ResultatMineraux lit_mineraux(const std::filesystem::path& chemin) {
    const std::string nom = chemin.string();
    std::vector<std::string> lignes;
    const ResultatLecture lu = charge_lignes(nom, lignes, taille_max_mineraux);
    if (!lu.ok() && lu.erreur().cause == ErreurLecture::Cause::introuvable) {
        return Echec{"table des minéraux " + nom + " introuvable"};
    }
    if (!lu.ok()) {
        return Echec{lu.erreur().message};
    }
    return lit_lignes_mineraux(nom, lignes);
}

std::vector<const Mineral*> mineraux_pour(const std::vector<Mineral>& table, double dn,
                                          double marge) {
    constexpr double jeu = 1e-12;
    // Distances compared in steps of 1e-9: the bounds have a few decimals, so two ranges equally
    // far on paper tie whatever the binary rounding of their sums, and keep the table's order.
    const auto pas = [](double d) { return std::llround(d * 1e9); };
    struct Candidat {
        long long ecart;  // from dn to the range, 0 inside
        long long milieu; // from dn to the range's middle
        std::size_t rang;
    };
    std::vector<Candidat> tenus;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Mineral& m = table[i];
        const double ecart = std::max({m.birefringence_min - dn, dn - m.birefringence_max, 0.0});
        if (ecart <= marge + jeu) {
            const double milieu = 0.5 * (m.birefringence_min + m.birefringence_max);
            tenus.push_back({pas(ecart), pas(std::abs(dn - milieu)), i});
        }
    }
    std::sort(tenus.begin(), tenus.end(), [](const Candidat& a, const Candidat& b) {
        return std::tie(a.ecart, a.milieu, a.rang) < std::tie(b.ecart, b.milieu, b.rang);
    });
    std::vector<const Mineral*> r;
    r.reserve(tenus.size());
    for (const Candidat& c : tenus) {
        r.push_back(&table[c.rang]);
    }
    return r;
}

std::optional<std::array<double, 3>> indices_principaux(const Mineral& m) {
    const std::vector<double>& n = m.indices;
    if (n.size() != nombre_indices(m.caractere)) {
        return std::nullopt;
    }
    switch (m.caractere) {
    case Caractere::isotrope:
        return std::array{n[0], n[0], n[0]};
    case Caractere::uniaxe:
        return n[1] >= n[0] ? std::array{n[0], n[0], n[1]} : std::array{n[1], n[0], n[0]};
    case Caractere::biaxe:
        break;
    }
    return std::array{n[0], n[1], n[2]};
}

std::string texte_caractere(const Mineral& m) {
    if (m.caractere == Caractere::isotrope) {
        return "isotrope";
    }
    const char* signe = m.signe == Signe::positif ? "+" : m.signe == Signe::negatif ? "-" : "±";
    return std::string(m.caractere == Caractere::uniaxe ? "uniaxe" : "biaxe") + signe;
}

std::string entete_mineraux() {
    return std::string(entete);
}

std::string ligne_mineral(const Mineral& m) {
    std::string indices;
    for (const double n : m.indices) {
        if (!indices.empty()) {
            indices += ' ';
        }
        indices += texte_point(n);
    }
    const auto ou_tiret = [](const std::string& t) { return t.empty() ? std::string("-") : t; };
    return m.nom + "\t" + texte_point(m.birefringence_min) + "\t" +
           texte_point(m.birefringence_max) + "\t" + texte_caractere(m) + "\t" + ou_tiret(indices) +
           "\t" + texte_dispersion(m.dispersion) + "\t" + m.source + "\t" + ou_tiret(m.source_2) +
           "\t" + ou_tiret(m.remarque);
}

const Mineral* mineral_nomme(const std::vector<Mineral>& table, std::string_view nom) {
    const std::size_t debut = nom.find_first_not_of(" \t");
    if (debut == std::string_view::npos) {
        return nullptr;
    }
    const std::string cle = mot_replie(nom.substr(debut, nom.find_last_not_of(" \t") - debut + 1));
    for (const Mineral& m : table) {
        if (mot_replie(m.nom) == cle) {
            return &m;
        }
    }
    return nullptr;
}

std::string noms_mineraux(const std::vector<Mineral>& table) {
    std::string r;
    for (const Mineral& m : table) {
        r.append(r.empty() ? "" : ", ").append(m.nom);
    }
    return r;
}

std::string de_mineral(std::string_view nom) {
    static constexpr std::string_view voyelles[] = {"a", "e", "i", "o", "u", "y", "à", "â",
                                                    "é", "è", "ê", "î", "ô", "û", "A", "E",
                                                    "I", "O", "U", "Y", "É", "È", "Ê"};
    const bool elision = std::any_of(std::begin(voyelles), std::end(voyelles),
                                     [&](std::string_view v) { return nom.starts_with(v); });
    return std::string(elision ? "d'" : "de ").append(nom);
}

std::string texte_dispersion(Dispersion d) {
    return d == Dispersion::absente ? "absente" : d == Dispersion::mesuree ? "mesurée" : "modélée";
}

std::string entete_dispersion() {
    return std::string(entete_formules);
}

std::vector<std::string> lignes_dispersion(const Mineral& m) {
    std::vector<std::string> r;
    const std::vector<std::string_view> noms = noms_indices(m.caractere);
    for (std::size_t k = 0; k < m.formules.size() && k < noms.size(); ++k) {
        const FormuleIndice& f = m.formules[k];
        r.push_back(m.nom + "\t" + std::string(noms[k]) + "\t" + texte_genre(f) + "\t" +
                    texte_coefficients(f) + "\t" + texte_point(f.lambda_min_nm) + "\t" +
                    texte_point(f.lambda_max_nm) + "\t" + f.source);
    }
    return r;
}

std::vector<double> indices_a(const Mineral& m, double lambda_nm) {
    std::vector<double> n = m.indices;
    if (m.formules.size() == n.size()) {
        for (std::size_t k = 0; k < n.size(); ++k) {
            n[k] = indice_a(m.formules[k], lambda_nm).value_or(n[k]);
        }
    }
    return n;
}

namespace {

// Δn of indices in the order of the table: nε − nω, nγ − nα, 0 for an isotropic mineral.
double difference_indices(const std::vector<double>& n) {
    return n.size() == 2 ? n[1] - n[0] : n.size() == 3 ? n[2] - n[0] : 0.0;
}

} // namespace

double birefringence_a(const Mineral& m, double lambda_nm) {
    if (m.dispersion == Dispersion::absente || m.formules.empty()) {
        return m.birefringence_max;
    }
    return difference_indices(indices_a(m, lambda_nm));
}

std::string liste_indices(const Mineral& m) {
    const std::vector<std::string_view> noms = noms_indices(m.caractere);
    if (m.indices.size() != noms.size()) {
        return {};
    }
    std::string r = "λ (nm)";
    for (const std::string_view n : noms) {
        r.append("\t").append(n);
    }
    r += "\tΔn\n";
    for (int l = 360; l <= 830; l += 10) {
        const std::vector<double> n = indices_a(m, l);
        r += std::to_string(l);
        for (const double v : n) {
            r.append("\t").append(decimal_point(v, 6));
        }
        r.append("\t").append(decimal_point(difference_indices(n), 6)).append("\n");
    }
    return r;
}

} // namespace iridomel::calcul
