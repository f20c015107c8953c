// The server procedures the credit-line screen asks: whether a table has a column.
#include "schema/SchemaAreas.h"
#include "schema/ServerCatalog.h"
#include "schema/credit/AdvanceInterestRoutine.h"
#include "schema/credit/LineAvailability.h"
#include "schema/credit/LoanDetailRoutines.h"

namespace schema {

namespace {

// USP_Sel_General_ValidaCampoTabla_Filter (table, column): one row whose cexistecam is
// "S" when the table has the column (from the engine's own catalogue), else "N".
bool validateColumn(const ServerCall& call) {
    if (call.args.size() != 2) {
        if (call.message) *call.message = QStringLiteral("USP_Sel_General_ValidaCampoTabla_Filter espera 2 argumentos");
        return false;
    }
    const QString table = call.args[0].toString().trimmed();
    const QString column = call.args[1].toString().trimmed();
    const bool exists = Connection::isSafeIdentifier(table) && Connection::isSafeIdentifier(column)
                        && call.conn.columnExists(table, column);
    if (call.out) {
        call.out->reset({QStringLiteral("cexistecam")});
        call.out->append({Value(exists ? "S" : "N")});
        call.out->first();
    }
    return true;
}

}  // namespace

void registerCreditRoutines(ServerCatalog& catalog) {
    catalog.addProcedure(QStringLiteral("USP_Sel_General_ValidaCampoTabla_Filter"), validateColumn);
    credit::registerAdvanceInterestRoutine(catalog);
    credit::registerLoanDetailRoutines(catalog);
    credit::registerAvailabilityFunction(catalog);
}

}  // namespace schema
