#pragma once
// The liquidation of a resigned member, as the liquidation screen runs it: the member
// loaded, his savings instance ticked, the projection posted and the firm run applied,
// paid out by a payment request on a cheque account, which the requests-to-cheques run
// turns into its cheque.
#include "core/Decimal.h"
#include "db/Connection.h"

#include <QDate>
#include <QString>

namespace year {

inline const QString kLiquidations = QStringLiteral("2-201-01-02");   // what is owed to liquidated members

class Liquidation {
public:
    explicit Liquidation(Connection& c) : m_c(c) {}

    // The member parameters, entry type "LIQ", movement "R001" and concept "LQ" the
    // liquidation takes. Empty when done, else what failed.
    QString found();
    // The member liquidated on `day` with his savings, `toLoan` of them cancelling part of
    // his first loan listed and the rest paid by a request on the cheque account
    // `account`; the request's number in *request. Empty when done, else what the run
    // said.
    QString liquidate(const QDate& day, const QString& member, const Decimal& toLoan, const QString& account, qint64* request);

private:
    Connection& m_c;
};

}  // namespace year
