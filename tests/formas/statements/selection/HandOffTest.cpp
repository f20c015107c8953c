// Where a run goes once its members are chosen: the printing classes for formats 7, 19,
// 40 and 11, the gathering for the others, the messages of a failed or empty selection
// and client 0220's reload of the day's rates.
#include "SelectionFixture.h"

#include "formas/statements/selection/StatementHandOff.h"

using namespace statements;

namespace {

// Runs met_asociados over a seeded selection and checks where it hands the members: to a printing
// class, to the gathering, or to a message. The printers and the gathering are replaced by
// recorders that write down each call with its row counts, and the message boxes are captured. The
// fixture installs the recorders before each test and removes them afterwards; tests that run
// several formats clear the recordings between runs.
struct FakePrinters : StatementPrinters {
    QStringList calls;
    bool answer = true;
    bool met_estctadet5(int variant, const Cursor& cur) override {
        calls << QStringLiteral("estctadet5(%1) %2").arg(variant).arg(cur.rowCount());
        return answer;
    }
    bool met_estctadet6(const Cursor& cur) override {
        calls << QStringLiteral("estctadet6 %1").arg(cur.rowCount());
        return answer;
    }
};

// Records the row counts of both cursors at the moment of the call, which is how a test can tell
// that the rates were loaded before the gathering began.
struct FakeGathering : StatementGathering {
    QStringList calls;
    void met_seleccionadatos(const Cursor& cur, const Cursor& rates) override {
        calls << QStringLiteral("gathering %1 rates %2").arg(cur.rowCount()).arg(rates.rowCount());
    }
};

class HandOffTest : public SelectionTest {
protected:
    FakePrinters printers;
    FakeGathering gathering;
    void SetUp() override {
        SelectionTest::SetUp();
        StatementPrinters::install(&printers);
        StatementGathering::install(&gathering);
    }
    void TearDown() override {
        // The installed pointers refer to members of this fixture, which gtest destroys after each
        // test; left in place they would dangle.
        StatementPrinters::install(nullptr);
        StatementGathering::install(nullptr);
        SelectionTest::TearDown();
    }
    // An empty optional means that the run failed, which is distinct from HandOff::NoMembers.
    // Without a rates cursor the gathering is expected to see 0 rates.
    std::optional<HandOff> run(int format, bool noMembers, const QString& client = {}, Cursor* rates = nullptr) {
        SelectionFilters f;
        f.format = format;
        // Asks for an identification that no seeded member has, so the selection succeeds with no
        // rows.
        if (noMembers) f.identification = {IdentificationFilter::Kind::List, {}, {}, s("NADIE")};
        RunSettings settings;
        settings.cur_tipocambio = rates;
        return met_asociados(conn(), context(client), f, settings);
    }
};

TEST(StatementHandOffTable, ByFormatAndMemberCount) {
    // The printing formats 7, 19, 40 and 11 keep their destination even with 0 members; for the
    // others 0 members means NoMembers, so format 1 changes with the count.
    const std::tuple<int, int, HandOff> cases[] = {
        {7, 0, HandOff::Detail5},          {7, 3, HandOff::Detail5},    {19, 0, HandOff::Detail5HalfPage},
        {40, 2, HandOff::Detail5HalfPage}, {11, 0, HandOff::Detail6},   {1, 3, HandOff::Gathering},
        {1, 0, HandOff::NoMembers},        {44, 1, HandOff::Gathering}, {20, 0, HandOff::NoMembers},
    };
    for (const auto& [format, members, to] : cases) EXPECT_EQ(handOffFor(format, members), to) << format << " " << members;
}

TEST_P(HandOffTest, PrintersAndGathering) {
    struct Case {
        int format;
        bool noMembers;
        const char* printed;
        const char* gathered;
        const char* message;
    };
    const Case cases[] = {
        {7, false, "estctadet5(1) 3", "", ""},
        {7, true, "estctadet5(1) 0", "", ""},   // nothing printed, no message
        {19, false, "estctadet5(2) 3", "", "Proceso finalizado satisfactoriamente"},
        {40, true, "estctadet5(2) 0", "", "Proceso finalizado satisfactoriamente"},
        {11, false, "estctadet6 3", "", ""},
        {1, false, "", "gathering 3 rates 0", ""},
        {1, true, "", "", "No se han podido seleccionar datos para esta consulta"},
    };
    for (const Case& c : cases) {
        printers.calls.clear();
        gathering.calls.clear();
        dialogs.clear();
        run(c.format, c.noMembers);
        // Calls are joined into one text, so an empty string proves that nothing was called, and a
        // second call would show as an extra part after a semicolon.
        EXPECT_EQ(printers.calls.join(u';'), s(c.printed)) << c.format;
        EXPECT_EQ(gathering.calls.join(u';'), s(c.gathered)) << c.format;
        EXPECT_EQ(dialogs.texts().join(u';'), s(c.message)) << c.format;
    }
    // Formats 19 and 40 say nothing when the printing did not go through.
    printers.answer = false;
    dialogs.clear();
    run(19, false);
    EXPECT_TRUE(dialogs.empty());
}

TEST_P(HandOffTest, AFailedSelectionStopsEveryFormat) {
    ASSERT_TRUE(conn().exec(s("DROP TABLE assubdepar")));
    // Includes 7, 19 and 11, which go on to print with no members: a failed selection must not be
    // taken for an empty one.
    for (int format : {7, 19, 11, 1}) {
        dialogs.clear();
        EXPECT_FALSE(run(format, false).has_value());
        ASSERT_EQ(dialogs.count(), 1);
        // The line break matters: the message for an empty selection has the same words but ends
        // there, while a failure goes on with more text.
        EXPECT_TRUE(dialogs.last().text.startsWith(s("No se han podido seleccionar datos para esta consulta\n")))
            << dialogs.last().text.toStdString();
        EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    }
    // Nothing is cleared inside the loop, so this covers all four formats at once.
    EXPECT_TRUE(printers.calls.isEmpty());
    EXPECT_TRUE(gathering.calls.isEmpty());
    EXPECT_TRUE(logText().contains(s("FROM asmaestras"))) << "the statement goes to the error log";
}

TEST_P(HandOffTest, Client0220ReloadsTheDaysRatesFirst) {
    insert(s("comoneda"), {{s("ccodmoneda"), s("002")}, {s("cdescmoned"), s("Dólares")}, {s("csigmoneda"), s("U")}});
    // The two rates differ so that the check below can tell which was used: ctipocambio must be
    // 500, from ntipocamco, and not 510.
    insert(s("cotipocambio"), {{s("ccodmoneda"), s("002")}, {s("dfechatipo"), day(2026, 12, 30)},
                               {s("ntipocamco"), Decimal::fromString(u"500")}, {s("ntipocamve"), Decimal::fromString(u"510")}});
    Cursor rates;
    EXPECT_EQ(run(1, false, s("022001"), &rates), HandOff::Gathering);
    // The cursor was empty when passed in, so 1 rate here shows that the reload came before the
    // gathering.
    EXPECT_EQ(gathering.calls, QStringList{s("gathering 3 rates 1")});
    ASSERT_EQ(rates.rowCount(), 1);
    EXPECT_EQ(rates.value(0, s("ctipocambio")).toDecimal(), Decimal::fromString(u"500"));
    // Other clients keep the run's rates as they are.
    gathering.calls.clear();
    Cursor untouched;
    run(1, false, {}, &untouched);
    // The rate row is still in the table, so a reload for this client would have given 1 row.
    EXPECT_EQ(untouched.rowCount(), 0);

    ASSERT_TRUE(conn().exec(s("DROP TABLE cotipocambio")));
    gathering.calls.clear();
    dialogs.clear();
    // The members can still be selected, but failed rates alone must end the run before the
    // gathering is called.
    EXPECT_FALSE(run(1, false, s("022001"), &rates).has_value());
    EXPECT_EQ(dialogs.last().text, "Existe un problema consultando los tipos de cambio");
    EXPECT_EQ(dialogs.last().title, "Mensajes del sistema");
    EXPECT_TRUE(gathering.calls.isEmpty());
}

VELNOR_DB_TEST_SUITE(HandOffTest);

}  // namespace
