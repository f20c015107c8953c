#include "LiquidationWriters.h"

#include "ColumnArrays.h"
#include "SettlementLines.h"

#include "services/SqlErrors.h"
#include "db/Connection.h"
#include "formas/members/liquidation/load/ProductSelection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/InstanceBalances.h"
#include "services/ProductMovementWriter.h"

#include "services/InlineRows.h"

#include <QTime>
#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

namespace members::liquidation {

namespace {

const QString kTitle = QStringLiteral("Mensaje del sistema");

QString memberRowText(const LiquidationContext& ctx, const char* column) {
    if (ctx.curasmaestras.isEmpty() || !ctx.curasmaestras.hasColumn(QString::fromLatin1(column))) return {};
    return ctx.curasmaestras.value(0, QString::fromLatin1(column)).toString().trimmed();
}

// The paid-out instances' update of `rows` instances, each named by its key and, where its
// check says so, by the balances the liquidation started from. Whether an instance's quota
// is reset (its product marked cponcerren, and unless the run holds the member resigned,
// the member's status read in the statement itself) is worked out once per named row in
// the materialised list: asked in the SET, the test ran once per column it resets.
const QString& paidOutSql(bool ofClaimed, size_t rows) {
    thread_local std::unordered_map<size_t, QString> kept[2];
    return inlinerows::textForRows(kept[ofClaimed ? 1 : 0], rows, [ofClaimed](size_t n) {
        const QString reset = ofClaimed
            ? QStringLiteral("EXISTS (SELECT 1 FROM decdeducci d WHERE d.ccoddeducc = column2 AND d.cponcerren = 'S')")
            : QStringLiteral("EXISTS (SELECT 1 FROM asmaestras m, decdeducci d WHERE m.cidasociad = column1 AND m.cestasocio = 'R'"
                             " AND d.ccoddeducc = column2 AND d.cponcerren = 'S')");
        QStringList columns;
        const QStringList names{QStringLiteral("s_member"),  QStringLiteral("s_product"),     QStringLiteral("s_number"),
                                QStringLiteral("s_principal"), QStringLiteral("s_interest"), QStringLiteral("s_capitalised"),
                                QStringLiteral("s_payments"), QStringLiteral("s_checkp"),    QStringLiteral("s_seenp"),
                                QStringLiteral("s_checki"),   QStringLiteral("s_seeni")};
        for (qsizetype k = 0; k < names.size(); ++k) columns << QStringLiteral("column%1 AS %2").arg(k + 1).arg(names[k]);
        const QString row = u'(' + QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
        return QStringLiteral("WITH t AS MATERIALIZED (SELECT %1, %2 AS s_reset FROM (VALUES %3) AS v)"
                              " UPDATE dededucaso SET nmtoprinci = nmtoprinci - s_principal, nmtointere = nmtointere - s_interest,"
                              " dfecultcap = s_capitalised, cnumepagos = s_payments,"
                              " nmtoporcen = CASE WHEN s_reset THEN 0 ELSE nmtoporcen END,"
                              " nmtocuotas = CASE WHEN s_reset THEN 0 ELSE nmtocuotas END FROM t"
                              " WHERE dededucaso.cidasociad = s_member AND dededucaso.ccoddeducc = s_product"
                              " AND dededucaso.cnumdeducc = s_number"
                              " AND (s_checkp = 0 OR dededucaso.nmtoprinci = s_seenp) AND (s_checki = 0 OR dededucaso.nmtointere = s_seeni)")
            .arg(columns.join(QStringLiteral(", ")), reset, QStringList(qsizetype(n), row).join(QStringLiteral(", ")));
    });
}

// PostgreSQL's paid-out instances' update of the claimed member's instances (bound once,
// his key's index seeking each named one), the named rows bound as one array a column
// (ColumnArrays.h): the per-row statement above with its member's column left out, the
// same comparisons (the texts as `text`, the amounts as `numeric`, the checks as
// `bigint`, the capitalisation as the bound stamp) and the same quota reset.
const QString kClaimedPaidOut = QStringLiteral(
    "WITH t AS MATERIALIZED (SELECT s_product, s_number, s_principal, s_interest, s_capitalised, s_payments, s_checkp,"
    " s_seenp, s_checki, s_seeni, EXISTS (SELECT 1 FROM decdeducci d WHERE d.ccoddeducc = s_product AND d.cponcerren = 'S')"
    " AS s_reset FROM unnest(?::text[], ?::text[], ?::numeric[], ?::numeric[], ?::timestamp[], ?::text[], ?::bigint[],"
    " ?::numeric[], ?::bigint[], ?::numeric[]) AS u(s_product, s_number, s_principal, s_interest, s_capitalised, s_payments,"
    " s_checkp, s_seenp, s_checki, s_seeni))"
    " UPDATE dededucaso SET nmtoprinci = nmtoprinci - s_principal, nmtointere = nmtointere - s_interest,"
    " dfecultcap = s_capitalised, cnumepagos = s_payments,"
    " nmtoporcen = CASE WHEN s_reset THEN 0 ELSE nmtoporcen END,"
    " nmtocuotas = CASE WHEN s_reset THEN 0 ELSE nmtocuotas END FROM t"
    " WHERE dededucaso.cidasociad = ? AND dededucaso.ccoddeducc = s_product AND dededucaso.cnumdeducc = s_number"
    " AND (s_checkp = 0 OR dededucaso.nmtoprinci = s_seenp) AND (s_checki = 0 OR dededucaso.nmtointere = s_seeni)");

// The paid-out instances' update on SQLite for instances paid out whole, all sharing the
// interest taken, its check, the capitalisation day and the payments count: `rows` of
// them named by key and by the principal listed, which the update takes whole (so the row
// is left at zero). The claimed member is bound once. Whether a quota is reset is asked of
// the products marked cponcerren, a list SQLite builds once for the statement from their
// own index (decdeducci_concerren).
const QString& wholePaidOutSql(size_t rows) {
    thread_local std::unordered_map<size_t, QString> kept;
    return inlinerows::textForRows(kept, rows, [](size_t n) {
        const QString reset = QStringLiteral("ccoddeducc IN (SELECT d.ccoddeducc FROM decdeducci d WHERE d.cponcerren = 'S')");
        return QStringLiteral("UPDATE dededucaso SET nmtoprinci = 0, nmtointere = nmtointere - ?, dfecultcap = ?, cnumepagos = ?,"
                              " nmtoporcen = CASE WHEN %1 THEN 0 ELSE nmtoporcen END,"
                              " nmtocuotas = CASE WHEN %1 THEN 0 ELSE nmtocuotas END"
                              " WHERE cidasociad = ? AND (? = 0 OR nmtointere = ?) AND (ccoddeducc, cnumdeducc, nmtoprinci) IN (VALUES %2)")
            .arg(reset, QStringList(qsizetype(n), QStringLiteral("(?, ?, ?)")).join(QStringLiteral(", ")));
    });
}

// A debit that takes all of the principal its instance was listed with.
bool paidOutWhole(const InstanceDebit& d) { return d.seenPrincipal && d.principal.rounded(2) == *d.seenPrincipal; }

constexpr size_t kPaidOutPart = 100;

}  // namespace

LiquidationWriters::LiquidationWriters(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions,
                                       Installation in, QDate workingDate, PostingGuard& guard, PostingInputs inputs)
    : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate), m_guard(guard),
      m_inputs(std::move(inputs)) {}

QString instanceBalanceChangedMessage(const InstanceKey& key, const Decimal& principalNow, const Decimal& interestNow,
                                      const Decimal& principalSeen, const Decimal& interestSeen) {
    return QString::fromUtf8("El saldo del producto %1-%2 del asociado %3 cambió desde que se calculó la liquidación (ahora %4 de"
                             " principal y %5 de interés, la liquidación partió de %6 y %7): se aplicó un movimiento en otra"
                             " estación. Vuelva a cargar el asociado; el proceso no será realizado.")
        .arg(key.ccoddeducc, key.cnumdeducc, key.cidasociad, principalNow.toString(2), interestNow.toString(2),
             principalSeen.toString(2), interestSeen.toString(2));
}

QString LiquidationWriters::balanceFailure(const InstanceKey& key, const QString& engineText) {
    return QStringLiteral("No se pudieron actualizar los saldos del producto %1 del asociado %2.\n").arg(key.shown(), key.cidasociad) +
           engineText;
}

int LiquidationWriters::fail(const QString& text) {
    m_problem = text;
    return -1;
}

QDateTime LiquidationWriters::stamped(const QDate& day) const {
    if (!m_stamp || m_stamp->date() != day) m_stamp = QDateTime(day, QTime::currentTime());
    return *m_stamp;
}

bool LiquidationWriters::isCustodyOrigin(const QString& product) const {
    const LiquidationValues& v = m_ctx.values;
    if (sameProductCode(product, v.vpbc_cprocusori)) return true;
    if (m_in.isClient({"0100"}) && memberRowText(m_ctx, "ccondlabor") == u"03" && sameProductCode(product, QStringLiteral("0003")))
        return true;
    if (m_ctx.switches.multiCustody())
        for (const QString& origin : v.vpbc_cprocusor)
            if (sameProductCode(product, origin)) return true;
    return false;
}

bool LiquidationWriters::isSingleCustodyDestination(const QString& product) const {
    return sameProductCode(product, m_ctx.values.vpbc_cprocusdes);
}

int LiquidationWriters::met_actualizadehistosoc(MovementValues m) {
    if (!m_guard.mayWrite(QStringLiteral("met_actualizadehistosoc"))) return fail(PostingGuard::refusedMessage(QStringLiteral("dehistosoc")));
    const InstanceKey key = m.instance.trimmed();
    LiquidationValues& v = m_ctx.values;

    // The custody destination keeps the interest balance of its latest movement that has
    // one, and the custody re-entry asks the server: both read, so the movements held so far
    // go first.
    const QString destination = m_ctx.memberParameter(QStringLiteral("cprocusdes"));
    const bool reentry = m_ctx.switches.prp_creingcust == u"S" && isSingleCustodyDestination(key.ccoddeducc);
    const bool reads = sameProductCode(key.ccoddeducc, destination) || reentry;
    if (reads && !flushMovements()) return -1;
    if (sameProductCode(key.ccoddeducc, destination)) {
        Cursor r;
        if (m_conn.execTolerant(QStringLiteral("SELECT nsaldinter FROM dehistosoc WHERE cidasociad = ? AND ccoddeducc = ?"
                                               " AND nsaldinter > 0 ORDER BY dfechamovi DESC LIMIT 1"),
                                {key.cidasociad, key.ccoddeducc}, &r) &&
            !r.isEmpty())
            m.interestBalance = r.value(0, 0).toDecimal().rounded(2);
    }

    const bool chargesOn = chargesSwitchOn(m_ctx, m_in);
    Decimal charges;
    if (chargesOn)
        for (const ProductCharge& c : m_ctx.curdecodcargo01.allRows())
            if (sameProductCode(c.ccoddeducc, key.ccoddeducc) && c.cnumdeducc.trimmed() == key.cnumdeducc) charges += c.nmontocargo;

    // A payment request: the bank account of the pay-out panel and the request's type,
    // kept for the movements that follow.
    if (v.vpbn_genera == 1) {
        if (v.vpbc_ctabancar.trimmed().isEmpty()) v.vpbc_ctabancar = m_inputs.cmbcuenta.trimmed();
        if (v.vpbc_tipodocum.trimmed().isEmpty()) v.vpbc_tipodocum = QStringLiteral("ORD");
    }

    // Custody re-entry: a custody applied at an earlier liquidation of the member.
    if (reentry) {
        Cursor r;
        QString message;
        if (!ServerCatalog::instance().call(m_conn, QStringLiteral("Usp_Sel_Asociados_ValidarRenuAsoc_Filter"),
                                            {key.cidasociad}, &r, &message)) {
            const QString text = QStringLiteral("Se produjo una inconsistencia al consultar la cantidad de renuncias aplicadas al asociado.");
            m_questions.refuse(text, kTitle, Dialogs::Icon::Stop);
            return fail(text);
        }
        if (!r.isEmpty() && r.hasColumn(QStringLiteral("cprocusdes")) &&
            r.value(0, QStringLiteral("cprocusdes")).toString().trimmed() == key.ccoddeducc) {
            m.principal = v.vpbn_nmtocusdesp.rounded(2);
            const Decimal earlier = r.hasColumn(QStringLiteral("nmtocusori")) ? r.value(0, QStringLiteral("nmtocusori")).toDecimal()
                                                                             : Decimal();
            m.principalBalance = (v.vpbn_nmtocusdesp + earlier).rounded(2);
        }
    }

    // Client 0233: the balance adds what the product list holds for the product by now.
    if (m_in.isClient({"0233"}))
        for (const LiquidationProduct& p : m_ctx.curdededucaso01.allRows())
            if (sameProductCode(p.ccoddeducc, key.ccoddeducc)) {
                m.principalBalance += p.nmtoprinci;
                break;
            }

    // Each pair built in its place: a braced list's elements could only be copied out.
    ProductMovementWriter::Named row;
    row.reserve(20);
    row.emplace_back(QStringLiteral("cidasociad"), key.cidasociad);
    row.emplace_back(QStringLiteral("ccoddeducc"), key.ccoddeducc);
    row.emplace_back(QStringLiteral("cnumdeducc"), key.cnumdeducc);
    row.emplace_back(QStringLiteral("nmontomovi"), m.principal.rounded(2));
    row.emplace_back(QStringLiteral("nintermovi"), m.interest.rounded(2));
    row.emplace_back(QStringLiteral("nnumconsec"), m.consecutive);
    row.emplace_back(QStringLiteral("dfechamovi"), m.date);
    row.emplace_back(QStringLiteral("ctipomovim"), m.type.trimmed());
    row.emplace_back(QStringLiteral("cstatusmov"), m.status);
    row.emplace_back(QStringLiteral("cusuarmovi"), m.user);
    row.emplace_back(QStringLiteral("nsaldprinc"), m.principalBalance.rounded(2));
    row.emplace_back(QStringLiteral("nsaldinter"), m.interestBalance.rounded(2));
    row.emplace_back(QStringLiteral("corigmovim"), m.origin);
    row.emplace_back(QStringLiteral("cmovianula"), m.annulled);
    row.emplace_back(QStringLiteral("cnumasient"), m.reference.trimmed());
    row.emplace_back(QStringLiteral("ctipasient"), m.entryType.trimmed());
    row.emplace_back(QStringLiteral("ctipodocum"), v.vpbc_tipodocum.trimmed());
    row.emplace_back(QStringLiteral("nnumdocume"), dayDocument && m.origin.trimmed() == u"03"
                                                       ? *dayDocument
                                                       : qint64(v.vpbc_numdocume.trimmed().toLongLong()));
    row.emplace_back(QStringLiteral("cctabancar"), v.vpbc_ctabancar.trimmed());
    if (chargesOn) row.emplace_back(QStringLiteral("nmtocargos"), charges.rounded(2));
    if (m_holding && !reads) {
        m_held.push_back({key, std::move(row)});
        return 1;
    }
    // The movement is sent ahead: nothing of the run waits for its answer, and whatever
    // reads it back goes through the connection, which sends the held writes first.
    QString message;
    if (!ProductMovementWriter::writeOneAhead(m_conn, row, &message)) return movementFailure(key, message);
    return 1;
}

int LiquidationWriters::movementFailure(const InstanceKey& key, const QString& message) {
    errorlog::recordLast(QStringLiteral("asfpliqaso"), m_conn);
    return fail(QStringLiteral("No se pudo registrar el movimiento del producto %1 del asociado %2.\n").arg(key.shown(), key.cidasociad) +
                message);
}

bool LiquidationWriters::flushMovements() {
    std::vector<HeldMovement> held = std::move(m_held);
    m_held.clear();
    if (held.empty()) return true;
    // The pass's movements name the same columns: one writer buffers them all and sends
    // them ahead together (the failure of a row's checks named by its product).
    QStringList columns;
    for (const auto& [name, value] : held.front().row) columns << name;
    ProductMovementWriter w(m_conn, columns);
    QString message;
    if (!w.isReady()) return movementFailure(held.front().key, w.problem()) > 0;
    for (const HeldMovement& h : held) {
        Params values;
        bool same = int(h.row.size()) == columns.size();
        for (size_t k = 0; same && k < h.row.size(); ++k) {
            same = h.row[k].first == columns[qsizetype(k)];
            values.push_back(h.row[k].second);
        }
        if (!same) {
            // Another column list: what was buffered goes first, then this one alone.
            if (!w.flush(&message)) return movementFailure(h.key, message) > 0;
            if (!ProductMovementWriter::writeOneAhead(m_conn, h.row, &message)) return movementFailure(h.key, message) > 0;
            continue;
        }
        if (!w.buffer(values, &message)) return movementFailure(h.key, message) > 0;
    }
    if (!w.flush(&message)) return movementFailure(held.front().key, message) > 0;
    return true;
}

QString LiquidationWriters::quotaReset() {
    // Read afresh at each call, in the statement itself: the member's status and the
    // product's cponcerren.
    static const QString resigned = QStringLiteral(
        "EXISTS (SELECT 1 FROM asmaestras m, decdeducci d WHERE m.cidasociad = dededucaso.cidasociad"
        " AND m.cestasocio = 'R' AND d.ccoddeducc = dededucaso.ccoddeducc AND d.cponcerren = 'S')");
    return QStringLiteral("nmtoporcen = CASE WHEN %1 THEN 0 ELSE nmtoporcen END,"
                          " nmtocuotas = CASE WHEN %1 THEN 0 ELSE nmtocuotas END").arg(resigned);
}

int LiquidationWriters::met_actualizadededucaso(const InstanceKey& rawKey, const Decimal& principal, const Decimal& interest,
                                                const QDate& lastCapitalisation, const QString& payments) {
    if (!m_guard.mayWrite(QStringLiteral("met_actualizadededucaso"))) return fail(PostingGuard::refusedMessage(QStringLiteral("dededucaso")));
    const InstanceKey key = rawKey.trimmed();
    QString also = QStringLiteral("dfecultcap = ?, cnumepagos = ?");
    Params values{QDateTime(lastCapitalisation.startOfDay()), payments.trimmed()};
    if (isSingleCustodyDestination(key.ccoddeducc)) {
        also += QStringLiteral(", dfechainic = ?");
        QDateTime now = m_conn.serverNow();
        if (!now.isValid()) now = QDateTime::currentDateTime();
        values.push_back(now);
    }
    also += QStringLiteral(", ") + quotaReset();

    if (!isCustodyOrigin(key.ccoddeducc)) {
        const InstanceBalances::After after = InstanceBalances(m_conn).add(key, principal, interest, {also, values});
        if (!after.ok) return fail(after.message == InstanceBalances::missingMessage(key) ? after.message
                                                                                  : balanceFailure(key, after.message));
        return 1;
    }
    // A custody origin is emptied: its principal and its interest both take the amounts
    // given, so the interest its movement moved does not stay behind as well.
    Params p{principal.rounded(2), interest.rounded(InstanceBalances::kInterestDecimals)};
    p.insert(p.end(), values.begin(), values.end());
    p.insert(p.end(), {key.cidasociad, key.ccoddeducc, key.cnumdeducc});
    if (!m_conn.exec(QStringLiteral("UPDATE dededucaso SET nmtoprinci = ?, nmtointere = ?, %1"
                                    " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?").arg(also),
                     p)) {
        errorlog::recordLast(QStringLiteral("asfpliqaso"), m_conn);
        return fail(balanceFailure(key, sqlErrorMessage(m_conn)));
    }
    if (m_conn.rowsAffected() != 1) return fail(InstanceBalances::missingMessage(key));
    return 1;
}

int LiquidationWriters::met_dededucaso(const InstanceKey& rawKey, const Decimal& principal, const Decimal& interest,
                                       const QDate& lastCapitalisation, const QString& payments) {
    if (!m_guard.mayWrite(QStringLiteral("met_dededucaso"))) return fail(PostingGuard::refusedMessage(QStringLiteral("dededucaso")));
    const InstanceKey key = rawKey.trimmed();
    // What the list shows is taken as it stands: the interest listed to the cent may
    // exceed the stored one by less than a cent, which stays as a (negative) residue.
    if (!m_conn.exec(QStringLiteral("UPDATE dededucaso SET nmtoprinci = nmtoprinci - ?, nmtointere = nmtointere - ?,"
                                    " dfecultcap = ?, cnumepagos = ?, %1"
                                    " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?").arg(quotaReset()),
                     {principal.rounded(2), interest.rounded(2), QDateTime(lastCapitalisation.startOfDay()), payments.trimmed(),
                      key.cidasociad, key.ccoddeducc, key.cnumdeducc})) {
        errorlog::recordLast(QStringLiteral("asfpliqaso"), m_conn);
        return fail(balanceFailure(key, sqlErrorMessage(m_conn)));
    }
    if (m_conn.rowsAffected() != 1) return fail(InstanceBalances::missingMessage(key));
    return 1;
}

int LiquidationWriters::met_dededucasoAll(const std::vector<InstanceDebit>& rows) {
    if (rows.empty()) return 1;
    if (!m_guard.mayWrite(QStringLiteral("met_dededucaso"))) return fail(PostingGuard::refusedMessage(QStringLiteral("dededucaso")));
    // Every instance the firm run's claimed member's: his status is known ("R", his row held
    // since the claim), so each row asks only its product's flag.
    bool ofClaimed = !m_ctx.claimedResigned.isEmpty();
    for (const InstanceDebit& d : rows) ofClaimed = ofClaimed && QStringView(d.key.cidasociad).trimmed() == m_ctx.claimedResigned;
    // The keys as the statement compares them (trimmed), sorted to find one named twice.
    std::vector<std::array<QStringView, 3>> keys;
    keys.reserve(rows.size());
    for (const InstanceDebit& d : rows)
        keys.push_back({QStringView(d.key.cidasociad).trimmed(), QStringView(d.key.ccoddeducc).trimmed(),
                        QStringView(d.key.cnumdeducc).trimmed()});
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) {
        // The statement would change an instance named twice once: one by one instead.
        for (const InstanceDebit& r : rows)
            if (met_dededucaso(r.key, r.principal, r.interest, r.lastCapitalisation, r.payments) < 1) return -1;
        return 1;
    }
    // On SQLite the claimed member's instances (one part's worth), each paid out whole, are
    // written by groups of one statement each (see wholePaidOutSql): the same rows, values
    // and refusals.
    if (ofClaimed && m_conn.isSqlite() && rows.size() <= kPaidOutPart && std::all_of(rows.begin(), rows.end(), paidOutWhole))
        return writeWholePaidOut(rows);
    // Each instance is named by its key alone, and no key twice, and, where the debit says
    // so, by the balances the liquidation was worked out from: a part that changes fewer
    // rows than it names leaves some key without a row, or a row holding other balances,
    // which a read of the part's keys then finds (the rows are not asked back from the
    // write: on SQLite RETURNING runs as a trigger for each row).
    for (size_t first = 0; first < rows.size(); first += kPaidOutPart) {
        const size_t n = std::min(kPaidOutPart, rows.size() - first);
        Params p = namedDebits(rows, first, n);
        // On PostgreSQL every row being the claimed member's, the member is bound once in
        // place of each row's: the planner then seeks each named instance through the key's
        // index, where joined with the rows' members it scanned every member's instances
        // (or, on the statistics of empty tables, matched each instance with every row).
        // Bound as one array a column (the rows' members left out), one text for any count.
        const bool memberSought = ofClaimed && m_conn.isPostgres();
        if (memberSought) {
            p = columnArrays(p, 11, 0, 0, 1);
            p.push_back(m_ctx.claimedResigned);
        }
        if (!m_conn.exec(memberSought ? kClaimedPaidOut : paidOutSql(ofClaimed, n), p)) {
            errorlog::recordLast(QStringLiteral("asfpliqaso"), m_conn);
            return fail(balanceFailure(rows[first].key.trimmed(), sqlErrorMessage(m_conn)));
        }
        if (size_t(m_conn.rowsAffected()) != n) return refuseUnwritten(rows, first, n);
    }
    return 1;
}

Params LiquidationWriters::namedDebits(const std::vector<InstanceDebit>& rows, size_t first, size_t n) {
    Params p;
    p.reserve(n * 11);
    // The instances share a few capitalisation days: each day's start is built once (a
    // local date-time works its zone's offset out each time it is built).
    QDate startDay;
    QDateTime start;
    for (size_t k = first; k < first + n; ++k) {
        const InstanceDebit& d = rows[k];
        const InstanceKey key = d.key.trimmed();
        if (k == first || d.lastCapitalisation != startDay) {
            startDay = d.lastCapitalisation;
            start = d.lastCapitalisation.startOfDay();
        }
        p.insert(p.end(), {key.cidasociad, key.ccoddeducc, key.cnumdeducc, d.principal.rounded(2), d.interest.rounded(2), start,
                           d.payments.trimmed(), d.seenPrincipal ? 1 : 0, d.seenPrincipal.value_or(Decimal()),
                           d.seenInterest ? 1 : 0, d.seenInterest.value_or(Decimal())});
    }
    return p;
}

int LiquidationWriters::writeWholePaidOut(const std::vector<InstanceDebit>& rows) {
    // The debits that share what the statement binds once, in the order first met.
    struct Group {
        Decimal interest;
        std::optional<Decimal> seenInterest;
        QDate day;
        QString payments;
        std::vector<size_t> debits;
    };
    std::vector<Group> groups;
    for (size_t k = 0; k < rows.size(); ++k) {
        const InstanceDebit& d = rows[k];
        const Decimal interest = d.interest.rounded(2);
        const QString payments = d.payments.trimmed();
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.interest == interest && g.seenInterest == d.seenInterest && g.day == d.lastCapitalisation && g.payments == payments;
        });
        if (g == groups.end()) g = groups.insert(groups.end(), Group{interest, d.seenInterest, d.lastCapitalisation, payments, {}});
        g->debits.push_back(k);
    }
    size_t written = 0;
    for (const Group& g : groups) {
        Params p{g.interest, g.day.startOfDay(), g.payments, m_ctx.claimedResigned, g.seenInterest ? 1 : 0,
                 g.seenInterest.value_or(Decimal())};
        p.reserve(6 + g.debits.size() * 3);
        for (const size_t k : g.debits) {
            const InstanceDebit& d = rows[k];
            p.insert(p.end(), {QStringView(d.key.ccoddeducc).trimmed().toString(), QStringView(d.key.cnumdeducc).trimmed().toString(),
                               d.principal.rounded(2)});
        }
        if (!m_conn.exec(wholePaidOutSql(g.debits.size()), p)) {
            errorlog::recordLast(QStringLiteral("asfpliqaso"), m_conn);
            return fail(balanceFailure(rows[g.debits.front()].key.trimmed(), sqlErrorMessage(m_conn)));
        }
        written += size_t(m_conn.rowsAffected());
    }
    // Short: told as the one statement for all of them tells it.
    return written == rows.size() ? 1 : refuseUnwritten(rows, 0, rows.size());
}

int LiquidationWriters::refuseUnwritten(const std::vector<InstanceDebit>& rows, size_t first, size_t n) {
    const auto named = [](const InstanceKey& k) {
        const InstanceKey t = k.trimmed();
        return t.cidasociad + u'|' + t.ccoddeducc + u'|' + t.cnumdeducc;
    };
    const QString names = QStringLiteral("s_member, s_product, s_number, s_principal, s_interest, s_capitalised, s_payments,"
                                         " s_checkp, s_seenp, s_checki, s_seeni");
    const QString keyMatch = QStringLiteral("dededucaso.cidasociad = s_member AND dededucaso.ccoddeducc = s_product"
                                            " AND dededucaso.cnumdeducc = s_number");
    {
        Cursor found;
        const QString listed = inlinerows::inlineRowsSql(names.split(QStringLiteral(", ")), n, QStringLiteral("t"));
        if (!m_conn.exec(QStringLiteral("SELECT dededucaso.cidasociad, dededucaso.ccoddeducc, dededucaso.cnumdeducc, dededucaso.nmtoprinci,"
                                        " dededucaso.nmtointere FROM dededucaso, %1 WHERE %2")
                             .arg(listed, keyMatch),
                         namedDebits(rows, first, n), &found)) {
            errorlog::recordLast(QStringLiteral("asfpliqaso"), m_conn);
            return fail(balanceFailure(rows[first].key.trimmed(), sqlErrorMessage(m_conn)));
        }
        std::map<QString, std::pair<Decimal, Decimal>> present;
        for (int k = 0; k < found.rowCount(); ++k)
            present[named(InstanceKey{found.value(k, 0).toString(), found.value(k, 1).toString(), found.value(k, 2).toString()})] = {
                found.value(k, 3).toDecimal(), found.value(k, 4).toDecimal()};
        // The read comes after the update: an instance it wrote holds the balances seen less
        // its debit, and is not the one that changed. The first instance that holds neither
        // is told; only where every changed one looks written (another station left the very
        // balances the debit would have) the first that differs from what was seen is told.
        const auto changed = [](const InstanceDebit& d, const std::pair<Decimal, Decimal>& now) {
            return (d.seenPrincipal && now.first != *d.seenPrincipal) || (d.seenInterest && now.second != *d.seenInterest);
        };
        const auto written = [](const InstanceDebit& d, const std::pair<Decimal, Decimal>& now) {
            return (!d.seenPrincipal || now.first == *d.seenPrincipal - d.principal.rounded(2)) &&
                   (!d.seenInterest || now.second == *d.seenInterest - d.interest.rounded(2));
        };
        const auto refuse = [&](const InstanceDebit& d, const std::pair<Decimal, Decimal>& now) {
            return fail(instanceBalanceChangedMessage(d.key.trimmed(), now.first, now.second, d.seenPrincipal.value_or(now.first),
                                                      d.seenInterest.value_or(now.second)));
        };
        for (size_t k = first; k < first + n; ++k) {
            const InstanceDebit& d = rows[k];
            const auto now = present.find(named(d.key));
            if (now == present.end()) return fail(InstanceBalances::missingMessage(d.key.trimmed()));
            if (changed(d, now->second) && !written(d, now->second)) return refuse(d, now->second);
        }
        for (size_t k = first; k < first + n; ++k)
            if (const auto now = present.find(named(rows[k].key)); changed(rows[k], now->second)) return refuse(rows[k], now->second);
    }
    return fail(InstanceBalances::missingMessage(rows[first].key.trimmed()));
}

bool LiquidationWriters::met_actintprod(const InstanceKey& key) {
    if (!m_guard.mayWrite(QStringLiteral("met_actintprod"))) {
        fail(PostingGuard::refusedMessage(QStringLiteral("dededucaso")));
        return false;
    }
    QString message;
    if (InstanceBalances(m_conn).clearInterestResidue(key, &message)) return true;
    errorlog::recordLast(QStringLiteral("asfpliqaso"), m_conn);
    const QString text = QStringLiteral("No se pudo limpiar el residuo de intereses del producto %1.\n").arg(key.shown()) + message;
    m_questions.refuse(text, kTitle, Dialogs::Icon::Exclamation);
    fail(text);
    return false;
}

int LiquidationWriters::met_bloqueaproductos() {
    if (!m_guard.mayWrite(QStringLiteral("met_bloqueaproductos"))) return fail(PostingGuard::refusedMessage(QStringLiteral("dededucaso")));
    QString memberId = memberRowText(m_ctx, "cidasociad");
    if (memberId.isEmpty()) memberId = member();
    QString employer = memberRowText(m_ctx, "cinstuasoc");
    if (employer.isEmpty()) employer = m_ctx.values.vpbn_cinstuasoc.trimmed();
    const QString sql = QStringLiteral("UPDATE dededucaso SET ctipoconge = 'N', cprodconge = 'S', dfechconge = ?"
                                       " WHERE cidasociad = ? AND ccoddeducc IN"
                                       " (SELECT ccoddeducc FROM deproblock WHERE cinstuasoc = ? AND cblocreoli = 'L')");
    const Params params{stamped(m_today), memberId, employer};
    // Built when the answer comes, maybe after these writers are gone: the connection only.
    const auto problem = [&c = m_conn] {
        errorlog::recordLast(QStringLiteral("asfpliqaso"), c);
        return QStringLiteral("No se pudieron congelar los productos que la institución bloquea al liquidar.\n") + sqlErrorMessage(c);
    };
    if (!m_inputs.aheadRefused) return m_conn.exec(sql, params) ? 1 : fail(problem());
    // Its answer tells only whether it failed (any number of rows is right).
    return m_conn.sendAhead(sql, params, toldCheck(m_inputs.aheadRefused, problem)) ? 1 : fail(m_conn.aheadFailure());
}

}  // namespace members::liquidation
