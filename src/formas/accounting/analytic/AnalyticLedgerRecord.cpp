#include "AnalyticLedgerRecord.h"

#include "LedgerBalances.h"
#include "core/Decimal.h"

namespace analyticledger {

namespace {

using periodfacts::isClient;

bool centreDescribed(const QString& client) {
    return isClient(client, "0047") || isClient(client, "0362") || isClient(client, "0044");
}

Value zeroIfNull(const Value& v) { return v.isNull() ? Value(Decimal()) : v; }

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

}  // namespace

Cursor shapeRecord(const Request& r, Cursor lines) {
    const bool positiveOnly = isClient(r.client, "E039") && r.positiveOnly;
    const bool oneCentre = isClient(r.client, "0044") && r.oneCentre;
    const QString centre = r.centre.trimmed();
    const int range = lines.columnIndex(QStringLiteral("crangocont")), kind = lines.columnIndex(QStringLiteral("ctipomovim")),
              amount = lines.columnIndex(QStringLiteral("nmontomovi")), debitsBefore = lines.columnIndex(QStringLiteral("ndebmesant")),
              creditsBefore = lines.columnIndex(QStringLiteral("ncremesant")), lineCentre = lines.columnIndex(QStringLiteral("ccodcentro")),
              identity = lines.columnIndex(QStringLiteral("ccedulasoc")), name = lines.columnIndex(QStringLiteral("cnombreaso"));

    const QStringList columns = recordColumns(r.summarised, r.special);
    const std::vector<Field> fields = fieldsOf(r, columns, lines);
    Cursor out(columns);
    for (int row = 0; row < lines.rowCount(); ++row) {
        if (positiveOnly) {
            const Decimal before = lines.value(row, debitsBefore).toDecimal() - lines.value(row, creditsBefore).toDecimal();
            if (before.isZero() && lines.value(row, amount).toDecimal().isZero()) continue;
        }
        if (oneCentre && lines.value(row, lineCentre).toString().trimmed() != centre) continue;

        // The sign first: the fields below move the row's values out.
        const QString sign = ledgerbalances::signo(lines.value(row, range).toString(), lines.value(row, kind).toString().trimmed());
        Cursor::Row& source = lines.row(row);
        Cursor::Row values;
        values.reserve(fields.size());
        for (const Field& f : fields) {
            switch (f.take) {
            case Take::Signo: values.emplace_back(sign); break;
            case Take::Day: {
                const QDate day = lines.value(row, f.source).toDate();
                values.emplace_back(day.year() == 1900 ? Value() : Value(day));
                break;
            }
            case Take::ZeroIfNull: values.push_back(zeroIfNull(lines.value(row, f.source))); break;
            case Take::CentreDescription: values.emplace_back(lines.value(row, f.source).toString()); break;
            case Take::Empty: values.emplace_back(QString()); break;
            case Take::MemberName:
                values.emplace_back(lines.value(row, identity).toString().trimmed() + u' ' + lines.value(row, name).toString().trimmed());
                break;
            case Take::Copy: values.push_back(f.source < 0 ? Value() : std::move(source[size_t(f.source)])); break;
            }
        }
        out.append(std::move(values));
        // The gathered row is let go at once, so the next record row reuses its memory.
        Cursor::Row().swap(source);
    }
    QStringList order = {QStringLiteral("ccuentacon"),
                         r.groupByEntryType ? QStringLiteral("ctipasient") : QStringLiteral("dfechaasie")};
    if (isClient(r.client, "0037")) order << QStringLiteral("cdocurefer");
    out.sort(order);
    return out;
}

}  // namespace analyticledger
