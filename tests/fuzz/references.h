#pragma once
// Plain reference readings of fields and integer texts, written from their definitions rather
// than from the core's algorithms, for the fuzz entries to compare against.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text without any leading or trailing space (only ' ' is blank).
std::string_view sans_blancs(std::string_view texte);

// Field n (from 1) of a non-empty line: the n-th non-empty piece between separators, without
// its surrounding spaces; "" for n = 0 or past the last piece. A double quote as separator
// yields "" for every field, because the extractor marks the separators it has passed with
// that very character.
std::string champ_reference(std::string_view ligne, unsigned n, char separateur);

// An integer text: leading spaces, an optional sign, then decimal digits, or hexadecimal ones
// after "$", "x", "X", "0x" or "0X", and nothing else; the value must fit in 32 bits.
std::optional<std::int32_t> entier_reference(std::string_view texte);
