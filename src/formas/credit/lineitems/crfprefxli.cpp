#include "crfprefxli.h"

crfprefxli::crfprefxli(QWidget* parent) : LineItemScreen(credit::lineitems::references(), parent) {}

void crfprefxli::met_actudetalle() {
    // Set before each filling of the lists: the line shown is never its own reference.
    prp_condicionorigen = {QStringLiteral("ccodigolin <> ?"), {lineCode()}};
    LineItemScreen::met_actudetalle();
}
