/*
 * Prints the list of entry types with the accounting month beside it. The base class builds the
 * controls and calls print() on a click; print() fills the session's cursor in place through
 * listingrows and hands it to showReport(). The month variable is declared in init() and given its
 * value at each print.
 */
#include "cofrclasie.h"

#include "ListingRows.h"
#include "clases/forms/PublicVariables.h"
#include "formas/accounting/reports/ReportPrint.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"

namespace {
const QString kScreen = QStringLiteral("cofrclasie");
const QString kMonth = QStringLiteral("vpbc_mesconta0104");
}  // namespace

cofrclasie::cofrclasie(QWidget* parent)
    : NoteListingScreen({kScreen, QStringLiteral("Clases de asientos"),
                         QStringLiteral("Mediante esta opción se emiten los tipos o clases de asientos."),
                         QStringLiteral("Cmdsalirforma1")},
                        parent) {}

bool cofrclasie::init() {
    declarePublic(kMonth, QString());
    return true;
}

bool cofrclasie::print() {
    if (!accountingreports::mayPrint(kScreen, kOption)) return false;
    PublicVariables::set(kMonth, mescontable());
    Cursor& rows = session().cursor(kCursor);
    // Emptied first, so that a failed read cannot print the rows of the previous run.
    rows.reset({});
    // A failed read is logged and goes on to the empty test, where the user gets the same message
    // as for an empty table.
    if (!listingrows::entryTypes(db(), &rows)) errorlog::recordLast(kScreen, db());
    if (rows.isEmpty()) {
        nothingToPrint();
        return false;
    }
    return showReport(QStringLiteral("coreclasie"), rows, {kMonth});
}
