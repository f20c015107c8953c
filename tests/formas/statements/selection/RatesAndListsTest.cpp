// The run's exchange-rate conversions and the lists the statement screen opens with: the
// closing dates of both histories and the credit-line groups of the separate-group list.
#include "../StatementsTestSupport.h"

#include "formas/statements/selection/RunLists.h"
#include "formas/statements/selection/StatementRates.h"

using namespace statements;

namespace {

// The texts carry accents, so they are read as UTF-8. Read as Latin-1, "Dólares" would get two
// characters for its ó and match no currency.
QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Two currencies with a rate on one day: dollars with different buying and selling rates, so a
// mix-up of the columns shows in the result, and euros with a stored rate of 0.
class StatementRatesTest : public StatementsTest {
protected:
    const QDate day{2026, 11, 30};
    void SetUp() override {
        StatementsTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function. Without this
        // check the inserts below would run all the same.
        if (IsSkipped() || HasFatalFailure()) return;
        insert(s("comoneda"), {{s("ccodmoneda"), s("002")}, {s("cdescmoned"), s("Dólares")}, {s("csigmoneda"), s("U")}});
        insert(s("comoneda"), {{s("ccodmoneda"), s("003")}, {s("cdescmoned"), s("Euros")}, {s("csigmoneda"), s("E")}});
        rate("002", day, "540.25", "545.10");
        rate("003", day, "0", "0");
    }
    // The rate is stored at midnight of its day, with the buying rate in ntipocamco and the
    // selling rate in ntipocamve.
    void rate(const char* currency, const QDate& on, const char* buying, const char* selling) {
        insert(s("cotipocambio"), {{s("ccodmoneda"), s(currency)}, {s("dfechatipo"), QDateTime(on, QTime(0, 0))},
                                   {s("ntipocamco"), d(buying)}, {s("ntipocamve"), d(selling)}});
    }
};

TEST_P(StatementRatesTest, ConvertsBothWaysRoundedToTwoDecimals) {
    StatementRates rates(conn(), RateColumn::Buying);
    struct Case {
        const char* amount;
        bool toLocal;
        const char* result;
    };
    // To local multiplies by 540.25, from local divides: 100 / 540.25 = 0.185, which gives 0.19,
    // and 1 / 540.25 rounds down to 0.00. The last amount gives exactly -135332.625, so a half is
    // rounded away from zero, to -135332.63.
    const Case cases[] = {
        {"100", true, "54025.00"}, {"100", false, "0.19"}, {"0.01", true, "5.40"}, {"1", false, "0.00"}, {"-250.5", true, "-135332.63"},
    };
    for (const Case& c : cases) {
        const std::optional<Decimal> got = rates.met_tipocambio(d(c.amount), day, s("Dólares"), 1, c.toLocal);
        ASSERT_TRUE(got.has_value()) << c.amount;
        EXPECT_EQ(*got, d(c.result)) << c.amount << (c.toLocal ? " to local" : " from local");
    }
    EXPECT_TRUE(dialogs.empty());
    // Read once per currency and day within the run.
    conn().resetStatementCount();
    // The same object already holds the dollar rate of this day, so another amount sends nothing.
    // A rate changed in the table during a run is not seen by it.
    rates.met_tipocambio(d("5"), day, s("Dólares"), 1, true);
    EXPECT_EQ(conn().statementsSent(), 0);

    // A second object with the selling column: 100 * 545.10 = 54510.00.
    StatementRates selling(conn(), rateColumnFor(Installation::fixed(s("022001")), true, 32));
    EXPECT_EQ(*selling.met_tipocambio(d("100"), day, s("Dólares"), 1, true), d("54510.00"));
}

TEST_P(StatementRatesTest, MissingRateZeroRateAndFailedRead) {
    StatementRates rates(conn(), RateColumn::Buying);
    // No rate for the day.
    EXPECT_FALSE(rates.met_tipocambio(d("100"), day.addDays(1), s("Dólares"), 1, true).has_value());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "prgenersqx::tipocambio");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(dialogs.last().text,
              s("No está definido el tipo de cambio para la moneda Dólares del día \n20261201 00:00:00. Esto debido a que "
                "quiere enviar créditos/productos con monedas no locales.\nDefínalo para continuar."));
    // A stored rate of 0 cannot convert from the local currency: told as a rate not defined.
    dialogs.clear();
    // From local divides by the rate, which 0 does not allow. The other direction multiplies, so
    // the same stored 0 gives a plain 0.
    EXPECT_FALSE(rates.met_tipocambio(d("100"), day, s("Euros"), 1, false).has_value());
    EXPECT_TRUE(dialogs.last().text.startsWith(s("No está definido el tipo de cambio para la moneda Euros")));
    EXPECT_EQ(*rates.met_tipocambio(d("100"), day, s("Euros"), 1, true), d("0"));
    // A failed read: our line, the engine's text, and the statement in the error log.
    dialogs.clear();
    ASSERT_TRUE(conn().exec(s("DROP TABLE cotipocambio")));
    // Yenes has not been asked for before in this run, so no remembered rate can answer and the
    // read does reach the dropped table.
    EXPECT_FALSE(rates.met_tipocambio(d("100"), day, s("Yenes"), 1, true).has_value());
    EXPECT_TRUE(dialogs.last().text.startsWith(s("No se pudo consultar la tabla de tipos de cambio\n")));
    EXPECT_EQ(dialogs.last().title, "prgenersqx::tipocambio");
    EXPECT_TRUE(logText().contains(s("cotipocambio")));
}

TEST_P(StatementRatesTest, DayRatesOfTheForeignCurrencies) {
    // The local currency gets a rate of its own on that day; without it, leaving it out would
    // prove nothing. The two rows left are dollars and euros, the latter listed in spite of its
    // rate of 0.
    rate("001", day, "1", "1");
    StatementRates rates(conn(), RateColumn::Selling);
    const std::optional<Cursor> got = rates.dayRates(day);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->columns(), (QStringList{s("ctipocambio"), s("cdescmoned")}));
    ASSERT_EQ(got->rowCount(), 2) << "the local currency is left out";
    EXPECT_EQ(got->value(0, 0).toDecimal(), d("545.10"));
    EXPECT_EQ(got->value(0, 1).toString(), s("Dólares"));
    // A day without rates is an empty cursor, while a failed read is no cursor at all. Callers
    // have to tell the two apart.
    EXPECT_EQ(rates.dayRates(day.addDays(-1))->rowCount(), 0);
    ASSERT_TRUE(conn().exec(s("DROP TABLE cotipocambio")));
    EXPECT_FALSE(rates.dayRates(day).has_value());
}

// All three conditions are needed: each later line changes one of them and falls back to the
// buying rate.
TEST(StatementRateColumn, SellingOnlyFor0220WithTheLocalReportOfFormat32) {
    const Installation c0220 = Installation::fixed(QStringLiteral("022001"));
    const Installation other = Installation::fixed(QStringLiteral("010101"));
    EXPECT_EQ(rateColumnFor(c0220, true, 32), RateColumn::Selling);
    EXPECT_EQ(rateColumnFor(c0220, false, 32), RateColumn::Buying);
    EXPECT_EQ(rateColumnFor(c0220, true, 31), RateColumn::Buying);
    EXPECT_EQ(rateColumnFor(other, true, 32), RateColumn::Buying);
}

VELNOR_DB_TEST_SUITE(StatementRatesTest);

// The helpers write one closing into the loan history or the product history. The time is part of
// the argument because the test needs closings of the same day at different hours.
class StatementRunListsTest : public StatementsTest {
protected:
    void loanClosing(const char* op, const QDateTime& at) {
        insert(s("crhprestam"), {{s("cnumoperac"), s(op)}, {s("dpercierre"), at}, {s("cidasociad"), s("A1")}});
    }
    void productClosing(const char* number, const QDateTime& at) {
        insert(s("dehdeducas"), {{s("dpercierre"), at}, {s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("0001")},
                                 {s("cnumdeducc"), s(number)}});
    }
};

// A day counts only if both histories have a closing on it, and it is listed once however many
// rows it has. September has two loans at 23:59:59 and a product at midnight: the day is compared,
// not the time.
TEST_P(StatementRunListsTest, ClosingDatesHeldByBothHistoriesNewestFirst) {
    const QDateTime sep(QDate(2026, 9, 30), QTime(23, 59, 59)), oct(QDate(2026, 10, 31), QTime(23, 59, 59));
    loanClosing("P1", sep);
    loanClosing("P2", sep);
    loanClosing("P1", oct);
    loanClosing("P1", QDateTime(QDate(2026, 8, 31), QTime(0, 0)));   // no product closing that day
    productClosing("001", QDateTime(QDate(2026, 9, 30), QTime(0, 0)));   // same day, another time
    productClosing("001", oct);
    productClosing("001", QDateTime(QDate(2026, 7, 31), QTime(0, 0)));   // no loan closing that day
    QStringList notes;
    const auto days = met_llenacierre(conn(), [&](const QString& n) { notes << n; }, s("defrestcue"));
    ASSERT_TRUE(days.has_value());
    EXPECT_EQ(*days, (std::vector<QDate>{QDate(2026, 10, 31), QDate(2026, 9, 30)}));
    // The note is shown while the dates are read and then cleared with an empty text, so the
    // screen does not keep it.
    EXPECT_EQ(notes, (QStringList{s("Verificando Fechas de Cierre"), QString()}));

    ASSERT_TRUE(conn().exec(s("DROP TABLE dehdeducas")));
    // Emptied so that the last note checked below comes from the failing call and not from the one
    // before.
    notes.clear();
    EXPECT_FALSE(met_llenacierre(conn(), [&](const QString& n) { notes << n; }, s("defrestcue")).has_value());
    EXPECT_EQ(notes.last(), QString()) << "the note is cleared on failure too";
    EXPECT_TRUE(logText().contains(s("dehdeducas")));
}

// A group is listed if at least one of its lines has modality R. Group 001 has two such lines but
// appears once, and 003, with only an N line, is left out.
TEST_P(StatementRunListsTest, LineGroupsOfRevolvingLinesByDescription) {
    const std::pair<const char*, const char*> groups[] = {{"001", "Vivienda"}, {"002", "Consumo"}, {"003", "Sin líneas R"}};
    for (const auto& [code, name] : groups) insert(s("crclasilin"), {{s("ccodiclasi"), s(code)}, {s("cdetaclasi"), s(name)}});
    const std::tuple<const char*, const char*, const char*> lines[] = {
        {"L1", "001", "R"}, {"L2", "001", "R"}, {"L3", "002", "R"}, {"L4", "003", "N"}};
    for (const auto& [line, group, modality] : lines)
        insert(s("crcodlinea"), {{s("ccodigolin"), s(line)}, {s("ccodiclasi"), s(group)}, {s("cmodalidad"), s(modality)}});
    const auto items = cargar_grupolinea(conn(), s("defrestcue"));
    ASSERT_TRUE(items.has_value());
    // The first item is fixed, with a single blank as its code, not an empty text. The groups
    // follow by description, so Consumo (002) comes before Vivienda (001).
    const std::vector<std::pair<QString, QString>> want = {
        {s("NO APLICA"), s(" ")}, {s("Consumo"), s("002")}, {s("Vivienda"), s("001")}};
    EXPECT_EQ(*items, want);
    EXPECT_TRUE(dialogs.empty());

    // Here a failed read is told to the user in a dialog, and the missing value keeps it apart
    // from a list that holds only the fixed item.
    ASSERT_TRUE(conn().exec(s("DROP TABLE crclasilin")));
    EXPECT_FALSE(cargar_grupolinea(conn(), s("defrestcue")).has_value());
    EXPECT_TRUE(dialogs.last().text.startsWith(s("Inconsistencia al seleccionar los grupos de líneas de crédito.")));
    EXPECT_EQ(dialogs.last().title, "Inconsistencia");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
}

VELNOR_DB_TEST_SUITE(StatementRunListsTest);

}  // namespace
