// The firm liquidation run on both engines: one member per pay-out kind liquidated whole
// (member "L", his "LF" record under the claimed number, the counter advanced, the kind
// recorded, the product paid out, the voucher printed "En Firme."), the refusals before
// the transaction writing nothing, a failure at each step inside rolling back to the
// snapshot with its message, and a second workstation refused by the member's claim.
#include "FirmRunFixture.h"

#include "CuttingProxy.h"
#include "ForwardingConnection.h"
#include "LiquidationInvariants.h"
#include "SessionEnd.h"

#include "db/RowClaim.h"
#include "formas/cashdesk/apply/loans/LoanMovements.h"

#include <QElapsedTimer>
#include <QThread>
#include <QUrl>

#include <functional>
#include <optional>
#include <thread>

using namespace members::liquidation;

namespace {
const QString kCancelled = QString::fromUtf8("La operación se canceló.");
const QString kSuccess = QString::fromUtf8("Mensaje del sistema|La operación se realizó con éxito.");

// Counts into `*reads` the loans' lock reads `watched` sends.
void countLockReads(ForwardingConnection& watched, int* reads) {
    watched.afterStatement = [reads](const QString& sql) {
        *reads += sql.startsWith(QStringLiteral("SELECT p.cnumoperac, p.nsaldocred FROM")) ? 1 : 0;
    };
}
}  // namespace

TEST_P(FirmRunTest, EveryPayoutKindLiquidatesTheMemberWhole) {
    struct Case {
        const char* member;
        int kind;
        std::function<void(FirmRunInputs&)> payout;
        QString kindCode, balances;
    };
    const QStringList kindColumns{QStringLiteral("astipliqui.ctipoliqui")};
    int number = 41;
    for (const Case& c : {
             Case{"100", 4,
                  [](FirmRunInputs& in) {
                      in.chkctaconta = true;
                      in.posting.txtccuenconta = QStringLiteral("2200");
                  },
                  "CC", "0001/001/0 0009/001/0"},
             Case{"101", 3,
                  [](FirmRunInputs& in) {
                      in.posting.chkproducto = true;
                      in.posting.cbomoviliqu = QStringLiteral("D002");
                  },
                  "PR", "0001/001/0 0009/001/100"},
             Case{"102", 1, [](FirmRunInputs& in) { in.posting.chkcheque = true; }, "CK", "0001/001/0 0009/001/0"},
         }) {
        SCOPED_TRACE(c.member);
        if (QLatin1String(c.member) != QLatin1String("100")) resigned(c.member);
        firm = FirmRunInputs();
        firm.txtaccion = QStringLiteral("AP-7");
        firm.time = QStringLiteral("10:20:30");
        c.payout(firm);
        project(c.member, c.kind);
        answers = {true};
        const FirmRunOutcome out = run(conn(), "", kindColumns).run();
        EXPECT_TRUE(out.committed) << shown.join(u'\n').toStdString();
        EXPECT_TRUE(out.clearScreen);
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(shown.join(u'\n'), kSuccess);
        EXPECT_EQ(memberRow(c.member), QStringLiteral("L/AP-7/N/N"));
        const QString where = QStringLiteral(" WHERE cidasociad = '%1'").arg(QLatin1String(c.member));
        EXPECT_EQ(rows(QStringLiteral("ascopaliqu") + where, QStringLiteral("cconsectut, cstaliquid, nmontoliq")),
                  QStringLiteral("%1/LF/100").arg(number));
        EXPECT_EQ(rows(QStringLiteral("astipliqui") + where, QStringLiteral("cconsectut, ctipoliqui")),
                  QStringLiteral("%1/%2").arg(number).arg(c.kindCode));
        EXPECT_EQ(rows(QStringLiteral("dededucaso") + where, QStringLiteral("ccoddeducc, cnumdeducc, nmtoprinci"),
                       QStringLiteral("ccoddeducc")),
                  c.balances);
        ++number;
        EXPECT_EQ(counter("SELECT CAST(cconsliqui AS INTEGER) FROM asparamete"), number);
        EXPECT_EQ(vouchers.takeLast(), QStringLiteral("En Firme."));
        EXPECT_CASH_INVARIANTS(conn());
        EXPECT_LIQUIDATION_INVARIANTS(conn());
    }
    // Every request the cheque run saved balances with its entry.
    EXPECT_EQ(rows(QStringLiteral("baencadocu"), QStringLiteral("ctipodocum, nnumdocume, cidasociad, nmontomovi")),
              QStringLiteral("ORD/15/102/100"));
}

// After the server ended the workstation's session, the firm run works on a new one. When
// the answer to its commit is lost, it says the outcome is unknown and where to look; the
// member was liquidated, and running it again liquidates nothing twice.
TEST_P(FirmRunTest, ASessionEndedAndACommitWhoseAnswerWasLost) {
    if (!isPg()) GTEST_SKIP() << "SQLite has no server session to lose";
    const auto toAccount = [this] {
        firm = FirmRunInputs();
        firm.txtaccion = QStringLiteral("AP-7");
        firm.time = QStringLiteral("10:20:30");
        firm.chkctaconta = true;
        firm.posting.txtccuenconta = QStringLiteral("2200");
    };
    toAccount();
    project("100", 4);
    ASSERT_TRUE(endSessionOf(conn(), scratch()));
    answers = {true};
    FirmRunOutcome out = run(conn()).run();
    EXPECT_TRUE(out.committed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(memberRow("100"), QStringLiteral("L/AP-7/N/N"));

    resigned("101");
    toAccount();
    project("101", 4);
    CuttingProxy proxy(QUrl(scratch().spec).port());
    QString error;
    std::unique_ptr<Connection> far = Connection::open(proxy.through(scratch().spec), &error);
    ASSERT_TRUE(far) << error.toStdString();
    proxy.cutAfter("COMMIT");
    shown.clear();
    answers = {true};
    out = run(*far).run();
    EXPECT_FALSE(out.committed);
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_TRUE(shown.join(u'\n').contains(QStringLiteral("No se sabe si la base de datos guardó la liquidación del asociado")))
        << shown.join(u'\n').toStdString();
    QElapsedTimer landed;
    landed.start();
    while (!memberRow("101").startsWith(u"L/") && landed.elapsed() < 3000) QThread::msleep(20);
    EXPECT_EQ(memberRow("101"), QStringLiteral("L/AP-7/N/N"));
    proxy.cutAfter({});
    const QString liquidated = testdb::snapshot(conn());
    shown.clear();
    answers = {true};
    out = run(*far).run();
    EXPECT_FALSE(out.committed);
    EXPECT_EQ(testdb::snapshot(conn()), liquidated);
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}

TEST_P(FirmRunTest, RefusalsBeforeTheTransactionWriteNothing) {
    struct Case {
        const char* name;
        QList<bool> answers;
        std::function<void(LiquidationContext&, FirmRunInputs&)> setup;
        QString asked, shown;
    };
    const QString first = QString::fromUtf8("¿Realmente desea realizar el proceso?");
    const QString noAccounts = QString::fromUtf8("El Asociado no tiene cuentas asignadas, ¿Desea continuar con el proceso?");
    for (const Case& c : {
             Case{"No to the first question", {false}, [](LiquidationContext&, FirmRunInputs&) {}, first, ""},
             Case{"charges in transit out of step",
                  {true},
                  [](LiquidationContext& ctx, FirmRunInputs&) { ctx.properties.prp_incocargos = QStringLiteral("S"); },
                  first,
                  QString::fromUtf8("Mensaje del sistema|Estimado usuario: \n\nSe produjo una diferencia entre los montos de los "
                                    "cargos en tránsito de los créditos. Se debe verificar los cargos a nivel interno de la tabla: "
                                    "PLCargosPC.nsaldocarg.  Comuníquese con Tarvix Tecnología. ")},
             Case{"a transfer for a member without bank accounts, No",
                  {true, false},
                  [](LiquidationContext&, FirmRunInputs& in) { in.chkndebito = true; },
                  first + u'\n' + noAccounts, ""},
         }) {
        SCOPED_TRACE(c.name);
        firm.posting.chkcheque = false;
        restToTheAccount();
        project("100", 4);
        FirmRunInputs in = firm;
        c.setup(ctx, in);
        firm = in;
        answers = c.answers;
        const QString before = testdb::snapshot(conn());
        const FirmRunOutcome out = run(conn()).run();
        EXPECT_FALSE(out.committed);
        EXPECT_FALSE(out.clearScreen);
        EXPECT_EQ(asked.join(u'\n'), c.asked);
        EXPECT_EQ(shown.join(u'\n'), c.shown);
        EXPECT_EQ(testdb::snapshot(conn()), before);
        firm = FirmRunInputs();
    }
}

TEST_P(FirmRunTest, AFailureInsideRollsBackToTheSnapshot) {
    struct Case {
        const char* name;
        QString failing;
        int passFirst;
        QString shown;
        bool mainForm;
        QString batchTable = {};   // the failing statement's table when the rows go as one batch
    };
    // Our line for the cause, then the engine's text.
    const QString engine = QStringLiteral("La base de datos no aceptó la operación.\n\nno such table: simulated");
    for (const Case& c : {
             Case{"the payroll backup", "DELETE FROM planuenvtr", 0,
                  QString::fromUtf8("Se ha generado un inconveniente al guardar los datos de las planillas del asociado,la "
                                    "operación se cancelo\n") + engine,
                  true},
             Case{"the payroll backup's copy", "INSERT INTO planuenvtr", 0,
                  QString::fromUtf8("Se ha generado un inconveniente al guardar los datos de las planillas del asociado,la "
                                    "operación se cancelo\n") + engine,
                  true},
             Case{"the liquidation number", "UPDATE asparamete SET cconsliqui", 0,
                  QString::fromUtf8("No se pudo tomar el consecutivo de liquidaciones de los parámetros de asociados.\n") + engine,
                  true},
             Case{"the posting's product movement", "INSERT INTO dehistosoc", 0, "", false, QStringLiteral("dehistosoc")},
             Case{"the member's exit", "UPDATE asmaestras SET dfechasali", 0, kCancelled, true},
             Case{"the LF record", "INSERT INTO ascopaliqu", 0,
                  QString::fromUtf8("La operación se cancelo\nNo se pudo guardar el registro de la liquidación del asociado.\n") +
                      engine,
                  true},
         }) {
        SCOPED_TRACE(c.name);
        firm = FirmRunInputs();
        restToTheAccount();
        project("100", 4);
        answers = {true};
        ForwardingConnection failing(conn());
        failing.failing = QRegularExpression(QRegularExpression::escape(c.failing));
        failing.passFirst = c.passFirst;
        if (!c.batchTable.isEmpty()) failing.failingBatch = QRegularExpression(u'^' + c.batchTable + u'$');
        const QString before = testdb::snapshot(conn());
        const FirmRunOutcome out = run(failing).run();
        EXPECT_FALSE(out.committed);
        EXPECT_EQ(out.showMainForm, c.mainForm);
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_EQ(memberRow("100"), QStringLiteral("R//N/N"));
        if (!c.shown.isEmpty()) EXPECT_EQ(shown.last().section(u'|', 1), c.shown) << shown.join(u'\n').toStdString();
        else EXPECT_EQ(shown.last().section(u'|', 1), kCancelled) << shown.join(u'\n').toStdString();
    }
}

// Writes whose answer no later statement needs go ahead with the next one that does (on
// PostgreSQL in its round trip). A failure among them, made by the server itself, is told
// with the message of the first failing write's own step, none of the later ones', and
// nothing is kept.
TEST_P(FirmRunTest, AFailureAmongTheWritesSentAheadIsToldByItsOwnStep) {
    struct Case {
        const char* name;
        std::vector<std::function<void(QStringList& undo)>> breakages;
        QString shownPrefix;     // the message up to the engine's text (all of it when `whole`)
        bool whole;
        bool clear;
        const char* notShown = nullptr;  // a later step's text that must not appear
        bool posting = false;            // a posting step's: its problem, then the cancellation
    };
    const auto renamed = [this](const char* table) {
        return [this, table](QStringList& undo) {
            const QString name = QString::fromLatin1(table);
            ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(name))) << conn().lastError().toStdString();
            undo << QStringLiteral("ALTER TABLE %1_gone RENAME TO %1").arg(name);
        };
    };
    // A trigger before each row written that refuses it (`skip`: leaves it unwritten).
    const auto refused = [this](const char* name, const char* when, const char* table, bool skip = false) {
        return [=, this](QStringList& undo) {
            const QString n = QString::fromLatin1(name), w = QString::fromLatin1(when), t = QString::fromLatin1(table);
            if (isPg()) {
                const QString body = skip ? QStringLiteral("RETURN NULL;") : QStringLiteral("RAISE EXCEPTION 'refused %1';").arg(n);
                ASSERT_TRUE(conn().exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN %2 END $$ LANGUAGE plpgsql")
                                            .arg(n, body)));
                ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()").arg(n, w, t)));
                undo << QStringLiteral("DROP TRIGGER %1 ON %2").arg(n, t) << QStringLiteral("DROP FUNCTION %1()").arg(n);
            } else {
                const QString body = skip ? QStringLiteral("RAISE(IGNORE)") : QStringLiteral("RAISE(ABORT, 'refused %1')").arg(n);
                ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT %4; END").arg(n, w, t, body)));
                undo << QStringLiteral("DROP TRIGGER %1").arg(n);
            }
        };
    };
    // A row for a write of the run to touch, taken away after the run.
    const auto added = [this](const char* insert, const char* remove) {
        return [=, this](QStringList& undo) {
            ASSERT_TRUE(conn().exec(QString::fromLatin1(insert))) << conn().lastError().toStdString();
            undo << QString::fromLatin1(remove);
        };
    };
    const auto productItem = added("INSERT INTO plenvitran (cidasociad, cnumoperac, corigdeduc, cstatuspla, dfechacort, nsaldoactu)"
                                   " VALUES ('100', '', 'PR', 'P', '2026-11-30', 0)",
                                   "DELETE FROM plenvitran WHERE cidasociad = '100' AND corigdeduc = 'PR'");
    const auto blockedProduct = added("INSERT INTO deproblock (cinstuasoc, ccoddeducc, cblocreoli) VALUES ('I1', '0009', 'L')",
                                      "DELETE FROM deproblock");
    const QString backup = QString::fromUtf8("Se ha generado un inconveniente al guardar los datos de las planillas del asociado,la "
                                             "operación se cancelo\n");
    const QString entry = QString::fromUtf8("No se pudo guardar el asiento de la liquidación.\n");
    for (const Case& c : {
             Case{"the backup's delete", {renamed("planuenvtr")}, backup, false, false},
             Case{"the backup's copy, the number's claim refused as well",
                  {renamed("plenvitran"), refused("claim_refused", "UPDATE", "asparamete")}, backup, false, false, "claim_refused"},
             Case{"the member's exit, the LF record refused as well",
                  {refused("exit_refused", "UPDATE", "asmaestras"), refused("record_refused", "INSERT", "ascopaliqu")}, kCancelled,
                  true, true},
             Case{"the member's exit changing no row", {refused("exit_skipped", "UPDATE", "asmaestras", true)}, kCancelled, true, true},
             Case{"the LF record", {refused("record_refused", "INSERT", "ascopaliqu")},
                  QString::fromUtf8("La operación se cancelo\nNo se pudo guardar el registro de la liquidación del asociado.\n"), false,
                  true},
             // The trigger first: the row's removal afterwards goes after the trigger's.
             Case{"the product items' delete, the entry's header refused as well",
                  {refused("items_refused", "DELETE", "plenvitran"), productItem, refused("header_refused", "INSERT", "coasientos")},
                  QString::fromUtf8("No se pudieron eliminar las cuotas de planilla de los productos del asociado.\n"), false, false,
                  "header_refused", true},
             Case{"the products' freeze",
                  {refused("freeze_refused", "UPDATE OF cprodconge", "dededucaso"), blockedProduct},
                  QString::fromUtf8("No se pudieron congelar los productos que la institución bloquea al liquidar.\n"), false, false,
                  nullptr, true},
             Case{"the entry's header, its lines refused as well",
                  {refused("header_refused", "INSERT", "coasientos"), refused("lines_refused", "INSERT", "codesgnoapli")}, entry, false,
                  false, "lines_refused", true},
             Case{"the entry's lines", {refused("lines_refused", "INSERT", "codesgnoapli")}, entry, false, false, nullptr, true},
         }) {
        SCOPED_TRACE(c.name);
        firm = FirmRunInputs();
        restToTheAccount();
        project("100", 4);
        answers = {true};
        const QString before = testdb::snapshot(conn());
        QStringList undo;
        for (const auto& breakage : c.breakages) breakage(undo);
        const FirmRunOutcome out = run(conn()).run();
        for (const QString& sql : undo) EXPECT_TRUE(conn().exec(sql)) << conn().lastError().toStdString();
        EXPECT_FALSE(out.committed);
        EXPECT_EQ(out.showMainForm, !c.posting);
        EXPECT_EQ(out.clearScreen, c.clear);
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_EQ(memberRow("100"), QStringLiteral("R//N/N"));
        ASSERT_EQ(shown.size(), c.posting ? 2 : 1) << shown.join(u'\n').toStdString();
        if (c.posting) EXPECT_EQ(shown.last(), QStringLiteral("Mensaje del sistema|") + kCancelled);
        const QString text = shown.first().section(u'|', 1);
        EXPECT_EQ(shown.first().section(u'|', 0, 0), QStringLiteral("Mensaje del sistema"));
        if (c.whole) {
            EXPECT_EQ(text, c.shownPrefix);
        } else {
            EXPECT_TRUE(text.startsWith(c.shownPrefix) && text.size() > c.shownPrefix.size()) << text.toStdString();
        }
        if (c.notShown) {
            EXPECT_FALSE(text.contains(QLatin1String(c.notShown))) << text.toStdString();
        }
        shown.clear();
    }
}

TEST_P(FirmRunTest, ClientProceduresBeforeTheCommit) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, Value>> answer;
        bool committed;
        QString shown;
    };
    for (const Case& c : {
             Case{"0362's procedure refuses with its message",
                  {{QStringLiteral("cprodujoin"), QStringLiteral("S")}, {QStringLiteral("cmensajeus"), QStringLiteral("Cuotas sin aplicar")}},
                  false, "Mensaje del sistema|Cuotas sin aplicar"},
             Case{"its refusal without a message names the procedure",
                  {{QStringLiteral("cprodujoin"), QStringLiteral("S")}},
                  false,
                  "Mensaje del sistema|Se produjo una inconsistencia en el procedimiento: Usp_Gen_General_LiqIntDesCreAso_Filter"},
             Case{"an answer N lets the liquidation through", {{QStringLiteral("cprodujoin"), QStringLiteral("N")}}, true, kSuccess},
         }) {
        SCOPED_TRACE(c.name);
        provide(QStringLiteral("Usp_Gen_General_RespaCreCuoDesc_Filter"));
        provide(QStringLiteral("Usp_Gen_General_LiqIntDesCreAso_Filter"), c.answer);
        firm = FirmRunInputs();
        firm.txtaccion = QStringLiteral("AP-7");
        restToTheAccount();
        project("100", 4);
        ctx.switches.prp_ccuodevdes = QStringLiteral("S");
        answers = {true};
        const QString before = testdb::snapshot(conn());
        const FirmRunOutcome out = run(conn()).run();
        EXPECT_EQ(out.committed, c.committed);
        EXPECT_EQ(shown.join(u'\n'), c.shown);
        if (!c.committed) EXPECT_EQ(testdb::snapshot(conn()), before);
        else EXPECT_EQ(memberRow("100"), QStringLiteral("L/AP-7/N/N"));
        EXPECT_CASH_INVARIANTS(conn());
        EXPECT_LIQUIDATION_INVARIANTS(conn());
    }
}

TEST_P(FirmRunTest, ASecondWorkstationIsRefusedAtOnce) {
    restToTheAccount();
    project("100", 4);
    const QString refused = QStringLiteral("Mensaje del sistema|") + FirmLiquidationRun::memberTakenMessage();
    if (isPg()) {
        // Another workstation holds the member's row: refused without waiting.
        std::unique_ptr<Connection> other = scratch().openAnother();
        ASSERT_TRUE(other);
        Cursor row;
        ASSERT_EQ(rowclaim::beginClaimed(*other, QStringLiteral("asmaestras"), QStringLiteral("cidasociad"), QStringLiteral("100"),
                                         {QStringLiteral("cestasocio")}, &row)
                      .outcome,
                  rowclaim::Outcome::Claimed);
        const QString before = testdb::snapshot(conn());
        answers = {true};
        EXPECT_FALSE(run(conn()).run().committed);
        EXPECT_EQ(shown.join(u'\n'), refused);
        EXPECT_EQ(testdb::snapshot(conn()), before);
        other->rollback();
        shown.clear();
    }
    // The first run liquidates him; a second run over the same projection finds him "L".
    answers = {true};
    ASSERT_TRUE(run(conn()).run().committed) << shown.join(u'\n').toStdString();
    shown.clear();
    const QString before = testdb::snapshot(conn());
    answers = {true};
    EXPECT_FALSE(run(conn()).run().committed);
    EXPECT_EQ(shown.join(u'\n'), refused);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(counter("SELECT COUNT(*) FROM ascopaliqu WHERE cidasociad = '100'"), 1);
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}


// The liquidation invariants see each way a liquidation can be left broken.
TEST_P(FirmRunTest, TheInvariantsSeeABrokenLiquidation) {
    firm.posting.chkcheque = true;
    project("100", 1);
    answers = {true};
    ASSERT_TRUE(run(conn(), "", {QStringLiteral("astipliqui.ctipoliqui")}).run().committed) << shown.join(u'\n').toStdString();
    ASSERT_EQ(liquidationinvariants::problems(conn()).join(u'\n'), QString());
    for (const auto& [sql, rule] : std::vector<std::pair<const char*, const char*>>{
             {"DELETE FROM ascopaliqu", "liquidado sin un registro LF"},
             {"UPDATE baencadocu SET nmontomovi = 90", "LF distinto de su solicitud"},
             {"UPDATE badetadocu SET nmontomovi = 1 WHERE ctipomovim = 'DB'", "solicitud descuadrada"},
             {"UPDATE dededucaso SET nmtoprinci = 5 WHERE ccoddeducc = '0001'", "instancia distinta de su último movimiento"},
             {"UPDATE asparamete SET cconsliqui = '41'", "consecutivo de liquidaciones"},
             {"UPDATE bactasbanc SET nconseorde = 15 WHERE cctabancar = '100-2'", "contador de órdenes"},
             {"INSERT INTO astipliqui (cidasociad, cconsectut, ctipoliqui) VALUES ('100', '40', 'CK')",
              "número de liquidación sin registro LF"},
         }) {
        SCOPED_TRACE(sql);
        Transaction tx(conn());
        ASSERT_TRUE(conn().exec(QString::fromUtf8(sql)));
        EXPECT_TRUE(liquidationinvariants::problems(conn()).join(u'\n').contains(QString::fromUtf8(rule)))
            << liquidationinvariants::problems(conn()).join(u'\n').toStdString();
        tx.rollback();
    }
}

// A liquidation paid by a request through the transit account (a request, then the
// entry) takes the request's bank account before its entry type's counter, as a bank note
// of the account does: while another workstation holds the account, the firm run waits
// there holding no counter, and goes on once it is free.
TEST_P(FirmRunTest, ARequestsAccountIsTakenBeforeTheEntryTypesCounter) {
    if (!isPg()) GTEST_SKIP() << "another session holding the account needs PostgreSQL";
    firm.posting.chktransitoria = true;
    firm.posting.txtccuentacont0 = QStringLiteral("2300");
    project("100", 5);
    auto desk = scratch().openAnother();
    auto bank = scratch().openAnother();
    auto probe = scratch().openAnother();
    ASSERT_TRUE(desk && bank && probe);
    const QString entryType = ctx.values.vpbc_ctipasient.trimmed();
    ASSERT_FALSE(entryType.isEmpty());
    ASSERT_TRUE(bank->begin());
    ASSERT_TRUE(bank->exec(QStringLiteral("UPDATE bactasbanc SET nsaldactu = nsaldactu WHERE cctabancar = ?"), {inputs.cmbcuenta}));
    ASSERT_FALSE(inputs.cmbcuenta.trimmed().isEmpty());
    bool committed = false;
    answers = {true};
    std::thread liquidation([&] { committed = run(*desk).run().committed; });
    bool waits = false;
    for (int i = 0; i < 1000 && !waits; ++i) {
        waits = counter("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'") > 0;
        if (!waits) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(waits) << "the firm run did not wait for the account";
    // The entry type's counter is free meanwhile: a note's save of the account could draw it.
    ASSERT_TRUE(probe->exec(QStringLiteral("SET lock_timeout = '300ms'")));
    ASSERT_TRUE(probe->begin());
    EXPECT_TRUE(probe->exec(QStringLiteral("UPDATE cotipasien SET nconsecuti = nconsecuti WHERE ctipasient = ?"), {entryType}))
        << probe->lastError().toStdString();
    probe->rollback();
    bank->rollback();
    liquidation.join();
    EXPECT_TRUE(committed) << shown.join(u'\n').toStdString();
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}

// Two workstations liquidating two members at once, both paid by request from one bank
// account: distinct "LF" numbers, request numbers and entry numbers.
TEST_P(FirmRunTest, TwoMembersAtOnceDrawDistinctNumbers) {
    if (!isPg()) GTEST_SKIP() << "two writers at once need PostgreSQL";
    resigned("101");
    firm.posting.chkcheque = true;
    std::array<LiquidationContext, 2> contexts;
    for (size_t k = 0; k < 2; ++k) {
        project(k == 0 ? "100" : "101", 1);
        contexts[k] = ctx;
    }
    std::array<std::unique_ptr<Connection>, 2> desks{scratch().openAnother(), scratch().openAnother()};
    ASSERT_TRUE(desks[0] && desks[1]);
    std::array<bool, 2> committed{};
    std::vector<std::thread> runs;
    for (size_t k = 0; k < 2; ++k)
        runs.emplace_back([&, k] {
            FirmRunInputs in = firm;
            in.posting.user = inputs.user;
            in.posting.cmbcuenta = inputs.cmbcuenta;
            LiquidationQuestions q;
            q.confirm = [](const QString&, const QString&) { return true; };
            q.confirmDefaultNo = q.confirm;
            q.refuse = [](const QString&, const QString&, Dialogs::Icon) {};
            q.notice = [](const QString&) {};
            FirmLiquidationRun r(*desks[k], contexts[k], q, Installation::fixed(QString()), today, in);
            r.voucher = [](const VoucherInputs&) {};
            committed[k] = r.run().committed;
        });
    for (std::thread& t : runs) t.join();
    EXPECT_TRUE(committed[0] && committed[1]);
    EXPECT_EQ(rows(QStringLiteral("ascopaliqu"), QStringLiteral("cconsectut"), QStringLiteral("cconsectut")), QStringLiteral("41 42"));
    EXPECT_EQ(rows(QStringLiteral("baencadocu"), QStringLiteral("nnumdocume"), QStringLiteral("nnumdocume")), QStringLiteral("15 16"));
    EXPECT_EQ(counter("SELECT COUNT(DISTINCT cnumasient) FROM coasientos"), counter("SELECT COUNT(*) FROM coasientos"));
    EXPECT_EQ(counter("SELECT CAST(cconsliqui AS INTEGER) FROM asparamete"), 43);
    EXPECT_CASH_INVARIANTS(conn());
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}

// A loan cancelled with the product's money in the firm run: its balance to zero, its
// payment record (origin "04") leaving that balance, the rest of the product to the
// ledger account.
TEST_P(FirmRunTest, ALoanCancelledWithTheProduct) {
    housingLine();
    insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-1"}, {"cidasociad", "100"}, {"ccodigolin", "L1"},
                                          {"nsaldocred", Decimal(60)}, {"nmontoapro", Decimal(1000)}, {"cfrecupago", "01"},
                                          {"nfrecupago", 30}, {"ntasainter", Decimal(0)}});
    restToTheAccount();
    ASSERT_NO_FATAL_FAILURE(loadAfresh("100"));
    ASSERT_EQ(ctx.curcrprestamo01.size(), 1);
    ASSERT_NO_FATAL_FAILURE(projectCancellingTheLoan(Decimal(60)));
    ASSERT_EQ(lines().filter(QStringLiteral("CRE")).size(), 1) << lines().join(u'\n').toStdString();
    shown.clear();
    answers = {true};
    const FirmRunOutcome out = run(conn()).run();
    ASSERT_TRUE(out.committed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("crprestamo"), QStringLiteral("cnumoperac, nsaldocred")), QStringLiteral("OP-1/0"));
    EXPECT_EQ(rows(QStringLiteral("crregitran"), QStringLiteral("cnumoperac, corigmovim, nsaldoactu")), QStringLiteral("OP-1/04/0"));
    EXPECT_EQ(rows(QStringLiteral("ascopaliqu"), QStringLiteral("cconsectut, nmontoliq")), QStringLiteral("41/40"));
    EXPECT_EQ(memberRow("100"), QStringLiteral("L/AP-7/N/N"));
    EXPECT_CASH_INVARIANTS(conn());
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}

// A loan as an organisation loads it, with the columns it is told to fill: its own currency
// keeps the column's default "001" and its entry type is its disbursement's. On a line of
// the local currency the list takes the line's currency and entry type, and the run posts
// the loan in the local currency (rate 1) instead of asking the rate table for "001",
// which has no rate.
TEST_P(FirmRunTest, ALoanIsListedAndPostedWithItsLinesColumns) {
    housingLine();
    const QDateTime formalised(QDate(2026, 1, 15), QTime(0, 0));
    insert(QStringLiteral("crprestamo"),
           {{"cnumoperac", "OP-1"}, {"cidasociad", "100"}, {"ccodigolin", "L1"}, {"ccodigoges", "0001"},
            {"nmontoapro", Decimal(1000)}, {"nsaldocred", Decimal(60)}, {"ntasainter", Decimal(0)}, {"nnumcuotas", 12},
            {"ncuotapres", Decimal(90)}, {"npagosefec", 11}, {"nfrecupago", 30}, {"cfrecupago", "01"}, {"cformapago", "P"},
            {"dfechaform", formalised}, {"dfepagreal", formalised}, {"dfeproxabo", formalised.addMonths(12)},
            {"dfeprimabo", formalised.addMonths(1)}, {"ctipasient", "DES"}, {"cnumasient", "77"}});
    ASSERT_EQ(rows(QStringLiteral("crprestamo"), QStringLiteral("ccodmoneda")), QStringLiteral("001"));
    restToTheAccount();
    ASSERT_NO_FATAL_FAILURE(loadAfresh("100"));
    ASSERT_EQ(ctx.curcrprestamo01.size(), 1);
    const LiquidationLoan& listed = ctx.curcrprestamo01.at(0);
    EXPECT_EQ(listed.ccodmoneda + u'/' + listed.ctipasient, QStringLiteral("CRC/LIQ"));
    ASSERT_NO_FATAL_FAILURE(projectCancellingTheLoan(Decimal(60)));
    shown.clear();
    answers = {true};
    const FirmRunOutcome out = run(conn()).run();
    ASSERT_TRUE(out.committed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("crprestamo"), QStringLiteral("cnumoperac, nsaldocred")), QStringLiteral("OP-1/0"));
    EXPECT_EQ(rows(QStringLiteral("codesgnoapli WHERE ccuentacon = '1300'"), QStringLiteral("ctipomovim, nmontomovi, ntipocambi")),
              QStringLiteral("CR/60/1"));
    EXPECT_EQ(memberRow("100"), QStringLiteral("L/AP-7/N/N"));
    EXPECT_CASH_INVARIANTS(conn());
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}

// The firm run settles from the rows its projection started from: the credits and the
// products are not read again inside it, the loans are locked by one narrow read, and a row
// changed between the projection and the run refuses it with its message and nothing kept
// (a loan paid at a desk, a product's balance moved, the loan whose arrears the load
// worked out). On PostgreSQL another workstation cannot take a loan once the run locked it.
TEST_P(FirmRunTest, TheRunSettlesFromTheProjectionsRowsAndRefusesWhatChangedSince) {
    housingLine();
    for (const char* op : {"OP-1", "OP-2"})
        insert(QStringLiteral("crprestamo"), {{"cnumoperac", op}, {"cidasociad", "100"}, {"ccodigolin", "L1"},
                                              {"nsaldocred", Decimal(30)}, {"nmontoapro", Decimal(1000)}, {"cfrecupago", "01"},
                                              {"nfrecupago", 30}, {"ntasainter", Decimal(0)}});
    restToTheAccount();
    struct Case {
        const char* name;
        const char* meanwhile;   // run between the projection and the firm run
        const char* refusal;     // empty: committed
        const char* undo;        // puts the row back for the next case
    };
    const Case cases[] = {
        {"OP-2 paid at a desk", "UPDATE crprestamo SET nsaldocred = 25 WHERE cnumoperac = 'OP-2'",
         "El saldo del crédito OP-2 cambió desde que se calculó la liquidación (ahora 25.00, la liquidación partió de 30.00)",
         "UPDATE crprestamo SET nsaldocred = 30"},
        {"a deposit into the ticked product", "UPDATE dededucaso SET nmtoprinci = nmtoprinci + 5 WHERE ccoddeducc = '0001'",
         "El saldo del producto 0001-001 del asociado 100 cambió desde que se calculó la liquidación",
         "UPDATE dededucaso SET nmtoprinci = nmtoprinci - 5 WHERE ccoddeducc = '0001'"},
        {"OP-1 gone", "UPDATE crprestamo SET cidasociad = '999' WHERE cnumoperac = 'OP-1'",
         "No se pudieron actualizar los saldos de los créditos del asociado.\nLa operación OP-1 no se encontró.",
         "UPDATE crprestamo SET cidasociad = '100'"},
        {"nothing meanwhile", nullptr, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(loadAfresh("100"));
        ASSERT_EQ(ctx.curcrprestamo01.size(), 2);
        ticked();
        ASSERT_TRUE(posting(conn()).post()) << shown.join(u'\n').toStdString();
        if (c.meanwhile) execAll(c.meanwhile);
        const QString before = testdb::snapshot(conn());
        shown.clear();
        answers = {true};
        ForwardingConnection watched(conn());
        int lockReads = 0, listReads = 0, productReads = 0;
        std::optional<bool> takenByAnother;
        const auto another = isPg() ? scratch().openAnother() : nullptr;
        watched.afterStatement = [&](const QString& sql) {
            if (!watched.inTransaction()) return;
            listReads += sql.contains(QStringLiteral("FROM crprestamo p JOIN crcodlinea l")) ? 1 : 0;
            productReads += sql.contains(QStringLiteral("FROM deprodcong f WHERE")) ? 1 : 0;
            if (!sql.startsWith(QStringLiteral("SELECT p.cnumoperac, p.nsaldocred FROM"))) return;
            ++lockReads;
            if (another)
                takenByAnother = another->exec(QStringLiteral("SELECT nsaldocred FROM crprestamo WHERE cnumoperac = 'OP-1' FOR UPDATE NOWAIT"));
        };
        const FirmRunOutcome out = run(watched).run();
        EXPECT_EQ(listReads, 0);
        EXPECT_EQ(productReads, 0);
        EXPECT_FALSE(conn().inTransaction());
        if (*c.refusal) {
            expectRefusedAsBefore(out, c.refusal, before);
            execAll(c.undo);
            continue;
        }
        ASSERT_TRUE(out.committed) << shown.join(u'\n').toStdString();
        EXPECT_EQ(lockReads, 1);
        if (another) EXPECT_EQ(takenByAnother, std::optional<bool>(false)) << another->lastError().toStdString();
        EXPECT_EQ(rows(QStringLiteral("crprestamo"), QStringLiteral("cnumoperac, nsaldocred")), QStringLiteral("OP-1/0 OP-2/0"));
        EXPECT_EQ(rows(QStringLiteral("dededucaso WHERE ccoddeducc = '0001'"), QStringLiteral("nmtoprinci")), QStringLiteral("0"));
        EXPECT_EQ(memberRow("100"), QStringLiteral("L/AP-7/N/N"));
    }
    EXPECT_CASH_INVARIANTS(conn());
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}

// The loans' lock read names each loan by its number, whatever order the numbers take in
// the client's or the server's collation (case, length, digits): every loan is locked and
// settled, and one changed since the projection still refuses the run with nothing written.
TEST_P(FirmRunTest, TheLoansLockReadFindsEveryNumberInAnyOrder) {
    housingLine();
    const char* const numbers[] = {"b-7", "Z-30", "a-1"};   // 90 of the 100 the product pays
    for (const char* op : numbers)
        insert(QStringLiteral("crprestamo"), {{"cnumoperac", op}, {"cidasociad", "100"}, {"ccodigolin", "L1"},
                                              {"nsaldocred", Decimal(30)}, {"nmontoapro", Decimal(1000)}, {"cfrecupago", "01"},
                                              {"nfrecupago", 30}, {"ntasainter", Decimal(0)}});
    restToTheAccount();
    struct Case {
        const char* name;
        const char* meanwhile;   // between the projection and the firm run
        const char* refusal;     // empty: committed
    };
    const Case cases[] = {
        {"a-1 paid at a desk", "UPDATE crprestamo SET nsaldocred = 25 WHERE cnumoperac = 'a-1'",
         "El saldo del crédito a-1 cambió desde que se calculó la liquidación (ahora 25.00, la liquidación partió de 30.00)"},
        {"nothing meanwhile", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(loadAfresh("100"));
        ASSERT_EQ(ctx.curcrprestamo01.size(), 3);
        ticked();
        ASSERT_TRUE(posting(conn()).post()) << shown.join(u'\n').toStdString();
        // The load's arrears step would tell the change first: the lock read is the one asked here.
        ctx.heldArrears.reset();
        if (c.meanwhile) execAll(c.meanwhile);
        const QString before = testdb::snapshot(conn());
        shown.clear();
        answers = {true};
        ForwardingConnection watched(conn());
        int lockReads = 0;
        countLockReads(watched, &lockReads);
        const FirmRunOutcome out = run(watched).run();
        EXPECT_EQ(lockReads, 1);
        if (*c.refusal) {
            expectRefusedAsBefore(out, c.refusal, before);
            execAll("UPDATE crprestamo SET nsaldocred = 30");
            continue;
        }
        ASSERT_TRUE(out.committed) << shown.join(u'\n').toStdString();
        EXPECT_EQ(rows(QStringLiteral("crprestamo WHERE nsaldocred = 0"), QStringLiteral("COUNT(*)"), QStringLiteral("1")),
                  QStringLiteral("3"));
    }
}

// On SQLite the loans' balances the member's load read stand for the lock read where
// nothing was written since that read (the loans' arrears kept as stored, so the run writes
// no loan before its lock): the run sends no lock read and settles every loan. A write in
// between, of any table, sends the read again; a loan paid meanwhile is refused by the
// arrears' guarded write before the lock, with its message and nothing kept. PostgreSQL
// always locks by the read. (Where the run writes the loans' arrears first,
// TheRunSettlesFromTheProjectionsRowsAndRefusesWhatChangedSince counts the read.)
TEST_P(FirmRunTest, TheLoadsBalancesStandForTheLockReadOnlyWhileNothingWasWritten) {
    housingLine();
    resigned("200");
    for (const char* id : {"100", "200"})
        for (const char* n : {"1", "2"})
            insert(QStringLiteral("crprestamo"), {{"cnumoperac", QStringLiteral("OP-%1-%2").arg(QLatin1String(id), QLatin1String(n))},
                                                  {"cidasociad", id}, {"ccodigolin", "L1"}, {"nsaldocred", Decimal(30)},
                                                  {"nintermora", Decimal(0)}, {"nmontoapro", Decimal(1000)}, {"cfrecupago", "01"},
                                                  {"nfrecupago", 30}, {"ntasainter", Decimal(0)}});
    restToTheAccount();
    struct Case {
        const char* name;
        const char* member;
        const char* meanwhile;   // between the projection and the firm run
        const char* refusal;     // empty: committed
        int sqliteLockReads, pgLockReads;
    };
    const Case cases[] = {
        {"a loan paid at a desk", "100", "UPDATE crprestamo SET nsaldocred = 25 WHERE cnumoperac = 'OP-100-2'",
         "El saldo del crédito OP-100-2 cambió desde que se calculó la liquidación", 0, 0},
        {"nothing meanwhile", "100", nullptr, "", 0, 1},
        {"another table written", "200", "UPDATE crcodlinea SET cdetalleli = 'Vivienda' WHERE ccodigolin = 'L1'", "", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Load, projection and run on one connection: the load's marks are its own.
        ForwardingConnection watched(conn());
        int lockReads = 0;
        countLockReads(watched, &lockReads);
        ASSERT_NO_FATAL_FAILURE(loadAfresh(c.member, &watched));
        ASSERT_EQ(ctx.curcrprestamo01.size(), 2);
        ticked();
        ASSERT_TRUE(posting(watched).post()) << shown.join(u'\n').toStdString();
        if (c.meanwhile) execAll(c.meanwhile);
        const QString before = testdb::snapshot(conn());
        shown.clear();
        answers = {true};
        lockReads = 0;
        const FirmRunOutcome out = run(watched).run();
        EXPECT_EQ(lockReads, isPg() ? c.pgLockReads : c.sqliteLockReads);
        const QString loans = QStringLiteral("crprestamo WHERE cidasociad = '%1'").arg(QLatin1String(c.member));
        if (*c.refusal) {
            expectRefusedAsBefore(out, c.refusal, before);
            execAll("UPDATE crprestamo SET nsaldocred = 30");
            continue;
        }
        ASSERT_TRUE(out.committed) << shown.join(u'\n').toStdString();
        EXPECT_EQ(rows(loans, QStringLiteral("nsaldocred")), QStringLiteral("0 0"));
        EXPECT_EQ(memberRow(c.member), QStringLiteral("L/AP-7/N/N"));
    }
}

// The loans' balances are written by their numbers and the balances their lock read found,
// whoever holds them now: a listed loan moved to another member since the load (without the
// load's arrears, whose step would refuse it first) is still settled with the others.
TEST_P(FirmRunTest, AListedLoanIsSettledByItsNumberWhoeverHoldsItNow) {
    housingLine();
    for (const char* op : {"b-7", "Z-30", "a-1"})
        insert(QStringLiteral("crprestamo"), {{"cnumoperac", op}, {"cidasociad", "100"}, {"ccodigolin", "L1"},
                                              {"nsaldocred", Decimal(30)}, {"nmontoapro", Decimal(1000)}, {"cfrecupago", "01"},
                                              {"nfrecupago", 30}, {"ntasainter", Decimal(0)}});
    restToTheAccount();
    ASSERT_NO_FATAL_FAILURE(loadAfresh("100"));
    ASSERT_EQ(ctx.curcrprestamo01.size(), 3);
    ticked();
    ASSERT_TRUE(posting(conn()).post()) << shown.join(u'\n').toStdString();
    ctx.heldArrears.reset();
    execAll("UPDATE crprestamo SET cidasociad = '200' WHERE cnumoperac = 'a-1'");
    shown.clear();
    answers = {true};
    const FirmRunOutcome out = run(conn()).run();
    ASSERT_TRUE(out.committed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("crprestamo WHERE nsaldocred = 0"), QStringLiteral("COUNT(*)"), QStringLiteral("1")),
              QStringLiteral("3"));
    EXPECT_EQ(rows(QStringLiteral("crprestamo WHERE cnumoperac = 'a-1'"), QStringLiteral("cidasociad")), QStringLiteral("200"));
}

// The loans' records take their numbers from the liquidation's credit concept, drawn at
// once for the member's loans: its own counter, the shared counter of the products
// parameters it names, or none at all, which refuses the run with nothing written.
TEST_P(FirmRunTest, TheLoansRecordsAreNumberedAsTheirConceptCounts) {
    housingLine();
    restToTheAccount();
    struct Case {
        const char* member;
        const char* counter;     // the concept's counter for this member's run
        const char* numbers;     // his records' numbers; empty: refused
    };
    const Case cases[] = {
        {"100", "UPDATE crconcepto SET cnormaglob = 'S', nconsecnom = 41", "41 42"},
        {"101", "UPDATE crconcepto SET cnormaglob = 'N', cnumeconse = 'nConsecu02'", "7 8"},
        {"102", "UPDATE crconcepto SET cnormaglob = 'N', cnumeconse = 'otra cosa'", ""},
    };
    if (!conn().exec(QStringLiteral("UPDATE deparamgen SET nconsecu02 = 7")) || conn().rowsAffected() == 0)
        execAll("INSERT INTO deparamgen (nconsecu02) VALUES (7)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        if (QLatin1String(c.member) != QLatin1String("100")) resigned(c.member);
        for (const char* suffix : {"-A", "-B"})
            insert(QStringLiteral("crprestamo"),
                   {{"cnumoperac", QString::fromLatin1(c.member) + QLatin1String(suffix)}, {"cidasociad", c.member},
                    {"ccodigolin", "L1"}, {"nsaldocred", Decimal(30)}, {"nmontoapro", Decimal(1000)}, {"cfrecupago", "01"},
                    {"nfrecupago", 30}, {"ntasainter", Decimal(0)}});
        execAll(c.counter);
        ASSERT_NO_FATAL_FAILURE(loadAfresh(c.member));
        ASSERT_EQ(ctx.curcrprestamo01.size(), 2);
        ticked();
        ASSERT_TRUE(posting(conn()).post()) << shown.join(u'\n').toStdString();
        const QString before = testdb::snapshot(conn());
        shown.clear();
        answers = {true};
        const FirmRunOutcome out = run(conn()).run();
        if (!*c.numbers) {
            EXPECT_FALSE(out.committed);
            EXPECT_TRUE(shown.join(u'\n').contains(cashdesk::apply::loans::noLoanConsecutiveMessage(QStringLiteral("LQ"))))
                << shown.join(u'\n').toStdString();
            EXPECT_EQ(testdb::snapshot(conn()), before);
            continue;
        }
        ASSERT_TRUE(out.committed) << shown.join(u'\n').toStdString();
        const QString numbers =
            rows(QStringLiteral("crregitran WHERE cidasociad = '%1' AND corigmovim = '04'").arg(QLatin1String(c.member)),
                 QStringLiteral("nnumconsec"))
                .replace(u'/', u' ');
        EXPECT_EQ(numbers, QString::fromLatin1(c.numbers));
    }
    EXPECT_EQ(rows(QStringLiteral("crconcepto"), QStringLiteral("nconsecnom")), QStringLiteral("43"));
    EXPECT_EQ(rows(QStringLiteral("deparamgen"), QStringLiteral("nconsecu02")), QStringLiteral("9"));
}

// The rate-increment rules a loan's line changes by are those its projection found: a rule
// that came into force between the projection and the firm run is not read inside the run
// and changes no line the projection did not show.
TEST_P(FirmRunTest, TheRateIncrementRulesAreThoseTheProjectionFound) {
    housingLine();
    insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-1"}, {"cidasociad", "100"}, {"ccodigolin", "L1"},
                                          {"nsaldocred", Decimal(30)}, {"nmontoapro", Decimal(1000)}, {"cfrecupago", "01"},
                                          {"nfrecupago", 30}, {"ntasainter", Decimal(0)}});
    restToTheAccount();
    ASSERT_NO_FATAL_FAILURE(loadAfresh("100"));
    ASSERT_NO_FATAL_FAILURE(projectCancellingTheLoan(Decimal(30)));
    const QDateTime day(today, QTime(0, 0));
    insert(QStringLiteral("crinctliqf"), {{"clineaorig", "L1"}, {"clineadest", "L9"}, {"nincremtas", Decimal(2)},
                                          {"dfechainic", day.addDays(-1)}, {"dfechafina", day.addDays(1)}});
    shown.clear();
    answers = {true};
    ForwardingConnection watched(conn());
    int ruleReads = 0;
    watched.afterStatement = [&](const QString& sql) { ruleReads += sql.contains(QStringLiteral("FROM crinctliqf")) ? 1 : 0; };
    const FirmRunOutcome out = run(watched).run();
    ASSERT_TRUE(out.committed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(ruleReads, 0);
    EXPECT_EQ(rows(QStringLiteral("crprestamo"), QStringLiteral("cnumoperac, ccodigolin, nsaldocred")), QStringLiteral("OP-1/L1/0"));
    EXPECT_EQ(memberRow("100"), QStringLiteral("L/AP-7/N/N"));
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}

// The "LF" record takes the year close the policies' step read with its switch: one read of
// the two parameters, the switch on or off.
TEST_P(FirmRunTest, TheLiquidationRecordTakesTheYearCloseReadWithThePoliciesSwitch) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET cfinperpre = '2026'")));
    if (conn().scalar(QStringLiteral("SELECT COUNT(*) FROM deparamgen")).toInt() == 0) insert(QStringLiteral("deparamgen"), {});
    restToTheAccount();
    for (const char* policies : {"N", "S"}) {
        SCOPED_TRACE(policies);
        const char* member = *policies == 'N' ? "100" : "101";
        if (*policies == 'S') resigned(member);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE deparamgen SET cactprpoli = ?"), {QString::fromLatin1(policies)}));
        project(member, 4);
        answers = {true};
        ForwardingConnection watched(conn());
        int yearCloseReads = 0;
        watched.afterStatement = [&](const QString& sql) { yearCloseReads += sql.contains(QStringLiteral("cfinperpre")) ? 1 : 0; };
        const FirmRunOutcome out = run(watched).run();
        ASSERT_TRUE(out.committed) << shown.join(u'\n').toStdString();
        EXPECT_EQ(yearCloseReads, 1);
        EXPECT_EQ(rows(QStringLiteral("ascopaliqu WHERE cidasociad = '%1'").arg(QLatin1String(member)),
                       QStringLiteral("cstaliquid, canocierp")),
                  QStringLiteral("LF/2026"));
    }
}

// The loans' arrears the member's load works out are listed, not written; the firm run
// writes them inside its transaction, and a refused run leaves them as they were.
TEST_P(FirmRunTest, TheLoadsArrearsAreWrittenByTheFirmRunOnly) {
    housingLine();
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plparametr SET ndias_mora = 2")) &&
                conn().exec(QStringLiteral("UPDATE crcodlinea SET nintermora = 24")));
    insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-1"}, {"cidasociad", "100"}, {"ccodigolin", "L1"},
                                          {"nsaldocred", Decimal(60)}, {"nmontoapro", Decimal(1000)}, {"cfrecupago", "01"},
                                          {"nfrecupago", 30}, {"ntasainter", Decimal(0)}, {"nintermora", Decimal(99)}});
    // Five days late, two of grace.
    insert(QStringLiteral("plenvitran"),
           {{"cidasociad", "100"}, {"cinstuasoc", "E1"}, {"ctipoplani", "01"}, {"ccodigener", "L1"},
            {"dfechacort", QDateTime(QDate(2026, 12, 25), QTime(0, 0))}, {"cnumoperac", "OP-1"}, {"ccodigolin", "L1"},
            {"corigdeduc", "CR"}, {"cstatuspla", "T"}, {"ncuotareal", 10}, {"nsaldoactu", 10}, {"nmtoamorti", 10}});
    restToTheAccount();
    const QString stored = QStringLiteral("crprestamo");
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "committed");
        ASSERT_NO_FATAL_FAILURE(loadAfresh("100"));
        ASSERT_EQ(ctx.curcrprestamo01.size(), 1);
        const Decimal listed = ctx.curcrprestamo01.at(0).nintermora;
        EXPECT_GT(listed, Decimal());
        EXPECT_NE(listed, Decimal(99));
        EXPECT_EQ(rows(stored, QStringLiteral("nintermora")), QStringLiteral("99"));
        ASSERT_NO_FATAL_FAILURE(projectCancellingTheLoan(Decimal(60)));
        EXPECT_EQ(rows(stored, QStringLiteral("nintermora")), QStringLiteral("99"));
        shown.clear();
        answers = {true};
        ForwardingConnection watched(conn());
        // A refusal after the arrears' write: the member's exit fails.
        if (refused) watched.failing = QRegularExpression(QStringLiteral("^UPDATE asmaestras SET dfechasali"));
        int arrearsWrites = 0;
        watched.afterStatement = [&](const QString& sql) {
            arrearsWrites += sql.startsWith(QStringLiteral("UPDATE crprestamo SET nintermora")) ? 1 : 0;
        };
        const FirmRunOutcome out = run(watched).run();
        EXPECT_EQ(arrearsWrites, 1);
        if (refused) {
            EXPECT_FALSE(out.committed);
            EXPECT_EQ(rows(stored, QStringLiteral("nintermora")), QStringLiteral("99"));
            continue;
        }
        ASSERT_TRUE(out.committed) << shown.join(u'\n').toStdString();
        EXPECT_EQ(rows(stored, QStringLiteral("nintermora")), listed.toString());
    }
}

// A loan whose arrears the load worked out as they stand is not written again on SQLite
// while nothing in the database changed since the load; any write meanwhile (of the loans or
// of another table, here or at another workstation) sends the guarded write, which still
// writes a changed stored value back and refuses a loan no longer the member's.
TEST_P(FirmRunTest, ArrearsAsStoredAreLeftOutOnlyWhileNothingChangedSinceTheLoad) {
    housingLine();
    restToTheAccount();
    struct Case {
        const char* name;
        const char* member;
        const char* meanwhile;   // run between the projection and the firm run, %1 the member
        bool fromAnother;        // on another connection
        int sqliteWrites;        // arrears' updates sent on SQLite (PostgreSQL: always one)
        const char* refusal;     // the message's start, %1 the member (empty: committed)
    };
    const Case cases[] = {
        {"nothing meanwhile", "100", nullptr, false, 0, ""},
        {"another table's row written meanwhile", "101", "UPDATE crcodlinea SET cdetalleli = cdetalleli", false, 1, ""},
        {"a loan's stored arrears moved meanwhile", "102", "UPDATE crprestamo SET nintermora = 5 WHERE cnumoperac = '%1-1'", false, 1,
         ""},
        {"a loan moved to another member at another workstation", "103",
         "UPDATE crprestamo SET cidasociad = '999' WHERE cnumoperac = '%1-2'", true, 1,
         "No se pudieron actualizar los saldos de los créditos del asociado.\nLa operación %1-2 no se encontró."},
    };
    const std::unique_ptr<Connection> another = scratch().openAnother();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::fromLatin1(c.member);
        ForwardingConnection watched(conn());
        ASSERT_NO_FATAL_FAILURE(loadedWithItems(c.member, &watched));
        ASSERT_TRUE(ctx.heldArrears.has_value());
        for (const auto& l : ctx.heldArrears->loans) EXPECT_EQ(l.arrears, Decimal()) << l.operation.toStdString();
        ticked();
        ASSERT_TRUE(posting(watched).post()) << shown.join(u'\n').toStdString();
        ASSERT_NO_FATAL_FAILURE(writtenMeanwhile(c.meanwhile, id, c.fromAnother ? another.get() : nullptr));
        int arrearsWrites = 0;
        watched.afterStatement = [&](const QString& sql) {
            arrearsWrites += sql.startsWith(QStringLiteral("UPDATE crprestamo SET nintermora")) ? 1 : 0;
        };
        const bool committed = firmRunCommits(watched, c.refusal, c.member);
        EXPECT_EQ(arrearsWrites, isPg() ? 1 : c.sqliteWrites);
        if (!committed) continue;
        EXPECT_EQ(rows(QStringLiteral("crprestamo WHERE cidasociad = '%1'").arg(id), QStringLiteral("cnumoperac, nintermora, nsaldocred"),
                       QStringLiteral("cnumoperac")),
                  QStringLiteral("%1-1/0/0 %1-2/0/0").arg(id));
        EXPECT_EQ(memberRow(c.member), QStringLiteral("L/AP-7/N/N"));
    }
    EXPECT_CASH_INVARIANTS(conn());
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}

// The member's items inside the firm run: the run takes those its projection read, and no
// statement of the run reads them again or counts them for the pending flag; one count of the
// member's open items tells an item added since. An item paid between the projection and the
// run no longer counts among his open items; one paid inside the run after that count
// refuses it through its close (which names each row by the status and balance the projection
// read); an item added is told by the count; nothing kept.
TEST_P(FirmRunTest, TheMembersItemsComeFromTheProjectionAndAChangedOneRefusesTheRun) {
    housingLine();
    restToTheAccount();
    struct Case {
        const char* name;
        const char* member;
        bool beforeTheRun;    // paid between the projection and the run
        const char* after;    // else paid inside the run after this statement (none: not paid)
        const char* refusal;  // the message's start, %1 the member (empty: committed)
    };
    const char* paidItem = "La cuota de planilla del crédito %1-2 con corte 30/11/2026 cambió";
    const char* otherItems = "Las cuotas de planilla del asociado cambiaron desde que se calculó la liquidación";
    const Case cases[] = {
        {"nothing meanwhile", "100", false, nullptr, ""},
        // No longer open: told by the count of his open items, before any write.
        {"an item paid between the projection and the run", "101", true, nullptr, otherItems},
        // After the count: told by the item's close.
        {"an item paid inside the run before the loans' pass", "102", false, "UPDATE cotipasien", paidItem},
        {"an item added between the projection and the run", "103", false, nullptr, otherItems},
    };
    const QString pay = QStringLiteral("UPDATE plenvitran SET cstatuspla = 'A', nsaldoactu = 0 WHERE cnumoperac = ? AND cstatuspla = 'P'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::fromLatin1(c.member);
        if (id != u"100") resigned(c.member);
        loansWithItems(id);
        ASSERT_NO_FATAL_FAILURE(loadAfresh(c.member));
        ASSERT_EQ(ctx.curcrprestamo01.size(), 2);
        ticked();
        ASSERT_TRUE(posting(conn()).post()) << shown.join(u'\n').toStdString();
        if (c.beforeTheRun) ASSERT_TRUE(conn().exec(pay, {id + QStringLiteral("-2")}));
        if (id == u"103")
            insert(QStringLiteral("plenvitran"),
                   {{"cidasociad", id}, {"cinstuasoc", "E1"}, {"ctipoplani", "01"}, {"ccodigener", "L1"},
                    {"dfechacort", QDateTime(QDate(2027, 1, 31), QTime(0, 0))}, {"cnumoperac", id + QStringLiteral("-1")},
                    {"ccodigolin", "L1"}, {"corigdeduc", "CR"}, {"cstatuspla", "T"}, {"ncuotareal", 10}, {"nsaldoactu", 10},
                    {"nmtoamorti", 10}});
        ForwardingConnection watched(conn());
        int reads = 0;
        bool paid = false;
        watched.afterStatement = [&](const QString& sql) {
            // The member's items read whole, or counted for the pending flag.
            reads += sql.contains(QStringLiteral("AS n_rate FROM plenvitran i")) ||
                             sql.startsWith(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = ? AND corigdeduc"))
                         ? 1
                         : 0;
            if (c.after && !paid && sql.startsWith(QString::fromLatin1(c.after))) {
                paid = true;
                ASSERT_TRUE(conn().exec(pay, {id + QStringLiteral("-2")}));
            }
        };
        // Refused, a payment made inside the run is undone with it.
        const bool committed = firmRunCommits(watched, c.refusal, c.member);
        EXPECT_EQ(reads, 0);
        if (!committed) continue;
        EXPECT_EQ(rows(QStringLiteral("plenvitran WHERE cidasociad = '%1'").arg(id), QStringLiteral("cnumoperac, cstatuspla, nsaldoactu"),
                       QStringLiteral("cnumoperac, dfechacort")),
                  QStringLiteral("%1-1/A/0 %1-1/A/0 %1-2/A/0 %1-2/A/0").arg(id));
        expectLoansPaidAndLiquidated(id, c.member);
    }
    EXPECT_CASH_INVARIANTS(conn());
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}

// Loaded, projected and run on one connection: on SQLite a run that finds nothing written
// since the member's load closes his items with the plain update of all his open items from
// loans; a row written since, of any table and from this connection or another, leaves the
// run on the guarded close, which still refuses a changed item with nothing written.
TEST_P(FirmRunTest, AMemberUnchangedSinceHisLoadIsClosedWholeAndAChangeStillRefuses) {
    housingLine();
    restToTheAccount();
    struct Case {
        const char* name;
        const char* member;
        const char* meanwhile;   // run between the projection and the firm run
        bool fromAnother;        // on another connection
        const char* refusal;     // the message's start, %1 the member (empty: committed)
    };
    const char* moved = "UPDATE plenvitran SET nsaldoactu = 9, nmtoamorti = 9 WHERE cnumoperac = '%1-2' AND cstatuspla = 'P'";
    const char* changed = "La cuota de planilla del crédito %1-2 con corte 30/11/2026 cambió";
    const Case cases[] = {
        {"nothing meanwhile", "100", nullptr, false, ""},
        {"an item's balance moved on this connection", "101", moved, false, changed},
        {"an item's balance moved at another workstation", "102", moved, true, changed},
        {"another table's row written meanwhile", "103", "UPDATE crcodlinea SET cdetalleli = cdetalleli", false, ""},
    };
    const std::unique_ptr<Connection> another = scratch().openAnother();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::fromLatin1(c.member);
        ForwardingConnection watched(conn());
        ASSERT_NO_FATAL_FAILURE(loadedWithItems(c.member, &watched));
        ticked();
        ASSERT_TRUE(posting(watched).post()) << shown.join(u'\n').toStdString();
        ASSERT_NO_FATAL_FAILURE(writtenMeanwhile(c.meanwhile, id, c.fromAnother ? another.get() : nullptr));
        int wholeCloses = 0;
        watched.afterStatement = [&](const QString& sql) {
            wholeCloses += sql.startsWith(QStringLiteral("UPDATE plenvitran SET")) &&
                                   sql.endsWith(QStringLiteral("WHERE cidasociad = ? AND corigdeduc = 'CR' AND cstatuspla IN ('P', 'T')"))
                               ? 1
                               : 0;
        };
        const bool committed = firmRunCommits(watched, c.refusal, c.member);
        EXPECT_EQ(wholeCloses, !isPg() && !c.meanwhile ? 1 : 0);
        if (!committed) continue;
        EXPECT_EQ(rows(QStringLiteral("plenvitran WHERE cidasociad = '%1'").arg(id),
                       QStringLiteral("cnumoperac, cstatuspla, nsaldoactu, ncuotapaga, nmtoamorti"), QStringLiteral("cnumoperac, dfechacort")),
                  QStringLiteral("%1-1/A/0/10/0 %1-1/A/0/10/0 %1-2/A/0/10/0 %1-2/A/0/10/0").arg(id));
        EXPECT_EQ(memberRow(c.member), QStringLiteral("L/AP-7/N/N"));
    }
    EXPECT_CASH_INVARIANTS(conn());
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}

// The client writes of the run, each one committed with the liquidation.
TEST_P(FirmRunTest, ClientVariantsAsCases) {
    struct Case {
        const char* client;
        QStringList columns, procedures;
        const char* setup;   // statements separated by ";"
        QString table, columnsRead, expected;
    };
    // A loan the liquidation leaves alone (its line is excluded from liquidations).
    const char* keptLoan =
        "INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, npagosefec) VALUES ('OP-%1', '%1', 'L9', 50, 7)";
    insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L9"}, {"ccodmoneda", "CRC"}, {"comiteliqu", "S"}});
    QStringList calls;
    const Case cases[] = {
        {"0474", {}, {}, "UPDATE asmaestras SET cfirmletra = 'S', cfirmlesms = 'S' WHERE cidasociad = '%1'", "asmaestras",
         "cestasocio, cfirmletra, cfirmlesms", "L/S/S"},
        {"0354", {}, {}, "UPDATE dededucaso SET ninteracum = 5 WHERE ccoddeducc = '0009' AND cidasociad = '%1'",
         "dededucaso WHERE ccoddeducc = '0009' AND", "ninteracum", "0"},
        {"0090", {}, {}, keptLoan, "crprestamo", "npagosefec", "0"},
        {"0087", {}, {}, keptLoan, "crprestamo", "npagosefec", "7"},
        {"0444", {QStringLiteral("asmaestras.cfirmletra"), QStringLiteral("asmaestras.cfirmconST")}, {},
         "UPDATE asmaestras SET cfirmconST = 'S' WHERE cidasociad = '%1';"
         "INSERT INTO asbificont (idbitacora, cidasociad, cversionst) VALUES (7, '%1', 'v2')",
         "AHBiFiCont", "idbitacora, cversionst, dFechaRegi", "7/v2/30/12/2026 10:20:30"},
        {"015600", {QStringLiteral("decdeducci.cliqproaso"), QStringLiteral("dedeahopla.cliqahoaso")}, {},
         "INSERT INTO dedeahopla (cidasociad, ccoddeducc, cnumdeducc, cstatusaho) VALUES ('%1', '0001', '001', 'A')", "dedeahopla",
         "cstatusaho, cliqahoaso", "L/S"},
        {"0101", {}, {QStringLiteral("Usp_Ins_Maestro_InsertaProcesoBitacora")}, "", "", "", "%1|3|ANA|2026-12-30|||"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        const QString id = QString::number(110 + n++);
        resigned(qPrintable(id));
        for (const QString& one : QString::fromUtf8(c.setup).arg(id).split(u';', Qt::SkipEmptyParts))
            ASSERT_TRUE(conn().exec(one.trimmed())) << one.toStdString();
        calls.clear();
        for (const QString& p : c.procedures) {
            ServerCatalog::instance().addProcedure(p, [&calls](const ServerCall& call) {
                QStringList args;
                for (const Value& v : call.args) args << v.toString();
                calls << args.join(u'|');
                return true;
            });
            registered << p;
        }
        firm = FirmRunInputs();
        firm.txtaccion = QStringLiteral("AP-7");
        firm.time = QStringLiteral("10:20:30");
        restToTheAccount();
        project(qPrintable(id), 4);
        answers = {true};
        ASSERT_TRUE(run(conn(), c.client, c.columns, c.procedures).run().committed) << shown.join(u'\n').toStdString();
        const QString where = c.table.endsWith(QStringLiteral(" AND")) ? QStringLiteral(" cidasociad = '%1'").arg(id)
                                                                        : QStringLiteral(" WHERE cidasociad = '%1'").arg(id);
        if (c.table.isEmpty()) EXPECT_EQ(calls.join(u'\n'), QString(c.expected).arg(id));
        else EXPECT_EQ(rows(c.table + where, c.columnsRead), c.expected);
        EXPECT_LIQUIDATION_INVARIANTS(conn());
    }
}

VELNOR_DB_TEST_SUITE(FirmRunTest);
