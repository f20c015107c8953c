#include "ResignationCharge.h"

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
    const qint64 halfTerm = (instalments + 1) / 2;
    if (paymentsMade >= halfTerm) return {};
    return balance * charge->nvalorporc / Decimal(100);
}

std::optional<ResignationChargeDefinition> readResignationCharge(Connection& c, const QString& line) {
    Cursor read;
    if (!c.exec(QStringLiteral("SELECT k.caplisobre, k.capliqrenu, k.nvalorporc FROM crcarapxli x"
                               " JOIN crcodcargo k ON k.ccodigocar = x.ccodigocar"
                               " WHERE x.ccodigolin = ? AND k.caplisobre = ? ORDER BY x.ccodigocar"),
                {line.trimmed(), QStringLiteral("M")}, &read)) {
        errorlog::recordLast(QStringLiteral("asfpliqaso"), c);
        return std::nullopt;
    }
    if (read.isEmpty()) return std::nullopt;
    return ResignationChargeDefinition{read.value(0, QStringLiteral("caplisobre")).toString(),
                                       read.value(0, QStringLiteral("capliqrenu")).toString(),
                                       read.value(0, QStringLiteral("nvalorporc")).toDecimal()};
}

}  // namespace members::liquidation
