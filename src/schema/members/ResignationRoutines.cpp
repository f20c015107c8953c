// The server procedures of a member's resignation.
#include "schema/SchemaAreas.h"
#include "schema/ServerCatalog.h"

namespace schema {

namespace {

QString firstArgument(const ServerCall& call) { return call.args.empty() ? QString() : call.args[0].toString().trimmed(); }

bool answer(const ServerCall& call, const QString& sql, const Params& params) {
    Cursor rows;
    if (!call.conn.exec(sql, params, &rows)) {
        if (call.message) *call.message = call.conn.lastError();
        return false;
    }
    if (call.out) *call.out = rows;
    return true;
}

// USP_Sel_Asociados_CargDescongAsoc_Filter (member id): one row per frozen product
// instance of the member.
bool frozenItemsOfMember(const ServerCall& call) {
    return answer(call,
                  QStringLiteral("SELECT ccoddeducc, cnumdeducc FROM dededucaso WHERE cidasociad = ? AND cprodconge = 'S'"
                                 " ORDER BY ccoddeducc, cnumdeducc"),
                  {firstArgument(call)});
}

// USP_Sel_Asociados_ValidSupAprRenu_Filter (user code): one row whose cclaveusua is "S"
// when the user approves resignations himself (geadminusu.csupapreco "S"), else blank; no
// row for an unknown user. The user's stored key itself is never handed out.
bool supervisorApprovesResignations(const ServerCall& call) {
    return answer(call,
                  QStringLiteral("SELECT CASE WHEN csupapreco = 'S' THEN 'S' ELSE '' END AS cclaveusua FROM geadminusu"
                                 " WHERE ccodigousu = ?"),
                  {firstArgument(call)});
}

}  // namespace

void registerResignationRoutines(ServerCatalog& catalog) {
    catalog.addProcedure(QStringLiteral("USP_Sel_Asociados_CargDescongAsoc_Filter"), frozenItemsOfMember);
    catalog.addProcedure(QStringLiteral("USP_Sel_Asociados_ValidSupAprRenu_Filter"), supervisorApprovesResignations);
}

}  // namespace schema
