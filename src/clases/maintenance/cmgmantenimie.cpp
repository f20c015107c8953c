#include "cmgmantenimie.h"

cmgmantenimie::cmgmantenimie(QWidget* parent) : MaintenanceGroup(parent) {
    setObjectName(QStringLiteral("cmgmantenimie1"));
}
