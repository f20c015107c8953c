// The credit parameters record: the metadata against the migrated tables, the column
// list per client and database, the reading and writing of the row as round trips, and
// the feature probe that decides the switched columns.
#include "TestDb.h"

#include "formas/credit/parameters/CreditParamColumnList.h"
#include "formas/credit/parameters/CreditParamRecord.h"
#include "services/Probes.h"

namespace {

using namespace creditparam;
using schema::credit::ParamRole;

CreditParamColumnList listFor(const QString& client, const CreditParamSwitches& sw = {}) {
    return CreditParamColumnList::build(Installation::fixed(client), sw);
}

class CreditParamDbTest : public DbTest {};

// Every column of the metadata exists in the migrated crparametr, crdisexced has its 17,
// and the seeded row is there on neutral values.
TEST_P(CreditParamDbTest, MetadataMatchesTheTables) {
    const QStringList real = conn().tableColumns("crparametr");
    for (const auto& c : schema::credit::paramColumns())
        EXPECT_TRUE(real.contains(c.def.name.toLower())) << c.def.name.toStdString();
    EXPECT_EQ(conn().tableColumns("crdisexced").size(), 17);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM crparametr").toInt(), 1);
    EXPECT_EQ(conn().scalar("SELECT cmodcalcin FROM crparametr").toString(), "");
    EXPECT_EQ(conn().scalar("SELECT nconsecope FROM crparametr").toInt(), 0);
    for (const char* t : {"caaboxconc", "crtipaccge", "crformaord", "crcodcusto", "crtipotasa", "geactcampo"})
        EXPECT_TRUE(conn().tableExists(t)) << t;
    EXPECT_TRUE(conn().columnExists("crcodlinea", "cmodcalcin"));
    EXPECT_TRUE(conn().columnExists("crcodlinea", "cfechaflex"));
}

// The list per client on the real database, probed as the screen does; a database
// without a probed column leaves its pair out; repeated builds give the same list.
TEST_P(CreditParamDbTest, ColumnListPerClientAndDatabase) {
    struct Case {
        const char* client;
        const char* dropped;   // a column the database lacks (empty: none)
        QStringList in, out;
    };
    const std::vector<Case> cases = {
        {"009900", "", {"nconsecope", "cpefrebaex", "dpercierrd", "ccoddeducc"},
         {"crcantfirm", "nsobcreglo", "cutilranma", "cvisoatras", "crcomentra", "cfecvencgl", "cencocuota", "cusafonlin",
          "ccomenapro", "cmenrefaut", "cconcreddi", "ndiascamli", "cstapladev"}},
        {"004800", "", {"crcantfirm"}, {"nsobcreglo"}},
        {"007300", "", {"nsobcreglo", "nsobcrelin"}, {"crcantfirm"}},
        {"018600", "", {"cutilranma"}, {}},
        {"023300", "", {"cvisoatras", "nfianzatop", "cusafonlin", "dfecinifon"}, {}},
        {"023300", "dfecinifon", {"cvisoatras"}, {"cusafonlin", "dfecinifon"}},
        {"033600", "", {"crcomentra"}, {}},
        {"044400", "", {"cfecvencgl", "ccodilingl", "dfechvengl"}, {}},
        {"046200", "", {"cencocuota", "ncuotaenco"}, {}},
        {"009000", "cencocuota", {}, {"cencocuota", "ncuotaenco"}},
        {"004400", "", {"ccomenapro", "ccorreoadi"}, {"cmenrefaut"}},
        {"020000", "", {"cmenrefaut"}, {"ccomenapro"}},
        {"020000", "cmenrefaut", {}, {"cmenrefaut"}},
    };
    for (const Case& c : cases) {
        if (*c.dropped) ASSERT_TRUE(conn().exec(QString("ALTER TABLE crparametr DROP COLUMN %1").arg(c.dropped)));
        Installation in = Installation::current();
        in.clientCode = c.client;
        auto active = [](const QString& t, const QString& col) { return fnc_activocampotabla(t, col) == "S"; };
        const CreditParamColumnList list = CreditParamColumnList::build(in, CreditParamSwitches::probe(in, active));
        for (const QString& col : c.in) EXPECT_TRUE(list.has(col)) << c.client << " " << col.toStdString();
        for (const QString& col : c.out) EXPECT_FALSE(list.has(col)) << c.client << " " << col.toStdString();
        QStringList unique = list.columns();
        EXPECT_EQ(unique.removeDuplicates(), 0);
        EXPECT_EQ(CreditParamColumnList::build(in, CreditParamSwitches::probe(in, active)).columns(), list.columns());
        if (*c.dropped)
            ASSERT_TRUE(conn().exec(QString("ALTER TABLE crparametr ADD COLUMN %1 %2")
                                        .arg(c.dropped, QString(c.dropped).startsWith('d') ? "TIMESTAMP" : "VARCHAR(250)")));
    }
}

// fnc_activocampotabla: a one-character S/N column answers from its first row; a number
// or code column (ndiascamli, cstapladev "P") is off until an administrator switches it
// on in geactcampo; a missing column is off either way.
TEST_P(CreditParamDbTest, ActiveFeatureProbe) {
    ASSERT_TRUE(conn().exec("UPDATE crparametr SET ndiascamli = 83, cstapladev = 'P', cusarancrl = 'S'"));
    EXPECT_EQ(fnc_activocampotabla("crparametr", "ndiascamli"), "N");
    EXPECT_EQ(fnc_activocampotabla("crparametr", "cstapladev"), "N");
    EXPECT_EQ(fnc_activocampotabla("crparametr", "cusarancrl"), "S");
    ASSERT_TRUE(conn().exec("INSERT INTO geactcampo (ctablanomb, ccamponomb, cactivo) VALUES ('crparametr', 'ndiascamli', 'S'),"
                            " ('crparametr', 'cstapladev', 'N'), ('crparametr', 'nosuchcol', 'S')"));
    EXPECT_EQ(fnc_activocampotabla("CrParametr", "ndiascamli"), "S");
    EXPECT_EQ(fnc_activocampotabla("crparametr", "cstapladev"), "N");
    EXPECT_EQ(fnc_activocampotabla("crparametr", "nosuchcol"), "N");
}

VELNOR_DB_TEST_SUITE(CreditParamDbTest);

// The switches from the probes and from the accrual procedure's answer.
TEST(CreditParamSwitchesTest, ProbesAndAccrualAnswer) {
    const Installation in = Installation::fixed(
        "044400", {"crparametr.cconcreddi", "crparametr.ccomenapro", "crparametr.cstapladev", "crparametr.crecdevpla"},
        {kInterestToDateProcedure, kInterestFunction, kAccrualProcedure, kLineChangeProcedure});
    auto none = [](const QString&, const QString&) { return false; };
    auto all = [](const QString&, const QString&) { return true; };
    const CreditParamSwitches off = CreditParamSwitches::probe(in, none);
    EXPECT_TRUE(off.prp_interfech);
    EXPECT_FALSE(off.prp_ccomentariocr);   // not client 0044
    EXPECT_EQ(off.prp_ccamliauto, "N");
    EXPECT_FALSE(off.accrualProbe);
    CreditParamSwitches on = CreditParamSwitches::probe(in, all);
    EXPECT_EQ(on.prp_ccamliauto, "S");
    EXPECT_TRUE(on.accrualProbe);
    EXPECT_TRUE(on.recDevPla);

    bool refused = false;
    Cursor joining({"cprodujoin", "cmensajeus"});
    joining.appendNamed({{"cprodujoin", Value("S")}, {"cmensajeus", Value("")}});
    EXPECT_EQ(on.takeAccrualAnswer(&joining, &refused), "");
    EXPECT_TRUE(refused);
    Cursor empty({"cprodujoin", "cbloqupara"});
    EXPECT_EQ(on.takeAccrualAnswer(&empty, &refused), "");
    EXPECT_FALSE(refused);
    EXPECT_EQ(on.prp_cactdeveng, "S");
    EXPECT_EQ(on.prp_cbloqupara, "N");
    Cursor locked({"cprodujoin", "cbloqupara", "cdiaslinea"});
    locked.appendNamed({{"cprodujoin", Value(1)}, {"cbloqupara", Value("S")}, {"cdiaslinea", Value("S")}});
    on.takeAccrualAnswer(&locked, &refused);
    EXPECT_FALSE(refused);   // cprodujoin not a text
    EXPECT_EQ(on.prp_cbloqupara, "S");
    EXPECT_EQ(on.arrearsDaysSwitch, "S");
    on.takeAccrualAnswer(nullptr, &refused);   // the call failed
    EXPECT_EQ(on.prp_cactdeveng, "N");
}

// One row read and written back: each case a stored value, what the control shows and
// what the save writes.
TEST(CreditParamRecordTest, RowRoundTrips) {
    struct Case {
        const char* column;
        Value stored;
        Value shown;
        Value written;
    };
    const std::vector<Case> cases = {
        {"cincresoli", Value("S"), Value("S"), Value("S")},
        {"cincresoli", Value("X"), Value("N"), Value("N")},
        {"cglosalbru", Value("B"), Value("S"), Value("B")},   // the other screen's gross code kept
        {"cglosalbru", Value("S"), Value("S"), Value("S")},
        {"cglosalbru", Value("N"), Value("N"), Value("N")},
        {"cajustarev", Value("C"), Value("C"), Value("C")},
        {"cajustarev", Value("X"), Value("P"), Value("P")},
        {"cindcierre", Value("Q"), Value("F"), Value("F")},
        {"ntasarefer", Value(Decimal::fromString(u"7.125")), Value(Decimal::fromString(u"7.125")),
         Value(Decimal::fromString(u"7.13"))},
        {"ndevalmone", Value(Decimal::fromString(u"1.23456")), Value(Decimal::fromString(u"1.23456")),
         Value(Decimal::fromString(u"1.2346"))},
        {"nnumfianza", Value(Decimal::fromString(u"2.5")), Value(2), Value(3)},
        {"dfechapltp", Value(QDateTime(QDate(2024, 3, 1), QTime(10, 5))), Value(QDate(2024, 3, 1)),
         Value(QDateTime(QDate(2024, 3, 1), QTime(0, 0)))},
        {"dfechapltp", Value(), Value(), Value()},
        {"cinteprodu", Value("X"), Value("X"), Value("X")},   // passed through as read
        {"caplasiban", Value("S"), Value("S"), Value("N")},   // fixed
        {"cgenasicon", Value("N"), Value("N"), Value("S")},
        {"ccuentapol", Value("1-100"), Value("1-100"), Value("")},
        {"cpefrebaex", Value("S"), Value("S"), Value("")},     // not client 0320
    };
    const CreditParamColumnList list = listFor("009900");
    Cursor row(list.columns());
    row.append();
    for (const Case& c : cases) {
        row.replace(0, c.column, c.stored);
        const ReadResult r = readRow(row, list);
        View v = r.view;
        if (c.shown.isNumeric() && v.value(c.column).isNumeric())
            EXPECT_EQ(v.value(c.column).toDecimal(), c.shown.toDecimal()) << c.column;
        else if (QString(c.column) != "cinteprodu" && QString(c.column) != "dfechapltp")
            EXPECT_EQ(v.value(c.column).toString(), c.shown.toString()) << c.column;
        if (QString(c.column) == "nnumfianza") v.insert("nnumfianza", Value(Decimal::fromString(u"2.5")));
        const ColumnValues out = assignments(v, list);
        auto it = std::find_if(out.begin(), out.end(), [&c](const auto& p) { return p.first == c.column; });
        ASSERT_NE(it, out.end()) << c.column;
        if (c.written.isNull())
            EXPECT_TRUE(it->second.isNull()) << c.column;
        else if (c.written.isNumeric())
            EXPECT_EQ(it->second.toDecimal(), c.written.toDecimal()) << c.column;
        else if (c.written.isDate())
            EXPECT_EQ(it->second.toDate(), c.written.toDate()) << c.column;
        else
            EXPECT_EQ(it->second.toString(), c.written.toString()) << c.column;
    }
    // Counters, the daily closing's date and the columns never written stay out of the update.
    const ColumnValues out = assignments(readRow(row, list).view, list);
    for (const char* never : {"nconsecope", "nconsecsol", "nconsesole", "nconsegara", "nconsecuac", "dpercierrd",
                              "ccoddeducc", "cmodaplipa", "dultcierre"})
        EXPECT_TRUE(std::none_of(out.begin(), out.end(), [never](const auto& p) { return p.first == never; })) << never;
}

// The rules a single column cannot show: interest mode, product choice, ranges, labour
// condition, long texts and the accrual reset.
TEST(CreditParamRecordTest, DependentValues) {
    CreditParamSwitches sw;
    sw.accrualProbe = true;
    sw.recDevPla = true;
    sw.prp_cactdeveng = "S";
    const CreditParamColumnList list = listFor("032000", sw);
    Cursor row(list.columns());
    row.append();
    row.replace(0, "cmodcalcin", Value("ST"));
    row.replace(0, "cemiproduc", Value("S"));
    row.replace(0, "cmuesdeduc", Value("S"));
    row.replace(0, "cusarancrl", Value("N"));
    row.replace(0, "nmtorangmi", Value(Decimal::fromString(u"100")));
    row.replace(0, "capliconlb", Value("N"));
    row.replace(0, "ccondlabor", Value("02"));
    row.replace(0, "cregistrad", Value("N"));
    row.replace(0, "cstapladev", Value("T"));
    row.replace(0, "ctipdeveng", Value("005"));
    row.replace(0, "cpefrebaex", Value("S"));
    ReadResult r = readRow(row, list);
    EXPECT_TRUE(r.productClash);
    EXPECT_EQ(r.view.value("modo_cf").toString(), "N");
    EXPECT_EQ(r.view.value("nmtorangmi").toDecimal(), Decimal());
    EXPECT_EQ(r.view.value("cstapladev").toString(), "T");
    View v = r.view;
    v.insert("prod_emite", Value("N"));
    v.insert("prod_muestra", Value("S"));
    v.insert("crdescripc", Value("  primera\r\nsegunda\nfin "));
    v.insert("cleyencomp", Value(QString(1200, 'a')));
    auto value = [](const ColumnValues& out, const char* c) {
        for (const auto& [k, x] : out)
            if (k == c) return x;
        return Value("<absent>");
    };
    ColumnValues out = assignments(v, list);
    EXPECT_EQ(value(out, "cmodcalcin").toString(), "CF");
    EXPECT_EQ(value(out, "cemiproduc").toString(), "N");
    EXPECT_EQ(value(out, "cmuesdeduc").toString(), "S");
    EXPECT_EQ(value(out, "ccondlabor").toString(), "");
    EXPECT_EQ(value(out, "crdescripc").toString(), "PRIMERA SEGUNDA FIN");
    EXPECT_EQ(value(out, "cleyencomp").toString().size(), 1000);
    EXPECT_EQ(value(out, "cpefrebaex").toString(), "S");
    // The accrual columns reset while the registration box is clear.
    EXPECT_EQ(value(out, "cstapladev").toString(), "P");
    EXPECT_EQ(value(out, "ctipdeveng").toString(), "");
    EXPECT_EQ(value(out, "crecdevpla").toString(), "N");
    EXPECT_TRUE(value(out, "dfecinidev").isNull());
    // Ticked, they take the controls; with the feature off they are not written at all.
    v.insert("cregistrad", Value("S"));
    v.insert("modo_cd", Value("S"));
    out = assignments(v, list);
    EXPECT_EQ(value(out, "cstapladev").toString(), "T");
    EXPECT_EQ(value(out, "ctipdeveng").toString(), "005");
    EXPECT_EQ(value(out, "cmodcalcin").toString(), "CD");
    sw.prp_cactdeveng = "N";
    out = assignments(v, listFor("032000", sw));
    EXPECT_EQ(value(out, "cstapladev").toString(), "<absent>");
    EXPECT_EQ(value(out, "ctipdeveng").toString(), "005");
}

// The surplus row: an absent end date stays absent, dfecalcint is carried over.
TEST(CreditParamRecordTest, SurplusRow) {
    Cursor rows(schema::columnNames(schema::credit::surplusColumnDefs()));
    EXPECT_TRUE(readSurplus(rows).line.isEmpty());
    rows.append();
    rows.replace(0, "ccodigolin", Value("0000000007"));
    rows.replace(0, "nmarzo", Value(Decimal::fromString(u"12.34567")));
    rows.replace(0, "dfecalcint", Value(QDateTime(QDate(2024, 1, 31), QTime())));
    const Surplus s = readSurplus(rows);
    EXPECT_FALSE(s.endDate.isValid());
    const ColumnValues v = surplusValues(s);
    ASSERT_EQ(v.size(), 17u);
    EXPECT_TRUE(v[13].second.isNull());                                      // dfecfinint
    EXPECT_EQ(v[3].second.toDecimal(), Decimal::fromString(u"12.3457"));     // nmarzo, four decimals
    EXPECT_EQ(v[16].second.toDate(), QDate(2024, 1, 31));                    // dfecalcint
}

}  // namespace
