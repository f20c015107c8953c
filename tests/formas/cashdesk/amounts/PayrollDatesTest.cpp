// A loan's payroll dates after a payment (upd_fec_prest) and the cut-off procedures it
// and the distribution ask, on both engines.
#include "AmountsFixture.h"

#include "formas/cashdesk/amounts/LoanPayrollDates.h"
#include "schema/ServerCatalog.h"
#include "schema/cash/DeskLoanProcedures.h"

using namespace cashdesk;

class DeskPayrollDatesTest : public AmountsFixture {
protected:
    void SetUp() override {
        AmountsFixture::SetUp();
        exec("INSERT INTO crregitran (cidasociad, cnumoperac, dfetransac, dfepagreal, dfeproxabo) VALUES"
             " ('100', 'OP1', ?, NULL, NULL), ('100', 'OP1', ?, NULL, NULL)",
             {QDateTime(today, QTime(10, 30)), QDateTime(today, QTime(9, 0))});
    }
    bool update(const PayrollDatesContext& ctx, QString* why = nullptr, const char* op = "OP1") {
        Transaction t(conn());
        const bool ok = upd_fec_prest(conn(), "100", op, ctx, why);
        EXPECT_TRUE(t.commit());
        return ok;
    }
    PayrollDatesContext posting() const {
        PayrollDatesContext ctx;
        ctx.postingStamp = QDateTime(today, QTime(10, 30));
        return ctx;
    }
    QStringList loanDates() { return rows("SELECT dfepagreal, dfeproxabo, dfeprimabo FROM crprestamo"); }
    QStringList postingDates() { return rows("SELECT dfepagreal, dfeproxabo FROM crregitran ORDER BY dfetransac"); }
};

TEST_P(DeskPayrollDatesTest, BranchesByThePendingInstalment) {
    struct Case { const char* name; std::vector<std::pair<const char*, const char*>> items; const char* loan; const char* posted; };
    const std::vector<Case> cases = {
        // A pending instalment: the latest applied date; the loan transactions keep theirs.
        {"pending", {{"A", "31/01/2024"}, {"A", "29/02/2024"}, {"P", "31/03/2024"}}, "29/02/2024/30/03/2024/", "/"},
        // None pending: the third of three applied instalments.
        {"applied", {{"A", "31/12/2023"}, {"A", "31/01/2024"}, {"U", "29/02/2024"}, {"T", "31/03/2024"}},
         "29/02/2024/30/03/2024/", "29/02/2024/30/03/2024"},
        // No instalment at all: the closed payroll's date, the posting's rows too.
        {"closed", {}, "15/02/2024/16/03/2024/", "15/02/2024/16/03/2024"},
    };
    for (const Case& k : cases) {
        exec("DELETE FROM plenvitran");
        exec("DELETE FROM plcierrepl");
        exec("UPDATE crprestamo SET dfepagreal = NULL, dfeproxabo = NULL");
        exec("UPDATE crregitran SET dfepagreal = NULL, dfeproxabo = NULL");
        for (const auto& [status, cutoff] : k.items) addItem({status, d(cutoff), {}, {}, {}, dec("100")});
        if (k.items.empty())
            exec("INSERT INTO plcierrepl (cidasociad, cnumoperac, dfechacort, cstatuspla) VALUES ('100', 'OP1', ?, 'A')",
                 {at(d("15/02/2024"))});
        QString why;
        ASSERT_TRUE(update(posting(), &why)) << k.name << why.toStdString();
        EXPECT_EQ(loanDates(), QStringList{k.loan}) << k.name;
        EXPECT_EQ(postingDates(), (QStringList{"/", k.posted})) << k.name << ": only the current posting's row";
    }
}

TEST_P(DeskPayrollDatesTest, WhatIsWrittenByTheWindowsState) {
    addItem({"A", d("29/02/2024"), {}, {}, {}, dec("100")});
    struct Case { const char* client; const char* bita; bool abonodesc; const char* lineType; const char* loan; const char* posted; };
    const Case cases[] = {
        {"", "S", false, "0001", "31/01/2024/30/03/2024/", "29/02/2024/30/03/2024"},
        {"", "N", true, "0006", "31/01/2024/30/03/2024/", "/30/03/2024"},
        {"0010", "N", false, "0001", "29/02/2024/30/03/2024/29/02/2024", "29/02/2024/30/03/2024"},
        {"0011", "S", false, "0001", "31/01/2024/30/03/2024/29/02/2024", "29/02/2024/30/03/2024"},
        {"0010", "N", true, "0006", "31/01/2024/30/03/2024/", "/30/03/2024"},
    };
    for (const Case& k : cases) {
        exec("UPDATE crprestamo SET dfepagreal = ?, dfeproxabo = NULL, dfeprimabo = NULL", {at(d("31/01/2024"))});
        exec("UPDATE crregitran SET dfepagreal = NULL, dfeproxabo = NULL");
        globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(k.client);
        PayrollDatesContext ctx = posting();
        ctx.existebitaasoc = QString::fromLatin1(k.bita);
        ctx.abonodesc = k.abonodesc;
        ctx.currentLineType = QString::fromLatin1(k.lineType);
        ASSERT_TRUE(update(ctx));
        EXPECT_EQ(loanDates(), QStringList{k.loan}) << k.client << k.bita << k.lineType;
        EXPECT_EQ(postingDates().last(), k.posted) << k.client << k.bita << k.lineType;
    }
}

TEST_P(DeskPayrollDatesTest, NothingToWriteAndFailures) {
    const QString before = testdb::snapshot(conn());
    EXPECT_TRUE(update(posting())) << "no applied date anywhere";
    EXPECT_EQ(testdb::snapshot(conn()), before);
    QString why;
    EXPECT_FALSE(update(posting(), &why, "OP9"));
    EXPECT_EQ(why, QString::fromUtf8("No se encontró la operación OP9."));
    EXPECT_FALSE(upd_fec_prest(conn(), "100", "OP1", posting(), &why)) << "outside a transaction";
    EXPECT_FALSE(why.isEmpty());
    ServerCatalog::instance().remove(kLoanCutoffsProcedure);
    EXPECT_FALSE(update(posting(), &why));
    schema::cash::registerDeskLoanProcedures(ServerCatalog::instance());
    EXPECT_TRUE(dialogs.empty());
}

TEST_P(DeskPayrollDatesTest, CutoffProcedures) {
    addItem({"A", d("31/01/2024"), {}, {}, {}, dec("100")});
    addItem({"P", d("31/03/2024"), {}, {}, {}, dec("100")});
    addItem({"U", d("29/02/2024"), {}, {}, {}, dec("100")});
    exec("INSERT INTO plcierrepl (cidasociad, cnumoperac, dfechacort, cstatuspla) VALUES ('200', 'OP1', ?, 'A')", {at(d("15/02/2024"))});
    const auto call = [&](const char* name, const Params& args) {
        Cursor r;
        EXPECT_TRUE(ServerCatalog::instance().call(conn(), QString::fromLatin1(name), args, &r)) << name;
        QStringList out;
        for (int k = 0; k < r.rowCount(); ++k) {
            QStringList values;
            for (int c = 0; c < r.columnCount(); ++c)
                values << (r.value(k, c).isDate() ? r.value(k, c).toDate().toString("dd/MM/yyyy") : r.value(k, c).toString().trimmed());
            out << values.join(u' ');
        }
        return out;
    };
    // Applied "A" only, both tables, any member of the operation.
    EXPECT_EQ(call("USP_Sel_Cajas_MaxFechaCortePla_Filter", {"OP1"}), QStringList{"15/02/2024"});
    EXPECT_EQ(call("USP_Sel_Cajas_MaxFechaCortePla_Filter", {"OP9"}), QStringList{}) << "an unknown operation";
    exec("DELETE FROM plcierrepl");
    exec("DELETE FROM plenvitran WHERE cstatuspla = 'A'");
    EXPECT_EQ(call("USP_Sel_Cajas_MaxFechaCortePla_Filter", {"OP1"}), QStringList{"31/01/2024"}) << "the real payment date";
    EXPECT_EQ(call("USP_Sel_Cajas_TopFechaCortePla_Filter", {"100", "OP1"}), QStringList{"29/02/2024"});
    EXPECT_EQ(call("USP_Sel_Cajas_TopFechaCortePla_Filter", {"200", "OP1"}), QStringList{""});
    addItem({"A", d("31/12/2023"), {}, {}, {}, dec("100")});
    EXPECT_EQ(call("USP_Sel_Cajas_FechaPlaCredAsoc_Filter", {"100", "OP1"}),
              (QStringList{"A 31/12/2023", "U 29/02/2024", "P 31/03/2024"}));
    Cursor r;
    EXPECT_FALSE(ServerCatalog::instance().call(conn(), "USP_Sel_Cajas_FechaPlaCredAsoc_Filter", {"100"}, &r));
}

VELNOR_DB_TEST_SUITE(DeskPayrollDatesTest);
