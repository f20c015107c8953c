// The chart-of-accounts area: the chart itself (cocatalogo), its preliminary copy
// (copreliminar), and the records the chart reads but never writes: the previous chart
// (cocataante), the tax-reconciliation switch and percentages (coparcontr, cocontricc)
// and the cost directions (codepadire).
#include "SchemaAreas.h"

namespace schema {

namespace {

// The chart's columns in the order a full copy of the chart names them; the preliminary
// chart has the same columns in the same order, so a copy lists them once.
QString chartColumns() {
    return QStringLiteral(
        " ccuentacon VARCHAR(35) PRIMARY KEY,"
        " crangocont VARCHAR(3) NOT NULL DEFAULT '',"
        " cdescripci VARCHAR(150) NOT NULL DEFAULT '',"
        " nmtodebito NUMERIC(18,2) NOT NULL DEFAULT 0,"
        " nmtocredit NUMERIC(18,2) NOT NULL DEFAULT 0,"
        " cpresupue VARCHAR(1) NOT NULL DEFAULT 'N',"
        " nnivelcont INTEGER NOT NULL DEFAULT 0,"
        " ndebmesant NUMERIC(18,2) NOT NULL DEFAULT 0,"
        " ncremesant NUMERIC(18,2) NOT NULL DEFAULT 0,"
        // A new account is a posting account until a child is saved under it.
        " cauxiliarc VARCHAR(1) NOT NULL DEFAULT 'S',"
        " cdescringl VARCHAR(50) NOT NULL DEFAULT '',"
        // "3": not revalued.
        " crevaluaco VARCHAR(1) NOT NULL DEFAULT '3',"
        " ccodmoneda VARCHAR(3) NOT NULL DEFAULT '',"
        " ccodsucurs VARCHAR(10) NOT NULL DEFAULT '',"
        // Carried by copies of the chart; the chart leaves them to these defaults.
        " cutiliagef VARCHAR(10) NOT NULL DEFAULT '',"
        " ndebmonext NUMERIC(18,2) NOT NULL DEFAULT 0,"
        " ncremonext NUMERIC(18,2) NOT NULL DEFAULT 0,"
        " chistorica VARCHAR(1) NOT NULL DEFAULT 'N',"
        " cctaactiva VARCHAR(1) NOT NULL DEFAULT 'S',"
        " cutidispor VARCHAR(1) NOT NULL DEFAULT 'N',"
        " cctaconref VARCHAR(35) NOT NULL DEFAULT '',"
        " ccentrocos VARCHAR(1) NOT NULL DEFAULT 'N',"
        // The tax-reconciliation columns, which older databases lack (the screens probe
        // for them). An account takes its whole amount unless a percentage is given.
        " cparcalren VARCHAR(1) NOT NULL DEFAULT 'N',"
        " nporcaplic NUMERIC(5,2) NOT NULL DEFAULT 100");
}

// corazonfin: crazones01..27 (the ratios' terms), cindicad01..42 (the indicators' boxes).
// The key nid holds 1 only, so two screens that create the row at once leave one row.
QString financialAnalysisSettings() {
    QString ddl = QStringLiteral("CREATE TABLE corazonfin (nid INTEGER PRIMARY KEY CHECK (nid = 1)");
    const auto add = [&ddl](const char* stem, int count) {
        for (int n = 1; n <= count; ++n)
            ddl += QStringLiteral(", %1%2 VARCHAR(35) NOT NULL DEFAULT ''").arg(QLatin1String(stem)).arg(n, 2, 10, QLatin1Char('0'));
    };
    add("crazones", 27);
    add("cindicad", 42);
    return ddl + u')';
}

}  // namespace

Area chartArea() {
    Area a;
    a.name = QStringLiteral("chart");
    a.migrations.push_back({1, {
        QStringLiteral("CREATE TABLE cocatalogo (") + chartColumns() + u')',
        // The range screen refuses to delete a range some account still names.
        QStringLiteral("CREATE INDEX cocatalogo_rango ON cocatalogo (crangocont)"),
        // The chart as of the last preliminary posting, refilled by every preliminary run.
        QStringLiteral("CREATE TABLE copreliminar (") + chartColumns() + u')',
        // The previous chart of accounts, one row per old account.
        QStringLiteral("CREATE TABLE cocataante ("
                       " ccuentacon VARCHAR(35) PRIMARY KEY,"
                       " cdescripci VARCHAR(150) NOT NULL DEFAULT '',"
                       " ccodmoneda VARCHAR(3) NOT NULL DEFAULT '',"
                       " crangocont VARCHAR(3) NOT NULL DEFAULT '')"),
        // Tax reconciliation: the switch (off while the table has no row) and the
        // percentage of each account per cost centre.
        QStringLiteral("CREATE TABLE coparcontr ("
                       " cactivacon VARCHAR(1) NOT NULL DEFAULT 'N')"),
        QStringLiteral("CREATE TABLE cocontricc ("
                       " ccuentacon VARCHAR(35) NOT NULL,"
                       " ccodcentro VARCHAR(4) NOT NULL,"
                       " nporcenxcc NUMERIC(5,2) NOT NULL DEFAULT 0,"
                       " PRIMARY KEY (ccuentacon, ccodcentro))"),
        // Cost directions and their centres: the key is the direction (4 digits), "-" and
        // the centre (2 digits).
        QStringLiteral("CREATE TABLE codepadire ("
                       " cllavetabl VARCHAR(7) PRIMARY KEY,"
                       " ccodirecci VARCHAR(4) NOT NULL DEFAULT '')"),
        // An account with lines cannot be deleted: the three line tables are searched by
        // account.
        QStringLiteral("CREATE INDEX IF NOT EXISTS codesgnoapli_cuenta ON codesgnoapli (ccuentacon)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS codesgaplic_cuenta ON codesgaplic (ccuentacon)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS codesghist_cuenta ON codesghist (ccuentacon)"),
    }});
    // The previous chart carries the columns of a chart snapshot, so the analytic ledger
    // can read it in place of the snapshots.
    a.migrations.push_back({2, {
        QStringLiteral("ALTER TABLE cocataante ADD COLUMN nmtodebito NUMERIC(18,2) NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE cocataante ADD COLUMN nmtocredit NUMERIC(18,2) NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE cocataante ADD COLUMN ndebmesant NUMERIC(18,2) NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE cocataante ADD COLUMN ncremesant NUMERIC(18,2) NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE cocataante ADD COLUMN dfechacata TIMESTAMP"),
        QStringLiteral("ALTER TABLE cocataante ADD COLUMN cmescierre VARCHAR(2) NOT NULL DEFAULT ''"),
    }});
    // The financial analysis's settings: one row (nid = 1) with the account of each ratio
    // term and of each indicator box, as wide as an account code, empty until chosen.
    a.migrations.push_back({3, {financialAnalysisSettings()}});
    // The accounts each cost centre may carry, as the budget offers them: cmodifpres is
    // the account's budget switch and cconcgasto the centre.
    a.migrations.push_back({4, {
        QStringLiteral("CREATE VIEW vr_nucleo_cuentasxccostoxdepto AS"
                       " SELECT c.ccuentacon AS ccuentacon, c.cdescripci AS cdescripci, c.cpresupue AS cmodifpres,"
                       " d.ccodcentro AS cconcgasto"
                       " FROM codisdptcd d JOIN cocatalogo c ON c.ccuentacon = d.ccuentadis"),
    }});
    return a;
}

}  // namespace schema
