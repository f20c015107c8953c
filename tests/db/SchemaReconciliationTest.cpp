// The reconciliation's records: the statement lines with the number the database gives,
// one adjustment per document, the archive of outstanding documents holding the header's
// columns as the header declares them, the transfer batches' key, and an older database
// whose documents get the match mark as the empty text, never NULL.
#include "schema/Schema.h"
#include "schema/banks/BankRecords.h"

#include "TestDb.h"

#include <gtest/gtest.h>

namespace {

class SchemaReconciliationTest : public DbTest {};

TEST_P(SchemaReconciliationTest, RecordsOfTheReconciliation) {
    EXPECT_EQ(conn().tableColumns("baestabanc").join(u','),
              "cctabancar,ctipodocum,nnumdocume,nmontomovi,dfechacrea,nigualadoc,ccontadorr,cstatusmov,cdescripci,nmesconcil,"
              "nanoconcil,dfechaincl,nconseregi");
    EXPECT_EQ(conn().tableColumns("baajustban").join(u','),
              "cctabancar,ctipodocum,nnumdocume,nmontlibro,nmontbanco,nmontodoc,ctipodestin,dfechacrea,cmesconcil,nigualadoc");
    EXPECT_EQ(conn().tableColumns("baesthisba").join(u','),
              "cctabancar,ctipodocum,nnumdocume,nmontomovi,dfechacrea,nigualadoc,ccontadorr,cstatusmov,cdescripci,nmesconcil,nanoconcil");
    EXPECT_EQ(conn().tableColumns("bahctasban").join(u','), "ccodibanca,cctabancar,nsaldbanco,nsaldlibro,nmescierre,nanocierre");
    EXPECT_EQ(conn().tableColumns("baencatran").join(u','), "cctabancar,nnumlotetr,dfechacrea,cciduscrea,cdetalletr,cestadolot");
    EXPECT_EQ(conn().numericWidths("baestabanc").value("nmontomovi").precision, 15);
    EXPECT_EQ(conn().numericWidths("baajustban").value("nmontodoc").precision, 15);

    // The archive of outstanding documents: the 38 header columns as declared there (the
    // operation number cut to ten), then the month and year closed.
    QStringList archive = schema::outstandingDocumentColumnNames();
    EXPECT_EQ(archive.size(), 38);
    archive << "nmesconcil" << "nanoconcil";
    EXPECT_EQ(conn().tableColumns("bahencdocu"), archive);
    const auto& header = conn().textWidths("baencadocu");
    const auto& copy = conn().textWidths("bahencdocu");
    for (const QString& c : schema::outstandingDocumentColumnNames())
        if (header.contains(c)) EXPECT_EQ(copy.value(c), c == u"cnumoperac" ? 10 : header.value(c)) << c.toStdString();
    EXPECT_EQ(conn().numericWidths("bahencdocu").value("nmontomovi").precision,
              conn().numericWidths("baencadocu").value("nmontomovi").precision);

    // The line's number comes from the database, rising.
    Cursor a, b;
    ASSERT_TRUE(conn().exec("INSERT INTO baestabanc (cctabancar, ctipodocum, nnumdocume, nmontomovi) VALUES ('1', 'CKS', 1, 5)"
                            " RETURNING nconseregi", {}, &a))
        << conn().lastError().toStdString();
    ASSERT_TRUE(conn().exec("INSERT INTO baestabanc (cctabancar, ctipodocum, nnumdocume, nmontomovi) VALUES ('1', 'CKS', 1, 5)"
                            " RETURNING nconseregi", {}, &b));
    EXPECT_GT(b.value(0, 0).toInt(), a.value(0, 0).toInt()) << "no rule against the same document twice";
    // One adjustment per account, type and number; one batch per account and number.
    const char* adjustment = "INSERT INTO baajustban (cctabancar, ctipodocum, nnumdocume) VALUES (?, ?, ?)";
    EXPECT_TRUE(conn().exec(adjustment, {"1", "CKS", 1}));
    EXPECT_FALSE(conn().exec(adjustment, {"1", "CKS", 1}));
    EXPECT_TRUE(conn().exec(adjustment, {"1", "NDB", 1}));
    const char* batch = "INSERT INTO baencatran (cctabancar, nnumlotetr) VALUES (?, ?)";
    EXPECT_TRUE(conn().exec(batch, {"1", 1}));
    EXPECT_FALSE(conn().exec(batch, {"1", 1}));
    EXPECT_TRUE(conn().exec(batch, {"2", 1}));
}

TEST_P(SchemaReconciliationTest, AnOlderDatabaseGetsTheMatchMark) {
    for (const char* t : {"baestabanc", "baajustban", "baesthisba", "bahencdocu", "bahctasban", "baencatran"})
        ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE %1").arg(t)));
    for (const char* c : {"cconcprevi", "ctipdocigu", "cnumtranfe"})
        ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE baencadocu DROP COLUMN %1").arg(c))) << conn().lastError().toStdString();
    ASSERT_TRUE(conn().exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume) VALUES ('1', 'CKS', 1)"));
    ASSERT_TRUE(conn().exec("UPDATE geversion SET nversion = 4 WHERE carea = 'banks'"));
    QString error;
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM baencadocu WHERE cconcprevi = ''").toInt(), 1);
    EXPECT_FALSE(conn().exec("UPDATE baencadocu SET cconcprevi = NULL")) << "the mark is never NULL";
    for (const char* t : {"baestabanc", "baajustban", "baesthisba", "bahencdocu", "bahctasban", "baencatran"})
        EXPECT_TRUE(conn().tableExists(t)) << t;
    // Every later migration ran too.
    EXPECT_GE(conn().scalar("SELECT nversion FROM geversion WHERE carea = 'banks'").toInt(), 6);
}

VELNOR_DB_TEST_SUITE(SchemaReconciliationTest);

}  // namespace
