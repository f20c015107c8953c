// The cash-desk set-up records: the column metadata is the tables' own, a new desk starts
// free with the defaults a new desk shows, every assignment and record key refuses its
// duplicate, the forms of payment and the credit payment types of a new installation, and
// an older database whose parameters row (and the stubs other areas laid down) grows in
// place.
#include "schema/Schema.h"
#include "schema/cash/CashRecords.h"

#include "TestDb.h"

#include <gtest/gtest.h>

namespace {

// Checks the cash tables as they stand when a test body starts, then migrates damaged or older
// layouts again. The first tests compare column lists, defaults, keys and starting rows with
// expected values written here or taken from the column metadata. The last two change tables and
// rows, set the cash area's number in geversion back and call schema::ensure, which has to bring
// the database up to date without losing what it held. Setting the number back has to come before
// the ensure call, since ensure goes by it.
class SchemaCashTest : public DbTest {
protected:
    // Builds one "?" per value, so two values give VALUES (?,?), and binds them in order; columns
    // must name as many columns as there are values. Table and column names go into the SQL text
    // unbound, so pass only literals. A refused row comes back as false rather than failing the
    // test, which the duplicate checks count on.
    bool insert(const QString& table, const QString& columns, const Params& values) {
        QStringList marks;
        for (size_t i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
        return conn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks.join(u',')), values);
    }
    // Folds the metadata names to lower case, the form in which the tables' columns are compared,
    // and keeps their order so that the comparison covers order too.
    static QStringList lower(const std::vector<schema::ColumnDef>& columns) {
        QStringList out;
        for (const QString& c : schema::columnNames(columns)) out << c.toLower();
        return out;
    }
};

TEST_P(SchemaCashTest, RecordsMatchTheirTables) {
    using namespace schema::cash;
    // Tables whose columns are exactly those of their record. causuarios and caparametr hold extra
    // columns and are compared on their own further down.
    const struct { const char* table; const std::vector<schema::ColumnDef>& columns; } records[] = {
        {"cadefcajas", deskColumns()},          {"camonecaja", deskCurrencyColumns()},
        {"caconcextr", extraordinaryConceptColumns()},
        {"caformapag", paymentFormColumns()},   {"cainstbanc", deskBankColumns()},
        {"caretiross", authorisedPersonColumns()}, {"caautoreti", withdrawalAuthorisationColumns()},
        {"caperireti", withdrawalPeriodColumns()}, {"caefectran", transitAccountColumns()},
        {"casistexte", externalSystemColumns()}, {"catipoabon", paymentTypeColumns()},
    };
    // List equality takes in length and order, so a column added to only one side, or two columns
    // swapped, fails here.
    for (const auto& r : records) EXPECT_EQ(conn().tableColumns(r.table), lower(r.columns)) << r.table;
    // The cashier's record and, after it, the desk sign-in's failure count.
    EXPECT_EQ(conn().tableColumns("causuarios"), lower(cashierColumns()) + QStringList({"nintentos", "dultintent"}));
    EXPECT_EQ(conn().tableColumns("capagotran"), lower(receiptPaymentColumns()));
    EXPECT_EQ(conn().tableColumns("separametr"), lower(discountParameterColumns()));
    EXPECT_EQ(conn().tableColumns("seregiscxp"), lower(discountPayableColumns()));
    // The comparison above still passes when a column is added to both the metadata and the table;
    // the fixed count catches that. 19 + 4 + 3 gives the 26.
    EXPECT_EQ(deskColumns().size(), 26u) << "19 of the screen's list, 4 appended, 3 kept by the cashier window";
    EXPECT_EQ(extraordinaryConceptColumns().size(), 22u);
    // The parameters row keeps the first migration's two columns ahead of the screen's.
    EXPECT_EQ(conn().tableColumns("caparametr"), QStringList({"nidparamet", "dproxcierr"}) + lower(cashParameterColumns()));
    // An assignment table holds its two columns and nothing else, first before second; a third
    // column would fail the comparison.
    for (const PairTable& p : assignmentTables())
        EXPECT_EQ(conn().tableColumns(p.table), QStringList({p.first, p.second})) << p.table;
    // The expected columns are spelled out here instead of being read from metadata. They are
    // matched against names joined with a bare comma, so a space inside one of these strings would
    // break the match.
    const struct { const char* table; const char* columns; } stubs[] = {
        {"casaldocaj", "ccodigocaj,ccodmoneda,nsaldoefec,nsaldodocu,nsaldoinic,ccodigousu,dfeccierre,dfechainic"},
        {"cahsaldoca", "ccodigocaj,ccodmoneda,dfeccierre,nsaldoefec,nsaldodocu,nsaldoinic,dfechainic,ccodigousu,carqueada,"
                       "nmontoarq,ndiferenc"},
        {"caenctrans", "cnumrecibo,ccodigocaj,ccodusuaca,cidasociad,ccedulaaut,cegreingre,dfechacrea,nmontotota,cstatustra,"
                       "ctipasient,cnumasient,ccodmoneda,cnombrecli,cdptousua,ccompania,csubcompa,cobserva01,cobserva02,"
                       "cmonecanje,dfechatran,capplykey"},
        {"cahenctran", "cnumrecibo,ccodigocaj,ccodusuaca,cidasociad,ccedulaaut"},
        {"caencadepo", "cnumdeposi,nconsdepos,dfechacrea,ccodigocaj,ccodibanca,cctabancar,ccodusuaca,cdescripci,ccodmoneda"},
        {"catransacc", "cnumrecibo,ccodigocaj,ccodconcep,ctipotrans,nnumconsec,nmontotran,ccodigolin,ccoddeducc,cnumdeducc,"
                       "cnumoperac,ccodtipabo,ccuentacon,cnumasient,ctipasient,cmovianula,nsaldoactu,namorprinc,ninteresco,"
                       "ninteresmo,nnumecuota,nmontotros,nmonpoliza,nsaldinter,ncuotadmin,ccodmoneda,corigenmov,cconstrans,"
                       "ncomisinte,cdocuextra,nconstrans,carregload,cidfiadore,ccodcentro,cconcgasto,ninterevol"},
        {"cahtransac", "cnumrecibo,ccodigocaj,ccodconcep,ctipotrans,nnumconsec"},
    };
    for (const auto& s : stubs) EXPECT_EQ(conn().tableColumns(s.table).join(u','), s.columns) << s.table;
}

// A desk inserted with its code and name alone is free and takes the new-desk switches.
TEST_P(SchemaCashTest, ANewDeskStartsFree) {
    // Only two columns are given, so all the values checked below come from the table's own
    // defaults.
    ASSERT_TRUE(insert("cadefcajas", "ccodigocaj, cdetalleca", {"001", "Caja principal"}));
    Cursor c;
    ASSERT_TRUE(conn().exec("SELECT cocupacion, ccierredia, cmanegiros, cutilgloba, cretifondo, cpermovext, ctiporepor,"
                            " ctipotrans, nnumrecibo, dfeccierre FROM cadefcajas",
                            {}, &c));
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.value(0, 0).toString(), "D");
    // Five one-letter switches joined in SELECT order: ccierredia S, cmanegiros S, cutilgloba N,
    // cretifondo S, cpermovext S. The position of a wrong letter tells which default changed.
    EXPECT_EQ(c.value(0, 1).toString() + c.value(0, 2).toString() + c.value(0, 3).toString() + c.value(0, 4).toString() +
                  c.value(0, 5).toString(),
              "SSNSS");
    EXPECT_EQ(c.value(0, 6).toInt(), 1);
    EXPECT_EQ(c.value(0, 7).toString(), "T");
    EXPECT_EQ(c.value(0, 8).toInt(), 0);
    // A desk that has not been closed has a null date, not a placeholder one.
    EXPECT_TRUE(c.value(0, 9).isNull());
    // Receipt counters hold ten digits and more.
    EXPECT_TRUE(conn().exec("UPDATE cadefcajas SET nnumrecibo = ?", {qint64(9999999999LL)}));
    ASSERT_TRUE(insert("causuarios", "ccodusuaca", {"CAJ01"}));
    // In SQL a null operand makes the whole || result null, so this also fails if one of the three
    // defaults is missing.
    EXPECT_EQ(conn().scalar("SELECT ctipousuar || creimprime || cimpricara FROM causuarios").toString(), "CNN");
}

TEST_P(SchemaCashTest, EachKeyRefusesItsDuplicate) {
    // Each row fills the key columns alone, so the remaining columns must accept being left out.
    // catipoabon uses 0099 because a new installation already holds 0001, and the first insert
    // would then be refused.
    const struct { const char* table; const char* columns; Params row; } keys[] = {
        {"cadefcajas", "ccodigocaj", {"001"}},
        {"camonecaja", "ccodigocaj, ccodmoneda", {"001", "COL"}},
        {"causuarios", "ccodusuaca", {"CAJ01"}},
        {"causrxcaja", "ccodusuaca, ccodigocaj", {"CAJ01", "001"}},
        {"caprodxcaj", "ccoddeducc, ccodigocaj", {"0001", "001"}},
        {"calinxcaja", "ccodigolin, ccodigocaj", {"LIN01", "001"}},
        {"cadeusuabo", "ccodtipabo, ccodusuaca", {"0001", "CAJ01"}},
        {"caderconce", "ccodusuaca, ccodconcep", {"CAJ01", "0001"}},
        {"caderconex", "ccodusuaca, ccodconcep", {"CAJ01", "0001"}},
        {"cadertipmo", "ccodusuaca, ccodmovimi", {"CAJ01", "0001"}},
        {"cainstxcaj", "ccodusuaca, cinstasoc", {"CAJ01", "001"}},
        {"caconcextr", "ccodconcep", {"0001"}},
        {"caperireti", "ccoddeducc, cconsecuti", {"0001", "01"}},
        {"cainstbanc", "ccodibanca", {"0001"}},
        {"caretiross", "cidasociad, ccedulaaut", {"A1", "101110111"}},
        {"caefectran", "ccodmoneda", {"COL"}},
        {"catipoabon", "ccodtipabo", {"0099"}},
        {"casaldocaj", "ccodigocaj, ccodmoneda", {"001", "COL"}},
        {"caenctrans", "cnumrecibo, ccodigocaj", {"0000000001", "001"}},
    };
    for (const auto& k : keys) {
        // The first insert has to succeed for the second to prove anything: with the same row
        // accepted once, the refusal can be put down to the key.
        EXPECT_TRUE(insert(k.table, k.columns, k.row)) << k.table << ": " << conn().lastError().toStdString();
        EXPECT_FALSE(insert(k.table, k.columns, k.row)) << k.table;
    }
    // History and authorisations keep repeated rows.
    for (int i = 0; i < 2; ++i) {
        // The same receipt and desk that caenctrans refuses twice in the list above are accepted
        // twice here.
        EXPECT_TRUE(insert("cahenctran", "cnumrecibo, ccodigocaj", {"0000000001", "001"}));
        EXPECT_TRUE(insert("caautoreti", "cidasociad, ccedulaaut, ccoddeducc", {"A1", "101110111", "0001"}));
    }
}

TEST_P(SchemaCashTest, TheFormsOfPaymentOfANewInstallation) {
    Cursor c;
    ASSERT_TRUE(conn().exec("SELECT ccodformpa, cutilcajas, cformefect FROM caformapag ORDER BY ccodformpa", {}, &c));
    QStringList codes;
    for (int r = 0; r < c.rowCount(); ++r) {
        codes << c.value(r, 0).toString();
        EXPECT_EQ(c.value(r, 1).toString(), "S");
        // codes.last() is the code of the current row, so the append at the top of the loop must
        // stay ahead of this check.
        EXPECT_EQ(c.value(r, 2).toString(), codes.last() == u"01" ? "S" : "N") << "only cash counts as cash";
    }
    // Comparing the whole ordered list also rules out extra forms; 05 and 06 are not among those
    // laid.
    EXPECT_EQ(codes, QStringList({"01", "02", "03", "04", "07", "08"}));
    EXPECT_EQ(conn().scalar("SELECT cdetformpa FROM caformapag WHERE ccodformpa = '04'").toString(), "Tarjeta de Crédito");
}

// The payment types of credits that the system handles by code: a cashier is offered the
// normal payment and the cancellation (members in arrears too); the rest come with drafts
// or the credit parameters' concept lists. Laid again over an installation's own rows, the
// schema keeps them.
TEST_P(SchemaCashTest, TheCreditPaymentTypesOfANewInstallation) {
    // Gives each payment type as code/user/sign/arrears, ordered by code, and is called before and
    // after the schema is laid again. It uses EXPECT_TRUE because the ASSERT macros return without
    // a value, which a lambda returning a list cannot do.
    const auto types = [this] {
        Cursor c;
        EXPECT_TRUE(conn().exec("SELECT ccodtipabo, cquienutil, ccodoperad, cconatraso FROM catipoabon ORDER BY ccodtipabo",
                                {}, &c));
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << QStringList{c.value(r, 0).toString(), c.value(r, 1).toString(), c.value(r, 2).toString(),
                               c.value(r, 3).toString()}
                       .join(u'/');
        return out;
    };
    // "0001/C/+/S" reads as ccodtipabo 0001, cquienutil C, ccodoperad + and cconatraso S. Only
    // 0001 and 0006 carry C and S.
    EXPECT_EQ(types(), QStringList({"0001/C/+/S", "0006/C/+/S", "0009/N/+/N", "0010/N/-/N", "0012/N/+/N", "0015/N/-/N",
                                    "0016/N/+/N", "0017/N/-/N"}));
    EXPECT_EQ(conn().scalar("SELECT cdetatipab FROM catipoabon WHERE ccodtipabo = '0006'").toString(),
              QString::fromUtf8("Cancelación del crédito"));

    // One row is edited and another deleted, so the next run has to show both that it leaves
    // existing rows alone and that it fills gaps.
    ASSERT_TRUE(conn().exec("UPDATE catipoabon SET cdetatipab = 'Abono propio', cconatraso = 'N' WHERE ccodtipabo = '0001'"));
    ASSERT_TRUE(conn().exec("DELETE FROM catipoabon WHERE ccodtipabo = '0017'"));
    // With the area set back to 11, ensure repeats the later cash steps, among them the one that
    // lays the payment types.
    ASSERT_TRUE(conn().exec("UPDATE geversion SET nversion = 11 WHERE carea = 'cash'"));
    QString error;
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    // The edited text and the edited N are joined, hence "Abono propioN"; the laid values would
    // have ended in S.
    EXPECT_EQ(conn().scalar("SELECT cdetatipab || cconatraso FROM catipoabon WHERE ccodtipabo = '0001'").toString(),
              "Abono propioN");
    // Eight types less the deleted 0017 leave seven, so eight means it came back and no other code
    // was doubled.
    EXPECT_EQ(types().size(), 8) << "a missing code is laid again";
}

// A database at the first cash migration, its parameters row already there: the row gains
// the parameters with their defaults and keeps its closing date; a second run changes
// nothing, and the payment forms an installation renamed stay as they are.
TEST_P(SchemaCashTest, AnOlderDatabaseGrowsInPlace) {
    // caparametr and cainstxcaj are made again below in their older form. caformapag and
    // cadefcajas stay absent, so ensure has to create them.
    for (const char* t : {"caparametr", "caformapag", "cadefcajas", "cainstxcaj"})
        ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE %1").arg(t)));
    ASSERT_TRUE(conn().exec("CREATE TABLE caparametr (nidparamet INTEGER PRIMARY KEY, dproxcierr TIMESTAMP)"));
    ASSERT_TRUE(conn().exec("CREATE TABLE cainstxcaj (ccodusuaca VARCHAR(20) NOT NULL DEFAULT '', cinstasoc VARCHAR(10)"
                            " NOT NULL DEFAULT '', PRIMARY KEY (ccodusuaca, cinstasoc))"));
    const QDateTime closing(QDate(2026, 12, 1), QTime(0, 0));
    // The row goes in before the migration, so the added columns must take their defaults on an
    // existing row, not just on new ones.
    ASSERT_TRUE(insert("caparametr", "nidparamet, dproxcierr", {1, closing}));
    ASSERT_TRUE(insert("cainstxcaj", "ccodusuaca, cinstasoc", {"CAJ01", "001"}));
    ASSERT_TRUE(conn().exec("UPDATE geversion SET nversion = 1 WHERE carea = 'cash'"));
    QString error;
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();

    Cursor c;
    ASSERT_TRUE(conn().exec("SELECT dproxcierr, ntranxreci, nnumrecibo, cutictadif, cretirinte FROM caparametr", {}, &c));
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.value(0, 0).toDateTime(), closing);
    // The parameters row starts its receipt number at 1, unlike a new desk, whose nnumrecibo
    // starts at 0.
    EXPECT_EQ(c.value(0, 1).toInt(), 1);
    EXPECT_EQ(c.value(0, 2).toInt(), 1);
    EXPECT_EQ(c.value(0, 3).toString(), "N");
    // The assignment inserted before the migration is still there, so the existing table was kept
    // and not replaced by an empty one.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM cainstxcaj").toInt(), 1);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM caformapag").toInt(), 6);

    ASSERT_TRUE(conn().exec("UPDATE caformapag SET cdetformpa = 'Cheque propio' WHERE ccodformpa = '02'"));
    // This time the steps after 1 run over a complete database, so each must cope with tables,
    // columns and rows that already exist.
    ASSERT_TRUE(conn().exec("UPDATE geversion SET nversion = 1 WHERE carea = 'cash'"));
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    EXPECT_EQ(conn().scalar("SELECT cdetformpa FROM caformapag WHERE ccodformpa = '02'").toString(), "Cheque propio");
    // Taken once the version is current again. The following ensure runs without setting it back,
    // and the snapshots must match.
    const QString before = testdb::snapshot(conn());
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

VELNOR_DB_TEST_SUITE(SchemaCashTest);

}  // namespace
