#include "EntryPosting.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "db/Connection.h"
#include "services/AccountCode.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>

namespace {

constexpr int kEntriesShare = 90;  // of the progress, the rest being the chart's accounts
// What travels in one round trip: the batches of the first sweep (two statements each),
// the statements of the other sweeps, the chart rows raised.
constexpr int kBatchesPerTrip = 20;
constexpr int kStatementsPerTrip = 50;
constexpr int kChartRowsPerTrip = 500;

// The entries of a batch: its type, the range of its numbers and the numbers themselves,
// one mark per entry of a full batch. The range keeps every batch's index scan within its
// own numbers whatever the server's statistics say: without it PostgreSQL may scan every
// entry of the type per batch, right after a bulk write, before the tables are analysed.
QString inBatch() {
    QStringList marks;
    for (int i = 0; i < EntryPosting::kEntriesPerBatch; ++i) marks << QStringLiteral("?");
    return QStringLiteral(" ctipasient = ? AND cnumasient BETWEEN ? AND ? AND cnumasient IN (")
           + marks.join(QStringLiteral(", ")) + u')';
}

const QString& markStatement() {
    static const QString s = QStringLiteral("UPDATE coasientos SET cstatusasi = 'A', cusuaplica = ?, dfechaapli = ?"
                                            " WHERE cstatusasi = 'N' AND")
                             + inBatch() + QStringLiteral(" RETURNING cnumasient");
    return s;
}
const QString& linesStatement() {
    static const QString s = QStringLiteral("SELECT cnumasient, ccuentacon, ctipomovim, nmontomovi FROM codesgnoapli"
                                            " WHERE")
                             + inBatch();
    return s;
}
const QString& moveStatement() {
    static const QString cols = QStringLiteral("cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli,"
                                               " ctipasient, ntipocambi, cidasociad, ccodcentro");
    static const QString s = QStringLiteral("INSERT INTO codesgaplic (") + cols + QStringLiteral(") SELECT ") + cols
                             + QStringLiteral(" FROM codesgnoapli WHERE") + inBatch();
    return s;
}
const QString& deleteStatement() {
    static const QString s = QStringLiteral("DELETE FROM codesgnoapli WHERE") + inBatch();
    return s;
}

struct Sums {
    Decimal debits, credits;
    bool lineAccount = false;  // a line's own account, which the chart must hold
};

// Reports a percentage only when it changes.
class ProgressReporter {
public:
    explicit ProgressReporter(const EntryPosting::Progress& p) : m_p(p) {}
    void report(int percent) {
        if (!m_p || percent == m_last) return;
        m_last = percent;
        m_p(percent);
    }
private:
    const EntryPosting::Progress& m_p;
    int m_last = -1;
};

using PerAccount = std::map<QString, Sums>;

const QString kNotMarked = QStringLiteral("No fue posible actualizar el estado de los asientos contables.\n");
const QString kNoSums = QStringLiteral("No fue posible obtener el total de débitos y créditos por cuenta contable.\n");
const QString kNotMoved = QStringLiteral("No fue posible trasladar el detalle de los asientos en tránsito a aplicados.\n");
const QString kNotDeleted = QStringLiteral("No fue posible borrar el detalle de los asientos en tránsito.\n");

QString unbalancedMessage(const EntryKey& key) {
    return QStringLiteral("Saldos del DB y el CR diferentes - No se puede realizar la aplicación\nAsiento %1 %2")
        .arg(key.ctipasient, key.cnumasient);
}

bool keyBefore(const EntryKey& a, const EntryKey& b) {
    return a.ctipasient != b.ctipasient ? a.ctipasient < b.ctipasient : a.cnumasient < b.cnumasient;
}

// The first key (in key order) a read of two columns answers; none when it answers no row.
std::optional<EntryKey> firstKey(Connection& c, const QString& sql, const Params& params, bool* ok) {
    Cursor rows;
    *ok = c.exec(sql, params, &rows);
    std::optional<EntryKey> first;
    for (int r = 0; *ok && r < rows.rowCount(); ++r) {
        const EntryKey k{rows.value(r, 0).toString(), rows.value(r, 1).toString()};
        if (!first || keyBefore(k, *first)) first = k;
    }
    return first;
}

// A posting of more entries than a batch holds: the keys staged in a temporary table and
// each step one statement over every entry, as the whole period's posting written by hand
// is; a statement per batch and step cost more than the work it did. The same checks: the
// first entry (in key order) not pending or not balanced fails the posting. Empty when it
// worked; the failure's message otherwise.
QString postStaged(Connection& c, const std::vector<EntryKey>& keys, const QString& user, const QDateTime& postedAt,
                   PerAccount& perAccount, ProgressReporter& reporter) {
    const QString staged = QStringLiteral("tmp_posting_keys");
    const QString join = QStringLiteral(" JOIN tmp_posting_keys k ON k.s_type = l.ctipasient AND k.s_number = l.cnumasient");
    const QString inStaged = QStringLiteral(" (ctipasient, cnumasient) IN (SELECT s_type, s_number FROM tmp_posting_keys)");
    std::vector<Params> rows;
    rows.reserve(keys.size());
    for (const EntryKey& k : keys) rows.push_back({k.ctipasient, k.cnumasient});
    QString error;
    // Wider than the entries' columns: a key that names no entry is refused as not pending.
    if (!c.exec(QStringLiteral("DROP TABLE IF EXISTS ") + staged)
        || !c.exec(QStringLiteral("CREATE TEMP TABLE tmp_posting_keys (s_type VARCHAR(40) NOT NULL,"
                                  " s_number VARCHAR(40) NOT NULL, PRIMARY KEY (s_type, s_number))"))
        || !c.insertRows(staged, {QStringLiteral("s_type"), QStringLiteral("s_number")}, rows, &error))
        return kNotMarked + (error.isEmpty() ? sqlErrorMessage(c) : sqlErrorMessage(error));
    // PostgreSQL plans the joins to the new table by its statistics: without them, a loop
    // of an index probe per entry.
    if (c.isPostgres() && !c.exec(QStringLiteral("ANALYZE ") + staged)) return kNotMarked + sqlErrorMessage(c);

    // Every entry must be pending: the first (in key order) that is not, or that does not
    // exist, names the failure.
    bool ok = true;
    std::optional<EntryKey> notPending =
        firstKey(c,
                 QStringLiteral("SELECT k.s_type, k.s_number FROM tmp_posting_keys k LEFT JOIN coasientos h"
                                " ON h.ctipasient = k.s_type AND h.cnumasient = k.s_number"
                                " WHERE h.cnumasient IS NULL OR h.cstatusasi <> 'N'"),
                 {}, &ok);
    if (!ok) return kNotMarked + sqlErrorMessage(c);
    // Status "A" on the entries still in "N": every one must answer. Another workstation
    // may have posted one since the check (on PostgreSQL; SQLite's write transaction keeps
    // every other writer out): the UPDATE waits for it and passes it by, and the first
    // entry the UPDATE did not name is told. The entries it marked are the ones it
    // returns: another posting by the same user in the same second leaves its entries as
    // this one would.
    if (!notPending) {
        Cursor marked;
        if (!c.exec(QStringLiteral("UPDATE coasientos SET cstatusasi = 'A', cusuaplica = ?, dfechaapli = ?"
                                   " WHERE cstatusasi = 'N' AND") + inStaged
                        + (c.isPostgres() ? QStringLiteral(" RETURNING ctipasient, cnumasient") : QString()),
                    {user.trimmed(), postedAt}, &marked))
            return kNotMarked + sqlErrorMessage(c);
        if (size_t(c.rowsAffected()) != keys.size()) {
            QSet<QString> named;
            for (int r = 0; r < marked.rowCount(); ++r)
                named.insert(marked.value(r, 0).toString() + u'\x1f' + marked.value(r, 1).toString());
            if (c.isPostgres()) {
                const auto unmarked = std::find_if(keys.begin(), keys.end(), [&named](const EntryKey& k) {
                    return !named.contains(k.ctipasient + u'\x1f' + k.cnumasient);
                });
                if (unmarked != keys.end()) notPending = *unmarked;
            }
            if (!notPending) return kNotMarked;
        }
    }
    // The entries whose lines do not balance; the first of them, or the first entry not
    // pending when it comes before, names the failure.
    const std::optional<EntryKey> unbalanced =
        firstKey(c,
                 QStringLiteral("SELECT l.ctipasient, l.cnumasient FROM codesgnoapli l") + join
                     + QStringLiteral(" GROUP BY l.ctipasient, l.cnumasient HAVING ROUND(SUM(CASE WHEN l.ctipomovim = 'DB'"
                                      " THEN l.nmontomovi ELSE -l.nmontomovi END), 2) <> 0"),
                 {}, &ok);
    if (!ok) return kNoSums + sqlErrorMessage(c);
    if (notPending && (!unbalanced || !keyBefore(*unbalanced, *notPending)))
        return kNotMarked + JournalEntryWriter::notPendingMessage(*notPending);
    if (unbalanced) return unbalancedMessage(*unbalanced);

    Cursor sums;
    if (!c.exec(QStringLiteral("SELECT l.ccuentacon, SUM(CASE WHEN l.ctipomovim = 'DB' THEN l.nmontomovi ELSE 0 END),"
                               " SUM(CASE WHEN l.ctipomovim = 'DB' THEN 0 ELSE l.nmontomovi END) FROM codesgnoapli l")
                    + join + QStringLiteral(" GROUP BY l.ccuentacon"),
                {}, &sums))
        return kNoSums + sqlErrorMessage(c);
    for (int r = 0; r < sums.rowCount(); ++r) {
        Sums& s = perAccount[sums.value(r, 0).toString()];
        s.lineAccount = true;
        s.debits += sums.value(r, 1).toDecimal();
        s.credits += sums.value(r, 2).toDecimal();
    }
    reporter.report(kEntriesShare / 3);

    // The lines copied to codesgaplic, then deleted from codesgnoapli.
    static const QString cols = QStringLiteral("cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli,"
                                               " ctipasient, ntipocambi, cidasociad, ccodcentro");
    if (!c.exec(QStringLiteral("INSERT INTO codesgaplic (") + cols + QStringLiteral(") SELECT l.")
                + QString(cols).replace(QStringLiteral(", "), QStringLiteral(", l.")) + QStringLiteral(" FROM codesgnoapli l")
                + join))
        return kNotMoved + sqlErrorMessage(c);
    reporter.report(2 * kEntriesShare / 3);
    if (!c.exec(QStringLiteral("DELETE FROM codesgnoapli WHERE") + inStaged)) return kNotDeleted + sqlErrorMessage(c);
    if (!c.exec(QStringLiteral("DROP TABLE ") + staged)) return kNotDeleted + sqlErrorMessage(c);
    reporter.report(kEntriesShare);
    return {};
}

}  // namespace

EntryPosting::Result EntryPosting::post(const std::vector<EntryKey>& entries, const QString& user,
                                        const Progress& progress) {
    Result result;
    auto fail = [&result](const QString& message) {
        result.ok = false;
        result.message = message;
        return result;
    };
    if (!m_c.inTransaction())
        return fail(QStringLiteral("La aplicación de asientos solo se puede ejecutar dentro de una transacción."));

    std::vector<EntryKey> keys;
    keys.reserve(entries.size());
    for (const EntryKey& k : entries) keys.push_back({k.ctipasient.trimmed(), JournalEntryWriter::padNumber(k.cnumasient)});
    std::sort(keys.begin(), keys.end(), [](const EntryKey& a, const EntryKey& b) {
        return a.ctipasient != b.ctipasient ? a.ctipasient < b.ctipasient : a.cnumasient < b.cnumasient;
    });
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    ProgressReporter reporter(progress);
    reporter.report(0);
    const QDateTime postedAt = m_c.serverNow();
    if (!postedAt.isValid()) return fail(kNotMarked + sqlErrorMessage(m_c));

    PerAccount perAccount;   // line accounts, ascending
    // The statements of a few batches, or of the chart's rows, travel together
    // (Connection::execTogether: one round trip on PostgreSQL), their answers judged in
    // order as if each had been sent alone; the first failure fails the posting, whose
    // caller rolls back.
    std::vector<Connection::Statement> together;
    if (keys.size() > size_t(kEntriesPerBatch)) {
        if (const QString failed = postStaged(m_c, keys, user, postedAt, perAccount, reporter); !failed.isEmpty())
            return fail(failed);
    } else {
        // Batches of up to kEntriesPerBatch entries of one type. A shorter batch repeats its
        // last number, so every batch runs the same prepared statements.
        struct Batch {
            size_t first, end;   // the batch's entries in keys
            Params byType;       // the type, the first and last number, then the numbers
        };
        // Numbers of digits alone, all of the same width, sort alike under every collation; any
        // other number goes in a batch of its own, so the range never leaves one of them out.
        auto digitsOnly = [](const QString& n) {
            return std::all_of(n.begin(), n.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
        };
        std::vector<Batch> batches;
        for (size_t at = 0; at < keys.size();) {
            const QString& type = keys[at].ctipasient;
            size_t end = at + 1;
            if (digitsOnly(keys[at].cnumasient))
                while (end < keys.size() && end - at < size_t(kEntriesPerBatch) && keys[end].ctipasient == type
                       && keys[end].cnumasient.size() == keys[at].cnumasient.size() && digitsOnly(keys[end].cnumasient))
                    ++end;
            Batch b{at, end, {type, keys[at].cnumasient, keys[end - 1].cnumasient}};
            b.byType.reserve(kEntriesPerBatch + 3);
            for (size_t i = at; i < end; ++i) b.byType.push_back(keys[i].cnumasient);
            while (b.byType.size() < size_t(kEntriesPerBatch + 3)) b.byType.push_back(keys[end - 1].cnumasient);
            batches.push_back(std::move(b));
            at = end;
        }
        // The entries' part of the progress: three sweeps over the batches.
        const qint64 sweeps = 3 * qint64(batches.size());
        qint64 swept = 0;
        auto batchDone = [&] { reporter.report(int(kEntriesShare * ++swept / sweeps)); };

        // Sweep 1: status "A" on entries still in "N" (every entry of a batch must answer),
        // and their lines read for the per-account sums and the balance of every entry.
        std::vector<Cursor> answers;
        for (size_t from = 0; from < batches.size(); from += kBatchesPerTrip) {
            const size_t to = std::min(batches.size(), from + size_t(kBatchesPerTrip));
            together.clear();
            answers.assign(2 * (to - from), Cursor());
            for (size_t k = from; k < to; ++k) {
                Params mark{user.trimmed(), postedAt};
                mark.insert(mark.end(), batches[k].byType.begin(), batches[k].byType.end());
                together.push_back({markStatement(), std::move(mark), &answers[2 * (k - from)]});
                together.push_back({linesStatement(), batches[k].byType, &answers[2 * (k - from) + 1]});
            }
            m_c.execTogether(together);
            for (size_t k = from; k < to; ++k) {
                const Batch& b = batches[k];
                const Connection::Statement& mark = together[2 * (k - from)];
                const Connection::Statement& lines = together[2 * (k - from) + 1];
                if (!mark.ok)
                    return fail(kNotMarked + sqlErrorMessage(mark.error, mark.errorIsOurs));
                const Cursor& marked = answers[2 * (k - from)];
                if (marked.rowCount() != int(b.end - b.first)) {
                    QSet<QString> numbers;
                    for (int r = 0; r < marked.rowCount(); ++r) numbers.insert(marked.value(r, 0).toString());
                    for (size_t i = b.first; i < b.end; ++i)
                        if (!numbers.contains(keys[i].cnumasient))
                            return fail(kNotMarked + JournalEntryWriter::notPendingMessage(keys[i]));
                }
                if (!lines.ok)
                    return fail(kNoSums + sqlErrorMessage(lines.error, lines.errorIsOurs));
                const Cursor& rows = answers[2 * (k - from) + 1];
                QHash<QString, Decimal> balance;
                for (int r = 0; r < rows.rowCount(); ++r) {
                    const Cursor::Row& line = rows.row(r);
                    const Decimal amount = line[3].toDecimal();
                    Sums& s = perAccount[line[1].toString()];
                    s.lineAccount = true;
                    const bool debit = line[2].toString() == QLatin1String("DB");
                    if (debit) s.debits += amount;
                    else s.credits += amount;
                    balance[line[0].toString()] += debit ? amount : -amount;
                }
                for (size_t i = b.first; i < b.end; ++i)
                    if (!balance.value(keys[i].cnumasient).isZero())
                        return fail(unbalancedMessage(keys[i]));
                batchDone();
            }
        }
        answers.clear();

        // Sweeps 2 and 3: the lines copied to codesgaplic, then deleted from codesgnoapli. One
        // table at a time keeps the pages a big posting changes few, which the engine's page
        // cache rewards.
        const auto sweep = [&](const QString& statement, const QString& failed) {
            for (size_t from = 0; from < batches.size(); from += kStatementsPerTrip) {
                const size_t to = std::min(batches.size(), from + size_t(kStatementsPerTrip));
                together.clear();
                for (size_t k = from; k < to; ++k) together.push_back({statement, batches[k].byType});
                m_c.execTogether(together);
                for (const Connection::Statement& st : together) {
                    if (!st.ok) return failed + sqlErrorMessage(st.error, st.errorIsOurs);
                    batchDone();
                }
            }
            return QString();
        };
        if (const QString failed = sweep(moveStatement(), kNotMoved); !failed.isEmpty()) return fail(failed);
        if (const QString failed = sweep(deleteStatement(), kNotDeleted); !failed.isEmpty()) return fail(failed);

    }

    // Each line account's sums go to it and to every account above it; a chart row is
    // updated once with everything it receives.
    std::map<QString, Sums> targets;
    for (const auto& [account, sums] : perAccount) {
        Sums& own = targets[account];
        own.debits += sums.debits;
        own.credits += sums.credits;
        own.lineAccount = true;
        for (const QString& above : accountcode::ancestors(account)) {
            Sums& t = targets[above];
            t.debits += sums.debits;
            t.credits += sums.credits;
        }
    }
    const QString raise = QStringLiteral("UPDATE cocatalogo SET nmtodebito = nmtodebito + ?, nmtocredit = nmtocredit + ?"
                                         " WHERE ccuentacon = ?");
    std::vector<std::pair<const QString*, const Sums*>> order;
    order.reserve(targets.size());
    for (const auto& [account, sums] : targets) order.push_back({&account, &sums});
    int done = 0;
    for (size_t from = 0; from < order.size(); from += kChartRowsPerTrip) {
        const size_t to = std::min(order.size(), from + size_t(kChartRowsPerTrip));
        together.clear();
        for (size_t k = from; k < to; ++k)
            together.push_back({raise, {order[k].second->debits.rounded(2), order[k].second->credits.rounded(2), *order[k].first}});
        m_c.execTogether(together);
        for (size_t k = from; k < to; ++k) {
            const Connection::Statement& st = together[k - from];
            const QString failed = QStringLiteral("No fue posible mayorizar la cuenta contable ") + *order[k].first;
            if (!st.ok) return fail(failed + u'\n' + sqlErrorMessage(st.error, st.errorIsOurs));
            // An account above that the chart lacks receives nothing; the line's own account
            // must exist, or its amounts would vanish from the ledger.
            if (order[k].second->lineAccount && st.rows != 1)
                return fail(failed + QStringLiteral("\nLa cuenta no existe en el catálogo de cuentas."));
            ++done;
            reporter.report(kEntriesShare + (100 - kEntriesShare) * done / int(targets.size()));
        }
    }
    reporter.report(100);
    result.ok = true;
    result.posted = int(keys.size());
    return result;
}

bool fun_aplicarasie(const Cursor& entries, const EntryPosting::Progress& progress, QString* message) {
    Connection* c = dbOrNull();
    if (!c) {
        if (message) *message = QStringLiteral("No hay conexión con la base de datos.");
        return false;
    }
    const int type = entries.columnIndex(QStringLiteral("ctipasient"));
    const int number = entries.columnIndex(QStringLiteral("cnumasient"));
    if (type < 0 || number < 0) {
        if (message) *message = QStringLiteral("La lista de asientos no tiene las columnas ctipasient y cnumasient.");
        return false;
    }
    std::vector<EntryKey> keys;
    keys.reserve(size_t(entries.rowCount()));
    for (int r = 0; r < entries.rowCount(); ++r)
        keys.push_back({entries.value(r, type).toString(), entries.value(r, number).toString()});
    const EntryPosting::Result r = EntryPosting(*c).post(keys, globals().vpbc_codusuario, progress);
    if (message) *message = r.message;
    return r.ok;
}
