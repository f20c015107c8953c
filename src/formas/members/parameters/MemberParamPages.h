#pragma once
// The field lists of the member-parameters screen's four pages, each frame of a page one
// list in keyboard order (FieldPanel). Controls are named as the screen's own; those that
// hold a column are bound to it.
#include "clases/forms/FieldPanel.h"

#include <vector>

namespace memberparams {

// Page 1 "Parámetros Especiales" (page1).
std::vector<Field> defaultFields();     // the values proposed for a new member, two per row
std::vector<Field> masterFields();      // the member master's and the clients' switches
std::vector<Field> birthdayFields();    // the birthday e-mail and its two senders
// Page 2 "Condiciones Laborales" (page3).
std::vector<Field> labourFields();
std::vector<Field> wordFields();
// Page 3 "Parámetros  Liquidaciones" (page4).
std::vector<Field> liquidationListFields();
std::vector<Field> liquidationTextFields();
std::vector<Field> liquidationOptionFields();
std::vector<Field> secondChequeFields();
std::vector<Field> contributionFields();
std::vector<Field> reentryFields();
// Page 4 "Estado de Cuenta" (page2).
std::vector<Field> statementFields();
std::vector<Field> statementMailFields();

// The help keys of the labels (the screen's name and three digits), by control.
struct TipKey {
    const char* control;
    const char* key;
};
const std::vector<TipKey>& tipKeys();

}  // namespace memberparams
