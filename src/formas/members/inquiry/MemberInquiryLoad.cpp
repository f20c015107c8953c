/*
 * Reads and guards what the member inquiry needs when a member is accepted: the member's row with
 * names and bank account, the active notes, the access checks and the check of a member's key.
 * acceptSteps gives the order of the sequence for a client, and fullLoad runs accessRefusal itself
 * unless told that it was already done. User, working date, clock and installation come from one
 * Context, fixed at construction. Checks that decide on access refuse when their own query or
 * procedure fails, while reads that only add information fall back to a default or report failure.
 * credentialCheck keeps its count and lock in askeyfail, so they hold across workstations.
 */
#include "MemberInquiryLoad.h"

#include "core/Decimal.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Audit.h"
#include "services/GlobalState.h"
#include "services/Passwords.h"

#include <QSysInfo>

#include <algorithm>

namespace inquiry {

namespace {

const QString kConfidentialProcedure = QStringLiteral("USP_Sel_General_ValidUsuAsoConf_Filter");
// The caccioneje value that auditRefusal writes, the same for unknown, locked and wrong-key
// refusals; the detail text tells them apart.
const QString kLoginRefused = QStringLiteral("31");

// The member with the name of each of his catalogues' codes: a code without its catalogue
// row leaves the name empty and still gives the member's row. Each name is a subquery on
// its catalogue's key (every catalogue is keyed by that code, so it finds one row or none,
// as the join did) rather than a join: PostgreSQL then plans one table instead of eleven,
// whose join order search took about 1 ms of planning at each of an opening's first reads
// (its custom plans), more than the read itself.
const QString kFullLoadSql = QStringLiteral(
    "SELECT m.cidasociad, m.ccedulasoc, m.cnombrecom AS cnombreaso, m.dfechainga, m.dfechasali, m.crutafotoa,"
    " m.nsalarioas,"
    " COALESCE((SELECT ca.cnombconda FROM ascondasoc ca WHERE ca.ccondasoci = m.ccondasoci), '') AS cnombconda,"
    " COALESCE((SELECT it.cnombinsti FROM asinttrab it WHERE it.cinstasoc = m.cinstuasoc), '') AS cnombinsti,"
    " COALESCE((SELECT dv.cnombdivis FROM asdivision dv WHERE dv.cidivision = m.cidivision), '') AS cnombdivis,"
    " COALESCE((SELECT dp.cnombdepto FROM asdepartam dp WHERE dp.cinstdepto = m.cinstdepto), '') AS cnombdepto,"
    " COALESCE((SELECT pr.cnombprofe FROM asprofesia pr WHERE pr.cprofesaso = m.cprofesaso), '') AS cnombprofe,"
    " COALESCE((SELECT tp.cnombtipop FROM astipoplan tp WHERE tp.ctipoplani = m.ctipoplani), '') AS cnombtipop,"
    " COALESCE((SELECT cl.cnombcondl FROM ascondlabo cl WHERE cl.ccondlabor = m.ccondlabor), '') AS cnombcondl,"
    " COALESCE((SELECT fp.cnombforma FROM asformpago fp WHERE fp.cformapago = m.cformapago), '') AS cnombforma,"
    " COALESCE((SELECT dl.cnombreaso FROM asmaestras dl WHERE dl.cidasociad = m.ccoddelega AND m.ccoddelega <> ''), '')"
    " AS cnomdelega, m.ccondelega,"
    " COALESCE((SELECT cd.cnombconde FROM ascondeleg cd WHERE cd.ccondelega = m.ccondelega), '') AS cnombconde,"
    " m.cestasocio, m.nsalarione, m.cboletaing, m.cfirmletra"
    " FROM asmaestras m WHERE m.cidasociad = ?");

// Takes blanks off the end only; leading ones stay, where trimmed() would remove both.
QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

}  // namespace

// The stored name holds three fixed-width pieces of 12, 12 and 18 characters. "SOTO", padded to
// 12, "MORA", padded to 12, and "ANA" become "SOTO MORA ANA". A short text gives empty pieces and
// an empty one gives just the two separators, which is why fullLoad trims the result.
QString threePieceName(const QString& stored) {
    return rtrim(stored.mid(0, 12)) + u' ' + rtrim(stored.mid(12, 12)) + u' ' + rtrim(stored.mid(24, 18));
}

// The same cut as threePieceName, made by the database: SUBSTR counts from 1, so 1, 13 and 25 are
// the offsets 0, 12 and 24. Change both together. COALESCE is needed because || with a null makes
// the whole name null. The alias goes into the SQL as it stands, so it must be one written in the
// code.
QString threePieceNameSql(const QString& alias) {
    const QString name = QStringLiteral("COALESCE(%1.cnombreaso, '')").arg(alias);
    return QStringLiteral("RTRIM(SUBSTR(%1, 1, 12)) || ' ' || RTRIM(SUBSTR(%1, 13, 12)) || ' ' || RTRIM(SUBSTR(%1, 25, 18))")
        .arg(name);
}

// Gives an empty curasociado its shape after a failed load. The names and their order follow the
// select list of kFullLoadSql, so a column added there belongs here too.
const QStringList& memberColumns() {
    static const QStringList columns = {
        QStringLiteral("cidasociad"), QStringLiteral("ccedulasoc"), QStringLiteral("cnombreaso"),
        QStringLiteral("dfechainga"), QStringLiteral("dfechasali"), QStringLiteral("crutafotoa"),
        QStringLiteral("nsalarioas"), QStringLiteral("cnombconda"), QStringLiteral("cnombinsti"),
        QStringLiteral("cnombdivis"), QStringLiteral("cnombdepto"), QStringLiteral("cnombprofe"),
        QStringLiteral("cnombtipop"), QStringLiteral("cnombcondl"), QStringLiteral("cnombforma"),
        QStringLiteral("cnomdelega"), QStringLiteral("ccondelega"), QStringLiteral("cnombconde"),
        QStringLiteral("cestasocio"), QStringLiteral("nsalarione"), QStringLiteral("cboletaing"),
        QStringLiteral("cfirmletra")};
    return columns;
}

// The order matters: notes and the confidentiality check come before the load, the clients' extra
// figures between the load and the display, and the signature and card steps after it. Client 0011
// gets NoMember, Notes, Load, Show, Signature; client 0355 gets NoMember, Notes, Confidential,
// Load, Show.
std::vector<AcceptStep> acceptSteps(const Installation& in) {
    std::vector<AcceptStep> steps = {AcceptStep::NoMember, AcceptStep::Notes};
    if (in.isClient({"0035", "0355"})) steps.push_back(AcceptStep::Confidential);
    steps.push_back(AcceptStep::Load);
    if (in.isClient({"0143", "0180"})) steps.push_back(AcceptStep::PanelRatios);
    if (in.isClient({"0163"})) steps.push_back(AcceptStep::Liquidity);
    if (in.isClient({"0374"})) steps.push_back(AcceptStep::Statistics);
    steps.push_back(AcceptStep::Show);
    if (in.isClient({"0011"})) steps.push_back(AcceptStep::Signature);
    if (in.isClient({"0090"})) steps.push_back(AcceptStep::CardExpiry);
    return steps;
}

// The values are matched to Context's fields by position, so a change in the order of the fields
// must be repeated here. No clock is given, which makes now() ask the server.
MemberInquiryLoad::Context MemberInquiryLoad::Context::current() {
    const GlobalState& g = globals();
    return {Installation::current(), g.vpbc_codusuario.trimmed(), g.vpbc_nomusuario.trimmed(), g.vpbdfechahoy,
            g.vpbc_asociado.trimmed(), g.vpbcnomfor.trimmed()};
}

MemberInquiryLoad::MemberInquiryLoad(Connection& c, Context context) : m_conn(c), m_ctx(std::move(context)) {}

// The result becomes 0 only at the very end, when the member was found and the bank account could
// be read. Pass accessChecked as true only after accessRefusal has already let this same member
// through.
FullLoad MemberInquiryLoad::fullLoad(const QString& memberId, Cursor& curasociado, bool accessChecked) {
    FullLoad out;
    const QString id = memberId.trimmed();
    if (!accessChecked) {
        out.refusal = accessRefusal(id);
        // A refusal returns before curasociado is touched, so the cursor still holds what it held
        // before; callers must look at the refusal first.
        if (!out.refusal.isEmpty()) return out;
    }
    // The member and its default bank account (the first row when there are several) in
    // one round trip.
    Cursor rows, account;
    std::vector<Connection::Statement> reads{
        {kFullLoadSql, {id}, &rows},
        {QStringLiteral("SELECT COALESCE(b.cnombinstb, '') AS cnombinstb, a.cctabancas"
                        " FROM asctasbanc a JOIN asinstbanc b ON b.ccodbanca = a.ccodbanca"
                        " WHERE a.cidasociad = ? AND a.ccuentadef = 'S'"
                        " ORDER BY a.ccodbanca, a.cctabancas LIMIT 1"),
         {id}, &account, 0}};
    m_conn.readTogether(reads);
    // Without the member's row nothing else is of use. The cursor is emptied but keeps its
    // columns, so no earlier member remains in it.
    if (!reads[0].ok) {
        curasociado.reset(memberColumns());
        return out;
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The two names are treated differently: the member's comes complete and only loses its
        // trailing blanks, while the delegate's is still in its three fixed-width pieces and has
        // to be put together.
        rows.replace(r, QStringLiteral("cnombreaso"), rtrim(rows.value(r, QStringLiteral("cnombreaso")).toString()));
        rows.replace(r, QStringLiteral("cnomdelega"), threePieceName(rows.value(r, QStringLiteral("cnomdelega")).toString()).trimmed());
    }
    curasociado = std::move(rows);
    // Stands the cursor on the member's row, which the read of cestasocio below needs, as it names
    // no row.
    curasociado.first();
    if (curasociado.isEmpty()) return out;

    // The motive of the newest liquidation that was not reversed.
    if (curasociado.value(QStringLiteral("cestasocio")).toString().trimmed() == QLatin1String("L")) {
        // Only a member in state "L" has this label. The highest cconsectut counts as the newest,
        // and a failed or empty read just leaves the label unset and the load goes on.
        Cursor motive;
        if (m_conn.execTolerant(QStringLiteral("SELECT COALESCE(ml.cdescripli, '') FROM ascopaliqu l"
                                               " LEFT JOIN asmotivliq ml ON ml.ccodigomot = l.ccodigomot"
                                               " WHERE l.cidasociad = ? AND l.creversada <> 'S'"
                                               " ORDER BY l.cconsectut DESC LIMIT 1"),
                                {id}, &motive)
            && !motive.isEmpty())
            out.motiveLabel = QStringLiteral("Sale por ") + motive.value(0, 0).toString().trimmed();
    }

    if (!reads[1].ok) {
        // The motive query may have run since the two reads were sent, so the error of the account
        // read is put back on the connection for the caller. The member stays loaded in
        // curasociado although the result is not 0.
        m_conn.setLastError(reads[1].error, reads[1].errorIsOurs);
        return out;
    }
    out.bankRead = true;
    // No default account is a normal case with a text of its own, not a failure; otherwise the
    // bank's name and the account number are joined by a blank.
    out.bankAccount = account.isEmpty() ? texts::kNoDefault
                                        : account.value(0, 0).toString().trimmed() + u' '
                                              + account.value(0, 1).toString().trimmed();
    out.result = 0;
    return out;
}

// A clock in the context takes the place of the server's time, so lock periods can be run against
// a chosen moment.
QDateTime MemberInquiryLoad::now() const { return m_ctx.clock ? m_ctx.clock() : m_conn.serverNow(); }

// A failed read, a missing row and a value of 0 or less all give 15 minutes. Larger values are
// capped at a week: 20000 becomes 7 × 24 × 60 = 10080. The cap is applied before the conversion to
// int, so a huge setting cannot overflow.
int MemberInquiryLoad::lockMinutes() {
    constexpr int kDefaultMinutes = 15;
    Cursor r;
    if (!m_conn.execTolerant(QStringLiteral("SELECT nminbloqcl FROM geparamgen LIMIT 1"), {}, &r) || r.isEmpty())
        return kDefaultMinutes;
    const qint64 minutes = r.value(0, 0).toInt();
    return minutes > 0 ? int(std::min<qint64>(minutes, 7 * 24 * 60)) : kDefaultMinutes;
}

// Returns 0 when the key is accepted and 1 when it is refused. locked may be null; it is set to
// true both when the id was already locked and when this very failure locks it.
int MemberInquiryLoad::credentialCheck(const QString& memberId, const QString& key, bool* locked) {
    if (locked) *locked = false;
    const QString id = memberId.trimmed();
    // Only a member's id is counted and locked: text that names no member may be a key
    // typed into the wrong box, and is not kept.
    const bool known = !id.isEmpty()
                       && !m_conn.scalar(QStringLiteral("SELECT cidasociad FROM asmaestras WHERE cidasociad = ?"), {id}).isNull();
    // One reading of the time serves both to judge an existing lock and to set the end of a new
    // one.
    const QDateTime at = now();
    if (known) {
        Cursor lock;
        if (!at.isValid()
            || !m_conn.execTolerant(QStringLiteral("SELECT dbloqhast FROM askeyfail WHERE cidasociad = ?"), {id}, &lock)) {
            // A lock that cannot be read lets nobody through; the refusal costs what any does.
            passwords::verify(key, passwords::decoy());
            auditRefusal(id, known, false);
            return 1;
        }
        const QDateTime until = lock.isEmpty() ? QDateTime() : lock.value(0, 0).toDateTime();
        // A lock ending exactly now is already over. While it lasts even the right key is refused,
        // and the attempt is not counted, so trying again does not lengthen the lock.
        if (until.isValid() && until > at) {
            passwords::verify(key, passwords::decoy());
            if (locked) *locked = true;
            auditRefusal(id, known, true);
            return 1;
        }
    }
    if (passwords::checkMemberKey(m_conn, id, key)) {
        // A success removes the whole row, so earlier failures do not add up with later ones and
        // an expired lock leaves no trace.
        if (known) m_conn.execTolerant(QStringLiteral("DELETE FROM askeyfail WHERE cidasociad = ?"), {id});
        return 0;
    }
    // True only when the UPDATE below finds the count at the limit and changes a row.
    // lockMinutes() runs its own query while the parameters are being built, before the UPDATE, so
    // rowsAffected() speaks of the UPDATE; no other statement may come between those two.
    bool lockedNow = false;
    if (known) {
        // One statement counts the failure, so tries from several workstations add up.
        m_conn.execTolerant(QStringLiteral("INSERT INTO askeyfail (cidasociad, nfallidos) VALUES (?, 1)"
                                           " ON CONFLICT (cidasociad) DO UPDATE SET nfallidos = askeyfail.nfallidos + 1"),
                            {id});
        // The limit reached: the id is refused until the lock ends, and counts afresh then.
        lockedNow = m_conn.execTolerant(QStringLiteral("UPDATE askeyfail SET nfallidos = 0, dbloqhast = ?"
                                                       " WHERE cidasociad = ? AND nfallidos >= ?"),
                                        {at.addSecs(qint64(lockMinutes()) * 60), id, kMaxKeyFailures})
                    && m_conn.rowsAffected() > 0;
    }
    if (locked) *locked = lockedNow;
    auditRefusal(id, known, lockedNow);
    return 1;
}

// Writes one log row per refusal. An id that names no member is left out of both the row and the
// text. The outcome of the insert is not passed on, so a failed log entry does not alter the
// refusal.
void MemberInquiryLoad::auditRefusal(const QString& id, bool known, bool locked) {
    // The stamp is taken from the server even when the context has a clock; without a valid time
    // no row is written.
    const QDateTime stamp = m_conn.serverNow();
    if (!stamp.isValid()) return;
    QString host = QSysInfo::machineHostName().trimmed();
    if (host.isEmpty()) host = QStringLiteral("(sin nombre)");
    // Unknown is tested before locked, since only a known id can be locked.
    const QString detail = (!known   ? QStringLiteral("Ingreso de asociado rechazado, identificación desconocida. Estación: ")
                            : locked ? QStringLiteral("Ingreso de asociado rechazado, identificación bloqueada. Estación: ")
                                     : QStringLiteral("Ingreso de asociado rechazado. Estación: "))
                           + host;
    m_conn.execTolerant(QStringLiteral("INSERT INTO gebitacora (ccodusuari, cvaloranter, cdetallesi, dfechaapli,"
                                       " cidasociad, caccioneje, cformasist) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {m_ctx.user.left(10), QString(), detail, stamp, known ? id.left(20) : QString(), kLoginRefused,
                         m_ctx.screen.left(60)});
}

// True means the member may be opened. The check applies to client 0035 with the casoconfid column
// in place; for everyone else it passes at once. refusal may be null and is written only together
// with false.
bool MemberInquiryLoad::met_casoconfid(const QString& memberId, QString* refusal) {
    if (!m_ctx.installation.isClient({"0035"})
        || !m_ctx.installation.hasColumn(QStringLiteral("asmaestras"), QStringLiteral("casoconfid")))
        return true;
    // For a client that has the column, a missing procedure refuses the member and names the
    // script to run, rather than skipping the check.
    if (!m_ctx.installation.hasProcedure(kConfidentialProcedure)) {
        if (refusal)
            *refusal = QStringLiteral("Estimado Cliente: \n\nPor favor verifique los procedimientos almacenados del canje 5483, "
                                      "debido a que el sistema no esta completamente actualizado. \n\n"
                                      "Debe ejecutar el siguiente procedimiento almacenado: \n\n1. ")
                       + kConfidentialProcedure + QStringLiteral(".sql \n\n Por favor verifique. ");
        return false;
    }
    Cursor answer;
    QString error;
    if (!ServerCatalog::instance().call(m_conn, kConfidentialProcedure, {memberId.trimmed(), m_ctx.user}, &answer, &error)) {
        // A check that cannot run does not let the member through.
        if (refusal) *refusal = error + QStringLiteral("\n Por favor verifique. ");
        return false;
    }
    // The procedure answers with a text: blank lets the member through, anything else is the
    // reason shown to the user.
    const QString message = answer.value(0, QStringLiteral("cmensajein")).toString().trimmed();
    if (message.isEmpty()) return true;
    if (refusal) *refusal = message + QStringLiteral("\n Por favor verifique. ");
    return false;
}

// Falls back to 3 when the parameter cannot be read or has no row. "N" gives 2 and each other
// value, blank included, gives 1.
int MemberInquiryLoad::initialSearchOrder() {
    Cursor r;
    if (!m_conn.execTolerant(QStringLiteral("SELECT ctipobusca FROM asparamete LIMIT 1"), {}, &r) || r.isEmpty()) return 3;
    return r.value(0, 0).toString().trimmed() == QLatin1String("N") ? 2 : 1;
}

// Both accessRefusal and searchFilter ask this, so opening a member by id and listing members
// follow one rule. If the switch cannot be read the restriction applies; if it has no row, it does
// not.
bool MemberInquiryLoad::restrictsToUserEmployers() {
    if (!m_ctx.installation.isClient({"0355"})) return false;
    Cursor r;
    if (!m_conn.execTolerant(QStringLiteral("SELECT cformhabil FROM cabitacora WHERE cformopcio = ?"),
                             {QStringLiteral("frmbuscaasociad")}, &r))
        return true;
    return !r.isEmpty() && r.value(0, 0).toString().trimmed() == QLatin1String("S");
}

// An empty text means access is granted. The confidentiality check goes first, and its message is
// the one shown when it refuses.
QString MemberInquiryLoad::accessRefusal(const QString& memberId) {
    QString refusal;
    if (!met_casoconfid(memberId, &refusal)) return refusal;
    if (restrictsToUserEmployers()) {
        Cursor r;
        // Finds a row only when the member's employer is among those assigned to the user in
        // cainstxcaj. No row can also mean that there is no such member, hence the second query.
        const bool ok = m_conn.execTolerant(
            QStringLiteral("SELECT 1 FROM asmaestras m WHERE m.cidasociad = ? AND m.cinstuasoc IN"
                           " (SELECT x.cinstasoc FROM cainstxcaj x WHERE x.ccodusuaca = ?)"),
            {memberId.trimmed(), m_ctx.user}, &r);
        // A member who does not exist is left to the load, which finds nothing.
        const bool exists =
            !m_conn.scalar(QStringLiteral("SELECT cidasociad FROM asmaestras WHERE cidasociad = ?"), {memberId.trimmed()}).isNull();
        // A failed query refuses, as does an existing member outside the user's employers.
        if (!ok || (exists && r.isEmpty()))
            return QStringLiteral("El ") + m_ctx.memberWord
                   + QStringLiteral(" pertenece a una institución que no le fue asignada. \n Por favor verifique. ");
    }
    return {};
}

// Returns whether the read worked, not whether there are notes. The cursor is filled only on
// success and may be null when the caller needs just the answer. Notes whose type is missing from
// crtipaccge or not active are left out by the join.
bool MemberInquiryLoad::readNotes(const QString& memberId, Cursor* notes) {
    Cursor rows;
    // A note expiring on the working date still counts; one without expiry always does.
    const bool ok = m_conn.execTolerant(
        QStringLiteral("SELECT n.cidasociad, n.cconsmensa, n.ccodtipacc, n.dfechacrea, n.cdetallege, n.cidusuario,"
                       " n.dfechavenc FROM dedenotaso n JOIN crtipaccge k ON k.ccodtipacc = n.ccodtipacc"
                       " WHERE n.cidasociad = ? AND k.cactmensaj = 'S'"
                       " AND (n.dfechavenc IS NULL OR n.dfechavenc >= ?)"
                       " ORDER BY n.dfechacrea DESC, n.cconsmensa"),
        {memberId.trimmed(), m_ctx.workingDate.startOfDay()}, &rows);
    if (ok && notes) *notes = std::move(rows);
    return ok;
}

// The SQL is empty when no condition applies, so the caller must add its WHERE only when there is
// text. The conditions name asmaestras in full, so the query must use that table without an alias.
SqlFilter MemberInquiryLoad::searchFilter(bool activeOnly) {
    SqlFilter f;
    QStringList conditions;
    if (activeOnly) conditions << QStringLiteral("asmaestras.cestasocio = ''");
    if (restrictsToUserEmployers()) {
        conditions << QStringLiteral("asmaestras.cinstuasoc IN (SELECT x.cinstasoc FROM cainstxcaj x WHERE x.ccodusuaca = ?)");
        // Parameters are bound by position, so each must be added along with its own condition, in
        // the same order.
        f.params.push_back(m_ctx.user);
    }
    f.sql = conditions.join(QStringLiteral(" AND "));
    return f;
}

// Adds one row to asesconpau per call, with the member's name and employer as they are at that
// moment and the working date rather than the server's. False means the member was not found or
// one of the statements failed.
bool MemberInquiryLoad::met_estadisticas(const QString& memberId) {
    Cursor r;
    if (!m_conn.execTolerant(QStringLiteral("SELECT cnombrecom, cinstuasoc FROM asmaestras WHERE cidasociad = ?"),
                             {memberId.trimmed()}, &r)
        || r.isEmpty())
        return false;
    return m_conn.execTolerant(QStringLiteral("INSERT INTO asesconpau (cidasociad, cnombreaso, cinstuasoc, csusuarios,"
                                              " dfechacons) VALUES (?, ?, ?, ?, ?)"),
                               {memberId.trimmed(), r.value(0, 0).toString().trimmed(), r.value(0, 1).toString().trimmed(),
                                m_ctx.userName, m_ctx.workingDate});
}

QString MemberInquiryLoad::liquidityText(const QString& memberId) {
    const Value v = m_conn.scalar(QStringLiteral("SELECT nporcliqui FROM asmaestras WHERE cidasociad = ?"), {memberId.trimmed()});
    // A missing member and a null percentage both read as zero and give "0.00".
    return groupedAmount(v.isNull() ? Decimal() : v.toDecimal());
}

// Groups thousands with commas whatever the system's locale: 1234567.5 becomes "1234567.50" and
// then "1,234,567.50".
QString groupedAmount(const Decimal& amount) {
    QString digits = amount.toString(2);
    const bool negative = digits.startsWith(u'-');
    // The sign is set aside while the commas go in; left in place, "-123456" would come out as
    // "-,123,456".
    if (negative) digits.remove(0, 1);
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point);
    // Works from right to left, so a comma already inserted does not shift the places still to
    // come: for "1234567" they go in at 4 and then at 1. Stopping above 0 keeps "123" from getting
    // a comma in front.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u',');
    return (negative ? QStringLiteral("-") : QString()) + whole + fraction;
}

}  // namespace inquiry
