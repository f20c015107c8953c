#pragma once
// The loan the line-change tests move from L1 to L2: a balance of 1000 at 12 %, an
// instalment of 100 over 24 monthly instalments, 6 of them paid.
#include "formas/members/liquidation/posting/LineChangePlan.h"

inline members::liquidation::LineChangeLoan sampleLineChangeLoan() {
    members::liquidation::LineChangeLoan l;
    l.originLine = QStringLiteral("L1");
    l.destinationLine = QStringLiteral("L2");
    l.operation = QStringLiteral("OP1");
    l.balance = Decimal(1000);
    l.member = QStringLiteral("100");
    l.rateReference = QStringLiteral("P");
    l.documentType = QStringLiteral("C");
    l.rate = Decimal(12);
    l.entryType = QStringLiteral("LIQ");
    l.instalment = Decimal(100);
    l.term = 24;
    l.originTerm = 24;
    l.frequency = 30;
    l.dayBase = 360;
    l.mode = QStringLiteral("CN");
    l.originAccount = QStringLiteral("1301");
    l.paymentsMade = 6;
    l.adjustKind = QStringLiteral("C");
    l.principal = Decimal(1500);
    return l;
}
