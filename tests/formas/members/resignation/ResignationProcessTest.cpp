// The resignation process on both engines: the rows it writes, per client, what it refuses
// before writing, and that every failure inside its transaction leaves nothing behind.
#include "ResignationFixture.h"

#include "ForwardingConnection.h"
#include "PdfRecorder.h"
#include "clases/print/DigitalArchive.h"
#include "formas/members/resignation/ResignationProcess.h"
#include "formas/members/resignation/ResignationVoucher.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace members::resignation;

namespace {

// What one run of the process looks like from outside: the result it returned, plus what the
// callbacks set up in resign() recorded while it ran. voucherInsideTransaction also stays false
// when no voucher was asked for, so it means something only next to the vouchers count; the first
// test reads both and expects one voucher and false.
struct ResignationRun {
    ResignationResult result;
    int vouchers = 0;
    bool voucherInsideTransaction = false;
    int observationsShown = 0;
};

}  // namespace

// Drives ResignationProcess directly, without a screen. The connection, the sample rows and the
// recorded dialogs are inherited, and this class adds an error log per test: googletest builds a
// new fixture object for each test, so each one gets a new logDir.
class ResignationProcessTest : public ResignationTest {
protected:
    QTemporaryDir logDir;
    void SetUp() override {
        ResignationTest::SetUp();
        // The log path is a process-wide setting, so it is pointed at this test's own directory.
        // AFailedPolicyCheckIsLoggedAndSkipped reads the whole file back and must not find
        // statements logged by another test.
        errorlog::setPath(logDir.filePath(QStringLiteral("errores.log")));
    }
    void TearDown() override {
        // googletest destroys the fixture, and with it logDir, only after TearDown. Clearing the
        // path here keeps the log from pointing into a directory that is about to be removed.
        errorlog::setPath({});
        ResignationTest::TearDown();
    }

    // Runs the process on the connection it is given, which lets a test pass a
    // ForwardingConnection that fails or records statements while conn() still reads the real
    // database. The callbacks capture run and c by reference, which holds because the process is
    // called and finished inside this function.
    ResignationRun resign(Connection& c, const ResignationSwitches& sw = {}, const ResignationChoice& ch = plainChoice(),
               const ResignationMember& m = member100()) {
        ResignationRun run;
        ResignationQuestions q;
        q.printVoucher = [&](const VoucherData& data) {
            ++run.vouchers;
            // The question goes to the connection the process itself works on, at the moment the
            // voucher is requested. Asking after the run would prove nothing, since the
            // transaction is over by then in either order.
            run.voucherInsideTransaction = c.inTransaction();
            EXPECT_EQ(data.consecutive, run.result.consecutive.isEmpty() ? data.consecutive : run.result.consecutive);
        };
        q.showObservations = [&] { ++run.observationsShown; };
        ResignationProcess p(c, sw, q);
        run.result = p.run(m, ch);
        return run;
    }
    // Shorthand for the common case of member 100 on the fixture's own connection. Tests that need
    // another connection or another member call the longer form.
    ResignationRun resign(const ResignationSwitches& sw = {}, const ResignationChoice& ch = plainChoice()) { return resign(conn(), sw, ch); }
};

TEST_P(ResignationProcessTest, FirstResignationMarksTheMemberRecordsItAndFreezesTheEmployersProducts) {
    // The working date is set one day after the resignation date, 20 December, so the checks below
    // can tell which of the two went into a column. The record's dfechacrea and dfecharenu must
    // show the 20th, while the freeze date in dededucaso must show the 21st.
    globalsForUpdate().vpbdfechahoy = QDate(2026, 12, 21);
    const ResignationRun run = resign();
    // A failed run prints the dialogs it raised, because the message shown to the user is the
    // quickest clue to which step refused. ASSERT stops the test here, since the row checks below
    // would only add noise.
    ASSERT_TRUE(run.result.done) << dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(run.result.consecutive, QStringLiteral("1"));
    EXPECT_EQ(dialogs.last().text, ResignationProcess::successMessage());
    EXPECT_EQ(run.vouchers, 1);
    EXPECT_FALSE(run.voucherInsideTransaction) << "the voucher comes after the commit";

    Cursor m;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT cestasocio, ccondlabor, ccondasoci, cformapago, ccodigomot, dfechasali,"
                                           " dfecharenu, dfechultsa FROM asmaestras WHERE cidasociad = '100'"), {}, &m));
    EXPECT_EQ(m.value(0, "cestasocio").toString(), QStringLiteral("R"));
    EXPECT_EQ(m.value(0, "ccondlabor").toString(), QStringLiteral("RE"));
    EXPECT_EQ(m.value(0, "ccondasoci").toString(), QStringLiteral("I"));
    EXPECT_EQ(m.value(0, "cformapago").toString(), QStringLiteral("CA"));
    EXPECT_EQ(m.value(0, "ccodigomot").toString(), QStringLiteral("01"));
    // The exit date is emptied in the master, while the new ascopaliqu row checked further down
    // holds 2025-12-01. After the resignation that row is where the old date lives on, so the
    // value has to be picked up before the master is updated.
    EXPECT_TRUE(m.value(0, "dfechasali").isNull());
    EXPECT_EQ(m.value(0, "dfecharenu").toDate(), QDate(2026, 12, 20));
    EXPECT_TRUE(m.value(0, "dfechultsa").isNull()) << "only client 0233 sets the last exit date";

    Cursor r;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM ascopaliqu WHERE cidasociad = '100'"), {}, &r));
    // Exactly one row per resignation. It pairs the condition before with the one after: ccodcon1
    // is AC and ccodcon2 is RE, the same RE that the master now has in ccondlabor.
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, "cconsectut").toInt(), 1);
    EXPECT_EQ(r.value(0, "cstaliquid").toString(), QStringLiteral("RE"));
    EXPECT_EQ(r.value(0, "canocierp").toString(), QStringLiteral("2026"));
    EXPECT_EQ(r.value(0, "nmontoliq").toDecimal(), Decimal(0));
    EXPECT_EQ(r.value(0, "ccodcon1").toString(), QStringLiteral("AC"));
    EXPECT_EQ(r.value(0, "ccodcon2").toString(), QStringLiteral("RE"));
    EXPECT_EQ(r.value(0, "creversada").toString(), QStringLiteral("N"));
    EXPECT_TRUE(r.value(0, "dfechareve").isNull());
    EXPECT_EQ(r.value(0, "ccodigomot").toString(), QStringLiteral("01"));
    EXPECT_EQ(r.value(0, "dfechacrea").toDate(), QDate(2026, 12, 20));
    EXPECT_EQ(r.value(0, "dfecharenu").toDate(), QDate(2026, 12, 20));
    EXPECT_EQ(r.value(0, "dfechainga").toDate(), QDate(2020, 1, 15));
    EXPECT_TRUE(r.value(0, "dfechaingc").isNull()) << "a null entry into the employer stays null";
    EXPECT_EQ(r.value(0, "dfechasali").toDate(), QDate(2025, 12, 1)) << "the exit date he had before";
    EXPECT_EQ(r.value(0, "ccodigousu").toString(), QStringLiteral("ANA"));
    EXPECT_EQ(r.value(0, "cobservaci").toString(), QString());

    // rows() joins columns with a slash and rows with a blank. Product 0001 therefore reads as
    // frozen, S, with type N, and product 0002 as untouched: N, and nothing after the last slash
    // because its type is empty. The sort column is given so that the string does not depend on
    // the order the engine returns.
    EXPECT_EQ(rows(QStringLiteral("dededucaso"), QStringLiteral("ccoddeducc, cprodconge, ctipoconge"), QStringLiteral("ccoddeducc")),
              QStringLiteral("0001/S/N 0002/N/"));
    Cursor frozen;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT dfechconge FROM dededucaso WHERE ccoddeducc = '0001'"), {}, &frozen));
    // Only the date part is compared. The column also carries the time at which the test ran,
    // which no fixed value could match.
    EXPECT_EQ(frozen.value(0, 0).toDateTime().date(), QDate(2026, 12, 21)) << "the working date with the time of day";
}

TEST_P(ResignationProcessTest, TheNumberFollowsTheHighestResignationAsAnIntegerApartFromLiquidations) {
    // Nine resignations and a liquidation numbered 10 by the liquidation counter: the next
    // resignation is 10 too, under its own kind.
    for (int n = 1; n <= 9; ++n)
        insert(QStringLiteral("ascopaliqu"), {{"cidasociad", "100"}, {"cconsectut", n}, {"cstaliquid", "RE"}});
    // Both rows numbered 10 can exist for one member because the key of ascopaliqu includes the
    // kind, cstaliquid. If the process took its maximum over both kinds, this row would push the
    // result to 11.
    insert(QStringLiteral("ascopaliqu"), {{"cidasociad", "100"}, {"cconsectut", 10}, {"cstaliquid", "LF"}});
    // Numbers are counted per member. Were this row of member 200 included in the maximum, member
    // 100 would be given 41 instead of 10.
    insert(QStringLiteral("ascopaliqu"), {{"cidasociad", "200"}, {"cconsectut", 40}, {"cstaliquid", "RE"}});
    const ResignationRun run = resign();
    ASSERT_TRUE(run.result.done) << dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(run.result.consecutive, QStringLiteral("10"));
    EXPECT_EQ(rows(QStringLiteral("ascopaliqu WHERE cidasociad = '100' AND cconsectut = 10"), QStringLiteral("cstaliquid")),
              QStringLiteral("LF RE"));
}

TEST_P(ResignationProcessTest, AnEmployerWithoutResignationRulesFreezesNothing) {
    addMember(QStringLiteral("300"), QStringLiteral("E2"));
    // The product has the code 0001, the very one that is frozen for member 100 in the first test.
    // That it stays N here shows that the rules are looked up by employer and not by product code
    // alone.
    insert(QStringLiteral("dededucaso"), {{"cidasociad", "300"}, {"ccoddeducc", "0001"}, {"cnumdeducc", "1"}, {"cprodconge", "N"}});
    // Only the id and the employer are replaced in the sample member; the rest still describes
    // member 100. The employer decides which freezing rules apply, so cinstuasoc has to agree with
    // the row added above.
    ResignationMember m = member100();
    m.cidasociad = QStringLiteral("300");
    m.cinstuasoc = QStringLiteral("E2");
    const ResignationRun run = resign(conn(), {}, plainChoice(), m);
    ASSERT_TRUE(run.result.done);
    EXPECT_EQ(rows(QStringLiteral("dededucaso"), QStringLiteral("cidasociad, ccoddeducc, cprodconge"), QStringLiteral("cidasociad")),
              QStringLiteral("100/0001/N 100/0002/N 300/0001/N"));
}

// What each client's variant adds to the same resignation.
TEST_P(ResignationProcessTest, ClientVariants) {
    // One variant: prepare adds rows, switches, choices or dialog answers on top of the plain
    // resignation, and check reads the database and the dialogs after the run. Both are closures
    // on the fixture, so they share its connection with the loop below.
    struct Case {
        const char* name;
        const char* client;
        std::function<void(ResignationSwitches&, ResignationChoice&)> prepare;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"0233: the shares go inactive and the last exit date is the resignation date", "0233",
         [this](ResignationSwitches&, ResignationChoice&) {
             insert(QStringLiteral("asacciones"), {{"cidasociad", "100"}, {"cnumaccion", "A1"}, {"cestatusac", "A"}});
             insert(QStringLiteral("asacciones"), {{"cidasociad", "100"}, {"cnumaccion", "A2"}, {"cestatusac", "A"}});
             // A share of another member stands beside the two of member 100. The expected A1/I
             // A2/I B1/A shows the update is limited to the member who resigns.
             insert(QStringLiteral("asacciones"), {{"cidasociad", "200"}, {"cnumaccion", "B1"}, {"cestatusac", "A"}});
         },
         [this] {
             EXPECT_EQ(rows(QStringLiteral("asacciones"), QStringLiteral("cnumaccion, cestatusac"), QStringLiteral("cnumaccion")),
                       QStringLiteral("A1/I A2/I B1/A"));
             EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfechultsa FROM asmaestras WHERE cidasociad = '100'")).toDate(),
                       QDate(2026, 12, 20));
         }},
        {"0379: a payment date left empty after Yes is null", "0379",
         [this](ResignationSwitches& sw, ResignationChoice&) {
             sw.prp_fechpagoliquidacion = true;
             // The loop empties dfecpagliq before each case, so a null afterwards would prove
             // nothing by itself. Storing a date first shows that answering Yes overwrites the old
             // value with null and does not merely leave the column alone.
             ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET dfecpagliq = ? WHERE cidasociad = '100'"),
                                       {QDateTime(QDate(2026, 1, 1), QTime(0, 0))}));
             dialogs.answer(Dialogs::Yes);
         },
         [this] {
             EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT dfecpagliq FROM asmaestras WHERE cidasociad = '100'")).isNull());
             EXPECT_EQ(dialogs.shown().front().message.text,
                       QStringLiteral("No se ha registrado la fecha de pago de liquidación. ¿Desea continuar?"));
         }},
        {"0379: a typed payment date is written", "0379",
         [](ResignationSwitches& sw, ResignationChoice& ch) {
             sw.prp_fechpagoliquidacion = true;
             ch.paymentDate = QDate(2027, 1, 31);
         },
         [this] {
             EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfecpagliq FROM asmaestras WHERE cidasociad = '100'")).toDate(),
                       QDate(2027, 1, 31));
         }},
        {"0272: the observation of a reason that allows one is recorded", "0272",
         [](ResignationSwitches&, ResignationChoice& ch) {
             ch.hasObservationPage = true;
             ch.observationEnabled = true;
             ch.ccodigomot = QStringLiteral("02");
             // The text ends in two blanks and the check expects it without them, so trailing
             // blanks are cut before the observation is stored.
             ch.observation = QStringLiteral("Se traslada a otra ciudad  ");
         },
         [this] {
             EXPECT_EQ(rows(QStringLiteral("ascopaliqu"), QStringLiteral("ccodigomot, cobservaci")),
                       QStringLiteral("02/Se traslada a otra ciudad"));
         }},
        {"0272: a reason without observations asks nothing and records an empty one", "0272",
         [](ResignationSwitches&, ResignationChoice& ch) { ch.hasObservationPage = true; },
         [this] {
             // The query needs no WHERE clause because the loop has emptied ascopaliqu, leaving
             // this run's row as the only one.
             EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cobservaci FROM ascopaliqu")).toString(), QString());
             EXPECT_FALSE(dialogs.anyContains(QStringLiteral("permite ingresar observaciones")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM ascopaliqu")));
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM asacciones")));
        // Each case resigns the same member, and the process refuses one whose cestasocio is
        // already R. Without this reset the second case would be turned away. The two dates are
        // cleared as well, so that a value written for one client is not taken for the work of the
        // next.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET cestasocio = '', dfechultsa = NULL, dfecpagliq = NULL")));
        dialogs.clear();
        client(c.client);
        ResignationSwitches sw;
        ResignationChoice ch = plainChoice();
        // prepare comes after the dialogs are cleared and the client is set, so the answers it
        // queues and the rows it inserts are still there when the process starts.
        c.prepare(sw, ch);
        const ResignationRun run = resign(sw, ch);
        EXPECT_TRUE(run.result.done) << dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        c.check();
    }
}

// Client 0101 writes the member-master log when the installation has the procedure; its
// failure is told and the resignation still stands.
TEST_P(ResignationProcessTest, TheProcessLogOfClient0101) {
    client("0101");
    const QString name = QStringLiteral("Usp_Ins_Maestro_InsertaProcesoBitacora");
    ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE test_bitacora (cidasociad VARCHAR(20), cproceso VARCHAR(2),"
                                           " cusuario VARCHAR(20))")));
    bool failLog = false;
    // Registers a handler that plays the server procedure. It captures failLog by reference, so
    // switching the flag later changes what the same handler does in the second run without
    // registering it again.
    ServerCatalog::instance().addProcedure(name, [&](const ServerCall& call) {
        if (!call.conn.exec(QStringLiteral("INSERT INTO test_bitacora VALUES (?, ?, ?)"),
                            {call.args.at(0), call.args.at(1), call.args.at(2)}))
            return false;
        // The row is already inserted when this statement fails. That gives the process something
        // to undo, and the empty test_bitacora checked afterwards means a rollback of the log, not
        // a log that was never begun.
        if (failLog) return call.conn.exec(QStringLiteral("SELECT * FROM no_such_table"));
        return true;
    });
    const ResignationRun first = resign();
    EXPECT_TRUE(first.result.done);
    EXPECT_EQ(rows(QStringLiteral("test_bitacora"), QStringLiteral("cidasociad, cproceso, cusuario")), QStringLiteral("100/2/ANA"));

    // The first run left the member as R, which would refuse the next one, so the state is put
    // back by hand. The ascopaliqu row of the first run stays, which is why the second resignation
    // is numbered 2.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET cestasocio = ''")));
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM test_bitacora")));
    failLog = true;
    dialogs.clear();
    const ResignationRun second = resign();
    // The catalog is a single shared instance and the handler refers to locals of this test, so it
    // must be gone before the test returns. Its removal also prepares the last run, in which the
    // installation has no such procedure.
    ServerCatalog::instance().remove(name);
    EXPECT_TRUE(second.result.done);
    EXPECT_EQ(second.result.consecutive, QStringLiteral("2"));
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("Inconsistencia generada al ingresar datos en bitacora.")));
    EXPECT_EQ(rows(QStringLiteral("test_bitacora"), QStringLiteral("cidasociad")), QString()) << "the failed log is undone alone";

    dialogs.clear();
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET cestasocio = ''")));
    EXPECT_TRUE(resign().result.done) << "without the procedure the log is skipped";
    EXPECT_FALSE(dialogs.anyContains(QStringLiteral("bitacora")));
}

// A failure at each statement inside the transaction leaves the database as it was, with
// its message and then the cancellation.
TEST_P(ResignationProcessTest, AFailureAtEachWriteLeavesNothingBehind) {
    // Client 0233 is the one whose resignation also updates asacciones and sets dfechultsa. For
    // another client those two statements would not be sent, and the cases that make them fail
    // would have nothing to act on.
    client("0233");
    insert(QStringLiteral("asacciones"), {{"cidasociad", "100"}, {"cnumaccion", "A1"}, {"cestatusac", "A"}});
    // The statement is a regular expression matched against the SQL being sent. Its anchor and the
    // first column named tell the two updates of asmaestras apart, dfechasali in one and
    // dfechultsa in the other. cancelled is false for the shares, whose own message is the last
    // one shown.
    struct Case {
        const char* statement;
        QString ownMessage;   // shown before the cancellation (empty: none)
        bool cancelled = true;
    };
    const QString freezing = QStringLiteral("Hubo problemas intentando bloquear los productos del asociado, por favor"
                                            " comuniquese con su proveedor.");
    const std::vector<Case> cases = {
        {"^UPDATE asacciones", QStringLiteral("Inconsistencia al actualizar las acciones del asociado."), false},
        {"^SELECT cfinperpre", {}},
        {"^UPDATE asmaestras SET dfechasali", {}},
        {"^SELECT MAX\\(cconsectut\\)", {}},
        {"^INSERT INTO ascopaliqu", {}},
        {"^UPDATE asmaestras SET dfechultsa", {}},
        {"^UPDATE dededucaso", freezing},
        {"^COMMIT", {}},
    };
    // One snapshot serves all the cases, because each of them must put the database back exactly.
    // Rows left by one case would also make the later comparisons fail, so the first failing case
    // is the one to look at.
    const QString before = testdb::snapshot(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        dialogs.clear();
        ForwardingConnection failing(conn());
        failing.failing = QRegularExpression(QString::fromLatin1(c.statement));
        const ResignationRun run = resign(failing);
        EXPECT_FALSE(run.result.done);
        EXPECT_EQ(run.vouchers, 0);
        // This asks the real connection, not the wrapper. It matters most for the COMMIT case:
        // when the commit fails the transaction is still open underneath, and the process has to
        // roll it back itself.
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // The expected dialogs are built in the order the user meets them. A failed freeze gives
        // three: the confirmation, the freezing message and the cancellation. A failed COMMIT
        // gives two, having no message of its own, and a failed share update gives two, having no
        // cancellation.
        QStringList expected{QStringLiteral("Realmente desea realizar el proceso")};
        if (!c.ownMessage.isEmpty()) expected << c.ownMessage;
        if (c.cancelled) expected << ResignationProcess::canceledMessage();
        EXPECT_EQ(dialogs.texts(), expected);
    }
}

// Every refusal and No before the transaction: nothing is written, and what the user saw.
TEST_P(ResignationProcessTest, RefusalsAndNoAnswersBeforeTheTransaction) {
    // prepare also receives the wrapper, so a case can make a query fail as well as change
    // switches, choices or answers. An entry of texts that begins with an asterisk has to be
    // contained in the dialog; the others must match it whole.
    struct Case {
        const char* name;
        std::function<void(ResignationSwitches&, ResignationChoice&, ForwardingConnection&)> prepare;
        QStringList texts;
        int observationsShown = 0;
    };
    const QString payment = QStringLiteral("No se ha registrado la fecha de pago de liquidación. ¿Desea continuar?");
    const QString really = QStringLiteral("Realmente desea realizar el proceso");
    const QString observation = QStringLiteral("Este motivo de renuncia permite ingresar observaciones, ¿Desea ingresar"
                                               " alguna observación a la renuncia?");
    const std::vector<Case> cases = {
        {"No to the missing payment date",
         [this](ResignationSwitches& sw, ResignationChoice&, ForwardingConnection&) {
             sw.prp_fechpagoliquidacion = true;
             dialogs.answer(Dialogs::No);
         },
         {payment}},
        {"the certificates cannot be counted",
         [](ResignationSwitches&, ResignationChoice&, ForwardingConnection& f) {
             f.failing = QRegularExpression(QStringLiteral("FROM ivcerdeppl"));
         },
         {QStringLiteral("*no such table: simulated")}},
        {"no labour condition after the exit",
         [](ResignationSwitches&, ResignationChoice& ch, ForwardingConnection&) { ch.ccondlabor.clear(); },
         {QStringLiteral("Debe definir la condición laboral para poder realizar la renuncia.")}},
        {"No to the confirmation",
         [this](ResignationSwitches&, ResignationChoice&, ForwardingConnection&) { dialogs.answer(Dialogs::No); },
         {really}},
        {"Yes to typing an observation shows its page",
         [this](ResignationSwitches&, ResignationChoice& ch, ForwardingConnection&) {
             ch.hasObservationPage = ch.observationEnabled = true;
             // The first Yes answers the confirmation and the second the offer to type an
             // observation. Accepting that offer ends the run without writing, because the user
             // still has to fill in the page and start the process again.
             dialogs.answer(Dialogs::Yes);
             dialogs.answer(Dialogs::Yes);
         },
         {really, observation}, 1},
    };
    const QString before = testdb::snapshot(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        ForwardingConnection f(conn());
        ResignationSwitches sw;
        ResignationChoice ch = plainChoice();
        c.prepare(sw, ch, f);
        const ResignationRun run = resign(f, sw, ch);
        EXPECT_FALSE(run.result.done);
        EXPECT_FALSE(run.result.written);
        EXPECT_EQ(run.observationsShown, c.observationsShown);
        EXPECT_EQ(testdb::snapshot(conn()), before);
        const QStringList texts = dialogs.texts();
        // The sizes are asserted before the loop because it indexes both lists by the same i, and
        // a missing dialog would lead it past the end of the shorter one.
        ASSERT_EQ(texts.size(), c.texts.size()) << texts.join(QStringLiteral(" | ")).toStdString();
        for (int i = 0; i < texts.size(); ++i) {
            if (c.texts[i].startsWith(u'*')) EXPECT_TRUE(texts[i].contains(c.texts[i].mid(1))) << texts[i].toStdString();
            else EXPECT_EQ(texts[i], c.texts[i]);
        }
    }
}

TEST_P(ResignationProcessTest, PoliciesAndCertificatesOnlyWarn) {
    // Listing product 0002 in asprodliq makes it count as a policy, and the member already has
    // that deduction. WithoutPolicyProductsTheQuotasAreNotSummed covers the opposite case, where
    // no product is listed.
    insert(QStringLiteral("asprodliq"), {{"ccoddeducc", "0002"}});
    insert(QStringLiteral("ivcerdeppl"), {{"cidasociad", "100"}, {"cnuminvers", "C-1"}, {"cestinvers", "P"},
                                          {"ccuepuesto", "1-01"}, {"ccodmoneda", "001"},
                                          {"dfechinver", QDateTime(QDate(2026, 1, 5), QTime(0, 0))}});
    const ResignationRun run = resign();
    EXPECT_TRUE(run.result.done);
    // The two warnings come first, the policies and then the certificates, and at least the
    // confirmation follows them. The bound protects the indexed reads below.
    ASSERT_GE(dialogs.count(), 3);
    EXPECT_EQ(dialogs.shown()[0].message.text, QStringLiteral("El asociado que va a liquidar tiene pólizas activas"));
    EXPECT_EQ(dialogs.shown()[1].message.text,
              QStringLiteral("Existen certificados de depósito a plazo activos\rpara este Cliente/Asociado."));
    EXPECT_EQ(dialogs.shown()[1].message.title, QStringLiteral("Informando"));
}

// A policy check that cannot run is told without a title, its statement goes to the error
// log, and the resignation goes on.
TEST_P(ResignationProcessTest, AFailedPolicyCheckIsLoggedAndSkipped) {
    ForwardingConnection f(conn());
    // Only the query for the policy products fails; the rest passes through to the real database.
    // The run can therefore finish and show that this check is not a condition for resigning.
    f.failing = QRegularExpression(QStringLiteral("^SELECT ccoddeducc FROM asprodliq"));
    EXPECT_TRUE(resign(f).result.done);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.shown().front().message.text, QStringLiteral("Inconsistencias presentadas en la conexión a la base de datos"));
    EXPECT_EQ(dialogs.shown().front().message.title, QString());
    QFile log(errorlog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains(QStringLiteral("SELECT ccoddeducc FROM asprodliq"))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("asfprenunc")));
}

TEST_P(ResignationProcessTest, WithoutPolicyProductsTheQuotasAreNotSummed) {
    ForwardingConnection watched(conn());
    QStringList sent;
    // The hook collects the text of the statements as they go through the wrapper. That is the way
    // to see that the quota query was not sent at all, which the stored rows could not reveal.
    watched.afterStatement = [&](const QString& sql) { sent << sql; };
    EXPECT_TRUE(resign(watched).result.done);
    EXPECT_FALSE(sent.join(u'\n').contains(QStringLiteral("SUM(d.nmtocuotas)")));
    EXPECT_FALSE(dialogs.anyContains(QStringLiteral("pólizas")));
}

// A member who left already is refused inside the transaction: of two workstations that
// loaded him, the second writes nothing.
TEST_P(ResignationProcessTest, AMemberWhoLeftCannotResignAgain) {
    // A second connection to the same database plays the other workstation. Both runs are handed
    // the same member100() value, so the second refusal must come from the state read in the
    // database and not from what was loaded beforehand.
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    EXPECT_TRUE(resign(*other).result.done);
    const QString afterFirst = testdb::snapshot(conn());
    dialogs.clear();
    const ResignationRun second = resign();
    EXPECT_FALSE(second.result.done);
    // The confirmation is still asked before the refusal, because the state is checked only once
    // the transaction has begun.
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Realmente desea realizar el proceso"),
                                            ResignationProcess::alreadyGoneMessage(), ResignationProcess::canceledMessage()}));
    EXPECT_EQ(testdb::snapshot(conn()), afterFirst);

    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET cestasocio = 'L'")));
    const QString liquidated = testdb::snapshot(conn());
    EXPECT_FALSE(resign().result.done);
    EXPECT_EQ(testdb::snapshot(conn()), liquidated) << "a liquidated member does not go back to R";
}

VELNOR_DB_TEST_SUITE(ResignationProcessTest);
