/*
 * Works out the income, expense and cost totals from the chart's level-1 accounts and writes them,
 * as debits and credits, over the result account and the parents the loop climbs to. rewrite
 * gathers signed Totals, amountsOf splits them into four unsigned amounts, and the same four are
 * stored in each account reached. It has to run before the period closing, which adds the month
 * figures to the previous balances and sets them to zero.
 */
#include "ResultAccount.h"

#include "db/Connection.h"
#include "services/AccountCode.h"

namespace {

constexpr int kAmountDecimals = 2;

// This and the next function split a signed amount into two sides, at least one of them zero: -5
// gives 0 here and 5 there.
Decimal positive(const Decimal& d) { return d.isNegative() ? Decimal() : d; }
Decimal negativeAsPositive(const Decimal& d) { return d.isNegative() ? -d : Decimal(); }

}  // namespace

QString ResultAccount::title() { return QStringLiteral("Mensaje del sistema"); }

ResultAccount::Amounts ResultAccount::amountsOf(const Totals& t) {
    // G and K are netted before the split, so a credit balance in one offsets the other. With io
    // 100, go 60 and ko 20 the opening debit is 80 and the opening credit 100; with io -100 the
    // debit becomes 180 and the credit 0.
    const Decimal costsOpening = t.go + t.ko;
    const Decimal costsMonth = t.gm + t.km;
    Amounts a;
    a.openingDebit = (negativeAsPositive(t.io) + positive(costsOpening)).rounded(kAmountDecimals);
    a.openingCredit = (positive(t.io) + negativeAsPositive(costsOpening)).rounded(kAmountDecimals);
    a.monthDebit = (negativeAsPositive(t.im) + positive(costsMonth)).rounded(kAmountDecimals);
    a.monthCredit = (positive(t.im) + negativeAsPositive(costsMonth)).rounded(kAmountDecimals);
    return a;
}

ResultAccount::Result ResultAccount::rewrite(const QString& ccuentapyg) {
    Result r;
    if (!m_c.inTransaction()) {
        r.message = QStringLiteral("La cuenta de resultados solo se puede actualizar dentro de una transacción.");
        return r;
    }
    Cursor accounts;
    if (!m_c.exec(QStringLiteral("SELECT crangocont, ndebmesant, ncremesant, nmtodebito, nmtocredit FROM cocatalogo"
                                 " WHERE nnivelcont = 1"
                                 " AND (crangocont LIKE 'I%' OR crangocont LIKE 'G%' OR crangocont LIKE 'K%')"),
                  {}, &accounts)) {
        r.message = QStringLiteral("Se produjo una inconsistencia al seleccionar los totales por cuenta");
        return r;
    }
    // Every level-1 account of a letter adds to that letter's figures.
    Totals t;
    for (int i = 0; i < accounts.rowCount(); ++i) {
        const QString letter = accounts.value(i, 0).toString().trimmed().left(1);
        const Decimal debitsBefore = accounts.value(i, 1).toDecimal(), creditsBefore = accounts.value(i, 2).toDecimal();
        const Decimal debits = accounts.value(i, 3).toDecimal(), credits = accounts.value(i, 4).toDecimal();
        // Income is taken as credits less debits, G and K as debits less credits, so a normal
        // balance is positive in all three; amountsOf relies on these signs.
        if (letter == QLatin1String("I")) {
            t.io += creditsBefore - debitsBefore;
            t.im += credits - debits;
        } else if (letter == QLatin1String("G")) {
            t.go += debitsBefore - creditsBefore;
            t.gm += debits - credits;
        } else {
            t.ko += debitsBefore - creditsBefore;
            t.km += debits - credits;
        }
    }
    r.amounts = amountsOf(t);

    const QString resultAccount = ccuentapyg.trimmed();
    // Without a result account the chart is left untouched, and the caller still gets the amounts
    // with an ok result.
    if (resultAccount.isEmpty()) {
        r.ok = true;
        return r;
    }
    const QString failure = QStringLiteral("Se produjo una inconsistencia al actualizar la cuenta de perdidas y ganancias");
    Cursor range;
    if (!m_c.exec(QStringLiteral("SELECT cctainicia FROM corangos WHERE ctiporango LIKE 'U%' ORDER BY ctiporango LIMIT 1"),
                  {}, &range)) {
        r.message = failure;
        return r;
    }
    // With no results range the first account is empty, which every code begins with:
    // the result account alone is written.
    const QString firstOfRange = range.value(0, 0).toString().trimmed();
    // The amounts replace the stored figures and are not added to them. The range test comes after
    // the write, so the result account is written whatever the range. A parent missing from the
    // chart is passed over, as the row count is checked for the result account alone.
    for (QString code = resultAccount; !code.isEmpty(); code = accountcode::parent(code)) {
        if (!m_c.exec(QStringLiteral("UPDATE cocatalogo SET ndebmesant = ?, ncremesant = ?, nmtodebito = ?, nmtocredit = ?"
                                     " WHERE ccuentacon = ?"),
                      {r.amounts.openingDebit, r.amounts.openingCredit, r.amounts.monthDebit, r.amounts.monthCredit, code})
            // The result account itself must be in the chart, or the month's result is lost.
            || (code == resultAccount && m_c.rowsAffected() != 1)) {
            r.message = failure;
            return r;
        }
        r.written += m_c.rowsAffected();
        if (code.startsWith(firstOfRange)) break;
    }
    r.ok = true;
    return r;
}
