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

QString trimmedText(const Cursor& c, int row, const char* column) {
    return c.value(row, QString::fromLatin1(column)).toString().trimmed();
}

}  // namespace

QStringList recordColumns(bool summarised) {
    QStringList c = {"ccuentacon", "cdescripci", "crangocont", "nmtodebito", "nmtocredit", "ndebmesant",
                     "ncremesant", "cnumasient", "cdescrip01", "cdescrip02", "dfechaasie", "ctipasient",
                     "cusuariosi", "casieforan", "ntipocambi", "ctipomovim", "nmontomovi", "ccodmoneda",
                     "cdescmoned", "csigmoneda", "cstatusasi", "cdesmovimi", "cfechainic", "cfechafina",
                     "cdetalleli", "cdocurefer"};
    if (summarised) c << QStringLiteral("cconsecuti");
    c << QStringList{"ccedulasoc", "cnombreaso", "cdesasien", "ndebacumes", "ncreacumes", "ndebacume2",
                     "ncreacume2", "ccodcentro", "signo", "nsaldoinic", "nsaldofina", "cvalsalini"};
    return c;
}

Cursor shapeRecord(const Request& r, const Cursor& lines) {
    const bool memberDetail = r.form == 1 && r.memberAsDetail;
    const bool positiveOnly = isClient(r.client, "E039") && r.positiveOnly;
    const bool oneCentre = isClient(r.client, "0044") && r.oneCentre;
    const bool describedCentre = centreDescribed(r.client);
    const QString centre = r.centre.trimmed();

    const QStringList columns = recordColumns(r.summarised);
    Cursor out(columns);
    for (int row = 0; row < lines.rowCount(); ++row) {
        if (positiveOnly) {
            const Decimal before = lines.value(row, "ndebmesant").toDecimal() - lines.value(row, "ncremesant").toDecimal();
            if (before.isZero() && lines.value(row, "nmontomovi").toDecimal().isZero()) continue;
        }
        if (oneCentre && trimmedText(lines, row, "ccodcentro") != centre) continue;

        Cursor::Row values;
        values.reserve(size_t(columns.size()));
        for (const QString& column : columns) {
            if (column == QLatin1String("signo")) {
                values.emplace_back(ledgerbalances::signo(lines.value(row, "crangocont").toString(),
                                                          lines.value(row, "ctipomovim").toString().trimmed()));
            } else if (column == QLatin1String("dfechaasie")) {
                const QDate day = lines.value(row, column).toDate();
                values.emplace_back(day.year() == 1900 ? Value() : Value(day));
            } else if (column.startsWith(QLatin1String("ndebacum")) || column.startsWith(QLatin1String("ncreacum"))) {
                values.push_back(zeroIfNull(lines.value(row, column)));
            } else if (column == QLatin1String("ccodcentro") && describedCentre) {
                values.emplace_back(lines.value(row, "cdescentro").toString());
            } else if (memberDetail && column == QLatin1String("cdetalleli")) {
                values.emplace_back(QString());
            } else if (memberDetail && column == QLatin1String("cdescrip01")) {
                values.emplace_back(trimmedText(lines, row, "ccedulasoc") + u' ' + trimmedText(lines, row, "cnombreaso"));
            } else {
                values.push_back(lines.value(row, column));
            }
        }
        out.append(std::move(values));
    }
    QStringList order = {QStringLiteral("ccuentacon"),
                         r.groupByEntryType ? QStringLiteral("ctipasient") : QStringLiteral("dfechaasie")};
    if (isClient(r.client, "0037")) order << QStringLiteral("cdocurefer");
    out.sort(order);
    return out;
}

}  // namespace analyticledger
