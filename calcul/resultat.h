#pragma once
// What a routine that can fail gives back: its value, or the error that prevented it, by default
// its French message. ok() means one thing everywhere: the value is there and there is no error.
#include <string>
#include <type_traits>
#include <utility>

namespace iridomel::calcul {

// A failure, turned into a failed Resultat of any value type whose error can be made from it:
// Echec{message} for a French message, Echec{ErreurLecture{...}} for an error of its own type.
template <typename E> struct Echec {
    E erreur; // a message is never empty
};
template <typename E> Echec(E) -> Echec<E>;

// E is what a failure carries: a French message (std::string), or a type of its own where the
// callers need more than the text (a cause they choose by; a QString in the Qt rooms). T may be
// void for a routine that writes its answer elsewhere and only says whether it could.
template <typename T, typename E = std::string> class Resultat {
    struct Rien {};
    using Valeur = std::conditional_t<std::is_void_v<T>, Rien, T>;

public:
    Resultat() = default;
    Resultat(Valeur valeur) requires(!std::is_void_v<T>) : valeur_(std::move(valeur)) {}
    template <typename U>
    requires std::is_constructible_v<E, U> Resultat(Echec<U> echec)
        : erreur_(std::move(echec.erreur)), ok_(false) {}

    bool ok() const { return ok_; }
    // The error; a default E (an empty message) when ok().
    const E& erreur() const { return erreur_; }

    // The value; a default T when !ok().
    const Valeur& valeur() const& requires(!std::is_void_v<T>) { return valeur_; }
    Valeur& valeur() & requires(!std::is_void_v<T>) { return valeur_; }
    Valeur&& valeur() && requires(!std::is_void_v<T>) { return std::move(valeur_); }
    const Valeur* operator->() const requires(!std::is_void_v<T>) { return &valeur_; }
    Valeur* operator->() requires(!std::is_void_v<T>) { return &valeur_; }
    const Valeur& operator*() const& requires(!std::is_void_v<T>) { return valeur_; }
    Valeur& operator*() & requires(!std::is_void_v<T>) { return valeur_; }

private:
    [[no_unique_address]] Valeur valeur_{};
    E erreur_{};
    bool ok_ = true;
};

} // namespace iridomel::calcul
