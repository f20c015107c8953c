/*
 * Calls the optional afterEachButton hook once the inherited handling has returned.
 */
#include "ChartMaintenanceGroup.h"

void ChartMaintenanceGroup::afterButton(int option) {
    cmgmantenimie::afterButton(option);
    if (afterEachButton) afterEachButton(option);
}
