// The procedures of the special beneficiaries report of the family report.
#include "schema/SchemaAreas.h"
#include "schema/ServerCatalog.h"

#include "core/Text.h"

namespace schema {

namespace {

bool failed(const ServerCall& call) {
    if (call.message) *call.message = call.conn.lastError();
    return false;
}

// USP_SEL_TiposBeneficiarios (no arguments): the beneficiary types, which are the kinds of
// kinship of the catalogue asparentes: the description to show, then the code; by
// description.
bool beneficiaryTypes(const ServerCall& call) {
    Cursor rows;
    if (!call.conn.exec(QStringLiteral("SELECT cdescparen, ccodparent FROM asparentes ORDER BY cdescparen, ccodparent"), {},
                        &rows))
        return failed(call);
    if (call.out) *call.out = std::move(rows);
    return true;
}

// USP_SEL_ReporteEspeciaBenefi_FILTER (member id, type code): the beneficiaries (relatives
// whose cindibenef is "S") of that kinship, of the one member given or of every member
// when the id is blank, by member and relative: cidasociad, cnombrecom (the member's name
// in its three parts), cnomfamcom (the relative's, likewise), dfecnacfam, cedadfamil and
// cedad (left for the caller to fill), cdescparen.
bool specialBeneficiaries(const ServerCall& call) {
    const QString member = call.args.size() > 0 ? call.args[0].toString().trimmed() : QString();
    const QString type = call.args.size() > 1 ? call.args[1].toString().trimmed() : QString();
    QString sql = QStringLiteral(
        "SELECT f.cidasociad, m.cnombreaso, f.cnombrfabe, f.dfecnacfam, p.cdescparen FROM asfamibene f"
        " LEFT JOIN asmaestras m ON m.cidasociad = f.cidasociad"
        " LEFT JOIN asparentes p ON p.ccodparent = f.ccodparent"
        " WHERE f.cindibenef = 'S' AND f.ccodparent = ?");
    Params params{type};
    if (!member.isEmpty()) {
        sql += QStringLiteral(" AND f.cidasociad = ?");
        params.push_back(member);
    }
    Cursor read;
    if (!call.conn.exec(sql + QStringLiteral(" ORDER BY f.cidasociad, f.cidfamiben"), params, &read)) return failed(call);
    if (!call.out) return true;
    call.out->reset({QStringLiteral("cidasociad"), QStringLiteral("cnombrecom"), QStringLiteral("cnomfamcom"),
                     QStringLiteral("dfecnacfam"), QStringLiteral("cedadfamil"), QStringLiteral("cedad"),
                     QStringLiteral("cdescparen")});
    for (int r = 0; r < read.rowCount(); ++r)
        call.out->append({read.value(r, 0), Value(text::threePartName(read.value(r, 1).toString())),
                          Value(text::threePartName(read.value(r, 2).toString())), read.value(r, 3), Value(QString()), Value(0),
                          read.value(r, 4)});
    call.out->first();
    return true;
}

}  // namespace

void registerFamilyRoutines(ServerCatalog& catalog) {
    catalog.addProcedure(QStringLiteral("USP_SEL_TiposBeneficiarios"), beneficiaryTypes);
    catalog.addProcedure(QStringLiteral("USP_SEL_ReporteEspeciaBenefi_FILTER"), specialBeneficiaries);
}

}  // namespace schema
