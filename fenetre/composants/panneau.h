#pragma once
// A panel showing a flat colour (0x00BBGGRR) inside a raised border.
#include <QFrame>

#include <cstdint>

class Panneau : public QFrame {
    Q_OBJECT
public:
    explicit Panneau(QWidget* parent = nullptr);
    void couleur(std::uint32_t c);
    std::uint32_t couleur() const { return couleur_; }

    // The colour of a new panel: the face colour of buttons (240, 240, 240).
    static constexpr std::uint32_t couleur_initiale = 0x00F0F0F0;

private:
    std::uint32_t couleur_ = couleur_initiale;
};
