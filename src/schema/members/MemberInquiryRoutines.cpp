// The members area's server procedures.
#include "schema/SchemaAreas.h"
#include "schema/ServerCatalog.h"
#include "MemberListingSchema.h"

namespace schema {

namespace {

// USP_Sel_General_ValidUsuAsoConf_Filter (member id, user code): one row whose
// cmensajein is empty when the user may see the member and otherwise says why. A member
// whose casoconfid is not blank is a confidential case, which only users holding the
// run-process right (6) of the member inquiry's option may see.
bool validUserForConfidentialMember(const ServerCall& call) {
    const QString member = call.args.size() > 0 ? call.args[0].toString().trimmed() : QString();
    const QString user = call.args.size() > 1 ? call.args[1].toString().trimmed() : QString();
    Cursor r;
    if (!call.conn.exec(QStringLiteral("SELECT m.casoconfid, (SELECT COUNT(*) FROM gederechos d WHERE d.ccodigousu = ?"
                                       " AND d.ccodopcion = ? AND d.nnivelder = 6) AS nderechos"
                                       " FROM asmaestras m WHERE m.cidasociad = ?"),
                        {user, QStringLiteral("0302001"), member}, &r)) {
        if (call.message) *call.message = call.conn.lastError();
        return false;
    }
    const bool confidential = !r.isEmpty() && !r.value(0, 0).toString().trimmed().isEmpty();
    const bool allowed = !confidential || r.value(0, 1).toInt() > 0;
    if (call.out) {
        call.out->reset({QStringLiteral("cmensajein")});
        call.out->append({Value(allowed ? QString()
                                        : QStringLiteral("El asociado es un caso confidencial que su usuario no está"
                                                         " autorizado a consultar."))});
        call.out->first();
    }
    return true;
}

}  // namespace

void registerMemberRoutines(ServerCatalog& catalog) {
    catalog.addProcedure(QStringLiteral("USP_Sel_General_ValidUsuAsoConf_Filter"), validUserForConfidentialMember);
    registerResignationRoutines(catalog);
    registerClosingRecordRoutines(catalog);
    registerFamilyRoutines(catalog);
    registerMemberListingRoutines(catalog);
}

}  // namespace schema
