// The reader of the named tints on whole files: a table read keeps every rule of its format and
// names each tint as its nearest within its order; a refused file leaves no tint and names where
// it failed.
#include "tests/fuzz/entrees.h"
#include "tests/fuzz/verifie.h"

#include "calcul/lecteur_arc_en_ciel.h"
#include "calcul/teintes_nommees.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

using iridomel::calcul::decoupe_lignes;
using iridomel::calcul::lit_lignes_teintes;
using iridomel::calcul::ordre_max_teintes;
using iridomel::calcul::ResultatTeintes;
using iridomel::calcul::retard_lame_air;
using iridomel::calcul::teinte_nommee;
using iridomel::calcul::TeinteNommee;

namespace {

constexpr std::string_view nom = "teintes-newton.tsv";

void verifie_table(const std::vector<std::string>& lignes, const std::vector<TeinteNommee>& t) {
    const auto donnees = std::count_if(lignes.begin(), lignes.end(), [](const std::string& l) {
        return !std::string_view(l).starts_with('#');
    });
    verifie(!t.empty(), "une table lue est vide");
    verifie(static_cast<std::size_t>(donnees) == t.size() + 1,
            "le nombre de teintes n'est pas celui des lignes");
    verifie(t.front().ordre == 1, "la première teinte n'est pas du premier ordre");
    for (std::size_t i = 0; i < t.size(); ++i) {
        const TeinteNommee& a = t[i];
        verifie(a.ordre >= 1 && a.ordre <= ordre_max_teintes, "un ordre hors de 1 à 3");
        verifie(std::isfinite(a.epaisseur_air) && a.epaisseur_air >= 0,
                "une épaisseur qui n'est pas un nombre positif");
        verifie(a.retard == retard_lame_air(a.epaisseur_air), "un retard qui n'est pas 2 e");
        for (const std::string* champ : {&a.nom, &a.nom_source}) {
            verifie(!champ->empty() && champ->front() != ' ' && champ->back() != ' ' &&
                        std::none_of(champ->begin(), champ->end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
                    "un nom vide, bordé d'espaces ou avec un caractère de contrôle");
        }
        if (i > 0) {
            const TeinteNommee& p = t[i - 1];
            verifie(a.ordre == p.ordre || a.ordre == p.ordre + 1, "des ordres qui sautent");
            verifie(a.epaisseur_air > p.epaisseur_air, "des épaisseurs qui ne croissent pas");
        }
        for (std::size_t j = 0; j < i; ++j) {
            verifie(t[j].ordre != a.ordre || t[j].nom != a.nom, "un nom deux fois dans un ordre");
        }
        // Each tint is the nearest of its order to its own retardation.
        verifie(teinte_nommee(t, a.retard, a.ordre) == &a, "une teinte n'est pas la sienne");
    }
}

// At any retardation: a tint of the order asked, none of that order nearer.
void verifie_recherche(const std::vector<TeinteNommee>& t, double retard, std::int32_t ordre) {
    const TeinteNommee* trouvee = teinte_nommee(t, retard, ordre);
    const bool ordre_present =
        std::any_of(t.begin(), t.end(), [&](const TeinteNommee& a) { return a.ordre == ordre; });
    verifie((trouvee != nullptr) == ordre_present, "une teinte trouvée sans ordre, ou manquée");
    if (!trouvee) {
        return;
    }
    verifie(trouvee->ordre == ordre, "une teinte d'un autre ordre");
    for (const TeinteNommee& a : t) {
        verifie(a.ordre != ordre ||
                    std::abs(a.retard - retard) >= std::abs(trouvee->retard - retard),
                "une teinte plus proche oubliée");
    }
}

} // namespace

int entree_teintes(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    const std::vector<std::string> lignes = decoupe_lignes(texte);
    const ResultatTeintes lu = lit_lignes_teintes(nom, lignes);
    if (!lu.ok()) {
        verifie(lu->empty(), "une table refusée garde des teintes");
        verifie(lu.erreur().starts_with(std::string(nom) + ", ligne ") ||
                    lu.erreur().starts_with(std::string(nom) + " : "),
                "le message ne nomme pas le fichier");
        return 0;
    }
    verifie_table(lignes, *lu);
    for (const double retard : {0.0, 300.0, 1000.0, 1e9}) {
        for (std::int32_t ordre = 0; ordre <= ordre_max_teintes + 1; ++ordre) {
            verifie_recherche(*lu, retard, ordre);
        }
    }
    return 0;
}
