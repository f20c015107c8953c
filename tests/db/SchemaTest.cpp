// Creating the schema of a new database: every table with its columns and key, the rows
// of a new installation, and a second run that changes nothing.
#include "schema/Schema.h"
#include "schema/SchemaAreas.h"

#include "TestDb.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

namespace {

class SchemaTest : public DbTest {};

QStringList cols(const char* list) { return QString::fromLatin1(list).split(u',', Qt::SkipEmptyParts); }

struct TableColumns {
    const char* table;
    const char* columns;
};

// The columns the screens and processes name, as they name them.
const TableColumns kTables[] = {
    {"coparametr",
     "cmascaraco,cmascaramo,cmascarapo,cmonelocal,cmonerefer,ntipoperio,ciniperiod,cfinperiod,cmescierre,"
     "cmesconact,cmespresup,ciniperpre,cfinperpre,crangopyga,ccuentapyg,ccuentauti,ctipasient,cctadisexc,"
     "cciemonext,cbanmescie,dultcierre,dfechpreli,caplciepre,cciepremes,ctraprepro,cblockpres,cactrlpres,"
     "cmodipresu,cactivafec,cutiasifor,cordpartac,cnofechsup,cimportasi,cactivartc,cmodctacon,cmoddescta,"
     "cvalinclct,cusaconpar,cnomdbparl,caltercuen,ctipasigas,dfecciegas,ctipresumen,coencabez1,coencabez2,"
     "coencabez3,coencabez4,codetalle1,codetalle2,codetalle3,codetalle4,dfechatran,ctipasietr,ntiporeser,"
     "cctaresliq,cincsabres,cincdomres,cincfonres,cincferres,cresliqmul,cctaincobr,nsalbaserf,nsalminilu,"
     "cisrdifcam,cctagasest,cctaestima,nporceesti"},
    {"gecompania",
     "cnombrecom,ccodiclien,ctipversio,carchidigi,cbasehisto,cdetalle,cslogancom,cdireccion,"
     "ccedjurid,ctelefono1,cnumerofax,cemail,crutalogo,ccodareate,cesdolvami,crutabande,chabsinpe,crutaplant,cencodimpr"},
    {"cobitasalb", "nidbitsal,dfechinici,dfechfinal,nsalbaserf,ccodigousu"},
    {"cocatahist",
     "ccuentacon,dfechacata,cmescierre,nsaldoinic,crangocont,cdescripci,nmtodebito,nmtocredit,cpresupue,"
     "nnivelcont,ndebmesant,ncremesant,cauxiliarc,cdescringl,crevaluaco,ccodmoneda,ccodsucurs,cutiliagef,"
     "ndebmonext,ncremonext,chistorica,cctaactiva,cutidispor,cctaconref,ccentrocos"},
    {"corangos", "ctiporango,cdescripci,cctainicia,cctafinal,corderango"},
    {"gemonedas", "cdenominac,ncifradeno,ccodmoneda"},
    {"comoneda", "ccodmoneda,cdescmoned,csigmoneda"},
    {"cotipocambio", "ccodmoneda,dfechatipo,ntipocamve,ntipocamco"},
    {"bainstbanc",
     "ccodibanca,cnombbanca,cdirebanca,ctelebanca,ctfaxbanca,caparbanca,cemailbanc,ccontaban1,ccontaban2,"
     "ccontaban3,nlongcuent,cnumclient,cescogeban,cctabancar,cnombcorto,ccodformba,ccodcheque,cidswiftaba,"
     "cletrasecb"},
    {"bactasbanc",
     "ccodibanca,cctabancar,ccuentacon,ccodmoneda,cbenefbanc,nsaldactu,nsaldante,nsaldtran,nsaldlibro,"
     "nconseccks,nconsecdep,nconsecncd,nconsecndb,nconseorde,nconsancks,nconsandep,nconsanncd,nconsanndb,"
     "nconsanord,dfechacier,cformconti,ccontorden,cemicomdep,cemicomncr,cemicomndb,cmodcondep,cmodconncr,"
     "cmodconndb,cincfeccks,cincfecdep,cincfecncr,cincfecndb,cincfecord,cmodfeccks,cmodfecdep,cmodfecncr,"
     "cmodfecndb,cmodfecord,csobregira,cautorizar,nmontosobr,ccuentatra,ccuentasob,nmontotran,nconsncinv,"
     "nconsndinv,cincinvtem,caplasiban,ctipasient,nmesconcil,nanoconcil,cgenasicon,cfechaliqu,cdepocajas,"
     "cctabcacom,ctransnocu,ncontranfe,ctipmovdef,cnumclient,nconslotck,nconsecomp,nconsancom,cmodconcom,"
     "cincfeccom,cmodfeccom,ccuentarev,cconsmantr,comitecons,cupdatcons,nnumeroiuc,cusaformat,cformalote,"
     "cverifpres,nbancosbak,nlibrosbak"},
    {"bactasusua", "ccodigousu,cctabancar,cpermitcks,cpermitdep,cpermitncr,cpermitndb"},
    {"baformaenv", "ccodformat,cnomformat"},
};

QStringList columnsOf(const char* table) {
    for (const auto& t : kTables)
        if (qstrcmp(t.table, table) == 0) return cols(t.columns);
    return {};
}

TEST_P(SchemaTest, EveryTableHasItsColumns) {
    for (const auto& t : kTables) {
        QStringList expected = cols(t.columns), actual = conn().tableColumns(QString::fromLatin1(t.table));
        expected.sort();
        actual.sort();
        EXPECT_EQ(actual.join(u','), expected.join(u',')) << t.table;
    }
}

// Tables whose rows are written and read in column order: the denominations screen
// inserts with no column list, the catalogue screens list their columns in table order.
TEST_P(SchemaTest, ColumnOrderOfTablesWrittenByPosition) {
    for (const char* table : {"gemonedas", "bactasbanc", "bainstbanc", "corangos", "comoneda"})
        EXPECT_EQ(conn().tableColumns(QString::fromLatin1(table)), columnsOf(table)) << table;
}

struct KeyCase {
    const char* table;
    const char* columns;
    Params first;
    Params same;      // the same key written differently: refused
    Params other;     // a neighbouring key: accepted
};

TEST_P(SchemaTest, EveryKeyRefusesASecondRow) {
    const QDateTime day(QDate(2024, 3, 1), QTime(0, 0));
    const QDateTime nextDay(QDate(2024, 3, 2), QTime(0, 0));
    const std::vector<KeyCase> cases = {
        // One rate per currency and day.
        {"cotipocambio", "ccodmoneda,dfechatipo,ntipocamve,ntipocamco",
         {"002", day, Decimal::fromString(QStringLiteral("512.40")), Decimal::fromString(QStringLiteral("505.10"))},
         {"002", day, Decimal::fromString(QStringLiteral("1.00")), Decimal::fromString(QStringLiteral("1.00"))},
         {"002", nextDay, Decimal::fromString(QStringLiteral("512.40")), Decimal::fromString(QStringLiteral("505.10"))}},
        {"comoneda", "ccodmoneda,cdescmoned", {"002", "Dólar"}, {"002", "Otra"}, {"003", "Euro"}},
        {"corangos", "ctiporango,cdescripci", {"A5", "Activo"}, {"A5", "Otro"}, {"A50", "Otro"}},
        {"cocatahist", "ccuentacon,dfechacata,cmescierre", {"1-101-05-11", day, "02"}, {"1-101-05-11", day, "13"},
         {"1-101-05-11", nextDay, "02"}},
        // A face value per currency, however many decimals it is written with.
        {"gemonedas", "cdenominac,ncifradeno,ccodmoneda", {"Billete", Decimal::fromString(QStringLiteral("500")), "001"},
         {"Otro", Decimal::fromString(QStringLiteral("500.00")), "001"},
         {"Moneda", Decimal::fromString(QStringLiteral("0.50")), "001"}},
        {"bainstbanc", "ccodibanca,cnombbanca", {"0001", "Banco Uno"}, {"0001", "Otro"}, {"0002", "Banco Dos"}},
        // An account number is unique across banks.
        {"bactasbanc", "cctabancar,ccodibanca", {"100-01-000123", "0001"}, {"100-01-000123", "0002"},
         {"100-01-000124", "0002"}},
        {"bactasusua", "ccodigousu,cctabancar", {"ANA", "100-01-000123"}, {"ANA", "100-01-000123"},
         {"LUIS", "100-01-000123"}},
        {"baformaenv", "ccodformat,cnomformat", {"F01", "Formato"}, {"F01", "Otro"}, {"F02", "Otro"}},
        // A code of the general code table is unique within its kind only.
        {"gecodigosv", "ctipo,ccodigo,cdetalle", {"04", "0000000001", "Cajero"}, {"04", "0000000001", "Otro"},
         {"05", "0000000001", "Otro"}},
    };
    for (const auto& c : cases) {
        const QStringList columns = cols(c.columns);
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(QString::fromLatin1(c.table), columns.join(u','), marks.join(u','));
        EXPECT_TRUE(conn().exec(sql, c.first)) << c.table << ": " << conn().lastError().toStdString();
        EXPECT_FALSE(conn().exec(sql, c.same)) << c.table << ": a second row with the same key was stored";
        EXPECT_TRUE(conn().exec(sql, c.other)) << c.table << ": " << conn().lastError().toStdString();
    }
}

// A new installation has its one parameters row, the local currency it names and the
// company row with its name in the columns the screens read.
TEST_P(SchemaTest, RowsOfANewInstallation) {
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM coparametr")).toInt(), 1);
    Cursor p;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM coparametr"), {}, &p));
    // The books start in the working date's month, in the calendar fiscal year of the row.
    const QString year = QString::number(QDate::currentDate().year());
    const QString month = QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0'));
    const std::vector<std::pair<const char*, QString>> expected = {
        {"cmascaraco", "9-999-99-99"}, {"cmascaramo", "99,999,999.99"}, {"cmascarapo", "999.99"},
        {"cmonelocal", "001"}, {"ntipoperio", "1"}, {"ciniperiod", year}, {"cfinperiod", year},
        {"ciniperpre", year}, {"cfinperpre", year}, {"cmescierre", "12"}, {"cmesconact", month},
        {"cmespresup", month}, {"cbanmescie", "N"}, {"cactivartc", "N"}, {"cblockpres", "S"},
        {"ccuentapyg", ""}, {"dultcierre", ""}, {"ctipasigas", ""},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(p.value(QString::fromLatin1(column)).toString(), value) << column;
    EXPECT_TRUE(p.value(QStringLiteral("dultcierre")).isNull());

    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM comoneda WHERE ccodmoneda = ?"), {"001"}).toInt(), 1);

    Cursor g;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT cnombrecom, cdetalle, ccodiclien, "
                                           "ccodareate, cesdolvami FROM gecompania"), {}, &g));
    ASSERT_EQ(g.rowCount(), 1);
    EXPECT_FALSE(g.value(QStringLiteral("cnombrecom")).toString().isEmpty());
    EXPECT_EQ(g.value(QStringLiteral("cdetalle")).toString(), g.value(QStringLiteral("cnombrecom")).toString());
    EXPECT_EQ(g.value(QStringLiteral("ccodiclien")).toString(), QString());
    EXPECT_EQ(g.value(QStringLiteral("ccodareate")).toString(), QString());
    EXPECT_EQ(g.value(QStringLiteral("cesdolvami")).toString(), QStringLiteral("N"));
}

// A new database can take a resignation: it has one reason of leaving. A database with
// reasons of its own, upgraded, keeps them and gets none; one without any gets the one.
TEST_P(SchemaTest, OneReasonOfLeavingWhereThereIsNone) {
    Cursor r;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ccodigomot, cdescripli, cperobserv FROM asmotivliq"), {}, &r));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0).toString(), QStringLiteral("0001"));
    EXPECT_EQ(r.value(0, 1).toString(), QStringLiteral("Renuncia voluntaria"));
    EXPECT_EQ(r.value(0, 2).toString(), QStringLiteral("N"));
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own);
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM asmotivliq")));
        if (own) ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO asmotivliq (ccodigomot, cdescripli) VALUES ('07', 'Pension')")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE geversion SET nversion = 26 WHERE carea = 'members'")));
        QString error;
        ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT MIN(ccodigomot) FROM asmotivliq")).toString(), own ? "07" : "0001");
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM asmotivliq")).toInt(), 1);
    }
}

// The first period of a new installation: the working date's month, in the fiscal year
// that holds it.
TEST(FirstPeriod, MonthOfTheWorkingDateInItsFiscalYear) {
    struct Case {
        QDate day;
        const char* closing;
        const char* month;
        const char* start;
        const char* end;
    } cases[] = {
        {QDate(2024, 1, 15), "12", "01", "2024", "2024"},
        {QDate(2024, 12, 31), "12", "12", "2024", "2024"},
        {QDate(2023, 11, 2), "09", "11", "2023", "2024"},   // after the closing month
        {QDate(2024, 3, 2), "09", "03", "2023", "2024"},    // before it
        {QDate(2024, 9, 30), "09", "09", "2023", "2024"},   // the closing month itself
        {QDate(2024, 5, 1), "", "05", "2024", "2024"},      // no closing month: a calendar year
    };
    for (const Case& c : cases) {
        const schema::FirstPeriod p = schema::firstPeriod(c.day, QString::fromLatin1(c.closing));
        EXPECT_EQ(p.cmesconact, c.month) << c.day.toString().toStdString() << " " << c.closing;
        EXPECT_EQ(p.ciniperiod, c.start) << c.day.toString().toStdString() << " " << c.closing;
        EXPECT_EQ(p.cfinperiod, c.end) << c.day.toString().toStdString() << " " << c.closing;
    }
}

// A new bank account written with only its identity takes the values of a new account.
TEST_P(SchemaTest, NewBankAccountDefaults) {
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO bactasbanc (ccodibanca, cctabancar) VALUES (?, ?)"),
                            {"0001", "100-01-000123"}));
    Cursor a;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM bactasbanc"), {}, &a));
    EXPECT_EQ(a.value(QStringLiteral("nconseccks")).toInt(), 1);
    EXPECT_EQ(a.value(QStringLiteral("nconsanord")).toInt(), 1);
    EXPECT_EQ(a.value(QStringLiteral("ncontranfe")).toInt(), 1);
    EXPECT_EQ(a.value(QStringLiteral("nconsncinv")).toInt(), 0);
    EXPECT_EQ(a.value(QStringLiteral("nsaldactu")).toDecimal(), Decimal());
    EXPECT_EQ(a.value(QStringLiteral("ccontorden")).toString(), QStringLiteral("S"));
    EXPECT_EQ(a.value(QStringLiteral("cgenasicon")).toString(), QStringLiteral("S"));
    EXPECT_EQ(a.value(QStringLiteral("caplasiban")).toString(), QStringLiteral("N"));
    EXPECT_EQ(a.value(QStringLiteral("nanoconcil")).toInt(), 1994);
    EXPECT_TRUE(a.value(QStringLiteral("nnumeroiuc")).isNull());
}

// Opening an up-to-date database runs no migration and no seed again.
TEST_P(SchemaTest, SecondRunChangesNothing) {
    // Rows a user would have added and changed since the first run.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET cmesconact = ?"), {"05"}));
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE comoneda SET cdescmoned = ? WHERE ccodmoneda = ?"), {"Colones", "001"}));
    const QString before = testdb::snapshot(conn());
    QString error;
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM coparametr")).toInt(), 1);
    Cursor v;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT carea FROM geversion ORDER BY carea"), {}, &v));
    QStringList areas;
    for (int r = 0; r < v.rowCount(); ++r) areas << v.value(r, 0).toString();
    EXPECT_TRUE(areas.contains(QStringLiteral("accounting")));
    EXPECT_TRUE(areas.contains(QStringLiteral("banks")));
}

// The first CREATE statement of `table` in the area's first version, as an older
// installation laid it down.
QString firstCreate(const char* area, const char* table) {
    for (const schema::Area& a : schema::areas())
        if (a.name == QLatin1String(area))
            for (const schema::Step& st : a.migrations.front().statements)
                if (st.sql.startsWith(QStringLiteral("CREATE TABLE %1 (").arg(QLatin1String(table)))) return st.sql;
    return QString();
}

QString declaredType(Connection& c, const QString& table, const QString& column) {
    if (c.isPostgres())
        return c.scalar(QStringLiteral("SELECT 'NUMERIC(' || numeric_precision || ',' || numeric_scale || ')'"
                                       " FROM information_schema.columns"
                                       " WHERE table_schema = current_schema() AND table_name = ? AND column_name = ?"),
                        {table, column})
            .toString();
    return c.scalar(QStringLiteral("SELECT upper(type) FROM pragma_table_info(?) WHERE name = ?"), {table, column}).toString();
}

// A database of the first versions: the closing snapshot and the bank balances kept
// amounts as NUMERIC(14,2), so one chart figure of 10^12 made every later closing fail on
// PostgreSQL; SQLite's amount columns had no range check. Opening it brings the types to
// the chart's and the checks in, keeping every row.
TEST_P(SchemaTest, OlderDatabaseIsUpgradedKeepingItsRows) {
    const QStringList snapshotAmounts{"nsaldoinic", "nmtodebito", "nmtocredit", "ndebmesant", "ncremesant",
                                      "ndebmonext", "ncremonext"};
    const QStringList bankBalances{"nsaldactu", "nsaldante", "nsaldtran", "nsaldlibro", "nmontotran", "nbancosbak",
                                   "nlibrosbak"};
    if (isPg()) {
        for (const QString& col : snapshotAmounts)
            ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE cocatahist ALTER COLUMN %1 TYPE NUMERIC(14,2)").arg(col)));
        for (const QString& col : bankBalances)
            ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE bactasbanc ALTER COLUMN %1 TYPE NUMERIC(14,2)").arg(col)));
    } else {
        // The tables exactly as the first version's text made them: no range checks.
        for (const auto& [area, table] : {std::pair{"accounting", "cocatahist"}, std::pair{"banks", "bactasbanc"},
                                          std::pair{"chart", "cocatalogo"}}) {
            ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table))));
            ASSERT_TRUE(conn().exec(firstCreate(area, table))) << conn().lastError().toStdString();
        }
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE INDEX cocatahist_fecha ON cocatahist (dfechacata)")));
    }
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE geversion SET nversion = 1 WHERE carea IN ('accounting', 'banks')")));
    const QDateTime stamp(QDate(2024, 1, 31), QTime(18, 0));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatahist (ccuentacon, dfechacata, cmescierre, nmtodebito, ncremesant)"
                                           " VALUES (?, ?, ?, ?, ?)"),
                            {"1-101", stamp, "01", Decimal::fromString(u"999999999999.99"), Decimal::fromString(u"-0.01")}));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO bactasbanc (ccodibanca, cctabancar, nsaldlibro) VALUES (?, ?, ?)"),
                            {"0001", "100-01", Decimal::fromString(u"123456789.12")}));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, nmtodebito) VALUES (?, ?)"),
                            {"1-101", Decimal::fromString(u"5.55")}));
    const QString before = testdb::snapshot(conn());

    QString error;
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    // Every row as it was, the versions apart.
    const QRegularExpression versions(QStringLiteral("\\[geversion\\][^\\[]*"));
    EXPECT_EQ(testdb::snapshot(conn()).remove(versions), QString(before).remove(versions));
    for (const QString& col : snapshotAmounts)
        EXPECT_EQ(declaredType(conn(), QStringLiteral("cocatahist"), col), QStringLiteral("NUMERIC(18,2)")) << col.toStdString();
    for (const QString& col : bankBalances)
        EXPECT_EQ(declaredType(conn(), QStringLiteral("bactasbanc"), col), QStringLiteral("NUMERIC(18,2)")) << col.toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nversion FROM geversion WHERE carea = 'accounting'")).toInt(), 3);
    // The snapshot takes a chart figure of a trillion now.
    EXPECT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatahist (ccuentacon, dfechacata, cmescierre, nmtodebito)"
                                           " VALUES (?, ?, ?, ?)"),
                            {"1-101", stamp.addMonths(1), "02", Decimal::fromString(u"1000000000000.00")}))
        << conn().lastError().toStdString();
    if (!isPg()) {
        // The rebuilt tables carry their checks and their index.
        for (const char* table : {"cocatahist", "bactasbanc", "cocatalogo"})
            EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table})
                            .toString()
                            .contains(QStringLiteral("CHECK (abs(nmtodebito)").replace(
                                QStringLiteral("nmtodebito"), QLatin1String(qstrcmp(table, "bactasbanc") ? "nmtodebito" : "nsaldlibro"))))
                << table;
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'cocatahist_fecha'")).toInt(), 1);
        EXPECT_FALSE(conn().exec(QStringLiteral("UPDATE cocatalogo SET nmtodebito = nmtodebito * 10000000000000")));
    }
    // Opening it again changes nothing.
    const QString upgraded = testdb::snapshot(conn());
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), upgraded);
}

VELNOR_DB_TEST_SUITE(SchemaTest);

}  // namespace
