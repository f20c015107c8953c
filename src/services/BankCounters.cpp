/*
 * Draws document numbers from the counter columns of an account's bactasbanc row and steps past
 * those already used in baencadocu. The table in counters() ties a counter to its column and
 * header type; definition() and counterOfType() search it from either side. claimNext() combines
 * the rest: takeNext() advances the counter, firstFreeNumber() looks past used numbers and
 * setAtLeast() catches the counter up. Both functions that write refuse to run outside a
 * transaction, because the row lock lasts only until it ends.
 */
#include "BankCounters.h"

#include "db/Connection.h"

namespace bankcounters {

namespace {

bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

// A column name cannot be a bound parameter, so it is put into the SQL text; it comes from the
// table's literals, not from input.
QString col(Counter counter) { return QString::fromLatin1(definition(counter).column); }

}  // namespace

const std::vector<CounterDef>& counters() {
    static const std::vector<CounterDef> all = {
        {Counter::Cheques, "nconseccks", "CKS"},
        {Counter::Deposits, "nconsecdep", "DEP"},
        {Counter::CreditNotes, "nconsecncd", "NCR"},
        {Counter::DebitNotes, "nconsecndb", "NDB"},
        {Counter::Requests, "nconseorde", "ORD"},
        {Counter::ChequeAnnulments, "nconsancks", "CKA"},
        {Counter::DepositAnnulments, "nconsandep", "DPA"},
        {Counter::CreditNoteAnnulments, "nconsanncd", "NCA"},
        {Counter::DebitNoteAnnulments, "nconsanndb", "NDA"},
        {Counter::RequestAnnulments, "nconsanord", "ORA"},
        {Counter::Vouchers, "nconsecomp", ""},
        {Counter::VoucherAnnulments, "nconsancom", ""},
        {Counter::InvestmentCredits, "nconsncinv", "NCI"},
        {Counter::InvestmentDebits, "nconsndinv", "NDI"},
        {Counter::TransferBatches, "ncontranfe", ""},
        {Counter::ChequeBatches, "nconslotck", ""},
    };
    return all;
}

const CounterDef& definition(Counter counter) {
    for (const CounterDef& d : counters())
        if (d.counter == counter) return d;
    return counters().front();   // every Counter is listed
}

std::optional<Counter> counterOfType(const QString& type) {
    const QString t = type.trimmed().toUpper();
    // Vouchers and batches carry an empty type in the table, so a blank type would otherwise match
    // Vouchers, the first of them.
    if (t.isEmpty()) return std::nullopt;
    for (const CounterDef& d : counters())
        if (t == QLatin1String(d.documentType)) return d.counter;
    return std::nullopt;
}

QString annulmentTypeOf(const QString& type) {
    const QString t = type.trimmed().toUpper();
    // The general rule below would turn DEP into DEA, while the counter table knows deposit
    // annulments as DPA.
    if (t == QLatin1String("DEP")) return QStringLiteral("DPA");
    if (t == QLatin1String("CKS") || t == QLatin1String("NCR") || t == QLatin1String("NDB") || t == QLatin1String("ORD"))
        return t.left(2) + u'A';
    return {};
}

qint64 takeNext(Connection& c, const QString& account, Counter counter, QString* error) {
    if (!c.inTransaction()) {
        fail(error, QStringLiteral("El consecutivo de la cuenta bancaria solo se toma dentro de una transacción."));
        return -1;
    }
    const QString acct = account.trimmed();
    const QString column = col(counter);
    // The claim locks the account's row until the caller's transaction ends.
    Cursor r;
    // RETURNING gives the value after the increment, hence the minus one at the end: a counter at
    // 57 becomes 58 and 57 is drawn. A null counter counts as 1, so it becomes 2 and the first
    // number is 1.
    if (!c.exec(QStringLiteral("UPDATE bactasbanc SET %1 = COALESCE(%1, 1) + 1 WHERE cctabancar = ? RETURNING %1").arg(column),
                {acct}, &r)) {
        fail(error, QStringLiteral("No se pudo tomar el consecutivo de la cuenta bancaria %1.\n%2").arg(acct, c.lastError()));
        return -1;
    }
    if (r.isEmpty()) {
        fail(error, QStringLiteral("La cuenta bancaria %1 no existe.").arg(acct));
        return -1;
    }
    return r.value(0, 0).toInt() - 1;
}

qint64 claimNext(Connection& c, const QString& account, Counter counter, QString* error) {
    const QString acct = account.trimmed();
    // Rejects a call outside a transaction on behalf of this function too. If a later step fails,
    // the counter has already moved, and only the caller's rollback puts it back.
    qint64 number = takeNext(c, acct, counter, error);
    if (number < 0) return -1;
    const QString type = QString::fromLatin1(definition(counter).documentType);
    if (type.isEmpty()) return number;

    // A number already on a header (typed by hand, or saved while the counter was set
    // back) is skipped.
    const qint64 free = firstFreeNumber(c, acct, type, number, error);
    if (free < 0) return -1;
    if (free == number) return number;
    number = free;
    // With the counter at 57 and headers 57 and 58 saved, takeNext() leaves 58 and the free number
    // is 59, so the counter must go on to 60.
    if (!setAtLeast(c, acct, counter, number + 1, error)) return -1;
    return number;
}

qint64 firstFreeNumber(Connection& c, const QString& account, const QString& type, qint64 from, QString* error) {
    const Params key{account.trimmed(), type.trimmed(), from};
    const Value used = c.scalar(QStringLiteral("SELECT COUNT(*) FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ?"
                                               " AND nnumdocume = ?"),
                                key);
    if (used.isNull()) {
        fail(error, QStringLiteral("No se pudo consultar la numeración de los documentos bancarios.\n%1").arg(c.lastError()));
        return -1;
    }
    // The gap query below is right only when `from` itself is used: with 57 free and 60 used it
    // would answer 61, and with no later header it would answer null.
    if (used.toInt() == 0) return from;
    // Finds the lowest used number from `from` on whose successor is unused, and adds one: with
    // 57, 58 and 60 used, 58 is the first without a successor, giving 59.
    const Value free = c.scalar(QStringLiteral("SELECT MIN(h.nnumdocume) + 1 FROM baencadocu h"
                                               " WHERE h.cctabancar = ? AND h.ctipodocum = ? AND h.nnumdocume >= ?"
                                               " AND NOT EXISTS (SELECT 1 FROM baencadocu n WHERE n.cctabancar = h.cctabancar"
                                               " AND n.ctipodocum = h.ctipodocum AND n.nnumdocume = h.nnumdocume + 1)"),
                                key);
    if (free.isNull()) {
        fail(error, QStringLiteral("No se pudo consultar la numeración de los documentos bancarios.\n%1").arg(c.lastError()));
        return -1;
    }
    return free.toInt();
}

bool setAtLeast(Connection& c, const QString& account, Counter counter, qint64 atLeast, QString* error) {
    if (!c.inTransaction())
        return fail(error, QStringLiteral("El consecutivo de la cuenta bancaria solo se actualiza dentro de una transacción."));
    const QString acct = account.trimmed();
    const QString column = col(counter);
    // The ELSE branch writes the old value back, so the row counts as affected even when the
    // counter is already high enough, and a count of zero means the account is missing.
    if (!c.exec(QStringLiteral("UPDATE bactasbanc SET %1 = CASE WHEN COALESCE(%1, 0) < ? THEN ? ELSE %1 END WHERE cctabancar = ?")
                    .arg(column),
                {atLeast, atLeast, acct}))
        return fail(error, QStringLiteral("No se pudo actualizar el consecutivo de la cuenta bancaria %1.\n%2").arg(acct, c.lastError()));
    if (c.rowsAffected() != 1) return fail(error, QStringLiteral("La cuenta bancaria %1 no existe.").arg(acct));
    return true;
}

}  // namespace bankcounters
