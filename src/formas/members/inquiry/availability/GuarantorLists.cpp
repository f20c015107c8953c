/*
 * Builds the rows of the guarantee list for either side of a guarantee, from one main query and a
 * few helper queries for the whole list. Each method resets the output cursor to columns(), runs
 * its main query and appends one listRow per row read. What belongs to an operation, a person or a
 * credit line is first gathered into hashes and looked up while the rows are written. The lookups
 * work on trimmed codes, so text() has to be used both when a hash is filled and when it is read.
 * Both methods leave the cursor on its first row.
 */
#include "GuarantorLists.h"

#include "db/Connection.h"
#include "services/loans/Arrears.h"
#include "services/loans/LoanCharges.h"

#include <QHash>
#include <QSet>

namespace guarantees {

namespace {

// Trimming matters beyond display: these values serve as hash keys and are compared with
// one-letter marks, so trailing blanks from the database would make the matches fail.
QString text(const Cursor& c, int r, const char* column) { return c.value(r, QString::fromLatin1(column)).toString().trimmed(); }
Decimal amount(const Cursor& c, int r, const char* column) { return c.value(r, QString::fromLatin1(column)).toDecimal(); }

// The loan's collection action as the list shows it: its code, a blank and its description.
QString action(const Cursor& c, int r) {
    const QString code = text(c, r, "ccodigoges");
    const QString detail = text(c, r, "cdetagesti");
    // The blank is added as soon as one part exists: code "05" with no description gives "05 ",
    // and a loan with neither gives an empty text instead of a lone blank.
    return code.isEmpty() && detail.isEmpty() ? QString() : code + QLatin1Char(' ') + detail;
}

// A guarantor's row of a loan, with the debtor, the line and the collection action; a
// debtor or a line without its record keeps the row, with empty names.
const QString kLoanRows = QStringLiteral(
    "SELECT p.cidasociad, COALESCE(m.cnombrecom, '') AS cnombreaso, p.cnumoperac, COALESCE(l.cdetalleli, '') AS cdetalleli,"
    " p.ccodigoges, COALESCE(ge.cdetagesti, '') AS cdetagesti, g.ctipofiado, g.nmontcubre, g.nmontcuota, g.cprioridad,"
    " p.nsaldocred, p.ncuotapres, COALESCE(l.cdispfiado, 'N') AS cdispfiado, p.dfechaform, p.dfepagreal, p.nmontoapro,"
    " p.nnumcuotas, p.ccodigolin, 'O' AS tipo, g.cidasociad AS cfiador"
    " FROM crgarafidu g JOIN crprestamo p ON p.cnumoperac = g.cnumoperac"
    " LEFT JOIN asmaestras m ON m.cidasociad = p.cidasociad"
    " LEFT JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
    " LEFT JOIN crcodgesti ge ON ge.ccodigoges = p.ccodigoges");

// The columns must stay equal in number, order and type to those of kLoanRows, because the two are
// joined by a UNION that takes them by position. What an application lacks is filled with an empty
// text, a zero or a typed NULL date, and its balance is the principal requested.
const QString kApplicationRows = QStringLiteral(
    "SELECT s.cidasociad, COALESCE(m.cnombrecom, '') AS cnombreaso, s.cnumsolici AS cnumoperac,"
    " COALESCE(l.cdetalleli, '') AS cdetalleli, '' AS ccodigoges, '' AS cdetagesti, '' AS ctipofiado, 0 AS nmontcubre,"
    " 0 AS nmontcuota, '' AS cprioridad, s.nprincsoli AS nsaldocred, s.ncuotapres, 'N' AS cdispfiado,"
    " CAST(s.dfesolicre AS DATE) AS dfechaform, CAST(NULL AS DATE) AS dfepagreal, s.nmontoapro, s.nnumcuotas, s.ccodigolin,"
    " 'S' AS tipo, f.cidasociad AS cfiador"
    " FROM crgarfisol f JOIN crsolicred s ON s.cnumsolici = f.cnumsolici"
    " LEFT JOIN asmaestras m ON m.cidasociad = s.cidasociad"
    " LEFT JOIN crcodlinea l ON l.ccodigolin = s.ccodigolin");

// Counts per key: "key" and "n".
QHash<QString, int> counts(Connection& c, const QString& sql, const QString& memberId) {
    // The query must name its columns "ckey" and "n". When the read fails the hash stays empty,
    // and the callers' value() then gives 0 for each operation.
    QHash<QString, int> out;
    Cursor read;
    if (c.execTolerant(sql, {memberId}, &read))
        for (int r = 0; r < read.rowCount(); ++r) out.insert(text(read, r, "ckey"), int(read.value(r, QStringLiteral("n")).toInt()));
    return out;
}

// Puts one query row into the order of columns(), by position: a column added or moved there has
// to be added or moved here too. The caller passes the amounts and marks it has worked out, while
// the rest comes straight from the query row.
Cursor::Row listRow(const Cursor& rows, int r, const Decimal& instalment, const Decimal& balance, const QString& deduce,
                    const QString& late, int guarantors) {
    // Applications carry no collection action and no payment date, so they show the fixed in-study
    // text and an empty value. The cut to 20 characters applies to the action alone; the fixed
    // text is exactly 20 long.
    const bool application = text(rows, r, "tipo") == QLatin1String("S");
    return {text(rows, r, "cidasociad"),
            text(rows, r, "cnombreaso").left(40),
            text(rows, r, "cnumoperac"),
            text(rows, r, "cdetalleli").left(40),
            application ? kInStudy : action(rows, r).left(20),
            guarantors,
            instalment,
            balance,
            deduce,
            rows.value(r, QStringLiteral("dfechaform")).toDate(),
            application ? Value() : Value(rows.value(r, QStringLiteral("dfepagreal")).toDate()),
            late,
            text(rows, r, "tipo"),
            amount(rows, r, "nmontoapro"),
            rows.value(r, QStringLiteral("nnumcuotas")).toInt()};
}

}  // namespace

const QStringList& columns() {
    static const QStringList c = {"cidasociad", "cnombreaso", "cnumoperac", "cdetalleli", "ccodigoges",
                                  "nnumfiador", "ncuotacred", "nsaldocred", "deduce",     "dfechaform",
                                  "dfepagreal", "atrasado",   "tipo",       "nmontoapro", "nnumcuotas"};
    return c;
}

GuarantorLists::GuarantorLists(Connection& c, Installation in, QDate workingDate) : m_conn(c), m_in(std::move(in)), m_today(workingDate) {}

// Joins loans and applications in one query, then adds the guarantor counts, the arrears mark and
// the charges from reads made once. The output is reset before anything can fail, so the caller
// finds the right columns with no rows even when false is returned.
bool GuarantorLists::met_traecredifiados(const QString& memberId, bool cancelled, Cursor& out) {
    out.reset(columns());
    // Asking for the cancelled ones drops both conditions, so loans with no balance and
    // applications with nothing approved come in as well. The condition on the application's
    // status stays in both cases.
    const QString loanFilter = cancelled ? QString() : QStringLiteral(" AND p.nsaldocred > 0");
    const QString applicationFilter = cancelled ? QString() : QStringLiteral(" AND s.nmontoapro > 0");
    Cursor rows;
    // Each half of the UNION has its own placeholder, hence the member id twice. The order goes by
    // position: column 19 is tipo, which puts the "O" loans before the "S" applications, and
    // column 3 is the operation number. Inserting a column in the two queries would shift these
    // numbers.
    if (!m_conn.execTolerant(kLoanRows + QStringLiteral(" WHERE g.cidasociad = ?") + loanFilter + QStringLiteral(" UNION ") +
                                 kApplicationRows + QStringLiteral(" WHERE f.cidasociad = ? AND s.nstatusoli = 1") +
                                 applicationFilter + QStringLiteral(" ORDER BY 19, 3"),
                             {memberId, memberId}, &rows))
        return false;
    // Nothing found is a success, and the remaining reads are skipped.
    if (rows.isEmpty()) return true;

    // What every row needs, read once for all of them.
    const QHash<QString, int> loanGuarantors = counts(
        m_conn,
        QStringLiteral("SELECT cnumoperac AS ckey, COUNT(*) AS n FROM crgarafidu WHERE cnumoperac IN"
                       " (SELECT cnumoperac FROM crgarafidu WHERE cidasociad = ?) GROUP BY cnumoperac"),
        memberId);
    // The inner query finds the operations this member guarantees, and the outer one counts all
    // the guarantors of each. An application guaranteed by him and two others therefore shows 3,
    // not 1.
    const QHash<QString, int> applicationGuarantors = counts(
        m_conn,
        QStringLiteral("SELECT cnumsolici AS ckey, COUNT(*) AS n FROM crgarfisol WHERE cnumsolici IN"
                       " (SELECT cnumsolici FROM crgarfisol WHERE cidasociad = ?) GROUP BY cnumsolici"),
        memberId);
    // The guarantor is the same person in each row of this list, so one sum decides the mark of
    // all the loan rows. COALESCE turns the NULL of a sum without rows into 0, which gives "N".
    const Decimal deductions = m_conn.scalar(QStringLiteral("SELECT COALESCE(SUM(ndeduccion), 0) FROM crgarafidu WHERE cidasociad = ?"),
                                             {memberId})
                                   .toDecimal();
    const QString deduce = deductions.isZero() ? QStringLiteral("N") : QStringLiteral("S");
    // The debtors with an overdue pending item on a loan with a balance (fun_atrasado).
    QSet<QString> late;
    Cursor lateRead;
    // The comparison below is strict, so an item due on the limit day itself is not yet late. With
    // a grace of 5 days and a working date of the 20th the limit is the 15th: an item of the 14th
    // counts, one of the 15th does not.
    const QDate limit = m_today.addDays(-loans::arrearsGraceDays(m_conn));
    // Lateness belongs to the debtor, not to the loan: one overdue item on a loan of his with a
    // balance marks all his loan rows here, even if this member does not guarantee that loan.
    if (m_conn.execTolerant(QStringLiteral("SELECT DISTINCT p.cidasociad FROM plenvitran i JOIN crprestamo p ON p.cnumoperac = i.cnumoperac"
                                           " WHERE p.nsaldocred > 0 AND i.cstatuspla = 'P' AND i.dfechacort < ? AND p.cidasociad IN"
                                           " (SELECT d.cidasociad FROM crgarafidu g JOIN crprestamo d ON d.cnumoperac = g.cnumoperac"
                                           " WHERE g.cidasociad = ?)"),
                            {limit, memberId}, &lateRead))
        for (int r = 0; r < lateRead.rowCount(); ++r) late.insert(text(lateRead, r, "cidasociad"));
    // The charges of the period of every line the guaranteed loans are on (fun_calccargcuota).
    QHash<QString, std::vector<int>> chargesOfLine;
    Cursor charges;
    m_conn.execTolerant(QStringLiteral("SELECT x.ccodigolin, c.caplicable, c.ccuotsobre, c.nvalorporc, c.nmontocarg"
                                       " FROM crcarapxli x JOIN crcodcargo c ON c.ccodigocar = x.ccodigocar"
                                       " WHERE c.caplisobre = 'P' AND x.ccodigolin IN (SELECT p.ccodigolin FROM crgarafidu g"
                                       " JOIN crprestamo p ON p.cnumoperac = g.cnumoperac WHERE g.cidasociad = ?)"
                                       " ORDER BY x.ccodigolin, c.ccodigocar"),
                        {memberId}, &charges);
    // The hash keeps row numbers of the charges cursor, not the charges themselves, so that cursor
    // must stay open and unchanged until the rows are written.
    for (int r = 0; r < charges.rowCount(); ++r) chargesOfLine[text(charges, r, "ccodigolin")].push_back(r);

    const bool alwaysCovered = m_in.isClient({"0287"});
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString operation = text(rows, r, "cnumoperac");
        // An application takes its amounts as read, without charges, and its arrears and deduction
        // marks are fixed at "N".
        if (text(rows, r, "tipo") == QLatin1String("S")) {
            out.append(listRow(rows, r, amount(rows, r, "ncuotapres"), amount(rows, r, "nsaldocred"), QStringLiteral("N"),
                               QStringLiteral("N"), applicationGuarantors.value(operation)));
            continue;
        }
        // A covered loan shows the guarantor's share instead of the whole debt. With a balance of
        // 1000 and a covered amount of 250, the row shows 250 when both the line and the guarantee
        // type allow it, and 1000 otherwise. For client 0287 the share is shown for each loan.
        const bool covered = alwaysCovered || (text(rows, r, "cdispfiado") == QLatin1String("S") && text(rows, r, "ctipofiado") == QLatin1String("I"));
        const Decimal balance = covered ? amount(rows, r, "nmontcubre") : amount(rows, r, "nsaldocred");
        Decimal instalment = covered ? amount(rows, r, "nmontcuota") : amount(rows, r, "ncuotapres");
        // The bases take the instalment before charges. The charges are summed apart in
        // perInstalment and added at the end, so none of them is worked out on an instalment
        // already raised by another.
        const loans::ChargeBases bases{amount(rows, r, "nmontoapro"), balance, amount(rows, r, "nmontoapro"), instalment};
        Decimal perInstalment;
        // A line without period charges gives an empty vector, and the instalment stays as it was.
        for (int k : chargesOfLine.value(text(rows, r, "ccodigolin")))
            perInstalment += loans::periodChargeAmount(text(charges, k, "caplicable"), text(charges, k, "ccuotsobre"),
                                                       amount(charges, k, "nvalorporc"), amount(charges, k, "nmontocarg"), bases);
        instalment += perInstalment;
        out.append(listRow(rows, r, instalment, balance, deduce,
                           late.contains(text(rows, r, "cidasociad")) ? QStringLiteral("S") : QStringLiteral("N"),
                           loanGuarantors.value(operation)));
    }
    // Appending has moved through the cursor, so it is put back on the first row for whoever shows
    // or prints it.
    out.first();
    return true;
}

// Here the person of each row is the guarantor, so a loan with three guarantors gives three rows.
// The instalment goes without period charges and the arrears mark is fixed at "N".
bool GuarantorLists::met_credifiandores(const QString& memberId, Cursor& out) {
    out.reset(columns());
    Cursor rows;
    // The guarantors are the rows' people: their names replace the debtor's.
    const QString sql = QStringLiteral(
        "SELECT DISTINCT g.cidasociad, COALESCE(m.cnombrecom, '') AS cnombreaso, p.cnumoperac, COALESCE(l.cdetalleli, '') AS cdetalleli,"
        " p.ccodigoges, COALESCE(ge.cdetagesti, '') AS cdetagesti, g.ctipofiado, g.nmontcubre, g.nmontcuota, g.cprioridad,"
        " p.nsaldocred, p.ncuotapres, COALESCE(l.cdispfiado, 'N') AS cdispfiado, p.dfechaform, p.dfepagreal, p.nmontoapro,"
        " p.nnumcuotas, 'O' AS tipo"
        " FROM crgarafidu g JOIN crprestamo p ON p.cnumoperac = g.cnumoperac"
        " LEFT JOIN asmaestras m ON m.cidasociad = g.cidasociad"
        " LEFT JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
        " LEFT JOIN crcodgesti ge ON ge.ccodigoges = p.ccodigoges"
        " WHERE p.cidasociad = ? AND p.nsaldocred > 0 ORDER BY p.cnumoperac, g.cprioridad, g.cidasociad");
    if (!m_conn.execTolerant(sql, {memberId}, &rows)) return false;
    QHash<QString, Decimal> deductions;
    Cursor sums;
    // The sum covers all that each guarantor has in the guarantee table, not just his part in this
    // member's loans. The mark thus tells whether he has deductions on any guarantee.
    if (m_conn.execTolerant(QStringLiteral("SELECT cidasociad, SUM(ndeduccion) AS ndeduccion FROM crgarafidu WHERE cidasociad IN"
                                           " (SELECT g.cidasociad FROM crgarafidu g JOIN crprestamo p ON p.cnumoperac = g.cnumoperac"
                                           " WHERE p.cidasociad = ?) GROUP BY cidasociad"),
                            {memberId}, &sums))
        for (int r = 0; r < sums.rowCount(); ++r) deductions.insert(text(sums, r, "cidasociad"), amount(sums, r, "ndeduccion"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const bool covered = text(rows, r, "cdispfiado") == QLatin1String("S") && text(rows, r, "ctipofiado") == QLatin1String("I");
        const QString guarantor = text(rows, r, "cidasociad");
        // The column nnumfiador, a count of guarantors in the other list, carries the guarantor's
        // priority here. A blank or non-numeric priority becomes 0.
        out.append(listRow(rows, r, covered ? amount(rows, r, "nmontcuota") : amount(rows, r, "ncuotapres"),
                           covered ? amount(rows, r, "nmontcubre") : amount(rows, r, "nsaldocred"),
                           deductions.value(guarantor).isZero() ? QStringLiteral("N") : QStringLiteral("S"), QStringLiteral("N"),
                           int(text(rows, r, "cprioridad").toInt())));
    }
    out.first();
    return true;
}

}  // namespace guarantees
