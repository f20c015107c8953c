/*
 * Reads custody entities and their locations into cursors ready for a drop-down list, with a
 * combined text in "detalle" next to the trimmed code and name. Both readers touch the output only
 * after the query succeeds, so a failure leaves the earlier rows in place.
 */
#include "CustodyLists.h"

#include "clases/controls/cmbingrsql.h"
#include "services/Runners.h"

#include <QLineEdit>

namespace credit::custody {

bool readEntities(const QString& separator, Cursor* out) {
    Cursor rows;
    if (sqlqry(QStringLiteral("SELECT ccodcustod, cnomcustod FROM crcodcusto ORDER BY ccodcustod"), {}, &rows) == 0)
        return false;
    out->reset({QStringLiteral("detalle"), QStringLiteral("ccodcustod"), QStringLiteral("cnomcustod")});
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.value(r, 0).toString().trimmed(), name = rows.value(r, 1).toString().trimmed();
        // The separator is inserted as given, spaces included: code "01", separator " - " and name
        // "Central" make "01 - Central".
        out->append({Value(code + separator + name), Value(code), Value(name)});
    }
    out->first();
    return true;
}

// An entity without locations still returns true, with an empty cursor; false means only that the
// query failed.
bool readLocations(const QString& entity, Cursor* out) {
    Cursor rows;
    if (sqlqry(QStringLiteral("SELECT ccodubicac, cdesubicac FROM crcodubica WHERE ccodcustod = ? ORDER BY ccodubicac"),
               {entity.trimmed()}, &rows) == 0)
        return false;
    out->reset({QStringLiteral("detalle"), QStringLiteral("ccodubicac"), QStringLiteral("cdesubicac")});
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.value(r, 0).toString().trimmed(), name = rows.value(r, 1).toString().trimmed();
        out->append({Value(code + QStringLiteral("  ") + name), Value(code), Value(name)});
    }
    out->first();
    return true;
}

// Takes any column of the list's row, so cnomcustod puts the bare name in the box while the list
// shows code and name.
void showChosen(const cmbingrsql* list, const QString& column, QLineEdit* box) {
    box->setText(list->columnValue(column).toString().trimmed());
}

QString noReportData() {
    return QStringLiteral("Alguno de los Datos para generar el reporte son \nincorrectos o no hay Información, Favor Verificar");
}

}  // namespace credit::custody
