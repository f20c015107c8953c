/*
 * Gives the catalogue screens shared routines for reporting SQL failures, printing a listing and
 * picking a member. A listing is read into a cursor first, and the print dialog opens only once
 * that read has passed its checks. The concept listing is one fixed use of that path.
 */
#include "CashdeskCatalogue.h"

#include "clases/forms/ScreenForm.h"
#include "clases/print/param_impresion.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/GlobalState.h"
#include "services/MemberSearchOrder.h"
#include "services/ErrorLog.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

namespace cashdesk {

void showFailedStatement(const QString& screen, const QString& what, const QString& title, Dialogs::Icon icon) {
    // The failure is logged and its text fetched before the dialog opens; with no line of ours,
    // the engine's text stands alone.
    errorlog::recordLast(screen);
    const QString engine = sqlErrorMessage(lastSqlError());
    Dialogs::current().message(what.isEmpty() ? engine : what + QLatin1Char('\n') + engine, title, icon);
}

bool printListing(QWidget* screen, const QString& screenName, const QString& layout, const QString& cursorName,
                  const QString& sql, const Params& params, bool needRows) {
    Cursor local;
    Cursor* rows = &local;
    // A ScreenForm gets the rows in its own session under the given name, declared before it is
    // looked up; any other widget uses the local cursor.
    if (auto* form = dynamic_cast<ScreenForm*>(screen)) {
        form->declareCursor(cursorName);
        rows = &form->session().cursor(cursorName);
    }
    if (sqlqry(sql, params, rows) == 0) return false;
    if (needRows && rows->isEmpty()) return false;
    rows->first();
    param_impresion::open(layout, screenName, QStringLiteral("S"), *rows, {}, screen);
    return true;
}

QString pickMember(QWidget* parent, const QString& idHeading) {
    const QString word = globals().vpbc_asociado;
    BUSQUEDAS search(parent);
    // Columns and headings are parallel comma lists: with "Código del " and a word "Asociado", the
    // headings become "Código del Asociado,Nombre del Asociado".
    search.configure({QStringLiteral("asmaestras"), QStringLiteral("cidasociad,cnombrecom"),
                      idHeading + word + QStringLiteral(",Nombre del ") + word, QStringLiteral("195,300"), 2,
                      QStringLiteral("cidasociad"), QStringLiteral("Buscar ") + globals().vpbc_asociados, {}, {}});
    search.prp_ordeninicial = fun_tipordbusq();
    // A failed init and any result of show() other than 1 both end as an empty id.
    if (!search.init() || search.show() != 1) return QString();
    return search.curbusqueda.value(0, QStringLiteral("cidasociad")).toString().trimmed();
}

void printConcepts(QWidget* screen, const QString& screenName) {
    // False covers a failed read as well as an empty table, so both lead to this message.
    if (!printListing(screen, screenName, QStringLiteral("careconext"), QStringLiteral("CurConcepto_0626"),
                      QStringLiteral("SELECT ccodconcep, cdetaconce, cnormaglob, nconsecnom, ccuentacon, dfechacrea,"
                                     " dfechamodi, cnumeconse FROM caconcextr ORDER BY ccodconcep"),
                      {}, true))
        Dialogs::current().message(kNoMatch, QStringLiteral("Error"), Dialogs::Icon::Information);
}

}  // namespace cashdesk
