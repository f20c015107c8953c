// The member inquiry's loads on both engines: the full load of curasociado, the
// self-service key, the checks of who may see a member, the notes and the statistics.
#include "InquiryFixture.h"

#include "formas/members/inquiry/MemberInquiryLoad.h"
#include "services/Passwords.h"

using namespace inquiry;

namespace {

class MemberInquiryLoadTest : public InquiryTest {
protected:
    // Context::current() is taken anew at each call, so a client() or a change of the globals
    // between two loads counts for the second. The screen name set here is the one the audit lines
    // carry.
    MemberInquiryLoad load() {
        MemberInquiryLoad::Context ctx = MemberInquiryLoad::Context::current();
        ctx.screen = QStringLiteral("asfpconaso");
        return MemberInquiryLoad(conn(), ctx);
    }
    void bank(const char* code, const char* name) {
        insert(QStringLiteral("asinstbanc"), {{QStringLiteral("ccodbanca"), QString::fromLatin1(code)},
                                              {QStringLiteral("cnombinstb"), QString::fromLatin1(name)}});
    }
    // Only an account with isDefault "S" can appear as the member's bank account. Its bank must be
    // inserted with bank() for the name to be found.
    void account(const char* member, const char* bankCode, const char* number, const char* isDefault) {
        insert(QStringLiteral("asctasbanc"), {{QStringLiteral("cidasociad"), QString::fromLatin1(member)},
                                              {QStringLiteral("ccodbanca"), QString::fromLatin1(bankCode)},
                                              {QStringLiteral("cctabancas"), QString::fromLatin1(number)},
                                              {QStringLiteral("ccuentadef"), QString::fromLatin1(isDefault)}});
    }
    // The number orders the records of one member, so L1 and L2 can each have a number 1. A record
    // with reversed "S" does not count when the motive is looked up.
    void liquidation(const char* member, int number, const char* motive, const char* reversed) {
        insert(QStringLiteral("ascopaliqu"), {{QStringLiteral("cidasociad"), QString::fromLatin1(member)},
                                              {QStringLiteral("cconsectut"), number},
                                              {QStringLiteral("cstaliquid"), QStringLiteral("LF")},
                                              {QStringLiteral("ccodigomot"), QString::fromLatin1(motive)},
                                              {QStringLiteral("creversada"), QString::fromLatin1(reversed)}});
    }
};

// A code without a catalogue row must leave its name empty and not lose the member. A1 has an
// unknown profession 99, B2 an unknown condition 77, and both load with result 0.
TEST_P(MemberInquiryLoadTest, FullLoadJoinsEveryCatalogueAndKeepsMembersWithoutTheirCodes) {
    condition();
    insert(QStringLiteral("asinttrab"), {{QStringLiteral("cinstasoc"), QStringLiteral("0001")},
                                         {QStringLiteral("cnombinsti"), QStringLiteral("Ministerio")}});
    member(QStringLiteral("D1"), QStringLiteral("ROJAS MORA ELENA"));
    // The blanks after the name have to be gone in the loaded row. The delegate D1 is a row of
    // asmaestras as well, so cnomdelega comes from a second look into the members' own table.
    member(QStringLiteral("A1"), QStringLiteral("SOLIS VEGA ANA MARIA  "),
           {{QStringLiteral("cinstuasoc"), QStringLiteral("0001")}, {QStringLiteral("ccoddelega"), QStringLiteral("D1")},
            {QStringLiteral("cprofesaso"), QStringLiteral("99")}});
    // A member whose condition has no catalogue row is loaded all the same.
    member(QStringLiteral("B2"), QStringLiteral("PEREZ"), {{QStringLiteral("ccondasoci"), QStringLiteral("77")}});

    // The same cursor serves all three loads. After the unknown ZZ it must be empty and not still
    // hold B2.
    Cursor cur;
    FullLoad r = load().fullLoad(QStringLiteral("A1"), cur);
    ASSERT_EQ(r.result, 0) << r.refusal.toStdString();
    EXPECT_EQ(cur.columns(), memberColumns());
    EXPECT_EQ(cur.value(QStringLiteral("cnombreaso")).toString(), "SOLIS VEGA ANA MARIA");
    EXPECT_EQ(cur.value(QStringLiteral("cnombconda")).toString(), "Activo");
    EXPECT_EQ(cur.value(QStringLiteral("cnombinsti")).toString(), "Ministerio");
    EXPECT_EQ(cur.value(QStringLiteral("cnombprofe")).toString(), "");
    EXPECT_EQ(cur.value(QStringLiteral("cnomdelega")).toString(), "ROJAS MORA ELENA");
    EXPECT_EQ(r.bankAccount, "NO DEFINIDO");

    r = load().fullLoad(QStringLiteral("B2"), cur);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(cur.value(QStringLiteral("cnombconda")).toString(), "");

    r = load().fullLoad(QStringLiteral("ZZ"), cur);
    // Result 1 covers both a member not found and a refused one. The refusal text tells them
    // apart: it is empty here and filled when someone may not see the member.
    EXPECT_EQ(r.result, 1);
    EXPECT_TRUE(cur.isEmpty());
    EXPECT_TRUE(r.refusal.isEmpty());
}

// L1 shows the choice among several rows, L2 has only rows that do not count, and R1 has a record
// that counts but is not in status L. The motive thus needs both the status and a record that was
// not reversed.
TEST_P(MemberInquiryLoadTest, DefaultBankAccountAndLiquidationMotive) {
    condition();
    bank("01", "Banco Nacional ");
    bank("02", "Banco Central");
    insert(QStringLiteral("asmotivliq"), {{QStringLiteral("ccodigomot"), QStringLiteral("01")},
                                          {QStringLiteral("cdescripli"), QStringLiteral("Pensión")}});
    insert(QStringLiteral("asmotivliq"), {{QStringLiteral("ccodigomot"), QStringLiteral("02")},
                                          {QStringLiteral("cdescripli"), QStringLiteral("Renuncia")}});
    const auto liquidated = std::vector<std::pair<QString, Value>>{{QStringLiteral("cestasocio"), QStringLiteral("L")}};
    member(QStringLiteral("L1"), QStringLiteral("A B C"), liquidated);
    member(QStringLiteral("L2"), QStringLiteral("A B C"), liquidated);
    member(QStringLiteral("R1"), QStringLiteral("A B C"), {{QStringLiteral("cestasocio"), QStringLiteral("R")}});
    liquidation("L1", 1, "01", "N");
    liquidation("L1", 2, "02", "N");
    liquidation("L1", 3, "01", "S");       // reversed: the newest that counts is number 2
    liquidation("L2", 1, "01", "S");       // only reversed records: no motive
    liquidation("R1", 1, "01", "N");       // not liquidated: no motive
    account("L1", "02", "200-2", "S");
    // Inserted after 200-2 and still the one expected, so the first row is not the first inserted.
    // The trailing blank of the bank's name is dropped before the number is added: "Banco Nacional
    // 100-1".
    account("L1", "01", "100-1", "S");     // two default accounts: the first row
    account("L1", "01", "300-3", "N");
    account("L2", "01", "400-4", "N");

    Cursor cur;
    struct Case {
        const char* member;
        const char* motive;
        const char* account;
    } cases[] = {{"L1", "Sale por Renuncia", "Banco Nacional 100-1"}, {"L2", "", "NO DEFINIDO"}, {"R1", "", "NO DEFINIDO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const FullLoad r = load().fullLoad(QString::fromLatin1(c.member), cur);
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.motiveLabel, QString::fromUtf8(c.motive));
        EXPECT_TRUE(r.bankRead);
        EXPECT_EQ(r.bankAccount, QString::fromUtf8(c.account));
    }
    // A failed read of the accounts ends the load with 1 and leaves the box alone.
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE asctasbanc")));
    // Result 1 with bankRead false tells a failed read from a member without a default account,
    // which gives result 0, bankRead true and "NO DEFINIDO".
    const FullLoad r = load().fullLoad(QStringLiteral("L1"), cur);
    EXPECT_EQ(r.result, 1);
    EXPECT_FALSE(r.bankRead);
}

// credentialCheck gives 0 for accepted and 1 for refused, without telling the caller whether the
// id or the key was wrong.
TEST_P(MemberInquiryLoadTest, LoginAcceptsOnlyTheRightKeyAndAuditsRefusalsWithoutIt) {
    condition();
    member(QStringLiteral("K1"), QStringLiteral("A B C"));
    ASSERT_TRUE(passwords::setMemberKey(conn(), QStringLiteral("K1"), QStringLiteral("clave-7391")));

    // The blanks around the id are ignored, so this is the member K1.
    EXPECT_EQ(load().credentialCheck(QStringLiteral(" K1 "), QStringLiteral("clave-7391")), 0);
    EXPECT_EQ(load().credentialCheck(QStringLiteral("K1"), QStringLiteral("clave-0000")), 1);
    EXPECT_EQ(load().credentialCheck(QStringLiteral("clave-4444"), QStringLiteral("x")), 1);   // a key in the id box
    EXPECT_EQ(load().credentialCheck(QString(), QStringLiteral("clave-7391")), 1);

    // Each refusal is one "31" line; the member is named only when the id is a member's.
    EXPECT_EQ(auditLines("31"), "K1/asfpconaso /asfpconaso /asfpconaso");
    // No typed key in any column of the log.
    const QString log = testdb::snapshot(conn());
    for (const char* typed : {"clave-7391", "clave-0000", "clave-4444"}) EXPECT_FALSE(log.contains(QString::fromLatin1(typed))) << typed;
}

// The key login's lock: wrong keys in a row counted per member in the database, the
// fifth locking the id for the set length, measured by the clock given to the load.
class MemberKeyLockTest : public MemberInquiryLoadTest {
protected:
    void SetUp() override {
        MemberInquiryLoadTest::SetUp();
        // The base SetUp returns here even when it skipped or failed, so the rows below are
        // written only when the database is ready.
        if (IsSkipped() || HasFatalFailure()) return;
        condition();
        member(QStringLiteral("K1"), QStringLiteral("A B C"));
        // K2 gets the same key as K1, so when K1 is locked and K2 still opens, the id alone makes
        // the difference.
        member(QStringLiteral("K2"), QStringLiteral("D E F"));
        for (const char* id : {"K1", "K2"})
            ASSERT_TRUE(passwords::setMemberKey(conn(), QString::fromLatin1(id), kRight));
    }
    // The load as a workstation on `c` runs it, at the test's clock.
    int attempt(const char* key, bool* locked = nullptr, Connection* c = nullptr, const char* id = "K1") {
        // A new load is built for each attempt, so the count of wrong keys cannot live in the
        // object and has to be found in the database. With no connection given, the test's own is
        // used.
        MemberInquiryLoad::Context ctx = MemberInquiryLoad::Context::current();
        ctx.screen = QStringLiteral("asfpconaso");
        // Reads the fixture's clock at the moment of the call, so assigning to it moves the time
        // for the attempts that follow.
        ctx.clock = [this] { return clock; };
        return MemberInquiryLoad(c ? *c : conn(), ctx).credentialCheck(QString::fromLatin1(id), QString::fromLatin1(key), locked);
    }
    void wrongTimes(int n, Connection* c = nullptr) {
        for (int i = 0; i < n; ++i) EXPECT_EQ(attempt("clave-0000", nullptr, c), 1);
    }
    // Has to stay equal to the "clave-7391" that the tests type as the right key.
    static inline const QString kRight = QStringLiteral("clave-7391");
    // Stands still until a test assigns to it, so a series of attempts without an assignment
    // happens at one and the same instant.
    QDateTime clock{QDate(2026, 6, 15), QTime(9, 0)};
};

// The two rounds make eight wrong keys in all. If the right key did not clear the count, the first
// wrong key of the second round would be the fifth and lock the id.
TEST_P(MemberKeyLockTest, FourWrongKeysThenTheRightOneOpensAndCountsAfresh) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        wrongTimes(4);
        // Starts as the opposite of what is expected, so the check passes only if the call really
        // writes the flag.
        bool locked = true;
        EXPECT_EQ(attempt("clave-7391", &locked), 0);
        EXPECT_FALSE(locked);
    }
    // The right key left nothing behind: the next round started from none.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM askeyfail").toInt(), 0);
}

// The result is 1 for a wrong key and for a locked id alike; only the flag tells the caller that
// the id is locked.
TEST_P(MemberKeyLockTest, TheFifthWrongKeyLocksTheIdUntilTheLockEnds) {
    wrongTimes(4);
    bool locked = false;
    EXPECT_EQ(attempt("clave-0000", &locked), 1);
    EXPECT_TRUE(locked) << "the fifth wrong key says the id is locked";
    // The seconds count from the moment of the lock and do not add up from step to step. At 899
    // seconds the id is still locked and at 900 it opens, so the end of the 15 minutes is no
    // longer part of the lock.
    struct Step {
        int secondsLater;
        const char* key;
        int result;
        bool locked;
    } steps[] = {
        {0, "clave-7391", 1, true},          // the right key, refused at once
        {14 * 60 + 59, "clave-7391", 1, true},
        {14 * 60 + 59, "clave-0000", 1, true},   // a wrong key during the lock is not counted
        {15 * 60, "clave-7391", 0, false},   // the lock has ended
    };
    // The instant of the fifth wrong key, from which the lock runs. Refusals during the lock must
    // not move it on, or the step at 900 seconds would fail.
    const QDateTime lockedAt = clock;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.secondsLater);
        clock = lockedAt.addSecs(st.secondsLater);
        // Set to the wrong value before each attempt, so a flag left over from the step before
        // cannot pass for an answer.
        locked = !st.locked;
        EXPECT_EQ(attempt(st.key, &locked), st.result);
        EXPECT_EQ(locked, st.locked);
    }
    // The other member was never locked; each refusal is audited as a failure ("31").
    EXPECT_EQ(attempt("clave-7391", nullptr, nullptr, "K2"), 0);
    // Eight refusals: the five wrong keys and the three attempts made during the lock. The attempt
    // that opened at 15 minutes is not among them.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '31' AND cidasociad = 'K1'").toInt(), 8);
    // Four of the eight say the id is locked: the fifth wrong key, which sets the lock, and the
    // three attempts refused under it. The first four wrong keys are logged with another text.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '31'"
                            " AND cdetallesi LIKE 'Ingreso de asociado rechazado, identificación bloqueada.%'")
                  .toInt(),
              4);
}

// Two wrong keys here, two on the other connection and one more here make five. Counted per
// connection, the highest number would be three and nothing would lock.
TEST_P(MemberKeyLockTest, WrongKeysFromTwoWorkstationsAddUp) {
    std::unique_ptr<Connection> other = scratch().openAnother();
    ASSERT_TRUE(other);
    wrongTimes(2);
    wrongTimes(2, other.get());
    bool locked = false;
    EXPECT_EQ(attempt("clave-0000", &locked), 1);
    EXPECT_TRUE(locked);
    // The lock holds on the other workstation too.
    EXPECT_EQ(attempt("clave-7391", &locked, other.get()), 1);
    EXPECT_TRUE(locked);
}

// The setting is in minutes: 2 keeps the id locked at 119 seconds and opens it at 120.
TEST_P(MemberKeyLockTest, TheLockLastsWhatTheSettingSays) {
    EXPECT_EQ(MemberInquiryLoad(conn(), MemberInquiryLoad::Context::current()).lockMinutes(), 15);
    ASSERT_TRUE(conn().exec("UPDATE geparamgen SET nminbloqcl = 2"));
    wrongTimes(5);
    const QDateTime lockedAt = clock;
    clock = lockedAt.addSecs(119);
    EXPECT_EQ(attempt("clave-7391"), 1);
    clock = lockedAt.addSecs(120);
    EXPECT_EQ(attempt("clave-7391"), 0);
    // No row, or a length that means nothing: the default.
    for (const char* sql : {"UPDATE geparamgen SET nminbloqcl = 0", "DELETE FROM geparamgen"}) {
        // The statements run in this order on the same row: first a length of 0, then no row. Both
        // give 15, so a zero does not switch the lock off.
        ASSERT_TRUE(conn().exec(QString::fromLatin1(sql)));
        EXPECT_EQ(MemberInquiryLoad(conn(), MemberInquiryLoad::Context::current()).lockMinutes(), 15) << sql;
    }
}

// A derived fixture is a suite of its own: it does not take over the base suite's TEST_P tests and
// needs its own instantiation.
VELNOR_DB_TEST_SUITE(MemberKeyLockTest);

// The expiry is compared by day: a note that ends at midnight at the start of today and one that
// ends at 8:30 today both still count, yesterday's does not. The kind must also have cactmensaj
// 'S', which drops number 4 although it has no expiry.
TEST_P(MemberInquiryLoadTest, NotesCountUntilTheirExpiryDay) {
    condition();
    member(QStringLiteral("N1"), QStringLiteral("A B C"));
    insert(QStringLiteral("crtipaccge"), {{QStringLiteral("ccodtipacc"), QStringLiteral("01")},
                                          {QStringLiteral("cactmensaj"), QStringLiteral("S")}});
    insert(QStringLiteral("crtipaccge"), {{QStringLiteral("ccodtipacc"), QStringLiteral("02")},
                                          {QStringLiteral("cactmensaj"), QStringLiteral("N")}});
    struct Note {
        const char* number;
        const char* kind;
        QDateTime expiry;
    } notes[] = {
        {"1", "01", kToday.startOfDay()},                 // expires today: counts
        {"2", "01", kToday.addDays(-1).startOfDay()},     // expired yesterday
        {"3", "01", QDateTime()},                         // never expires
        {"4", "02", QDateTime()},                         // a kind not shown at inquiry
        {"5", "01", QDateTime(kToday, QTime(8, 30))},     // later on the working day
    };
    for (const Note& n : notes)
        insert(QStringLiteral("dedenotaso"), {{QStringLiteral("cidasociad"), QStringLiteral("N1")},
                                              {QStringLiteral("cconsmensa"), QString::fromLatin1(n.number)},
                                              {QStringLiteral("ccodtipacc"), QString::fromLatin1(n.kind)},
                                              {QStringLiteral("cdetallege"), QStringLiteral("Llamar")},
                                              {QStringLiteral("dfechavenc"), n.expiry}});
    Cursor found;
    ASSERT_TRUE(load().readNotes(QStringLiteral("N1"), &found));
    QStringList numbers;
    for (int r = 0; r < found.rowCount(); ++r) numbers << found.value(r, QStringLiteral("cconsmensa")).toString();
    // The order in which the notes come back is not part of this check. Sorting as text is enough
    // while the numbers have one digit.
    numbers.sort();
    EXPECT_EQ(numbers.join(u','), "1,3,5");
}

// The check is part of fullLoad itself, so a caller that skips the separate step of the accept
// sequence is still refused.
TEST_P(MemberInquiryLoadTest, ConfidentialCasesAreCheckedInsideEveryLoad) {
    client("003501");
    condition();
    member(QStringLiteral("S1"), QStringLiteral("A B C"), {{QStringLiteral("casoconfid"), QStringLiteral("S")}});
    member(QStringLiteral("P1"), QStringLiteral("A B C"));
    Cursor cur;
    // ANA holds no run right on the inquiry: the confidential member stays hidden.
    FullLoad r = load().fullLoad(QStringLiteral("S1"), cur);
    EXPECT_EQ(r.result, 1);
    // Only the start and the end of the text are fixed here. It is shown if the check fails, since
    // a different refusal would also give result 1.
    EXPECT_TRUE(r.refusal.startsWith(QStringLiteral("El asociado es un caso confidencial"))) << r.refusal.toStdString();
    EXPECT_TRUE(r.refusal.endsWith(QStringLiteral("\n Por favor verifique. ")));
    // An ordinary member opens for the same user without any right, so the refusal above comes
    // from casoconfid and not from the user alone.
    EXPECT_EQ(load().fullLoad(QStringLiteral("P1"), cur).result, 0);
    grantRights(QStringLiteral("ANA"), QStringLiteral("0302001"), {6});
    EXPECT_EQ(load().fullLoad(QStringLiteral("S1"), cur).result, 0);

    // Another installation never asks.
    client("009901");
    // The list of rights is empty this time, so S1 has to open because of the client and not
    // because of right 6.
    grantRights(QStringLiteral("ANA"), QStringLiteral("0302001"), {});
    EXPECT_EQ(load().fullLoad(QStringLiteral("S1"), cur).result, 0);

    // Without the procedure no member can be shown, with the update message.
    MemberInquiryLoad::Context older = MemberInquiryLoad::Context::current();
    // The column is listed but no procedure, so the check cannot be made. The load then refuses
    // even P1, who is not confidential, and does not show a member unchecked.
    older.installation = Installation::fixed(QStringLiteral("003501"), {QStringLiteral("asmaestras.casoconfid")});
    r = MemberInquiryLoad(conn(), older).fullLoad(QStringLiteral("P1"), cur);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.refusal, QStringLiteral("Estimado Cliente: \n\nPor favor verifique los procedimientos almacenados del canje 5483, "
                                        "debido a que el sistema no esta completamente actualizado. \n\n"
                                        "Debe ejecutar el siguiente procedimiento almacenado: \n\n"
                                        "1. USP_Sel_General_ValidUsuAsoConf_Filter.sql \n\n Por favor verifique. "));
}

// The restriction needs the client, the switch row in cabitacora and the user's employers in
// cainstxcaj. With ANA tied to employer 0001, E1 stays visible and E2 does not.
TEST_P(MemberInquiryLoadTest, CashierEmployersRestrictTheSearchAndTheLoads) {
    client("035501");
    condition();
    member(QStringLiteral("E1"), QStringLiteral("A B C"), {{QStringLiteral("cinstuasoc"), QStringLiteral("0001")}});
    member(QStringLiteral("E2"), QStringLiteral("A B C"), {{QStringLiteral("cinstuasoc"), QStringLiteral("0002")}});
    insert(QStringLiteral("cainstxcaj"), {{QStringLiteral("ccodusuaca"), QStringLiteral("ANA")},
                                          {QStringLiteral("cinstasoc"), QStringLiteral("0001")}});
    Cursor cur;
    // The switch off: nothing is restricted.
    EXPECT_TRUE(load().searchFilter(false).isEmpty());
    // The row tying ANA to employer 0001 is already there, so E2 loading now shows that the row
    // does nothing until the switch is on.
    EXPECT_EQ(load().fullLoad(QStringLiteral("E2"), cur).result, 0);

    // This row is the switch. From here on the same E2 that has just loaded must be refused.
    insert(QStringLiteral("cabitacora"), {{QStringLiteral("cformopcio"), QStringLiteral("frmbuscaasociad")},
                                          {QStringLiteral("cformhabil"), QStringLiteral("S")}});
    // The filter is a condition to be placed after WHERE, with its values bound apart in params.
    // It is run against the table instead of being compared as text, so its wording may change as
    // long as it selects the same members.
    const SqlFilter f = load().searchFilter(true);
    Cursor listed;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT cidasociad FROM asmaestras WHERE ") + f.sql + QStringLiteral(" ORDER BY 1"),
                            f.params, &listed));
    ASSERT_EQ(listed.rowCount(), 1);
    EXPECT_EQ(listed.value(0, 0).toString(), "E1");
    EXPECT_EQ(load().fullLoad(QStringLiteral("E1"), cur).result, 0);
    const FullLoad r = load().fullLoad(QStringLiteral("E2"), cur);
    EXPECT_EQ(r.result, 1);
    // The refusal must have a text, which sets E2 apart from a member that does not exist.
    EXPECT_FALSE(r.refusal.isEmpty());
}

TEST_P(MemberInquiryLoadTest, SearchOrderAndStatistics) {
    // Column 3 while the member parameters hold no row.
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM asparamete")));
    EXPECT_EQ(load().initialSearchOrder(), 3);
    insert(QStringLiteral("asparamete"), {{QStringLiteral("ctipobusca"), QStringLiteral("N")}});
    EXPECT_EQ(load().initialSearchOrder(), 2);
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET ctipobusca = 'I'")));
    EXPECT_EQ(load().initialSearchOrder(), 1);

    condition();
    member(QStringLiteral("T1"), QStringLiteral("MORA SOTO LUIS  "), {{QStringLiteral("cinstuasoc"), QStringLiteral("0007")}});
    // The blank at the end must not reach the statistics: the row below has the user name without
    // it, and the member's name is trimmed in the same way.
    globalsForUpdate().vpbc_nomusuario = QStringLiteral("Ana Solano ");
    EXPECT_TRUE(load().met_estadisticas(QStringLiteral("T1")));
    EXPECT_TRUE(load().met_estadisticas(QStringLiteral("T1")));   // twice in a day: two rows
    // An unknown member gives false and leaves no row behind, as the list below still has just the
    // two of T1.
    EXPECT_FALSE(load().met_estadisticas(QStringLiteral("XX")));
    EXPECT_EQ(rows(QStringLiteral("asesconpau"), QStringLiteral("cidasociad, cnombreaso, cinstuasoc, csusuarios"), QStringLiteral("1")),
              "T1/MORA SOTO LUIS/0007/Ana Solano T1/MORA SOTO LUIS/0007/Ana Solano");
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfechacons FROM asesconpau LIMIT 1")).toDate(), kToday);
}

// Runs without a database. Where a client's extra step stands matters: the confidential check
// comes before the load, the ratios, the liquidity and the statistics between load and display,
// and the signature and the card expiry after the member is shown.
TEST(MemberInquiryAccept, StepsInOrderPerClient) {
    using S = AcceptStep;
    struct Case {
        const char* client;
        std::vector<S> steps;
    } cases[] = {
        {"", {S::NoMember, S::Notes, S::Load, S::Show}},
        {"003501", {S::NoMember, S::Notes, S::Confidential, S::Load, S::Show}},
        {"035501", {S::NoMember, S::Notes, S::Confidential, S::Load, S::Show}},
        {"014301", {S::NoMember, S::Notes, S::Load, S::PanelRatios, S::Show}},
        {"016301", {S::NoMember, S::Notes, S::Load, S::Liquidity, S::Show}},
        {"037401", {S::NoMember, S::Notes, S::Load, S::Statistics, S::Show}},
        {"001101", {S::NoMember, S::Notes, S::Load, S::Show, S::Signature}},
        {"009001", {S::NoMember, S::Notes, S::Load, S::Show, S::CardExpiry}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        // Comparing the vectors checks the order and the number of the steps, so a step added for
        // one client must not turn up for another in this table.
        EXPECT_EQ(acceptSteps(Installation::fixed(QString::fromLatin1(c.client))), c.steps);
    }
}

TEST(MemberInquiryNames, ThreePiecesAndGroupedAmounts) {
    // Each run of blanks between the pieces shrinks to one, and the single blank inside ANA MARIA
    // stays.
    EXPECT_EQ(threePieceName(QStringLiteral("SOLIS       VEGA        ANA MARIA")), "SOLIS VEGA ANA MARIA");
    EXPECT_EQ(groupedAmount(Decimal::fromString(QStringLiteral("1234567.5"))), "1,234,567.50");
    EXPECT_EQ(groupedAmount(Decimal()), "0.00");
    // Rounded to two decimals, so the 4 in the third place is dropped and the amount stays below a
    // thousand and gets no separator. The sign is not counted as a digit when grouping.
    EXPECT_EQ(groupedAmount(Decimal::fromString(QStringLiteral("-999.994"))), "-999.99");
}

// Runs the TEST_P tests of the base fixture. The lock tests have their own line above, and the two
// plain TESTs need none.
VELNOR_DB_TEST_SUITE(MemberInquiryLoadTest);

}  // namespace
