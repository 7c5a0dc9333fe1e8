#pragma once
// Packed colours (calcul/couleur_paquet.h) to and from Qt's colour types.
#include "calcul/couleur_paquet.h"

#include <QColor>
#include <QRgb>

#include <cstdint>

namespace iridomel::affichage {

inline QColor couleur_qt(std::uint32_t c) {
    return QColor(iridomel::calcul::rouge_paquet(c), iridomel::calcul::vert_paquet(c),
                  iridomel::calcul::bleu_paquet(c));
}

// The stored pixel of a packed colour in a Format_RGB32 picture (alpha 255).
inline QRgb pixel_rgb32(std::uint32_t c) {
    return qRgb(iridomel::calcul::rouge_paquet(c), iridomel::calcul::vert_paquet(c),
                iridomel::calcul::bleu_paquet(c));
}

// The packed colour of a picture pixel; its alpha is dropped.
inline std::uint32_t couleur_du_pixel(QRgb pixel) {
    return iridomel::calcul::paquet_couleur(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

} // namespace iridomel::affichage
