/*
 * Turns the listing's choices into a finished cursor. run() reads cocatalogo through readRows(),
 * marks the rows to leave out by their index, and copies the others into a new cursor with the
 * signed balance appended. renameRows() comes last, because the parent test compares codes as they
 * were read. When the read or the server function fails, the run ends early with the outcome,
 * statement and error filled in and no rows.
 */
#include "ChartListing.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Probes.h"
#include "services/Runners.h"

#include <QSet>
#include <vector>

namespace {

const QString kYes = QStringLiteral("S");

// The part of a parent's code that its sub-accounts' codes begin with.
QString prefixOf(const QString& code) {
    // A code padded as "1-01   " gives "1-01"; a code without a blank is its own prefix.
    const qsizetype blank = code.indexOf(u' ');
    return blank < 0 ? code : code.left(blank);
}

// The parents whose sub-accounts are all inactive: for each parent, the inactive rows
// under its prefix and the rows under it of a deeper level, counted over every row.
QSet<int> parentsWithoutActiveChildren(const Cursor& rows) {
    const int code = rows.columnIndex(QStringLiteral("ccuentacon")), aux = rows.columnIndex(QStringLiteral("cauxiliarc")),
              level = rows.columnIndex(QStringLiteral("nnivelcont")), active = rows.columnIndex(QStringLiteral("cctaactiva"));
    QSet<int> out;
    for (int p = 0; p < rows.rowCount(); ++p) {
        // Only rows marked N in cauxiliarc are tested as parents; the others can leave only
        // through the checks in run().
        if (rows.value(p, aux).toString().trimmed() != u"N") continue;
        const QString prefix = prefixOf(rows.value(p, code).toString());
        const qint64 parentLevel = rows.value(p, level).toInt();
        int inactive = 0, deeper = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (!rows.value(r, code).toString().startsWith(prefix)) continue;
            if (rows.value(r, active).toString().trimmed() == u"N") ++inactive;
            // Strictly deeper, so the parent's own row, which also begins with the prefix, is not
            // counted here.
            if (rows.value(r, level).toInt() > parentLevel) ++deeper;
        }
        // With two sub-accounts, both inactive, the counts are 2 and 2 and the parent goes; with
        // one of them active they are 1 and 2 and it stays. The first test keeps a parent that has
        // nothing under it, where both counts are 0. An inactive parent also counts itself, giving
        // 3 and 2, but run() removes inactive rows separately.
        if (inactive >= 1 && inactive == deeper) out.insert(p);
    }
    return out;
}

}  // namespace

QString ChartListing::layoutFor(int kind) {
    return kind == kNoBalance ? QStringLiteral("corecatacn") : QStringLiteral("corecatacc");
}

QString ChartListing::balanceTitle(int kind) {
    switch (kind) {
    case kBefore: return QStringLiteral("Saldo Anterior");
    case kMonth: return QStringLiteral("Saldo Mensual");
    case kNoBalance: return QStringLiteral("Sin Saldos");
    default: return QStringLiteral("Saldo Actual");
    }
}

bool ChartListing::debitNature(const QString& range) {
    // Case and leading blanks do not matter. An empty range matches no letter and is therefore
    // treated as credit nature.
    const QString first = range.trimmed().left(1).toUpper();
    return first == u"A" || first == u"G" || first == u"K" || first == u"D";
}

Decimal ChartListing::movement(const Cursor& rows, int r, int kind) {
    auto at = [&](const char* column) { return rows.value(r, QString::fromLatin1(column)).toDecimal(); };
    switch (kind) {
    case kBefore: return at("ndebmesant") - at("ncremesant");
    case kMonth: return at("nmtodebito") - at("nmtocredit");
    // With 500 debits and 200 credits before the month, then 100 and 50 in it, the result is 350.
    case kAccumulated: return at("ndebmesant") + at("nmtodebito") - at("ncremesant") - at("nmtocredit");
    default: return Decimal();
    }
}

bool ChartListing::alternativeCodeAsked() {
    // The column is looked up first, so the value is read only where the column exists.
    return fnc_existecampotabla(QStringLiteral("coparametr"), QStringLiteral("caltercuen")) == kYes
        && fun_traevalor(QStringLiteral("coparametr"), QString(), QStringLiteral("caltercuen")).toString().trimmed() == kYes;
}

bool ChartListing::alternativeCodeOffered() { return fnc_existefnc(kFunction) == kYes; }

ChartListing::Result ChartListing::run(const Input& in) const {
    Result r;
    Cursor read;
    if (!readRows(in, &read, r)) return r;

    // Both marks are indexes into `read`, which must stay unfiltered until the parent test has
    // counted over it.
    std::vector<bool> hidden(size_t(read.rowCount()), false);
    if (in.kind != kNoBalance && !in.showZero)
        for (int i = 0; i < read.rowCount(); ++i) hidden[size_t(i)] = movement(read, i, in.kind).isZero();
    QSet<int> removed;
    if (in.activeParents) {
        removed = parentsWithoutActiveChildren(read);
        const int active = read.columnIndex(QStringLiteral("cctaactiva"));
        for (int i = 0; i < read.rowCount(); ++i)
            if (read.value(i, active).toString().trimmed() == u"N") removed.insert(i);
    }

    Cursor rows(read.columns());
    rows.addColumn(kBalanceColumn);
    const int range = read.columnIndex(QStringLiteral("crangocont"));
    for (int i = 0; i < read.rowCount(); ++i) {
        if (hidden[size_t(i)] || removed.contains(i)) continue;
        Cursor::Row row = read.row(i);
        if (in.kind == kNoBalance) {
            // The empty value keeps the row as wide as the column list, which already includes the
            // balance column.
            row.push_back(Value());
        } else {
            const Decimal d = movement(read, i, in.kind);
            // A credit account with 100 debits and 250 credits has a movement of -150 and is
            // listed as 150.
            row.push_back(debitNature(read.value(i, range).toString()) ? d : -d);
        }
        rows.append(std::move(row));
    }
    // Only the surviving rows cost a server call. With no rows the loop does nothing and the
    // outcome becomes Empty.
    if (in.alternativeCode && !renameRows(rows, r)) return r;
    r.outcome = rows.isEmpty() ? Outcome::Empty : Outcome::Ready;
    r.rows = std::move(rows);
    return r;
}

bool ChartListing::readRows(const Input& in, Cursor* rows, Result& r) const {
    QStringList where;
    Params params;
    // One end alone sets no limit: the whole chart is read.
    if (!in.from.trimmed().isEmpty() && !in.to.trimmed().isEmpty()) {
        where << QStringLiteral("ccuentacon BETWEEN ? AND ?");
        params.push_back(in.from);
        params.push_back(in.to);
    }
    if (in.activeOnly) where << QStringLiteral("cctaactiva = 'S'");
    if (in.costCentresOnly) where << QStringLiteral("ccentrocos = 'S'");
    r.statement = QStringLiteral("SELECT * FROM cocatalogo");
    if (!where.isEmpty()) r.statement += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    r.statement += QStringLiteral(" ORDER BY ccuentacon");
    if (m_c.execTolerant(r.statement, params, rows)) return true;
    r.outcome = Outcome::ReadFailed;
    r.error = m_c.lastError();
    return false;
}

bool ChartListing::renameRows(Cursor& rows, Result& r) const {
    const int code = rows.columnIndex(QStringLiteral("ccuentacon"));
    for (int i = 0; i < rows.rowCount(); ++i) {
        Cursor answer;
        QString message;
        if (!ServerCatalog::instance().call(m_c, kFunction, {rows.value(i, code)}, &answer, &message) || answer.isEmpty()
            || !answer.hasColumn(QStringLiteral("Cuenta"))) {
            r.outcome = Outcome::CodeFailed;
            r.statement = kFunction;
            r.error = message;
            return false;
        }
        // The rows keep the order of the original codes, since nothing sorts them after the
        // replacement.
        rows.replace(i, QStringLiteral("ccuentacon"), answer.value(0, QStringLiteral("Cuenta")));
    }
    return true;
}
