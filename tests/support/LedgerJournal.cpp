/*
 * Turns the accounting entries of a database into ledger's text format and reads ledger's own
 * figures back for comparison. text() walks the headers, picks a line table by status and lets
 * posting() render each line; write() stores the result in a file. balances() and registers() then
 * run the tool on that file with a format that separates fields by a bar, and parse the rows into
 * maps. Those maps are keyed by the names accountName() builds, so the writing and reading sides
 * must keep using the same naming.
 */
#include "LedgerJournal.h"

#include "db/Connection.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ledgerjournal {

namespace {

// Any status other than A or H counts as in transit; lineTable() falls back the same way, so the
// tag and the table a transaction is read from agree.
QString movementKind(const QString& status) {
    if (status == u"A") return QStringLiteral("Aplicados");
    if (status == u"H") return QStringLiteral("Historicos");
    return QStringLiteral("Transitos");
}

QString lineTable(const QString& status) {
    if (status == u"A") return QStringLiteral("codesgaplic");
    if (status == u"H") return QStringLiteral("codesghist");
    return QStringLiteral("codesgnoapli");
}

// Returns false so a caller can return it directly; it must run before another statement on the
// connection replaces the error text.
bool fail(Connection& c, QString* error) {
    if (error) *error = c.lastError();
    return false;
}

// One posting: the local amount signed by its side, or the foreign amount at its cost.
QString posting(const Cursor& lines, int r) {
    const bool credit = lines.value(r, QStringLiteral("ctipomovim")).toString().trimmed() == u"CR";
    const Decimal local = lines.value(r, QStringLiteral("nmontomovi")).toDecimal();
    const Decimal rate = lines.value(r, QStringLiteral("ntipocambi")).toDecimal();
    const QString sign = credit ? QStringLiteral("-") : QString();
    QString amount = sign + local.toString(2);
    // A zero rate is treated as local currency, which also keeps the division below from dividing
    // by zero.
    if (!rate.isZero() && rate != Decimal(1)) {
        const QString currency = lines.value(r, QStringLiteral("ccodmoneda")).toString().trimmed();
        // A credit of 52000.00 at rate 520 in USD becomes -100.00 "USD" @@ 52000.00: only the
        // amount carries the sign, the total cost after @@ stays positive.
        amount = QStringLiteral("%1%2 \"%3\" @@ %4").arg(sign, (local / rate).rounded(2).toString(2), currency, local.toString(2));
    }
    // Ledger needs at least two spaces between account and amount, since an account name may
    // itself contain single spaces.
    return QStringLiteral("    %1    %2\n").arg(accountName(lines.value(r, QStringLiteral("ccuentacon")).toString()), amount);
}

}  // namespace

// The fixed root A adds one level, so a code with one filled segment sits at depth 2, where
// balances() starts.
QString accountName(const QString& code) {
    QStringList parts{QStringLiteral("A")};
    for (const QString& segment : code.split(u'-'))
        if (!segment.trimmed().isEmpty()) parts << segment.trimmed();
    return parts.join(u':');
}

std::optional<QString> text(Connection& c, QString* error) {
    Cursor headers;
    // This order is also the order of the postings in the file, and so the one in which the
    // register's running totals build up.
    if (!c.exec(QStringLiteral("SELECT ctipasient, cnumasient, dfechaasie, cstatusasi, cdescrip01 FROM coasientos"
                               " ORDER BY dfechaasie, ctipasient, cnumasient"),
                {}, &headers)) {
        fail(c, error);
        return std::nullopt;
    }
    QString out;
    for (int h = 0; h < headers.rowCount(); ++h) {
        const QString type = headers.value(h, 0).toString().trimmed(), number = headers.value(h, 1).toString().trimmed();
        const QString status = headers.value(h, 3).toString().trimmed();
        Cursor lines;
        // The LEFT JOIN keeps a line whose account has no row in cocatalogo. Descending ctipomovim
        // puts DB lines before CR lines.
        if (!c.exec(QStringLiteral("SELECT l.ccuentacon, l.ctipomovim, l.nmontomovi, l.ntipocambi, k.ccodmoneda FROM %1 l"
                                   " LEFT JOIN cocatalogo k ON k.ccuentacon = l.ccuentacon"
                                   " WHERE l.ctipasient = ? AND l.cnumasient = ? ORDER BY l.ctipomovim DESC, l.ccuentacon")
                        .arg(lineTable(status)),
                    {type, number}, &lines)) {
            fail(c, error);
            return std::nullopt;
        }
        // A header without lines would give a transaction with no postings, so it is left out.
        if (lines.isEmpty()) continue;
        // simplified() folds line breaks in the description into spaces, keeping it on the payee
        // line. Passing all five values in one arg() call fills the places at once, so a percent
        // sign followed by a digit in the description is not taken for a place.
        out += QStringLiteral("%1 %2 %3 %4\n    ; Movimiento: %5\n")
                   .arg(headers.value(h, 2).toDate().toString(QStringLiteral("yyyy/MM/dd")), type, number,
                        headers.value(h, 4).toString().simplified(), movementKind(status));
        for (int r = 0; r < lines.rowCount(); ++r) out += posting(lines, r);
        out += u'\n';
    }
    return out;
}

bool write(Connection& c, const QString& path, QString* error) {
    // The whole text is built before the file is opened, so a failed read leaves an existing file
    // as it was.
    const auto journal = text(c, error);
    if (!journal) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error) *error = file.errorString();
        return false;
    }
    return file.write(journal->toUtf8()) >= 0;
}

namespace {

// Runs ledger with `args`; its output, or nullopt with its error.
std::optional<QString> runLedger(const QStringList& args, QString* error) {
    QProcess p;
    p.start(tool(), args);
    // A tool that does not start, or runs past sixty seconds, fails here too; the error text is
    // then whatever reached standard error, possibly nothing.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error) *error = QString::fromUtf8(p.readAllStandardError());
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

std::optional<std::map<QString, std::vector<RegisterLine>>> registers(const QString& journalPath, const QStringList& accounts,
                                                                     const QStringList& options, const QStringList& query,
                                                                     QString* error) {
    std::map<QString, std::vector<RegisterLine>> out;
    for (const QString& account : accounts) {
        // The format prints date, payee, amount and running total; scrub and quantity reduce the
        // last two to bare numbers without a currency, which Decimal can parse.
        QStringList args{QStringLiteral("-f"), journalPath, QStringLiteral("register"), QStringLiteral("-B"),
                         QStringLiteral("--register-format"),
                         QStringLiteral("%(format_date(date, \"%Y/%m/%d\"))|%(payee)|%(quantity(scrub(display_amount)))|"
                                        "%(quantity(scrub(display_total)))\\n")};
        // The account alone (its sub-accounts left out), and the query.
        args << options << QStringLiteral("^") + QRegularExpression::escape(account) + QStringLiteral("$");
        // The parentheses keep an "or" inside the query from widening the selection beyond this
        // account.
        if (!query.isEmpty()) args << QStringLiteral("and") << QStringLiteral("(") << query << QStringLiteral(")");
        const auto text = runLedger(args, error);
        if (!text) return std::nullopt;
        // Indexing creates the entry, so an account without postings is present with an empty
        // list.
        std::vector<RegisterLine>& lines = out[account];
        for (const QString& row : text->split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = row.split(u'|');
            // A bar inside a payee would shift the fields, so a row without exactly four stops the
            // whole read instead of giving wrong figures.
            if (f.size() != 4) {
                if (error) *error = QStringLiteral("ledger gave the line \"%1\"").arg(row);
                return std::nullopt;
            }
            lines.push_back({QDate::fromString(f[0], QStringLiteral("yyyy/MM/dd")), f[1].trimmed(),
                             Decimal::fromString(f[2].trimmed()), Decimal::fromString(f[3].trimmed())});
        }
    }
    return out;
}

QString tool() { return QStandardPaths::findExecutable(QStringLiteral("ledger")); }

std::optional<std::map<QString, Decimal>> balances(const QString& journalPath, const QStringList& arguments, int maxDepth,
                                                   QString* error) {
    std::map<QString, Decimal> out;
    // Ledger folds deeper accounts into their ancestor at the given depth, so one run per depth
    // collects the totals of each level. A maxDepth below 2 gives an empty map without running the
    // tool.
    for (int depth = 2; depth <= maxDepth; ++depth) {
        QProcess p;
        QStringList args{QStringLiteral("-f"), journalPath, QStringLiteral("balance"), QStringLiteral("-B"),
                         QStringLiteral("--no-total"), QStringLiteral("--depth"), QString::number(depth),
                         QStringLiteral("--balance-format"), QStringLiteral("%(account)|%(quantity(display_total))\\n")};
        args << arguments;
        p.start(tool(), args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            if (error) *error = QString::fromUtf8(p.readAllStandardError());
            return std::nullopt;
        }
        for (const QString& row : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = row.split(u'|');
            if (f.size() != 2) {
                if (error) *error = QStringLiteral("ledger gave the line \"%1\"").arg(row);
                return std::nullopt;
            }
            // Keeps only names of exactly this depth: at depth 3, A:1:101 has two colons and
            // stays, while A:1 is skipped because the run at depth 2 supplied it.
            if (f[0].count(u':') == depth - 1) out[f[0]] = Decimal::fromString(f[1].trimmed());
        }
    }
    return out;
}

}  // namespace ledgerjournal
