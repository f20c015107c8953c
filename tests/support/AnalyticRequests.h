#pragma once
// The analytic ledger's request as its screen makes it after start-up, over the whole
// chart of the given mask and "Todos": the period's years, closing month and open month
// read from the accounting parameters. For the tests that run the ledger on their books.
#include "db/Connection.h"
#include "formas/accounting/analytic/AnalyticLedgerRequest.h"
#include "services/GlobalState.h"

#include <QDate>

#include <gtest/gtest.h>

namespace analytictest {

inline analyticledger::Request wholeChartRequest(Connection& c, const QDate& start, const QDate& end,
                                                 const QString& mask = QStringLiteral("9-999-99-99")) {
    Cursor p;
    EXPECT_TRUE(c.exec(QStringLiteral("SELECT ciniperiod, cfinperiod, cmescierre, cmesconact FROM coparametr"), {}, &p))
        << c.lastError().toStdString();
    analyticledger::Request r;
    r.start = start;
    r.end = end;
    r.imputmasca = mask;
    if (!p.isEmpty()) {
        r.ciniperiod = p.value(0, 0).toString();
        r.cfinperiod = p.value(0, 1).toString();
        r.cmesciecon = p.value(0, 2).toString();
        r.cmescontac = r.cmesconact = p.value(0, 3).toString();
    }
    r.client = globals().velnor.pcodigocliente;
    return r;
}

}  // namespace analytictest
