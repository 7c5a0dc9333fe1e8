#include "affichage/composants/memo.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Memo, LignesDuTexte) {
    const struct {
        const char16_t* texte;
        QStringList lignes;
    } cas[] = {
        {u"", {}},
        {u"a", {u"a"_s}},
        {u"a\n", {u"a"_s}},
        {u"a\nb", {u"a"_s, u"b"_s}},
        {u"a\nb\n", {u"a"_s, u"b"_s}},
        {u"\n", {u""_s}},
        {u"a\n\n", {u"a"_s, u""_s}},
        {u"\n\nc", {u""_s, u""_s, u"c"_s}},
    };
    Memo memo;
    for (const auto& c : cas) {
        const QString texte = QString::fromUtf16(c.texte);
        memo.remplace_texte(texte);
        EXPECT_EQ(memo.nombre_lignes(), c.lignes.size()) << texte.toStdString();
        EXPECT_EQ(memo.lignes(), c.lignes) << texte.toStdString();
        for (int i = 0; i < c.lignes.size(); ++i) {
            EXPECT_EQ(memo.ligne(i), c.lignes[i]) << texte.toStdString() << " " << i;
        }
        EXPECT_EQ(memo.ligne(static_cast<int>(c.lignes.size())), QString());
        EXPECT_EQ(memo.ligne(-1), QString());
    }
}

TEST(Memo, RemplaceLignesRestitueLesMemesLignes) {
    const QList<QStringList> cas = {
        {}, {u""_s}, {u""_s, u""_s}, {u"a"_s, u""_s}, {u"x =1"_s, u"  y"_s, u"\tz"_s}};
    Memo memo;
    for (const QStringList& lignes : cas) {
        memo.remplace_lignes(lignes);
        EXPECT_EQ(memo.lignes(), lignes) << lignes.join(u'|').toStdString();
    }
}

TEST(Memo, ChargeDesLignesLatin1) {
    Memo memo;
    memo.charge_lignes({"lambda\tR\tG\tB", "caract\xe8res \xe9t\xe9s", ""});
    EXPECT_EQ(memo.lignes(), (QStringList{u"lambda\tR\tG\tB"_s, u"caractères étés"_s, u""_s}));
}

TEST(Memo, AjouteApresToutesSortesDeFins) {
    Memo memo;
    memo.remplace_texte(u"ancien"_s);
    memo.efface();
    EXPECT_EQ(memo.nombre_lignes(), 0);
    memo.ajoute(QString());
    memo.ajoute(u" retard de    à (nm)     écart"_s);
    memo.ajoute(u"suite"_s);
    EXPECT_EQ(memo.lignes(),
              (QStringList{QString(), u" retard de    à (nm)     écart"_s, u"suite"_s}));

    const struct {
        const char16_t* texte;
        const char16_t* ajout;
        QStringList lignes;
    } cas[] = {
        {u"a\n", u"b", {u"a"_s, u"b"_s}}, {u"a", u"", {u"a"_s, u""_s}},
        {u"a\n", u"", {u"a"_s, u""_s}},   {u"\n", u"", {u""_s, u""_s}},
        {u"\n", u"b", {u""_s, u"b"_s}},
    };
    for (const auto& c : cas) {
        memo.remplace_texte(QString::fromUtf16(c.texte));
        memo.ajoute(QString::fromUtf16(c.ajout));
        EXPECT_EQ(memo.lignes(), c.lignes) << QString::fromUtf16(c.texte).toStdString();
    }
}

TEST(Memo, BeaucoupDeLignesSansPerte) {
    QStringList lignes;
    for (int i = 0; i < 50001; ++i) {
        lignes.append(QString::number(i));
    }
    Memo memo;
    memo.remplace_texte(lignes.join(u'\n') + u'\n');
    ASSERT_EQ(memo.nombre_lignes(), 50001);
    EXPECT_EQ(memo.ligne(0), u"0"_s);
    EXPECT_EQ(memo.ligne(25000), u"25000"_s);
    EXPECT_EQ(memo.ligne(50000), u"50000"_s);
    EXPECT_EQ(memo.lignes(), lignes);
}

TEST(Memo, GelSeulementSiVisible) {
    QWidget fenetre;
    auto* visible = new Memo(&fenetre);
    auto* cache = new Memo(&fenetre);
    cache->hide();
    // Not hidden counts as visible even before the window is shown.
    visible->gele(true);
    EXPECT_FALSE(visible->updatesEnabled());
    visible->gele(false);
    EXPECT_TRUE(visible->updatesEnabled());

    fenetre.show();
    ASSERT_TRUE(visible->isVisible());
    visible->gele(true);
    EXPECT_FALSE(visible->updatesEnabled());
    visible->gele(false);
    EXPECT_TRUE(visible->updatesEnabled());

    cache->gele(true);
    EXPECT_TRUE(cache->updatesEnabled());
    cache->gele(false);
    EXPECT_TRUE(cache->updatesEnabled());
}

} // namespace
