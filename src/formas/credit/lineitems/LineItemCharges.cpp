/*
 * Answers questions about lists of charge codes, with one query per question and a question mark
 * for each code. The three reads share a contract: the output is cleared first, an empty list
 * returns true without a query, and false means the read failed. True with an empty output
 * therefore means that no code matched. The last two functions build the refusal texts for what
 * those reads find.
 */
#include "LineItemCharges.h"

#include "db/Cursor.h"

#include <QSet>

namespace credit::lineitems {

namespace {

// For 3 this gives "?, ?, ?". For 0 it gives an empty text, and IN () is not valid in standard
// SQL, which is why the reads return early on an empty list.
QString placeholders(int n) {
    QStringList marks;
    for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// One value per code, in order, so the count matches placeholders() for the same list.
Params bound(const QStringList& codes) {
    Params p;
    for (const QString& code : codes) p.push_back(Value(code.trimmed()));
    return p;
}

// The first of `codes` whose trimmed value is among the read rows' first column.
QString firstAmong(const QStringList& codes, const Cursor& rows) {
    // The order of `codes` decides, not that of the rows: codes 07, 03 against rows 03, 07 give
    // 07. No match gives an empty text.
    QSet<QString> hit;
    for (int r = 0; r < rows.rowCount(); ++r) hit.insert(rows.value(r, 0).toString().trimmed());
    for (const QString& code : codes)
        if (hit.contains(code.trimmed())) return code.trimmed();
    return QString();
}

}  // namespace

// An empty filter sets no restriction. futureIncome is tested first, so a revolving line under
// that logic is not limited to P, N and A.
SqlFilter offeredCharges(bool revolving, bool futureIncome, bool futureIncomeLine) {
    if (futureIncome) {
        if (futureIncomeLine) return {QStringLiteral("cusacrefut = ?"), {QStringLiteral("S")}};
        return {};
    }
    if (revolving)
        return {QStringLiteral("caplisobre IN (?, ?, ?)"), {QStringLiteral("P"), QStringLiteral("N"), QStringLiteral("A")}};
    return {};
}

bool firstChargeInPayroll(Connection& c, const QString& line, const QStringList& codes, QString* found) {
    found->clear();
    if (codes.isEmpty()) return true;
    // The line's question mark stands before those of the IN list, so its value goes in first. The
    // join is needed because the line code is taken from the loan, not from the payroll charge.
    Params p{Value(line.trimmed())};
    for (const Value& v : bound(codes)) p.push_back(v);
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT DISTINCT p.ccodigocar FROM plcargospc p"
                               " JOIN crprestamo l ON l.cnumoperac = p.cnumoperac"
                               " WHERE l.ccodigolin = ? AND p.ccodigocar IN (%1)")
                    .arg(placeholders(int(codes.size()))),
                p, &rows))
        return false;
    *found = firstAmong(codes, rows);
    return true;
}

bool chargesOnOtherCharges(Connection& c, const QStringList& codes, QStringList* including) {
    including->clear();
    if (codes.isEmpty()) return true;
    // cinclotrca is the first question mark, so "S" precedes the codes.
    Params p{Value(QStringLiteral("S"))};
    for (const Value& v : bound(codes)) p.push_back(v);
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT ccodigocar FROM crcodcargo WHERE cinclotrca = ? AND ccodigocar IN (%1)")
                    .arg(placeholders(int(codes.size()))),
                p, &rows))
        return false;
    QSet<QString> hit;
    for (int r = 0; r < rows.rowCount(); ++r) hit.insert(rows.value(r, 0).toString().trimmed());
    for (const QString& code : codes)
        if (hit.contains(code.trimmed())) including->append(code.trimmed());
    return true;
}

// The text depends on the number of codes alone and shows question marks, not the codes.
QString variableChargeStatement(int codes) {
    return QStringLiteral("SELECT DISTINCT ccodigocar FROM crcargperi WHERE ccodigocar IN (%1)").arg(placeholders(codes));
}

bool firstVariableCharge(Connection& c, const QStringList& codes, QString* found) {
    found->clear();
    if (codes.isEmpty()) return true;
    Cursor rows;
    if (!c.exec(variableChargeStatement(int(codes.size())), bound(codes), &rows)) return false;
    *found = firstAmong(codes, rows);
    return true;
}

QString severalOnOtherChargesText(const std::vector<std::pair<QString, QString>>& charges) {
    QString list;
    for (const auto& [code, description] : charges)
        list += QStringLiteral(" ") + code + QStringLiteral(" - ") + description + QStringLiteral(", ");
    // Each entry ends in a comma and a blank, and this drops the last pair. 01 Seguro and 02
    // Ahorro give " 01 - Seguro,  02 - Ahorro", with two blanks between entries because each also
    // starts with one.
    list.chop(2);
    return QStringLiteral("No se puede agregar más de un cargo periódico que aplique sobre otros cargos.\n"
                          " Cargos Periódicos:") +
           list;
}

QString chargeInPayrollText(const QString& code, const QString& description) {
    return QStringLiteral("El cargo (") + code + u'-' + description.trimmed() +
           QStringLiteral(") no puede ser eliminado ya que existen registros en el detalle de planillas.");
}

}  // namespace credit::lineitems
