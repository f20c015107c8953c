/*
 * Reads the two lists from the database and returns them as plain values, or nullopt when the read
 * fails. Both functions record a failure in the error log under the caller's screen name, but only
 * the credit-line groups also show a message, so a caller of the closing dates has to tell the
 * user itself.
 */
#include "RunLists.h"

#include "db/Connection.h"
#include "db/TextOrder.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <QSet>
#include <algorithm>

namespace statements {

std::optional<std::vector<QDate>> met_llenacierre(Connection& c, const WaitNote& note, const QString& screen) {
    if (note) note(QStringLiteral("Verificando Fechas de Cierre"));
    // Both histories' closings in one read, matched by calendar day here, so the day is
    // the same on both engines whatever time each closing carries.
    Cursor read;
    // The 'P' or 'D' tag keeps a closing found in both histories as two rows; without it UNION
    // would merge them and the match below would fail.
    const bool ok = c.exec(QStringLiteral("SELECT DISTINCT 'P' AS ctabla, dpercierre FROM crhprestam WHERE dpercierre IS NOT NULL"
                                          " UNION SELECT DISTINCT 'D', dpercierre FROM dehdeducas WHERE dpercierre IS NOT NULL"),
                           {}, &read);
    // Cleared before the result is checked, so the note also goes away when the read failed.
    if (note) note(QString());
    if (!ok) {
        errorlog::recordLast(screen, c);
        return std::nullopt;
    }
    // DISTINCT compares the stored time too, so closings at 08:00 and 17:00 of one day arrive as
    // two rows; the sets reduce them to one day.
    QSet<QDate> loans, products;
    for (int r = 0; r < read.rowCount(); ++r) {
        const QDate day = read.value(r, 1).toDate();
        (read.value(r, 0).toString() == QLatin1String("P") ? loans : products).insert(day);
    }
    std::vector<QDate> days;
    for (const QDate& d : loans)
        if (products.contains(d)) days.push_back(d);
    // QSet has no defined order, so the newest-first order comes from this sort alone.
    std::sort(days.begin(), days.end(), [](const QDate& a, const QDate& b) { return a > b; });
    return days;
}

std::optional<std::vector<std::pair<QString, QString>>> cargar_grupolinea(Connection& c, const QString& screen) {
    Cursor read;
    // By description in the same order on both engines.
    const QString sql = QStringLiteral("SELECT g.cdetaclasi, g.ccodiclasi FROM crclasilin g WHERE EXISTS (SELECT 1 FROM crcodlinea l"
                                       " WHERE l.ccodiclasi = g.ccodiclasi AND l.cmodalidad = 'R') ORDER BY ") +
                        textorder::codePoints(c, QStringLiteral("g.cdetaclasi")) + QStringLiteral(", g.ccodiclasi");
    if (!c.exec(sql, {}, &read)) {
        errorlog::recordLast(screen, c);
        Dialogs::current().message(QStringLiteral("Inconsistencia al seleccionar los grupos de líneas de crédito.\n") +
                                       sqlErrorMessage(c),
                                   QStringLiteral("Inconsistencia"), Dialogs::Icon::Exclamation);
        return std::nullopt;
    }
    // This item is there even when no group is found, so an empty vector is never returned.
    std::vector<std::pair<QString, QString>> items = {{QStringLiteral("NO APLICA"), QStringLiteral(" ")}};
    for (int r = 0; r < read.rowCount(); ++r) items.emplace_back(read.value(r, 0).toString(), read.value(r, 1).toString());
    return items;
}

}  // namespace statements
