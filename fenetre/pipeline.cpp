// The recalculation routines: read the parameters from the controls, rebuild the tables and
// redraw the strips, the charts and the count labels.
#include "fenetre/pipeline.h"

#include "affichage/bandes.h"
#include "affichage/courbes.h"
#include "affichage/listes_memos.h"
#include "calcul/chaine_michel_levy.h"
#include "calcul/filtre_bande.h"
#include "calcul/lecteur_arc_en_ciel.h"
#include "calcul/michel_levy.h"
#include "calcul/textes_entiers.h"
#include "fenetre/composants/gestionnaire.h"
#include "fenetre/decimal.h"
#include "fenetre/globaux.h"
#include "fenetre/unit1.h"

#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

using iridomel::affichage::dessine_michel_levy;
using iridomel::affichage::dessine_spectre;
using iridomel::affichage::dessine_spectre_liste;
using iridomel::affichage::Image;
using iridomel::affichage::liste_fichier;
using iridomel::affichage::liste_interferences;
using iridomel::affichage::liste_lumiere;
using iridomel::affichage::trace_courbes;

using iridomel::calcul::blanc_calcule;
using iridomel::calcul::blanc_du_fichier;
using iridomel::calcul::calcule_michel_levy;
using iridomel::calcul::dernier_nm_arc_en_ciel;
using iridomel::calcul::entier_tolerant;
using iridomel::calcul::ErreurLecture;
using iridomel::calcul::filtre_bande;
using iridomel::calcul::ModeLumiere;
using iridomel::calcul::nom_fichier_arc_en_ciel;
using iridomel::calcul::premier_nm_arc_en_ciel;
using iridomel::calcul::ResultatLecture;
using iridomel::calcul::taille_michel_levy;
using iridomel::calcul::TailleMichelLevy;

using namespace Qt::Literals::StringLiterals;

namespace {

// Defaults of the parameter edits when their text is not an integer.
constexpr std::int32_t retard_max_defaut = 2000;
constexpr std::int32_t pas_retard_defaut = 10;
constexpr std::int32_t centre_defaut = 550;
constexpr std::int32_t largeur_defaut = 2;

std::int32_t parametre(const Saisie* saisie, std::int32_t defaut) {
    return entier_tolerant(saisie->text().toStdString(), defaut);
}

// Item 1 of RadioGroup2 is the monochromatic light; any other index (none included) is white.
ModeLumiere mode_incident() {
    return Form1->RadioGroup2->index() == 1 ? ModeLumiere::monochromatique : ModeLumiere::blanche;
}

void montre_message(const QString& texte) {
    compte_boite_modale();
    Form1->plateforme().message(Form1, texte);
}

// The range and step of the table on show, which a refused table leaves in place.
std::int32_t retard_max_montre = 0;
std::int32_t pas_retard_montre = 0;

bool listes_demandees() {
    return Form1->CheckBox1->isChecked();
}

void dessine_incidente_liste() {
    Image& image = *Form1->Image_lumiere_incidente;
    dessine_spectre_liste(image, spectre_incident, image.width(), image.height(),
                          *Form1->Memo_lumiere, listes_demandees(), Form1->Label10);
}

// The file branch: the rainbow file into spectre_blanc and Memo_fichier. A missing file or a
// header that names no R, G and B is reported in a box and the chain goes on with the rows
// left; a file that exists but cannot be read ends the chain.
void lit_fichier_arc_en_ciel() {
    lambda_min = premier_nm_arc_en_ciel;
    lambda_max = dernier_nm_arc_en_ciel;
    std::vector<std::string> lignes;
    const ResultatLecture lecture =
        blanc_du_fichier(nom_fichier_arc_en_ciel, lignes, spectre_blanc);
    if (lecture.ok()) {
        Form1->Memo_fichier->charge_lignes(lignes);
    } else {
        const ErreurLecture& erreur = lecture.erreur();
        switch (erreur.cause) {
        case ErreurLecture::Cause::incompatible:
            // The memo shows the rejected file while the box is up.
            Form1->Memo_fichier->charge_lignes(lignes);
            montre_message(QString::fromStdString(erreur.message));
            break;
        case ErreurLecture::Cause::introuvable:
            montre_message(QString::fromStdString(erreur.message));
            break;
        case ErreurLecture::Cause::illisible:
            throw std::runtime_error(erreur.message);
        }
    }

    const int lignes_memo = Form1->Memo_fichier->nombre_lignes();
    const auto dernier = static_cast<std::int64_t>(spectre_blanc.size()) - 1;
    Form1->Label8->setText(u"Lumière blanche   400 - 800 nm  fichier :"_s +
                           decimal(lignes_memo - 1) + u" valeurs  =>  array[0.."_s +
                           decimal(dernier) + u"] "_s);
    Form1->Label9->setText(decimal(lignes_memo - 1) + u" valeurs"_s);
    Form1->Label1->setText(u" fichier "_s);
}

// The computed branch; lambda_min, lambda_max and Label9 stay as the last file read left them.
void calcule_lumiere_blanche() {
    blanc_calcule(spectre_blanc);
    const auto dernier = static_cast<std::int64_t>(spectre_blanc.size()) - 1;
    Form1->Label8->setText(u"Lumière blanche   400 - 800 nm  Calculs  valeurs  =>  array[0.."_s +
                           decimal(dernier) + u"] "_s);
    Form1->Label1->setText(u" calculs "_s);
    liste_fichier();
}

} // namespace

void lit_retard_pas() {
    retard_max = parametre(Form1->Edit1, retard_max_defaut);
    pas_retard = parametre(Form1->Edit2, pas_retard_defaut);
    // A step of 0 or a range that gives no row (or too many) has no count to show: the label
    // keeps the count of the table still on show, which actualise_michel_levy leaves in place.
    const TailleMichelLevy taille = taille_michel_levy(retard_max, pas_retard);
    if (taille.ok()) {
        Form1->Label6->setText(decimal(taille.valeur()) + u" valeurs d'interférence"_s);
    }
}

void TForm1::choisit_lumiere(const QString& mot_cle) {
    // Selecting a different item runs RadioGroup2Click before the visibility changes.
    const bool laser = mot_cle == u"laser"_s;
    RadioGroup2->choisit(laser ? 1 : 0);
    Edit3->setVisible(laser);
    Edit4->setVisible(laser);
    Label13->setVisible(laser);
}

void prepare_lumiere_blanche() {
    // The table on show stays until the next refresh replaces it, so that the strip, the charts,
    // the listing, the probe and the save go on seeing one table even when that refresh
    // refuses the new one, or a box of the file reader lets the probe run meanwhile.
    spectre_blanc.clear();
    if (Form1->RadioGroup1->index() == 0) {
        lit_fichier_arc_en_ciel();
    } else {
        calcule_lumiere_blanche();
    }

    Image& blanche = *Form1->Image_lumiere_blanche;
    dessine_spectre_liste(blanche, spectre_blanc, blanche.width(), blanche.height(),
                          *Form1->Memo_lumiere, listes_demandees(), Form1->Label10);
    spectre_incident = spectre_blanc;
    dessine_incidente_liste();
    trace_incidente();
}

void trace_incidente() {
    trace_courbes(Form1->Chart1,
                  u"Monochromatique "_s +
                      decimal(static_cast<std::int64_t>(spectre_incident.size())) + u" valeurs"_s,
                  spectre_incident);
}

void filtre_incidente() {
    if (mode_incident() == ModeLumiere::monochromatique) {
        filtre_bande(spectre_blanc, spectre_incident, parametre(Form1->Edit3, centre_defaut),
                     parametre(Form1->Edit4, largeur_defaut));
    }
    Image& incidente = *Form1->Image_lumiere_incidente;
    dessine_spectre(incidente, spectre_incident, incidente.width(), incidente.height(),
                    Form1->Label10);
    trace_incidente();
}

void actualise_michel_levy() {
    lit_retard_pas();
    // A table that cannot or must not be built is reported and nothing is touched: the strip,
    // the chart and Label21 keep the last table drawn.
    const TailleMichelLevy taille = taille_michel_levy(retard_max, pas_retard);
    if (!taille.ok()) {
        // An earlier read in the same chain may have counted other parameters: the label and
        // the range go back to the table on show. A chain nested in the same action that meets
        // the same refusal tells it once.
        retard_max = retard_max_montre;
        pas_retard = pas_retard_montre;
        Form1->Label6->setText(decimal(static_cast<std::int64_t>(tab_michel_levy.size())) +
                               u" valeurs d'interférence"_s);
        if (premier_refus_de_l_action()) {
            montre_message(QString::fromStdString(taille.erreur()));
        }
        return;
    }
    retard_max_montre = retard_max;
    pas_retard_montre = pas_retard;
    tab_michel_levy.resize(static_cast<std::size_t>(taille.valeur()));
    calcule_michel_levy(retard_max, pas_retard, spectre_incident, tab_michel_levy, mode_incident());

    Image& image = *Form1->Image_michel_levy;
    dessine_michel_levy(image, tab_michel_levy, image.width(), image.height());
    const QString n = decimal(taille.valeur());
    trace_courbes(Form1->Chart2, u"retard en nm "_s + n + u" valeurs"_s, tab_michel_levy);
    Form1->Label21->setText(n);
}

void liste_fichier() {
    liste_fichier(*Form1->Memo_fichier, spectre_blanc, lambda_min, listes_demandees());
}

void liste_lumiere() {
    liste_lumiere(*Form1->Memo_lumiere, spectre_incident, listes_demandees());
}

void liste_interferences() {
    liste_interferences(*Form1->memo_interferences, tab_michel_levy, Form1->Label12,
                        listes_demandees());
}
