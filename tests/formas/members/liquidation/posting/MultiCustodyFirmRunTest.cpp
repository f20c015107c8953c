// The firm run of an installation with several custody pairs on both engines: member
// 100 holds 0031-001 (300) and 0032-001 (50), which the pairs 0031 -> 0041 and 0032 ->
// 0042 move, besides the 100 of 0001-001 he takes out. The run posts its entry or request
// with the custody lines and commits; a failure at each writer, a missing rate or the
// request number rolls the whole liquidation back with "La operación se canceló.".
#include "FirmRunFixture.h"

#include "ForwardingConnection.h"
#include "LiquidationInvariants.h"

#include <QRegularExpression>

using namespace members::liquidation;

namespace {
const QString kCancelled = QString::fromUtf8("La operación se canceló.");
}  // namespace

class MultiCustodyFirmRunTest : public FirmRunTest {
protected:
    void SetUp() override {
        FirmRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* code : {"0031", "0032", "0041", "0042"}) product(code, "Custodia", "N");
        productAccounts();
        execAll("UPDATE ascondlabo SET ccustofirme = 'C'; UPDATE asparamete SET cusamaspcu = 'S', cprocusor1 = '0031',"
                " cprocusor2 = '0032', cprocusde1 = '0041', cprocusde2 = '0042'");
        custody("100");
        severalCustodyPairs = true;
    }
    void custody(const char* id) {
        instance(id, "0031", "001", 300);
        instance(id, "0032", "001", 50);
        instance(id, "0041", "001", 0);
        instance(id, "0042", "001", 0);
    }
    void payout(int kind, const char* id = "100") {
        firm = FirmRunInputs();
        firm.txtaccion = QStringLiteral("AP-7");
        firm.time = QStringLiteral("10:20:30");
        if (kind == 4) {
            restToTheAccount();
        } else {
            firm.posting.chkcheque = true;
        }
        project(id, kind);
        answers = {true};
    }
};

TEST_P(MultiCustodyFirmRunTest, TheCustodyPairsArePostedAndCommitted) {
    struct Case {
        const char* member;
        int kind;
        QString table, lines;   // debits first, then credits
    };
    for (const Case& c : {Case{"100", 4, "codesgnoapli", "20001/DB/100 20031/DB/300 20032/DB/50 20041/CR/300 20042/CR/50 2200/CR/100"},
                          // The bank save stores the request's accounts with the chart's mask.
                          Case{"101", 1, "badetadocu",
                               "2-000-1 -/DB/100 2-003-1 -/DB/300 2-003-2 -/DB/50 1-010-  -/CR/100 2-004-1 -/CR/300 2-004-2 -/CR/50"}}) {
        SCOPED_TRACE(c.member);
        if (QLatin1String(c.member) != QLatin1String("100")) {
            resigned(c.member);
            custody(c.member);
        }
        payout(c.kind, c.member);
        const FirmRunOutcome out = run(conn()).run();
        ASSERT_TRUE(out.committed) << shown.join(u'\n').toStdString();
        EXPECT_EQ(memberRow(c.member), QStringLiteral("L/AP-7/N/N"));
        EXPECT_EQ(rows(c.table, QStringLiteral("ccuentacon, ctipomovim, nmontomovi"), QStringLiteral("ctipomovim DESC, ccuentacon")),
                  c.lines);
        EXPECT_EQ(rows(QStringLiteral("dededucaso WHERE cidasociad = '%1'").arg(QLatin1String(c.member)),
                       QStringLiteral("ccoddeducc, nmtoprinci"), QStringLiteral("ccoddeducc")),
                  QStringLiteral("0001/0 0009/0 0031/0 0032/0 0041/300 0042/50"));
        EXPECT_CASH_INVARIANTS(conn());
        EXPECT_LIQUIDATION_INVARIANTS(conn());
    }
}

TEST_P(MultiCustodyFirmRunTest, AFailureRollsTheRunBack) {
    struct Case {
        const char* name;
        int kind;
        QString failing;    // the statement made to fail; empty: the lines in a currency the rate table lacks
    };
    for (const Case& c : {
             Case{"the entry header", 4, "INSERT INTO coasientos"},
             Case{"an entry line", 4, "INSERT INTO codesgnoapli"},
             Case{"the request header", 1, "INSERT INTO baencadocu"},
             Case{"the request's own columns", 1, "UPDATE baencadocu SET cdescripc1"},
             Case{"a request line", 1, "INSERT INTO badetadocu"},
             Case{"the request number", 1, "SET nconseorde"},
             Case{"a missing rate", 4, ""},
         }) {
        SCOPED_TRACE(c.name);
        payout(c.kind);
        ForwardingConnection failing(conn());
        if (!c.failing.isEmpty()) failing.failing = QRegularExpression(QRegularExpression::escape(c.failing));
        // The entry's lines go as one batch, which `failing` does not see.
        if (c.failing.startsWith(u"INSERT INTO codesgnoapli")) failing.failingBatch = QRegularExpression(QStringLiteral("^codesgnoapli$"));
        if (c.failing.isEmpty())
            for (int i = 0; i < ctx.curliquidacion.size(); ++i)
                ctx.curliquidacion.edit(i, [](SettlementLine& l) { l.ccodmoneda = QStringLiteral("USD"); });
        const QString before = testdb::snapshot(conn());
        FirmLiquidationRun r = run(failing);
        const FirmRunOutcome out = r.run();
        EXPECT_FALSE(out.committed);
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_EQ(memberRow("100"), QStringLiteral("R//N/N"));
        EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last().section(u'|', 1), kCancelled) << shown.join(u'\n').toStdString();
        if (c.failing.isEmpty())
            EXPECT_TRUE(shown.join(u'\n').contains(QStringLiteral("No existe tipo de cambio para la cuenta: "))) << shown.join(u'\n').toStdString();
        if (c.failing == u"SET nconseorde")
            EXPECT_TRUE(shown.join(u'\n').contains(QString::fromUtf8("Se produjo una inconsistencia al seleccionar el número de orden.")))
                << shown.join(u'\n').toStdString();
    }
}

// The member parameters read again after the consecutive moved on. Of a table of one row
// the screen's copy is the row the claim brought back: every column as a read after the
// commit finds it, with no read of its own. Where the claim advanced more than one row the
// table is read again, and a failed read is told ("Control") while the liquidation still
// commits.
TEST_P(MultiCustodyFirmRunTest, TheParametersAfterTheRunAreTheRowTheClaimLeft) {
    const auto shownRows = [](const Cursor& c) {
        QStringList out{c.columns().join(u',').toLower()};
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList cells;
            for (int k = 0; k < c.columnCount(); ++k) cells << c.value(r, k).toString();
            out << cells.join(u'|');
        }
        return out;
    };
    struct Case {
        const char* name;
        const char* member;
        bool secondRow;   // a second parameters row, claimed too: the table is read again (and fails)
    };
    for (const Case& c : {Case{"one row: the claim's", "100", false}, Case{"two rows: read again, its failure told", "101", true}}) {
        SCOPED_TRACE(c.name);
        if (c.secondRow) {
            resigned(c.member);
            custody(c.member);
            execAll("INSERT INTO asparamete SELECT * FROM asparamete");
        }
        payout(4, c.member);
        ForwardingConnection watched(conn());
        int reads = 0;
        const QRegularExpression reload(QStringLiteral("^SELECT \\* FROM asparamete$"));
        watched.afterStatement = [&](const QString& sql) { reads += reload.match(sql).hasMatch() ? 1 : 0; };
        if (c.secondRow) watched.failing = reload;
        const FirmRunOutcome out = run(watched).run();
        ASSERT_TRUE(out.committed) << shown.join(u'\n').toStdString();
        EXPECT_EQ(memberRow(c.member), QStringLiteral("L/AP-7/N/N"));
        if (c.secondRow) {
            ASSERT_GE(shown.size(), 2);
            EXPECT_EQ(shown[shown.size() - 2].section(u'\n', 0, 0),
                      QStringLiteral("Control|No se pudo leer la tabla de parámetros generales de clientes/asociados"));
        } else {
            EXPECT_EQ(reads, 0);
            Cursor stored;
            ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM asparamete"), {}, &stored));
            EXPECT_EQ(shownRows(ctx.cur_paramsocios), shownRows(stored));
            EXPECT_EQ(ctx.memberParameter(QStringLiteral("cconsliqui")), stored.value(0, QStringLiteral("cconsliqui")).toString().trimmed());
        }
        EXPECT_EQ(shown.last(), QString::fromUtf8("Mensaje del sistema|La operación se realizó con éxito."));
        EXPECT_CASH_INVARIANTS(conn());
        EXPECT_LIQUIDATION_INVARIANTS(conn());
    }
}

VELNOR_DB_TEST_SUITE(MultiCustodyFirmRunTest);
