#include "colorimetrie/tables_cie.h"

#include "calcul/lecture_sure.h"

#include <lcms2.h>

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace iridomel::colorimetrie {

using iridomel::calcul::CauseLecture;
using iridomel::calcul::Echec;
using iridomel::calcul::FichierLu;
using iridomel::calcul::lit_fichier_sur;
using iridomel::calcul::Resultat;

namespace {

// A CGATS spectral file: its data sets, each of `bandes` values from debut to fin nm.
struct Spectres {
    double debut = 0;
    double fin = 0;
    std::vector<std::vector<double>> jeux;
};

struct FermeIt8 {
    void operator()(void* h) const { cmsIT8Free(h); }
};

std::string message_table(const std::filesystem::path& chemin, std::string_view raison) {
    return "Table CIE " + chemin.string() + " " + std::string(raison) +
           " : elle vient du paquet colord-data, à installer (apt install colord-data).";
}

// The C locale, for its numbers, on the calling thread while it lives. Little CMS writes each
// number it parses back to text with printf, in the locale of the thread: under a comma locale (any
// Qt program on a French desktop, QCoreApplication taking the user's) "0.0001299" came back as
// "0,0001299", which no reader here takes.
class NombresDuC {
public:
    NombresDuC() : c_(newlocale(LC_NUMERIC_MASK, "C", nullptr)) {
        if (c_ != nullptr) {
            avant_ = uselocale(c_);
        }
    }
    ~NombresDuC() {
        if (c_ != nullptr) {
            uselocale(avant_);
            freelocale(c_);
        }
    }
    NombresDuC(const NombresDuC&) = delete;
    NombresDuC& operator=(const NombresDuC&) = delete;

private:
    locale_t c_;
    locale_t avant_ = nullptr;
};

// A number as a whole text, with nothing around it: Little CMS reads a word that is no number
// (NaN, "abc") as 0, and takes -1e300 as it is.
std::optional<double> nombre_strict(const char* texte) {
    const std::string_view t = texte != nullptr ? texte : "";
    double v = 0;
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc{} || fin != t.data() + t.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// Larger tables are not read (colord-data's are a few kilobytes).
constexpr std::uint64_t limite_table = 16 << 20;

std::string raison_lecture(const FichierLu& lu) {
    switch (lu.erreur().cause) {
    case CauseLecture::introuvable:
        return "introuvable";
    case CauseLecture::dossier:
        return "illisible (c'est un dossier)";
    case CauseLecture::special:
        return "illisible (ce n'est pas un fichier ordinaire : tube, périphérique ou socket)";
    case CauseLecture::boucle:
        return "illisible (boucle de liens symboliques)";
    case CauseLecture::permission:
        return "illisible (lecture refusée)";
    default:
        return "illisible (" + lu.erreur().message + ")";
    }
}

// The sets of the file, or the French reason why not.
Resultat<Spectres> lit_spectres(const std::filesystem::path& chemin, std::size_t jeux_min) {
    // Read here, as a regular file only, never by Little CMS itself (which would block on a
    // FIFO and cannot tell a folder from a missing file).
    const FichierLu lu = lit_fichier_sur(chemin.string(), limite_table);
    if (!lu.ok()) {
        return Echec{message_table(chemin, raison_lecture(lu))};
    }
    const NombresDuC nombres_du_c;
    const std::unique_ptr<void, FermeIt8> it8(
        lu->empty()
            ? nullptr
            : cmsIT8LoadFromMem(nullptr, lu->data(), static_cast<cmsUInt32Number>(lu->size())));
    if (!it8) {
        return Echec{message_table(chemin, "illisible (pas au format CGATS)")};
    }
    void* const h = it8.get();
    // The header read as the data are: whole numbers, finite, and a range that makes sense.
    const std::optional<double> debut_lu = nombre_strict(cmsIT8GetProperty(h, "SPECTRAL_START_NM"));
    const std::optional<double> fin_lu = nombre_strict(cmsIT8GetProperty(h, "SPECTRAL_END_NM"));
    const std::optional<double> bandes_lu = nombre_strict(cmsIT8GetProperty(h, "SPECTRAL_BANDS"));
    const std::optional<double> jeux_lu = nombre_strict(cmsIT8GetProperty(h, "NUMBER_OF_SETS"));
    char** champs = nullptr;
    const int n_champs = cmsIT8EnumDataFormat(h, &champs);
    if (!debut_lu || !fin_lu || !bandes_lu || !jeux_lu) {
        return Echec{message_table(chemin, "illisible (en-tête manquant ou invalide)")};
    }
    const double debut = *debut_lu;
    const double fin = *fin_lu;
    const double bandes = *bandes_lu;
    if (!(bandes >= 2 && bandes <= 100000 && bandes == std::floor(bandes) && debut > 0 &&
          fin > debut && fin < 100000 && n_champs == static_cast<int>(bandes) &&
          *jeux_lu >= static_cast<double>(jeux_min))) {
        return Echec{message_table(chemin, "illisible (pas un spectre de bandes régulières)")};
    }
    Spectres s;
    s.debut = debut;
    s.fin = fin;
    for (std::size_t j = 0; j < jeux_min; ++j) {
        std::vector<double> valeurs(static_cast<std::size_t>(n_champs));
        for (int c = 0; c < n_champs; ++c) {
            // The text itself: Little CMS reads a word that is no number as 0.
            const char* const texte = cmsIT8GetDataRowCol(h, static_cast<int>(j), c);
            const std::string_view t = texte != nullptr ? texte : "";
            double v = 0;
            const auto [fin_nombre, ec_nombre] = std::from_chars(t.data(), t.data() + t.size(), v);
            if (t.empty() || ec_nombre != std::errc{} || fin_nombre != t.data() + t.size() ||
                !std::isfinite(v) || v < 0) {
                return Echec{message_table(chemin, "illisible (valeur manquante ou invalide)")};
            }
            valeurs[static_cast<std::size_t>(c)] = v;
        }
        s.jeux.push_back(std::move(valeurs));
    }
    return s;
}

// The set resampled to every whole nm of 360..830, linearly; 0 outside the set's range.
SpectreCie au_nanometre(const Spectres& s, std::size_t jeu) {
    const std::vector<double>& v = s.jeux[jeu];
    const double pas = (s.fin - s.debut) / static_cast<double>(v.size() - 1);
    SpectreCie r{};
    for (std::size_t i = 0; i < echantillons_cie; ++i) {
        const double nm = nm_min_cie + static_cast<double>(i);
        if (nm < s.debut || nm > s.fin) {
            continue;
        }
        const double x = (nm - s.debut) / pas;
        const auto k = std::min(static_cast<std::size_t>(x), v.size() - 2);
        const double t = x - static_cast<double>(k);
        r[i] = v[k] + (v[k + 1] - v[k]) * t;
    }
    return r;
}

} // namespace

std::filesystem::path dossier_colord() {
    return "/usr/share/colord";
}

std::filesystem::path chemin_fonctions_cie(const std::filesystem::path& dossier) {
    return dossier / "cmf" / "CIE1931-2deg-XYZ.cmf";
}

std::filesystem::path chemin_illuminant(const std::filesystem::path& dossier, IlluminantCie i) {
    return dossier / "illuminant" / ("CIE-" + std::string(nom_illuminant_cie(i)) + ".sp");
}

ResultatTablesCie charge_tables_cie(const std::filesystem::path& dossier) {
    auto tables = std::make_shared<TablesCie>();
    const std::filesystem::path cmf = chemin_fonctions_cie(dossier);
    const Resultat<Spectres> fonctions = lit_spectres(cmf, 3);
    if (!fonctions.ok()) {
        return Echec{fonctions.erreur()};
    }
    // The colour-matching functions must cover the whole range: no value is made up.
    if (fonctions->debut > nm_min_cie || fonctions->fin < nm_max_cie) {
        return Echec{message_table(cmf, "incomplète (360 à 830 nm attendus)")};
    }
    tables->x_barre = au_nanometre(*fonctions, 0);
    tables->y_barre = au_nanometre(*fonctions, 1);
    tables->z_barre = au_nanometre(*fonctions, 2);
    for (const SpectreCie* f : {&tables->x_barre, &tables->y_barre, &tables->z_barre}) {
        if (std::all_of(f->begin(), f->end(), [](double v) { return v == 0; })) {
            return Echec{message_table(cmf, "nulle (une fonction colorimétrique sans valeur)")};
        }
    }
    for (std::size_t i = 0; i < nombre_illuminants_cie; ++i) {
        const Resultat<Spectres> s =
            lit_spectres(chemin_illuminant(dossier, static_cast<IlluminantCie>(i)), 1);
        if (!s.ok()) {
            return Echec{s.erreur()};
        }
        tables->illuminants[i] = au_nanometre(*s, 0);
        // Some light the observer sees: a spectrum nil wherever ȳ is not gives no colour.
        double lumiere = 0;
        for (std::size_t k = 0; k < echantillons_cie; ++k) {
            lumiere += tables->illuminants[i][k] * tables->y_barre[k];
        }
        if (!(lumiere > 0)) {
            return Echec{message_table(chemin_illuminant(dossier, static_cast<IlluminantCie>(i)),
                                       "sans lumière entre 360 et 830 nm")};
        }
    }
    return std::shared_ptr<const TablesCie>(std::move(tables));
}

} // namespace iridomel::colorimetrie
