/*
 * Reads the lists and names that guarantee documents need and prints the documents of crgarantia.
 * The two list readers differ in their query and code column and share readCodeList() for the
 * rest. Failures go back to the caller as a result, except in printing, which shows its own
 * message.
 */
#include "GuaranteeDocuments.h"

#include "CustodyLists.h"

#include "clases/print/param_impresion.h"
#include "core/Text.h"
#include "db/DataSession.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

namespace credit::guarantee {

namespace {

// The query must select the code first and the description second, because the rows are read by
// position. The caller's cursor is reset after a successful read, so a failure leaves it
// unchanged.
bool readCodeList(const QString& sql, const QString& codeColumn, Cursor* out) {
    Cursor rows;
    if (sqlqry(sql, {}, &rows) == 0) return false;
    out->reset({QStringLiteral("detalle"), codeColumn});
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.value(r, 0).toString().trimmed();
        out->append({Value(code + QStringLiteral("  ") + rows.value(r, 1).toString().trimmed()), Value(code)});
    }
    out->first();
    return true;
}

}  // namespace

QString memberWord() { return u' ' + globals().vpbc_asociado.trimmed() + u' '; }

bool readGuaranteeTypes(Cursor* out) {
    return readCodeList(QStringLiteral("SELECT ccodigogar, cdetagaran FROM crcodgaran ORDER BY ccodigogar"),
                        QStringLiteral("ccodigogar"), out);
}

bool readCustodyEntities(Cursor* out) {
    return readCodeList(QStringLiteral("SELECT ccodcustod, cnomcustod FROM crcodcusto ORDER BY ccodcustod"),
                        QStringLiteral("ccodcustod"), out);
}

int memberName(const QString& id, const QString& column, QString* name) {
    // Cleared first, so results 0 and -1 both leave an empty name and a caller may ignore the
    // result.
    name->clear();
    const QString member = id.trimmed();
    if (member.isEmpty()) return 0;
    // The column comes from the callers' code: one of the two names.
    const QString c = column == u"cnombrecom" ? QStringLiteral("cnombrecom") : QStringLiteral("cnombreaso");
    Cursor row;
    // A column name cannot be bound as a parameter, so it is placed in the text, while the
    // member's id is bound.
    if (sqlqry(QStringLiteral("SELECT %1 FROM asmaestras WHERE cidasociad = ?").arg(c), {member}, &row) == 0) return -1;
    if (row.isEmpty()) return 0;
    *name = row.value(0, 0).toString().trimmed();
    return 1;
}

void printLoanDocuments(const QString& screen, DataSession& session, QWidget* parent) {
    // The rows go into a cursor of the session, and the print dialog receives that same cursor.
    Cursor& rows = session.cursor(QStringLiteral("crredocume"));
    if (sqlqry(QStringLiteral("SELECT * FROM crgarantia ORDER BY cnumoperac, cpertenece"), {}, &rows) != 1
        || rows.isEmpty()) {
        Dialogs::current().message(custody::noReportData(), custody::kReportTitle, Dialogs::Icon::Information);
        return;
    }
    rows.first();
    param_impresion::open(QStringLiteral("crredocume"), screen, QStringLiteral("S"), rows, {}, parent);
}

// " 123 " with width 10 gives "0000000123".
QString zeroFilled(const QString& text, int width) { return text::padLeft(text.trimmed(), width); }

}  // namespace credit::guarantee
