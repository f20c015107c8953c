/*
 * Works out a loan's resignation charge and reads the definitions it rests on. The two readers run
 * against the database and log a failed statement, while the calculation touches no connection and
 * takes whatever definition the caller found, or none. The single-line reader goes through the
 * reader for many lines, so both pick the same charge for a line.
 */
#include "ResignationCharge.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"

#include <QStringList>

namespace members::liquidation {

Decimal resignationCharge(const std::optional<ResignationChargeDefinition>& charge, const QString& line, qint64 instalments,
                          qint64 paymentsMade, const Decimal& balance) {
    static const QStringList lines{QStringLiteral("0000000016"), QStringLiteral("0000000001"), QStringLiteral("0000000002"),
                                   QStringLiteral("0000000004")};
    if (!charge || charge->caplisobre.trimmed() != u"M" || charge->capliqrenu.trimmed() != u"S" ||
        !lines.contains(line.trimmed()))
        return {};
    // The integer division rounds an odd term up: 25 instalments give 13, so 12 payments still
    // bear the charge and 13 do not. With 0 instalments the half is 0 and no charge arises for 0
    // or more payments.
    const qint64 halfTerm = (instalments + 1) / 2;
    if (paymentsMade >= halfTerm) return {};
    return balance * charge->nvalorporc / Decimal(100);
}

namespace {
const char* const kCharges = "SELECT x.ccodigolin, k.caplisobre, k.capliqrenu, k.nvalorporc FROM crcarapxli x"
                             " JOIN crcodcargo k ON k.ccodigocar = x.ccodigocar WHERE k.caplisobre = ? AND ";
}  // namespace

std::map<QString, ResignationChargeDefinition> readResignationCharges(Connection& c, const QStringList& lines) {
    std::map<QString, ResignationChargeDefinition> out;
    QStringList trimmed;
    for (const QString& l : lines)
        if (!trimmed.contains(l.trimmed())) trimmed << l.trimmed();
    // With no lines there is nothing to filter on, so the answer is empty without a statement.
    if (trimmed.isEmpty()) return out;
    const SqlFilter among = boundlist::inTexts(c, QStringLiteral("x.ccodigolin"), trimmed);
    // The order matters: "M" fills the placeholder in kCharges, and the line codes fill those of
    // the filter appended after it.
    Params p{QStringLiteral("M")};
    p.insert(p.end(), among.params.begin(), among.params.end());
    Cursor read;
    if (!c.exec(QString::fromLatin1(kCharges) + among.sql + QStringLiteral(" ORDER BY x.ccodigolin, x.ccodigocar"), p, &read)) {
        errorlog::recordLast(QStringLiteral("asfpliqaso"), c);
        return out;
    }
    for (int i = 0; i < read.rowCount(); ++i)   // the first charge of a line stands
        out.emplace(read.value(i, QStringLiteral("ccodigolin")).toString().trimmed(),
                    ResignationChargeDefinition{read.value(i, QStringLiteral("caplisobre")).toString(),
                                                read.value(i, QStringLiteral("capliqrenu")).toString(),
                                                read.value(i, QStringLiteral("nvalorporc")).toDecimal()});
    return out;
}

std::optional<ResignationChargeDefinition> readResignationCharge(Connection& c, const QString& line) {
    const auto read = readResignationCharges(c, {line});
    if (read.empty()) return std::nullopt;
    return read.begin()->second;
}

}  // namespace members::liquidation
