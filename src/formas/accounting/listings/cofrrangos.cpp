/*
 * Loads the account ranges and hands them to a report layout along with the public variables it
 * reads. init declares those variables, which print then fills before it reads the rows. Each step
 * of print ends it with false when it fails, so the report opens only with the right granted and
 * at least one row read.
 */
#include "cofrrangos.h"

#include "ListingRows.h"
#include "clases/forms/PublicVariables.h"
#include "formas/accounting/reports/ReportPrint.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"

namespace {
const QString kScreen = QStringLiteral("cofrrangos");
const QString kMonth = QStringLiteral("vpbc_mesconta");
const QString kCode = QStringLiteral("vpccodigo");
const QString kReport = QStringLiteral("vpcreporte");
const QString kCompany = QStringLiteral("vpcempresa");
}  // namespace

cofrrangos::cofrrangos(QWidget* parent)
    : NoteListingScreen({kScreen, QStringLiteral("Rangos Contables"),
                         QStringLiteral("Mediante esta opción se emiten los rangos contables. "), QStringLiteral("Cmdsalir")},
                        parent) {}

bool cofrrangos::init() {
    for (const QString& name : {kMonth, kCode, kReport, kCompany}) declarePublic(name, QString());
    return true;
}

bool cofrrangos::print() {
    if (!accountingreports::mayPrint(kScreen, kOption)) return false;
    PublicVariables::set(kCode, QStringLiteral("23"));
    PublicVariables::set(kReport, QStringLiteral("Reporte de Rangos Contables"));
    PublicVariables::set(kMonth, mescontable());
    // The cursor belongs to the session and outlives this call, so it is reset before the read
    // fills it.
    Cursor& rows = session().cursor(kCursor);
    rows.reset({});
    if (!listingrows::ranges(db(), &rows)) {
        // A failed read is logged and has its own message; an empty table goes to nothingToPrint
        // instead.
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(QStringLiteral("Error al seleccionar los rangos contables"), QStringLiteral("Mensaje de Error"),
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    if (rows.isEmpty()) {
        nothingToPrint();
        return false;
    }
    return showReport(QStringLiteral("corerangos"), rows, {kMonth, kCode, kReport, kCompany});
}
