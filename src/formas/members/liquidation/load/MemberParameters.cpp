/*
 * Loads one member and his settlement parameters into the shared LiquidationContext, refusing with
 * a message when something needed is absent. A caller can get the reads ahead of time in two ways:
 * askWith adds them to its own batch and takeAnswers collects the outcomes, or firstReads builds
 * one combined statement and takeFirstReads splits its row. Either way the results wait in m_asked
 * and m_answers until met_traeasociado asks for them through read(), which queries the database
 * itself when nothing usable was kept. The context must already hold the member's id and the
 * general parameters before either path starts.
 */
#include "MemberParameters.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"

#include <algorithm>

namespace members::liquidation {

namespace {

// Decodes as UTF-8 because the messages below carry accented letters.
QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("asfpliqaso");

// The member with his descriptions, in curasmaestras' column order; a missing
// description leaves the member in place.
const char* const kMemberRow =
    "SELECT m.ccedulasoc, RTRIM(m.cnombrecom) AS cnombreaso, m.cteledomic, m.cteletraba, m.cformapago,"
    " m.dfechainga, m.dfechaingc, m.dfechasali, m.dfecharenu, m.cinstuasoc, m.ccondlabor, ca.cnombconda,"
    " cl.cnombcondl, cl.ccustofirme, cl.cperdesliq, cl.cpermmodif, cl.ccuenconta, fp.cnombforma, it.cnombinsti,"
    " m.cestasocio, m.cidasociad, m.cidivision, dv.cnombdivis, dp.cnombdepto, m.ccondasoci"
    " FROM asmaestras m"
    " LEFT JOIN ascondasoc ca ON ca.ccondasoci = m.ccondasoci"
    " LEFT JOIN ascondlabo cl ON cl.ccondlabor = m.ccondlabor"
    " LEFT JOIN asinttrab it ON it.cinstasoc = m.cinstuasoc"
    " LEFT JOIN asformpago fp ON fp.cformapago = m.cformapago"
    " LEFT JOIN asdivision dv ON dv.cidivision = m.cidivision"
    " LEFT JOIN asdepartam dp ON dp.cinstdepto = m.cinstdepto"
    " WHERE m.cidasociad = ? AND m.cestasocio IN (?, ?)";
// curasmaestras' columns: the first ones of the first reads' statement too.
constexpr int kMemberColumns = 25;
// This text and the credit one are used both for asking ahead and for reading on the spot. read()
// matches a kept answer by its parameters and not by its SQL, so the two uses must keep the same
// statement.
const char* const kChartSql = "SELECT ccodmoneda FROM cocatalogo WHERE ccuentacon = ?";
const char* const kCreditSql = "SELECT cfechaflex, cgenerarpr FROM crparametr";

// The member's first reads in one statement: his row whatever his status (n_listed says
// whether the liquidation takes it), in curasmaestras' columns and order, his payroll
// type's days (n_typed: the type exists) with the payroll's grace days, the parameters'
// liquidation account's currency (%1, where it is wanted) and the credit parameters. Each
// description of one column is a subquery on its catalogue's key rather than a join, so
// that PostgreSQL plans three tables instead of ten; a catalogue holding a key twice makes
// the statement fail, and the reads then go one by one.
const char* const kFirstReads =
    "SELECT m.ccedulasoc, RTRIM(m.cnombrecom) AS cnombreaso, m.cteledomic, m.cteletraba, m.cformapago,"
    " m.dfechainga, m.dfechaingc, m.dfechasali, m.dfecharenu, m.cinstuasoc, m.ccondlabor,"
    " (SELECT ca.cnombconda FROM ascondasoc ca WHERE ca.ccondasoci = m.ccondasoci) AS cnombconda,"
    " cl.cnombcondl, cl.ccustofirme, cl.cperdesliq, cl.cpermmodif, cl.ccuenconta,"
    " (SELECT fp.cnombforma FROM asformpago fp WHERE fp.cformapago = m.cformapago) AS cnombforma,"
    " (SELECT it.cnombinsti FROM asinttrab it WHERE it.cinstasoc = m.cinstuasoc) AS cnombinsti,"
    " m.cestasocio, m.cidasociad, m.cidivision,"
    " (SELECT dv.cnombdivis FROM asdivision dv WHERE dv.cidivision = m.cidivision) AS cnombdivis,"
    " (SELECT dp.cnombdepto FROM asdepartam dp WHERE dp.cinstdepto = m.cinstdepto) AS cnombdepto, m.ccondasoci,"
    " t.nnumerdias, t.ndiasxano, (SELECT g.ndias_mora FROM plparametr g LIMIT 1) AS ndias_mora,"
    " CASE WHEN t.ctipoplani IS NULL THEN 0 ELSE 1 END AS n_typed, CASE WHEN m.cestasocio IN (?, ?) THEN 1 ELSE 0 END"
    " AS n_listed, %1 (SELECT r.cfechaflex FROM crparametr r LIMIT 1) AS cfechaflex,"
    " (SELECT r.cgenerarpr FROM crparametr r LIMIT 1) AS cgenerarpr"
    " FROM asmaestras m LEFT JOIN ascondlabo cl ON cl.ccondlabor = m.ccondlabor"
    " LEFT JOIN astipoplan t ON t.ctipoplani = m.ctipoplani WHERE m.cidasociad = ?";

// A cursor of `columns` holding one row of `from`'s row 0 (by name), or none.
Cursor oneRowOf(const Cursor& from, const QStringList& columns, bool withRow) {
    // Without a row the cursor still has its column names, and `from` is not touched, so it may be
    // empty in that case.
    Cursor out(columns);
    if (!withRow) return out;
    Cursor::Row row;
    row.reserve(size_t(columns.size()));
    for (const QString& c : columns) row.push_back(from.value(0, c));
    out.append(std::move(row));
    return out;
}

// The same for `from`'s first `count` columns, taken by their place.
Cursor leadingRowOf(const Cursor& from, int count, bool withRow) {
    // Copying by place relies on the combined statement starting with the same 25 columns, in the
    // same order, as kMemberRow. A column added to one must be added to the other and to
    // kMemberColumns. With `withRow` true, `from` must have a row.
    Cursor out(from.columns().mid(0, count));
    if (!withRow) return out;
    const Cursor::Row& all = from.row(0);
    out.append(Cursor::Row(all.begin(), all.begin() + std::min<qsizetype>(count, qsizetype(all.size()))));
    return out;
}

}  // namespace

// The connection and the context are held by reference, so both must outlive this object.
MemberParameters::MemberParameters(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                                   QString memberWord)
    : m_conn(c), m_ctx(ctx), m_questions(std::move(questions)), m_in(std::move(in)), m_memberWord(std::move(memberWord)) {}

// Runs before each load because several of these values are filled only on some branches. A member
// without custody, for example, never assigns the custody products and would otherwise keep those
// of the member loaded before him.
void MemberParameters::clearFirstGroup() {
    LiquidationValues& v = m_ctx.values;
    for (QString* t : {&v.vpbc_cmoviliqui, &v.vpbc_cconcepliq, &v.vpbc_cmovicusor, &v.vpbc_cmovicusde, &v.vpbc_cprocusori,
                       &v.vpbc_cprocusdes, &v.vpbc_ccustofirme, &v.vpbn_cinstuasoc, &v.vpbc_ctipasient, &v.vpbc_cnombinsti,
                       &v.vpbc_ccodcon1, &v.vpbc_cconsectut, &v.vpbc_ccodcondls, &v.vpbc_cidivision, &v.vpbc_cnombdivis,
                       &v.vpbc_ccambliqut, &v.vpbc_ccuentaliq, &v.vpbc_monedaliq})
        t->clear();
    v.vpbc_cprocusor = {};
    v.vpbc_cprocusde = {};
}

// Returns false in all cases, so that a caller can show the message and leave in one statement.
bool MemberParameters::refuse(const QString& text, const QString& title, Dialogs::Icon icon) {
    m_questions.refuse(text, title, icon);
    return false;
}

QString MemberParameters::memberText(const char* column) const {
    return m_ctx.curasmaestras.value(0, QString::fromLatin1(column)).toString().trimmed();
}

// The order is id, first status, second status, as the placeholders of kMemberRow expect;
// firstReads picks them by index. Client 0087 repeats R so that the two-value IN list keeps its
// number of parameters. The same list is the key by which read() recognises a kept answer.
Params MemberParameters::memberRowParams() const {
    // Client 0087 settles resigned members only; the others also reload a liquidated one.
    return {m_ctx.values.vpbc_cidasociad.trimmed(), s("R"), m_in.isClient({"0087"}) ? s("R") : s("L")};
}

// The statements added here point into m_answers, so this object must stay alive and in place
// until the caller has run them.
void MemberParameters::askWith(std::vector<Connection::Statement>& reads, int needs) {
    auto ask = [&](Read r, const char* sql, Params params) {
        // The position is taken before the push, so it is the index this statement will have: with
        // two reads already in the vector, the member's row gets 2. takeAnswers relies on it, so
        // the caller must not reorder or remove the reads. The parameters are copied here before
        // the next line moves them.
        m_asked[r] = Asked{reads.size(), params, std::nullopt};
        Connection::Statement st{s(sql), std::move(params), &m_answers[r]};
        st.needsRowsOf = needs;
        reads.push_back(std::move(st));
    };
    ask(MemberRow, kMemberRow, memberRowParams());
    if (chartWithFirstReads()) ask(Chart, kChartSql, {m_ctx.memberParameter(s("ccuentaliq"))});
    ask(Credit, kCreditSql, {});
}

// When cusactains is S the account comes from the employer, who is known only after the member's
// row is read, so its currency can't be asked for in advance.
bool MemberParameters::chartWithFirstReads() const { return m_ctx.memberParameter(s("cusactains")) != u"S"; }

Connection::Statement MemberParameters::firstReads(Cursor* out) const {
    const bool chart = chartWithFirstReads();
    const Params member = memberRowParams();
    // Parameters follow the placeholders' order in the text, not their importance: the two
    // statuses of n_listed, then the account if the %1 subquery is present, then the id in the
    // WHERE. With the account this gives R, L, account, id; without it R, L, id.
    Params params{member[1], member[2]};
    if (chart) params.push_back(m_ctx.memberParameter(s("ccuentaliq")));
    params.push_back(member[0]);
    return {s(kFirstReads).arg(chart ? s("(SELECT k.ccodmoneda FROM cocatalogo k WHERE k.ccuentacon = ?) AS c_chartcur,") : QString()),
            std::move(params), out};
}

void MemberParameters::takeFirstReads(const Connection::Statement& read, Cursor& days) {
    const Cursor& row = *read.out;
    // The id travels with the days, and a member whose payroll type isn't in the catalogue yields
    // no row here even though his own row was found.
    days = oneRowOf(row, {s("nnumerdias"), s("ndiasxano"), s("ndias_mora"), s("cidasociad")},
                    !row.isEmpty() && row.value(0, s("n_typed")).toInt() == 1);
    // With no member nothing is kept, so met_traeasociado makes its own read and refuses him
    // there.
    if (row.isEmpty()) return;
    const auto keep = [&](Read r, Params params, Cursor answer) {
        Connection::Statement st{read.sql, params, nullptr};
        // One statement answered for all the reads, so each is marked as succeeded. The position 0
        // below has no use, since the answer is stored at once.
        st.ok = true;
        m_asked[r] = Asked{0, std::move(params), st};
        m_answers[r] = std::move(answer);
    };
    // A member with another status is kept as an empty cursor, which makes met_traeasociado refuse
    // him without a second query.
    keep(MemberRow, memberRowParams(), leadingRowOf(row, kMemberColumns, row.value(0, s("n_listed")).toInt() == 1));
    // The condition must give the same result as it did in firstReads, because c_chartcur is a
    // column of the row only then.
    if (chartWithFirstReads()) {
        keep(Chart, {m_ctx.memberParameter(s("ccuentaliq"))}, Cursor({s("ccodmoneda")}));
        // An account missing from the catalogue arrives as a row with a null currency instead of
        // no row; takeLiquidationAccount turns both into an empty text.
        m_answers[Chart].append(Cursor::Row{row.value(0, s("c_chartcur"))});
    }
    // Likewise an empty parameters table gives a row of nulls, which leads to N for the accrual
    // just as no row does.
    keep(Credit, {}, oneRowOf(row, {s("cfechaflex"), s("cgenerarpr")}, true));
}

void MemberParameters::takeAnswers(const std::vector<Connection::Statement>& reads) {
    for (std::optional<Asked>& a : m_asked)
        if (a && a->at < reads.size()) a->answer = reads[a->at];
}

bool MemberParameters::read(Read r, const QString& sql, const Params& params, Cursor& out) {
    std::optional<Asked>& asked = m_asked[r];
    // If the member or the account changed after the reads were asked for, the parameters differ
    // and the kept answer is dropped in favour of a fresh query.
    if (asked && asked->answer && asked->params == params) {
        const Connection::Statement answer = *asked->answer;
        // An answer serves once, so loading the same member again reads current data. It is copied
        // first because the reset destroys it.
        asked.reset();
        out = m_answers[r];
        if (answer.ok) return true;
        // The read ran earlier, among the caller's statements, so the log takes the SQL and error
        // stored with it and not the connection's latest ones.
        errorlog::record(kScreen, answer.sql, answer.error);
        return false;
    }
    asked.reset();
    if (m_conn.exec(sql, params, &out)) return true;
    errorlog::recordLast(kScreen, m_conn);
    return false;
}

bool MemberParameters::met_traeasociado() {
    clearFirstGroup();
    Cursor member;
    read(MemberRow, s(kMemberRow), memberRowParams(), member);
    if (member.isEmpty())
        return refuse(s("El ") + m_memberWord.trimmed() + s(" no existe o no se hizo la renuncia en el sistema "), s("Mensaje del sistema"));
    // Assigned only once a row is known to exist, and before the lines below, since memberText
    // reads from this cursor.
    m_ctx.curasmaestras = member;

    LiquidationValues& v = m_ctx.values;
    const bool liquidated = memberText("cestasocio") == u"L";
    v.vpbc_cnombinsti = memberText("cnombinsti");
    v.vpbn_cinstuasoc = memberText("cinstuasoc");
    v.vpbc_cnombdepto = memberText("cnombdepto");
    v.vpbc_ccondasoci = memberText("ccondasoci");
    v.vpbc_cnombconda = memberText("cnombconda");
    v.vpbc_ccodcon1 = v.vpbc_ccodcondls = memberText("ccondlabor");
    v.vpbc_cnombcondl = memberText("cnombcondl");
    v.vpbc_cidivision = memberText("cidivision");
    v.vpbc_cnombdivis = memberText("cnombdivis");
    // N for a liquidated member keeps takeCustody from treating him as a custody case, whatever
    // his labour condition says.
    v.vpbc_ccustofirme = liquidated ? s("N") : memberText("ccustofirme");
    v.vpbc_cperdesliq = m_ctx.curasmaestras.value(0, s("cperdesliq")).toString();
    v.vpbd_dfechainga = m_ctx.curasmaestras.value(0, s("dfechainga")).toDate();
    v.vpbd_dfechaingc = m_ctx.curasmaestras.value(0, s("dfechaingc")).toDate();
    v.vpbd_dfecharenu = m_ctx.curasmaestras.value(0, s("dfecharenu")).toDate();

    v.vpbc_ccomenliq1 = m_ctx.memberParameter(s("ccomenliq1"));
    v.vpbc_ccomenliq2 = m_ctx.memberParameter(s("ccomenliq2"));
    v.vpbc_cconcepliq = m_ctx.memberParameter(s("cconcepliq"));
    v.vpbc_ctipasient = m_ctx.memberParameter(s("ctipasient"));
    v.vpbc_ccambliqut = m_ctx.memberParameter(s("ccambliqut"));
    // Needs vpbn_cinstuasoc, set above, to find the employer's account. In the same way
    // takeCustody further down needs vpbc_ccustofirme and vpbc_ccambliqut.
    if (!takeLiquidationAccount()) return false;

    v.vpbc_cmoviliqui = m_ctx.memberParameter(s("cmoviliqui"));
    v.vpbc_cconsectut = m_ctx.memberParameter(s("cconsliqui"));
    v.vpbc_cprosalsob = m_ctx.memberParameter(s("cprosalsob"));
    if (!takeCustody()) return false;

    // Whether the credits accrue interest. A failed read refuses the member: every later
    // step would otherwise work with an undecided value.
    Cursor credit;
    if (!read(Credit, s(kCreditSql), {}, credit)) {
        return refuse(s("Se produjo una inconsistencia al consultar los parámetros de crédito."), s("Mensaje del Sistema"));
    }
    // Both flags must be S: S with N, or S with a blank, gives N.
    const bool accrues = !credit.isEmpty() && credit.value(0, s("cfechaflex")).toString().trimmed() == u"S" &&
                         credit.value(0, s("cgenerarpr")).toString().trimmed() == u"S";
    v.vpbc_devengo = accrues ? s("S") : s("N");
    return true;
}

bool MemberParameters::takeLiquidationAccount() {
    LiquidationValues& v = m_ctx.values;
    v.vpbc_ccuentaliq = m_ctx.memberParameter(s("ccuentaliq"));
    if (m_ctx.memberParameter(s("cusactains")) == u"S") {
        Cursor employer;
        if (!m_conn.exec(s("SELECT ccuentacon FROM asinttrab WHERE cinstasoc = ?"), {v.vpbn_cinstuasoc}, &employer)) {
            errorlog::recordLast(kScreen, m_conn);
            return refuse(s("Se produjo una inconsistencia al consultar la base de batos"), s("Mensaje del Sistema"));
        }
        // No employer row and a blank account are treated alike and refused; the parameters'
        // account isn't used as a fallback.
        const QString account = employer.isEmpty() ? QString() : employer.value(0, s("ccuentacon")).toString().trimmed();
        if (account.isEmpty())
            return refuse(s("Es necesario definir la cuenta contable de la institución para realizar la liquidación"),
                          s("Mensaje del Sistema"));
        v.vpbc_ccuentaliq = account;
    }
    Cursor chart;
    if (!read(Chart, s(kChartSql), {v.vpbc_ccuentaliq}, chart)) {
        return refuse(s("Se produjo una inconsistencia al Consultar la base de datos"), s("Mensaje del Sistema"));
    }
    // An account absent from the catalogue isn't refused: its currency is left empty.
    v.vpbc_monedaliq = chart.isEmpty() ? QString() : chart.value(0, s("ccodmoneda")).toString().trimmed();
    return true;
}

bool MemberParameters::takeCustody() {
    LiquidationValues& v = m_ctx.values;
    const bool custody = v.vpbc_ccustofirme == u"C";
    const bool toAccount = v.vpbc_ccambliqut == u"S";
    // Either case moves money between products, so both movement types are required; with neither,
    // the custody values stay as clearFirstGroup left them.
    if (custody || toAccount) {
        v.vpbc_cmovicusor = m_ctx.memberParameter(s("cmovicusor"));
        if (v.vpbc_cmovicusor.isEmpty())
            return refuse(s("No ha definido el movimiento de origen custodia (parámetros generales)."), s("Control"));
        v.vpbc_cmovicusde = m_ctx.memberParameter(s("cmovicusde"));
        if (v.vpbc_cmovicusde.isEmpty())
            return refuse(s("No ha definido el movimiento de destino custodia (parámetros generales)."), s("Control"));
        if (m_ctx.switches.multiCustody()) {
            // Parameters are numbered from 1 and the arrays from 0, so cprocusor1 goes to element
            // 0 and cprocusor4 to element 3.
            for (int k = 0; k < 4; ++k) {
                v.vpbc_cprocusor[size_t(k)] = m_ctx.memberParameter(s("cprocusor%1").arg(k + 1));
                v.vpbc_cprocusde[size_t(k)] = m_ctx.memberParameter(s("cprocusde%1").arg(k + 1));
            }
        } else {
            // The origin read here is final only under custody C. When only vpbc_ccambliqut is S,
            // the assignment after this block replaces it with 0001, so that assignment has to
            // stay last; the destination is kept.
            v.vpbc_cprocusori = m_ctx.memberParameter(s("cprocusori"));
            v.vpbc_cprocusdes = m_ctx.memberParameter(s("cprocusdes"));
        }
    }
    // Sending the employer's contribution to the liquidation account: product 0001 is the origin.
    if (toAccount && !custody) v.vpbc_cprocusori = s("0001");
    return true;
}

}  // namespace members::liquidation
