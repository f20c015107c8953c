/*
 * Carries the marked entries of a period to the ledger, provisionally into copreliminar or firmly
 * through EntryPosting. run checks the input, obtains the foreign-currency object and, for a
 * preliminary run, rebuilds copreliminar in a transaction of its own; post then does the remaining
 * work in a second transaction. Both modes select their entries with runCondition and runParams,
 * after the unbalanced ones have lost their mark. A failure travels back in the Result as a stage
 * and a message. The three listing queries only read and leave the ledger as it is.
 */
#include "PostingRun.h"

#include "AstoMonExt.h"
#include "EntryPosting.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/CommitOutcome.h"
#include "services/AccountCode.h"
#include "services/AccountingPeriod.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

#include <map>

namespace {

// Upper bound of a period's last day. BETWEEN includes its ends, so an entry dated the 31st at
// 15:30 is inside; with midnight as the bound it would be left out.
const QTime kDayEnd(23, 59, 59, 999);

// The entries of the run, as the condition on the header h.
QString runCondition(bool byType) {
    QString s = QStringLiteral(" h.cstatusasi = 'N' AND h.cmarcadoas = 'S' AND h.dfechaasie BETWEEN ? AND ?");
    if (byType) s += QStringLiteral(" AND h.ctipasient = ?");
    return s;
}
// Values in the order of runCondition's placeholders: start, end, then the type. The type is added
// only when it is not empty, the same test post uses for byType, so marks and values agree in
// number.
Params runParams(const PostingRun::Input& in) {
    Params p{in.period.start, in.period.end};
    if (!in.ctipasient.isEmpty()) p.push_back(in.ctipasient);
    return p;
}

const QString kNoCorrectEntries = QStringLiteral(
    "No existen asientos correctos para aplicar (los asientos seleccionados podrian estar descuadrados).Gracias");

// The 22 columns of copreliminar, and the two the chart may add.
const QStringList kPreliminaryColumns = {
    QStringLiteral("ccuentacon"), QStringLiteral("crangocont"), QStringLiteral("cdescripci"), QStringLiteral("nmtodebito"),
    QStringLiteral("nmtocredit"), QStringLiteral("cpresupue"),  QStringLiteral("nnivelcont"), QStringLiteral("ndebmesant"),
    QStringLiteral("ncremesant"), QStringLiteral("cauxiliarc"), QStringLiteral("cdescringl"), QStringLiteral("crevaluaco"),
    QStringLiteral("ccodmoneda"), QStringLiteral("ccodsucurs"), QStringLiteral("cutiliagef"), QStringLiteral("ndebmonext"),
    QStringLiteral("ncremonext"), QStringLiteral("chistorica"), QStringLiteral("cctaactiva"), QStringLiteral("cutidispor"),
    QStringLiteral("cctaconref"), QStringLiteral("ccentrocos")};

}  // namespace

// Runs from midnight of the first day to the last millisecond of the last, for example 1 March
// 00:00:00.000 to 31 March 23:59:59.999. An invalid date at either end gives a default Period.
PostingRun::Period PostingRun::currentMonth(const AccountingPeriod& p) {
    const QDate first = p.currentMonthStart();
    const QDate last = p.currentMonthEnd();
    if (!first.isValid() || !last.isValid()) return {};
    return {QDateTime(first, QTime(0, 0)), QDateTime(last, kDayEnd)};
}

// Keeps the start and moves only the end. A lastDay before the start gives a range in which
// BETWEEN matches no entry.
PostingRun::Period PostingRun::endingOn(const Period& p, const QDate& lastDay) {
    return {p.start, QDateTime(lastDay, kDayEnd)};
}

QDate PostingRun::postingDate(const AccountingPeriod& p) { return p.currentMonthEnd(); }

// Looks at every line of codesgnoapli, whatever the period, status or mark of its entry. The
// difference is rounded to cents: debits of 100.00 against credits of 99.996 differ by 0.004 and
// count as balanced, while 99.99 leaves 0.01 and lists the entry. An entry without lines forms no
// group and is not listed. unmarkUnbalanced reads the second and third columns by position.
bool PostingRun::unbalancedEntries(Cursor* out) {
    return m_c.exec(QStringLiteral(
                        "SELECT ctipasient || cnumasient AS asiento, ctipasient, cnumasient FROM codesgnoapli"
                        " GROUP BY ctipasient, cnumasient"
                        " HAVING ROUND(SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE 0 END)"
                        " - SUM(CASE WHEN ctipomovim = 'CR' THEN nmontomovi ELSE 0 END), 2) <> 0"),
                    {}, out);
}

// Finds the lines of pending entries in the period whose account takes no postings (cauxiliarc
// 'N') or is inactive (cctaactiva 'N'). The mark is not tested, so unmarked entries are listed
// too. The inner join on cocatalogo leaves out a line whose account is not in the chart.
bool PostingRun::headerOrInactiveLines(const Period& period, const QString& ctipasient, Cursor* out) {
    QString sql = QStringLiteral(
        "SELECT l.cnumasient, l.ctipasient, l.ccuentacon, l.cdetalleli, l.ctipomovim, l.nmontomovi"
        " FROM codesgnoapli l"
        " JOIN coasientos h ON h.ctipasient = l.ctipasient AND h.cnumasient = l.cnumasient"
        " JOIN cocatalogo c ON c.ccuentacon = l.ccuentacon"
        " WHERE h.cstatusasi = 'N' AND h.dfechaasie BETWEEN ? AND ?"
        " AND (c.cauxiliarc = 'N' OR c.cctaactiva = 'N')");
    Params p{period.start, period.end};
    // An empty type means all types. The condition has to be appended before ORDER BY, and its
    // value after the two dates.
    if (!ctipasient.isEmpty()) {
        sql += QStringLiteral(" AND h.ctipasient = ?");
        p.push_back(ctipasient);
    }
    sql += QStringLiteral(" ORDER BY l.cnumasient, l.ctipasient");
    return m_c.exec(sql, p, out);
}

// No period or entry type narrows this: it covers all lines in codesgnoapli whose account has the
// three flags set.
bool PostingRun::redistributedLines(Cursor* out) {
    return m_c.exec(QStringLiteral("SELECT l.cnumasient, l.ctipasient, l.ccuentacon FROM codesgnoapli l"
                                   " JOIN cocatalogo c ON c.ccuentacon = l.ccuentacon"
                                   " WHERE c.cutidispor = 'S' AND c.cauxiliarc = 'S' AND c.cctaactiva = 'S'"),
                    {}, out);
}

// Replaces copreliminar with a copy of the chart, so a preliminary run starts from the chart's
// present amounts and not from those of the previous run. It opens no transaction; run wraps it in
// one, so that a failed copy does not leave the table emptied.
bool PostingRun::met_actcopreliminar(QString* message) {
    if (!m_c.exec(QStringLiteral("DELETE FROM copreliminar"))) {
        if (message) *message = QStringLiteral("Error al borrar la información del catalogo preliminar\n") + sqlErrorMessage(m_c);
        return false;
    }
    // The two extra columns go together: if cocatalogo lacks either one, both stay out.
    QStringList columns = kPreliminaryColumns;
    if (m_c.columnExists(QStringLiteral("cocatalogo"), QStringLiteral("cparcalren"))
        && m_c.columnExists(QStringLiteral("cocatalogo"), QStringLiteral("nporcaplic")))
        columns << QStringLiteral("cparcalren") << QStringLiteral("nporcaplic");
    // One list names the target and the source columns, so values pair by name even if the two
    // tables order their columns differently.
    const QString list = columns.join(QStringLiteral(", "));
    if (!m_c.exec(QStringLiteral("INSERT INTO copreliminar (") + list + QStringLiteral(") SELECT ") + list
                  + QStringLiteral(" FROM cocatalogo"))) {
        if (message) *message = QStringLiteral("Error al pasar los datos al catalogo preliminar\n") + sqlErrorMessage(m_c);
        return false;
    }
    return true;
}

bool PostingRun::unmarkUnbalanced(Result& r) {
    const QString failed = QStringLiteral("No fue posible desmarcar los asientos descuadrados.");
    const QString procedure = QStringLiteral("USP_UPD_Contable_DesmarcarDescuadrados_Filter");
    // Both tests must hold to take the procedure. Once taken, its failure fails the step without
    // falling back to the statements below, and its success leaves r.unmarked untouched.
    if (fnc_eselcliente(QStringList{QStringLiteral("0355"), QStringLiteral("0121")})
        && ServerCatalog::instance().hasProcedure(procedure)) {
        QString why;
        if (ServerCatalog::instance().call(m_c, procedure, {QStringLiteral("2")}, nullptr, &why)) return true;
        r.message = failed + u'\n' + why;
        return false;
    }
    Cursor unbalanced;
    if (!unbalancedEntries(&unbalanced)) {
        r.message = failed + u'\n' + sqlErrorMessage(m_c);
        return false;
    }
    // For client 0118 the mark is cleared whatever the entry's status, elsewhere only while it is
    // 'N'. Testing cmarcadoas keeps entries already unmarked out of rowsAffected, so r.unmarked
    // counts real changes.
    const QString sql = fnc_eselcliente(QStringLiteral("0118"))
                            ? QStringLiteral("UPDATE coasientos SET cmarcadoas = 'N'"
                                             " WHERE ctipasient = ? AND cnumasient = ? AND cmarcadoas <> 'N'")
                            : QStringLiteral("UPDATE coasientos SET cmarcadoas = 'N'"
                                             " WHERE ctipasient = ? AND cnumasient = ? AND cmarcadoas <> 'N'"
                                             " AND cstatusasi = 'N'");
    for (int i = 0; i < unbalanced.rowCount(); ++i) {
        // Columns 1 and 2 are the type and the number; column 0 is the two joined together.
        if (!m_c.exec(sql, {unbalanced.value(i, 1), unbalanced.value(i, 2)})) {
            r.message = failed + u'\n' + sqlErrorMessage(m_c);
            return false;
        }
        r.unmarked += m_c.rowsAffected();
    }
    return true;
}

// Expects rows of account, debits and credits. If two line accounts with debits of 100.00 and
// 50.00 share an account above them, that one receives 150.00 in a single UPDATE. An account above
// that copreliminar lacks matches no row, which is not a failure.
bool PostingRun::accumulatePreliminary(const Cursor& sums, Result& r) {
    struct Figures { Decimal debits, credits; };
    // Each line account's sums go to it and every account above it: one update per row.
    std::map<QString, Figures> targets;
    for (int i = 0; i < sums.rowCount(); ++i) {
        const QString account = sums.value(i, 0).toString();
        // Rounding comes before the adding up, so an upper account gets exactly the total of what
        // its line accounts get. Two sums of 10.004 give 10.00 each and 20.00 above; rounding
        // their total of 20.008 would give 20.01.
        const Decimal debits = sums.value(i, 1).toDecimal().rounded(2);
        const Decimal credits = sums.value(i, 2).toDecimal().rounded(2);
        QStringList rows = accountcode::ancestors(account);
        rows.prepend(account);
        for (const QString& row : rows) {
            Figures& f = targets[row];
            f.debits += debits;
            f.credits += credits;
        }
    }
    int done = 0;
    for (const auto& [account, f] : targets) {
        status(QStringLiteral("Mayorizando cuenta contable ") + account);
        if (!m_c.exec(QStringLiteral("UPDATE copreliminar SET nmtodebito = nmtodebito + ?, nmtocredit = nmtocredit + ?"
                                     " WHERE ccuentacon = ?"),
                      {f.debits, f.credits, account})) {
            status(QString());
            r.message = QStringLiteral("No fue posible mayorizar la cuenta contable ") + account + u'\n' + sqlErrorMessage(m_c);
            return false;
        }
        ++done;
        // Integer percentage of the rows updated: 3 of 8 reports 37. Inside the loop targets has
        // at least one element, so the divisor is not zero.
        if (m_progress) m_progress(100 * done / int(targets.size()));
    }
    return true;
}

PostingRun::Result PostingRun::run(const Input& in) {
    Result r;
    auto fail = [&r](Stage stage) {
        r.ok = false;
        r.stage = stage;
        return r;
    };
    if (!in.period.isValid()) {
        r.message = QStringLiteral("Se produjo un error al consultar la fecha de cierre contable");
        return fail(Stage::Posting);
    }

    // Obtained before any transaction opens, so a null object ends the run with copreliminar and
    // the entries unchanged.
    std::unique_ptr<AstoMonExt> foreign;
    if (in.foreignCurrency) {
        foreign = AstoMonExt::create();
        if (!foreign) {
            r.message = QStringLiteral("No fue posible cargar el objeto de mayorización en moneda extranjera.");
            return fail(Stage::ForeignCurrency);
        }
    }

    // This copy is committed before post starts. If post then fails, copreliminar keeps the
    // chart's fresh figures without the entries' amounts.
    if (in.mode == Mode::Preliminary) {
        Transaction tx(m_c);
        if (!tx.ok() || !met_actcopreliminar(&r.message) || !tx.commit()) {
            status(QString());
            // met_actcopreliminar writes its own message, so an empty one means the transaction
            // could not be opened or committed.
            if (r.message.isEmpty()) r.message = sqlErrorMessage(m_c);
            return fail(Stage::Preliminary);
        }
    }

    // The Result of post replaces r whole, stage and message included. The failures above return
    // before this point and so leave dfechpreli as it was.
    r = post(in, foreign.get());
    // The date of this run, whatever its outcome, in a statement of its own after the
    // posting's transaction has ended; its outcome is not reported.
    if (in.postingDate.isValid())
        m_c.execTolerant(QStringLiteral("UPDATE coparametr SET dfechpreli = ?"), {QDateTime(in.postingDate, QTime(0, 0))});
    return r;
}

// The posting transaction: the foreign-currency side, the unmarking, the sums and the
// posting; every failure rolls all of it back.
PostingRun::Result PostingRun::post(const Input& in, AstoMonExt* foreign) {
    Result r;
    auto fail = [&r](Stage stage) {
        r.ok = false;
        r.stage = stage;
        return r;
    };
    // No failing path below calls a rollback: each returns with tx uncommitted and leaves the
    // undoing to its destruction.
    Transaction tx(m_c);
    if (!tx.ok()) {
        r.message = sqlErrorMessage(m_c);
        return fail(Stage::Posting);
    }
    // The foreign-currency side runs in this transaction, so a failed posting undoes it.
    if (foreign) {
        status(QStringLiteral("Mayorizando asientos en moneda extranjera..."));
        const bool done = in.mode == Mode::Preliminary ? foreign->mayorizacion_preliminar() : foreign->mayorizacion_firme();
        if (!done) {
            status(QString());
            r.message = foreign->cmensaje;
            return fail(Stage::ForeignCurrency);
        }
    }
    // Must come before the entries are read, because runCondition asks for cmarcadoas 'S' and so
    // drops what is unmarked here. In a firm run an unbalanced entry left in the list would make
    // EntryPosting refuse the whole posting. A preliminary run commits the unmarking too.
    if (!unmarkUnbalanced(r)) {
        status(QString());
        return fail(Stage::Posting);
    }

    status(QStringLiteral("Cargando débitos y créditos por cuenta contable..."));
    const bool byType = !in.ctipasient.isEmpty();
    const QString failedSums = QStringLiteral("No fue posible obtener el total de débitos y créditos por cuenta contable.");
    // The preliminary branch only adds sums to copreliminar: its entries keep status 'N' and their
    // lines stay in codesgnoapli, so they can be run again.
    if (in.mode == Mode::Preliminary) {
        Cursor sums;
        if (!m_c.exec(QStringLiteral("SELECT l.ccuentacon,"
                                     " SUM(CASE WHEN l.ctipomovim = 'DB' THEN l.nmontomovi ELSE 0 END),"
                                     " SUM(CASE WHEN l.ctipomovim = 'CR' THEN l.nmontomovi ELSE 0 END)"
                                     " FROM codesgnoapli l"
                                     " JOIN coasientos h ON h.ctipasient = l.ctipasient AND h.cnumasient = l.cnumasient"
                                     " WHERE")
                          + runCondition(byType) + QStringLiteral(" GROUP BY l.ccuentacon ORDER BY l.ccuentacon"),
                      runParams(in), &sums)) {
            status(QString());
            r.message = failedSums + u'\n' + sqlErrorMessage(m_c);
            return fail(Stage::Posting);
        }
        if (sums.isEmpty()) {
            status(QString());
            r.message = kNoCorrectEntries;
            return fail(Stage::Posting);
        }
        // Counts the accounts that have lines, not the accounts above them that also receive
        // amounts.
        r.accounts = sums.rowCount();
        // accumulatePreliminary has already cleared the status and set the message when it answers
        // false.
        if (!accumulatePreliminary(sums, r)) return fail(Stage::Posting);
        // Counts headers by the same condition, so a marked entry without lines is included
        // although it adds no amount.
        r.posted = int(m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM coasientos h WHERE") + runCondition(byType),
                                  runParams(in)).toInt());
    } else {
        Cursor entries;
        // No order is needed, since EntryPosting sorts the keys itself.
        if (!m_c.exec(QStringLiteral("SELECT h.ctipasient, h.cnumasient FROM coasientos h WHERE") + runCondition(byType),
                      runParams(in), &entries)) {
            status(QString());
            r.message = failedSums + u'\n' + sqlErrorMessage(m_c);
            return fail(Stage::Posting);
        }
        // No line at all among the entries of the run: nothing to post.
        Cursor anyLine;
        // One line is enough to go on, hence LIMIT 1. An empty list of entries ends here as well,
        // because the join then finds nothing.
        if (!m_c.exec(QStringLiteral("SELECT 1 FROM codesgnoapli l"
                                     " JOIN coasientos h ON h.ctipasient = l.ctipasient AND h.cnumasient = l.cnumasient"
                                     " WHERE")
                          + runCondition(byType) + QStringLiteral(" LIMIT 1"),
                      runParams(in), &anyLine)) {
            status(QString());
            r.message = failedSums + u'\n' + sqlErrorMessage(m_c);
            return fail(Stage::Posting);
        }
        if (anyLine.isEmpty()) {
            status(QString());
            r.message = kNoCorrectEntries;
            return fail(Stage::Posting);
        }
        std::vector<EntryKey> keys;
        keys.reserve(size_t(entries.rowCount()));
        for (int i = 0; i < entries.rowCount(); ++i)
            keys.push_back({entries.value(i, 0).toString(), entries.value(i, 1).toString()});
        status(QStringLiteral("Actualizando estado de los asientos como aplicados..."));
        // Works inside tx, which EntryPosting requires to be open and does not commit. Its answer
        // must be checked before the commit below, or a posting that stopped halfway would be
        // kept.
        const EntryPosting::Result posted = EntryPosting(m_c).post(keys, in.user, m_progress);
        if (!posted.ok) {
            status(QString());
            r.message = posted.message;
            return fail(Stage::Posting);
        }
        r.posted = posted.posted;
    }

    // When the connection cannot tell whether the commit took effect, the entries may already be
    // posted, so that case gets a message of its own instead of the plain SQL error. Either way
    // r.ok stays false.
    if (!tx.commit()) {
        status(QString());
        r.message = m_c.commitOutcomeUnknown()
                        ? unknownCommitMessage(m_c, QStringLiteral("la mayorización de los asientos"),
                                               QStringLiteral("la consulta de asientos del período"))
                        : sqlErrorMessage(m_c);
        return fail(Stage::Posting);
    }
    status(QString());
    r.ok = true;
    return r;
}
