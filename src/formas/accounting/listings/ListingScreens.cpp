/*
 * Enters the three listing screens in the registry, each with its name, option code, title and a
 * function that creates it.
 */
#include "ListingScreens.h"

#include "cofrcatalo.h"
#include "cofrclasie.h"
#include "cofrrangos.h"
#include "formas/accounting/reports/ReportPrint.h"

void registerAccountingListings(ScreenRegistry& registry) {
    using accountingreports::registerReport;
    // The option is the screen's own kOption, the same constant that cofrcatalo and cofrclasie
    // pass to mayPrint() before printing.
    registerReport(registry, QStringLiteral("cofrcatalo"), cofrcatalo::kOption, QStringLiteral("Listado del Catálogo de Cuentas"),
                   [] { return new cofrcatalo; });
    registerReport(registry, QStringLiteral("cofrrangos"), cofrrangos::kOption, QStringLiteral("Listado de Rangos Contables"),
                   [] { return new cofrrangos; });
    registerReport(registry, QStringLiteral("cofrclasie"), cofrclasie::kOption, QStringLiteral("Listado de Tipos de Asiento"),
                   [] { return new cofrclasie; });
}
