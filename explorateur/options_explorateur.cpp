#include "explorateur/options_explorateur.h"

#include "calcul/options_programme.h"

#include <array>
#include <string_view>

namespace iridomel::explorateur {

using iridomel::calcul::DescripteurOption;
using iridomel::calcul::Echec;
using iridomel::calcul::GenreValeur;
using iridomel::calcul::LectureLigne;
using iridomel::calcul::LigneCommande;
using iridomel::calcul::lit_ligne;
using iridomel::calcul::texte_aide;

namespace {

using Option = DescripteurOption<OptionsExplorateur>;

const std::array options{
    Option{"--help", GenreValeur::aucune, "", "affiche cette aide",
           [](OptionsExplorateur& o, std::span<const std::string_view>) {
               o.aide = true;
               return std::string();
           },
           true},
    Option{"--version", GenreValeur::aucune, "", "affiche la version",
           [](OptionsExplorateur& o, std::span<const std::string_view>) {
               o.version = true;
               return std::string();
           },
           true},
};

const LigneCommande<OptionsExplorateur> ligne{
    "Usage : iridomel-explorateur [OPTION]... [PHOTO]...\n"
    "Montre la charte de Michel-Lévy : sous le pointeur, le retard, l'épaisseur,\n"
    "la biréfringence, la couleur, l'ordre et les minéraux qui conviennent ;\n"
    "avec une lame compensatrice, la couleur déplacée. Chaque PHOTO donnée\n"
    "s'ouvre dans sa propre fenêtre.\n",
    options,
    "Les réglages sont gardés d'une fois sur l'autre ;\n"
    "Affichage → Réinitialiser remet ceux par défaut.\n"
    "Code de sortie : 0 en cas de succès, 1 sans écran disponible, 2 en cas d'erreur.\n"};

} // namespace

ResultatOptionsExplorateur lit_options_explorateur(const std::vector<std::string>& arguments) {
    const std::vector<std::string_view> vues(arguments.begin(), arguments.end());
    OptionsExplorateur options;
    const LectureLigne lu = lit_ligne(ligne, vues, options);
    if (!lu.ok()) {
        return Echec{lu.erreur()};
    }
    if (!options.aide && !options.version) {
        options.photos.assign(lu->begin(), lu->end());
    }
    return options;
}

std::string texte_aide_explorateur() {
    return texte_aide(ligne);
}

} // namespace iridomel::explorateur
