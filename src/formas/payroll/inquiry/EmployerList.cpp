/*
 * Fills an employer list and selects the default employer. Both queries run before the list is
 * touched, so a failure in either leaves it as it was.
 */
#include "EmployerList.h"

#include "clases/controls/cmbingrsql.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

bool employerListWithDefault(cmbingrsql* list, const QString& screen) {
    auto& d = Dialogs::current();
    const QString title = QStringLiteral("Error de Datos");
    Cursor employers, defaults;
    if (!db().exec(QStringLiteral("SELECT cnombinsti, cinstasoc FROM asinttrab ORDER BY cinstasoc"), {}, &employers)) {
        errorlog::recordLast(screen, db());
        d.message(QStringLiteral("NO SE PUDO CONSULTAR LA TABLA DE INSTITUCIONES\nPOR FAVOR REINTENTELO DE NUEVO."), title,
                  Dialogs::Icon::Stop);
        return false;
    }
    if (!db().exec(QStringLiteral("SELECT cinstidefa FROM asparamete"), {}, &defaults)) {
        errorlog::recordLast(screen, db());
        d.message(QStringLiteral("NO SE PUDO CONSULTAR LA TABLA DE PARAMETROS DE ASOCIADOS"), title, Dialogs::Icon::Stop);
        return false;
    }
    list->setRowSource(employers);
    // Set after the rows, so there is something to match the code against. Without a parameter row
    // a null value is set, which stands for no default.
    list->setValue(defaults.isEmpty() ? Value() : Value(defaults.value(0, 0).toString().trimmed()));
    return true;
}
