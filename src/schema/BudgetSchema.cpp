// The budget area as the accounting closings move it: the budget of the current year per
// account and cost centre (copresup), the closed years (copresuhist), next year's
// projected budget (copresutra), the budget transactions (cotranpres) and the counter of
// their document numbers; and the recurring journal entries (coasifijos) that the
// monthly closing copies.
#include "SchemaAreas.h"

namespace schema {

namespace {

// Twelve calendar-month columns of one kind: "nmontrea01 NUMERIC(18,2) ..., ...".
QString monthColumns(const char* prefix) {
    QString s;
    for (int m = 1; m <= 12; ++m)
        s += QStringLiteral(" %1%2 NUMERIC(18,2) NOT NULL DEFAULT 0,")
                 .arg(QLatin1String(prefix))
                 .arg(m, 2, 10, QLatin1Char('0'));
    return s;
}

// The amounts of a budget row: real, budgeted, committed, carried in from the month
// before, and the balance left over in each month.
QString amountColumns() {
    return monthColumns("nmontrea") + monthColumns("nmontpre") + monthColumns("nmontcop")
         + monthColumns("nmontret") + monthColumns("nmontdif");
}

// The current budget and the projected one share their columns; the transfers of each
// month are kept with both. The cost centre is empty when the budget is not kept by
// cost centre.
QString budgetTable(const char* name) {
    return QStringLiteral("CREATE TABLE %1 ("
                          " ccuentacon VARCHAR(35) NOT NULL,"
                          " ccodcentro VARCHAR(4) NOT NULL DEFAULT '',"
                          " ctransmonto VARCHAR(1) NOT NULL DEFAULT 'N',")
               .arg(QLatin1String(name))
         + amountColumns() + monthColumns("nmontran")
         + QStringLiteral(" ciniperpre VARCHAR(4) NOT NULL DEFAULT '',"
                          " cfinperpre VARCHAR(4) NOT NULL DEFAULT '',"
                          " cobservarci VARCHAR(250) NOT NULL DEFAULT '',"
                          " PRIMARY KEY (ccuentacon, ccodcentro))");
}

}  // namespace

Area budgetArea() {
    Area a;
    a.name = QStringLiteral("budget");
    a.migrations.push_back({1, {
        budgetTable("copresup"),
        budgetTable("copresutra"),
        // Closed budget years, as the yearly closing copies them (no transfers). The same
        // account comes back once per closed year, so the rows carry their own id.
        QStringLiteral("CREATE TABLE copresuhist ("
                       " nidpreshis {{ID}},"
                       " ccuentacon VARCHAR(35) NOT NULL,"
                       " ccodcentro VARCHAR(4) NOT NULL DEFAULT '',"
                       " ctransmonto VARCHAR(1) NOT NULL DEFAULT 'N',")
            + amountColumns()
            + QStringLiteral(" ciniperpre VARCHAR(4) NOT NULL DEFAULT '',"
                             " cfinperpre VARCHAR(4) NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE INDEX copresuhist_cuenta ON copresuhist (cfinperpre, ccuentacon)"),
        // One row per movement of a budget amount between months or accounts; the rows of
        // one closing or one transfer share the document number.
        QStringLiteral("CREATE TABLE cotranpres ("
                       " nidtranpre {{ID}},"
                       " cnumdocume VARCHAR(20) NOT NULL,"
                       " dfechatran TIMESTAMP NOT NULL,"
                       " corigetran VARCHAR(2) NOT NULL DEFAULT '',"
                       " ccuentacon VARCHAR(35) NOT NULL,"
                       " ccodcentro VARCHAR(4) NOT NULL DEFAULT '',"
                       " nmonttrans NUMERIC(18,2) NOT NULL DEFAULT 0,"
                       " cdetatrans VARCHAR(120) NOT NULL DEFAULT '',"
                       " cconseccom VARCHAR(10) NOT NULL DEFAULT '',"
                       " cmestransa VARCHAR(2) NOT NULL DEFAULT '',"
                       " cacciontra VARCHAR(1) NOT NULL DEFAULT '',"
                       " cannotrans VARCHAR(4) NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE INDEX cotranpres_documento ON cotranpres (cnumdocume)"),
        // The last budget document number drawn, per kind of document.
        QStringLiteral("CREATE TABLE coconspres ("
                       " ctipconsec VARCHAR(2) PRIMARY KEY,"
                       " nconsecuti BIGINT NOT NULL DEFAULT 0)"),
        // Recurring entries: a model entry copied at each period of application.
        QStringLiteral("CREATE TABLE coasifijos ("
                       " ctipasient VARCHAR(3) NOT NULL,"
                       " cnumasient VARCHAR(10) NOT NULL,"
                       " cdescripci VARCHAR(250) NOT NULL DEFAULT '',"
                       " nperiodici INTEGER NOT NULL DEFAULT 1,"
                       " cperioapli VARCHAR(6) NOT NULL DEFAULT '',"
                       " cultperiod VARCHAR(6) NOT NULL DEFAULT '',"
                       " cultmesapl VARCHAR(2) NOT NULL DEFAULT '',"
                       " cultanoapl VARCHAR(4) NOT NULL DEFAULT '',"
                       " nnumeveces INTEGER NOT NULL DEFAULT 0,"
                       " PRIMARY KEY (ctipasient, cnumasient, cperioapli))"),
        QStringLiteral("CREATE INDEX coasifijos_periodo ON coasifijos (cperioapli)"),
    }});
    // The users who may set a budget row's transfer flag in the budget maintenance.
    a.migrations.push_back({2, {
        QStringLiteral("CREATE TABLE copreusude (ccodigousu VARCHAR(10) PRIMARY KEY)"),
    }});
    // The commitments report reads one account's commitments of a period.
    a.migrations.push_back({3, {
        ensureIndex(QStringLiteral("cocompromi_cuenta"), QStringLiteral("cocompromi"),
                    {QStringLiteral("ccuentacon"), QStringLiteral("dfechamovi")}),
    }});
    return a;
}

}  // namespace schema
