// Every component of the window, created in component order with its design-time settings.
// Places are in client coordinates of the 1285 x 819 client area designed at 96 dpi (the
// outer size 1301 x 858 less a sizeable frame of 8 pixels on each side and a 23-pixel title
// bar), so they hold whatever the desktop's decorations.
#include "fenetre/composants/indices.h"
#include "fenetre/unit1.h"

#include <QChart>
#include <QColor>
#include <QFont>
#include <QLegend>
#include <QPalette>

#include <initializer_list>
#include <optional>
#include <type_traits>
#include <variant>

using iridomel::affichage::Graphique;
using iridomel::affichage::Image;
using iridomel::affichage::Memo;

namespace {

// The window's colours: its mid-grey face and the text colours of its controls.
const QColor noir(0, 0, 0);
const QColor bleu(0, 0, 255);
const QColor marine(0, 0, 128);
const QColor bordeaux(128, 0, 0);
const QColor gris_fond(128, 128, 128);
// Yellow as a 0x00BBGGRR colour, the design pen of Chart1's series.
constexpr std::uint32_t jaune = 0x0000FFFF;

// Every text of the window is in Liberation Sans, a sans-serif whose letters have the widths of
// the fonts the layout was drawn with, so that captions keep their places.
QFont police(int pixels, bool gras = false, bool souligne = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(gras);
    f.setUnderline(souligne);
    return f;
}

// The text colour of a control, whatever role its kind of widget paints its text with.
void colore(QWidget* w, const QColor& couleur) {
    QPalette p = w->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        p.setColor(role, couleur);
    }
    w->setPalette(p);
}

void ecrit_avec(QWidget* w, int pixels, const QColor& couleur, bool gras = false,
                bool souligne = false) {
    w->setFont(police(pixels, gras, souligne));
    colore(w, couleur);
}

// Design settings of both charts: two-dimensional, no title, no legend, and a back wall
// with a clear brush (not painted).
void regle_graphique(Graphique* g) {
    g->chart()->setTitle(QString());
    g->chart()->legend()->hide();
    g->chart()->setPlotAreaBackgroundVisible(false);
    g->setFocusPolicy(Qt::NoFocus);
}

void regle_memo(Memo* m, const QString& ligne, bool deux_barres) {
    m->setPlainText(ligne);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (deux_barres) {
        // With a horizontal scroll bar, lines are not wrapped.
        m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m->setLineWrapMode(Memo::NoWrap);
    } else {
        m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m->setLineWrapMode(Memo::WidgetWidth);
    }
}

// One row of the window's inventory: the member it fills (which gives the control's kind), its
// name and place in client coordinates, its text (a group's title), and the settings some rows
// have.
struct LigneInventaire {
    struct Ecriture {
        int pixels = 11;
        QColor couleur;
        bool gras = false;
        bool souligne = false;
    };
    std::variant<QFrame * TForm1::*, Image * TForm1::*, QLabel * TForm1::*, QPushButton * TForm1::*,
                 Memo * TForm1::*, Saisie * TForm1::*, GroupeRadio * TForm1::*,
                 Graphique * TForm1::*, QPointer<QLineSeries> TForm1::*, BarrePiste * TForm1::*,
                 QCheckBox * TForm1::*, Panneau * TForm1::*>
        membre;
    const char* nom;
    QRect place = {};
    QString texte = {};
    std::optional<Ecriture> ecriture = {}; // font size, colour, weight
    std::optional<int> police_seule = {};  // a font size and the window's colour
    bool visible = true;
    std::optional<QString> indice = {}; // hint text, given with its flag
    bool indice_montre = true;
    QFrame::Shadow relief = QFrame::Plain; // a bevel's
    bool deux_barres = true;               // a memo's scroll bars
    QStringList elements = {};             // a radio group's items
    int choisi = 0;                        // and the one chosen
    QColor couleur_serie = {};             // a series' colour
};

} // namespace

void TForm1::cree_composants() {
    // The window: a mid-grey face, black text in the window's 11-pixel font.
    setFont(police(11));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, gris_fond);
    fond.setColor(QPalette::WindowText, noir);
    // The edges of bevels and frames follow the grey face: the style's own greys are made for a
    // pale face and would draw a shadow lighter than this one.
    fond.setColor(QPalette::Light, gris_fond.lighter(150));
    fond.setColor(QPalette::Midlight, gris_fond.lighter(125));
    fond.setColor(QPalette::Mid, gris_fond.darker(150));
    fond.setColor(QPalette::Dark, gris_fond.darker(200));
    fond.setColor(QPalette::Shadow, noir);
    setPalette(fond);
    setAutoFillBackground(true);
    resize(largeur_client, hauteur_client);

    // Each control gets its name and place, and joins the component list; then what its kind
    // needs. A series joins its chart, the last one created.
    const auto cree_composant = [this]<typename T>(const LigneInventaire& l, T TForm1::*membre,
                                                   Graphique*& graphique) -> QWidget* {
        const QString nom = QString::fromUtf8(l.nom);
        const auto controle = [&](auto* c) {
            c->setObjectName(nom);
            c->setGeometry(l.place);
            c->setProperty(propriete_indice_montre, false);
            composants_.push_back({c, c});
            this->*membre = c;
            return c;
        };
        if constexpr (std::is_same_v<T, QPointer<QLineSeries>>) {
            QLineSeries* s = graphique->cree_serie();
            s->setObjectName(nom);
            s->setName(nom);
            s->setPointsVisible(false);
            s->setBrush(l.couleur_serie); // the series' own colour, that of its points (hidden)
            Graphique::stylo_serie(s, jaune, 1);
            composants_.push_back({s, nullptr});
            this->*membre = s;
            return nullptr;
        } else if constexpr (std::is_same_v<T, QLabel*>) {
            auto* e = controle(new QLabel(l.texte, this));
            e->setTextFormat(Qt::PlainText);
            e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            e->setProperty("taille_conception", l.place.size());
            return e;
        } else if constexpr (std::is_same_v<T, QPushButton*>) {
            auto* b = controle(new QPushButton(l.texte, this));
            b->setAutoDefault(false);
            return b;
        } else if constexpr (std::is_same_v<T, Saisie*>) {
            auto* e = controle(new Saisie(this));
            e->setText(l.texte);
            return e;
        } else if constexpr (std::is_same_v<T, GroupeRadio*>) {
            auto* g = new GroupeRadio(this);
            g->setObjectName(nom); // before the items, which are named after the group
            controle(g);
            g->setTitle(l.texte);
            g->elements(l.elements);
            g->choisit(l.choisi); // no handler is bound yet, so nothing runs
            return g;
        } else if constexpr (std::is_same_v<T, QFrame*>) {
            auto* f = controle(new QFrame(this));
            f->setFrameStyle(QFrame::Panel | l.relief);
            f->setLineWidth(1);
            return f;
        } else if constexpr (std::is_same_v<T, Image*>) {
            auto* i = controle(new Image(this));
            i->setCursor(Qt::CrossCursor);
            return i;
        } else if constexpr (std::is_same_v<T, Memo*>) {
            auto* m = controle(new Memo(this));
            regle_memo(m, nom, l.deux_barres);
            return m;
        } else if constexpr (std::is_same_v<T, Graphique*>) {
            graphique = controle(new Graphique(this));
            regle_graphique(graphique);
            return graphique;
        } else if constexpr (std::is_same_v<T, QCheckBox*>) {
            auto* c = controle(new QCheckBox(this));
            c->setText(l.texte);
            return c;
        } else {
            static_assert(std::is_same_v<T, BarrePiste*> || std::is_same_v<T, Panneau*>);
            return controle(new std::remove_pointer_t<T>(this));
        }
    };

    const QString indice_image =
        QStringLiteral(" Cliquer + glisser  pour sélectionner la longueur d'onde monochromatique ");
    const QString sans_texte;
    const std::optional<QString> indice_vide = sans_texte;

    // The window's controls in component order (0 .. 59): one row each, its kind given by the
    // member it fills. Optional settings apply in the order of the fields: writing, visibility,
    // hint.
    using L = LigneInventaire;
    const LigneInventaire lignes[] = {
        // 0 .. 3
        {.membre = &TForm1::Bevel2,
         .nom = "Bevel2",
         .place = {56, 416, 451, 76},
         .relief = QFrame::Raised},
        {.membre = &TForm1::Bevel1,
         .nom = "Bevel1",
         .place = {32, 5, 617, 140},
         .relief = QFrame::Sunken},
        {.membre = &TForm1::Image_lumiere_blanche,
         .nom = "Image_lumiere_blanche",
         .place = {56, 72, 593, 65},
         .indice = indice_image},
        {.membre = &TForm1::Image_michel_levy,
         .nom = "Image_michel_levy",
         .place = {15, 708, 954, 97}},
        // 4 .. 16
        {.membre = &TForm1::Label1,
         .nom = "Label1",
         .place = {1088, 11, 80, 13},
         .texte = QStringLiteral("fichier arc-en-ciel")},
        {.membre = &TForm1::Label2,
         .nom = "Label2",
         .place = {11, 683, 102, 13},
         .texte = QStringLiteral("Retard optique en nm")},
        {.membre = &TForm1::Label3,
         .nom = "Label3",
         .place = {520, 162, 83, 13},
         .texte = QStringLiteral("Lumière incidente"),
         .ecriture = L::Ecriture{11, bleu}},
        {.membre = &TForm1::Label4,
         .nom = "Label4",
         .place = {70, 341, 105, 13},
         .texte = QStringLiteral("retard maximum en nm"),
         .indice = indice_vide},
        {.membre = &TForm1::Label5,
         .nom = "Label5",
         .place = {288, 340, 50, 13},
         .texte = QStringLiteral("par pas de"),
         .indice = indice_vide},
        {.membre = &TForm1::Label6,
         .nom = "Label6",
         .place = {432, 340, 27, 13},
         .texte = QStringLiteral("n = ---")},
        {.membre = &TForm1::Label8,
         .nom = "Label8",
         .place = {73, 30, 358, 16},
         .texte = QStringLiteral("Origine de la lumière blanche utilisée amont  400 - 800 nm  =>"),
         .ecriture = L::Ecriture{13, noir}},
        {.membre = &TForm1::Label9,
         .nom = "Label9",
         .place = {1200, 11, 6, 13},
         .texte = QStringLiteral("n")},
        {.membre = &TForm1::Label10,
         .nom = "Label10",
         .place = {612, 161, 15, 13},
         .texte = QStringLiteral("n --")},
        {.membre = &TForm1::Label11,
         .nom = "Label11",
         .place = {664, 339, 67, 13},
         .texte = QStringLiteral("Retard, R,G,B")},
        {.membre = &TForm1::Label12,
         .nom = "Label12",
         .place = {760, 339, 18, 13},
         .texte = QStringLiteral("n ---")},
        {.membre = &TForm1::Label13,
         .nom = "Label13",
         .place = {377, 297, 72, 16},
         .texte = QStringLiteral("nm ,  largeur"),
         .ecriture = L::Ecriture{13, bleu}},
        {.membre = &TForm1::Label14,
         .nom = "Label14",
         .place = {406, 688, 102, 16},
         .texte = QStringLiteral("  (écarts 551 nm)  "),
         .ecriture = L::Ecriture{13, marine}},
        // 17
        {.membre = &TForm1::Image_lumiere_incidente,
         .nom = "Image_lumiere_incidente",
         .place = {56, 179, 593, 65},
         .indice = indice_image},
        // 18 .. 31
        {.membre = &TForm1::Label16,
         .nom = "Label16",
         .place = {760, 4, 125, 20},
         .texte = QStringLiteral("Lumière incidente"),
         .ecriture = L::Ecriture{16, bleu}},
        {.membre = &TForm1::Label17,
         .nom = "Label17",
         .place = {1082, 112, 83, 13},
         .texte = QStringLiteral("Lumière incidente"),
         .ecriture = L::Ecriture{11, bleu}},
        {.membre = &TForm1::Label15,
         .nom = "Label15",
         .place = {1088, 328, 114, 13},
         .texte = QStringLiteral("Tableau de Michel-Lévy")},
        {.membre = &TForm1::Label18,
         .nom = "Label18",
         .place = {271, 638, 49, 22},
         .texte = QStringLiteral("retard"),
         .ecriture = L::Ecriture{19, bleu}},
        {.membre = &TForm1::Label19,
         .nom = "Label19",
         .place = {72, 443, 473, 18},
         .texte = QStringLiteral("Somme des 1/2.(1+Cos(2.pi.Retard/Lambda) = Sqr(Cos(Phase / 2))"),
         .ecriture = L::Ecriture{16, bleu},
         .indice = indice_vide},
        {.membre = &TForm1::Label20,
         .nom = "Label20",
         .place = {271, 662, 34, 18},
         .texte = QStringLiteral("delta"),
         .ecriture = L::Ecriture{16, bleu},
         .indice = QStringLiteral(" un clik valide un zéro ")},
        {.membre = &TForm1::Label21,
         .nom = "Label21",
         .place = {1128, 342, 6, 13},
         .texte = QStringLiteral("n")},
        {.membre = &TForm1::Label22,
         .nom = "Label22",
         .place = {416, 340, 12, 13},
         .texte = QStringLiteral("=>")},
        {.membre = &TForm1::Label_xy,
         .nom = "Label_xy",
         .place = {98, 633, 24, 18},
         .texte = QStringLiteral("X Y"),
         .ecriture = L::Ecriture{16, bordeaux}},
        {.membre = &TForm1::Label_coul,
         .nom = "Label_coul",
         .place = {98, 654, 23, 18},
         .texte = QStringLiteral("rgb"),
         .ecriture = L::Ecriture{16, bordeaux}},
        {.membre = &TForm1::Label23,
         .nom = "Label23",
         .place = {259, 7, 61, 22},
         .texte = QStringLiteral("Origine"),
         .ecriture = L::Ecriture{19, noir},
         .indice = indice_vide},
        {.membre = &TForm1::Label24,
         .nom = "Label24",
         .place = {73, 148, 276, 22},
         .texte = QStringLiteral("Lumière incidente filtrée (ou non)"),
         .ecriture = L::Ecriture{19, bleu},
         .indice = indice_vide},
        {.membre = &TForm1::Label25,
         .nom = "Label25",
         .place = {650, 216, 22, 13},
         .texte = QStringLiteral("<=>"),
         .ecriture = L::Ecriture{11, noir, true}},
        {.membre = &TForm1::Label7,
         .nom = "Label7",
         .place = {74, 420, 262, 18},
         .texte = QStringLiteral("méthode de calcul des interférences : "),
         .ecriture = L::Ecriture{16, bleu, false, true},
         .indice = indice_vide},
        // 32 .. 35
        {.membre = &TForm1::Button1,
         .nom = "Button1",
         .place = {16, 248, 33, 25},
         .texte = QStringLiteral("calcul"),
         .visible = false},
        {.membre = &TForm1::Button2,
         .nom = "Button2",
         .place = {296, 505, 75, 25},
         .texte = QStringLiteral("EXIT"),
         .police_seule = 13},
        {.membre = &TForm1::Memo_lumiere, .nom = "Memo_lumiere", .place = {1024, 130, 241, 126}},
        {.membre = &TForm1::memo_interferences,
         .nom = "memo_interferences",
         .place = {1040, 358, 225, 251}},
        // 36 .. 40
        {.membre = &TForm1::Chart1, .nom = "Chart1", .place = {673, 25, 337, 232}},
        {.membre = &TForm1::Series1, .nom = "Series1", .couleur_serie = QColor(255, 0, 0)},
        {.membre = &TForm1::Series2, .nom = "Series2", .couleur_serie = QColor(0, 128, 0)},
        {.membre = &TForm1::Series3, .nom = "Series3", .couleur_serie = QColor(0, 0, 255)},
        {.membre = &TForm1::Chart2, .nom = "Chart2", .place = {608, 361, 400, 250}},
        // 41 .. 47
        {.membre = &TForm1::Memo_fichier, .nom = "Memo_fichier", .place = {1024, 27, 241, 75}},
        {.membre = &TForm1::Edit1,
         .nom = "Edit1",
         .place = {184, 338, 97, 21},
         .texte = QStringLiteral("3000"),
         .indice = indice_vide},
        {.membre = &TForm1::Edit2,
         .nom = "Edit2",
         .place = {343, 337, 65, 21},
         .texte = QStringLiteral("10"),
         .indice = indice_vide},
        {.membre = &TForm1::RadioGroup1,
         .nom = "RadioGroup1",
         .place = {510, 9, 113, 57},
         .texte = QStringLiteral("origine arc-en-ciel"),
         .indice = indice_vide,
         .elements = {QStringLiteral("fichier"), QStringLiteral("calculs")},
         .choisi = 0},
        {.membre = &TForm1::Edit3,
         .nom = "Edit3",
         .place = {317, 295, 57, 24},
         .texte = QStringLiteral("550"),
         .ecriture = L::Ecriture{13, bleu},
         .indice = indice_vide},
        {.membre = &TForm1::Edit4,
         .nom = "Edit4",
         .place = {456, 294, 54, 24},
         .texte = QStringLiteral("10"),
         .ecriture = L::Ecriture{13, bleu},
         .indice = QStringLiteral(" Largeur de fente  ")},
        {.membre = &TForm1::BitBtn1,
         .nom = "BitBtn1",
         .place = {1120, 296, 75, 25},
         .texte = QStringLiteral("Enregistrer")},
        // 48
        {.membre = &TForm1::TrackBar1,
         .nom = "TrackBar1",
         .place = {48, 370, 409, 45},
         .indice = QStringLiteral(" Cliquer et glisser pour observer ")},
        // 49 .. 52
        {.membre = &TForm1::BitBtn_blanche,
         .nom = "BitBtn_blanche",
         .place = {8, 180, 41, 25},
         .texte = QStringLiteral("Lumière blanche"),
         .ecriture = L::Ecriture{11, bleu},
         .visible = false,
         .indice = indice_vide},
        {.membre = &TForm1::BitBtn_laser,
         .nom = "BitBtn_laser",
         .place = {8, 212, 41, 25},
         .texte = QStringLiteral("Lumière monochromatique"),
         .ecriture = L::Ecriture{11, bordeaux},
         .visible = false,
         .indice = indice_vide},
        {.membre = &TForm1::CheckBox1,
         .nom = "CheckBox1",
         .place = {800, 296, 257, 17},
         .texte = QStringLiteral("voir les tableaux de valeurs (affichage plus lent)"),
         .indice = QStringLiteral(" affichage graphique plus lent  "),
         .indice_montre = false},
        {.membre = &TForm1::Panel_coul,
         .nom = "Panel_coul",
         .place = {13, 635, 73, 41},
         .indice = indice_vide},
        // 53 .. 59
        {.membre = &TForm1::RadioGroup2,
         .nom = "RadioGroup2",
         .place = {55, 249, 259, 75},
         .texte = QStringLiteral(" Lumière incidente "),
         .ecriture = L::Ecriture{13, bleu},
         .elements = {QStringLiteral("Lumière blanche"),
                      QStringLiteral("Lumière monochromatique Lambda = ")},
         .choisi = 0},
        {.membre = &TForm1::BitBtn2,
         .nom = "BitBtn2",
         .place = {976, 648, 127, 25},
         .texte = QStringLiteral("masquer / démasquer"),
         .indice = indice_vide},
        {.membre = &TForm1::BitBtn3,
         .nom = "BitBtn3",
         .place = {184, 552, 75, 25},
         .texte = QStringLiteral("cherche pixel"),
         .visible = false},
        {.membre = &TForm1::Panel1,
         .nom = "Panel1",
         .place = {293, 539, 73, 41},
         .visible = false,
         .indice = indice_vide},
        {.membre = &TForm1::Memo_coul,
         .nom = "Memo_coul",
         .place = {1000, 704, 265, 97},
         .deux_barres = false},
        {.membre = &TForm1::RadioGroup_n,
         .nom = "RadioGroup_n",
         .place = {592, 632, 130, 64},
         .texte = QStringLiteral(" lecture pixel moyennée "),
         .elements = {QStringLiteral("1 points"), QStringLiteral("2x2   4 points"),
                      QStringLiteral("5x5  25 points")},
         .choisi = 0},
        {.membre = &TForm1::RadioGroup_tol,
         .nom = "RadioGroup_tol",
         .place = {744, 632, 73, 64},
         .texte = QStringLiteral("Tolérance"),
         .elements = {QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("60")},
         .choisi = 1},
    };
    Graphique* dernier_graphique = nullptr;
    for (const LigneInventaire& l : lignes) {
        QWidget* w = std::visit(
            [&](auto membre) -> QWidget* { return cree_composant(l, membre, dernier_graphique); },
            l.membre);
        if (w == nullptr) {
            continue; // a series
        }
        if (l.ecriture) {
            ecrit_avec(w, l.ecriture->pixels, l.ecriture->couleur, l.ecriture->gras,
                       l.ecriture->souligne);
        }
        if (l.police_seule) {
            w->setFont(police(*l.police_seule));
        }
        if (!l.visible) {
            w->setVisible(false);
        }
        if (l.indice) {
            indice(w, *l.indice, l.indice_montre);
        }
    }

    // What only one control has.
    // Columns wide enough for the header and the largest table: a seven-digit index, a
    // retardation of eight characters with its sign, channels of three digits; every column
    // shows at 225 px.
    memo_interferences->colonnes({{QStringLiteral("i"), QStringLiteral("1000000")},
                                  {QStringLiteral("retard(nm)"), QStringLiteral("-3000000")},
                                  {QStringLiteral("R"), QStringLiteral("255")},
                                  {QStringLiteral("G"), QStringLiteral("255")}});
    // The rainbow file's columns: the wavelength under "lambda", then channels of three digits.
    Memo_fichier->colonnes({{QStringLiteral("lambda"), QStringLiteral("800")},
                            {QStringLiteral("R"), QStringLiteral("255")},
                            {QStringLiteral("G"), QStringLiteral("255")}});
    TrackBar1->setRange(500, 50000);
    TrackBar1->setValue(1000);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(2);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(1);
    CheckBox1->setChecked(false);

    // 60, 61: components without a widget.
    SaveDialog1 = new DialogueEnregistrement(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    composants_.push_back({SaveDialog1, nullptr});
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    composants_.push_back({Timer1, nullptr});

    // Tab order; the first control that can take the focus when the window shows is Button2,
    // Button1 being hidden.
    QWidget* const ordre[] = {Button1,       Button2,     Memo_lumiere,   memo_interferences,
                              Chart1,        Chart2,      Memo_fichier,   Edit1,
                              Edit2,         RadioGroup1, Edit3,          Edit4,
                              BitBtn1,       TrackBar1,   BitBtn_blanche, BitBtn_laser,
                              CheckBox1,     Panel_coul,  RadioGroup2,    BitBtn2,
                              BitBtn3,       Panel1,      Memo_coul,      RadioGroup_n,
                              RadioGroup_tol};
    for (std::size_t i = 1; i < std::size(ordre); ++i) {
        setTabOrder(ordre[i - 1], ordre[i]);
    }
    Button2->setFocus();

    // Hints: every control filters its own, and shows it only with its flag on.
    auto* filtre = new FiltreIndices(this);
    for (const Composant& c : composants_) {
        if (c.controle) {
            c.controle->installEventFilter(filtre);
            c.controle->setToolTipDuration(duree_indice);
        }
    }
}
