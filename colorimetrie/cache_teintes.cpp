#include "colorimetrie/cache_teintes.h"

#include "colorimetrie/conversions.h"
#include "colorimetrie/moteur_cie.h"
#include "colorimetrie/tables_cie.h"

#include "calcul/ecriture_sure.h"
#include "calcul/lecture_sure.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <vector>

namespace iridomel::colorimetrie {

using iridomel::calcul::ecrit_fichier_sur;
using iridomel::calcul::FichierLu;
using iridomel::calcul::FichiersSpeciaux;
using iridomel::calcul::lit_fichier_sur;

namespace {

// Changed whenever the file's layout, the engine's colours, the rule of the sensitive tints or
// that of the high-order white change: an older file then no longer matches its key.
constexpr std::string_view format_teintes = "iridomel teintes 1";
constexpr char magique[8] = {'I', 'R', 'T', 'E', 'I', 'N', 'T', '1'};

// FNV-1a, 64 bits.
class Empreinte {
public:
    void ajoute(const void* donnees, std::size_t taille) {
        const auto* o = static_cast<const unsigned char*>(donnees);
        for (std::size_t i = 0; i < taille; ++i) {
            h_ = (h_ ^ o[i]) * 0x100000001b3ull;
        }
    }
    template <class T> void ajoute(const T& v) { ajoute(&v, sizeof v); }
    std::uint64_t valeur() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

class Ecrit {
public:
    template <class T> void met(const T& v) { met(&v, sizeof v); }
    void met(const void* d, std::size_t n) { o_.append(static_cast<const char*>(d), n); }
    std::string& octets() { return o_; }

private:
    std::string o_;
};

class Lit {
public:
    explicit Lit(std::string_view o) : o_(o) {}
    template <class T> bool prend(T& v) { return prend(&v, sizeof v); }
    bool prend(void* d, std::size_t n) {
        if (o_.size() - pos_ < n) {
            return false;
        }
        std::memcpy(d, o_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    std::size_t reste() const { return o_.size() - pos_; }

private:
    std::string_view o_;
    std::size_t pos_ = 0;
};

// Where the engine (and the CIELAB conversion) is asked again before a file is trusted: the first
// orders, the white's start, the high orders and the table's end.
bool couleurs_du_moteur(const TeintesConditions& t, const MoteurCie& moteur) {
    const std::int32_t dernier = static_cast<std::int32_t>(t.couleurs->size()) - 1;
    const std::array<std::int32_t, 8> retards{0,    277,   551,    1234, t.debut_blanc,
                                              7919, 31337, dernier};
    for (const std::int32_t g : retards) {
        if (g < 0 || g > dernier || moteur.srgb8(g) != (*t.couleurs)[static_cast<std::size_t>(g)]) {
            return false;
        }
        const Lab l = lab_depuis_srgb8((*t.couleurs)[static_cast<std::size_t>(g)]);
        const Lab& lu = (*t.labs)[static_cast<std::size_t>(g)];
        if (l.L != lu.L || l.a != lu.a || l.b != lu.b) {
            return false;
        }
    }
    return true;
}

} // namespace

std::filesystem::path dossier_cache_teintes() {
    for (const char* variable : {"XDG_CACHE_HOME", "HOME"}) {
        const char* v = std::getenv(variable);
        if (v != nullptr && v[0] == '/') {
            std::filesystem::path d(v);
            return std::string_view(variable) == "HOME" ? d / ".cache" / "iridomel"
                                                        : d / "iridomel";
        }
    }
    return {};
}

std::uint64_t cle_teintes(const TablesCie& tables, const ConditionsCie& c) {
    Empreinte e;
    e.ajoute(format_teintes.data(), format_teintes.size());
    e.ajoute(retard_max_blanc);
    e.ajoute(ecart_blanc_limite);
    e.ajoute(static_cast<std::uint8_t>(c.illuminant.cie));
    e.ajoute(c.illuminant.temperature);
    e.ajoute(static_cast<std::uint8_t>(c.polariseurs));
    e.ajoute(static_cast<std::uint8_t>(c.adaptation));
    for (const SpectreCie* s : {&tables.x_barre, &tables.y_barre, &tables.z_barre,
                                &tables.illuminant(c.illuminant.cie)}) {
        e.ajoute(s->data(), s->size() * sizeof(double));
    }
    return e.valeur();
}

// magique, key, colours' count, white's start, the minima, the colours, the CIELAB values of each
// run of equal colours, then the checksum of all that.
std::string octets_teintes(const TeintesConditions& t, std::uint64_t cle) {
    Ecrit e;
    e.met(magique, sizeof magique);
    e.met(cle);
    const std::vector<Srgb8>& couleurs = *t.couleurs;
    e.met(static_cast<std::uint32_t>(couleurs.size()));
    e.met(t.debut_blanc);
    const std::vector<std::int32_t>& minima = t.ordres.minima();
    e.met(static_cast<std::uint32_t>(minima.size()));
    e.met(minima.data(), minima.size() * sizeof(std::int32_t));
    for (const Srgb8& c : couleurs) {
        e.met(std::array<std::uint8_t, 3>{c.r, c.g, c.b});
    }
    const bool avec_labs = t.labs && t.labs->size() == couleurs.size();
    e.met(static_cast<std::uint8_t>(avec_labs));
    for (std::size_t g = 0; avec_labs && g < couleurs.size(); ++g) {
        if (g == 0 || couleurs[g] != couleurs[g - 1]) {
            const Lab& l = (*t.labs)[g];
            e.met(std::array<double, 3>{l.L, l.a, l.b});
        }
    }
    Empreinte somme;
    somme.ajoute(e.octets().data(), e.octets().size());
    e.met(somme.valeur());
    return std::move(e.octets());
}

std::optional<TeintesConditions> teintes_des_octets(std::string_view octets, std::uint64_t cle) {
    if (octets.size() < sizeof(std::uint64_t)) {
        return std::nullopt;
    }
    const std::string_view corps = octets.substr(0, octets.size() - sizeof(std::uint64_t));
    Empreinte somme;
    somme.ajoute(corps.data(), corps.size());
    std::uint64_t attendue = 0;
    std::memcpy(&attendue, octets.data() + corps.size(), sizeof attendue);
    if (somme.valeur() != attendue) {
        return std::nullopt;
    }
    Lit l(corps);
    char m[sizeof magique];
    std::uint64_t k = 0;
    std::uint32_t n = 0, nombre_minima = 0;
    TeintesConditions t;
    if (!l.prend(m, sizeof m) || std::memcmp(m, magique, sizeof m) != 0 || !l.prend(k) ||
        k != cle || !l.prend(n) || n == 0 || n > 10'000'000 || !l.prend(t.debut_blanc) ||
        !l.prend(nombre_minima) || nombre_minima > n) {
        return std::nullopt;
    }
    std::vector<std::int32_t> minima(nombre_minima);
    if (!l.prend(minima.data(), minima.size() * sizeof(std::int32_t))) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < minima.size(); ++i) {
        if (minima[i] <= (i == 0 ? 0 : minima[i - 1])) {
            return std::nullopt;
        }
    }
    std::vector<Srgb8> couleurs(n);
    for (Srgb8& c : couleurs) {
        std::array<std::uint8_t, 3> v{};
        if (!l.prend(v)) {
            return std::nullopt;
        }
        c = {v[0], v[1], v[2]};
    }
    std::uint8_t avec_labs = 0;
    if (!l.prend(avec_labs) || avec_labs > 1) {
        return std::nullopt;
    }
    if (avec_labs == 1) {
        std::vector<Lab> labs(n);
        for (std::size_t g = 0; g < n; ++g) {
            if (g > 0 && couleurs[g] == couleurs[g - 1]) {
                labs[g] = labs[g - 1];
            } else {
                std::array<double, 3> v{};
                if (!l.prend(v)) {
                    return std::nullopt;
                }
                labs[g] = {v[0], v[1], v[2]};
            }
        }
        t.labs = std::make_shared<const std::vector<Lab>>(std::move(labs));
    }
    if (l.reste() != 0 || t.debut_blanc < 0 || static_cast<std::uint32_t>(t.debut_blanc) > n) {
        return std::nullopt;
    }
    t.couleurs = std::make_shared<const std::vector<Srgb8>>(std::move(couleurs));
    t.ordres = OrdresTeintes(std::move(minima));
    return t;
}

TeintesConditions teintes_en_cache(std::shared_ptr<const TablesCie> tables,
                                   const ConditionsCie& conditions,
                                   const std::filesystem::path& dossier) {
    if (dossier.empty()) {
        return teintes_des_conditions(std::move(tables), conditions);
    }
    const std::uint64_t cle = cle_teintes(*tables, conditions);
    char nom[40];
    std::snprintf(nom, sizeof nom, "teintes-%016llx.bin", static_cast<unsigned long long>(cle));
    const std::filesystem::path fichier = dossier / nom;
    const FichierLu lu = lit_fichier_sur(fichier.string(), 8u << 20);
    if (lu.ok()) {
        std::optional<TeintesConditions> t = teintes_des_octets(*lu, cle);
        if (t && t->labs && couleurs_du_moteur(*t, MoteurCie(tables, conditions))) {
            return std::move(*t);
        }
    }
    TeintesConditions t = teintes_des_conditions(std::move(tables), conditions);
    t.labs = std::make_shared<const std::vector<Lab>>(labs_des_couleurs(*t.couleurs));
    std::error_code erreur;
    std::filesystem::create_directories(dossier, erreur);
    if (!erreur) {
        // The name is the program's own: a link or a hard-linked file found there is taken away
        // rather than written through, so that no file outside the folder is ever replaced and
        // a reader never sees a file written in place.
        const std::filesystem::file_status etat = std::filesystem::symlink_status(fichier, erreur);
        if (std::filesystem::is_symlink(etat) ||
            (std::filesystem::is_regular_file(etat) &&
             std::filesystem::hard_link_count(fichier, erreur) > 1)) {
            std::filesystem::remove(fichier, erreur);
        }
        // A failure only means the next run computes them again.
        (void)ecrit_fichier_sur(fichier.string(), octets_teintes(t, cle),
                                FichiersSpeciaux::refuses);
    }
    return t;
}

std::shared_ptr<const TeintesConditions> teintes_partagees(std::shared_ptr<const TablesCie> tables,
                                                           const ConditionsCie& conditions) {
    struct Entree {
        std::shared_ptr<const TablesCie> tables;
        ConditionsCie conditions;
        std::shared_ptr<const TeintesConditions> teintes;
    };
    // A change of illuminant back and forth, or two windows under two lights, computes nothing
    // again; more are rare, and each costs about 1.5 MB.
    constexpr std::size_t gardees = 4;
    static std::mutex verrou;
    static std::deque<Entree> entrees;
    const std::lock_guard<std::mutex> garde(verrou);
    for (const Entree& e : entrees) {
        if (e.tables == tables && e.conditions == conditions) {
            return e.teintes;
        }
    }
    TeintesConditions t = teintes_des_conditions(tables, conditions);
    t.labs = std::make_shared<const std::vector<Lab>>(labs_des_couleurs(*t.couleurs));
    auto partagees = std::make_shared<const TeintesConditions>(std::move(t));
    entrees.push_front({std::move(tables), conditions, partagees});
    if (entrees.size() > gardees) {
        entrees.pop_back();
    }
    return partagees;
}

} // namespace iridomel::colorimetrie
