/*
 * Gives a receipt its account facts, its exchange rates and its entry and receipt numbers. The
 * account book is loaded first, because the rate book asks it whether the account exists and, for
 * some clients, which letter its range starts with. Rates and the local currency are kept after
 * the first successful read. The numbers come from counter rows moved by an UPDATE, so on
 * PostgreSQL a claimed row stays locked until the caller's transaction ends; an entry number can
 * be drawn at once or as a claim sent with others.
 */
#include "ReceiptNumbers.h"

#include "formas/accounting/entries/JournalEntryWriter.h"

#include "db/Connection.h"

namespace cashdesk::apply {

// Forgets the accounts held so far; add keeps them and reads just the new codes.
bool AccountBook::load(Connection& c, const QSet<QString>& codes, QString* error) {
    m_range.clear();
    return add(c, codes, error);
}

bool AccountBook::add(Connection& c, const QSet<QString>& codes, QString* error) {
    QStringList marks;
    Params params;
    for (const QString& code : codes) {
        // A code the catalogue lacks is never stored, so a later call asks for it again.
        if (code.trimmed().isEmpty() || m_range.contains(code)) continue;
        marks << QStringLiteral("?");
        params.push_back(code);
    }
    // Without this return an empty list would build "IN ()", which the engine rejects.
    if (params.empty()) return true;
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT ccuentacon, crangocont FROM cocatalogo WHERE ccuentacon IN (%1)").arg(marks.join(u',')),
                params, &rows)) {
        if (error) *error = c.lastError();
        return false;
    }
    for (int r = 0; r < rows.rowCount(); ++r)
        m_range.insert(rows.value(r, "ccuentacon").toString(), rows.value(r, "crangocont").toString());
    return true;
}

// An unknown code or a blank range gives an empty string; a range of " g1" gives "G".
QString AccountBook::classLetter(const QString& code) const {
    return m_range.value(code).trimmed().left(1).toUpper();
}

bool AccountBook::valida_cuenta(const QString& code, const QString& message, QString* mensaje) const {
    if (exists(code)) return true;
    if (mensaje) *mensaje = message;
    return false;
}

QString RateBook::noRateMessage() { return QStringLiteral("No se pudo obtener el tipo de cambio para esta transacción"); }
QString RateBook::noRateTodayMessage() {
    return QStringLiteral("No está definido el tipo de cambio para la fecha de hoy, consulte al administrador del sistema");
}

// Answers 1 for the local currency, -2 when the working date has no rate, and -1 for a failed read
// or an unknown account. The message is filled for -1 but not for -2, so callers must test the
// value itself.
Decimal RateBook::tipo_cambio(const QString& currency, const QString& account, const AccountBook& accounts,
                              QString* mensaje) {
    const QString code = currency.trimmed();
    if (!m_local) {
        Cursor r;
        if (!m_c.exec(QStringLiteral("SELECT cmonelocal FROM coparametr"), {}, &r)) {
            if (mensaje) *mensaje = m_c.lastError();
            return Decimal(-1);
        }
        m_local = r.isEmpty() ? QString() : r.value(0, 0).toString().trimmed();
    }
    if (code == *m_local) return Decimal(1);
    DayRate& day = m_rates[code];
    if (!day.read) {
        Cursor r;
        // The rate of the working date itself, whatever time of day it was stored with.
        if (!m_c.exec(QStringLiteral("SELECT ntipocamco, ntipocamve FROM cotipocambio"
                                     " WHERE ccodmoneda = ? AND dfechatipo >= ? AND dfechatipo < ?"),
                      {code, m_today, m_today.addDays(1)}, &r)) {
            if (mensaje) *mensaje = m_c.lastError();
            return Decimal(-1);
        }
        // Set after a successful read, so a failed one is tried again, while a date without a rate
        // is remembered as such and not queried per line.
        day.read = true;
        day.found = !r.isEmpty();
        if (day.found) {
            day.buying = r.value(0, "ntipocamco").toDecimal();
            day.selling = r.value(0, "ntipocamve").toDecimal();
        }
    }
    if (!day.found) return Decimal(-2);
    if (!accounts.exists(account)) {
        if (mensaje) *mensaje = QStringLiteral("Cuenta contable no definida.");
        return Decimal(-1);
    }
    // For these clients the account decides the side: a range starting with A or G takes the
    // buying rate, any other the selling rate. Other clients get the buying rate for every
    // account.
    if (m_in.isClient({"0082", "0044"})) {
        const QString letter = accounts.classLetter(account);
        return letter == u'A' || letter == u'G' ? day.buying : day.selling;
    }
    return day.buying;
}

// Turns the negative codes of tipo_cambio into a refusal text, so a value that comes back started
// as a positive rate. It is rounded to two decimals: 519.456 gives 519.46. The message pointer
// must not be null.
std::optional<Decimal> RateBook::rateOrMessage(const QString& currency, const QString& account,
                                               const AccountBook& accounts, QString* mensaje) {
    QString why;
    const Decimal rate = tipo_cambio(currency, account, accounts, &why);
    if (rate == Decimal(-2)) {
        *mensaje = noRateTodayMessage();
        return std::nullopt;
    }
    if (rate.isNegative() || rate.isZero()) {
        *mensaje = noRateMessage();
        return std::nullopt;
    }
    return rate.rounded(2);
}

// Pads with zeros on the left: 123 gives "0000000123". A number longer than ten digits is kept
// whole.
QString tenDigits(qint64 number) { return QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0')); }
QString invalidEntryTypeMessage() { return QStringLiteral("El tipo de asiento definido en cajas no es válido"); }

// The join makes a desk whose entry type is not in cotipasien give no row, which ends in the same
// refusal as a blank type.
DrawnNumber get_numeroasiento(Connection& c, const QString& desk) {
    DrawnNumber d;
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT d.ctipasient FROM cadefcajas d JOIN cotipasien t ON t.ctipasient = d.ctipasient"
                               " WHERE d.ccodigocaj = ?"),
                {desk}, &r)) {
        d.message = c.lastError();
        return d;
    }
    return entryNumberOfType(c, r.isEmpty() ? QString() : r.value(0, 0).toString());
}

// A blank type is refused before the counter is touched.
DrawnNumber entryNumberOfType(Connection& c, const QString& type) {
    DrawnNumber d;
    if (type.trimmed().isEmpty()) {
        d.message = invalidEntryTypeMessage();
        d.title = QStringLiteral("Control");
        return d;
    }
    d.type = type.trimmed();
    const JournalEntryWriter::Drawn drawn = JournalEntryWriter(c).claimNumber(d.type);
    if (!drawn.ok) {
        d.message = drawn.message;
        return d;
    }
    d.number = drawn.number;
    d.ok = true;
    return d;
}

// The claim keeps the connection by reference and the result by pointer, so both must outlive the
// sending of the claims.
LastClaims::Claim entryClaim(Connection& c, const QString& type, DrawnNumber* drawn) {
    LastClaims::Claim claim;
    const QString code = type.trimmed();
    if (c.isPostgres() && !code.isEmpty()) {
        // The number as the journal entry writes it: left-padded with "0" to its width, a
        // longer one whole.
        const QString padded = QStringLiteral("CASE WHEN length(CAST(t.nconsecuti - 1 AS VARCHAR(20))) >= %1"
                                              " THEN CAST(t.nconsecuti - 1 AS VARCHAR(20))"
                                              " ELSE lpad(CAST(t.nconsecuti - 1 AS VARCHAR(20)), %1, '0') END")
                                   .arg(JournalEntryWriter::kNumberWidth);
        // RETURNING sees the updated row: a counter at 57 is stored as 58 and answers 57. The
        // second statement must follow this one, since it reads the 58 and subtracts one to look
        // for an entry already numbered 57.
        claim.statements.push_back({QStringLiteral("UPDATE cotipasien SET nconsecuti = nconsecuti + 1 WHERE ctipasient = ?"
                                                   " RETURNING nconsecuti - 1"),
                                    {code}});
        // The number worked out first (a value of the type's row) and the entry looked up by
        // its whole key: joined to the type's row, the entries were read by their type alone
        // on the empty tables' statistics, every entry of the type under each receipt, while
        // the counter's row stayed claimed for the other desks.
        claim.statements.push_back({QStringLiteral("SELECT COUNT(*) FROM coasientos a WHERE a.ctipasient = ?"
                                                   " AND a.cnumasient = (SELECT %1 FROM cotipasien t WHERE t.ctipasient = ?)")
                                        .arg(padded),
                                    {code, code}});
    }
    // Refuses the answers when the type has no counter row or an entry already holds the number;
    // alone then draws another.
    claim.take = [drawn, code](const std::vector<Cursor>& answers) {
        if (answers[0].isEmpty() || answers[1].isEmpty() || answers[1].value(0, 0).toInt() > 0) return false;
        drawn->ok = true;
        drawn->type = code;
        drawn->number = JournalEntryWriter::padNumber(answers[0].value(0, 0).toInt());
        return true;
    };
    claim.alone = [&c, drawn, code] {
        *drawn = entryNumberOfType(c, code);
        return drawn->ok;
    };
    // A failed draw on its own has left its message in the result, and that wins; a failure in the
    // batch leaves none there, so the engine's text is used.
    claim.refusal = [drawn](const QString& engineError) {
        return drawn->message.isEmpty() ? engineError + QStringLiteral("\nError al seleccionar el consecutivo")
                                        : drawn->message;
    };
    return claim;
}

// Tries the desk's own counter first; when that updates no row, as for a desk marked "S" in
// cutilgloba, the shared counter in caparametr is moved instead.
DrawnNumber get_numerorecibo(Connection& c, const QString& desk) {
    DrawnNumber d;
    // A counter of null or 0 gives 1; the counter then holds the number after it. The
    // row is claimed by the update itself, so a second desk waits for it.
    static const QString next = QStringLiteral("CASE WHEN COALESCE(nnumrecibo, 0) = 0 THEN 2 ELSE nnumrecibo + 1 END");
    // Both updates answer the new value minus one: a counter at 41 becomes 42 and gives 41, and
    // one at 0 becomes 2 and gives 1.
    Cursor r;
    if (!c.exec(QStringLiteral("UPDATE cadefcajas SET nnumrecibo = %1 WHERE ccodigocaj = ? AND cutilgloba <> 'S'"
                               " RETURNING nnumrecibo - 1").arg(next),
                {desk}, &r)) {
        d.message = c.lastError();
        return d;
    }
    if (r.isEmpty()
        && !c.exec(QStringLiteral("UPDATE caparametr SET nnumrecibo = %1 RETURNING nnumrecibo - 1").arg(next), {}, &r)) {
        d.message = c.lastError();
        return d;
    }
    // The shared update has no WHERE, so an empty parameter table or one with several rows is
    // caught here and no number is given.
    if (r.rowCount() != 1) {
        d.message = QStringLiteral("No se pudo obtener el número de recibo: revise los parámetros de cajas.");
        return d;
    }
    d.number = tenDigits(r.value(0, 0).toInt());
    d.ok = true;
    return d;
}

}  // namespace cashdesk::apply
