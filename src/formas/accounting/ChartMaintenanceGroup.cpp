/*
 * Runs the screen's optional hooks after the base group's own step, the delete hook only if that
 * step succeeded.
 */
#include "ChartMaintenanceGroup.h"

bool ChartMaintenanceGroup::deleteDetails(Connection& c, const SaveStatement& s) {
    return cmgmantenimie::deleteDetails(c, s) && (!inDeleteTransaction || inDeleteTransaction(c));
}

void ChartMaintenanceGroup::afterButton(int option) {
    cmgmantenimie::afterButton(option);
    if (afterEachButton) afterEachButton(option);
}
