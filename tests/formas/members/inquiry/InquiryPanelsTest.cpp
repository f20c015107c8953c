// The member inquiry's products and credits panels and their totals on both engines:
// filters, order, conversion per client, the rising instalment, the person charged, the
// arrangement warnings, the documents and the statements a load sends.
#include "InquiryFixture.h"

#include "FreshStatistics.h"

#include "formas/members/inquiry/MemberInquiryLoad.h"
#include "services/loans/DayExchangeRate.h"

using namespace inquiry;

namespace {

// Parses the amount from text, so a value such as 7.5 reaches the database and the comparisons as
// an exact decimal and never passes through a binary double.
Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }
// Trims the value, so the same expected text holds whether or not a column hands its text back
// padded with blanks.
QString str(const Value& v) { return v.toString().trimmed(); }

// Each test seeds rows for the one member A1 through the helpers, then runs a panel method through
// products() or credits() and checks the returned Cursor and the messages recorded in dialogs. The
// panels' cursors can be passed on to met_presentatotales for the totals.
class InquiryPanelsTest : public InquiryTest {
protected:
    void SetUp() override {
        InquiryTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that function, so it
        // has to be tested here before any row is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        // Colones are local; dollars have today's rate 500 buying, 510 selling.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM coparametr")));
        insert(QStringLiteral("coparametr"), {{QStringLiteral("cmonelocal"), QStringLiteral("COL")}});
        insert(QStringLiteral("comoneda"), {{QStringLiteral("ccodmoneda"), QStringLiteral("COL")},
                                            {QStringLiteral("cdescmoned"), QStringLiteral("Colones")}});
        // The 360 days set here are the same year length that the expected interest in the credits
        // test divides by: 300 at 12% for 30 days gives 3, where 365 days would give about 2.96.
        insert(QStringLiteral("astipoplan"), {{QStringLiteral("ctipoplani"), QStringLiteral("01")},
                                              {QStringLiteral("cnombtipop"), QStringLiteral("Mensual")},
                                              {QStringLiteral("ndiasxano"), 360}});
        member(QStringLiteral("A1"), QStringLiteral("SOLIS VEGA ANA"),
               {{QStringLiteral("ctipoplani"), QStringLiteral("01")}, {QStringLiteral("cinstuasoc"), QStringLiteral("0001")},
                {QStringLiteral("nsalarioas"), dec("1000")}, {QStringLiteral("nsalarione"), dec("600")}});
        // Procedure 0001 is the one given a colour and a text here. instance() uses 0000 unless
        // told otherwise, and the products test uses 0999 for a code with no row.
        insert(QStringLiteral("plgestione"), {{QStringLiteral("ccodigoges"), QStringLiteral("0001")},
                                              {QStringLiteral("ccolorgest"), QStringLiteral("1")},
                                              {QStringLiteral("cdetagesti"), QStringLiteral("Cobro judicial")}});
    }
    // Builds a new load on each call and takes the context at that moment, so a test must set
    // client() or the globals before it calls products(), credits() or load().
    MemberInquiryLoad load() { return MemberInquiryLoad(conn(), MemberInquiryLoad::Context::current()); }
    // Dated kToday, the day products() and credits() build their DayExchangeRate for. It only
    // inserts, so a test that changes the rate between cases first empties cotipocambio. A test
    // that never calls it has no dollar rate of its own.
    void dollarRate() {
        insert(QStringLiteral("cotipocambio"), {{QStringLiteral("ccodmoneda"), QStringLiteral("USD")},
                                                {QStringLiteral("dfechatipo"), kToday},
                                                {QStringLiteral("ntipocamco"), dec("500")},
                                                {QStringLiteral("ntipocamve"), dec("510")}});
    }
    // The currency sits on the product and not on its instances, so this argument decides whether
    // the amounts of all instances under the code are converted.
    void product(const char* code, const char* currency, const char* hidden = "N") {
        insert(QStringLiteral("decdeducci"), {{QStringLiteral("ccoddeducc"), QString::fromLatin1(code)},
                                              {QStringLiteral("cdesdeducc"), QStringLiteral("Ahorro ") + QString::fromLatin1(code)},
                                              {QStringLiteral("ccodmoneda"), QString::fromLatin1(currency)},
                                              {QStringLiteral("cconsultus"), QString::fromLatin1(hidden)}});
    }
    // Principal and interest are separate columns because the balance filter looks at their sum:
    // 1000 and -1000 count as zero, 0 and 5 do not. Entries in more replace a default or add a
    // column.
    void instance(const char* code, const char* number, const char* principal, const char* interest,
                  std::vector<std::pair<QString, Value>> more = {}) {
        std::vector<std::pair<QString, Value>> v = {{QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                                    {QStringLiteral("ccoddeducc"), QString::fromLatin1(code)},
                                                    {QStringLiteral("cnumdeducc"), QString::fromLatin1(number)},
                                                    {QStringLiteral("nmtoprinci"), dec(principal)},
                                                    {QStringLiteral("nmtointere"), dec(interest)},
                                                    {QStringLiteral("ccodigoges"), QStringLiteral("0000")}};
        for (auto& m : more) {
            // Replaces a default of the same name instead of appending it, since the insert would
            // otherwise name the column twice. Passing ccodigoges 0999, for instance, overwrites
            // the 0000 above; if more repeats a column, its last value wins.
            auto same = std::find_if(v.begin(), v.end(), [&](const auto& e) { return e.first == m.first; });
            if (same != v.end()) same->second = m.second;
            else v.push_back(std::move(m));
        }
        insert(QStringLiteral("dededucaso"), v);
    }
    void line(const char* code, const char* currency, std::vector<std::pair<QString, Value>> more = {}) {
        std::vector<std::pair<QString, Value>> v = {{QStringLiteral("ccodigolin"), QString::fromLatin1(code)},
                                                    {QStringLiteral("cdetalleli"), QStringLiteral("Línea ") + QString::fromLatin1(code)},
                                                    {QStringLiteral("ccodmoneda"), QString::fromLatin1(currency)},
                                                    {QStringLiteral("cmodcalcin"), QStringLiteral("CN")}};
        // Appended without looking for duplicates, unlike in instance() and credit(), so callers
        // must not pass any of the four columns already set above.
        for (auto& m : more) v.push_back(std::move(m));
        insert(QStringLiteral("crcodlinea"), v);
    }
    // Gives every loan an instalment of 100 and the formalisation date 10 January 2025 unless more
    // overrides them. Tests rely on both: the rising instalment cases are percentages of that 100,
    // and the date is expected back for a loan never paid.
    void credit(const char* operation, const char* lineCode, const char* balance, std::vector<std::pair<QString, Value>> more = {}) {
        std::vector<std::pair<QString, Value>> v = {{QStringLiteral("cnumoperac"), QString::fromLatin1(operation)},
                                                    {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                                    {QStringLiteral("ccodigolin"), QString::fromLatin1(lineCode)},
                                                    {QStringLiteral("nsaldocred"), dec(balance)},
                                                    {QStringLiteral("nmontoapro"), dec("5000")},
                                                    {QStringLiteral("ncuotapres"), dec("100")},
                                                    {QStringLiteral("dfechaform"), QDate(2025, 1, 10)}};
        for (auto& m : more) {
            auto same = std::find_if(v.begin(), v.end(), [&](const auto& e) { return e.first == m.first; });
            if (same != v.end()) same->second = m.second;
            else v.push_back(std::move(m));
        }
        insert(QStringLiteral("crprestamo"), v);
    }
    // The filter's first flag keeps only rows with a balance and its second converts to the local
    // currency; the tests rely on both being on by default. The rates object is new for each call,
    // so a rate deleted or added between calls is noticed.
    Cursor products(PanelFilter f = {}) {
        Cursor out;
        loans::DayExchangeRate rates(conn(), kToday);
        EXPECT_TRUE(load().met_cuadragridproductos(QStringLiteral("A1"), f, rates, out)) << conn().lastError().toStdString();
        return out;
    }
    // Unlike products(), this expects no success by itself, because one test loads with the
    // payroll parameters deleted and wants an empty panel. Callers therefore have to check the
    // rows or the dialogs.
    Cursor credits(PanelFilter f = {}) {
        Cursor out;
        loans::DayExchangeRate rates(conn(), kToday);
        load().met_cuadragridcreditos(QStringLiteral("A1"), f, rates, out);
        return out;
    }
    // Reads one column from top to bottom, so comparing it with a list checks the row count and
    // the order along with the values.
    static QStringList column(const Cursor& c, const char* name) {
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) out << str(c.value(r, QString::fromLatin1(name)));
        return out;
    }
};

TEST_P(InquiryPanelsTest, ProductsFilterOrderFreezeEndAndProcedures) {
    product("0001", "COL");
    // A zero sum is left out with balances; a negative sum is listed.
    instance("0001", "001", "1000", "-1000", {{QStringLiteral("dfecactpla"), QDate(2026, 5, 1)}});
    instance("0001", "002", "0", "5", {{QStringLiteral("dfechlimit"), QDate(2026, 9, 30)}});
    instance("0001", "003", "-20", "0", {{QStringLiteral("dfecactpla"), QDate(2026, 6, 1)}});
    // A procedure without its plgestione row keeps the instance listed, black.
    instance("0001", "004", "50", "0", {{QStringLiteral("dfecactpla"), QDate(2026, 4, 1)},
                                        {QStringLiteral("ccodigoges"), QStringLiteral("0001")}});
    // Code 0999 has no plgestione row: the instance must still be listed, with colour 0 and an
    // empty text, whereas 0000 shows colour 0 with SIN GESTION. An inner join to the procedures
    // would drop this row.
    instance("0001", "005", "70", "0", {{QStringLiteral("ccodigoges"), QStringLiteral("0999")}});

    // The sums are 0, 5, -20, 50 and 70, so only 0001-001 falls out. PostgreSQL sorts nulls first
    // in a plain descending order, so having undated instances last on both engines is something
    // the query must ask for.
    Cursor withBalance = products();
    EXPECT_EQ(withBalance.columns(), productColumns());
    // Newest projection first, instances without one last.
    EXPECT_EQ(column(withBalance, "codigo"), QStringList({"0001-003", "0001-004", "0001-002", "0001-005"}));
    EXPECT_EQ(column(withBalance, "ccolorgest"), QStringList({"0", "1", "0", "0"}));
    EXPECT_EQ(column(withBalance, "cdetagesti"), QStringList({"SIN GESTION", "Cobro judicial", "SIN GESTION", ""}));
    EXPECT_EQ(withBalance.value(2, QStringLiteral("dfechdesco")).toDate(), QDate(2026, 9, 30));
    // An instance given no dfechlimit shows the database server's current date, not the fixed
    // kToday the rates use.
    EXPECT_EQ(withBalance.value(0, QStringLiteral("dfechdesco")).toDate(), conn().serverNow().date());
    // With the balance filter off, the zero sum returns to its place by date: 0001-001 of 1 May
    // stands between 1 June and 1 April.
    EXPECT_EQ(column(products({false, true}), "codigo"),
              QStringList({"0001-003", "0001-001", "0001-004", "0001-002", "0001-005"}));
}

TEST_P(InquiryPanelsTest, ProductsFactorPerClientAndSwitch) {
    product("0001", "COL");
    product("0002", "USD");
    // The two projection dates fix the row order that the loop relies on: the colones instance of
    // 2 June is row 0 and the dollar instance of 1 June is row 1.
    instance("0001", "001", "100", "0", {{QStringLiteral("dfecactpla"), QDate(2026, 6, 2)}});
    instance("0002", "001", "10", "1", {{QStringLiteral("dfecactpla"), QDate(2026, 6, 1)},
                                        {QStringLiteral("nmtocuotas"), dec("2")}});
    // The balance is what the dollar row's principal of 10 must show: 10 × 500 = 5000 at the
    // buying rate, 10 × 510 = 5100 at the selling rate, or 10 when nothing is converted.
    struct Case { const char* client; bool rate; bool converted; const char* balance; int messages; };
    const Case cases[] = {
        {"", true, true, "5000.00", 0},      // buying rate
        {"0082", true, true, "5100.00", 0},  // selling rate
        {"0044", true, true, "5100.00", 0},
        {"", true, false, "10.00", 0},       // switch off
        {"", false, true, "10.00", 1},       // no rate: unconverted, one message per row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + (c.rate ? " rate" : " no rate") + (c.converted ? " on" : " off"));
        client(c.client);
        // Each case starts without a rate, so the no-rate case really has none and the others do
        // not pile up rows for the same day.
        conn().exec(QStringLiteral("DELETE FROM cotipocambio"));
        if (c.rate) dollarRate();
        // Cleared for each case, since the count below must cover this load alone.
        dialogs.clear();
        Cursor rows = products({true, c.converted});
        ASSERT_EQ(rows.rowCount(), 2);
        // The colones row stays at 100 in every case: neither the client, the switch nor a missing
        // rate may touch an amount already in local currency.
        EXPECT_EQ(rows.value(0, QStringLiteral("nmtoprinci")).toDecimal(), dec("100"));
        EXPECT_EQ(rows.value(1, QStringLiteral("nmtoprinci")).toDecimal(), dec(c.balance));
        EXPECT_EQ(dialogs.count(), c.messages);
        if (c.messages) EXPECT_EQ(dialogs.last().text, QString::fromUtf8("Tipo de cambio a la fecha no está registrado"));
        // Totals only while one currency is shown.
        Cursor empty(creditColumns());
        const PanelTotals t = load().met_presentatotales(rows, empty, Cursor());
        // With conversion off or no rate, 100 colones stand beside 10 dollars, and adding them
        // would give a meaningless sum. Both conditions must hold for the rows to share one
        // currency.
        EXPECT_EQ(t.productsSingle, c.rate && c.converted);
    }
}

TEST_P(InquiryPanelsTest, QuotaColumnAddsThePercentageTheTotalLeavesOut) {
    product("0001", "COL");
    // The first instance has no fixed quota and 5 in nmtoporcen, the second has 30 and 2. The
    // column shows 0 + 5 = 5 and 30 + 2 = 32, while the total takes 0 + 30 = 30 and not 37, so it
    // cannot be had by adding up the column shown.
    instance("0001", "001", "100", "10", {{QStringLiteral("nmtocuotas"), dec("0")}, {QStringLiteral("nmtoporcen"), dec("5")}});
    instance("0001", "002", "200", "0", {{QStringLiteral("nmtocuotas"), dec("30")}, {QStringLiteral("nmtoporcen"), dec("2")}});
    Cursor rows = products();
    Cursor none(creditColumns());
    // Neither instance has a projection date, so the row positions used here rest on undated
    // instances coming out in order of their number.
    EXPECT_EQ(rows.value(0, QStringLiteral("nmtocuotas")).toDecimal(), dec("5"));
    EXPECT_EQ(rows.value(1, QStringLiteral("nmtocuotas")).toDecimal(), dec("32"));
    const PanelTotals t = load().met_presentatotales(rows, none, Cursor());
    EXPECT_TRUE(t.productsSingle);
    EXPECT_EQ(t.productQuota, dec("30"));
    EXPECT_EQ(t.productBalance, dec("300"));
    EXPECT_EQ(t.productInterest, dec("10"));
    EXPECT_EQ(t.productTotal, dec("310"));
}

TEST_P(InquiryPanelsTest, RisingInstalmentRule) {
    line("R", "COL", {{QStringLiteral("ccuotacrec"), QStringLiteral("S")}, {QStringLiteral("ccuotaprog"), QStringLiteral("N")},
                      {QStringLiteral("nporcdescu"), dec("110")}});
    // Differs from line R only in ccuotaprog, so any difference between the two lines' instalments
    // comes from that flag.
    line("P", "COL", {{QStringLiteral("ccuotacrec"), QStringLiteral("S")}, {QStringLiteral("ccuotaprog"), QStringLiteral("S")},
                      {QStringLiteral("nporcdescu"), dec("110")}});
    // The stored instalment is 100 in every case. In the first, the line's 110 applies although
    // the loan carries 105, giving 100 × 110% = 110; for client 0035 with control S the loan's own
    // value counts, giving 100 × 105% = 105.
    struct Case { const char* client; const char* line; const char* ownPercent; const char* control; const char* quota; };
    const Case cases[] = {
        {"", "R", "105", "N", "110.00"},      // the line's percentage
        {"", "R", "-1", "N", "100.00"},       // -1: the stored instalment
        {"", "P", "105", "N", "100.00"},      // programmed lines keep it
        {"0035", "R", "105", "S", "105.00"},  // 0035: the loan's own percentage
        {"0035", "R", "105", "N", "100.00"},
        {"0035", "R", "-1", "S", "100.00"},  // -1 is no percentage there either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.line + " " + c.ownPercent + " " + c.control);
        client(c.client);
        // Every case stores its loan as OP1, so the one before has to go first; the row count
        // check below depends on it too.
        conn().exec(QStringLiteral("DELETE FROM crprestamo"));
        credit("OP1", c.line, "900", {{QStringLiteral("nporcdescu"), dec(c.ownPercent)},
                                      {QStringLiteral("ccontrolcc"), QString::fromLatin1(c.control)}});
        const Cursor rows = credits();
        ASSERT_EQ(rows.rowCount(), 1);
        EXPECT_EQ(rows.value(0, QStringLiteral("ncuotapres")).toDecimal(), dec(c.quota));
    }
}

TEST_P(InquiryPanelsTest, CreditsOrderChargesInterestFactorAndPersonCharged) {
    line("L", "COL");
    line("D", "USD");
    insert(QStringLiteral("crcodcargo"), {{QStringLiteral("ccodigocar"), QStringLiteral("SEG")},
                                          {QStringLiteral("caplisobre"), QStringLiteral("P")},
                                          {QStringLiteral("caplicable"), QStringLiteral("M")},
                                          {QStringLiteral("nmontocarg"), dec("7.5")}});
    // Ties the 7.5 charge to line L alone, so loan B shows 100 + 7.5 = 107.5. Loan C's line D has
    // no such row.
    insert(QStringLiteral("crcarapxli"), {{QStringLiteral("ccodigolin"), QStringLiteral("L")},
                                          {QStringLiteral("ccodigocar"), QStringLiteral("SEG")}});
    // The last interest payment is set relative to kToday, which keeps the interest period at
    // exactly 30 days.
    credit("B", "L", "300", {{QStringLiteral("ntasainter"), dec("12")}, {QStringLiteral("dfepagreal"), kToday.addDays(-30)},
                             {QStringLiteral("cstaturefu"), QStringLiteral("A")}});
    credit("A", "L", "0", {{QStringLiteral("dfeculabon"), QDate(2026, 3, 1)}});
    credit("C", "D", "10");
    // No astipoplan row for the member's type hides nothing.
    insert(QStringLiteral("plenvitran"), {{QStringLiteral("cidasociad"), QStringLiteral("A1")}, {QStringLiteral("cnumoperac"), QStringLiteral("B")},
                                          {QStringLiteral("cinstuasoc"), QStringLiteral("0001")}, {QStringLiteral("ctipoplani"), QStringLiteral("01")},
                                          {QStringLiteral("dfechacort"), QDate(2026, 5, 1)}, {QStringLiteral("ciddeudorf"), QStringLiteral("A1")}});
    // B has two items, and the later cut-off of 1 June decides: its debtor Z9 is not the member,
    // so the panel shows F. C's item names A1 and gives D; A has no item at all and gives D as
    // well.
    insert(QStringLiteral("plenvitran"), {{QStringLiteral("cidasociad"), QStringLiteral("A1")}, {QStringLiteral("cnumoperac"), QStringLiteral("B")},
                                          {QStringLiteral("cinstuasoc"), QStringLiteral("0001")}, {QStringLiteral("ctipoplani"), QStringLiteral("01")},
                                          {QStringLiteral("dfechacort"), QDate(2026, 6, 1)}, {QStringLiteral("ciddeudorf"), QStringLiteral("Z9")}});
    insert(QStringLiteral("plenvitran"), {{QStringLiteral("cidasociad"), QStringLiteral("A1")}, {QStringLiteral("cnumoperac"), QStringLiteral("C")},
                                          {QStringLiteral("cinstuasoc"), QStringLiteral("0001")}, {QStringLiteral("ctipoplani"), QStringLiteral("01")},
                                          {QStringLiteral("dfechacort"), QDate(2026, 6, 1)}, {QStringLiteral("ciddeudorf"), QStringLiteral("A1")}});
    dollarRate();

    Cursor all = credits({false, true});
    EXPECT_EQ(all.columns(), creditColumns());
    // This order follows the balances as stored: 0, 10 and 300. By converted amounts C would count
    // as 5100 and come last.
    EXPECT_EQ(column(all, "cnumoperac"), QStringList({"A", "C", "B"}));
    EXPECT_EQ(column(credits(), "cnumoperac"), QStringList({"C", "B"}));
    // Never paid: the formalisation date stands for the last payment.
    EXPECT_EQ(all.value(2, QStringLiteral("dfeculabon02")).toDate(), QDate(2025, 1, 10));
    EXPECT_EQ(all.value(0, QStringLiteral("dfeculabon02")).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(all.value(2, QStringLiteral("ncuotapres")).toDecimal(), dec("107.5"));
    EXPECT_EQ(all.value(2, QStringLiteral("nmtointere")).toDecimal(), dec("3"));   // 300 × 12% × 30 / 360
    EXPECT_EQ(str(all.value(2, QStringLiteral("cstaturefu"))), "Aprobada");
    EXPECT_EQ(column(all, "ciddeudorf"), QStringList({"D", "D", "F"}));
    // Selling rate for most, buying for 0010; the refinancing amount is not converted.
    EXPECT_EQ(all.value(1, QStringLiteral("nsaldocred")).toDecimal(), dec("5100"));
    client("0010");
    // The default filter leaves out A with its zero balance, so C is now row 0, and 10 × 500 =
    // 5000. The credits take other sides of the rate than the products do, where 0082 and 0044
    // sell and the empty client buys.
    EXPECT_EQ(credits().value(0, QStringLiteral("nsaldocred")).toDecimal(), dec("5000"));
    const Cursor off = credits({true, false});
    EXPECT_EQ(off.value(0, QStringLiteral("nsaldocred")).toDecimal(), dec("10"));
    Cursor none(productColumns());
    Cursor offRows = off;
    // Unconverted, C's 10 dollars stand beside B's 300 colones, so the credits may not be totalled
    // as one currency.
    EXPECT_FALSE(load().met_presentatotales(none, offRows, Cursor()).creditsSingle);
}

TEST_P(InquiryPanelsTest, ArrangementWarningsAndMissingPayrollParameters) {
    line("L", "COL");
    credit("OP1", "L", "100", {{QStringLiteral("carregload"), QStringLiteral("S")}});
    credit("OP2", "L", "200", {{QStringLiteral("carregload"), QStringLiteral("S")}});
    guarantor(QStringLiteral("OP1"), QStringLiteral("F1"), "S");
    // Runs before the second guarantor is added, so only F1 gets this name. The trailing blank
    // must not show up in the message.
    conn().exec(QStringLiteral("UPDATE crgarafidu SET cnombreaso = 'PEDRO ROJAS '"));
    guarantor(QStringLiteral("OP2"), QStringLiteral("F2"), "N");
    // Supplies the word after El in the summary message, and has to be set before credits() takes
    // the context.
    globalsForUpdate().vpbc_asociado = QStringLiteral("Asociado");
    dialogs.clear();
    EXPECT_EQ(credits().rowCount(), 2);
    // Only OP1 gets the guarantor message, because its guarantor is marked S and that of OP2 is
    // marked N. One summary then names both loans, after the individual message and not once per
    // loan.
    EXPECT_EQ(dialogs.texts(),
              QStringList({QString::fromUtf8("La Operación OP1 esta siendo cancelada por el Fiador: F1-PEDRO ROJAS"),
                           QStringLiteral("El Asociado tiene las siguientes operaciones en arreglo administrativo: OP1,OP2.")}));
    EXPECT_EQ(dialogs.last().title, QString::fromUtf8("Atención:"));

    // The loans and their arrangement flags are still there, so getting just this one message
    // shows that the load stops before the warnings when the parameters are missing.
    conn().exec(QStringLiteral("DELETE FROM plparametr"));
    dialogs.clear();
    EXPECT_EQ(credits().rowCount(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList({texts::kNoPayrollParameters}));
}

TEST_P(InquiryPanelsTest, IndebtednessAndLiquidityRatios) {
    line("L", "COL");
    credit("OP1", "L", "30", {{QStringLiteral("ncuotapres"), dec("50")}});
    credit("OP2", "L", "100", {{QStringLiteral("ncuotapres"), dec("20")}});
    // A null expected text means that the client does not show that ratio; the text 0 means that
    // it is shown with the value zero.
    struct Case { const char* client; const char* salary; const char* indebtedness; const char* liquidity; };
    // For 0143, 5.00 is 50 out of 1000. That fits OP1's instalment of 50 counted only up to its
    // balance of 30, plus OP2's 20; the full 70 would give 7.00. For 0180, 600 / 1000 gives 60.00.
    // A zero salary must yield 0 instead of a division by zero.
    const Case cases[] = {{"0143", "1000", "5.00", nullptr}, {"0143", "0", "0", nullptr},
                          {"0180", "1000", nullptr, "60.00"}, {"0180", "0", nullptr, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.salary);
        client(c.client);
        // The member row is built by hand, so the salary can change with each case without
        // touching the stored member, whose salary stays at 1000.
        Cursor member;
        member.reset({QStringLiteral("nsalarioas"), QStringLiteral("nsalarione")});
        member.append({dec(c.salary), dec("600")});
        Cursor rows = credits();
        Cursor none(productColumns());
        const PanelTotals t = load().met_presentatotales(none, rows, member);
        EXPECT_EQ(t.indebtednessShown, c.indebtedness != nullptr);
        EXPECT_EQ(t.liquidityShown, c.liquidity != nullptr);
        if (c.indebtedness) EXPECT_EQ(t.indebtedness, dec(c.indebtedness));
        if (c.liquidity) EXPECT_EQ(t.liquidity, dec(c.liquidity));
    }
}

TEST_P(InquiryPanelsTest, OpenDocumentsGiveOneRowPerLoan) {
    client("0244");
    line("L", "COL");
    credit("OP1", "L", "100");
    // Each document uses its own number as its entry number too, so the transaction below can
    // match F-3 alone by type and number. The two left open must be joined into one text; a plain
    // join would list the loan twice and double its amounts in the totals.
    for (const char* doc : {"F-1", "F-2", "F-3"})
        insert(QStringLiteral("fadocument"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                              {QStringLiteral("cnumdocume"), QString::fromLatin1(doc)},
                                              {QStringLiteral("ctipasient"), QStringLiteral("FA")},
                                              {QStringLiteral("cnumasient"), QString::fromLatin1(doc)}});
    // F-3's entry is a loan transaction's: settled.
    insert(QStringLiteral("crregitran"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                          {QStringLiteral("ctipasient"), QStringLiteral("FA")},
                                          {QStringLiteral("cnumasient"), QStringLiteral("F-3")}});
    const Cursor rows = credits();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(str(rows.value(0, QStringLiteral("cnumdocume"))), "F-1,F-2");
}

TEST_P(InquiryPanelsTest, StatementsDoNotGrowWithTheRows) {
    product("0001", "COL");
    product("0002", "USD");
    line("L", "COL");
    line("D", "USD");
    dollarRate();
    // Loads both panels and their totals for the given number of rows and returns the statements
    // sent and the round trips used. It clears the instances and loans first, so the runs do not
    // add up.
    auto statementsFor = [&](int count) {
        conn().exec(QStringLiteral("DELETE FROM dededucaso"));
        conn().exec(QStringLiteral("DELETE FROM crprestamo"));
        for (int i = 0; i < count; ++i) {
            const QByteArray n = QByteArray::number(i).rightJustified(3, '0');
            // Alternating by parity puts both currencies into each panel even with three rows, so
            // the small run needs the dollar rate just as the large one does.
            instance(i % 2 ? "0001" : "0002", n.constData(), "10", "1");
            // Every loan is marked as in arrangement, so looking up guarantors loan by loan would
            // show as a growing count.
            credit(("OP" + n).constData(), i % 2 ? "L" : "D", "50", {{QStringLiteral("carregload"), QStringLiteral("S")}});
        }
        // One rates object serves both panels, and the dollar rate must cost a single round trip
        // between them. It is built before the counters start, yet that read is counted, so it
        // happens only when a panel needs the rate.
        loans::DayExchangeRate rates(conn(), kToday);
        MemberInquiryLoad l = load();
        Cursor p, c, member;
        conn().resetStatementCount();
        // The statement count is reset but the round trips keep running, so their starting value
        // is kept and subtracted at the end.
        const qint64 trips = conn().roundTrips();
        l.met_cuadragridproductos(QStringLiteral("A1"), {}, rates, p);
        l.met_cuadragridcreditos(QStringLiteral("A1"), {}, rates, c);
        l.met_presentatotales(p, c, member);
        // Guards the comparison: a load that failed and returned nothing would also send the same
        // number of statements for 3 and for 30 rows.
        EXPECT_EQ(c.rowCount(), count);
        return std::pair{conn().statementsSent(), conn().roundTrips() - trips};
    };
    const auto few = statementsFor(3), many = statementsFor(30);
    EXPECT_EQ(few, many);
    // On PostgreSQL: the instances with the local currency, the dollar's rate, and the
    // loans with all they need, one round trip each.
    if (isPg()) EXPECT_EQ(many.second, 3);
}

// A new installation's first month: the payroll items and members analysed while empty,
// then 3,000 members of the member's employer and payroll type loaded with six items
// each. The credits panel still names each loan's person charged from the member's own
// latest items, and on PostgreSQL its read of them reads the member's rows of plenvitran
// alone (twice: the items and their latest cut-off).
TEST_P(InquiryPanelsTest, PersonChargedFoundByTheMemberOnTheEmptyTablesStatistics) {
    QString error;
    // Has to come before the bulk insert: the planner must go on believing the tables are empty
    // while they hold thousands of rows.
    ASSERT_TRUE(freshstats::takeOnEmpty(conn(), {QStringLiteral("plenvitran"), QStringLiteral("asmaestras")}, 1, &error))
        << error.toStdString();
    std::vector<Params> members, items;
    for (int n = 0; n < 3000; ++n) {
        const QString id = QStringLiteral("X%1").arg(n, 5, 10, QChar(u'0'));
        members.push_back({id, QStringLiteral("SOCIO %1").arg(n), QStringLiteral("0001"), QStringLiteral("01")});
        // Gives 3000 × 6 = 18,000 items with the employer, payroll type and cut-off dates that
        // A1's own items use, so only the member's id narrows the read.
        for (int k = 1; k <= 6; ++k)
            items.push_back({id, QStringLiteral("OP") + id, QStringLiteral("0001"), QStringLiteral("01"), QDate(2026, k, 1), id});
    }
    ASSERT_TRUE(conn().insertRows(QStringLiteral("asmaestras"),
                                  {QStringLiteral("cidasociad"), QStringLiteral("cnombrecom"), QStringLiteral("cinstuasoc"),
                                   QStringLiteral("ctipoplani")},
                                  members, &error) &&
                conn().insertRows(QStringLiteral("plenvitran"),
                                  {QStringLiteral("cidasociad"), QStringLiteral("cnumoperac"), QStringLiteral("cinstuasoc"),
                                   QStringLiteral("ctipoplani"), QStringLiteral("dfechacort"), QStringLiteral("ciddeudorf")},
                                  items, &error))
        << error.toStdString();
    line("L", "COL");
    credit("B", "L", "300");
    credit("C", "L", "200");
    // C's older item is inserted after its newer one, so taking the last row inserted would
    // wrongly give Z9. By date, C ends with A1 and shows D, while B ends with Z9 and shows F.
    for (const auto& [operation, cutoff, debtor] : {std::tuple{"B", QDate(2026, 5, 1), "A1"}, std::tuple{"B", QDate(2026, 6, 1), "Z9"},
                                                    std::tuple{"C", QDate(2026, 6, 1), "A1"}, std::tuple{"C", QDate(2026, 4, 1), "Z9"}})
        insert(QStringLiteral("plenvitran"), {{QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                              {QStringLiteral("cnumoperac"), QString::fromLatin1(operation)},
                                              {QStringLiteral("cinstuasoc"), QStringLiteral("0001")},
                                              {QStringLiteral("ctipoplani"), QStringLiteral("01")},
                                              {QStringLiteral("dfechacort"), cutoff},
                                              {QStringLiteral("ciddeudorf"), QString::fromLatin1(debtor)}});
    const Cursor all = credits({false, true});
    EXPECT_EQ(column(all, "cnumoperac"), QStringList({"C", "B"}));
    EXPECT_EQ(column(all, "ciddeudorf"), QStringList({"D", "F"}));
    // The results are checked on both engines; counting the rows read is done on PostgreSQL alone.
    if (!isPg()) return;
    const Connection::Statement read = personChargedRead(QStringLiteral("A1"));
    const qint64 rowsRead = freshstats::rowsRead(conn(), read.sql, read.params, QStringLiteral("plenvitran"), &error);
    // A negative count means that the measurement failed. Without this check it would pass the
    // upper limit below unnoticed.
    EXPECT_GE(rowsRead, 0) << error.toStdString();
    // Four items read twice make 8. A plan that started from the employer and payroll type would
    // go through the other members' 18,000 items as well.
    EXPECT_LE(rowsRead, 8) << "the member's four items, twice";
}

// The TEST_P bodies are only patterns until the suite is instantiated with its parameters, so a
// new test in this class needs no further registration but does depend on this line.
VELNOR_DB_TEST_SUITE(InquiryPanelsTest);

}  // namespace
