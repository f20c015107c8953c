/*
 * Collects everything the liquidation screen needs before it can show, and decides whether it
 * opens. The database reads are queued and sent together, then their answers are examined one by
 * one in a fixed order, so the first failing check decides which refusal the user sees. Answers go
 * partly into the context and partly into a SetupReads, from which the switches are computed at
 * the end. A refusal resets the context and leaves opened false, so callers must test the result
 * before using the context.
 */
#include "LiquidationOpening.h"

#include "checks/LiquidationChecks.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/AccruedInterestProbe.h"
#include "services/ErrorLog.h"
#include "services/ProductSwitches.h"

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kSystem = QStringLiteral("Mensaje del sistema");

// The reads of the opening, in the order the screen takes their answers.
enum Read {
    // These values index the cursors, the statements and the position table in open, so ReadCount
    // must stay last: it gives their size.
    RestrictedAccounts,
    BankAccounts,
    MemberParams,
    TransitAccount,
    FlexibleDates,
    LocalCurrency,
    MovementTypes,
    PdfParams,
    PayrollParams,
    AdjustTerm,
    TermAdjustment,
    OptionRow,
    ReadCount
};

// The bank accounts within the user's scope: every account while bactasusua is empty,
// else only the user's. Lower-case names, so that both engines answer alike.
const char* const kBankAccounts =
    "SELECT a.cctabancar AS cctabancar, b.cnombbanca AS cnombbanca, a.ccodibanca AS ccodibanca,"
    " a.nsaldactu AS nsaldactu, a.ccuentacon AS ccuentacon, a.nmontosobr AS nmontosobr, a.ccontorden AS ccontorden,"
    " a.cformconti AS cformconti, a.csobregira AS csobregira, a.cgenasicon AS cgenasicon, a.ctipasient AS ctipasient,"
    " a.nconsecndb AS nconsecndb, a.cemicomndb AS cemicomndb, b.cescogeban AS cescogeban, a.nconseorde AS nconseorde,"
    " a.nconseccks AS nconseccks"
    " FROM bactasbanc a JOIN bainstbanc b ON b.ccodibanca = a.ccodibanca"
    " WHERE NOT EXISTS (SELECT 1 FROM bactasusua)"
    " OR a.cctabancar IN (SELECT u.cctabancar FROM bactasusua u WHERE u.ccodigousu = ?)"
    " ORDER BY a.cctabancar";

// No rows and a null or blank value all come out as empty text, so callers cannot tell them apart.
QString firstText(const Cursor& c) { return c.isEmpty() ? QString() : c.value(0, 0).toString().trimmed(); }

// Returns -1 when the column is absent; callers must test it before using it as an index.
int columnAnyCase(const Cursor& c, const QString& column) {
    for (int i = 0; i < c.columnCount(); ++i)
        if (c.columns()[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString pdfFolderMessage() {
    return s("No existe la ruta de salida para guardar los archivos PDF ") + u'\n' +
           s("en los parámetros de asociados. El proceso será cancelado");
}

}  // namespace

LiquidationRoutines LiquidationRoutines::standard() {
    LiquidationRoutines r;
    r.fnc_getccuoperdev = [](Connection&) { return QStringLiteral("N"); };
    r.fnc_getautcuodeseta = [](Connection&, const QString&) { return QStringLiteral("N"); };
    // The full qualification is needed: inside this struct the bare name finds the data member,
    // not the free function.
    r.met_activar_cusafecliq = [](Connection& c) { return members::liquidation::met_activar_cusafecliq(c); };
    return r;
}

// Runs the same statement as the opening, with the user name trimmed in the same way, so both give
// the same scope.
bool LiquidationOpening::readBankAccounts(Connection& c, const QString& user, Cursor* out) {
    return c.execTolerant(s(kBankAccounts), {user.trimmed()}, out);
}

QString LiquidationOpening::parametersMissingMessage() {
    return s("No estan definidos los parámetros generales de clientes/asociados");
}

OpeningResult LiquidationOpening::open(const Installation& in, LiquidationContext& ctx) {
    ctx.reset();
    OpeningResult result;
    // Builds the result of an opening that stops. Empty text adds no message, so the form stays
    // closed silently, while notices gathered earlier are kept. The context is reset again because
    // the steps before may have filled part of it.
    auto refuse = [&](const QString& text, const QString& title) {
        if (!text.isEmpty()) result.messages.push_back({text, title, Dialogs::Icon::Stop});
        ctx.reset();
        return result;
    };

    // Every read at once; each answer is taken below where the opening asks it.
    Cursor cursors[ReadCount];
    // One slot per Read value; a slot whose SQL stays empty was not asked. The output pointers
    // refer to the local cursors, which therefore have to live until the answers are taken.
    std::vector<Connection::Statement> reads(ReadCount);
    auto ask = [&](Read r, const QString& sql, Params params = {}) {
        reads[r].sql = sql;
        reads[r].params = std::move(params);
        reads[r].out = &cursors[r];
    };
    const QString fromParams = s(" FROM asparamete");
    ask(RestrictedAccounts, s("SELECT cctabancar FROM bactasusua LIMIT 1"));
    ask(BankAccounts, s(kBankAccounts), {m_user.trimmed()});
    ask(MemberParams, s("SELECT *") + fromParams);
    ask(TransitAccount, s("SELECT cliqcuentr") + fromParams);
    ask(FlexibleDates, s("SELECT cfechaflex FROM crparametr"));
    ask(LocalCurrency, s("SELECT cmonelocal FROM coparametr"));
    ask(MovementTypes, s("SELECT cnombretip AS detalle, ccodmovimi FROM detipmovim WHERE coperadora = ? ORDER BY cnombretip, ccodmovimi"),
        {s("+")});
    // Client-specific reads are queued under a condition that the code taking the answer repeats;
    // the two must change together.
    if (in.isClient({"0272"})) ask(PdfParams, s("SELECT *") + fromParams);
    ask(PayrollParams, s("SELECT credoninte FROM plparametr"));
    if (in.isClient({"999"})) ask(AdjustTerm, s("SELECT cajuplazca") + fromParams);
    if (in.isClient({"0087"}) && in.hasColumn(s("asparamete"), s("cajusplazo"))) ask(TermAdjustment, s("SELECT cajusplazo") + fromParams);
    // The options of the application are the menu's (geopciones), named by screen.
    ask(OptionRow, s("SELECT cformasist FROM geopciones WHERE UPPER(TRIM(cformasist)) = ? LIMIT 1"), {s("ASFPLIQASO")});
    std::vector<Connection::Statement> asked;
    // Maps each Read to its place in the shortened list, or -1 when not asked. If the three
    // conditional reads are left out, nine statements go out: PayrollParams, value 8, sits at
    // place 7 and OptionRow, value 11, at place 8.
    std::vector<int> where(ReadCount, -1);
    for (int r = 0; r < ReadCount; ++r)
        if (!reads[size_t(r)].sql.isEmpty()) {
            where[size_t(r)] = int(asked.size());
            asked.push_back(reads[size_t(r)]);
        }
    m_conn.readTogether(asked);
    // A failed read keeps its statement and the engine's text in the error log for support.
    auto ok = [&](Read r) {
        // A read that was not asked counts as not ok but leaves no entry in the log.
        if (where[r] < 0) return false;
        const Connection::Statement& st = asked[size_t(where[r])];
        if (!st.ok) errorlog::record(QStringLiteral("asfpliqaso"), st.sql, st.error);
        return st.ok;
    };

    SetupReads sr;
    // The main form's load: the accounts and the member parameters.
    if (!ok(RestrictedAccounts)) return refuse({}, {});
    // One row in the table, for whichever user, means accounts are restricted; this is the same
    // test the account query makes with NOT EXISTS.
    sr.accountsRestricted = !cursors[RestrictedAccounts].isEmpty();
    if (!ok(BankAccounts)) return refuse(s("Se produjo una inconsistencia al seleccionar las cuentas bancarias"), s("Mensaje"));
    ctx.curctasbanc = cursors[BankAccounts];
    if (!ok(MemberParams))
        return refuse(s("No se pudo leer la tabla de parámetros generales de clientes/asociados"), kSystem);
    // Without the parameters every later step would read the custody pairs, accounts and
    // movement types as empty and settle wrongly: the screen does not open.
    if (cursors[MemberParams].isEmpty()) return refuse(parametersMissingMessage(), kSystem);
    ctx.cur_paramsocios = cursors[MemberParams];
    // Keys are lower-cased because engines differ in the case of column names. Just the first row
    // is taken, and the check above guarantees that it exists.
    for (int c = 0; c < ctx.cur_paramsocios.columnCount(); ++c)
        sr.memberParams.insert(ctx.cur_paramsocios.columns()[c].toLower(), ctx.cur_paramsocios.value(0, c).toString().trimmed());

    // The main form's initialisation.
    if (in.isClient({"0094"})) {
        // Neither an opening nor a refusal: opened stays false and no message is added, so the
        // caller has to look at replacedBy. The checks above still come first and can refuse this
        // client too.
        result.replacedBy = s("ASFPLIQAS4");
        ctx.reset();
        return result;
    }
    if (!ok(TransitAccount))
        return refuse(s("Inconsistencia al consulta el parametro liquidacion contra cuenta transitoria"), s("Mensaje"));
    sr.cliqcuentr = firstText(cursors[TransitAccount]);
    // A failed read does not stop the opening; cfechaflex keeps its initial value and goes on to
    // the probe in that state.
    if (ok(FlexibleDates)) sr.cfechaflex = firstText(cursors[FlexibleDates]);
    const QString accruedNotice = probeAccruedInterest(in, sr.cfechaflex).notice;
    // This notice does not stop the opening. It is stored before later checks run, so it precedes
    // the text of a refusal that follows.
    if (!accruedNotice.isEmpty()) result.messages.push_back({accruedNotice, kSystem, Dialogs::Icon::Stop});
    sr.fiscalPlanLogic = func_activa_logicplanfiscal();

    // The screen's initialisation.
    if (in.isClient({"0020"}) && in.hasProcedure(s("Usp_Ins_RegistroCargosAplicados_Filter")))
        ctx.cur_cargosnoplani.emplace(unplannedChargeColumns());
    if (!ok(LocalCurrency)) return refuse(s("No esta definida la moneda local del sistema"), kSystem);
    ctx.values.vpbc_cmonelocal = firstText(cursors[LocalCurrency]);
    if (!ok(MovementTypes)) return refuse(s("No existe el tipo de movimiento para el sobrante de productos"), m_caption);
    ctx.curdetipmovi999 = cursors[MovementTypes];
    // Must match the condition that queued PdfParams; otherwise ok would answer false and the
    // client would be refused.
    if (in.isClient({"0272"})) {
        const Cursor& params = cursors[PdfParams];
        const int folder = columnAnyCase(params, s("crutasalid"));
        if (!ok(PdfParams) || folder < 0)
            return refuse(s("Problemas al verificar información en los Parámetros de Asociados"), m_caption);
        // The row test comes first because value(0, folder) needs a row. A blank folder is refused
        // like a missing one.
        if (params.isEmpty() || params.value(0, folder).toString().trimmed().isEmpty())
            return refuse(pdfFolderMessage(), s("Mensaje del Sistema"));
        ctx.curparam = params;
    }
    // A failed read leaves the payroll parameter off.
    if (ok(PayrollParams)) ctx.Cur_Plparametr = cursors[PayrollParams];
    else ctx.Cur_Plparametr = Cursor({s("credoninte")});
    if (in.isClient({"999"})) {
        if (!ok(AdjustTerm)) return refuse(s("Inconsistencia al consultar el parámetro"), kSystem);
        sr.cajuplazca = firstText(cursors[AdjustTerm]);
    }
    // No client test is needed here: for clients where the read was not queued, ok is false and
    // cajusplazo stays untouched.
    if (ok(TermAdjustment)) sr.cajusplazo = firstText(cursors[TermAdjustment]);
    // The short circuit keeps the routine from being called for other clients.
    sr.cusafecliqActive = in.isClient({"0233"}) && m_routines.met_activar_cusafecliq(m_conn);
    if (in.hasProcedure(s("Fun_Gen_Getcplazorenu"))) {
        Cursor answer;
        // A failed call, a missing column or an empty answer leaves cplazorenu as it was and does
        // not refuse the opening.
        if (ServerCatalog::instance().call(m_conn, s("Fun_Gen_Getcplazorenu"), {}, &answer)) {
            const int at = columnAnyCase(answer, s("cplazorenu"));
            if (at >= 0 && !answer.isEmpty()) sr.cplazorenu = answer.value(0, at).toString().trimmed();
        }
    }
    if (in.isClient({"0362"})) {
        sr.ccuoperdev = m_routines.fnc_getccuoperdev(m_conn);
        sr.autcuodesetaLQA = m_routines.fnc_getautcuodeseta(m_conn, s("LQA"));
    }
    sr.optionRegistered = ok(OptionRow) && !cursors[OptionRow].isEmpty();

    // Runs last because it works on the finished SetupReads; a value set in sr after this line
    // would have no effect on the switches.
    result.setup = liquidationSetup(in, sr);
    // Even at this point the opening can be refused. The setup stays in the result, while the
    // context is cleared.
    if (!result.setup.missingReturnedProcedure.isEmpty())
        return refuse(missingProcedureMessage(result.setup.missingReturnedProcedure), kSystem);
    ctx.switches = result.setup.switches;
    // Set just here, after the last check, so no earlier return can report an open screen.
    result.opened = true;
    return result;
}

}  // namespace members::liquidation
