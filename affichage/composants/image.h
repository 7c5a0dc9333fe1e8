#pragma once
// An image control: a picture that routines draw into with a pen, shown in the control.
// The picture follows the control's size; nothing is erased when the size changes except what
// falls outside. Colours are 0x00BBGGRR (red in the low byte).
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

class Image : public QWidget {
    Q_OBJECT
public:
    explicit Image(QWidget* parent = nullptr);

    // Pen and brush of the picture's canvas.
    void couleur_stylo(std::uint32_t couleur);
    std::uint32_t couleur_stylo() const { return couleur_; }
    void largeur_stylo(int largeur);
    int largeur_stylo() const { return largeur_; }
    // true: rectangles are outlined only; false: a solid brush (the canvas default).
    void pinceau_vide(bool vide);
    bool pinceau_vide() const { return pinceau_vide_; }

    // A line from (x1, y1) to (x2, y2) with the current pen.
    void ligne(int x1, int y1, int x2, int y2);
    // A rectangle with corners (x1, y1) and (x2, y2) with the current pen (and brush).
    void rectangle(int x1, int y1, int x2, int y2);

    const QImage& picture() const { return picture_; }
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
    QImage picture_;
    std::uint32_t couleur_ = 0;
    int largeur_ = 1;
    bool pinceau_vide_ = false;
};
