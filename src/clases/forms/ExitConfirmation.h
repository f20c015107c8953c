#pragma once
// The exit confirmation shared by the maintenance groups' exit button and the about box.
#include <QString>

// When the signed-in user's geadminusu.cconfirmas is "S", asks
// "¿ Esta Totalmente Seguro de Salir de la Aplicación ?" (OK and Cancel, question icon,
// title "Mensaje de Aplicación"). On OK, and without a question (any other value, no row,
// a failed read), writes the audit line "7" with vpbcvaloan, vpbcvaloac and vpbcnomfor and
// answers true: the caller closes. On Cancel writes nothing and answers false.
bool confirmarSalida();
