// The employer screen's own buttons: search, print and the budget items.
#include "asfpinstra.h"

#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Dialogs.h"
#include "services/Runners.h"

// The picked key goes to met_ingredatbus, so the screen reloads that employer from the table. The
// column, caption and width lists run in parallel: cnombinsti goes with "Institución de Trabajo"
// and 345.
void asfpinstra::onSearch() {
    const BusquedaSpec spec{QStringLiteral("asinttrab"),
                            QStringLiteral("cinstasoc,cnombinsti"),
                            QStringLiteral("Código,Institución de Trabajo"),
                            QStringLiteral("151,345"),
                            2,
                            QStringLiteral("cinstasoc"),
                            QStringLiteral("Búsqueda Instituciones de Trabajo")};
    const std::optional<Value> key = BUSQUEDAS::pick(this, spec);
    // No key means nothing was picked, and the employer shown stays as it is.
    if (key) met_ingredatbus(key->toString());
}

void asfpinstra::onPrint() {
    Cursor& rows = session().cursor(QStringLiteral("CurInstra_0134"));
    // A failed read and an empty table end with the same message, so the report is created with at
    // least one row.
    if (sqlqry(QStringLiteral("SELECT * FROM asinttrab"), {}, &rows) != 1 || rows.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Alguno de los datos para generar el reporte son \n"
                                                  "incorrectos o no hay Información, Favor Verificar"),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Information);
        return;
    }
    if (auto report = Prints_Reportes::create(QStringLiteral("asreinstra"), objectName(), QStringLiteral("S"), rows))
        report->show(this);
}

void asfpinstra::met_partidas() {
    const QString code = txtcinstasoc->text().trimmed();
    Cursor found;
    // This read is also the existence check: a code typed but not yet saved has no row and stops
    // here. The name comes from the table too, so an unsaved change to it does not reach the
    // budget items.
    if (sqlqry(QStringLiteral("SELECT cnombinsti FROM asinttrab WHERE cinstasoc = ?"), {code}, &found) != 1 || found.isEmpty()) {
        Dialogs::current().message(QStringLiteral("El código de la institución no existe, Por favor verificarlo."),
                                   QStringLiteral("Validando..."), Dialogs::Icon::Stop);
        return;
    }
    const QString name = found.value(0, 0).toString();
    // The question is passed as a callback, so it appears only if employers::budgetItemsScreen
    // calls it. It holds name by reference, so name has to outlive the call.
    const QString screen = employers::budgetItemsScreen(Installation::current(), code, [&name] {
        return Dialogs::current().question(
            QStringLiteral("¿Desea visualizar las partidas presupuestarias de la frecuencia quincenal para la institución ") +
                name.trimmed() + QStringLiteral("?."),
            QStringLiteral("Mensaje del sistema"), Dialogs::YesNo, Dialogs::Yes);
    });
    // The budget items belong to the payroll, which opens them by name once it is there.
    const ScreenInfo* info = ScreenRegistry::instance().find(screen);
    // An entry without a factory is refused like an unknown name, before anything is opened.
    if (!info || !info->factory) {
        Dialogs::current().message(QStringLiteral("La pantalla %1 no está disponible en esta versión.").arg(screen),
                                   QStringLiteral("Cargar Formulario"), Dialogs::Icon::Stop);
        return;
    }
    ScreenHost::instance().open(screen, {code, name}, this);
}
