#pragma once
// An image control: a picture that routines draw into with a pen, shown in the control.
// The picture follows the control's size, its old content stretched into the new size; a new
// picture is white. Colours are 0x00BBGGRR (red in the low byte).
//
// Pixel rule of a pen of width p (p below 1 counts as 1), flat caps: a vertical line from
// (x, y1) to (x, y2) covers the columns x - p div 2 .. x - p div 2 + p - 1 and the rows
// min(y1, y2) .. max(y1, y2) - 1; a horizontal line likewise with rows and columns swapped.
// So a width-1 line covers column x, a width-2 line columns x - 1 and x, a width-3 line
// x - 1 .. x + 1, and a line from (x, 0) to (x, H) covers the whole height 0..H-1.
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace iridomel::affichage {

class Image : public QWidget {
    Q_OBJECT
public:
    explicit Image(QWidget* parent = nullptr);
    ~Image() override;

    // Pen and brush of the picture's canvas.
    void couleur_stylo(std::uint32_t couleur);
    std::uint32_t couleur_stylo() const { return couleur_; }
    void largeur_stylo(int largeur);
    int largeur_stylo() const { return largeur_; }
    // true: rectangles are outlined only; false: a solid brush (the canvas default).
    void pinceau_vide(bool vide);
    bool pinceau_vide() const { return pinceau_vide_; }
    // Colour of the solid brush (white by default).
    void couleur_pinceau(std::uint32_t couleur) { couleur_pinceau_ = couleur; }
    std::uint32_t couleur_pinceau() const { return couleur_pinceau_; }

    // A line from (x1, y1) to (x2, y2) with the current pen (pixel rule above; a slanted
    // line is drawn by QPainter with flat caps, an upright one straight into the picture).
    void ligne(int x1, int y1, int x2, int y2);
    // A rectangle with corners (x1, y1) and (x2, y2) with the current pen (and brush): each
    // edge is a line of the pen's width by the rule above, the corners closed square; a solid
    // brush first fills columns min x .. max x - 1 and rows min y .. max y - 1.
    void rectangle(int x1, int y1, int x2, int y2);

    const QImage& picture() const;
    // The colour 0x00BBGGRR of one picture pixel (0 outside the picture).
    std::uint32_t pixel(int x, int y) const;

    // Events, with x and y relative to the control.
    using Souris = std::function<void(Qt::MouseButton bouton, Qt::MouseButtons boutons,
                                      Qt::KeyboardModifiers touches, int x, int y)>;
    Souris sur_appui;
    Souris sur_deplacement;
    Souris sur_relache;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Slanted lines go through one painter kept open across calls; anything that reads the
    // picture or writes its pixels directly ends it first.
    QPainter& peintre();
    // Fills columns x .. x + largeur - 1 and rows y .. y + hauteur - 1, clipped to the
    // picture, writing its scanlines directly (a strip draws thousands of upright lines, and
    // each QPainter::fillRect costs thousands of instructions). The result is the pixels of
    // QPainter::fillRect of that QRect with an opaque colour.
    void remplit(int x, int y, int largeur, int hauteur, std::uint32_t couleur);
    void acheve_dessin() const;
    void accorde_taille() const;
    void marque_modifie();

    mutable QImage picture_; // follows the control's size, even when only read
    mutable std::unique_ptr<QPainter> peintre_;
    std::uint32_t couleur_ = 0;
    int largeur_ = 1;
    bool pinceau_vide_ = false;
    std::uint32_t couleur_pinceau_ = 0x00FFFFFF;
    bool repeint_demande_ = false;
};

} // namespace iridomel::affichage
