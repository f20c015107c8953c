// A loan's payroll dates after a payment (upd_fec_prest) and the cut-off procedures it
// and the distribution ask, on both engines.
#include "AmountsFixture.h"
#include "ForwardingConnection.h"

#include "formas/cashdesk/amounts/LoanPayrollDates.h"
#include "formas/cashdesk/capture/DeskLineServices.h"
#include "formas/cashdesk/capture/LinePanel.h"
#include "schema/ServerCatalog.h"
#include "schema/cash/DeskLoanProcedures.h"
#include "services/ErrorLog.h"

#include <QFile>
#include <QTemporaryDir>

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
        // Worked out with the instalments and the top date read together, the dates are
        // those of the two reads.
        {
            Transaction t(conn());
            LoanDatesWrite each, together;
            ASSERT_TRUE(payrollDatesOf(conn(), "100", "OP1", posting(), &each, &why));
            ASSERT_TRUE(payrollDatesOf(conn(), "100", "OP1", posting(), &together, &why, true));
            EXPECT_EQ(together.loanColumns, each.loanColumns) << k.name;
            EXPECT_EQ(together.loanValues, each.loanValues) << k.name;
            EXPECT_EQ(together.transactionColumns, each.transactionColumns) << k.name;
            EXPECT_EQ(together.transactionValues, each.transactionValues) << k.name;
        }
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

// The instalments and the top date read together answer what the two procedures answer
// one by one: the instalments in their order, the top date from either table, only the
// member's and only applied ones, none without any.
TEST_P(DeskPayrollDatesTest, OneReadAnswersAsBothCutoffProcedures) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> items;   // member 100's instalments of OP1
        std::vector<std::tuple<const char*, const char*, const char*>> closed;   // member, status, cut-off
    };
    const std::vector<Case> cases = {
        {"nothing anywhere", {}, {}},
        {"only a closed payroll", {}, {{"100", "A", "15/02/2024"}}},
        {"instalments, no closed payroll", {{"P", "31/03/2024"}, {"A", "31/01/2024"}, {"U", "29/02/2024"}, {"T", "30/04/2024"}}, {}},
        {"the closed payroll later", {{"A", "31/01/2024"}, {"P", "31/03/2024"}}, {{"100", "U", "15/02/2024"}}},
        {"the instalments later", {{"U", "29/02/2024"}}, {{"100", "A", "15/02/2024"}}},
        {"another member's and unapplied closed rows", {{"P", "31/03/2024"}},
         {{"200", "A", "30/06/2024"}, {"100", "P", "31/05/2024"}}},
        {"no applied instalment", {{"P", "31/03/2024"}, {"T", "30/04/2024"}}, {}},
    };
    const auto dates = [](const Cursor& r) {
        QStringList out;
        for (int k = 0; k < r.rowCount(); ++k)
            out << r.value(k, "cstatuspla").toString().trimmed() + u' ' + r.value(k, "dfechacort").toDate().toString("dd/MM/yyyy");
        return out;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        exec("DELETE FROM plenvitran");
        exec("DELETE FROM plcierrepl");
        for (const auto& [status, cutoff] : k.items) addItem({status, d(cutoff), {}, {}, {}, dec("100")});
        for (const auto& [member, status, cutoff] : k.closed)
            exec("INSERT INTO plcierrepl (cidasociad, cnumoperac, dfechacort, cstatuspla) VALUES (?, 'OP1', ?, ?)",
                 {member, at(d(cutoff)), status});
        Cursor each, top;
        ASSERT_TRUE(ServerCatalog::instance().call(conn(), kLoanCutoffsProcedure, {"100", "OP1"}, &each));
        ASSERT_TRUE(ServerCatalog::instance().call(conn(), kTopCutoffProcedure, {"100", "OP1"}, &top));
        Cursor together;
        QDate topDate;
        QString why;
        ASSERT_TRUE(schema::cash::loanCutoffsAndTop(conn(), "100", "OP1", &together, &topDate, &why)) << why.toStdString();
        EXPECT_EQ(dates(together), dates(each));
        EXPECT_EQ(topDate, top.isEmpty() ? QDate() : top.value(0, "dfechacort").toDate());
    }
    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("plcierrepl"));
    Cursor rows;
    QDate topDate;
    QString why;
    EXPECT_FALSE(schema::cash::loanCutoffsAndTop(failing, "100", "OP1", &rows, &topDate, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("simulated"))) << why.toStdString();
}

// The next payment date: the line's cut-offs by the payment frequency (getnextcorte), or
// from the formalisation date (get_nextcorte2) when cusacortei is "N". A calendar payroll
// type tells the two apart: the month's end against the formalisation day (the 1st) after
// the real payment date 29/02/2024.
TEST_P(DeskPayrollDatesTest, TheNextDateFollowsTheLinesCutoffRule) {
    addItem({"A", d("29/02/2024"), {}, {}, {}, dec("100")});
    struct Case { const char* ccalcperio; const char* cusacortei; const char* next; };
    const Case cases[] = {
        {"S", "S", "30/03/2024"},
        {"S", "N", "30/03/2024"},
        {"N", "S", "31/03/2024"},
        {"N", "N", "29/03/2024"},
    };
    for (const Case& k : cases) {
        exec("UPDATE astipoplan SET ccalcperio = ?", {k.ccalcperio});
        setLine("cusacortei", QString::fromLatin1(k.cusacortei));
        ASSERT_TRUE(update(posting()));
        EXPECT_EQ(loanDates(), QStringList{QStringLiteral("29/02/2024/") + QLatin1String(k.next) + u'/'})
            << k.ccalcperio << k.cusacortei;
    }
}

// The posting hands over what its own reads hold (the member's payroll-type flag, the
// loan's cut-off rule): they decide the next date as the stored ones would (here they
// differ from the stored "S", "S"), and neither is read again.
TEST_P(DeskPayrollDatesTest, WhatThePostingReadAlreadyIsNotReadAgain) {
    addItem({"A", d("29/02/2024"), {}, {}, {}, dec("100")});
    struct Case { const char* name; bool calendar, rule; const char* next; };
    const Case cases[] = {
        {"both given", true, true, "29/03/2024"},
        {"the calendar given", true, false, "31/03/2024"},
        {"the rule given", false, true, "30/03/2024"},
        {"both read", false, false, "30/03/2024"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PayrollDatesContext ctx = posting();
        if (k.calendar) ctx.calendar = PayrollCalendar{QStringLiteral("N")};
        if (k.rule) ctx.loanRule = LoanCutoffRule{true, 30, d("01/01/2024")};
        ForwardingConnection recording(conn());
        QStringList sent;
        recording.afterStatement = [&](const QString& sql) { sent << sql; };
        {
            Transaction t(recording);
            ASSERT_TRUE(upd_fec_prest(recording, "100", "OP1", ctx, nullptr));
            ASSERT_TRUE(t.commit());
        }
        EXPECT_EQ(loanDates(), QStringList{QStringLiteral("29/02/2024/") + QLatin1String(k.next) + u'/'});
        EXPECT_EQ(sent.filter(QStringLiteral("astipoplan")).isEmpty(), k.calendar);
        EXPECT_EQ(sent.filter(QStringLiteral("crcodlinea")).isEmpty(), k.rule);
    }
}

// Whether an instalment is still pending, the dates cost the same statements: the
// instalments and the top date and the loan, or the instalments, the loan and its
// transactions. A receipt's count does not follow how many instalments its loans settle.
TEST_P(DeskPayrollDatesTest, BothBranchesSendAsManyStatements) {
    PayrollDatesContext ctx = posting();
    ctx.calendar = PayrollCalendar{QStringLiteral("S")};
    ctx.loanRule = LoanCutoffRule{false, 30, d("01/01/2024")};
    addItem({"A", d("31/01/2024"), {}, {}, {}, dec("100")});
    addItem({"A", d("29/02/2024"), {}, {}, {}, dec("100")});
    addItem({"P", d("31/03/2024"), {}, {}, {}, dec("100")});
    const auto sent = [&] {
        const qint64 before = conn().statementCount();
        EXPECT_TRUE(update(ctx));
        return conn().statementCount() - before;
    };
    const qint64 pending = sent();
    EXPECT_EQ(postingDates().last(), "/") << "a pending instalment: the loan transactions keep theirs";
    exec("UPDATE plenvitran SET cstatuspla = 'A'");
    const qint64 nonePending = sent();
    EXPECT_EQ(postingDates().last(), "31/03/2024/30/04/2024");
    EXPECT_EQ(pending, nonePending);
}

// Called by the capture (an advance finding the loan behind its applied payroll), the
// correction runs on the window's state as the line services fill it: the credit line's
// instalment mode, asked of the server, with the receipt's current line a cancellation
// moves the next payment date only; the loan transactions written are those of the
// window's last posting (10:30), none before the first; a mode that cannot be read
// stops the advance with its message and writes nothing.
TEST_P(DeskPayrollDatesTest, TheCaptureCorrectsTheDatesWithTheWindowsState) {
    using namespace cashdesk::capture;
    exec("INSERT INTO plcierrepl (cidasociad, cinstuasoc, ctipoplani, dfechacort, cnumoperac, cstatuspla)"
         " VALUES ('100', 'E1', '01', ?, 'OP1', 'A')",
         {at(d("31/01/2024"))});
    struct Case {
        const char* name;
        const char* deskSwitch;   // prp_ccuodevdes
        const char* lineMode;     // crcodlinea.ccuodevdes of L1
        int currentRow;           // of the receipt's lines: 0 a "0006" line, 1 a "0001" line
        bool posted;              // the window applied a receipt at 10:30
        const char* loan;
        const char* posting;      // the loan transaction of 10:30
    };
    const Case cases[] = {
        {"descending cancellation", "S", "S", 0, true, "15/01/2024/01/03/2024/", "/01/03/2024"},
        {"line not descending", "S", "N", 0, true, "31/01/2024/01/03/2024/", "31/01/2024/01/03/2024"},
        {"desk without the switch", "N", "S", 0, true, "31/01/2024/01/03/2024/", "31/01/2024/01/03/2024"},
        {"current line no cancellation", "S", "S", 1, true, "31/01/2024/01/03/2024/", "31/01/2024/01/03/2024"},
        {"no current line", "S", "S", -1, true, "31/01/2024/01/03/2024/", "31/01/2024/01/03/2024"},
        {"before the first posting", "S", "S", 0, false, "15/01/2024/01/03/2024/", "/"},
    };
    window::ReceiptCapture capture;
    for (const char* type : {"0006", "0001"}) {
        window::TransactionLine l = window::ReceiptCapture::deskLine(QDateTime(today, QTime(10, 0)));
        l.ctipotrans = QStringLiteral("Créditos");
        l.cdocumento = QStringLiteral("OP1");
        l.cproductos = QStringLiteral("L1");
        l.ccodtipabo = QString::fromLatin1(type);
        capture.cur_catransacc.push_back(l);
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        exec("UPDATE crprestamo SET dfepagreal = ?, dfeproxabo = ?, dfeprimabo = NULL",
             {at(d("15/01/2024")), at(d("29/02/2024"))});
        exec("UPDATE crregitran SET dfepagreal = NULL, dfeproxabo = NULL");
        setLine("ccuodevdes", QString::fromLatin1(k.lineMode));
        window::OpenDesk desk;
        desk.switches.prp_ccuodevdes = QString::fromLatin1(k.deskSwitch);
        DeskMember member;
        member.memberId = QStringLiteral("100");
        member.employer = QStringLiteral("E1");
        member.payrollType = QStringLiteral("01");
        if (k.posted) member.postingStamp = QDateTime(today, QTime(10, 30));
        DeskLineServices services(conn(), desk, member);
        LinePanel panel(capture, services.facts(), services.services());
        services.bind(&panel);
        services.followCurrentRow([&k] { return k.currentRow; });
        panel.linea_credito = QStringLiteral("L1");
        ASSERT_TRUE(panel.services.calcular_adelanto_cr(QStringLiteral("OP1"), 0).ok);
        EXPECT_EQ(loanDates(), QStringList{k.loan});
        EXPECT_EQ(postingDates(), (QStringList{"/", k.posting})) << "the 09:00 row is never the window's posting";
    }
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();

    // The instalment mode cannot be read: its message, and the loan as it was.
    exec("UPDATE crprestamo SET dfepagreal = ?, dfeproxabo = ?", {at(d("15/01/2024")), at(d("29/02/2024"))});
    const QString before = testdb::snapshot(conn());
    ServerCatalog::instance().addProcedure(QStringLiteral("USP_SEL_Cobros_ValidaCcuoDevDes"), [](const ServerCall& call) {
        if (call.message) *call.message = QStringLiteral("No se pudo leer la modalidad de cuota.");
        return false;
    });
    window::OpenDesk desk;
    desk.switches.prp_ccuodevdes = QStringLiteral("S");
    DeskMember member;
    member.memberId = QStringLiteral("100");
    member.employer = QStringLiteral("E1");
    DeskLineServices services(conn(), desk, member);
    LinePanel panel(capture, services.facts(), services.services());
    services.bind(&panel);
    panel.linea_credito = QStringLiteral("L1");
    const bool ok = panel.services.calcular_adelanto_cr(QStringLiteral("OP1"), 0).ok;
    schema::cash::registerDeskLoanProcedures(ServerCatalog::instance());
    EXPECT_FALSE(ok);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No se pudo leer la modalidad de cuota.")});
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// What the procedures may answer besides a date: no row at all, or a failure whose text
// becomes the step's message; the loan and the posting's rows are left as they were.
TEST_P(DeskPayrollDatesTest, TheProceduresAnswerNoRowOrFail) {
    const auto restore = [] { schema::cash::registerDeskLoanProcedures(ServerCatalog::instance()); };
    struct Case { const char* name; const char* pendingStatus; bool topFails, listFails; const char* message; };
    const Case cases[] = {
        {"pending, no row", "P", false, false, ""},
        {"none applied, no row", "T", false, false, ""},
        {"pending, the top fails", "P", true, false, "No se pudo leer el último corte."},
        {"none applied, the top fails", "T", true, false, "No se pudo leer el último corte."},
        {"the instalments fail", "T", false, true, "No se pudieron leer las planillas."},
    };
    addItem({"P", d("31/03/2024"), {}, {}, {}, dec("100")});
    for (const Case& k : cases) {
        exec("UPDATE plenvitran SET cstatuspla = ?", {k.pendingStatus});
        ServerCatalog::instance().addProcedure(kTopCutoffProcedure, [&k](const ServerCall& call) {
            if (!k.topFails) {
                if (call.out) call.out->reset({QStringLiteral("dfechacort")});
                return true;
            }
            if (call.message) *call.message = QString::fromUtf8("No se pudo leer el último corte.");
            return false;
        });
        if (k.listFails)
            ServerCatalog::instance().addProcedure(kLoanCutoffsProcedure, [](const ServerCall& call) {
                if (call.message) *call.message = QString::fromUtf8("No se pudieron leer las planillas.");
                return false;
            });
        const QString before = testdb::snapshot(conn());
        QString why;
        EXPECT_EQ(update(posting(), &why), !*k.message) << k.name;
        EXPECT_EQ(why, QString::fromUtf8(k.message)) << k.name;
        EXPECT_EQ(testdb::snapshot(conn()), before) << k.name;
        restore();
    }
    EXPECT_TRUE(dialogs.empty());
}

// A failed read of the member's payroll type is shown at once and leaves the step's
// message as it was; any later failed read gives the engine's text.
TEST_P(DeskPayrollDatesTest, FailedReads) {
    QTemporaryDir folder;
    errorlog::setPath(folder.filePath(QStringLiteral("errores.log")));
    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("astipoplan"));
    QString why = QStringLiteral("antes");
    {
        Transaction t(failing);
        EXPECT_FALSE(upd_fec_prest(failing, "100", "OP1", posting(), &why));
    }
    EXPECT_EQ(why, QStringLiteral("antes"));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Problemas al consultar la base de datos"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del Sistema"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    addItem({"A", d("29/02/2024"), {}, {}, {}, dec("100")});
    for (const char* table : {"crcodlinea", "plenvitran", "UPDATE crprestamo", "UPDATE crregitran"}) {
        failing.failing = QRegularExpression(QString::fromLatin1(table));
        why.clear();
        Transaction t(failing);
        EXPECT_FALSE(upd_fec_prest(failing, "100", "OP1", posting(), &why)) << table;
        EXPECT_TRUE(why.contains(QStringLiteral("simulated"))) << table << ": " << why.toStdString();
    }
    EXPECT_EQ(dialogs.count(), 1);
    QFile log(errorlog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("UPDATE crregitran")));
    errorlog::setPath({});
}

VELNOR_DB_TEST_SUITE(DeskPayrollDatesTest);
