/*
 * Composes the SELECTs behind the balance report, the bank listing and the two pick lists, and
 * runs them into the caller's Cursor. Placeholders are positional, so the helpers that write a "?"
 * push its value at the same moment, and they must be called in the order their text appears in
 * the final statement. Table names, columns and sort orders are fixed text chosen by the code,
 * while user input travels only as parameters. Nothing is kept between calls.
 */
#include "BankBalancesReport.h"

#include "db/Connection.h"
#include "services/AccountScope.h"
#include "services/BankDayStartBalance.h"

#include <QStringList>

namespace bankbalances {

namespace {

// "CASE d.ctipodocum WHEN ? THEN d.nmontomovi ... ELSE 0 END" over the types of one sign
// of the day-start table, so the debit and credit sums follow the same table as the balance.
QString sumOfSign(int sign, Params* params) {
    // The text relies on the caller's alias d for baencadocu. Two types of the sign give "CASE
    // d.ctipodocum WHEN ? THEN d.nmontomovi WHEN ? THEN d.nmontomovi" and push two values in that
    // order. At least one type must have the sign, since a CASE without a WHEN is not valid SQL.
    QString sql = QStringLiteral("CASE d.ctipodocum");
    for (const bankbalance::DayStartSign& s : bankbalance::dayStartSigns()) {
        if (s.sign != sign) continue;
        sql += QStringLiteral(" WHEN ? THEN d.nmontomovi");
        params->push_back(QString::fromLatin1(s.type));
    }
    return QStringLiteral("COALESCE(SUM(") + sql + QStringLiteral(" ELSE 0 END), 0)");
}

// A filter of blanks counts as none. withAccount must be false when the statement has no alias a,
// because the account condition names it. Bank comes before account in both the text and the
// values.
void addFilters(const Filter& f, const QString& bankColumn, bool withAccount, QStringList* where, Params* params) {
    if (!f.bank.trimmed().isEmpty()) {
        *where << bankColumn + QStringLiteral(" = ?");
        params->push_back(f.bank.trimmed());
    }
    if (withAccount && !f.account.trimmed().isEmpty()) {
        *where << QStringLiteral("a.cctabancar = ?");
        params->push_back(f.account.trimmed());
    }
}

// *error is written only on failure, so a caller should go by the return value and not by the
// text.
bool run(Connection& c, const QString& sql, const Params& params, Cursor* out, QString* error) {
    if (c.exec(sql, params, out)) return true;
    *error = c.lastError();
    return false;
}

// A field of the listing: its expression with accounts, without, and for both.
struct ListingField {
    // The three expressions are pasted into the SELECT as they stand, so they have to remain
    // constants of the code and never carry user input.
    const char* name;
    const char* with;
    const char* without;
    const char* both;
};

const ListingField kListingFields[] = {
    {"ccodibanca", "i.ccodibanca", "i.ccodibanca", "i.ccodibanca"},
    {"cnombbanca", "i.cnombbanca", "i.cnombbanca", "i.cnombbanca"},
    {"cdirebanca", "i.cdirebanca", "i.cdirebanca", "i.cdirebanca"},
    {"ctelebanca", "i.ctelebanca", "i.ctelebanca", "i.ctelebanca"},
    {"ctfaxbanca", "i.ctfaxbanca", "i.ctfaxbanca", "i.ctfaxbanca"},
    {"caparbanca", "i.caparbanca", "i.caparbanca", "i.caparbanca"},
    {"cemailbanc", "i.cemailbanc", "i.cemailbanc", "i.cemailbanc"},
    {"ccontaban1", "''", "i.ccontaban1", "''"},
    {"ccontaban2", "''", "i.ccontaban2", "''"},
    {"ccontaban3", "''", "i.ccontaban3", "''"},
    {"cctabancar_a", "i.cctabancar", "i.cctabancar", "i.cctabancar"},
    {"cescogeban", "i.cescogeban", "i.cescogeban", "i.cescogeban"},
    {"cctabancar", "a.cctabancar", "''", "COALESCE(a.cctabancar, '')"},
    {"ccuentacon", "a.ccuentacon", "''", "COALESCE(a.ccuentacon, '')"},
    {"ccodmoneda", "a.ccodmoneda", "''", "COALESCE(a.ccodmoneda, '')"},
    {"cbenefbanc", "a.cbenefbanc", "''", "COALESCE(a.cbenefbanc, '')"},
    {"nsaldactu", "a.nsaldactu + a.nmontotran", "0", "COALESCE(a.nsaldactu + a.nmontotran, 0)"},
    {"cdescmoned", "m.cdescmoned", "''", "COALESCE(m.cdescmoned, '')"},
    {"csigmoneda", "m.csigmoneda", "''", "COALESCE(m.csigmoneda, '')"},
    {"nmontosobr", "a.nmontosobr", "0", "COALESCE(a.nmontosobr, 0)"},
    {"nmontotran", "a.nmontotran", "0", "COALESCE(a.nmontotran, 0)"},
    {"nsaldtran", "a.nsaldtran", "0", "COALESCE(a.nsaldtran, 0)"},
};

}  // namespace

QString balancesTitle(const QDate& workingDay) {
    return QStringLiteral("Saldo de cuentas bancarias al ") + workingDay.toString(QStringLiteral("dd/MM/yyyy"));
}

bool readBalances(Connection& c, const Filter& f, const QDate& workingDay, Cursor* out, QString* error) {
    Params params;
    // Binding order starts here: balance, debits, credits, title, start of day, then the filters.
    // Moving one of these calls without moving its place in the SELECT would shift the values that
    // follow.
    const QString balance = QStringLiteral("a.nsaldactu + COALESCE(SUM(") + bankbalance::dayStartMove(QStringLiteral("d"), &params) +
                            QStringLiteral("), 0)");
    // The signs undo the day, so documents that raised the balance carry -1. With nsaldactu
    // 1000.00, a raising document of 200.00 and a lowering one of 50.00 today, the opening balance
    // is 1000 - 200 + 50 = 850.00, with debits 200.00 and credits 50.00.
    const QString debits = sumOfSign(-1, &params);    // the raising documents
    const QString credits = sumOfSign(+1, &params);   // the lowering documents
    params.push_back(balancesTitle(workingDay));
    // Bound to the date test in the join, not in the WHERE: an account without documents since
    // midnight keeps its row with zero movements, where a WHERE test would drop it.
    params.push_back(QDateTime(workingDay, QTime(0, 0)));
    // This EXISTS accepts a document of any date, so an account idle today is still reported if it
    // ever had one.
    QStringList where{QStringLiteral("a.cctabancar <> ''"),
                      QStringLiteral("EXISTS (SELECT 1 FROM baencadocu x WHERE x.cctabancar = a.cctabancar)")};
    addFilters(f, QStringLiteral("a.ccodibanca"), true, &where, &params);
    const QString order = f.order == Order::Bank ? QStringLiteral("i.cnombbanca, a.cctabancar") : QStringLiteral("a.cctabancar");
    // The arg() call with several strings replaces all markers in one pass, so a percent sign
    // inside an inserted piece is not taken for a marker. A plain column added to the SELECT must
    // also go into the GROUP BY.
    const QString sql =
        QStringLiteral("SELECT a.cctabancar, i.cnombbanca, %1 AS nsaldomovi, %2 AS ndebitos, %3 AS ncreditos, a.nmontotran,"
                       " CAST(? AS VARCHAR(60)) AS cmensajere, a.ccodmoneda, m.cdescmoned"
                       " FROM bactasbanc a"
                       " JOIN bainstbanc i ON i.ccodibanca = a.ccodibanca"
                       " JOIN comoneda m ON m.ccodmoneda = a.ccodmoneda"
                       " LEFT JOIN baencadocu d ON d.cctabancar = a.cctabancar AND d.dfechacrea >= ?"
                       " WHERE %4"
                       " GROUP BY a.cctabancar, i.cnombbanca, a.nsaldactu, a.nmontotran, a.ccodmoneda, m.cdescmoned"
                       " ORDER BY %5")
            .arg(balance, debits, credits, where.join(QStringLiteral(" AND ")), order);
    return run(c, sql, params, out, error);
}

bool readListing(Connection& c, Listing which, const Filter& f, Cursor* out, QString* error) {
    QStringList columns;
    for (const ListingField& field : kListingFields) {
        const char* e = which == Listing::WithAccounts ? field.with : which == Listing::WithoutAccounts ? field.without : field.both;
        columns << QStringLiteral("%1 AS %2").arg(QLatin1String(e), QLatin1String(field.name));
    }
    Params params;
    QStringList where;
    QString from;
    switch (which) {
    case Listing::WithAccounts:
        // The inner joins leave out an account whose currency is not in comoneda; the left joins
        // of Both keep it with blank currency fields.
        from = QStringLiteral("bainstbanc i JOIN bactasbanc a ON a.ccodibanca = i.ccodibanca JOIN comoneda m ON m.ccodmoneda = a.ccodmoneda");
        where << QStringLiteral("i.ccodibanca <> ''");
        break;
    case Listing::WithoutAccounts:
        // Only alias i exists in this form, so the "without" expressions and the filter below may
        // not name a or m.
        from = QStringLiteral("bainstbanc i");
        where << QStringLiteral("NOT EXISTS (SELECT 1 FROM bactasbanc a WHERE a.ccodibanca = i.ccodibanca)");
        break;
    case Listing::Both:
        from = QStringLiteral("bainstbanc i LEFT JOIN bactasbanc a ON a.ccodibanca = i.ccodibanca"
                              " LEFT JOIN comoneda m ON m.ccodmoneda = a.ccodmoneda");
        where << QStringLiteral("i.ccodibanca <> ''");
        break;
    }
    const bool withoutAccounts = which == Listing::WithoutAccounts;
    addFilters(f, withoutAccounts ? QStringLiteral("i.ccodibanca") : QStringLiteral("a.ccodibanca"), !withoutAccounts, &where, &params);
    // The bank code after the name keeps the order fixed when two banks share a name.
    QString order = QStringLiteral("i.cnombbanca, i.ccodibanca");
    if (!withoutAccounts)
        order = f.order == Order::Bank ? QStringLiteral("i.cnombbanca, i.ccodibanca, COALESCE(a.cctabancar, '')")
                                       : QStringLiteral("COALESCE(a.cctabancar, ''), i.cnombbanca");
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                            .arg(columns.join(QStringLiteral(", ")), from, where.join(QStringLiteral(" AND ")), order);
    return run(c, sql, params, out, error);
}

bool readBanks(Connection& c, const AccountScope& scope, Cursor* out) {
    // The restriction goes inside the EXISTS, so a bank appears once however many of its accounts
    // qualify. An empty filter adds neither text nor values.
    const SqlFilter mine = scope.filter(QStringLiteral("a.cctabancar"));
    const QString sql = QStringLiteral("SELECT i.cnombbanca, i.ccodibanca, i.cctabancar FROM bainstbanc i"
                                       " WHERE EXISTS (SELECT 1 FROM bactasbanc a WHERE a.ccodibanca = i.ccodibanca%1)"
                                       " ORDER BY i.cnombbanca, i.ccodibanca")
                            .arg(mine.isEmpty() ? QString() : QStringLiteral(" AND ") + mine.sql);
    return c.exec(sql, mine.params, out);
}

bool readAccounts(Connection& c, const AccountScope& scope, const QString& bank, Cursor* out) {
    const SqlFilter mine = scope.filter(QStringLiteral("a.cctabancar"));
    // The bank's value goes first because its "?" precedes those of the restriction.
    Params params{bank.trimmed()};
    params.insert(params.end(), mine.params.begin(), mine.params.end());
    const QString sql = QStringLiteral("SELECT a.cctabancar FROM bactasbanc a WHERE a.ccodibanca = ?%1 ORDER BY a.cctabancar")
                            .arg(mine.isEmpty() ? QString() : QStringLiteral(" AND ") + mine.sql);
    return c.exec(sql, params, out);
}

}  // namespace bankbalances
