// The screens of a credit line's ranges in the menu "Líneas de Crédito".
#include "formas/credit/CreditScreens.h"
#include "crfptiempo.h"
#include "crfptiptas.h"

#include "clases/ScreenRegistry.h"

void registerLineRangeScreens(ScreenRegistry& registry) {
    using namespace credit;
    // Both entries go under the same menu title, so it is converted once and used twice.
    const QString lines = QString::fromLatin1(kMenuLineas);
    // The lambda makes the widget when it is called, ignores its arguments and gives no parent, so
    // the caller takes ownership.
    registry.add({QStringLiteral("crfptiptas"), QString::fromLatin1(kOptionTiposTasa), lines,
                  QStringLiteral("Tasas de Interés por Línea"),
                  [](const QStringList&) -> QWidget* { return new crfptiptas; }});
    registry.add({QStringLiteral("crfptiempo"), QString::fromLatin1(kOptionIncrementoTiempo), lines,
                  QStringLiteral("Incrementos por Tiempo"), [](const QStringList&) -> QWidget* { return new crfptiempo; }});
}
