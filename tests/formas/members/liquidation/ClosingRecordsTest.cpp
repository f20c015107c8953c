// The records that close a liquidated member's file inside the firm run's transaction:
// the payroll backup, the policies, the claimed liquidation number and the "LF" record,
// a rollback, two workstations at once.
#include "ClosingFixture.h"

#include "ForwardingConnection.h"

#include <thread>

using namespace members::liquidation;

// Runs the closing steps one by one against a real database and compares the tables afterwards.
// The steps work on a transaction that the test opens, and the test decides whether to commit it
// or roll it back. They share the liquidation context: claiming the number stores it there, and
// the record written later takes it from there, so the claim has to come first. Failures are
// provoked through a connection that refuses chosen statements, a procedure that isn't registered
// or a transaction already ended.
class ClosingRecordsTest : public ClosingTest {
protected:
    // The arguments are the columns that decide whether an item is backed up. Amount and date are
    // fixed, so copied rows can be compared with their source.
    void payrollItem(const char* member, const char* origin, const char* status, const char* operation) {
        insert(QStringLiteral("plenvitran"), {{"cidasociad", member}, {"cinstuasoc", "I1"}, {"ctipoplani", "01"},
                                              {"corigdeduc", origin}, {"cstatuspla", status}, {"cnumoperac", operation},
                                              {"ncuotareal", 25}, {"dfechacort", QDateTime(QDate(2026, 12, 15), QTime(0, 0))}});
    }
    void policy(const char* member, const char* code, int amount) {
        insert(QStringLiteral("depolizsoc"), {{"cidasociad", member}, {"ccodpoliza", code}, {"ccoddeducc", "0001"},
                                              {"cnumdeducc", "001"}, {"nmontopoli", amount}});
    }
    // Gives the record as one text with its fields joined by slashes. The last three columns are
    // the account, document type and number, which the cases by pay-out kind supply separately.
    QString liquidationRecord() {
        return rows(QStringLiteral("ascopaliqu"),
                    QStringLiteral("cidasociad, cconsectut, cstaliquid, canocierp, nmontoliq, ccodcon1, ccodcon2, creversada,"
                                   " dfechareve, dfechasali, dfecharenu, ccodigousu, cctabancar, ctipodocum, nnumdocume"));
    }
    // Call this after the number has been claimed: it reads the consecutive from the context at
    // that moment. The amount has three decimals and the year a trailing blank, so the stored
    // 150.46 and 2026 show the rounding and trimming.
    LiquidationRecordValues recordValues() {
        LiquidationRecordValues v;
        v.consecutive = ctx.values.vpbc_cconsectut;
        v.created = today;
        v.yearClose = QStringLiteral("2026 ");
        v.amount = Decimal::fromString(u"150.456");
        v.conditionBefore = v.conditionAfter = QStringLiteral("01");
        return v;
    }
};

TEST_P(ClosingRecordsTest, ThePayrollBackupHoldsTheLoanItemsInTransitOrPending) {
    // The first two items are to be copied. The others differ in one respect each: status 'A',
    // origin 'PR' and another member.
    payrollItem("100", "CR", "T", "OP-1");
    payrollItem("100", "CR", "P", "OP-2");
    payrollItem("100", "CR", "A", "OP-3");
    payrollItem("100", "PR", "T", "");
    payrollItem("200", "CR", "T", "OP-9");
    // An earlier backup of this member must disappear, while the next row, of member 200, must
    // survive.
    insert(QStringLiteral("planuenvtr"), {{"cidasociad", "100"}, {"cnumoperac", "OLD"}, {"corigdeduc", "CR"}});
    insert(QStringLiteral("planuenvtr"), {{"cidasociad", "200"}, {"cnumoperac", "KEPT"}, {"corigdeduc", "CR"}});
    Transaction tx(conn());
    const ClosingAnswer a = records(conn(), tx).met_planiresp();
    ASSERT_TRUE(a.ok) << a.message.toStdString();
    // The backup is read on the connection that has the open transaction, so it is visible without
    // a commit. The expected text is the two source rows followed by member 200's old row, whose
    // status and date are empty.
    EXPECT_EQ(rows(QStringLiteral("planuenvtr"), QStringLiteral("cidasociad, cnumoperac, cstatuspla, ncuotareal, dfechacort")),
              rows(QStringLiteral("plenvitran WHERE cnumoperac IN ('OP-1', 'OP-2')"),
                   QStringLiteral("cidasociad, cnumoperac, cstatuspla, ncuotareal, dfechacort")) +
                  QStringLiteral(" 200/KEPT//0/"));
    // The returned-instalments switch isn't on here, so the copy alone makes up the backup.
    EXPECT_EQ(callCount(QStringLiteral("Usp_Gen_General_RespaCreCuoDesc_Filter")), 0u);
}

// Returned instalments handled: the procedure runs after the copy; without it the backup fails.
TEST_P(ClosingRecordsTest, ThePayrollBackupsProcedureUnderReturnedInstalments) {
    ctx.switches.prp_ccuodevdes = QStringLiteral("S");
    {
        // The procedure isn't registered yet, so calling it fails and the whole backup has to
        // answer with an error. The enclosing block ends this transaction before the next one
        // begins on the same connection.
        Transaction tx(conn());
        const ClosingAnswer a = records(conn(), tx).met_planiresp();
        EXPECT_FALSE(a.ok);
        // Just the start is compared, because the cause of the failure follows after the line
        // break.
        EXPECT_TRUE(a.message.startsWith(QStringLiteral("Se ha generado un inconveniente al guardar los datos de las planillas"
                                                        " del asociado,la operación se cancelo\n")))
            << a.message.toStdString();
    }
    recording(QStringLiteral("Usp_Gen_General_RespaCreCuoDesc_Filter"));
    Transaction tx(conn());
    ASSERT_TRUE(records(conn(), tx).met_planiresp().ok);
    // The first value is an empty text and not a null, which args() would have written as "null".
    // The member, the user and a fixed code follow.
    EXPECT_EQ(args(QStringLiteral("Usp_Gen_General_RespaCreCuoDesc_Filter")), QStringLiteral("|100|ANA|LQ"));
}

TEST_P(ClosingRecordsTest, PoliciesGoToTheLogOnlyWhenTheSwitchIsOn) {
    policy("100", "P1", 10);
    policy("100", "P2", 20);
    policy("200", "P3", 30);
    // 'N' goes first and is committed. It must leave the policies in place, or the 'S' round would
    // find nothing to log; and it must log nothing, or entries would appear twice at the end.
    for (const char* on : {"N", "S"}) {
        SCOPED_TRACE(on);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE deparamgen SET cactprpoli = ?"), {QString::fromLatin1(on)}));
        Transaction tx(conn());
        const ClosingAnswer a = records(conn(), tx).met_actupoliz();
        ASSERT_TRUE(a.ok) << a.message.toStdString();
        ASSERT_TRUE(tx.commit());
    }
    // Both policies of member 100 are logged once, dated with the run's day, and are gone from
    // depolizsoc. Member 200's policy is neither logged nor deleted.
    EXPECT_EQ(rows(QStringLiteral("deincexcpo"), QStringLiteral("cidasociad, ccodpoliza, ccoddeducc, cnumdeducc, dfechamovi,"
                                                                " nmontopoli, ctipomovim")),
              QStringLiteral("100/P1/0001/001/30/12/2026 00:00:00/10/EX 100/P2/0001/001/30/12/2026 00:00:00/20/EX"));
    EXPECT_EQ(rows(QStringLiteral("depolizsoc"), QStringLiteral("cidasociad, ccodpoliza")), QStringLiteral("200/P3"));
}

TEST_P(ClosingRecordsTest, PolicyFailuresAnswerTheirMessages) {
    // The switch must be on, otherwise the statements of the last two cases wouldn't be reached.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE deparamgen SET cactprpoli = 'S'")));
    policy("100", "P1", 10);
    struct Case {
        const char* failing;
        const char* message;
        const char* title;
    } cases[] = {
        {"FROM deparamgen", "Se produjo una inconsistencia al seleccionar los parámetros del producto", "Mensaje del Sistema"},
        {"INSERT INTO deincexcpo", "No fue posible agregar el registro de la poliza", "Mensaje del sistema"},
        {"DELETE FROM depolizsoc", "Se produjo una inconsistencia al seleccionar información de la poliza", "Mensaje del sistema"},
    };
    // The cases fail one step later each time: reading the parameter, writing the log, deleting
    // the policy. Nothing is committed, so the policy is still there for the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        // Passes statements on to the real connection except those that match the pattern. It is
        // declared before the transaction, which is therefore destroyed first.
        ForwardingConnection failing(conn());
        failing.failing = QRegularExpression(QString::fromLatin1(c.failing));
        Transaction tx(failing);
        const ClosingAnswer a = records(failing, tx).met_actupoliz();
        EXPECT_FALSE(a.ok);
        // The user's message is the first line, and what comes after it depends on the database.
        // The titles differ only in a capital letter and are compared exactly.
        EXPECT_EQ(a.message.section(u'\n', 0, 0), QString::fromUtf8(c.message));
        EXPECT_EQ(a.title, QString::fromUtf8(c.title));
    }
}

// The "LF" row per pay-out kind, under the number claimed from a consecutive written with
// leading zeros; the charges procedure gets the member and the number; nothing else advances.
TEST_P(ClosingRecordsTest, TheLiquidationRecordPerPayoutKind) {
    ctx.switches.prp_registrarcargos = true;
    recording(QStringLiteral("USP_PROD_UPD_AsignaLiquidBitacoraCargosCobradosFactur"));
    // The resignation date gets a time of day on purpose; the record is expected to hold it at
    // midnight.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET dfecharenu = ? WHERE cidasociad = '100'"),
                            {QDateTime(QDate(2026, 11, 2), QTime(8, 0))}));
    // The context was loaded in SetUp, before this update, so the member is loaded again to pick
    // up the new date.
    ASSERT_TRUE(load("100").loaded);
    // The expected text covers account, type and number. A blank account is stored empty and
    // "0000000005" becomes 5. When the money goes to a product, the account is built as 0001-007
    // from product 1 and number 7, and the given type and number give way to -PR and 0.
    struct Case {
        const char* what;
        bool toProduct;
        const char* account;
        const char* type;
        const char* number;
        const char* expected;
    } cases[] = {
        {"payment request", false, "100-2", "ORD", "15", "100-2/ORD/15"},
        {"journal entry", false, " ", "LIQ", "0000000005", "/LIQ/5"},
        {"to the surplus product", true, " ", "LIQ", "0000000005", "0001-007/-PR/0"},
    };
    ctx.values.vpbc_cprosalsob = QStringLiteral("1");
    ctx.values.vpbc_cnumsalsob = QStringLiteral("7");
    // Stored as '0099', the claim must answer 99 and leave 100. This covers the leading zeros and
    // the step from two digits to three.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET cconsliqui = '0099'")));
    int claimed = 99;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves one record per case, so that the text compared below is that of a single row.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM ascopaliqu")));
        inputs.chkproducto = c.toProduct;
        ctx.values.vpbc_ctabancar = QString::fromLatin1(c.account);
        ctx.values.vpbc_tipodocum = QString::fromLatin1(c.type);
        ctx.values.vpbc_numdocume = QString::fromLatin1(c.number);
        Transaction tx(conn());
        ClosingRecords r = records(conn(), tx);
        // Must precede the record: it puts the number into the context, and recordValues() reads
        // it from there.
        ASSERT_TRUE(r.claimLiquidationNumber().ok);
        EXPECT_EQ(ctx.values.vpbc_cconsectut, QString::number(claimed));
        const ClosingAnswer a = r.met_actualizaascopaliqu(recordValues());
        ASSERT_TRUE(a.ok) << a.message.toStdString();
        ASSERT_TRUE(tx.commit());
        // The empty place after N is the reversal date. The exit date joins the run's day with the
        // time from the inputs, 10:20:30.
        EXPECT_EQ(liquidationRecord(), QStringLiteral("100/%1/LF/2026/150.46/01/01/N//30/12/2026 10:20:30/02/11/2026 00:00:00/ANA/")
                                           .arg(claimed) +
                                           QString::fromLatin1(c.expected));
        // The next number is stored without zeros: 99 leaves 100, then 100 leaves 101 and 101
        // leaves 102.
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cconsliqui FROM asparamete")).toString(), QString::number(claimed + 1));
        ++claimed;
    }
    // Index 2 is the third call, which belongs to the third claimed number: 99, 100, 101.
    EXPECT_EQ(args(QStringLiteral("USP_PROD_UPD_AsignaLiquidBitacoraCargosCobradosFactur"), 2), QStringLiteral("100|101"));
    EXPECT_EQ(rows(QStringLiteral("ascopaliqu"), QStringLiteral("dfechainga, dfechaingc")), QStringLiteral("/"));
}

TEST_P(ClosingRecordsTest, AConsecutiveThatIsNotANumberIsRefused) {
    // Covers letters before a digit, an empty value and a blank between digits; none of them is
    // read as a number.
    for (const char* stored : {"A1", "", "1 2"}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET cconsliqui = ?"), {QString::fromLatin1(stored)}));
        Transaction tx(conn());
        const ClosingAnswer a = records(conn(), tx).claimLiquidationNumber();
        EXPECT_FALSE(a.ok);
        EXPECT_TRUE(a.message.contains(QStringLiteral("no es un número"))) << a.message.toStdString();
        tx.rollback();
        // Refusing must also leave the stored value as it was, so that it can be corrected by
        // hand.
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cconsliqui FROM asparamete")).toString(), QString::fromLatin1(stored));
    }
}

// Outside a transaction nothing is written.
TEST_P(ClosingRecordsTest, RecordsRefuseToRunOutsideTheFirmRun) {
    const QString before = testdb::snapshot(conn());
    Transaction tx(conn());
    // The transaction object still exists but has ended, which stands for a call made outside the
    // run. The steps must notice this, as their statements would otherwise take effect at once.
    tx.rollback();
    ClosingRecords r = records(conn(), tx);
    EXPECT_FALSE(r.met_planiresp().ok);
    EXPECT_FALSE(r.claimLiquidationNumber().ok);
    EXPECT_FALSE(r.met_cambioid().ok);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

TEST_P(ClosingRecordsTest, ARollbackRestoresTheBackupPoliciesRecordAndConsecutive) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE deparamgen SET cactprpoli = 'S'")));
    payrollItem("100", "CR", "T", "OP-1");
    insert(QStringLiteral("planuenvtr"), {{"cidasociad", "100"}, {"cnumoperac", "OLD"}});
    policy("100", "P1", 10);
    // Taken after the preparations, so the comparison at the end covers the four steps and not the
    // test's own inserts.
    const QString before = testdb::snapshot(conn());
    {
        Transaction tx(conn());
        // One object carries out the steps within one transaction, in an order that has the number
        // claimed before the record uses it.
        ClosingRecords r = records(conn(), tx);
        ASSERT_TRUE(r.met_planiresp().ok);
        ASSERT_TRUE(r.claimLiquidationNumber().ok);
        ASSERT_TRUE(r.met_actupoliz().ok);
        ASSERT_TRUE(r.met_actualizaascopaliqu(recordValues()).ok);
        // Shows that the record was really there before the rollback; without this, steps that
        // wrote nothing would pass too.
        EXPECT_EQ(rows(QStringLiteral("ascopaliqu"), QStringLiteral("cconsectut")), QStringLiteral("41"));
        tx.rollback();
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Two workstations liquidating at once: the second waits for the first's consecutive and
// both records carry their own number.
TEST_P(ClosingRecordsTest, TwoWorkstationsDrawDistinctNumbers) {
    // The test needs two open write transactions at once, so it is skipped on the other database.
    if (!isPg()) GTEST_SKIP() << "two writers at once need PostgreSQL";
    member("200", "R", "Otro");
    // A connection for each thread: two transactions on a shared one would not be separate
    // workstations.
    std::array<std::unique_ptr<Connection>, 2> desks{scratch().openAnother(), scratch().openAnother()};
    ASSERT_TRUE(desks[0] && desks[1]);
    // Each desk gets its own copy of the context, because the claim writes the number into it. The
    // second copy is then pointed at member 200.
    std::array<LiquidationContext, 2> contexts{ctx, ctx};
    contexts[1].values.vpbc_cidasociad = QStringLiteral("200");
    // The threads write to separate elements, so no lock is needed. Failures are collected here
    // and asserted in the main thread, where a fatal assertion can end the test.
    std::array<QString, 2> problems;
    std::vector<std::thread> runs;
    for (size_t k = 0; k < 2; ++k)
        runs.emplace_back([&, k] {
            Transaction tx(*desks[k]);
            ClosingRecords r(*desks[k], contexts[k], LiquidationQuestions(), Installation::fixed(QString()), today, inputs, tx);
            // Whichever thread comes second waits here until the first one's transaction ends, and
            // then reads the consecutive already advanced.
            ClosingAnswer a = r.claimLiquidationNumber();
            LiquidationRecordValues v;
            v.consecutive = contexts[k].values.vpbc_cconsectut;
            v.created = today;
            if (a.ok) a = r.met_actualizaascopaliqu(v);
            // The commit ends the wait of the other desk. It comes after the record is written, so
            // number and record become visible together.
            if (!a.ok || !tx.commit()) problems[k] = a.message + desks[k]->lastError();
        });
    // Both threads must have finished before their results are read, and before the locals they
    // refer to go out of scope.
    for (std::thread& t : runs) t.join();
    EXPECT_EQ(problems[0] + problems[1], QString());
    EXPECT_NE(contexts[0].values.vpbc_cconsectut, contexts[1].values.vpbc_cconsectut);
    // Which member gets 41 depends on the timing, so the numbers are sorted and compared without
    // their owners.
    EXPECT_EQ(rows(QStringLiteral("ascopaliqu"), QStringLiteral("cconsectut"), QStringLiteral("cconsectut")),
              QStringLiteral("41 42"));
    // Two claims starting at 41 leave 43 as the next number, with none lost or used twice.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cconsliqui FROM asparamete")).toString(), QStringLiteral("43"));
}

VELNOR_DB_TEST_SUITE(ClosingRecordsTest);
