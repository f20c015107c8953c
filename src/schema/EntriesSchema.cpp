// The journal-entry area: entry types with their counters, entry headers and the three
// line tables (not posted, posted this month, history), and the cost-centre records the
// entries read.
#include "SchemaAreas.h"

namespace schema {

namespace {
// The three line tables share their columns.
QString lineTable(const QString& name) {
    return QStringLiteral("CREATE TABLE %1 ("
                          " cnumasient VARCHAR(10) NOT NULL,"
                          " ccuentacon VARCHAR(35) NOT NULL,"
                          " ctipomovim VARCHAR(2) NOT NULL,"
                          " nmontomovi NUMERIC(18,2) NOT NULL DEFAULT 0,"
                          " cdocurefer VARCHAR(25) NOT NULL DEFAULT '',"
                          " cdetalleli VARCHAR(120) NOT NULL DEFAULT '',"
                          " ctipasient VARCHAR(3) NOT NULL,"
                          " ntipocambi NUMERIC(12,2) NOT NULL DEFAULT 1,"
                          " cidasociad VARCHAR(20) NOT NULL DEFAULT '',"
                          " ccodcentro VARCHAR(4) NOT NULL DEFAULT '')").arg(name);
}
QString lineIndex(const QString& name) {
    return QStringLiteral("CREATE INDEX %1_asiento ON %1 (ctipasient, cnumasient)").arg(name);
}
}  // namespace

Area entriesArea() {
    Area a;
    a.name = QStringLiteral("entries");
    a.migrations.push_back({1, {
        QStringLiteral("CREATE TABLE cotipasien ("
                       " ctipasient VARCHAR(3) PRIMARY KEY,"
                       " cdesasien VARCHAR(30) NOT NULL DEFAULT '',"
                       " nconsecuti BIGINT NOT NULL DEFAULT 0,"
                       " cmanconsec VARCHAR(1) NOT NULL DEFAULT 'S',"
                       " cutilconta VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " cresumeasi VARCHAR(1) NOT NULL DEFAULT 'N')"),
        // The sixteen header columns in their fixed order: copies of header rows rely on it.
        QStringLiteral("CREATE TABLE coasientos ("
                       " cnumasient VARCHAR(10) NOT NULL,"
                       " cdescrip01 VARCHAR(250) NOT NULL DEFAULT '',"
                       " cdescrip02 VARCHAR(250) NOT NULL DEFAULT '',"
                       " dfechaasie TIMESTAMP NOT NULL,"
                       " cstatusasi VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " cmarcadoas VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " cusuariosi VARCHAR(20) NOT NULL DEFAULT '',"
                       " ctipasient VARCHAR(3) NOT NULL,"
                       " cusumodifi VARCHAR(20) NOT NULL DEFAULT '',"
                       " cusuaplica VARCHAR(20) NOT NULL DEFAULT '',"
                       " dfechacrea TIMESTAMP,"
                       " dfechamodi TIMESTAMP,"
                       " dfechaapli TIMESTAMP,"
                       " ccodsucurs VARCHAR(3) NOT NULL DEFAULT '',"
                       " casieforan VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " cautomodif VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " PRIMARY KEY (ctipasient, cnumasient))"),
        QStringLiteral("CREATE INDEX coasientos_fecha ON coasientos (dfechaasie)"),
        lineTable(QStringLiteral("codesgnoapli")),
        lineIndex(QStringLiteral("codesgnoapli")),
        lineTable(QStringLiteral("codesgaplic")),
        lineIndex(QStringLiteral("codesgaplic")),
        lineTable(QStringLiteral("codesghist")),
        lineIndex(QStringLiteral("codesghist")),
        // Cost centres, the accounts each may carry and the modules that distribute by them.
        QStringLiteral("CREATE TABLE cocentcdep ("
                       " ccodcentro VARCHAR(4) PRIMARY KEY,"
                       " cdescentro VARCHAR(60) NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE codisdptcd ("
                       " ccodcentro VARCHAR(4) NOT NULL,"
                       " ccuentadis VARCHAR(35) NOT NULL,"
                       " PRIMARY KEY (ccodcentro, ccuentadis))"),
        QStringLiteral("CREATE TABLE codistcdep1 ("
                       " ccodcentro VARCHAR(4) PRIMARY KEY,"
                       " cmodifcont VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " cmodifbanc VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " cmodifcajc VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " cmodifpres VARCHAR(1) NOT NULL DEFAULT 'N')"),
    }});
    // The cost centres each module may use: one row per centre of the distribution
    // settings, with its description and the bank and cash-desk switches.
    a.migrations.push_back({2, {
        QStringLiteral("CREATE VIEW VR_modulos_ccostoxdepto AS"
                       " SELECT d.ccodcentro AS ccodcentro, c.cdescentro AS cdescentro,"
                       " d.cmodifbanc AS cmodifbanc, d.cmodifcajc AS cmodifcaja"
                       " FROM codistcdep1 d JOIN cocentcdep c ON c.ccodcentro = d.ccodcentro"),
    }});
    // The exchange-difference settings per currency: the expense and income accounts and
    // the date of the currency's next exchange-difference closing; and the cost
    // centres, expense concepts and the expense account of each concept in a centre that
    // the cash desk's extraordinary lines choose from.
    a.migrations.push_back({3, {
        QStringLiteral("CREATE TABLE coparamdif ("
                       " ccodmoneda VARCHAR(3) PRIMARY KEY,"
                       " ccuengasto VARCHAR(35) NOT NULL DEFAULT '',"
                       " ccueningre VARCHAR(35) NOT NULL DEFAULT '',"
                       " dfecciedif TIMESTAMP)"),
        QStringLiteral("CREATE TABLE cocentcost ("
                       " ccodcentro VARCHAR(4) PRIMARY KEY,"
                       " cdescentro VARCHAR(60) NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE cocongasto ("
                       " cconcgasto VARCHAR(4) PRIMARY KEY,"
                       " cdescgasto VARCHAR(60) NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE cocentxgas ("
                       " ccodcentro VARCHAR(4) NOT NULL,"
                       " cconcgasto VARCHAR(4) NOT NULL,"
                       " ccuentacon VARCHAR(35) NOT NULL DEFAULT '',"
                       " PRIMARY KEY (ccodcentro, cconcgasto))"),
    }});
    // The analytic ledger's summarised form and its reference catalogue: the consecutive
    // number given to each day's entries, and the previous period's journal lines (the
    // columns of the history lines).
    a.migrations.push_back({4, {
        QStringLiteral("CREATE TABLE coconsasie ("
                       " dfechadias TIMESTAMP PRIMARY KEY,"
                       " cconsecuti VARCHAR(10) NOT NULL DEFAULT '')"),
        lineTable(QStringLiteral("codesgante")),
        lineIndex(QStringLiteral("codesgante")),
    }});
    // The cost centres of the modules also say whether the budget uses them.
    a.migrations.push_back({5, {
        QStringLiteral("DROP VIEW VR_modulos_ccostoxdepto"),
        QStringLiteral("CREATE VIEW VR_modulos_ccostoxdepto AS"
                       " SELECT d.ccodcentro AS ccodcentro, c.cdescentro AS cdescentro,"
                       " d.cmodifbanc AS cmodifbanc, d.cmodifcajc AS cmodifcaja, d.cmodifpres AS cmodifpres"
                       " FROM codistcdep1 d JOIN cocentcdep c ON c.ccodcentro = d.ccodcentro"),
    }});
    return a;
}

}  // namespace schema
