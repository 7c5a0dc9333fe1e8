#pragma once
// The recalculation routines that tie the computation to the display. They reach the controls
// through Form1 and the tables through the globals.
void lit_retard_pas();
void prepare_lumiere_blanche();
void filtre_incidente();
void actualise_michel_levy();
void trace_incidente();
// The window's copies of the listings: each lists its global table into its memo when
// CheckBox1 is ticked.
void liste_fichier();
void liste_lumiere();
void liste_interferences();
