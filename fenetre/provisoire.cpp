// TEMPORARY: empty definitions, so that the window builds and runs while its handlers, the
// pipeline and the probe are written in their own files. Whoever implements one of these
// deletes its definition here in the same commit; the file goes once it is empty.
#include "fenetre/globaux_fenetre.h"
#include "fenetre/pipeline.h"
#include "fenetre/unit1.h"
