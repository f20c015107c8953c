#include "AnalyticLedgerRecord.h"

#include "LedgerBalances.h"
#include "core/Decimal.h"

namespace analyticledger {

namespace {

using periodfacts::isClient;

bool centreDescribed(const QString& client) {
    return isClient(client, "0047") || isClient(client, "0362") || isClient(client, "0044");
}

// An accumulation as an amount: null (no line summed) and a constant 0 alike.
Value zeroIfNull(const Value& v) {
    if (v.isNull()) return Decimal();
    return v.type() == Value::Type::Integer ? Value(v.toDecimal()) : v;
}

}  // namespace

QStringList recordColumns(bool summarised, SpecialForm special) {
    QStringList c;
    if (special != SpecialForm::None) c << QStringLiteral("TipoReporte");
    c << QStringList{"ccuentacon", "cdescripci", "crangocont", "nmtodebito", "nmtocredit", "ndebmesant",
                     "ncremesant", "cnumasient", "cdescrip01", "cdescrip02", "dfechaasie", "ctipasient",
                     "cusuariosi", "casieforan", "ntipocambi", "ctipomovim", "nmontomovi", "ccodmoneda",
                     "cdescmoned", "csigmoneda", "cstatusasi", "cdesmovimi", "cfechainic", "cfechafina",
                     "cdetalleli", "cdocurefer"};
    if (summarised) c << QStringLiteral("cconsecuti");
    c << QStringList{"ccedulasoc", "cnombreaso", "cdesasien", "ndebacumes", "ncreacumes", "ndebacume2",
                     "ncreacume2", "ccodcentro", "signo"};
    if (special == SpecialForm::None) c << QStringList{"nsaldoinic", "nsaldofina", "cvalsalini"};
    return c;
}

namespace {

// What each field of the record takes from the gathered row, worked out once per run.
enum class Take { Copy, Signo, Day, ZeroIfNull, CentreDescription, Empty, MemberName };
struct Field {
    Take take = Take::Copy;
    int source = -1;
};

std::vector<Field> fieldsOf(const Request& r, const QStringList& columns, const Cursor& lines) {
    const bool memberDetail = r.form == 1 && r.memberAsDetail;
    const bool describedCentre = centreDescribed(r.client);
    std::vector<Field> fields;
    for (const QString& column : columns) {
        Field f{Take::Copy, lines.columnIndex(column)};
        if (column == QLatin1String("signo")) f.take = Take::Signo;
        else if (column == QLatin1String("dfechaasie")) f.take = Take::Day;
        else if (column.startsWith(QLatin1String("ndebacum")) || column.startsWith(QLatin1String("ncreacum"))) f.take = Take::ZeroIfNull;
        else if (column == QLatin1String("ccodcentro") && describedCentre) f = {Take::CentreDescription, lines.columnIndex(QStringLiteral("cdescentro"))};
        else if (memberDetail && column == QLatin1String("cdetalleli")) f.take = Take::Empty;
        else if (memberDetail && column == QLatin1String("cdescrip01")) f.take = Take::MemberName;
        fields.push_back(f);
    }
    return fields;
}

// The record made in the rows read; with `balance`, the running balance added to each
// row in the same pass.
Cursor shape(const Request& r, Cursor lines, ledgerbalances::RunningBalance* balance) {
    const bool positiveOnly = isClient(r.client, "E039") && r.positiveOnly;
    const bool oneCentre = isClient(r.client, "0044") && r.oneCentre;
    const QString centre = r.centre.trimmed();
    const int range = lines.columnIndex(QStringLiteral("crangocont")), kind = lines.columnIndex(QStringLiteral("ctipomovim")),
              amount = lines.columnIndex(QStringLiteral("nmontomovi")), debitsBefore = lines.columnIndex(QStringLiteral("ndebmesant")),
              creditsBefore = lines.columnIndex(QStringLiteral("ncremesant")), lineCentre = lines.columnIndex(QStringLiteral("ccodcentro")),
              identity = lines.columnIndex(QStringLiteral("ccedulasoc")), name = lines.columnIndex(QStringLiteral("cnombreaso"));

    const QStringList columns = recordColumns(r.summarised, r.special);
    const std::vector<Field> fields = fieldsOf(r, columns, lines);
    // Each record row leaves room for the running-balance fields the run adds to it.
    const size_t width = fields.size() + size_t(ledgerbalances::kRunningBalanceFields);
    static const Value kNull;
    auto cell = [](const Cursor::Row& row, int at) -> const Value& { return at < 0 ? kNull : row[size_t(at)]; };
    // The rows the statement reads hold the record's fields at their places, then room
    // for the running balance: the record is made in them, without a new row. A field
    // worked out from another reads a field not written before it.
    bool inPlace = lines.columnCount() >= int(width);
    for (size_t i = 0; i < fields.size() && inPlace; ++i) {
        const Field& f = fields[i];
        const bool ownCell = f.take == Take::Copy || f.take == Take::Day || f.take == Take::ZeroIfNull;
        if (ownCell && f.source != int(i)) inPlace = false;
        if (f.take == Take::CentreDescription && f.source < int(fields.size())) inPlace = false;
    }
    Cursor out(balance ? balance->columns() : columns);
    out.reserve(lines.rowCount());
    QStringList order = {QStringLiteral("ccuentacon"),
                         r.groupByEntryType ? QStringLiteral("ctipasient") : QStringLiteral("dfechaasie")};
    if (isClient(r.client, "0037")) order << QStringLiteral("cdocurefer");
    std::vector<int> keys;
    for (const QString& key : order) keys.push_back(out.columnIndex(key));
    bool ordered = true;
    Cursor::Row values;
    for (int row = 0; row < lines.rowCount(); ++row) {
        Cursor::Row& source = lines.row(row);
        if (positiveOnly) {
            const Decimal before = cell(source, debitsBefore).toDecimal() - cell(source, creditsBefore).toDecimal();
            if (before.isZero() && cell(source, amount).toDecimal().isZero()) {
                Cursor::Row().swap(source);
                continue;
            }
        }
        if (oneCentre && cell(source, lineCentre).toString().trimmed() != centre) {
            Cursor::Row().swap(source);
            continue;
        }

        // The sign first: the fields below move the row's values out.
        const QString sign = ledgerbalances::signo(cell(source, range).textView(), cell(source, kind).textView());
        auto worked = [&](const Field& f) -> Value {
            switch (f.take) {
            case Take::Signo: return sign;
            case Take::Day: {
                const QDate day = cell(source, f.source).toDate();
                return day.year() == 1900 ? Value() : Value(day);
            }
            case Take::ZeroIfNull: return zeroIfNull(cell(source, f.source));
            case Take::CentreDescription: return cell(source, f.source).toString();
            case Take::Empty: return QString();
            case Take::MemberName:
                return cell(source, identity).toString().trimmed() + u' ' + cell(source, name).toString().trimmed();
            case Take::Copy: break;
            }
            return f.source < 0 ? Value() : std::move(source[size_t(f.source)]);
        };
        if (inPlace) {
            // The statement's rows: the fields already in place, only the worked ones written.
            for (size_t i = 0; i < fields.size(); ++i)
                if (fields[i].take != Take::Copy) source[i] = worked(fields[i]);
            source.resize(fields.size());
        } else {
            // Rows of another shape: the record row is made in the buffer the previous row
            // left, and this row's buffer is kept for the next.
            values.clear();
            values.reserve(width);
            for (const Field& f : fields) values.push_back(worked(f));
            source.swap(values);
        }
        // Whether the rows come in the record's order, checked while the row is at hand.
        if (ordered && out.rowCount() > 0) {
            const Cursor::Row& previous = out.rows().back();
            for (int key : keys) {
                const int c = Cursor::compare(previous[size_t(key)], source[size_t(key)]);
                if (c > 0) ordered = false;
                if (c != 0) break;
            }
        }
        // The running balance follows the rows while they come in order.
        if (balance && ordered) balance->add(source);
        out.append(std::move(source));
    }
    // The gathered rows come in the record's order (the gatherer's order begins with its
    // keys) but for client 0037's day and document: only rows out of order are sorted,
    // and then the running balance is worked out again in their order.
    if (!ordered) out.sort(order);
    if (balance) {
        if (!ordered) ledgerbalances::addRunningBalances(out, true);
        out.first();
    }
    return out;
}

}  // namespace

Cursor shapeRecord(const Request& r, Cursor lines) { return shape(r, std::move(lines), nullptr); }

Cursor shapeRecordWithBalances(const Request& r, Cursor lines) {
    ledgerbalances::RunningBalance balance(recordColumns(r.summarised, r.special), true);
    return shape(r, std::move(lines), &balance);
}

}  // namespace analyticledger
