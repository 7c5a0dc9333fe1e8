#include "calcul/teintes_nommees.h"

#include "calcul/champs_tsv.h"
#include "calcul/lecteur_arc_en_ciel.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace iridomel::calcul {

namespace {

constexpr std::string_view entete = "ordre\tnom\tnom_newton\tepaisseur_air";
constexpr std::size_t nombre_champs = 4;
constexpr double nm_par_millionieme_de_pouce = 25.4; // 1 inch = 25.4 mm exactly

// A whole number of digits only, no sign, at most nine digits.
std::optional<std::int64_t> entier(std::string_view t) {
    if (t.empty() || t.size() > 9) {
        return std::nullopt;
    }
    std::int64_t v = 0;
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (erreur != std::errc{} || fin != t.data() + t.size() || t.front() == '-' ||
        t.front() == '+') {
        return std::nullopt;
    }
    return v;
}

// "9", "1/2" or "7-1/9": a whole part, a proper fraction, or both joined by '-'.
std::optional<double> epaisseur(std::string_view t) {
    const std::size_t barre = t.find('/');
    if (barre == std::string_view::npos) {
        const auto n = entier(t);
        return n ? std::optional<double>(static_cast<double>(*n)) : std::nullopt;
    }
    const std::size_t tiret = t.find('-');
    std::int64_t tout = 0;
    std::string_view fraction = t;
    if (tiret != std::string_view::npos) {
        const auto n = entier(t.substr(0, tiret));
        if (!n || tiret > barre) {
            return std::nullopt;
        }
        tout = *n;
        fraction = t.substr(tiret + 1);
    }
    const std::size_t b = fraction.find('/');
    const auto num = entier(fraction.substr(0, b));
    const auto den = entier(fraction.substr(b + 1));
    if (!num || !den || *den == 0 || *num >= *den ||
        (tiret != std::string_view::npos && *num == 0)) {
        return std::nullopt;
    }
    return static_cast<double>(tout) + static_cast<double>(*num) / static_cast<double>(*den);
}

std::string pluriel(std::size_t n, std::string_view mot) {
    return std::to_string(n) + " " + std::string(mot) + (n > 1 ? "s" : "");
}

} // namespace

double retard_lame_air(double millioniemes_de_pouce) {
    return 2 * nm_par_millionieme_de_pouce * millioniemes_de_pouce;
}

ResultatTeintes lit_lignes_teintes(std::string_view nom, const std::vector<std::string>& lignes) {
    const std::string fichier(nom);
    const auto refus = [&](std::size_t numero, const std::string& raison) {
        return ResultatTeintes{
            Echec{fichier + ", ligne " + std::to_string(numero) + " : " + raison}};
    };
    std::vector<TeinteNommee> teintes;
    bool entete_lue = false;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const std::string_view ligne = lignes[i];
        const std::size_t numero = i + 1;
        if (!ligne.empty() && ligne.front() == '#') {
            continue;
        }
        if (ligne.empty()) {
            return refus(numero, "ligne vide");
        }
        if (!entete_lue) {
            if (ligne != entete) {
                return refus(numero, "en-tête « ordre, nom, nom_newton, epaisseur_air » séparés "
                                     "par des tabulations attendu");
            }
            entete_lue = true;
            continue;
        }
        const std::vector<std::string_view> champs = champs_tsv(ligne);
        if (champs.size() != nombre_champs) {
            return refus(numero, std::to_string(nombre_champs) +
                                     " champs séparés par des tabulations attendus, " +
                                     pluriel(champs.size(), "trouvé"));
        }
        static constexpr const char* noms[nombre_champs] = {"l'ordre", "le nom", "le nom_newton",
                                                            "l'épaisseur d'air"};
        for (std::size_t k = 0; k < nombre_champs; ++k) {
            const std::string_view c = champs[k];
            if (c.empty()) {
                return refus(numero, std::string(noms[k]) + " est vide");
            }
            if (c.front() == ' ' || c.back() == ' ') {
                return refus(numero, std::string(noms[k]) + " commence ou finit par une espace");
            }
            if (!texte_propre(c)) {
                return refus(numero, std::string(noms[k]) +
                                         " n'est pas un texte UTF-8 sans caractère de contrôle");
            }
        }
        TeinteNommee t;
        const auto ordre = entier(champs[0]);
        if (!ordre || *ordre < 1 || *ordre > ordre_max_teintes) {
            return refus(numero, "l'ordre '" + std::string(champs[0]) + "' n'est pas 1, 2 ou 3");
        }
        t.ordre = static_cast<std::int32_t>(*ordre);
        if (teintes.empty() && t.ordre != 1) {
            return refus(numero, "la première teinte est de l'ordre " + std::to_string(t.ordre) +
                                     " : les ordres commencent à 1 et se suivent de 1 en 1");
        }
        const std::int32_t precedent = teintes.empty() ? 1 : teintes.back().ordre;
        if (t.ordre != precedent && t.ordre != precedent + 1) {
            return refus(numero, "l'ordre " + std::to_string(t.ordre) + " suit l'ordre " +
                                     std::to_string(precedent) +
                                     " : les ordres commencent à 1 et se suivent de 1 en 1");
        }
        t.nom = champs[1];
        t.nom_source = champs[2];
        for (const TeinteNommee& autre : teintes) {
            if (autre.ordre == t.ordre && autre.nom == t.nom) {
                return refus(numero, "'" + t.nom + "' est déjà une teinte de l'ordre " +
                                         std::to_string(t.ordre));
            }
        }
        const auto e = epaisseur(champs[3]);
        if (!e) {
            return refus(numero, "l'épaisseur d'air '" + std::string(champs[3]) +
                                     "' n'est ni un entier, ni une fraction « a/b » inférieure à "
                                     "1, ni un nombre mixte « n-a/b »");
        }
        if (!teintes.empty() && !(*e > teintes.back().epaisseur_air)) {
            return refus(numero, "l'épaisseur d'air " + std::string(champs[3]) +
                                     " ne dépasse pas celle de la ligne d'avant");
        }
        t.epaisseur_air = *e;
        t.retard = retard_lame_air(*e);
        teintes.push_back(std::move(t));
    }
    if (!entete_lue) {
        return Echec{fichier + " : en-tête « ordre, nom, nom_newton, epaisseur_air » absent"};
    }
    if (teintes.empty()) {
        return Echec{fichier + " : aucune teinte"};
    }
    return teintes;
}

ResultatTeintes lit_teintes(const std::filesystem::path& chemin) {
    const std::string nom = chemin.string();
    std::vector<std::string> lignes;
    const ResultatLecture lu = charge_lignes(nom, lignes, taille_max_teintes);
    if (!lu.ok() && lu.erreur().cause == ErreurLecture::Cause::introuvable) {
        return Echec{"table des teintes " + nom + " introuvable"};
    }
    if (!lu.ok()) {
        return Echec{lu.erreur().message};
    }
    return lit_lignes_teintes(nom, lignes);
}

const TeinteNommee* teinte_nommee(const std::vector<TeinteNommee>& teintes, double retard,
                                  std::int32_t ordre) {
    const TeinteNommee* proche = nullptr;
    for (const TeinteNommee& t : teintes) {
        if (t.ordre == ordre &&
            (!proche || std::abs(t.retard - retard) < std::abs(proche->retard - retard))) {
            proche = &t;
        }
    }
    return proche;
}

} // namespace iridomel::calcul
