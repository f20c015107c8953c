/*
 * Sums savings movements per group and puts an opening balance in front of each sum. met_resumido
 * picks one of two paths, oneCurrency or allInLocal, and both take their SQL pieces from the same
 * shape of the grouping and their balances from openings, matched by a scope and currency key. The
 * single-currency path lets the server do the whole sum, while the local-currency path fetches
 * sums by day, converts them and finishes the grouping in memory. Groupings whose opening isn't
 * tied to a product or member are then chained row by row, which depends on the rows already being
 * in their final order.
 */
#include "SummarisedMovements.h"

#include "core/Decimal.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"

#include <QHash>

namespace savingsmovements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("defrmovimi");
const QString kControl = QStringLiteral("Control");

// What an opening balance belongs to: one product, one member, or the whole selection when the
// grouping, such as day or origin, has no balance of its own.
enum class Scope { Product, Member, All };

// A grouping: its key columns, its labels in each form, its order column and the scope
// of its opening balance.
struct GroupShape {
    // These columns go into GROUP BY as they stand, and allInLocal also selects them as k0, k1 and
    // so on to sort and compare groups.
    QStringList key;
    QString label;        // one currency
    QString localLabel;   // all in local (trimmed parts)
    QString order;
    Scope scope;
};

// The two databases format dates with different functions; both branches give the same text, such
// as 05/02/2024. That text doesn't sort by time (05/02 would precede 31/01), which is why the day
// grouping orders by the raw column.
QString dayText(const Connection& c, const QString& column) {
    return c.isPostgres() ? s("to_char(") + column + s(", 'DD/MM/YYYY')") : s("strftime('%d/%m/%Y', ") + column + s(")");
}

// Each case fills key, label, localLabel, order and scope in that order. PostgreSQL wants the
// plain columns used in a label to be in GROUP BY, so a column added to a label or to the order
// must be added to the key too.
GroupShape shapeOf(const Connection& c, Grouping g) {
    const QString day = dayText(c, s("v.dfechamovi"));
    switch (g) {
    case Grouping::Product:
        return {{s("p.ccoddeducc"), s("p.cdesdeducc")}, s("p.ccoddeducc || ' ' || p.cdesdeducc"),
                s("TRIM(p.ccoddeducc) || ' ' || TRIM(p.cdesdeducc)"), s("p.cdesdeducc"), Scope::Product};
    case Grouping::Member:
        return {{s("v.cidasociad"), s("b.cnombrecom")}, s("TRIM(v.cidasociad) || ':' || TRIM(b.cnombrecom)"),
                s("TRIM(v.cidasociad) || ' ' || TRIM(b.cnombrecom)"), s("v.cidasociad"), Scope::Member};
    case Grouping::MovementType:
        return {{s("v.ctipomovim"), s("t.cnombretip")}, s("t.cnombretip"),
                s("TRIM(v.ctipomovim) || ' ' || TRIM(t.cnombretip)"), s("v.ctipomovim"), Scope::All};
    case Grouping::Origin:
        return {{s("v.corigmovim"), s("o.cdescmovim")}, s("o.cdescmovim"),
                s("TRIM(v.corigmovim) || ' ' || RTRIM(SUBSTR(o.cdescmovim, 1, 15))"), s("v.corigmovim"), Scope::All};
    case Grouping::Day: return {{s("v.dfechamovi")}, day, day, s("v.dfechamovi"), Scope::All};
    case Grouping::EntryType:
        // The entry type comes through a left join and may be null. Concatenating a null gives
        // null in SQL, so both parts are replaced by an empty text first.
        return {{s("v.ctipasient"), s("e.cdesasien")}, s("e.cdesasien"),
                s("TRIM(COALESCE(v.ctipasient, '')) || ' ' || TRIM(COALESCE(e.cdesasien, ''))"), s("v.ctipasient"),
                Scope::All};
    case Grouping::Employer: return {{s("b.cinstuasoc")}, s("b.cinstuasoc"), s("TRIM(b.cinstuasoc)"), s("b.cinstuasoc"), Scope::All};
    case Grouping::IdentityAndName:
        // The member id is part of the key although the label doesn't show it: it separates two
        // members with equal identity and name, and it is the scope column by which the opening is
        // found.
        return {{s("b.ccedulasoc"), s("b.cnombrecom"), s("v.cidasociad")},
                s("TRIM(b.ccedulasoc) || ':' || TRIM(b.cnombrecom)"), s("TRIM(b.ccedulasoc) || ':' || TRIM(b.cnombrecom)"),
                s("b.ccedulasoc"), Scope::Member};
    }
    return {};
}

// The column is taken from the alias given, because the same scope is read from the closings (h)
// and from the movements (v). For All it is a constant empty text, so the result keeps the same
// number of columns.
QString scopeColumn(Scope sc, const QString& alias) {
    switch (sc) {
    case Scope::Product: return alias + s(".ccoddeducc");
    case Scope::Member: return alias + s(".cidasociad");
    case Scope::All: return s("''");
    }
    return {};
}

// The currency and the scope's column (a constant is not grouped: PostgreSQL refuses it).
QString groupedBy(Scope sc, const QString& alias) {
    return sc == Scope::All ? s("p.ccodmoneda") : scopeColumn(sc, alias) + s(", p.ccodmoneda");
}

// Joins both trimmed parts with a control character, which keeps the scope and the currency apart
// and lets allInLocal split them again. Trimming matters because padded codes from different
// tables must give the same key. For Scope::All the part before the separator is empty.
QString scopeKey(const Value& scope, const Value& currency) {
    return scope.toString().trimmed() + QChar(u'\x1f') + currency.toString().trimmed();
}

// Depends on the numeric order of Grouping: the range takes in the groupings with Scope::All. A
// new enumerator placed between these two would be chained as well.
bool chained(Grouping g) { return g >= Grouping::MovementType && g <= Grouping::Employer; }

// Inner joins, so a movement without a member row or a type row isn't counted. The type is needed
// by the sums, which take their sign from t.coperadora.
const QString kMovementJoins = QStringLiteral(
    " INNER JOIN asmaestras b ON b.cidasociad = v.cidasociad"
    " INNER JOIN detipmovim t ON t.ccodmovimi = v.ctipomovim");
const QString kOtherJoins = QStringLiteral(
    " LEFT JOIN cotipasien e ON e.ctipasient = v.ctipasient"
    " LEFT JOIN geadminusu u ON u.ccodigousu = v.cusuarmovi"
    " LEFT JOIN gesucursal g ON g.ccodsucurs = u.ccodsucurs");

// Tells render which alias stands for each table of the filter. The aliases must match those in
// the FROM clauses of both queries that use this map.
const std::map<Table, QString>& aliases() {
    static const std::map<Table, QString> a{{Table::Movement, s("v")}, {Table::Member, s("b")}, {Table::Product, s("p")},
                                            {Table::MovementType, s("t")}, {Table::Branch, s("g")}};
    return a;
}

// The signed sums of a movement: deposits, withdrawals (negative), interest and charges
// (negative for "-").
QString amountColumns(bool summed) {
    // A withdrawal of 40 with interest 2 and charges 1 gives deposits 0, withdrawals -40, interest
    // -2 and charges -1. Since withdrawals are already negative, later code adds the columns and
    // doesn't subtract.
    auto wrap = [&](const QString& e) { return summed ? s("SUM(") + e + u')' : e; };
    return wrap(s("CASE WHEN t.coperadora = '+' THEN COALESCE(v.nmontomovi, 0) ELSE 0 END")) + s(" AS nmontomovi, ") +
           wrap(s("CASE WHEN t.coperadora = '-' THEN -COALESCE(v.nmontomovi, 0) ELSE 0 END")) + s(" AS nmontomovi2, ") +
           wrap(s("CASE WHEN t.coperadora = '+' THEN COALESCE(v.nintermovi, 0) ELSE -COALESCE(v.nintermovi, 0) END")) +
           s(" AS nintermovi, ") +
           wrap(s("CASE WHEN t.coperadora = '+' THEN COALESCE(v.nmtocargos, 0) ELSE -COALESCE(v.nmtocargos, 0) END")) +
           s(" AS nmtocargos");
}

}  // namespace

// The captions follow the enumerators, which start at 1; hence the index less one. The array and
// the enum must be changed together.
QString groupCaption(Grouping g) {
    static const char* const captions[] = {"Producto",      "Codigo del asociado",  "Tipo Movimiento",
                                           "Origen de movimiento", "Fecha Transacción", "Tipo Asiento",
                                           "Institución",   "Cédula Y Nombre del asociado"};
    return s(captions[int(g) - 1]);
}

SummarisedMovements::SummarisedMovements(Connection& c, Installation in, Dialogs& dialogs)
    : m_conn(c), m_in(std::move(in)), m_dialogs(dialogs) {}

// Called right after a failed read, since it logs the connection's last error; another statement
// on the connection in between could replace that error.
void SummarisedMovements::failed(const QString& what) {
    errorlog::recordLast(kScreen, m_conn);
    m_dialogs.message(what, kControl, Dialogs::Icon::Stop);
}

// Starts from the stored closing so that older movements needn't be summed again. With a start of
// 1 March and a latest closing of 31 January, it takes that closing and adds the movements from 1
// February up to, but not including, 1 March. It shows no message itself; a caller that gets none
// has to report it.
std::optional<QHash<QString, Decimal>> SummarisedMovements::openings(const MovementRun& run, Grouping g) {
    const Scope scope = shapeOf(m_conn, g).scope;
    const QDateTime start(run.from, QTime(0, 0));
    // The latest closing before the start day; the movements from the day after it.
    Cursor latest;
    if (!m_conn.exec(s("SELECT MAX(dpercierre) FROM dehdeducas WHERE dpercierre < ?"), {start}, &latest))
        return std::nullopt;
    // MAX over no rows returns one row holding null, so both an empty cursor and a null value mean
    // that no earlier closing exists.
    const Value closing = latest.isEmpty() ? Value() : latest.value(0, 0);
    const QString member = run.filters.memberId.trimmed();
    const QString product = run.filters.product.code.trimmed();
    QHash<QString, Decimal> out;
    // Adds a query's third column to the map under the key of its first two. Closing and movements
    // both go through here, so a scope found in both ends up with the sum, and one found in a
    // single query keeps that amount alone.
    auto add = [&](const QString& sql, const Params& params) {
        Cursor c;
        if (!m_conn.exec(sql, params, &c)) return false;
        for (int r = 0; r < c.rowCount(); ++r) out[scopeKey(c.value(r, 0), c.value(r, 1))] += c.value(r, 2).toDecimal();
        return true;
    };
    // Appends the member and product conditions for the alias and their values to a copy of the
    // parameters given. Since the text goes after the date conditions, the dates must already be
    // in the list. Product 0000 or an empty code means no product limit.
    auto limited = [&](const QString& alias, Params p) {
        QString sql;
        if (!member.isEmpty()) {
            sql += s(" AND ") + alias + s(".cidasociad = ?");
            p.push_back(member);
        }
        if (product != u"0000" && !product.isEmpty()) {
            sql += s(" AND ") + alias + s(".ccoddeducc = ?");
            p.push_back(product);
        }
        return std::pair{sql, p};
    };
    QDateTime movementsFrom;   // null: every movement before the start
    if (!closing.isNull()) {
        const QDateTime d = closing.toDateTime();
        // The closing is matched by the exact value MAX returned, not by its day, so the snapshot
        // read is the one that was found.
        const auto [sql, p] = limited(s("h"), {d});
        if (!add(s("SELECT ") + scopeColumn(scope, s("h")) + s(", p.ccodmoneda, SUM(h.nmtoprinci) FROM dehdeducas h"
                                                                 " INNER JOIN decdeducci p ON p.ccoddeducc = h.ccoddeducc"
                                                                 " WHERE h.dpercierre = ?") +
                     sql + s(" GROUP BY ") + groupedBy(scope, s("h")),
                 p))
            return std::nullopt;
        // Midnight of the day after the closing: movements of the closing's own day count as
        // already inside the snapshot and would otherwise be added twice.
        movementsFrom = QDateTime(d.date().addDays(1), QTime(0, 0));
    }
    Params p0;
    QString window = s(" v.dfechamovi < ?");
    // With a closing the window has two question marks, so its lower date is pushed before the
    // start date; without one just the start date is bound.
    if (movementsFrom.isValid()) {
        window = s(" v.dfechamovi >= ? AND v.dfechamovi < ?");
        p0.push_back(movementsFrom);
    }
    p0.push_back(start);
    const auto [sql, p] = limited(s("v"), p0);
    if (!add(s("SELECT ") + scopeColumn(scope, s("v")) +
                 s(", p.ccodmoneda, SUM(CASE WHEN t.coperadora = '+' THEN v.nmontomovi ELSE -v.nmontomovi END)"
                   " FROM VR_Productos_TransacciAhorros v INNER JOIN decdeducci p ON p.ccoddeducc = v.ccoddeducc"
                   " INNER JOIN detipmovim t ON t.ccodmovimi = v.ctipomovim WHERE v.nmontomovi > 0 AND") +
                 window + sql + s(" GROUP BY ") + groupedBy(scope, s("v")),
             p))
        return std::nullopt;
    return out;
}

// Neither path chains anything itself; this is the step that turns the common opening of a
// Scope::All grouping into a running balance.
std::optional<Cursor> SummarisedMovements::met_resumido(const MovementRun& run, Grouping g) {
    std::optional<Cursor> rows = run.filters.allInLocal ? allInLocal(run, g) : oneCurrency(run, g);
    if (!rows) return std::nullopt;
    // Goes forward because each row reads the opening just written in the row before. Opening 1000
    // with deposits 200 and withdrawals -50 makes the second row open at 1150; if that one has
    // deposits of 100, the third opens at 1250. Interest and charges don't enter the chain, and
    // the first row keeps the opening it was given.
    if (chained(g))
        for (int r = 1; r < rows->rowCount(); ++r)
            rows->replace(r, s("nsaldprinc"),
                          Value(rows->value(r - 1, s("nsaldprinc")).toDecimal() +
                                rows->value(r - 1, s("nmontomovi")).toDecimal() +
                                rows->value(r - 1, s("nmontomovi2")).toDecimal()));
    return rows;
}

std::optional<Cursor> SummarisedMovements::oneCurrency(const MovementRun& run, Grouping g) {
    const GroupShape shape = shapeOf(m_conn, g);
    const QString scope = scopeColumn(shape.scope, s("v"));
    // The origin's 'PR' condition is in the join and not in WHERE, so a movement without such an
    // origin stays in the sums with a null description.
    QString sql = s("SELECT ") + shape.label + s(" AS grupo, ") + scope + s(" AS scope, p.ccodmoneda, ") +
                  amountColumns(true) +
                  s(" FROM VR_Productos_TransacciAhorros v INNER JOIN decdeducci p ON p.ccoddeducc = v.ccoddeducc") +
                  kMovementJoins +
                  s(" LEFT JOIN georigmovi o ON o.corigmovim = v.corigmovim AND o.ctipomovim = 'PR'") + kOtherJoins +
                  s(" WHERE p.ccodmoneda = ? AND v.dfechamovi >= ? AND v.dfechamovi < ?");
    // The window is half-open: a movement exactly at the upper bound is left out.
    const auto [from, to] = dayBounds(run.from, run.to);
    // These three values belong to the question marks of the WHERE text above; render gets the
    // list afterwards because its conditions are appended after them.
    Params params{run.filters.currency.code.trimmed(), from, to};
    sql += render(met_condiciones(run.filters).movement, aliases(), &params);
    sql += s(" GROUP BY p.ccodmoneda, ") + shape.key.join(s(", "));
    // The product key holds p.ccoddeducc but the scope selected is v.ccoddeducc. They are equal
    // through the join, yet as different column names the second must be grouped too.
    if (shape.scope == Scope::Product && !shape.key.contains(scope)) sql += s(", ") + scope;
    sql += s(" ORDER BY p.ccodmoneda, ") + shape.order + (run.descending ? s(" DESC") : s(" ASC"));
    Cursor rows;
    if (!m_conn.exec(sql, params, &rows)) {
        failed(s("No fue posible consultar los datos."));
        return std::nullopt;
    }
    if (rows.isEmpty()) {
        m_dialogs.message(s("No existen datos con los criterios seleccionados."), kControl, Dialogs::Icon::Information);
        return std::nullopt;
    }
    // Read after the empty check, so a run without movements doesn't pay for the balance queries.
    const auto open = openings(run, g);
    if (!open) {
        failed(s("No fue posible consultar los datos."));
        return std::nullopt;
    }
    Cursor out(QStringList{s("grupo"), s("nsaldprinc"), s("nmontomovi"), s("nmontomovi2"), s("nintermovi"),
                           s("nmtocargos"), s("ccodmoneda")});
    // The scope column is used here to find the opening and isn't copied to the result. A group
    // with no entry in the map gets a default Decimal.
    for (int r = 0; r < rows.rowCount(); ++r)
        out.appendNamed({{s("grupo"), rows.value(r, s("grupo"))},
                         {s("nsaldprinc"), Value(open->value(scopeKey(rows.value(r, s("scope")), rows.value(r, s("ccodmoneda")))))},
                         {s("nmontomovi"), Value(rows.value(r, s("nmontomovi")).toDecimal())},
                         {s("nmontomovi2"), Value(rows.value(r, s("nmontomovi2")).toDecimal())},
                         {s("nintermovi"), Value(rows.value(r, s("nintermovi")).toDecimal())},
                         {s("nmtocargos"), Value(rows.value(r, s("nmtocargos")).toDecimal())},
                         {s("ccodmoneda"), rows.value(r, s("ccodmoneda"))}});
    return out;
}

std::optional<Cursor> SummarisedMovements::allInLocal(const MovementRun& run, Grouping g) {
    const GroupShape shape = shapeOf(m_conn, g);
    QStringList keys;
    // Fixed names k0, k1 and so on let the sort and the comparison below work without knowing
    // which columns the grouping uses.
    for (int k = 0; k < shape.key.size(); ++k) keys << shape.key[k] + s(" AS k") + QString::number(k);
    // The server sums by group, currency and day, the most a conversion at each day's rate
    // allows; the groups of every currency are then summed here.
    const QString scope = scopeColumn(shape.scope, s("v"));
    const QString day = dayText(m_conn, s("v.dfechamovi"));
    // Rows of one group share a currency and a day, so MIN(v.dfechamovi) merely gives the
    // conversion a date within that day.
    QString sql = s("SELECT ") + keys.join(s(", ")) + s(", ") + shape.localLabel + s(" AS grupo, ") + scope +
                  s(" AS scope, p.ccodmoneda, MIN(v.dfechamovi) AS dfechamovi, ") + amountColumns(true) +
                  s(" FROM VR_Productos_TransacciAhorros v INNER JOIN decdeducci p ON p.ccoddeducc = v.ccoddeducc") +
                  kMovementJoins + s(" INNER JOIN georigmovi o ON o.corigmovim = v.corigmovim") + kOtherJoins +
                  s(" WHERE o.ctipomovim = 'PR' AND v.dfechamovi >= ? AND v.dfechamovi < ?");
    const auto [from, to] = dayBounds(run.from, run.to);
    Params params{from, to};
    sql += render(met_condiciones(run.filters).movement, aliases(), &params);
    // Adding the currency and the day splits a group into parts that each have a single rate. A
    // product with movements in two currencies on three days can come back as six rows, which are
    // joined again after conversion.
    sql += s(" GROUP BY ") + shape.key.join(s(", ")) + s(", p.ccodmoneda, ") + day;
    if (shape.scope != Scope::All && !shape.key.contains(scope)) sql += s(", ") + scope;
    Cursor rows;
    if (!m_conn.exec(sql, params, &rows)) {
        failed(s("No fue posible consultar los datos."));
        return std::nullopt;
    }
    const Value local = m_conn.scalar(s("SELECT cmonelocal FROM coparametr"));
    // The scalar is null when the setting is empty as well as when nothing could be read. Without
    // the local code there is nothing to convert to, so the run ends here.
    if (local.isNull()) {
        errorlog::recordLast(kScreen, m_conn);
        m_dialogs.message(s("Se produjo una inconsistencia al seleccionar el tipo de cambio"), s("Mensaje del Sistema"),
                          Dialogs::Icon::Information);
        return std::nullopt;
    }
    const QString localCode = local.toString().trimmed();
    DetailedMovements converter(m_conn, m_in, m_dialogs);
    // Has to come before the grouping below: once the days or currencies are added together, their
    // separate rates can no longer be applied.
    if (!converter.met_convertirlocal(rows, localCode, {s("nmontomovi"), s("nmontomovi2"), s("nintermovi"), s("nmtocargos")}))
        return std::nullopt;
    const auto open = openings(run, g);
    if (!open) {
        failed(s("No fue posible consultar los datos."));
        return std::nullopt;
    }
    // The openings in local currency, each foreign one at its currency's rate of the
    // start day (read through the same conversion, so a missing rate is refused too).
    Cursor openRows(QStringList{s("scope"), s("ccodmoneda"), s("dfechamovi"), s("nsaldprinc")});
    for (auto it = open->begin(); it != open->end(); ++it) {
        const QStringList parts = it.key().split(QChar(u'\x1f'));
        openRows.append({Value(parts.value(0)), Value(parts.value(1)), Value(QDateTime(run.from, QTime(0, 0))),
                         Value(it.value())});
    }
    if (!converter.met_convertirlocal(openRows, localCode, {s("nsaldprinc")})) return std::nullopt;
    // After conversion the currency no longer matters, so the openings of one scope are added
    // together: 1000 in local currency and a foreign one that converts to 5000 give 6000. The
    // order in which the hash is walked has no effect on this sum.
    QHash<QString, Decimal> openingOf;
    for (int r = 0; r < openRows.rowCount(); ++r)
        openingOf[openRows.value(r, 0).toString()] += openRows.value(r, s("nsaldprinc")).toDecimal();

    // Grouped here, in ascending order of the group key.
    QStringList keyColumns;
    for (int k = 0; k < shape.key.size(); ++k) keyColumns << s("k") + QString::number(k);
    // Required by the loop below, which compares a row just with the one before it. Unsorted, the
    // same group would appear several times, each time with its full opening.
    rows.sort(keyColumns);
    Cursor out(QStringList{s("grupo"), s("nsaldprinc"), s("nmontomovi"), s("nmontomovi2"), s("nintermovi"),
                           s("nmtocargos")});
    auto sameKey = [&](int a, int b) {
        for (const QString& k : keyColumns)
            if (Cursor::compare(rows.value(a, k), rows.value(b, k)) != 0) return false;
        return true;
    };
    // Starts an output row with zero sums when the key changes, then adds the current row to the
    // last output row, the first of the group included. Without rows the loop doesn't run and the
    // caller gets an empty cursor, with no message from here.
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (r == 0 || !sameKey(r, r - 1))
            out.appendNamed({{s("grupo"), rows.value(r, s("grupo"))},
                             {s("nsaldprinc"), Value(openingOf.value(rows.value(r, s("scope")).toString().trimmed()))},
                             {s("nmontomovi"), Value(Decimal(0))},
                             {s("nmontomovi2"), Value(Decimal(0))},
                             {s("nintermovi"), Value(Decimal(0))},
                             {s("nmtocargos"), Value(Decimal(0))}});
        const int last = out.rowCount() - 1;
        for (const char* c : {"nmontomovi", "nmontomovi2", "nintermovi", "nmtocargos"})
            out.replace(last, s(c), Value(out.value(last, s(c)).toDecimal() + rows.value(r, s(c)).toDecimal()));
    }
    return out;
}

}  // namespace savingsmovements
