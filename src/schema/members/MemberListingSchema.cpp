#include "MemberListingSchema.h"
#include "ResignationSchema.h"

#include "schema/ColumnDef.h"
#include "schema/ServerCatalog.h"

#include <QSet>

namespace schema {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }

// A catalogue of code and description, keyed by its code.
Step catalogue(const char* table, const char* code, int codeWidth, const char* description) {
    return ensureTable(s(table), {text(s(code), codeWidth), text(s(description), 100)}, {s(code)});
}

// The member columns the listing's boxes print and its filters compare; those another
// migration laid down already are left as they are. The split name (capellido1, capellido2,
// cnombasoci) is not among them: its presence is what tells the screens an installation that
// keeps names split, so laying it down would empty every member's name where it is unfilled.
std::vector<ColumnDef> listedMemberColumns() {
    return {text(s("ccedulreal"), 20),  text(s("csexoasoci"), 1),   text(s("ccodigocat"), 10),
            text(s("ccodigoca2"), 10),  text(s("cemailasoc"), 100), text(s("cemailaso2"), 100),
            text(s("cebenefici"), 20),  text(s("cteletraba"), 10),  text(s("cteledomic"), 10),
            text(s("ctelecelul"), 10),  text(s("ccodgrupos"), 10),  text(s("ccodpuesto"), 10),
            text(s("ccodturnos"), 4),   text(s("ccodlinpro"), 4),   text(s("cidviazona"), 4),
            text(s("cidescolar"), 4),   text(s("cidviviend"), 4),   text(s("cnacionaso"), 4),
            flag(s("cfirmacusu")),      flag(s("casomarley")),      text(s("ccodsubdep"), 10),
            text(s("ctipocontr"), 4),   bigWhole(s("nafilianum")),  text(s("ccarnetreg"), 1),
            timestamp(s("dfecfircon")), text(s("ccodsubsid"), 3),   flag(s("cfirmgesli")),
            flag(s("cfirmlesms")),      whole(s("ncanthijos")),     flag(s("cvehicuaso")),
            text(s("ccodigomot"), 4)};
}

QString arg(const ServerCall& call, int i) { return int(call.args.size()) > i ? call.args[size_t(i)].toString().trimmed() : QString(); }

// Reads `select` (ending in "IN (") for the given members: a bounded number of ids per
// statement for a few members; for many, the whole table in one read (`whole`, the same
// columns and order) kept for the members given.
bool readForMembers(const ServerCall& call, const QString& select, const QString& whole, const QString& order, Cursor* out) {
    constexpr int kChunk = 500;
    constexpr int kWholeTable = 2000;
    QStringList ids;
    ids.reserve(qsizetype(call.args.size()));
    QSet<QString> seen;
    for (const Value& v : call.args) {
        const QString id = v.toString().trimmed();
        if (!seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    }
    Cursor rows;
    if (ids.size() > kWholeTable) {
        if (!call.conn.exec(whole + order, {}, &rows)) {
            if (call.message) *call.message = call.conn.lastError();
            return false;
        }
        if (out) {
            out->reset(rows.columns());
            for (int r = 0; r < rows.rowCount(); ++r)
                if (seen.contains(rows.value(r, 0).toString().trimmed())) out->append(std::move(rows.row(r)));
        }
        return true;
    }
    bool first = true;
    for (qsizetype at = 0; at < ids.size() || first; at += kChunk) {
        const QStringList part = ids.mid(at, kChunk);
        rows.reset({});
        if (!part.isEmpty()) {
            Params p;
            for (const QString& id : part) p.push_back(Value(id));
            QStringList marks(part.size(), s("?"));
            if (!call.conn.exec(select + marks.join(u',') + s(")") + order, p, &rows)) {
                if (call.message) *call.message = call.conn.lastError();
                return false;
            }
        }
        if (first && out) out->reset(rows.columns());
        first = false;
        if (out)
            for (const Cursor::Row& r : rows.rows()) out->append(r);
        if (part.isEmpty()) break;
    }
    return true;
}

// USP_SEL_ASO_ConsultaBeneficiAso_Filter (member ids...): the beneficiaries of the
// members given, one row each, with the member and the name cnombrfabe, by member and
// relative.
bool beneficiaries(const ServerCall& call) {
    Cursor rows;
    if (!readForMembers(call,
                        s("SELECT cidasociad, cnombrfabe FROM asfamibene WHERE cindibenef = 'S' AND cidasociad IN ("),
                        s("SELECT cidasociad, cnombrfabe FROM asfamibene WHERE cindibenef = 'S'"),
                        s(" ORDER BY cidasociad, cidfamiben"), &rows))
        return false;
    if (rows.columns().isEmpty()) rows.reset({s("cidasociad"), s("cnombrfabe")});
    if (call.out) *call.out = rows;
    return true;
}

// USP_SEL_ASO_ConsultaInfoAdicionalAso_Filter (member ids...): the family and
// beneficiary rows of the members given with the relative's personal condition and the
// spouse's name, sex and condition, by member and relative.
bool additionalInformation(const ServerCall& call) {
    Cursor rows;
    if (!readForMembers(call,
                        s("SELECT cidasociad, cidfamiben, ccondipers, csexoconyu, cnombconyu, ccondconyu"
                          " FROM asfamibene WHERE cidasociad IN ("),
                        s("SELECT cidasociad, cidfamiben, ccondipers, csexoconyu, cnombconyu, ccondconyu FROM asfamibene"),
                        s(" ORDER BY cidasociad, cidfamiben"), &rows))
        return false;
    if (rows.columns().isEmpty())
        rows.reset({s("cidasociad"), s("cidfamiben"), s("ccondipers"), s("csexoconyu"), s("cnombconyu"), s("ccondconyu")});
    if (call.out) *call.out = rows;
    return true;
}

// Fun_ObtenerPorcentajeEndeudamientoAsociado (member ids...): per member, the share of
// the net salary that its instalments take, as a percentage with two decimals (null when
// the member has no net salary): one row (cidasociad, Porcentaje) per member found.
bool indebtedness(const ServerCall& call) {
    Cursor rows;
    const QString quotas = s("SELECT m.cidasociad, m.nsalarione,"
                             " (SELECT COALESCE(SUM(d.nmtocuotas), 0) FROM dededucaso d WHERE d.cidasociad = m.cidasociad)"
                             " AS ncuotas FROM asmaestras m");
    if (!readForMembers(call, quotas + s(" WHERE m.cidasociad IN ("), quotas, s(" ORDER BY m.cidasociad"), &rows))
        return false;
    Cursor answer(QStringList{s("cidasociad"), s("porcentaje")});
    for (const Cursor::Row& r : rows.rows()) {
        const Decimal salary = r[1].toDecimal();
        const Decimal quotas = r[2].toDecimal();
        Value percent;
        if (salary > Decimal()) percent = Value((quotas * Decimal(100) / salary).rounded(2));
        answer.append({r[0], percent});
    }
    if (call.out) *call.out = answer;
    return true;
}

}  // namespace

std::vector<Step> memberListingSteps() {
    std::vector<Step> steps;
    steps.push_back(catalogue("asturnospr", "ccodturnos", 4, "cdetaturno"));
    steps.push_back(catalogue("aslineapro", "ccodlinpro", 4, "cdetalinpr"));
    steps.push_back(catalogue("asviazonas", "cidviazona", 4, "cdescriplu"));
    steps.push_back(catalogue("asescolari", "cidescolar", 4, "cdetallesc"));
    steps.push_back(catalogue("astipovivi", "cidviviend", 4, "cdescripci"));
    steps.push_back(catalogue("astipcontr", "ctipocontr", 4, "cdesccontr"));
    steps.push_back(ensureTable(s("assubsidio"),
                                {text(s("ccodsubsid"), 3), text(s("cdescripci"), 60), amount(s("nporcentaj"), 7, 2)},
                                {s("ccodsubsid")}));
    // The same record the credit area lays down for the custody availability.
    steps.push_back(ensureTable(s("ascategoas"),
                                {text(s("ccodigocat"), 10), text(s("cdescricat"), 60), text(s("ccodigoca2"), 10),
                                 text(s("cdescrica2"), 60)},
                                {s("ccodigocat")}));
    steps.push_back(ensureTable(s("asmaesinfo"),
                                {text(s("cidasociad"), 20), text(s("credsocia1"), 120), text(s("credsocia2"), 120),
                                 text(s("ccondipers"), 220)},
                                {s("cidasociad")}));
    steps.push_back(addColumns(s("asmaestras"), listedMemberColumns()));
    steps.push_back(memberHistoryCopyStep());
    steps.push_back(addColumns(s("asfamibene"), {text(s("ccondipers"), 100), text(s("cnombconyu"), 120),
                                                 text(s("csexoconyu"), 1), text(s("ccondconyu"), 100)}));
    return steps;
}

void registerMemberListingRoutines(ServerCatalog& catalog) {
    catalog.addProcedure(s("USP_SEL_ASO_ConsultaBeneficiAso_Filter"), beneficiaries);
    catalog.addProcedure(s("USP_SEL_ASO_ConsultaInfoAdicionalAso_Filter"), additionalInformation);
    catalog.addFunction(s("Fun_ObtenerPorcentajeEndeudamientoAsociado"), indebtedness);
}

}  // namespace schema
