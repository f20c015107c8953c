#include "ProductSwitches.h"

bool fnc_esahorroaplazo(const QString&) { return false; }

bool func_activa_logicplanfiscal() { return false; }
