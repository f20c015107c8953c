/*
 * Works out how far an interest payment moves a loan's interest-paid date and stores the result.
 * The calculation is kept apart from the database, so it can be used alone; met_fepaginte reads
 * the loan, calls it and writes the date. The caller must have opened the transaction and also
 * ends it, because nothing here commits or rolls back.
 */
#include "formas/cashdesk/capture/extraordinary/InterestPaidDate.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::capture::extraordinary {

namespace {

// The 30th of a month of 31 days stands for its last day.
QDate thirtyAsLastDay(const QDate& d) {
    // 30 January becomes 31 January, while 30 April stays, being the last day already.
    return d.day() == 30 && d.daysInMonth() == 31 ? d.addDays(1) : d;
}

bool failed(Connection& c, QString* error) {
    errorlog::recordLast(QStringLiteral("met_fepaginte"), c);
    if (error) *error = sqlErrorMessage(c);
    return false;
}

}  // namespace

std::optional<QDate> newInterestPaidDate(int nfrecupago, const QDate& dfepaginte, const InstalmentInterest& instalment,
                                         const Decimal& paid, ComparedInterest compared) {
    const Decimal& due = compared == ComparedInterest::WholePeriod ? instalment.nmtointeto : instalment.nmtointere;
    // Tested before the frequency, so an instalment covered in full gets its cut-off date even
    // when the loan has no valid frequency.
    if (due <= paid) return instalment.dfechacort;
    if (nfrecupago <= 0) return std::nullopt;
    const Decimal frequency(nfrecupago);
    const Decimal daily = (instalment.nmtointeto / frequency).rounded(2);
    const Decimal fullDays = frequency - Decimal(1);
    // A part payment never counts for the whole period. Interest of 300 over 30 days is 10.00 a
    // day: paying 96 gives 9.6, rounded to 10 days, and paying 295 gives the limit of 29. When the
    // daily interest rounds to 0.00, a payment of zero or more takes the first branch and the
    // division is not reached.
    const long long days = daily * fullDays <= paid ? fullDays.toLongLong() : (paid / daily).rounded(0).toLongLong();
    const QDate base = thirtyAsLastDay(dfepaginte);
    QDate next;
    // Keeps a month-end date at month end: 31 January plus 29 days would be 1 March in a common
    // year, and becomes 28 February instead.
    if (base.month() == 1 && base.day() == 31 && days > 28)
        next = QDate(base.year(), 2, QDate(base.year(), 2, 1).daysInMonth());
    else
        next = base.addDays(days);
    return thirtyAsLastDay(next);
}

QString noFrequencyMessage(const QString& operation) {
    return QStringLiteral("El crédito %1 no tiene frecuencia de pago: no se puede calcular la fecha de pago de intereses")
        .arg(operation);
}

QString outsideTransactionMessage() {
    return QStringLiteral("La fecha de pago de intereses solo se actualiza dentro de la aplicación del recibo");
}

bool met_fepaginte(Connection& c, const QString& operation, const InstalmentInterest& instalment, const Decimal& paid,
                   QString* error) {
    if (!c.inTransaction()) {
        if (error) *error = outsideTransactionMessage();
        return false;
    }
    Cursor loan;
    if (!c.exec(QStringLiteral("SELECT nfrecupago, dfepaginte FROM crprestamo WHERE cnumoperac = ?"), {operation}, &loan))
        return failed(c, error);
    if (loan.rowCount() == 0) {
        if (error) *error = QStringLiteral("No existe el crédito %1").arg(operation);
        return false;
    }
    // The compared argument is left out, so the payment is measured against the instalment's own
    // interest.
    const auto date = newInterestPaidDate(int(loan.value(0, "nfrecupago").toInt()), loan.value(0, "dfepaginte").toDate(),
                                          instalment, paid);
    if (!date) {
        if (error) *error = noFrequencyMessage(operation);
        return false;
    }
    if (!c.exec(QStringLiteral("UPDATE crprestamo SET dfepaginte = ? WHERE cnumoperac = ?"),
                {QDateTime(*date, QTime(0, 0)), operation}))
        return failed(c, error);
    return true;
}

}  // namespace cashdesk::capture::extraordinary
