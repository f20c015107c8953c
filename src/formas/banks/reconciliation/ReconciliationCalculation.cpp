/*
 * Lets the database pick an account's outstanding rows and adds them up here. calculate() empties
 * the marks, fills the work set through readItems and readDifferences, totals it by origin code,
 * and joins those totals to the balances from readBalances. bankItems and bookItems hold their
 * conditions as text with the values in placeholder order, so the close can archive rows by the
 * same conditions that are listed here. monthEndBalances runs readBalances alone, for a caller
 * that needs no items. A failure comes back as an outcome with a message, and no balance of such a
 * result may be used.
 */
#include "ReconciliationCalculation.h"

#include "MatchRule.h"

#include "core/Dates.h"
#include "core/Text.h"
#include "db/Connection.h"
#include "db/KeyTests.h"
#include "db/RowClaim.h"
#include "services/ErrorLog.h"
#include "services/Helpers.h"

namespace reconciliation {

namespace {

using Icon = Dialogs::Icon;
const QString kScreen = QStringLiteral("bafpconcil");
// Put into both month sums of readBalances, so a document of another type, such as 'ORD', moves
// neither balance.
const QString kTypes = QStringLiteral("('CKS', 'DEP', 'NCR', 'NDB')");

// The values must stand in the order of itemColumns(), because sumOf reads by position. The blank
// seventh value is cvacio, which the close sets to 'S' on its marker row.
void append(Cursor& items, qint64 number, const QString& beneficiary, const Decimal& amount, const Value& date, const QString& type,
            const Origin& o) {
    items.append({number, beneficiary, amount, date, type, o.code, QString(), o.order});
}

// Positions 5 and 2 are origen and nmontomovi in itemColumns(); a column moved there would change
// the totals without any error. Rows BMADEP 100.00, BMADEP 50.00 and BMECKS 30.00 give 150.00 for
// BMADEP, and an origin without rows gives zero.
Decimal sumOf(const Cursor& items, const QString& origin) {
    Decimal s;
    for (int r = 0; r < items.rowCount(); ++r)
        if (items.value(r, 5).toString() == origin) s += items.value(r, 2).toDecimal();
    return s;
}

// Trailing blanks stay. A text of blanks alone ends with i at its size and comes back empty.
QString withoutLeadingBlanks(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace()) ++i;
    return s.mid(i);
}

}  // namespace

// Readers use these columns both by position (sumOf) and by name (the close's sorts and filters),
// so neither the order nor the names can change alone.
QStringList ReconciliationCalculation::itemColumns() {
    return {QStringLiteral("nnumdocume"), QStringLiteral("cbenefbanc"), QStringLiteral("nmontomovi"), QStringLiteral("dfechacrea"),
            QStringLiteral("ctipodocum"), QStringLiteral("origen"), QStringLiteral("cvacio"), QStringLiteral("orden")};
}

// The two early returns happen before any statement runs, and leave a work set with its columns
// and no rows.
ReconciliationResult ReconciliationCalculation::calculate(const CalculationInput& in) {
    ReconciliationResult r;
    r.cuent_0191.reset(itemColumns());
    r.vars.proceso = in.proceso;
    if (in.account.trimmed().isEmpty()) {
        r.outcome = ReconciliationResult::Outcome::NoAccount;
        r.message = {QStringLiteral("Debe seleccionar una Cuenta Bancaria"), QStringLiteral("Control"), Icon::Information};
        return r;
    }
    if (!in.month.isSetUp()) {
        r.outcome = ReconciliationResult::Outcome::NotSetUp;
        return r;
    }
    ReportVariables& v = r.vars;
    v.vpbc_titulo = in.title;
    v.vpbn_nommes = fun_mesgener(in.month.month);
    v.vpbc_nomano = in.month.year == 0 ? QStringLiteral("No Definido") : QString::number(in.month.year);
    v.vpbc_cuenta = in.account.trimmed();

    // Empty, read and mark together: the account's row first, so a calculation of the
    // same account elsewhere waits until these marks are set.
    const bool own = !m_c.inTransaction();
    const QString account = in.account.trimmed();
    // The error is logged before the rollback, while the connection still holds that of the failed
    // statement. A caller's transaction is left open for the caller to end. The work set is
    // emptied so that a half-filled one is never taken for a result.
    auto fail = [&](ReconciliationResult::Outcome o, const bankdocs::Message& m) {
        errorlog::recordLast(kScreen, m_c);
        if (own && m_c.inTransaction()) m_c.rollback();
        r.outcome = o;
        r.message = m;
        r.cuent_0191.clear();
        return r;
    };
    const bankdocs::Message marksFailed{
        QStringLiteral("Ocurrió un error al intentar desmarcar los registros conciliados en forma preliminar, el proceso será cancelado."),
        QStringLiteral("Mensaje del sistema"), Icon::Information};
    const bankdocs::Message readFailed{QStringLiteral("La operación no se puede ejectutar"), QStringLiteral("ERROR DE OPERACION"),
                                       Icon::Exclamation};
    if (own) {
        // The row is read for its lock; its content is not used. An account without a row is not
        // refused here but later, when readBalances finds nothing and the outcome becomes
        // Incomplete.
        Cursor locked;
        if (!m_c.begin() ||
            !m_c.exec(QStringLiteral("SELECT a.cctabancar FROM bactasbanc a WHERE a.cctabancar = ?") + rowclaim::forUpdateOf(m_c, QStringLiteral("a")),
                      {account}, &locked))
            return fail(ReconciliationResult::Outcome::MarksFailed, marksFailed);
    }
    // Empties the marks of the whole account whatever the date, so a document marked by an earlier
    // run that matches no longer does not keep its mark.
    if (!m_c.exec(QStringLiteral("UPDATE baencadocu SET cconcprevi = '' WHERE cctabancar = ?"), {account}))
        return fail(ReconciliationResult::Outcome::MarksFailed, marksFailed);
    v.vpbc_fecha = dates::toDmy(in.workingDate);
    if (!readItems(in, r)) return fail(ReconciliationResult::Outcome::ReadFailed, readFailed);
    // The matched documents marked; a failure of the mark does not stop the calculation.
    const QDateTime after = firstInstant(next(in.month));
    // The values go account, end of month, and account again for the open lines. Both sides are
    // compared by matchColumns, so the two column lists agree.
    if (!m_c.execTolerant(QStringLiteral("UPDATE baencadocu SET cconcprevi = 'S' WHERE cctabancar = ? AND ") +
                              match::documentApplied(QStringLiteral("baencadocu")) + QStringLiteral(" AND ") +
                              match::withinMonth(QStringLiteral("baencadocu")) + QStringLiteral(" AND ") +
                              keytest::inSet(match::matchColumns(QStringLiteral("baencadocu")), match::openLines()),
                          {account, after, account}))
        errorlog::recordLast(kScreen, m_c);
    // With its own transaction the lock ends here, and the differences and balances below are read
    // after it. A commit that fails loses the marks, so the items are dropped too.
    if (own && !m_c.commit()) return fail(ReconciliationResult::Outcome::ReadFailed, readFailed);

    const Cursor& items = r.cuent_0191;
    // The four BM totals go into the reconciled book balance and the four EM totals into the
    // reconciled bank balance below.
    v.dep_no_empres = sumOf(items, QStringLiteral("BMADEP"));
    v.ncr_banco = sumOf(items, QStringLiteral("BMANCR"));
    v.ndb_banco = sumOf(items, QStringLiteral("BMENDB"));
    v.cks_bancos = sumOf(items, QStringLiteral("BMECKS"));
    v.dep_no_bancos = sumOf(items, QStringLiteral("EMADEP"));
    v.ncr_empres = sumOf(items, QStringLiteral("EMANCR"));
    v.ndb_empres = sumOf(items, QStringLiteral("EMENDB"));
    v.cks_no_bancos = sumOf(items, QStringLiteral("EMECKS"));
    v.vpbn_meses = monthText(in.month.month);
    // Runs after the eight totals and adds its rows to the same set under their own origin code.
    // Their total is shown but enters neither reconciled balance.
    readDifferences(in, r);
    v.diferencias = sumOf(r.cuent_0191, differenceOrigin().code);

    // Unlike in fail, the items read so far stay in the result, and marks already committed stay
    // set; the outcome alone tells that the balances are not real.
    if (!readBalances(in, r)) {
        r.outcome = ReconciliationResult::Outcome::Incomplete;
        r.message = readFailed;
        r.reconciledBooks = r.reconciledBank = r.difference = Decimal();
        return r;
    }
    // Each side receives what only the other side has. Books of 1,000.00 with bank-only items DEP
    // 200.00, NCR 50.00, NDB 30.00 and CKS 20.00 give 1,200.00; a bank balance of 1,100.00 with a
    // book-only DEP of 150.00 and CKS of 50.00 gives 1,200.00 too, so the difference is 0.00.
    Decimal books = v.vpbc_libros + v.dep_no_empres + v.ncr_banco - v.ndb_banco - v.cks_bancos;
    Decimal bank = v.vpbc_saldo + v.dep_no_bancos + v.ncr_empres - v.cks_no_bancos - v.ndb_empres;
    // Each side is rounded before the subtraction, so the difference agrees with the two amounts
    // shown. Books 10.004 and bank 9.996 both become 10.00 and differ by 0.00; without rounding
    // they differ by 0.008.
    if (in.roundBalances) {
        books = books.rounded(2);
        bank = bank.rounded(2);
    }
    r.reconciledBooks = books;
    r.reconciledBank = bank;
    r.difference = in.roundBalances ? (books - bank).rounded(2) : books - bank;
    r.outcome = ReconciliationResult::Outcome::Done;
    return r;
}

// The statement using this must name baestabanc `l`, and bind these values after those of any
// placeholder standing before the condition. The first account is for the lines, the second with
// `after` for the applied documents.
SqlFilter ReconciliationCalculation::bankItems(const QString& account, const QDateTime& after) {
    return {QStringLiteral("l.cctabancar = ? AND ") + match::lineOpen(QStringLiteral("l")) + QStringLiteral(" AND ") +
                match::lineNotEqualised(QStringLiteral("l")) + QStringLiteral(" AND ") +
                keytest::notInSet(match::matchColumns(QStringLiteral("l")), match::appliedDocuments()),
            {account, account, after}};
}

// Book items: each document once, with no open line of its key and amount, applied and
// not equalised within the month, or still valid at the month's end (annulled after it).
SqlFilter ReconciliationCalculation::bookItems(const QString& account, const QDateTime& after) {
    // Takes one value, the account. Only open lines count: once a line is closed it no longer
    // keeps its document out of this condition.
    const QString noLine = keytest::notInSet(match::matchColumns(QStringLiteral("d")),
                                             QStringLiteral("SELECT ") + match::matchColumns(QStringLiteral("l")) +
                                                 QStringLiteral(" FROM baestabanc l WHERE l.cctabancar = ? AND ") +
                                                 match::lineOpen(QStringLiteral("l")));
    const QString applied = QStringLiteral("d.cstatusmov = 'A' AND ") + match::notAnnulment(QStringLiteral("d")) +
                            QStringLiteral(" AND d.ctipodocum <> 'ORD' AND d.nigualadoc = 0");
    // Takes one value, the next month's first instant. With March being reconciled, a document
    // annulled on 2 April was still valid at the month's end and passes here; one annulled on 28
    // March does not.
    const QString annulledLater = match::notAnnulment(QStringLiteral("d")) + QStringLiteral(" AND d.ctipodocum <> 'ORD' AND ") +
                                  match::annulmentPasses(QStringLiteral("d"), QStringLiteral("n.dfechacrea >= ?"));
    // The values follow the text: account and `after` for the documents, account for noLine,
    // `after` for the later annulment. Moving a part of the condition means moving its value as
    // well.
    return {QStringLiteral("d.cctabancar = ? AND ") + match::withinMonth(QStringLiteral("d")) + QStringLiteral(" AND ") + noLine +
                QStringLiteral(" AND ((") + applied + QStringLiteral(") OR (") + annulledLater + QStringLiteral("))"),
            {account, after, account, after}};
}

// Both reads finish before the first row is added, so a failure adds nothing to the work set. Book
// items go in first, then bank items; the order key of each row is what later sorts them.
bool ReconciliationCalculation::readItems(const CalculationInput& in, ReconciliationResult& r) {
    const QString account = in.account.trimmed();
    const QDateTime after = firstInstant(next(in.month));
    // Bank items: open lines that match no document.
    Cursor bank;
    const SqlFilter bankRows = bankItems(account, after), bookRows = bookItems(account, after);
    // The record number breaks ties, so lines of one date keep a fixed order between runs.
    if (!m_c.exec(QStringLiteral("SELECT l.nnumdocume, l.nmontomovi, l.dfechacrea, l.ctipodocum, l.cdescripci FROM baestabanc l WHERE ") +
                      bankRows.sql + QStringLiteral(" ORDER BY l.dfechacrea, l.nconseregi"),
                  bankRows.params, &bank))
        return false;
    Cursor books;
    if (!m_c.exec(QStringLiteral("SELECT d.nnumdocume, d.cbenefbanc, d.nmontomovi, d.dfechacrea, d.ctipodocum FROM baencadocu d WHERE ") +
                      bookRows.sql + QStringLiteral(" ORDER BY d.dfechacrea, d.ctipodocum, d.nnumdocume"),
                  bookRows.params, &books))
        return false;
    for (int i = 0; i < books.rowCount(); ++i) {
        // Trimmed before it chooses the origin, so that blanks padding the column cannot lead to
        // another code.
        const QString type = books.value(i, 4).toString().trimmed();
        QString beneficiary = books.value(i, 1).toString();
        if (in.beneficiaryWidth > 0) beneficiary = text::leftCharacters(beneficiary, in.beneficiaryWidth);
        append(r.cuent_0191, books.value(i, 0).toInt(), beneficiary, books.value(i, 2).toDecimal(), books.value(i, 3),
               type, origin(Side::Books, type));
    }
    for (int i = 0; i < bank.rowCount(); ++i) {
        const QString type = bank.value(i, 3).toString().trimmed();
        QString description = bank.value(i, 4).toString();
        // Done before the cut, so leading blanks do not use up the 40 characters: ten blanks and
        // 40 letters keep all 40 letters instead of 30.
        if (in.trimDescriptionBlanks) description = withoutLeadingBlanks(description);
        const QString beneficiary = in.describeBankItems ? text::leftCharacters(description, 40) : QString();
        append(r.cuent_0191, bank.value(i, 0).toInt(), beneficiary, bank.value(i, 1).toDecimal(), bank.value(i, 2), type,
               origin(Side::Bank, type));
    }
    return true;
}

// Finds lines and documents with the same key but another amount, leaving out documents that
// already have a row in baajustban. A failed read is logged and adds no rows; the calculation goes
// on without differences.
void ReconciliationCalculation::readDifferences(const CalculationInput& in, ReconciliationResult& r) {
    Cursor pairs;
    if (!m_c.exec(QStringLiteral("SELECT l.nnumdocume, l.ctipodocum, d.nmontomovi - l.nmontomovi, l.dfechacrea FROM baestabanc l"
                                 " JOIN baencadocu d ON ") +
                      match::sameDocument(QStringLiteral("l"), QStringLiteral("d")) +
                      // A pair that matches once rounded is no difference.
                      QStringLiteral(" WHERE l.cctabancar = ? AND l.cstatusmov = 'N' AND d.cstatusmov = 'A' AND NOT (") +
                      match::sameAmount(QStringLiteral("l"), QStringLiteral("d")) + QStringLiteral(") AND d.ctipodocum <> 'ORD' AND ") +
                      match::notAnnulment(QStringLiteral("d")) +
                      QStringLiteral(" AND ") +
                      keytest::notInSet(QStringLiteral("d.ctipodocum, d.nnumdocume"),
                                        QStringLiteral("SELECT j.ctipodocum, j.nnumdocume FROM baajustban j WHERE j.cctabancar = ?")) +
                      QStringLiteral(" ORDER BY l.dfechacrea, l.nconseregi"),
                  {in.account.trimmed(), in.account.trimmed()}, &pairs)) {
        errorlog::recordLast(kScreen, m_c);
        return;
    }
    // The amount is the document's less the line's. A CKS 1201 of 105.00 whose line says 100.00
    // gives 5.00 and the text "Error en CKS-1201 por el monto 5.00"; a line above its document
    // gives a negative amount.
    for (int i = 0; i < pairs.rowCount(); ++i) {
        const qint64 number = pairs.value(i, 0).toInt();
        const QString type = pairs.value(i, 1).toString().trimmed();
        const Decimal difference = pairs.value(i, 2).toDecimal();
        const QString text = QStringLiteral("Error en %1-%2 por el monto %3").arg(type).arg(number).arg(difference.toString(2));
        append(r.cuent_0191, number, text, difference, pairs.value(i, 3), type, differenceOrigin());
    }
}

// Reads into a scratch result and copies the four values only once all reads have worked. Of `in`,
// only the bank, the account and the month matter here.
bool ReconciliationCalculation::monthEndBalances(const CalculationInput& in, ReportVariables& v) {
    ReconciliationResult r;
    if (!readBalances(in, r)) return false;
    v.vpbc_libros = r.vars.vpbc_libros;
    v.vpbc_saldo = r.vars.vpbc_saldo;
    v.vpbc_moneda = r.vars.vpbc_moneda;
    v.vpbc_signo = r.vars.vpbc_signo;
    return true;
}

// Starts from the balances stored in the account's row and adds the month's movements. The close
// writes its closing balances into these same two columns, so each month opens where the last one
// closed. The bank must match as well as the account; a currency without a row does not stop the
// read.
bool ReconciliationCalculation::readBalances(const CalculationInput& in, ReconciliationResult& r) {
    const QString account = in.account.trimmed();
    Cursor row;
    if (!m_c.exec(QStringLiteral("SELECT a.nsaldlibro, a.nsaldante, m.cdescmoned, m.csigmoneda FROM bactasbanc a"
                                 " LEFT JOIN comoneda m ON m.ccodmoneda = a.ccodmoneda WHERE a.ccodibanca = ? AND a.cctabancar = ?"),
                  {in.bank.trimmed(), account}, &row) ||
        row.isEmpty())
        return false;
    // The month runs from its first instant up to, but not including, that of the next, so a
    // document late on the last day still counts.
    const QDateTime from = firstInstant(in.month), after = firstInstant(next(in.month));
    // The books: the month's documents of any of the three statuses, less those annulled
    // within the month; one grouped read by type.
    Cursor books;
    // The WHERE has no lower date, so that older documents annulled this month are seen. One of
    // 200.00 from February annulled in March gives 0 - 200.00 in March; one applied and annulled
    // within March gives 200.00 - 200.00.
    if (!m_c.exec(QStringLiteral("SELECT d.ctipodocum, SUM(CASE WHEN d.dfechacrea >= ? AND d.cstatusmov IN ('A', 'C', 'U')"
                                 " THEN d.nmontomovi ELSE 0 END) - SUM(CASE WHEN ") +
                      match::annulmentPasses(QStringLiteral("d"), QStringLiteral("n.dfechacrea >= ? AND n.dfechacrea < ?")) +
                      QStringLiteral(" THEN d.nmontomovi ELSE 0 END) FROM baencadocu d WHERE d.cctabancar = ? AND d.ctipodocum IN ") +
                      kTypes + QStringLiteral(" AND d.dfechacrea < ? GROUP BY d.ctipodocum"),
                  {from, from, after, account, after}, &books))
        return false;
    Cursor bank;
    // The lines are chosen by the month and year written on them, not by their date. Status 'C'
    // counts beside 'N', so reconciling a line does not change the bank balance.
    if (!m_c.exec(QStringLiteral("SELECT ctipodocum, SUM(nmontomovi) FROM baestabanc WHERE cctabancar = ? AND cstatusmov IN ('N', 'C')"
                                 " AND nmesconcil = ? AND nanoconcil = ? AND ctipodocum IN ") +
                      kTypes + QStringLiteral(" GROUP BY ctipodocum"),
                  {account, in.month.month, in.month.year}, &bank))
        return false;
    // The sums come unsigned and raisesBalance gives the direction. An opening of 1,000.00 with
    // 300.00 of a raising type and 120.00 of a lowering one ends at 1,180.00; without movements
    // the opening stands.
    auto moved = [](Decimal opening, const Cursor& sums) {
        for (int i = 0; i < sums.rowCount(); ++i) {
            const QString type = sums.value(i, 0).toString().trimmed();
            const Decimal amount = sums.value(i, 1).toDecimal();
            opening += raisesBalance(type) ? amount : -amount;
        }
        return opening;
    };
    r.vars.vpbc_libros = moved(row.value(0, 0).toDecimal(), books);
    r.vars.vpbc_saldo = moved(row.value(0, 1).toDecimal(), bank);
    r.vars.vpbc_moneda = row.value(0, 2).toString().trimmed();
    r.vars.vpbc_signo = row.value(0, 3).toString().trimmed();
    return true;
}

}  // namespace reconciliation
