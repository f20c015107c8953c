// The statements area: what the account statement reads of the member record and its
// catalogues where an older record lacks it. The member's sub-department and interest
// group, sex, e-mail address, emission code (whose last three characters are the
// anchor), telephones and key display switch; the sub-departments and interest groups
// themselves; what the statement run reads of each member's header. Every column the
// member master gains here reaches its history copy too.
#include "SchemaAreas.h"
#include "ColumnDef.h"
#include "members/ResignationSchema.h"
#include "ServerCatalog.h"
#include "statements/FormatRoutines.h"

#include <QDate>

namespace schema {

namespace {

QString s(const char* text) { return QString::fromLatin1(text); }

std::vector<Step> memberStatementSteps() {
    std::vector<Step> steps;
    steps.push_back(addColumns(s("asmaestras"),
                               {text(s("ccodsubdep"), 10), text(s("ccodgrupos"), 10), text(s("csexoasoci"), 1),
                                text(s("cemailasoc"), 100), text(s("cemisiones"), 20), text(s("cteletraba"), 10),
                                text(s("cextentrab"), 10), text(s("ctelecelul"), 15), text(s("cteledomic"), 10),
                                text(s("cmuestclav"), 1)}));
    steps.push_back(memberHistoryCopyStep());
    // The code takes the width of asmaestras.ccodsubdep; the lists offer them by name.
    steps.push_back(ensureTable(s("assubdepar"), {text(s("ccodsubdep"), 10), text(s("cnombsubde"), 60)},
                                {s("ccodsubdep")}));
    steps.push_back(ensureTable(s("asgrupinte"), {text(s("ccodgrupos"), 10), text(s("cnombgrupo"), 60)},
                                {s("ccodgrupos")}));
    return steps;
}

// What the run of a statement reads of each member beyond the member record: the
// delegate parameter and the delegates' holders, the salary history, the full name
// of a family record, the certificates' accounts and posts and a request's due date.
std::vector<Step> statementRunSteps() {
    std::vector<Step> steps;
    // One row: "S" makes the statement header carry the member's delegate.
    steps.push_back(ensureTable(s("asparadele"), {flag(s("cdelestcta"))}));
    steps.push_back(ensureTable(s("asdelegado"), {text(s("ccodtitular"), 20)}, {s("ccodtitular")}));
    steps.push_back(ensureTable(s("crsalarios"), {text(s("cidasociad"), 20), whole(s("nconsecut")), amount(s("nsalarione"))},
                                {s("cidasociad"), s("nconsecut")}));
    steps.push_back(addColumns(s("asfamibene"), {text(s("cnomfamcom"), 120)}));
    // The certificates' accounts and their posts, and a request's due date.
    steps.push_back(ensureTable(s("ivcuenpues"), {text(s("ccuepuesto"), 20), text(s("ccodpuesto"), 4)}, {s("ccuepuesto")}));
    steps.push_back(ensureTable(s("ivpuestbol"), {text(s("ccodpuesto"), 4), text(s("cdespuesto"), 60)}, {s("ccodpuesto")}));
    steps.push_back(addColumns(s("crsolicred"), {timestamp(s("dfechavenc"))}));
    return steps;
}


// What the screen adds to a member's statement: client 0004's income-tax row, client
// 0186's product groups with their members, and the pension contracts.
std::vector<Step> statementSupplementSteps() {
    std::vector<Step> steps;
    steps.push_back(ensureTable(s("asimpurent"), {amount(s("nrangoinic")), amount(s("nrangofina")), amount(s("nporcenimp"))}));
    steps.push_back(ensureTable(s("degrupded1"), {text(s("ccodigrupo"), 4), text(s("cdescripci"), 60), whole(s("cprioridad")),
                                                  text(s("cprefijo"), 10)},
                                {s("ccodigrupo")}));
    steps.push_back(ensureTable(s("dederemov1"), {text(s("ccodigrupo"), 4), text(s("ccoddeducc"), 10)},
                                {s("ccodigrupo"), s("ccoddeducc")}));
    // The members' pension contracts, their holders and plans.
    steps.push_back(ensureTable(s("aspensionc"),
                                {text(s("ccontratop"), 20), text(s("nidempresa"), 20), text(s("cidentific"), 20),
                                 text(s("ccodigopl"), 4), text(s("ccodmoneda"), 3), amount(s("nsaldoantp")),
                                 amount(s("nsaldoactp")), amount(s("naportesp")), amount(s("ninteresp")),
                                 amount(s("ntasainte")), amount(s("nretiropvc")), amount(s("ntraslapvc"))},
                                {s("ccontratop")}));
    steps.push_back(ensureTable(s("ascodpensi"), {text(s("nidempresa"), 20), text(s("cidasociad"), 20)}, {s("nidempresa")}));
    steps.push_back(ensureTable(s("astipoplap"), {text(s("ccodigopl"), 4), text(s("cdescripci"), 60)}, {s("ccodigopl")}));
    // A freeze of a member's availability on a line: its id, comment and date.
    steps.push_back(addColumns(s("crcongedis"), {text(s("cidbloqueo"), 20), text(s("ccomentari"), 250),
                                                 nullable(timestamp(s("dfeccongel")))}));
    return steps;
}

// What a member's statement shows of the member: its fax number (client 0100's format 38
// prints the member's contacts instead of the company's) and the two marks of its savings
// that client 0186's format 31 prints (over its savings, as a guarantee of its savings).
std::vector<Step> statementFormatSteps() {
    std::vector<Step> steps;
    steps.push_back(addColumns(s("asmaestras"), {text(s("ctelefofax"), 15), text(s("csobreahor"), 1), text(s("cgaranahor"), 1)}));
    steps.push_back(memberHistoryCopyStep());
    return steps;
}

// The installation's encoding of the printing-house statement files: "UTF-8" or
// "Windows-1252".
std::vector<Step> printingHouseSteps() {
    std::vector<Step> steps;
    steps.push_back(addColumns(s("gecompania"), {text(s("cencodimpr"), 12, s("UTF-8"))}));
    return steps;
}

// An index of crregitran laid on SQLite only.
bool sqliteIndex(Connection& c, const QString& name, const QStringList& columns, QString* error) {
    if (c.isPostgres()) return true;
    const Step index = ensureIndex(name, s("crregitran"), columns);
    if (c.exec(index.sql)) return true;
    if (error) *error = c.lastError();
    return false;
}

// The order in which the statement run reads a block's loan transactions (member,
// operation, day, sequence): on SQLite the movement mode's transaction lines and the
// summarised formats' loans read them through this index in that order, with no sort of
// the rows. PostgreSQL reads them through crregitran_posting and sorts each member's
// rows of a day as they come (an incremental sort); it would not use the index.
bool transactionOrderIndex(Connection& c, QString* error) {
    return sqliteIndex(c, s("crregitran_statement_lines"), {s("cidasociad"), s("cnumoperac"), s("dfetransac"), s("nnumconsec")},
                       error);
}

// The interest paid over each loan's life (the credits' figures sum it by member and
// operation for the block's loans): on SQLite this index answers the sum from its own
// entries, in the grouping's order, where the index by operation alone fetched every
// transaction's row (dozens of columns) and sorted the rows for the grouping.
// PostgreSQL keeps reading the rows by crregitran_operacion.
bool lifeInterestIndex(Connection& c, QString* error) {
    return sqliteIndex(c, s("crregitran_life_interest"), {s("cnumoperac"), s("cidasociad"), s("ninterescor")}, error);
}

}  // namespace

Area statementsArea() {
    Area a;
    a.name = QStringLiteral("statements");
    a.migrations.push_back({1, memberStatementSteps()});
    a.migrations.push_back({2, statementRunSteps()});
    a.migrations.push_back({3, statementSupplementSteps()});
    a.migrations.push_back({4, statementFormatSteps()});
    a.migrations.push_back({7, printingHouseSteps()});
    a.migrations.push_back({8, {}, transactionOrderIndex});
    a.migrations.push_back({9, {}, lifeInterestIndex});
    return a;
}

namespace {

// The complete years and months from `entry` to `today`.
QString timeSince(const QDate& entry, const QDate& today) {
    if (!entry.isValid() || today < entry) return QStringLiteral("0 años 0 meses");
    int months = (today.year() - entry.year()) * 12 + today.month() - entry.month();
    if (today.day() < entry.day()) --months;
    return QStringLiteral("%1 años %2 meses").arg(months / 12).arg(months % 12);
}

}  // namespace

// USP_Sel_Cobros_CargaGestionAso_Filter (member, credit line): the freezes of the member's
// availability on the line.
//
// Fun_CalcTiemIngr (member): one row, `Ingreso`, the member's time since its entry
// (asmaestras.dfechainga) to the server's date as "N años M meses", complete years and
// months; a member without an entry date has "0 años 0 meses". What the statement of
// client 0040 prints beside the entry date.
//
// USP_SEL_CALCULOENDEUDAMIENTO_FILTER (member): one row, `endeudamiento`, the instalments
// of the member's loans with a balance as a percentage of its salary (nsalarioas), two
// decimals; 0 without a salary. Client 0186's format 31 prints it.
void registerStatementsRoutines(ServerCatalog& catalog) {
    catalog.addFunction(QStringLiteral("Fun_CalcTiemIngr"), [](const ServerCall& call) {
        Cursor row;
        const bool ok = !call.args.empty() &&
                        call.conn.exec(QStringLiteral("SELECT dfechainga FROM asmaestras WHERE cidasociad = ?"), {call.args[0]}, &row);
        if (!ok) {
            if (call.message) *call.message = call.args.empty() ? QStringLiteral("Falta el asociado.") : call.conn.lastError();
            return false;
        }
        if (call.out) {
            *call.out = Cursor(QStringList{QStringLiteral("Ingreso")});
            call.out->append({timeSince(row.isEmpty() ? QDate() : row.value(0, 0).toDate(), QDate::currentDate())});
        }
        return true;
    });
    catalog.addProcedure(QStringLiteral("USP_SEL_CALCULOENDEUDAMIENTO_FILTER"), [](const ServerCall& call) {
        Cursor row;
        const bool ok = !call.args.empty() &&
                        call.conn.exec(QStringLiteral("SELECT m.nsalarioas, (SELECT SUM(p.ncuotapres) FROM crprestamo p"
                                                      " WHERE p.cidasociad = m.cidasociad AND p.nsaldocred > 0)"
                                                      " FROM asmaestras m WHERE m.cidasociad = ?"),
                                       {call.args[0]}, &row);
        if (!ok) {
            if (call.message) *call.message = call.args.empty() ? QStringLiteral("Falta el asociado.") : call.conn.lastError();
            return false;
        }
        Decimal share;
        if (!row.isEmpty() && !row.value(0, 0).isNull() && row.value(0, 0).toDecimal() > Decimal() && !row.value(0, 1).isNull())
            share = (row.value(0, 1).toDecimal() * Decimal(100) / row.value(0, 0).toDecimal()).rounded(2);
        if (call.out) {
            *call.out = Cursor(QStringList{QStringLiteral("endeudamiento")});
            call.out->append({share});
        }
        return true;
    });
    catalog.addProcedure(QStringLiteral("USP_Sel_Cobros_CargaGestionAso_Filter"), [](const ServerCall& call) {
        if (call.args.size() < 2) {
            if (call.message) *call.message = QStringLiteral("Faltan el asociado y la línea de crédito.");
            return false;
        }
        Cursor rows;
        const bool ok = call.conn.exec(QStringLiteral("SELECT cidbloqueo, ccomentari, dfeccongel, ccongetota, nmtocongel"
                                                      " FROM crcongedis WHERE cidasociad = ? AND ccodigolin = ?"
                                                      " ORDER BY cidbloqueo"),
                                       {call.args[0], call.args[1]}, &rows);
        if (!ok && call.message) *call.message = call.conn.lastError();
        if (ok && call.out) *call.out = rows;
        return ok;
    });
    registerStatementFormatRoutines(catalog);
}

}  // namespace schema
