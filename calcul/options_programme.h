#pragma once
// A program's command line as one table of option descriptors: each option's name, the kind and
// names of its values, and its help. The reading and the --help text both come from the table,
// so that an option cannot be read without being documented, nor documented without being read.
#include "calcul/resultat.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace iridomel::calcul {

enum class GenreValeur {
    aucune, // a switch: --lab
    texte,  // any text: a file, a title, a list the program reads itself
    mot,    // one of the words of valeurs ("fichier|calculs"), with or without accents, any case
    nombre, // numbers, read by the program's rule with nombre_option (comma or point)
};

// One option of a program whose reading fills a Cible.
template <typename Cible> struct DescripteurOption {
    std::string_view nom;     // "--max"
    GenreValeur genre;        // what its values are
    std::string_view valeurs; // as --help names them, one word per value: "CENTRE LARGEUR"
    std::string_view aide;    // its help, lines separated by '\n'
    // Takes the values read, as many as the words of valeurs (for a mot, the word of valeurs
    // that was meant), into cible; the French message of a refused value, empty when taken.
    std::string (*applique)(Cible& cible, std::span<const std::string_view> valeurs);
    bool termine = false; // --help, --version: the reading stops there, the rest unread
};

// The whole command line of a program: what --help prints around the options, and the options.
template <typename Cible> struct LigneCommande {
    std::string_view usage; // the lines before the options, each ended by '\n'
    std::span<const DescripteurOption<Cible>> options;
    std::string_view fin; // the lines after them, each ended by '\n'
};

// What was read: the arguments that are not options, in their order, or the first problem's
// French message.
using LectureLigne = Resultat<std::vector<std::string_view>>;

// An option is "-" and more, unless a digit follows the dash (-5 is a number).
bool est_option(std::string_view argument);

// The text folded for comparing words: ASCII letters in lower case, the accented Latin letters
// of French as their base letter ("Croisés" and "croises" fold alike).
std::string mot_replie(std::string_view texte);

// The word of choix ("a|b|c") that texte names, folded alike; nothing when none does.
std::optional<std::string_view> mot_choisi(std::string_view texte, std::string_view choix);

// A decimal number as options take it: digits with a decimal comma or point ("30", "30,5",
// "30.5", ".5"), a leading minus, no exponent; nothing for anything else.
std::optional<double> nombre_option(std::string_view texte);

// 'texte', as the messages quote what was given.
std::string entre_apostrophes(std::string_view texte);

// The --help text: usage, each option (its name and values in a column of 28, its help beside
// them, or below when they are longer) and the end.
struct LigneAide {
    std::string tete; // "--mono CENTRE LARGEUR"
    std::string_view aide;
};
std::string texte_aide_lignes(std::string_view usage, const std::vector<LigneAide>& lignes,
                              std::string_view fin);

template <typename Cible> std::string texte_aide(const LigneCommande<Cible>& ligne) {
    std::vector<LigneAide> lignes;
    for (const DescripteurOption<Cible>& o : ligne.options) {
        lignes.push_back(
            {std::string(o.nom) + (o.valeurs.empty() ? "" : " ") + std::string(o.valeurs), o.aide});
    }
    return texte_aide_lignes(ligne.usage, lignes, ligne.fin);
}

// The message for a word that is none of choix: "--x : 'y' n'est pas connu (a, b ou c)".
std::string refus_mot(std::string_view option, std::string_view texte, std::string_view choix);

// How many values the descriptor takes: the words of its valeurs.
std::size_t nombre_valeurs(GenreValeur genre, std::string_view valeurs);

// Reads arguments from left to right into cible through the table: "--" ends the options; an
// unknown option, a missing value or a word not among an option's choices stops the reading
// with its message, as does the first value an option refuses.
template <typename Cible>
LectureLigne lit_ligne(const LigneCommande<Cible>& ligne,
                       std::span<const std::string_view> arguments, Cible& cible) {
    std::vector<std::string_view> autres;
    bool options_finies = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view a = arguments[i];
        if (options_finies || !est_option(a)) {
            autres.push_back(a);
            continue;
        }
        if (a == "--") {
            options_finies = true;
            continue;
        }
        const DescripteurOption<Cible>* d = nullptr;
        for (const DescripteurOption<Cible>& o : ligne.options) {
            if (o.nom == a) {
                d = &o;
            }
        }
        if (d == nullptr) {
            return Echec{"option inconnue " + entre_apostrophes(a)};
        }
        const std::size_t n = nombre_valeurs(d->genre, d->valeurs);
        if (arguments.size() - 1 - i < n) {
            return Echec{"l'option " + std::string(a) + " attend une valeur"};
        }
        std::vector<std::string_view> valeurs(
            arguments.begin() + static_cast<std::ptrdiff_t>(i + 1),
            arguments.begin() + static_cast<std::ptrdiff_t>(i + 1 + n));
        i += n;
        if (d->genre == GenreValeur::mot) {
            const std::optional<std::string_view> mot = mot_choisi(valeurs[0], d->valeurs);
            if (!mot) {
                return Echec{refus_mot(a, valeurs[0], d->valeurs)};
            }
            valeurs[0] = *mot;
        }
        if (std::string refus = d->applique(cible, valeurs); !refus.empty()) {
            return Echec{std::move(refus)};
        }
        if (d->termine) {
            return autres;
        }
    }
    return autres;
}

} // namespace iridomel::calcul
