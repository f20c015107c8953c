#include "EntryPosting.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "db/Connection.h"
#include "services/AccountCode.h"
#include "services/GlobalState.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>

namespace {

constexpr int kEntriesShare = 90;  // of the progress, the rest being the chart's accounts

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
    if (!postedAt.isValid())
        return fail(QStringLiteral("No fue posible actualizar el estado de los asientos contables.\n") + m_c.lastError());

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
    std::map<QString, Sums> perAccount;   // line accounts, ascending
    Params params;
    Cursor rows;
    for (const Batch& b : batches) {
        params = {user.trimmed(), postedAt};
        params.insert(params.end(), b.byType.begin(), b.byType.end());
        if (!m_c.exec(markStatement(), params, &rows))
            return fail(QStringLiteral("No fue posible actualizar el estado de los asientos contables.\n") + m_c.lastError());
        if (rows.rowCount() != int(b.end - b.first)) {
            QSet<QString> marked;
            for (int r = 0; r < rows.rowCount(); ++r) marked.insert(rows.value(r, 0).toString());
            for (size_t i = b.first; i < b.end; ++i)
                if (!marked.contains(keys[i].cnumasient))
                    return fail(QStringLiteral("No fue posible actualizar el estado de los asientos contables.\n")
                                + JournalEntryWriter::notPendingMessage(keys[i]));
        }

        if (!m_c.exec(linesStatement(), b.byType, &rows))
            return fail(QStringLiteral("No fue posible obtener el total de débitos y créditos por cuenta contable.\n")
                        + m_c.lastError());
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
                return fail(QStringLiteral("Saldos del DB y el CR diferentes - No se puede realizar la aplicación\n"
                                           "Asiento %1 %2")
                                .arg(keys[i].ctipasient, keys[i].cnumasient));
        batchDone();
    }

    // Sweeps 2 and 3: the lines copied to codesgaplic, then deleted from codesgnoapli. One
    // table at a time keeps the pages a big posting changes few, which the engine's page
    // cache rewards.
    for (const Batch& b : batches) {
        if (!m_c.exec(moveStatement(), b.byType))
            return fail(QStringLiteral("No fue posible trasladar el detalle de los asientos en tránsito a aplicados.\n")
                        + m_c.lastError());
        batchDone();
    }
    for (const Batch& b : batches) {
        if (!m_c.exec(deleteStatement(), b.byType))
            return fail(QStringLiteral("No fue posible borrar el detalle de los asientos en tránsito.\n") + m_c.lastError());
        batchDone();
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
    int done = 0;
    for (const auto& [account, sums] : targets) {
        const QString failed = QStringLiteral("No fue posible mayorizar la cuenta contable ") + account;
        if (!m_c.exec(QStringLiteral("UPDATE cocatalogo SET nmtodebito = nmtodebito + ?, nmtocredit = nmtocredit + ?"
                                     " WHERE ccuentacon = ?"),
                      {sums.debits.rounded(2), sums.credits.rounded(2), account}))
            return fail(failed + u'\n' + m_c.lastError());
        // An account above that the chart lacks receives nothing; the line's own account
        // must exist, or its amounts would vanish from the ledger.
        if (sums.lineAccount && m_c.rowsAffected() != 1)
            return fail(failed + QStringLiteral("\nLa cuenta no existe en el catálogo de cuentas."));
        ++done;
        reporter.report(kEntriesShare + (100 - kEntriesShare) * done / int(targets.size()));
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
