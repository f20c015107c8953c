// The banks area beyond its first tables: the records described column by column match
// the tables, the bank documents and their side tables with their keys, the formats of
// a new installation, the one default bank, counters wide enough, and the security row,
// also when another area created a stub of it first.
#include "schema/Schema.h"
#include "schema/banks/BankFileFormats.h"
#include "schema/banks/BankRecords.h"

#include "TestDb.h"

#include <gtest/gtest.h>

namespace {

class SchemaBanksTest : public DbTest {
protected:
    bool insert(const QString& table, const QString& columns, const Params& values) {
        QStringList marks;
        for (size_t i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
        return conn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks.join(u',')), values);
    }
};

// The column metadata the screens type by is the tables' own, in their order.
TEST_P(SchemaBanksTest, RecordsMatchTheirTables) {
    const struct { const char* table; const std::vector<schema::ColumnDef>& columns; } records[] = {
        {"bainstbanc", schema::bankColumns()},
        {"bactasbanc", schema::bankAccountColumns()},
        {"gesegurban", schema::bankSecurityColumns()},
        {"baencadocu", schema::bankDocumentColumns()},
        {"bahencadoc", schema::bankDocumentColumns()},
        {"badetadocu", schema::bankDocumentLineColumns()},
    };
    for (const auto& r : records) {
        QStringList expected;
        for (const QString& c : schema::columnNames(r.columns)) expected << c.toLower();
        EXPECT_EQ(conn().tableColumns(r.table), expected) << r.table;
    }
    EXPECT_EQ(schema::bankDocumentColumns().size(), 47u) << "the 36 the bank screens write, then the 11 kept for others";
    const struct { const char* table; const char* columns; } others[] = {
        {"bareferban", "crefebanca,cctabancar,nnumdocume,ctipodocum,ccodibanca"},
        {"batransfer", "cctabancar,ctipodocum,nnumdocume,nnumlotetr"},
        {"babesincta", "cidentific,cctabancar,ctipocuenta,ccodbancas,ccodbanca,nnumdocume,nnumorden,ctipodocum,cctabancos"},
        {"ccclientes", "cidcliente,cctabancar"},
        {"baencdoccl", "cctabancar,ctipodocum,nnumdocume,cidcliente"},
        {"baautctaus", "cctabancar,ccodigousu"},
        {"baformato", "ccodformba,cprocedi"},
        {"baformatc", "ccodformba,cprocedi"},
        {"asbenehist", "ccodibenef,nconsecpag,cidasociad,mmontoapli,cstatusben,cctabancar,ctipodocum,nnumdocume,ctipasient,"
                       "cnumasient"},
    };
    for (const auto& o : others) EXPECT_EQ(conn().tableColumns(o.table).join(u','), o.columns) << o.table;
}

// Keys and unique rules: one document per account, type and number; one reference per
// reference, bank, account and type; one typed beneficiary per document; one default bank.
TEST_P(SchemaBanksTest, KeysOfTheBankTables) {
    const QString doc = QStringLiteral("cctabancar,ctipodocum,nnumdocume");
    EXPECT_TRUE(insert("baencadocu", doc, {"100-1", "CKS", qint64(12345678901234LL)})) << conn().lastError().toStdString();
    EXPECT_FALSE(insert("baencadocu", doc, {"100-1", "CKS", qint64(12345678901234LL)}));
    EXPECT_TRUE(insert("baencadocu", doc, {"100-1", "DEP", qint64(12345678901234LL)}));
    EXPECT_TRUE(insert("bahencadoc", doc, {"100-1", "CKS", qint64(12345678901234LL)})) << "the history copy, keyed alike";
    EXPECT_FALSE(insert("bahencadoc", doc, {"100-1", "CKS", qint64(12345678901234LL)}));
    const QString ref = QStringLiteral("crefebanca,ccodibanca,cctabancar,ctipodocum,nnumdocume");
    EXPECT_TRUE(insert("bareferban", ref, {"R-1", "0001", "100-1", "NDB", 1}));
    EXPECT_FALSE(insert("bareferban", ref, {"R-1", "0001", "100-1", "NDB", 2}));
    EXPECT_TRUE(insert("bareferban", ref, {"R-1", "0001", "100-1", "DEP", 3})) << "another type";
    EXPECT_TRUE(insert("bareferban", ref, {"R-1", "0002", "100-1", "NDB", 4})) << "another bank";
    EXPECT_TRUE(insert("bareferban", ref, {"R-1", "0001", "100-2", "NDB", 5})) << "another account";
    const QString typed = QStringLiteral("cctabancos,ctipodocum,nnumdocume,cidentific");
    EXPECT_TRUE(insert("babesincta", typed, {"100-1", "NDB", 7, "1-1111-1111"}));
    EXPECT_FALSE(insert("babesincta", typed, {"100-1", "NDB", 7, "2-2222-2222"}));
    EXPECT_TRUE(insert("asbenehist", "ccodibenef,nconsecpag", {"B01", 1}));
    EXPECT_FALSE(insert("asbenehist", "ccodibenef,nconsecpag", {"B01", 1}));
    EXPECT_EQ(conn().scalar("SELECT cstatusben FROM asbenehist").toString(), "A");

    const QString bank = QStringLiteral("ccodibanca,cnombbanca,cescogeban");
    EXPECT_TRUE(insert("bainstbanc", bank, {"0001", "Uno", "S"}));
    EXPECT_TRUE(insert("bainstbanc", bank, {"0002", "Dos", "N"}));
    EXPECT_TRUE(insert("bainstbanc", bank, {"0003", "Tres", "N"}));
    EXPECT_FALSE(insert("bainstbanc", bank, {"0004", "Cuatro", "S"})) << "a second default bank";
    // Counters hold the numbers of documents (fourteen digits).
    ASSERT_TRUE(insert("bactasbanc", "ccodibanca,cctabancar,nconseccks", {"0001", "100-1", qint64(99999999999999LL)}))
        << conn().lastError().toStdString();
    EXPECT_EQ(conn().scalar("SELECT nconseccks FROM bactasbanc").toInt(), 99999999999999LL);
}

// A new installation has the format meaning "no file" in both tables, without a routine,
// and besides it the formats of our own writers, and only those; and the one security
// row with the 180 days of the bank closing.
TEST_P(SchemaBanksTest, RowsOfANewInstallation) {
    for (const char* table : {"baformato", "baformatc"})
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cprocedi FROM %1 WHERE ccodformba = ?").arg(table), {schema::kNoFileFormat})
                      .toString(),
                  "")
            << table;
    Cursor formats;
    ASSERT_TRUE(conn().exec("SELECT ccodformba, cprocedi FROM baformato WHERE ccodformba <> ?"
                            " UNION ALL SELECT ccodformba, cprocedi FROM baformatc WHERE ccodformba <> ?",
                            {schema::kNoFileFormat, schema::kNoFileFormat}, &formats));
    ASSERT_EQ(formats.rowCount(), int(schema::bankFileFormats().size()));
    for (int r = 0; r < formats.rowCount(); ++r) {
        const schema::BankFileFormat* f = schema::findBankFileRoutine(formats.value(r, 1).toString());
        ASSERT_NE(f, nullptr) << formats.value(r, 1).toString().toStdString();
        EXPECT_EQ(f->code, formats.value(r, 0).toString());
    }
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM baformato").toInt(), 2);
    EXPECT_EQ(schema::findBankFileRoutine("  ARCHIVO_TRANSFERENCIAS_TEXTO "), &schema::bankFileFormats()[0]);
    EXPECT_EQ(schema::findBankFileRoutine("del /q c:\\"), nullptr);
    EXPECT_EQ(schema::findBankFileRoutine(""), nullptr) << "the no-file format runs nothing";

    Cursor security;
    ASSERT_TRUE(conn().exec("SELECT * FROM gesegurban", {}, &security));
    ASSERT_EQ(security.rowCount(), 1);
    EXPECT_EQ(security.value("csegurbanc").toString(), "N");
    EXPECT_EQ(security.value("nmindiacie").toInt(), 180);
    EXPECT_EQ(security.value("ccartatran").toString(), "");
}

// The security table may already exist as the columns another area reads: the banks
// area grows it into the whole record and gives it its row, keeping what it held.
TEST_P(SchemaBanksTest, SecurityStubGrowsIntoTheRecord) {
    ASSERT_TRUE(conn().exec("DROP TABLE gesegurban"));
    ASSERT_TRUE(conn().exec("CREATE TABLE gesegurban (nlongcuent INTEGER NOT NULL DEFAULT 0)"));
    ASSERT_TRUE(conn().exec("UPDATE geversion SET nversion = 1 WHERE carea = 'banks'"));
    for (const char* t : {"baencadocu", "badetadocu", "bareferban", "batransfer", "babesincta", "ccclientes", "baencdoccl",
                          "baautctaus", "baformato", "baformatc"})
        ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE %1").arg(t)));
    ASSERT_TRUE(conn().exec("DROP INDEX bainstbanc_predeterminado"));
    QString error;
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    QStringList expected;
    expected << "nlongcuent";
    for (const QString& c : schema::columnNames(schema::bankSecurityColumns()))
        if (c != "nlongcuent") expected << c;
    EXPECT_EQ(conn().tableColumns("gesegurban"), expected);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gesegurban").toInt(), 1);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM baformato").toInt(), 2);
    // Once more changes nothing.
    const QString before = testdb::snapshot(conn());
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A database made before the "no file" format gets it in both tables, beside its own
// formats, which stay as they were, as does a row of that code it already had.
TEST_P(SchemaBanksTest, AnOlderDatabaseGetsTheNoFileFormat) {
    ASSERT_TRUE(conn().exec("DELETE FROM baformato"));
    ASSERT_TRUE(conn().exec("DELETE FROM baformatc"));
    ASSERT_TRUE(conn().exec("INSERT INTO baformato (ccodformba, cprocedi) VALUES ('BCR01', 'archivo_transferencias_texto')"));
    ASSERT_TRUE(conn().exec("INSERT INTO baformatc (ccodformba, cprocedi) VALUES (?, 'propio')", {schema::kNoFileFormat}));
    ASSERT_TRUE(conn().exec("UPDATE geversion SET nversion = 3 WHERE carea = 'banks'"));
    QString error;
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    Cursor rows;
    ASSERT_TRUE(conn().exec("SELECT 'o', ccodformba, cprocedi FROM baformato UNION ALL"
                            " SELECT 'c', ccodformba, cprocedi FROM baformatc ORDER BY 1, 2",
                            {}, &rows));
    QStringList got;
    for (int r = 0; r < rows.rowCount(); ++r)
        got << rows.value(r, 0).toString() + u'/' + rows.value(r, 1).toString() + u'/' + rows.value(r, 2).toString();
    EXPECT_EQ(got, QStringList({"c/SINARCHIVO/propio", "o/BCR01/archivo_transferencias_texto", "o/SINARCHIVO/"}));
}

VELNOR_DB_TEST_SUITE(SchemaBanksTest);

}  // namespace
