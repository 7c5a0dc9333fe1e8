// Every column of each listing shows at the memos' design widths.
#include "tests/fenetre/fenetre_active.h"

using iridomel::affichage::Memo;

using namespace Qt::Literals::StringLiterals;

namespace {

class ColonnesMemos : public FenetreActive {
protected:
    // The room for text: the viewport less the margins on both sides.
    static double place(const Memo* memo) { return memo->viewport()->width() - 2 * 4; }
};

TEST_F(ColonnesMemos, ToutesLesColonnesSeVoient) {
    fenetre->CheckBox1->click();
    ASSERT_EQ(fenetre->memo_interferences->width(), 225);
    ASSERT_EQ(fenetre->Memo_fichier->width(), 241);
    const struct {
        Memo* memo;
        QStringList lignes;
    } cas[] = {
        // The header and the widest rows of the largest tables, negative steps included.
        {fenetre->memo_interferences,
         {u"i\tretard(nm)\tR\tG\tB"_s, u"1000000\t3000000\t255\t255\t255"_s,
          u"1000000\t-3000000\t255\t255\t255"_s, u"0\t0\t0\t0\t0"_s}},
        {fenetre->Memo_fichier, {u"lambda\tR\tG\tB"_s, u"800\t255\t255\t255"_s}},
    };
    for (const auto& c : cas) {
        c.memo->remplace_lignes(c.lignes);
        for (int i = 0; i < c.lignes.size(); ++i) {
            EXPECT_LE(c.memo->largeur_ligne(i), place(c.memo))
                << c.memo->objectName().toStdString() << " : " << c.lignes[i].toStdString();
        }
    }
    // The columns line up: the retardation starts at the same place on every row.
    Memo* m = fenetre->memo_interferences;
    m->remplace_lignes({u"i\tx"_s, u"1000000\tx"_s, u"0\t-3000000\tx"_s, u"0\t0\tx"_s});
    EXPECT_EQ(m->largeur_ligne(0), m->largeur_ligne(1));
    EXPECT_EQ(m->largeur_ligne(2), m->largeur_ligne(3));
}

} // namespace
