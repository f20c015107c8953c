#include "Helpers.h"

#include "GlobalState.h"
#include "ConceptCounters.h"
#include "MovementCounters.h"
#include "core/Dates.h"
#include "core/Text.h"

#include <vector>

namespace {

// A separator of a masked account: anything that is neither a letter, a digit nor a blank.
bool isSeparator(QChar ch) { return !ch.isLetterOrNumber() && ch != u' '; }

// The first row's value of a column of a parameter table, when both exist; a null Value
// otherwise. Read under a savepoint inside a transaction: a failure here is tolerated.
Value parameterValue(const QString& table, const QString& column) {
    Connection* c = dbOrNull();
    if (!c || !c->columnExists(table, column)) return Value();
    Cursor r;
    if (!c->execTolerant(QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(column, table), {}, &r) || r.isEmpty())
        return Value();
    return r.value(0, 0);
}

}  // namespace

QString fun_actmascara(const QString& unmasked, const QString& mask) {
    const QString digits = fun_elimascara(unmasked);
    if (mask.isEmpty() || digits.isEmpty()) return digits;
    QString out;
    out.reserve(mask.size());
    qsizetype k = 0;
    for (QChar m : mask) {
        if (m == u'9') out += k < digits.size() ? digits[k++] : QChar(u' ');
        else out += m;
    }
    return text::rtrim(out);
}

QString fun_elimascara(const QString& masked) {
    QString out;
    out.reserve(masked.size());
    for (QChar ch : masked)
        if (!isSeparator(ch)) out += ch;
    return text::rtrim(out);
}

QString fun_actcueaplic(const QString& masked) {
    QString s = text::rtrim(masked);
    // Segments: the runs between separators, as [start, end).
    std::vector<std::pair<qsizetype, qsizetype>> segments;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i == s.size() || isSeparator(s[i])) {
            segments.emplace_back(start, i);
            start = i + 1;
        }
    }
    auto filled = [&](size_t n) {
        for (qsizetype i = segments[n].first; i < segments[n].second; ++i)
            if (s[i] != u' ') return true;
        return false;
    };
    int last = -1, filledCount = 0;
    for (size_t n = 0; n < segments.size(); ++n) {
        if (filled(n)) {
            last = int(n);
            ++filledCount;
        }
    }
    // The top level (one filled segment) has no parent.
    if (filledCount <= 1) return QString();
    for (qsizetype i = segments[size_t(last)].first; i < segments[size_t(last)].second; ++i) s[i] = u' ';
    return text::rtrim(s);
}

QString mescontable() {
    return parameterValue(QStringLiteral("coparametr"), QStringLiteral("cmesconact")).toString().trimmed();
}

QString fun_mesgener(int month) {
    static const char* const names[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                        "Agosto", "Setiembre", "Octubre", "Noviembre", "Diciembre"};
    if (month < 1 || month > 12) return QString();
    return QString::fromUtf8(names[month - 1]);
}

QString hora() { return dates::hora(); }

QString fun_contip(const QString& key) {
    Connection* c = dbOrNull();
    const QString k = key.trimmed();
    if (!c || k.isEmpty()) return QString();
    Cursor r;
    if (!c->execTolerant(QStringLiteral("SELECT ctextoayu FROM getextayud WHERE ccodtexto = ?"), {k}, &r) || r.isEmpty())
        return QString();
    return r.value(0, 0).toString();
}

qint64 fnc_getconsec(Connection& conn, const QString& code, int kind) {
    const QString c = code.trimmed();
    if (c.isEmpty() || c.size() > 4 || kind < consec::kProductMovement || kind > consec::kCertificate) return -1;
    // Product movements are numbered by their movement type's counters.
    if (kind == consec::kProductMovement) return movementcounters::draw(conn, c);
    // Extraordinary cash lines are numbered by their concept's counters.
    if (kind == consec::kCashConcept) return conceptcounters::draw(conn, c);
    // Loan transactions are numbered by their credit concept's counters.
    if (kind == consec::kLoanTransaction) return conceptcounters::drawLoanConcept(conn, c);
    // One statement claims the row (creating it at 1 the first time), so two writers never
    // read the same number: the second waits for the first's row lock on PostgreSQL and
    // for its write lock on SQLite.
    Cursor r;
    if (!conn.exec(QStringLiteral("INSERT INTO geconsecut (ccodconsec, ntipconsec, nconsecuti) VALUES (?, ?, 1)"
                                  " ON CONFLICT (ccodconsec, ntipconsec)"
                                  " DO UPDATE SET nconsecuti = geconsecut.nconsecuti + 1"
                                  " RETURNING nconsecuti"),
                   {c, kind}, &r)
        || r.isEmpty())
        return -1;
    return r.value(0, 0).toInt();
}

qint64 fnc_getconsec(const QString& code, int kind) {
    Connection* c = dbOrNull();
    return c ? fnc_getconsec(*c, code, kind) : -1;
}

double fun_tipocambio(const QString& currency, const QString& account) {
    Q_UNUSED(account);
    Connection* c = dbOrNull();
    if (!c) return -1;
    const QString cur = currency.trimmed();
    const Value local = parameterValue(QStringLiteral("coparametr"), QStringLiteral("cmonelocal"));
    if (!cur.isEmpty() && local.toString().trimmed() == cur) return 1;
    QDate day = globals().vpbdfechahoy;
    if (!day.isValid()) day = c->serverNow().date();
    if (!day.isValid()) return -1;
    // Rates are stored at 00:00 of their day; day bounds (QDate) take the whole day on
    // both engines, whatever time a row carries.
    Cursor r;
    if (!c->execTolerant(QStringLiteral("SELECT ntipocamve FROM cotipocambio WHERE ccodmoneda = ?"
                                        " AND dfechatipo >= ? AND dfechatipo < ? ORDER BY dfechatipo DESC LIMIT 1"),
                         {cur, day, day.addDays(1)}, &r))
        return -1;
    if (r.isEmpty()) return -2;
    const Value rate = r.value(0, 0);
    if (rate.isNull()) return -2;
    return rate.toDecimal().toDouble();
}
