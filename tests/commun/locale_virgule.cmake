# Compiles a locale whose decimal separator is not a point into the build tree, from glibc's
# sources, for the tests that check point-decimal outputs under it (glibc finds it through
# LOCPATH).
#   cmake -DLOCALEDEF=… -DLOCALE=… -DDOSSIER=<folder> -DSOURCE=fr_FR -DCHARMAP=UTF-8
#         -DNOM=fr_FR.UTF-8 -DSEPARATEUR=, -P locale_virgule.cmake
# A locale already compiled is kept when it still loads with its separator (a glibc upgrade
# changes the compiled format: it is then made again).

# The locale's decimal separator as a program started with LOCPATH sees it; empty when it does
# not load.
function(separateur_decimal resultat)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${DOSSIER} LC_ALL=${NOM} ${LOCALE} decimal_point
        RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    # An unknown locale falls back on C with a warning: its "." is not the locale's.
    if(statut EQUAL 0 AND erreurs STREQUAL "")
        set(${resultat} "${sortie}" PARENT_SCOPE)
    else()
        set(${resultat} "" PARENT_SCOPE)
    endif()
endfunction()

separateur_decimal(separateur)
if(separateur STREQUAL SEPARATEUR)
    return()
endif()

file(REMOVE_RECURSE ${DOSSIER}/${NOM})
file(MAKE_DIRECTORY ${DOSSIER})
execute_process(COMMAND ${LOCALEDEF} -i ${SOURCE} -f ${CHARMAP} ${DOSSIER}/${NOM}
                RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
# 0: made; 1: made despite warnings, so it is judged by what it loads as; above: nothing made.
if(NOT (statut EQUAL 0 OR statut EQUAL 1))
    message(FATAL_ERROR "localedef -i ${SOURCE} -f ${CHARMAP} : statut ${statut}\n"
                        "${sortie}${erreurs}")
endif()
separateur_decimal(separateur)
if(NOT separateur STREQUAL SEPARATEUR)
    message(FATAL_ERROR "${NOM} compilée dans ${DOSSIER} (localedef : statut ${statut}) ne se "
                        "charge pas avec son séparateur '${SEPARATEUR}' (lu : '${separateur}')\n"
                        "${sortie}${erreurs}")
endif()
message(STATUS "${NOM} compilée dans ${DOSSIER} (localedef : statut ${statut})")
