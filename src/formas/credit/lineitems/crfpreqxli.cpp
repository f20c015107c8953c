/*
 * Binds the shared items screen to requirements and gives it its own FormGroup.
 */
#include "crfpreqxli.h"

#include "clases/forms/FormGroup.h"

crfpreqxli::crfpreqxli(QWidget* parent) : LineItemScreen(credit::lineitems::requirements(), parent) {
    new FormGroup(this);
}
