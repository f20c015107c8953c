/*
 * Builds and runs the queries behind a report of ledger lines posted by bank documents, and the
 * values its layout needs beside them. A selection carries a date kind as text; both the main read
 * and the layout variables resolve it through the same lookup, so the rows and the headings agree
 * on the date column even for an unknown kind. The other reads fill the screen's lists and find
 * the default account.
 */
#include "LedgerLinesReport.h"

#include "db/Connection.h"
#include "db/TextOrder.h"
#include "services/AccountScope.h"

#include <QStringList>

namespace ledgerlines {

const std::vector<DateKind>& dateKinds() {
    static const std::vector<DateKind> kinds = {
        {"Creación", "1", "dfechacrea", "cusuariosi"},
        {"Modificación", "2", "dfechamodi", "cusumodifi"},
        {"Aplicación", "3", "dfechaapli", "cusuaplica"},
        {"Conciliación", "4", "dfechaconc", "cusuaconci"},
    };
    return kinds;
}

// The reference points into the static list, so it stays valid after the call.
const DateKind& dateKind(const QString& value) {
    for (const DateKind& k : dateKinds())
        if (value.trimmed() == QLatin1String(k.value)) return k;
    return dateKinds().front();
}

const std::vector<OrderOption>& orders() {
    static const std::vector<OrderOption> options = {
        {"Tipo y No. de Documento", Order::TypeAndNumber},
        {"Fecha", Order::Date},
        {"Tipo y No. de asiento", Order::Entry},
    };
    return options;
}

namespace {
// The ledger account leads in all three orders, which keeps its lines together. The default order
// then sorts by side, number and type, and needs no tail because it already ends on the document.
// The unqualified entry names are the COALESCE aliases of the select list.
QString orderBy(Order order, const QString& dateColumn) {
    // Ties end on the document so that both engines list them alike.
    const QString tail = QStringLiteral(", h.ctipodocum, h.nnumdocume");
    switch (order) {
    case Order::Date: return QStringLiteral("l.ccuentacon, h.%1").arg(dateColumn) + tail;
    case Order::Entry: return QStringLiteral("l.ccuentacon, ctipasient, cnumasient") + tail;
    case Order::TypeAndNumber: break;
    }
    return QStringLiteral("l.ccuentacon, l.ctipomovim, h.nnumdocume, h.ctipodocum");
}
}  // namespace

bool read(Connection& c, const Selection& s, Cursor* out, QString* error) {
    const DateKind& kind = dateKind(s.dateKind);
    const QString date = QString::fromLatin1(kind.dateColumn), user = QString::fromLatin1(kind.userColumn);
    // The values must follow the question marks of the statement from left to right: the two sides
    // of the CASE columns, the account, the range filters with however many values they carry, the
    // dates, and the two excluded types. Moving a condition in the SQL means moving its value
    // here.
    Params params{QStringLiteral("DB"), QStringLiteral("CR"), s.account.trimmed()};
    const SqlFilter low = textorder::atLeast(c, QStringLiteral("l.ccuentacon"), s.fromLedger);
    const SqlFilter high = textorder::atMost(c, QStringLiteral("l.ccuentacon"), s.toLedger);
    params.insert(params.end(), low.params.begin(), low.params.end());
    params.insert(params.end(), high.params.begin(), high.params.end());
    // A range from the 1st to the 31st of January becomes >= January 1 and < February 1, both at
    // midnight.
    params.push_back(QDateTime(s.from, QTime(0, 0)));
    params.push_back(QDateTime(s.to.addDays(1), QTime(0, 0)));   // the whole last day, to 23:59:59 and its fraction
    params.push_back(QStringLiteral("ORD"));
    params.push_back(QStringLiteral("ORA"));
    // The five texts go into one arg() call, which replaces the markers in a single pass; chained
    // calls would also scan the inserted filters for markers. The joins are inner, so a line whose
    // ledger account is not in the catalogue does not appear.
    const QString sql =
        QStringLiteral("SELECT l.ccuentacon, l.ctipomovim, l.nmontomovi, h.cctabancar, h.cbenefbanc, h.ctipodocum, h.nnumdocume,"
                       " h.%1, h.%2, k.cdescripci, i.cnombbanca, COALESCE(h.ctipasient, '') AS ctipasient,"
                       " COALESCE(h.cnumasient, '') AS cnumasient, l.ccodcentro,"
                       // What the layout prints whatever the date kind, and the two sides.
                       " h.%1 AS dfecha, h.%2 AS cusuario, CASE WHEN l.ctipomovim = ? THEN l.nmontomovi ELSE 0 END AS nmontodb,"
                       " CASE WHEN l.ctipomovim = ? THEN l.nmontomovi ELSE 0 END AS nmontocr"
                       " FROM badetadocu l"
                       " JOIN baencadocu h ON h.cctabancar = l.cctabancar AND h.ctipodocum = l.ctipodocum AND h.nnumdocume = l.nnumdocume"
                       " JOIN cocatalogo k ON k.ccuentacon = l.ccuentacon"
                       " JOIN bactasbanc a ON a.cctabancar = h.cctabancar"
                       " JOIN bainstbanc i ON i.ccodibanca = a.ccodibanca"
                       " WHERE l.cctabancar = ? AND %3 AND %4 AND h.%1 >= ? AND h.%1 < ? AND h.ctipodocum NOT IN (?, ?)"
                       " ORDER BY %5")
            .arg(date, user, low.sql, high.sql, orderBy(s.order, date));
    if (c.exec(sql, params, out)) return true;
    *error = c.lastError();
    return false;
}

bool readAccounts(Connection& c, const AccountScope& scope, Cursor* out) {
    // An empty filter means no restriction and adds no condition. EXISTS lists an account once
    // however many documents it has.
    const SqlFilter mine = scope.filter(QStringLiteral("a.cctabancar"));
    const QString sql = QStringLiteral("SELECT a.cctabancar, i.cnombbanca FROM bactasbanc a JOIN bainstbanc i ON i.ccodibanca = a.ccodibanca"
                                       " WHERE EXISTS (SELECT 1 FROM baencadocu d WHERE d.cctabancar = a.cctabancar)%1"
                                       " ORDER BY a.cctabancar")
                            .arg(mine.isEmpty() ? QString() : QStringLiteral(" AND ") + mine.sql);
    return c.exec(sql, mine.params, out);
}

bool readCostCentres(Connection& c, Cursor* out) {
    return c.exec(QStringLiteral("SELECT ccodcentro, cdescentro FROM cocentcdep ORDER BY ccodcentro"), {}, out);
}

// When several banks are marked, the one with the lowest code is taken. On a failed read *account
// keeps its value.
bool readDefaultAccount(Connection& c, QString* account) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT cctabancar FROM bainstbanc WHERE cescogeban = ? ORDER BY ccodibanca"), {QStringLiteral("S")}, &r))
        return false;
    *account = r.isEmpty() ? QString() : r.value(0, 0).toString().trimmed();
    return true;
}

// Codes are padded to 15 and 35 characters, and longer ones stay whole. The date kind goes out
// both as text and as a number: "3" and 3 for the application date, with dfechaapli as the column.
ReportVariables variables(const Selection& s) {
    const DateKind& kind = dateKind(s.dateKind);
    ReportVariables v;
    v.set(QStringLiteral("vpbcfechaini"), s.from);
    v.set(QStringLiteral("vpbcfechafin"), s.to);
    v.set(QStringLiteral("vpbcfechas"), QString::fromLatin1(kind.value));
    v.set(QStringLiteral("vpbcfecha"), QString::fromLatin1(kind.value).toInt());
    v.set(QStringLiteral("vloc_selec1"), QString::fromLatin1(kind.dateColumn));
    v.set(QStringLiteral("vpbccuenta"), s.account.trimmed().leftJustified(15, u' '));
    v.set(QStringLiteral("vpbc_cta1"), s.fromLedger.leftJustified(35, u' '));
    v.set(QStringLiteral("vpbc_cta2"), s.toLedger.leftJustified(35, u' '));
    return v;
}

}  // namespace ledgerlines
