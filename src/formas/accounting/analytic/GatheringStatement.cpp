#include "GatheringStatement.h"

#include <QDateTime>

namespace analyticledger {

namespace {

using periodfacts::Accumulation;
using periodfacts::Movement;
using periodfacts::Opening;
using periodfacts::RowKind;
using periodfacts::Source;

const QString kFiscalMonth = QStringLiteral("13");

// Text and bound values built side by side, so every placeholder keeps its value's place.
struct Builder {
    QString sql;
    Params params;
    Builder& add(const QString& text, const Params& values = {}) {
        sql += text;
        params.insert(params.end(), values.begin(), values.end());
        return *this;
    }
    Builder& add(const Builder& other) { return add(other.sql, other.params); }
};

// The statement's line sources and how each select takes its rows.
struct Plan {
    const Request& r;
    const periodfacts::Facts& f;
    Connection::Engine engine;
    Movement movement;
    QDateTime headersFrom, from, until;
    bool reference = false;       // chkutilirecat: the previous period's chart and lines
    bool centreDescribed = false; // clients 0047, 0362, 0044
    bool distinctHistory = false; // client 0503
    bool nothingAccumulated = false; // the accumulations' span ends before it begins
};

bool isClient(const Request& r, const char* code) { return periodfacts::isClient(r.client, code); }

QString dayOf(const Plan& p, const QString& expression) {
    return p.engine == Connection::Engine::Sqlite ? QStringLiteral("date(%1)").arg(expression)
                                                  : QStringLiteral("CAST(%1 AS DATE)").arg(expression);
}

// Code at or above the first account and at or below the last, for the bounds given.
Builder rangeCondition(const Plan& p, const QString& expression) {
    Builder b;
    if (!p.r.firstAccount.trimmed().isEmpty()) b.add(QStringLiteral(" AND %1 >= ?").arg(expression), {p.r.firstAccount.trimmed()});
    if (!p.r.lastAccount.trimmed().isEmpty()) b.add(QStringLiteral(" AND %1 <= ?").arg(expression), {p.r.lastAccount.trimmed()});
    return b;
}

bool hasBounds(const Plan& p) { return !p.r.firstAccount.trimmed().isEmpty() || !p.r.lastAccount.trimmed().isEmpty(); }

// The header's conditions of every select: its status, the span and the entry types.
Builder headerConditions(const Plan& p, const char* status) {
    Builder b;
    b.add(QStringLiteral(" WHERE h.cstatusasi = ? AND h.dfechaasie >= ? AND h.dfechaasie <= ?"),
          {QString::fromLatin1(status), p.from, p.until});
    if (p.r.byEntryType) b.add(QStringLiteral(" AND h.ctipasient = ?"), {p.r.entryType.trimmed()});
    if (p.r.excludeEntryType) b.add(QStringLiteral(" AND h.ctipasient <> ?"), {p.r.excludedType.trimmed()});
    return b;
}

// A set of one chart row per account: of `table` passing `filter` (none: every row), the
// fiscal closing's first when `preferFiscal`, else the month's, then the latest.
Builder oneRowPerAccount(const QString& name, const QString& table, const QStringList& columns, const SqlFilter* filter,
                         bool preferFiscal) {
    Builder b;
    b.add(QStringLiteral("%1 AS (SELECT %2 FROM (SELECT s.*, ROW_NUMBER() OVER (PARTITION BY s.ccuentacon ORDER BY"
                         " CASE WHEN s.cmescierre = ? THEN %3 ELSE %4 END, s.dfechacata DESC) AS nsnapshot FROM %5 s")
              .arg(name, columns.join(QStringLiteral(", ")), preferFiscal ? QStringLiteral("0") : QStringLiteral("1"),
                   preferFiscal ? QStringLiteral("1") : QStringLiteral("0"), table),
          {kFiscalMonth});
    if (filter) b.add(QStringLiteral(" WHERE ") + filter->sql, filter->params);
    b.add(QStringLiteral(") x WHERE x.nsnapshot = 1)"));
    return b;
}

const QStringList kSnapshotColumns{"ccuentacon", "cdescripci", "crangocont", "ccodmoneda", "cauxiliarc",
                                   "nmtodebito", "nmtocredit", "ndebmesant", "ncremesant"};
const QStringList kPreviousChartColumns{"ccuentacon", "cdescripci", "crangocont", "ccodmoneda",
                                        "nmtodebito", "nmtocredit", "ndebmesant", "ncremesant"};

bool selects(const Plan& p, RowKind kind) {
    switch (kind) {
    case RowKind::History: return p.movement == Movement::History || p.movement == Movement::All;
    case RowKind::Applied: return p.movement == Movement::Applied || p.movement == Movement::All;
    case RowKind::Unapplied: return p.movement == Movement::Transit || p.movement == Movement::All;
    case RowKind::WithoutMovement: return p.r.withoutMovement;
    }
    return false;
}

Accumulation accumulationOf(const Plan& p, RowKind kind) {
    // Sums over no day are 0, as a set joined for them would give: no set, no join.
    if (p.nothingAccumulated) return {};
    return p.f.accumulationFor(kind, p.movement, p.r.start, p.reference);
}

// The opening amounts (positions 4 to 7) from the account source `a` and the cut-off
// snapshot `cs`.
QString openingColumns(const Opening& o) {
    auto month = [&](const char* column) {
        return o.month == Source::Zero ? QStringLiteral("0") : QStringLiteral("a.%1").arg(QLatin1String(column));
    };
    auto before = [&](const char* monthColumn, const char* beforeColumn, const char* cutoff) {
        switch (o.before) {
        case Source::Zero: return QStringLiteral("0");
        case Source::SnapshotAccumulated:
            return QStringLiteral("a.%1 + a.%2").arg(QLatin1String(monthColumn), QLatin1String(beforeColumn));
        case Source::CutoffSnapshot: return QStringLiteral("COALESCE(cs.%1, 0)").arg(QLatin1String(cutoff));
        default: return QStringLiteral("a.%1").arg(QLatin1String(beforeColumn));
        }
    };
    return QStringLiteral("%1 AS nmtodebito, %2 AS nmtocredit, %3 AS ndebmesant, %4 AS ncremesant")
        .arg(month("nmtodebito"), month("nmtocredit"), before("nmtodebito", "ndebmesant", "ndebitos"),
             before("nmtocredit", "ncremesant", "ncreditos"));
}

QString accumulationColumns(const Accumulation& a) {
    auto pair = [](const QString& table, const char* alias, const char* debit, const char* credit) {
        // No line summed: null, which the record reads as 0 (as it reads an account the
        // joined set does not name).
        if (table.isEmpty()) return QStringLiteral("NULL AS %1, NULL AS %2").arg(QLatin1String(debit), QLatin1String(credit));
        return QStringLiteral("%1.ndebitos AS %2, %1.ncreditos AS %3")
            .arg(QLatin1String(alias), QLatin1String(debit), QLatin1String(credit));
    };
    return pair(a.firstTable, "x1", "ndebacumes", "ncreacumes") + QStringLiteral(", ")
         + pair(a.secondTable, "x2", "ndebacume2", "ncreacume2");
}

QString accumulationJoins(const Accumulation& a) {
    QString s;
    if (!a.firstTable.isEmpty()) s += QStringLiteral(" LEFT JOIN acc_%1 x1 ON x1.ccuentacon = a.ccuentacon").arg(a.firstTable);
    if (!a.secondTable.isEmpty()) s += QStringLiteral(" LEFT JOIN acc_%1 x2 ON x2.ccuentacon = a.ccuentacon").arg(a.secondTable);
    return s;
}

// The balance fields every row carries until the opening balances are worked out (none
// in the special format), the same on every row: read as nulls, set by setRunValues.
QString balanceFields(const Plan& p) {
    if (p.r.special != SpecialForm::None) return {};
    return QStringLiteral(", NULL AS nsaldoinic, NULL AS nsaldofina, NULL AS cvalsalini");
}

// The fields worked out locally, read as null placeholders so that every row read has the
// record's fields in the record's order and room for the running balance: signo after the
// centre, and after the balance fields nSaldoInicial, nSaldoFinal, iniciosal and finalsal.
// The record and the running balance are then made in the rows read.
QString signoPlaceholder() { return QStringLiteral(", NULL AS signo"); }
QString runningBalancePlaceholders() {
    return QStringLiteral(", NULL AS nsaldoinicial, NULL AS nsaldofinal, NULL AS iniciosal, NULL AS finalsal");
}

// The special format's record kind in front of every row.
Builder reportKindField(const Plan& p) {
    Builder b;
    if (p.r.special != SpecialForm::None) b.add(QStringLiteral("? AS TipoReporte, "), {reportKind(p.r.special)});
    return b;
}

// One select of journal lines: `lines` joined to its header, entry type, account source
// `accounts` and currency, with the member, the centre and the day's consecutive.
Builder lineSelect(const Plan& p, RowKind kind, const QString& lines, const QString& accounts, const Opening& opening,
                   const char* status, const Builder& accountCondition, const QString& extraJoin = {},
                   const QString& extraCondition = {}, bool distinct = false) {
    const Accumulation acc = accumulationOf(p, kind);
    const bool observations = p.r.observations;
    Builder b;
    b.add(distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT "));
    b.add(reportKindField(p));
    // The record's fields in its order (recordColumns), then the placeholders.
    b.add(QStringLiteral("a.ccuentacon, a.cdescripci, a.crangocont, ") + openingColumns(opening));
    // The run's values, the same on every line, are read as nulls and set by setRunValues.
    b.add(observations ? QStringLiteral(", l.cnumasient, h.cdescrip01, h.cdescrip02")
                       : QStringLiteral(", l.cnumasient, NULL AS cdescrip01, NULL AS cdescrip02"));
    b.add(QStringLiteral(", h.dfechaasie, h.ctipasient, h.cusuariosi, h.casieforan, l.ntipocambi, l.ctipomovim,"
                         " l.nmontomovi, m.ccodmoneda, m.cdescmoned, m.csigmoneda, h.cstatusasi, NULL AS cdesmovimi,"
                         " NULL AS cfechainic, NULL AS cfechafina, "));
    b.add(observations ? QStringLiteral("l.cdetalleli")
                       : QStringLiteral("CASE WHEN TRIM(l.cdetalleli) = '' THEN h.cdescrip01 ELSE RTRIM(l.cdetalleli) END"
                                        " AS cdetalleli"));
    b.add(QStringLiteral(", l.cdocurefer"));
    if (p.r.summarised) b.add(QStringLiteral(", c.cconsecuti"));
    b.add(QStringLiteral(", CASE WHEN s.cidasociad IS NULL THEN ' ' ELSE s.ccedulasoc END AS ccedulasoc, "));
    b.add(kind == RowKind::Applied ? QStringLiteral("COALESCE(RTRIM(s.cnombrecom), '') AS cnombreaso")
                                   : QStringLiteral("COALESCE(RTRIM(s.cnombreaso), '') AS cnombreaso"));
    b.add(QStringLiteral(", t.cdesasien, ") + accumulationColumns(acc) + QStringLiteral(", l.ccodcentro"));
    b.add(signoPlaceholder());
    b.add(balanceFields(p));
    b.add(runningBalancePlaceholders());
    if (p.centreDescribed) b.add(QStringLiteral(", COALESCE(cc.cdescentro, '') AS cdescentro"));
    b.add(QStringLiteral(" FROM %1 l JOIN hdr h ON h.cnumasient = l.cnumasient AND h.ctipasient = l.ctipasient"
                         " JOIN cotipasien t ON t.ctipasient = h.ctipasient JOIN %2 a ON a.ccuentacon = l.ccuentacon"
                         " JOIN comoneda m ON m.ccodmoneda = a.ccodmoneda")
              .arg(lines, accounts));
    if (p.r.summarised)
        b.add(QStringLiteral(" JOIN coconsasie c ON %1 = %2").arg(dayOf(p, QStringLiteral("c.dfechadias")), dayOf(p, QStringLiteral("h.dfechaasie"))));
    b.add(extraJoin);
    b.add(QStringLiteral(" LEFT JOIN asmaestras s ON s.cidasociad = l.cidasociad"));
    if (p.centreDescribed) b.add(QStringLiteral(" LEFT JOIN cocentcdep cc ON cc.ccodcentro = l.ccodcentro"));
    b.add(accumulationJoins(acc));
    b.add(headerConditions(p, status));
    b.add(accountCondition);
    b.add(extraCondition);
    return b;
}

// The history lines: the accounts as their snapshot describes them, then the accounts
// that have no snapshot as the chart (the previous period's with the reference catalogue).
Builder historySelects(const Plan& p) {
    const QString lines = p.reference ? QStringLiteral("codesgante") : QStringLiteral("codesghist");
    Builder first = lineSelect(p, RowKind::History, lines, p.reference ? QStringLiteral("snapante") : QStringLiteral("snap"),
                               p.f.openingFor(RowKind::History, true), "H",
                               p.reference && hasBounds(p)
                                   ? Builder().add(QStringLiteral(" AND l.ccuentacon IN (SELECT cctaconref FROM refs)"))
                                   : rangeCondition(p, QStringLiteral("l.ccuentacon")),
                               {}, {}, p.distinctHistory);
    Builder second = lineSelect(p, RowKind::History, lines, p.reference ? QStringLiteral("ante") : QStringLiteral("cocatalogo"),
                                p.f.openingFor(RowKind::History, false), "H", rangeCondition(p, QStringLiteral("l.ccuentacon")),
                                {},
                                QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 y WHERE y.ccuentacon = l.ccuentacon)")
                                    .arg(p.reference ? QStringLiteral("snapante") : QStringLiteral("snap")));
    return first.add(QStringLiteral(" UNION ALL ")).add(second);
}

Builder currentSelect(const Plan& p, RowKind kind) {
    const bool applied = kind == RowKind::Applied;
    const Opening opening = p.f.openingFor(kind, false);
    const QString cutoffJoin = opening.before == Source::CutoffSnapshot
                                   ? QStringLiteral(" LEFT JOIN cut cs ON cs.ccuentacon = a.ccuentacon") : QString();
    return lineSelect(p, kind, applied ? QStringLiteral("codesgaplic") : QStringLiteral("codesgnoapli"),
                      QStringLiteral("cocatalogo"), opening, applied ? "A" : "N",
                      rangeCondition(p, QStringLiteral("l.ccuentacon")), cutoffJoin);
}

// "The account has a line in the selects of the chosen kind": one test per line table.
Builder movementTest(const Plan& p) {
    struct Source {
        RowKind kind;
        QString table;
        const char* status;
    };
    const Source sources[] = {
        {RowKind::History, p.reference ? QStringLiteral("codesgante") : QStringLiteral("codesghist"), "H"},
        {RowKind::Applied, QStringLiteral("codesgaplic"), "A"},
        {RowKind::Unapplied, QStringLiteral("codesgnoapli"), "N"},
    };
    Builder b;
    for (const Source& s : sources) {
        if (!selects(p, s.kind)) continue;
        b.add(QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 l JOIN hdr h ON h.cnumasient = l.cnumasient AND"
                             " h.ctipasient = l.ctipasient").arg(s.table));
        b.add(headerConditions(p, s.status));
        b.add(QStringLiteral(" AND l.ccuentacon = a.ccuentacon)"));
    }
    return b;
}

// The accounts without movement: posting accounts outside range letter U, with no line.
Builder withoutMovementSelect(const Plan& p) {
    const Accumulation acc = accumulationOf(p, RowKind::WithoutMovement);
    Builder b;
    b.add(QStringLiteral("SELECT ")).add(reportKindField(p));
    b.add(QStringLiteral("a.ccuentacon, a.cdescripci, a.crangocont, ")
          + openingColumns(p.f.openingFor(RowKind::WithoutMovement, true)));
    b.add(QStringLiteral(", '' AS cnumasient, '' AS cdescrip01, '' AS cdescrip02, ? AS dfechaasie, '' AS ctipasient,"
                         " '' AS cusuariosi, '' AS casieforan, 0 AS ntipocambi, '' AS ctipomovim, 0 AS nmontomovi,"
                         " '' AS ccodmoneda, '' AS cdescmoned, '' AS csigmoneda, '' AS cstatusasi, '' AS cdesmovimi,"
                         " '' AS cfechainic, '' AS cfechafina, '' AS cdetalleli, '' AS cdocurefer"),
          {QDateTime(QDate(1900, 1, 1), QTime(0, 0))});
    if (p.r.summarised) b.add(QStringLiteral(", '' AS cconsecuti"));
    b.add(QStringLiteral(", '' AS ccedulasoc, '' AS cnombreaso, '' AS cdesasien, ") + accumulationColumns(acc)
          + QStringLiteral(", '' AS ccodcentro"));
    b.add(signoPlaceholder());
    b.add(balanceFields(p));
    b.add(runningBalancePlaceholders());
    if (p.centreDescribed) b.add(QStringLiteral(", '' AS cdescentro"));
    b.add(QStringLiteral(" FROM %1 a").arg(p.f.historyBranch ? QStringLiteral("snap") : QStringLiteral("cocatalogo")));
    b.add(accumulationJoins(acc));
    b.add(QStringLiteral(" WHERE a.cauxiliarc = 'S' AND UPPER(SUBSTR(a.crangocont, 1, 1)) <> 'U'"));
    b.add(rangeCondition(p, QStringLiteral("a.ccuentacon")));
    b.add(movementTest(p));
    return b;
}

// The working sets the selects name.
Builder commonTables(const Plan& p, const QStringList& accumulationTables, const QDate& accumulatedFrom) {
    Builder b;
    b.add(QStringLiteral("WITH hdr AS NOT MATERIALIZED (SELECT cnumasient, ctipasient, cdescrip01, cdescrip02, dfechaasie, cstatusasi,"
                         " cusuariosi, casieforan FROM coasientos WHERE dfechaasie >= ? AND dfechaasie <= ?)"),
          {p.headersFrom, p.until});
    const SqlFilter filter = p.f.filter.condition(QStringLiteral("s"));
    const bool preferFiscal = p.f.closingMonthTest();
    b.add(QStringLiteral(", ")).add(oneRowPerAccount(QStringLiteral("snap"), QStringLiteral("cocatahist"), kSnapshotColumns,
                                                     &filter, preferFiscal));
    if (p.reference) {
        b.add(QStringLiteral(", ")).add(oneRowPerAccount(QStringLiteral("snapante"), QStringLiteral("cocataante"),
                                                         kPreviousChartColumns, &filter, preferFiscal));
        b.add(QStringLiteral(", ")).add(oneRowPerAccount(QStringLiteral("ante"), QStringLiteral("cocataante"),
                                                         kPreviousChartColumns, nullptr, preferFiscal));
        b.add(QStringLiteral(", refs AS (SELECT cctaconref FROM cocatalogo WHERE 1 = 1"))
            .add(rangeCondition(p, QStringLiteral("ccuentacon")))
            .add(QStringLiteral(")"));
    }
    if (p.f.historyBranch) {
        const QDateTime day(p.f.cutoff, QTime(0, 0));
        b.add(QStringLiteral(", cut AS (SELECT ccuentacon, nmtodebito + ndebmesant AS ndebitos, nmtocredit + ncremesant AS"
                             " ncreditos FROM (SELECT s.*, ROW_NUMBER() OVER (PARTITION BY s.ccuentacon ORDER BY"
                             " s.dfechacata DESC) AS nsnapshot FROM cocatahist s WHERE s.dfechacata >= ? AND"
                             " s.dfechacata < ? AND s.cmescierre = ?) x WHERE x.nsnapshot = 1)"),
              {day, day.addDays(1), p.f.cmescieapl});
    }
    for (const QString& table : accumulationTables) {
        b.add(QStringLiteral(", acc_%1 AS (SELECT l.ccuentacon, SUM(CASE WHEN l.ctipomovim = 'DB' THEN l.nmontomovi END)"
                             " AS ndebitos, SUM(CASE WHEN l.ctipomovim = 'CR' THEN l.nmontomovi END) AS ncreditos"
                             " FROM %1 l JOIN hdr h ON h.cnumasient = l.cnumasient AND h.ctipasient = l.ctipasient"
                             " WHERE h.dfechaasie >= ? AND h.dfechaasie < ? GROUP BY l.ccuentacon)")
                  .arg(table),
              {QDateTime(accumulatedFrom, QTime(0, 0)), p.from});
    }
    return b;
}

}  // namespace

namespace {

// The plan's selects, one per line source in the movement kind's order, each with the
// working sets before it.
struct Selects {
    Builder common;
    std::vector<Builder> arms;
};

Selects selectsFor(const Request& r, const periodfacts::Facts& f, Connection::Engine engine) {
    Plan p{r, f, engine, movementOf(r.movement)};
    p.headersFrom = QDateTime(f.lowerBound, QTime(23, 59, 59));
    p.from = gatheredFrom(r);
    p.until = gatheredUntil(r);
    p.reference = r.referenceCatalogue;
    p.centreDescribed = isClient(r, "0047") || isClient(r, "0362") || isClient(r, "0044");
    p.distinctHistory = isClient(r, "0503");

    // Every kind sums from the same first day: the current month's, or the start's month.
    QStringList accumulationTables;
    QDate accumulatedFrom;
    for (RowKind kind : {RowKind::History, RowKind::Applied, RowKind::Unapplied, RowKind::WithoutMovement}) {
        if (!selects(p, kind)) continue;
        const Accumulation a = accumulationOf(p, kind);
        if (a.from.isValid()) accumulatedFrom = a.from;
        for (const QString& table : {a.firstTable, a.secondTable})
            if (!table.isEmpty() && !accumulationTables.contains(table)) accumulationTables << table;
    }
    // A start before the current month sums the current month's lines up to the start:
    // none (the sets would be empty for every account, and every line would be joined to
    // them).
    if (accumulatedFrom.isValid() && QDateTime(accumulatedFrom, QTime(0, 0)) >= p.from) {
        p.nothingAccumulated = true;
        accumulationTables.clear();
    }

    Selects out;
    out.common = commonTables(p, accumulationTables, accumulatedFrom);
    out.common.add(QStringLiteral(" "));
    if (selects(p, RowKind::History)) out.arms.push_back(historySelects(p));
    if (selects(p, RowKind::Applied)) out.arms.push_back(currentSelect(p, RowKind::Applied));
    if (selects(p, RowKind::Unapplied)) out.arms.push_back(currentSelect(p, RowKind::Unapplied));
    if (selects(p, RowKind::WithoutMovement)) out.arms.push_back(withoutMovementSelect(p));
    return out;
}

}  // namespace

Statement gatheringStatement(const Request& r, const periodfacts::Facts& f, Connection::Engine engine) {
    const Selects s = selectsFor(r, f, engine);
    Builder b = s.common;
    for (size_t i = 0; i < s.arms.size(); ++i) {
        if (i > 0) b.add(QStringLiteral(" UNION ALL "));
        b.add(s.arms[i]);
    }
    return {b.sql, b.params};
}

std::vector<Statement> gatheringParts(const Request& r, const periodfacts::Facts& f, Connection::Engine engine) {
    const Selects s = selectsFor(r, f, engine);
    if (engine != Connection::Engine::Postgres || s.arms.size() < 2) return {gatheringStatement(r, f, engine)};
    std::vector<Statement> parts;
    for (const Builder& arm : s.arms) {
        Builder b = s.common;
        b.add(arm);
        parts.push_back({b.sql, b.params});
    }
    return parts;
}

void setRunValues(const Request& r, Cursor& lines) {
    struct Set {
        int column;
        Value value;
        bool always;   // every row, not only a null cell
    };
    std::vector<Set> sets;
    auto set = [&](const char* column, const Value& value, bool always) {
        const int at = lines.columnIndex(QString::fromLatin1(column));
        if (at >= 0) sets.push_back({at, value, always});
    };
    // Texts as bound: without trailing blanks.
    auto bound = [](const QString& text) { return Value(Value(text).toString()); };
    set("cdesmovimi", bound(r.movement), false);
    set("cfechainic", bound(startText(r)), false);
    set("cfechafina", bound(endText(r)), false);
    if (!r.observations) {
        set("cdescrip01", QString(), false);
        set("cdescrip02", QString(), false);
    }
    set("nsaldoinic", 0, true);
    set("nsaldofina", 0, true);
    set("cvalsalini", r.cvalsalini ? QStringLiteral("S") : QStringLiteral("N"), true);
    if (sets.empty()) return;
    for (int row = 0; row < lines.rowCount(); ++row) {
        Cursor::Row& cells = lines.row(row);
        for (const Set& s : sets) {
            Value& cell = cells[size_t(s.column)];
            if (s.always || cell.isNull()) cell = s.value;
        }
    }
}

QStringList lineOrder(const Request& r) {
    QStringList order{QStringLiteral("ccuentacon"), r.groupByEntryType ? QStringLiteral("ctipasient") : QStringLiteral("dfechaasie")};
    if (isClient(r, "0037")) order << QStringLiteral("cdocurefer");
    for (const char* tie : {"dfechaasie", "ctipasient", "cnumasient", "ctipomovim", "nmontomovi"})
        if (!order.contains(QLatin1String(tie))) order << QString::fromLatin1(tie);
    return order;
}

}  // namespace analyticledger
