// The issue button's preparation: the run's values by period, format and client, the
// exchange-rate line and its questions, the conversion-date check, the movement range,
// each member's reference cut-off, and the print right with its audit lines.
#include "../StatementsTestSupport.h"

#include "formas/statements/screen/StatementIssue.h"
#include "services/GlobalState.h"

#include <QTemporaryDir>

using namespace statements;

namespace {

// Checks what the preparation makes of the screen's options, before any member is visited. Nearly
// every test inserts rows, calls prepare() and reads the returned RunOptions; an empty optional
// means the run must stop, and the dialogs tell why. Dialog answers are queued before the call
// that asks, and dialogs.clear() separates one call's messages from the next. The last two tests
// go further: one applies the cut-off and credit rules that the prepared values carry, the other
// calls issue() itself for the right and its audit.
QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
// Midnight unless an hour is given: at(today, 10) is 14/06/2024 10:00.
QDateTime at(const QDate& day, int hour = 0) { return QDateTime(day, QTime(hour, 0)); }

class StatementIssueTest : public StatementsTest {
protected:
    // Mid-month on purpose: the current period's start, 01/06/2024, then differs from the day
    // itself.
    const QDate today{2024, 6, 14};
    // Last day of the month before, so a closed period runs from 01/05/2024 to 31/05/2024.
    const QDate closing{2024, 5, 31};
    DialogsIssueQuestions questions;

    void SetUp() override {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The sign, U here and E for the euros, is what the exchange-rate line prints in front of
        // each rate. Questions name the currency by its code instead.
        insert(s("comoneda"), {{s("ccodmoneda"), s("002")}, {s("cdescmoned"), s("Dólares")}, {s("csigmoneda"), s("U")}});
        insert(s("comoneda"), {{s("ccodmoneda"), s("003")}, {s("cdescmoned"), s("Euros")}, {s("csigmoneda"), s("E")}});
    }
    // Buying and selling are given different values by the tests, so a result shows which of the
    // two was taken.
    void rate(const char* currency, const QDateTime& on, const char* buying, const char* selling) {
        insert(s("cotipocambio"), {{s("ccodmoneda"), s(currency)}, {s("dfechatipo"), on},
                                   {s("ntipocamco"), d(buying)}, {s("ntipocamve"), d(selling)}});
    }
    // A product in `currency` held by member 1.
    void product(const char* code, const char* currency) {
        // Two rows are needed: this one ties the product to its currency, and the next makes
        // member 1 hold it. The currency then counts as one in use.
        insert(s("decdeducci"), {{s("ccoddeducc"), s(code)}, {s("ccodmoneda"), s(currency)}});
        insert(s("dededucaso"), {{s("cidasociad"), s("1")}, {s("ccoddeducc"), s(code)}, {s("cnumdeducc"), s("001")}});
    }
    // The loan has no currency of its own here; it gets one through its line. Line "L1" gives
    // operation "OP-L1".
    void loanInCurrency(const char* line, const char* currency) {
        insert(s("crcodlinea"), {{s("ccodigolin"), s(line)}, {s("ccodmoneda"), s(currency)}});
        insert(s("crprestamo"), {{s("cnumoperac"), s("OP-") + s(line)}, {s("cidasociad"), s("1")}, {s("ccodigolin"), s(line)}});
    }
    // Plain defaults, client 000100 with format 1, which none of the special cases below applies
    // to. Both dates are fixed to `today`.
    StatementOptions options(const char* client = "000100", int format = 1) {
        StatementOptions o;
        o.run.installation = Installation::fixed(s(client));
        o.run.format = format;
        o.run.workingDate = today;
        o.run.serverDate = today;
        return o;
    }
    // Uses a new StatementIssue each time, so calls share just the database, the dialogs and what
    // the test passes in.
    std::optional<RunOptions> prepare(const StatementOptions& o, const IssueContext& ctx = {}) {
        return StatementIssue(conn(), questions).prepare(o, ctx);
    }
};

TEST_P(StatementIssueTest, RunValuesByPeriodFormatAndClient) {
    QTemporaryDir photos;
    // The photo has to exist as a file, so it is created empty; the company logo set below points
    // to a path that does not exist.
    const QString photo = photos.filePath(s("foto.jpg"));
    QFile f(photo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    insert(s("asmaestras"), {{s("cidasociad"), s("7")}, {s("crutafotoa"), photo}});
    ASSERT_TRUE(conn().exec(s("UPDATE gecompania SET crutalogo = ?"), {s("/no/such/logo.png")}));

    // One row per combination. The fields up to `local` are input, the rest is expected output;
    // the product table, fechaf and the end of the closed period are worked out in the loop.
    struct Case {
        const char* name;
        const char* client;
        int format;
        bool history, withClosing, local;
        const char* title;
        const char* table;
        QDate statementDate;
        const char* fechai;
        const char* fechati;
        const char* cut;
        bool selling, lastPayroll, creditRule, logoIsPhoto;
    };
    // Neighbouring rows change one input to show what a rule depends on. The selling rate needs
    // client 022000, format 32 and local currency together: the rows dropping the local currency
    // or the format get false. Format 3 takes the last payroll date for 000100 in the current
    // period, and format 44 carries a credit rule for the current period but not for the closed
    // one.
    const Case cases[] = {
        {"current", "000100", 1, false, false, false, "Estado de Cuenta", "crprestamo", today, "01/06/2024 00:00:00", "", "",
         false, false, false, false},
        {"closed", "000100", 1, true, true, false, "Estado de Cuenta Histórico", "crhprestam", closing, "",
         "01/05/2024 00:00:00", "31/05/2024", false, false, false, false},
        {"closed without closings", "000100", 1, true, false, false, "Estado de Cuenta Histórico", "crhprestam", QDate(), "",
         "", "", false, false, false, false},
        {"0220 format 32 local", "022000", 32, false, false, true, "Estado de Cuenta", "crprestamo", today,
         "01/06/2024 00:00:00", "", "", true, false, false, false},
        {"0220 format 32 not local", "022000", 32, false, false, false, "Estado de Cuenta", "crprestamo", today,
         "01/06/2024 00:00:00", "", "", false, false, false, false},
        {"0220 format 1 local", "022000", 1, false, false, true, "Estado de Cuenta", "crprestamo", today,
         "01/06/2024 00:00:00", "", "", false, false, false, false},
        {"format 3", "000100", 3, false, false, false, "Estado de Cuenta", "crprestamo", today, "01/06/2024 00:00:00", "", "",
         false, true, false, false},
        {"format 3 of 0032", "003200", 3, true, true, false, "Estado de Cuenta Histórico", "crhprestam", closing, "",
         "01/05/2024 00:00:00", "31/05/2024", false, false, false, false},
        {"format 44 current", "000100", 44, false, false, false, "Estado de Cuenta", "crprestamo", today,
         "01/06/2024 00:00:00", "", "", false, false, true, false},
        {"format 44 closed", "000100", 44, true, true, false, "Estado de Cuenta Histórico", "crhprestam", closing, "",
         "01/05/2024 00:00:00", "31/05/2024", false, false, false, false},
        {"0100 format 38", "010000", 38, false, false, false, "Estado de Cuenta", "crprestamo", today,
         "01/06/2024 00:00:00", "", "", false, false, false, true},
    };
    for (const Case& c : cases) {
        StatementOptions o = options(c.client, c.format);
        o.run.sections.history = c.history;
        // A null closing stands for history without any closed period; the statement date then
        // comes out null as well.
        o.run.sections.closing = c.withClosing ? closing : QDate();
        o.run.sections.localCurrency = c.local;
        // The blanks around the path are deliberate: the prepared value is expected without them.
        o.picturePath = s("  /img/fondo.png ");
        // Reuses the history flag to get both values without another column; it comes back as
        // `emifia`.
        o.guarantorsPerLoan = c.history;
        IssueContext ctx;
        // Given in every case, so the photo turning up as logo for 0100 with format 38 alone is
        // due to that combination and not to a missing member.
        ctx.lastMember = s("7");
        const std::optional<RunOptions> r = prepare(o, ctx);
        // An ASSERT, because the optional is dereferenced on the next line.
        ASSERT_TRUE(r.has_value()) << c.name;
        const IssueValues& v = r->issue;
        EXPECT_EQ(v.title, s(c.title)) << c.name;
        EXPECT_EQ(v.creditTable, s(c.table)) << c.name;
        EXPECT_EQ(v.productTable, s(c.history ? "dehdeducas" : "dededucaso")) << c.name;
        EXPECT_EQ(v.statementDate, c.statementDate) << c.name;
        EXPECT_EQ(v.fechai, s(c.fechai)) << c.name;
        // The current period ends at the last second of the working day, 14/06/2024 23:59:59; a
        // closed one leaves fechaf empty.
        EXPECT_EQ(v.fechaf, c.history ? QString() : s("14/06/2024 23:59:59")) << c.name;
        EXPECT_EQ(v.fechati, s(c.fechati)) << c.name;
        EXPECT_EQ(v.fechatf, *c.fechati ? s("31/05/2024 23:59:59") : QString()) << c.name;
        EXPECT_EQ(v.cfechacort, s(c.cut)) << c.name;
        EXPECT_EQ(v.sellingRate, c.selling) << c.name;
        EXPECT_EQ(v.lastPayrollDate, c.lastPayroll) << c.name;
        EXPECT_EQ(v.creditRule.has_value(), c.creditRule) << c.name;
        EXPECT_EQ(v.logo, c.logoIsPhoto ? photo : QString()) << c.name;   // the logo's file does not exist
        EXPECT_EQ(v.picturePath, s("/img/fondo.png")) << c.name;
        EXPECT_EQ(v.emifia, c.history) << c.name;
        EXPECT_EQ(v.clientCode, s(c.client)) << c.name;
        EXPECT_EQ(r->sections.localCurrencyCode, s("001")) << c.name;
        EXPECT_EQ(r->sections.localCurrencyName, s("Moneda local")) << c.name;
        EXPECT_TRUE(v.cambio.isEmpty()) << c.name;   // no product in a foreign currency
    }
    // Nothing clears the dialogs inside the loop, so this covers all its cases.
    EXPECT_TRUE(dialogs.empty());
}

TEST_P(StatementIssueTest, ExchangeRateLineAndItsQuestion) {
    product("0100", "002");
    product("0200", "003");
    // Entered at 10:00, yet it counts as the day's rate: the lookup goes by day and not by exact
    // time.
    rate("002", at(today, 10), "540.1", "550");
    rate("003", at(today.addDays(-3)), "690", "700");   // euros have rates, none on the day
    // Yes: the currency without a rate is left out of the line.
    dialogs.answer(Dialogs::Yes);
    std::optional<RunOptions> r = prepare(options());
    ASSERT_TRUE(r.has_value());
    // Sign, buying rate with two decimals, date and a closing blank: 540.1 becomes "U 540.10
    // 14/06/2024 ". Each further currency adds another such piece.
    EXPECT_EQ(r->issue.cambio, s("U 540.10 14/06/2024 "));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.shown()[0].message.text, s("No está ingresado el tipo de cambio del 14/06/2024.  Moneda: 003\nDesea continuar ?"));
    EXPECT_EQ(dialogs.shown()[0].message.title, s("Mensaje"));
    EXPECT_EQ(dialogs.shown()[0].message.buttons, int(Dialogs::YesNo));
    EXPECT_TRUE(r->sections.productFactors.empty());   // nothing converts without "Informe moneda local"
    // No stops the run.
    dialogs.clear();
    dialogs.answer(Dialogs::No);
    // Same data as before; the answer alone turns the result into a stop.
    EXPECT_FALSE(prepare(options()).has_value());
    // Both rates: both currencies, in code order.
    rate("003", at(today), "700", "710");
    dialogs.clear();
    r = prepare(options());
    ASSERT_TRUE(r.has_value());
    // The euro piece shows the day's 700 and not the 690 from three days earlier.
    EXPECT_EQ(r->issue.cambio, s("U 540.10 14/06/2024 E 700.00 14/06/2024 "));
    EXPECT_TRUE(dialogs.empty());
}

TEST_P(StatementIssueTest, LineAndConversionUseTheSameDate) {
    product("0100", "002");
    const QDate rateDay{2024, 6, 10};
    // A day other than the working date, with its own rate, so the amounts below tell which date
    // was used.
    rate("002", at(today), "540", "550");
    rate("002", at(rateDay), "530", "535");
    StatementOptions o = options();
    o.run.sections.localCurrency = true;
    // The chosen rate date takes the place of the working date, both for the printed line and for
    // the conversion.
    o.rateDate = rateDay;
    std::optional<RunOptions> r = prepare(o);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->issue.cambio, s("U 530.00 10/06/2024 "));
    EXPECT_EQ(r->issue.rateDate, rateDay);
    // 530 is the buying rate of 10 June; 540 would mean that the conversion had used the working
    // date while the line showed another.
    EXPECT_EQ(r->sections.productFactors.at(s("002")), d("530"));
    // 0220's format 32 converts at the selling rate and prints it.
    o.run.installation = Installation::fixed(s("022000"));
    o.run.format = 32;
    // Same rows and date as before; the client and format alone move the result from 530 to 535.
    r = prepare(o);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->issue.cambio, s("U 535.00 10/06/2024 "));
    EXPECT_EQ(r->sections.loanFactors.at(s("002")), d("535"));
}

TEST_P(StatementIssueTest, ConversionDateCheckedForCreditCurrencies) {
    // The product's currency has its rate, so the one question asked can concern only the loan's
    // currency.
    product("0100", "002");
    rate("002", at(today), "540", "550");
    loanInCurrency("L1", "003");   // a loan line in euros, no euro rate at all
    StatementOptions o = options();
    // Conversion has to be on for the credits' currencies to be checked; the end of the test turns
    // it off to show the contrast.
    o.run.sections.localCurrency = true;
    o.rateDate = today;
    dialogs.answer(Dialogs::No);
    EXPECT_FALSE(prepare(o).has_value());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.shown()[0].message.text.contains(s("Moneda: 003")));
    // Yes: its amounts convert to 0, never standing unconverted.
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    const std::optional<RunOptions> r = prepare(o);
    ASSERT_TRUE(r.has_value());
    // at() needs the key to be present, so the currency must be in the map with a factor of 0 and
    // not simply be left out.
    EXPECT_EQ(r->sections.loanFactors.at(s("003")), Decimal());
    EXPECT_EQ(r->issue.cambio, s("U 540.00 14/06/2024 "));   // the line names product currencies only
    // Without "Informe moneda local" the credits' currencies are not asked about.
    dialogs.clear();
    // The euro rate is still missing; only the flag has changed, so the silence below comes from
    // it.
    o.run.sections.localCurrency = false;
    EXPECT_TRUE(prepare(o).has_value());
    EXPECT_TRUE(dialogs.empty());
}

TEST_P(StatementIssueTest, MovementRange) {
    struct Case {
        int opcion;
        QDate from, to;
        bool accepted;
    };
    // With option 1 an end before the start is refused, while the same day at both ends is a valid
    // range. The last row repeats the inverted dates under option 2, where they are not checked
    // and the run goes on.
    const Case cases[] = {
        {1, today, today.addDays(-1), false},
        {1, today, today, true},
        {2, today, today.addDays(-1), true},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        StatementOptions o = options();
        o.run.sections.vpbc_opcion = c.opcion;
        o.run.sections.movementsFrom = c.from;
        o.run.sections.movementsTo = c.to;
        EXPECT_EQ(prepare(o).has_value(), c.accepted) << c.opcion;
        // The rest looks at the refusal message, which accepted rows do not have.
        if (c.accepted) continue;
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.shown()[0].message.text, s("El rango de fechas de los movimientos es incorrecto."));
        EXPECT_EQ(dialogs.shown()[0].message.title, s("Inconsistencia"));
        EXPECT_EQ(dialogs.shown()[0].message.icon, Dialogs::Icon::Stop);
    }
}

TEST_P(StatementIssueTest, FailuresStopBeforeAnyMember) {
    // The logo cannot be read: a message with its cause, and the run goes on.
    ASSERT_TRUE(conn().exec(s("ALTER TABLE gecompania RENAME TO gecompania_x")));
    // Renaming the table makes the query fail with a real database error. A missing logo is not
    // worth stopping for, so a result still comes back.
    EXPECT_TRUE(prepare(options()).has_value());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.shown()[0].message.text.startsWith(s("No se pudo obtener la ruta de el logo\nLa base de datos no aceptó la operación.")))
        << dialogs.shown()[0].message.text.toStdString();
    EXPECT_EQ(dialogs.shown()[0].message.title, s("Mensaje del sistema"));
    // Put back before the next step, or its logo message would add to the single dialog expected
    // there.
    ASSERT_TRUE(conn().exec(s("ALTER TABLE gecompania_x RENAME TO gecompania")));
    // The rates cannot be read: stop.
    dialogs.clear();
    ASSERT_TRUE(conn().exec(s("ALTER TABLE cotipocambio RENAME TO cotipocambio_x")));
    // Unlike the logo, the rates decide printed and converted amounts, so here the failure ends
    // the preparation.
    EXPECT_FALSE(prepare(options()).has_value());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.shown()[0].message.text, s("Inconsistencia al seleccionar el tipo de cambio"));
    EXPECT_EQ(dialogs.shown()[0].message.title, s("Mensajes del Sistema"));
    ASSERT_TRUE(conn().exec(s("ALTER TABLE cotipocambio_x RENAME TO cotipocambio")));
    // No local currency: stop with our message rather than running without it.
    dialogs.clear();
    // Points the accounting parameters at a code the setup adds no currency for, so the local
    // currency cannot be found.
    ASSERT_TRUE(conn().exec(s("UPDATE coparametr SET cmonelocal = ?"), {s("999")}));
    EXPECT_FALSE(prepare(options()).has_value());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.shown()[0].message.text, s("No se pudo leer la moneda local de los parámetros contables."));
    EXPECT_EQ(dialogs.shown()[0].message.icon, Dialogs::Icon::Stop);
}

TEST_P(StatementIssueTest, EachMembersCutOffForFormatsThreeAndFortyFour) {
    // Adds one payroll entry for a member with its cut-off date; status "A" is one that was
    // applied.
    const auto item = [&](const char* member, const QDate& cut, const char* status) {
        insert(s("plenvitran"), {{s("cidasociad"), s(member)}, {s("cstatuspla"), s(status)}, {s("dfechacort"), at(cut)}});
    };
    item("1", QDate(2024, 5, 15), "A");
    item("1", QDate(2024, 5, 31), "A");
    item("1", QDate(2024, 6, 10), "P");   // not applied
    item("2", QDate(2024, 4, 30), "A");
    const MemberCutOff one = memberCutOff(conn(), s("1")), two = memberCutOff(conn(), s("2")),
                       none = memberCutOff(conn(), s("3"));
    ASSERT_TRUE(one.ok && two.ok && none.ok);
    // The latest applied entry wins: 31 May over 15 May, while 10 June is later but has status
    // "P".
    EXPECT_EQ(one.date, QDate(2024, 5, 31));
    EXPECT_EQ(two.date, QDate(2024, 4, 30));
    // A member without entries is no error: `ok` stays true and the date is empty.
    EXPECT_FALSE(none.date.has_value());

    const std::optional<RunOptions> r = prepare(options("000100", 3));
    ASSERT_TRUE(r.has_value());
    // With format 3 each member's statement carries his own cut-off, so one run can print
    // different dates.
    EXPECT_EQ(statementDateFor(r->issue, one.date), QDate(2024, 5, 31));
    EXPECT_EQ(statementDateFor(r->issue, two.date), QDate(2024, 4, 30));
    // Without a cut-off the working date is used.
    EXPECT_EQ(statementDateFor(r->issue, none.date), today);
    const std::optional<RunOptions> r32 = prepare(options("003200", 3));
    // Member 1 does have a cut-off of 31 May, but for client 003200 format 3 keeps the working
    // date.
    EXPECT_EQ(statementDateFor(r32->issue, one.date), today);

    // Format 44: a paid-off credit is kept when its last payment falls from the member's
    // cut-off up to the working date.
    const std::optional<RunOptions> r44 = prepare(options("000100", 44));
    ASSERT_TRUE(r44->issue.creditRule.has_value());
    // Refers into r44, which has to stay alive as long as the rule is used.
    const PaidOffCreditRule& rule = *r44->issue.creditRule;
    struct Case {
        const char* balance;
        QDate paid;
        std::optional<QDate> cut;
        bool kept;
    };
    // A credit with a balance stays whatever its dates, even with none. At balance 0 the payment
    // has to fall between cut-off and working date, both ends included on the tested side of the
    // cut-off: 20 May is too early for member 1, whose window opens on 31 May, but fits member 2,
    // whose window opens on 30 April. A negative balance is dropped even with a payment inside the
    // window.
    const Case cases[] = {
        {"10", QDate(), std::nullopt, true},
        {"0", QDate(2024, 5, 20), one.date, false},     // before member 1's cut-off
        {"0", QDate(2024, 5, 20), two.date, true},      // after member 2's
        {"0", QDate(2024, 5, 31), one.date, true},      // on the cut-off
        {"0", QDate(2024, 6, 15), one.date, false},     // after the working date
        {"0", QDate(2024, 6, 1), std::nullopt, false},  // no applied payroll
        {"-5", QDate(2024, 6, 1), one.date, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rule.keeps(d(c.balance), c.paid, c.cut), c.kept) << c.balance << " " << c.paid.toString().toStdString();
}

TEST_P(StatementIssueTest, PrintRightAndAudit) {
    IssueContext ctx;
    ctx.user = globals().vpbc_codusuario;
    const auto audits = [&](const char* action) {
        return conn().scalar(s("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = ? AND cformasist = ?"),
                             {s(action), s("defrestcue")}).toInt();
    };
    // One object serves both calls, so the second also shows that the right is looked up again on
    // each issue and not remembered from the refusal.
    StatementIssue issue(conn(), questions);
    SelectionFilters f;
    // The default filters are enough, as the refusal comes before any selection.
    EXPECT_FALSE(issue.issue(f, options(), ctx));
    EXPECT_EQ(audits("20"), 1);
    EXPECT_EQ(audits("12"), 0);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.shown()[0].message.text, s("No posee derechos para emitir los estados de cuenta."));

    grantRights(ctx.user, ctx.option, {5});
    dialogs.clear();
    // The result is left aside: with no member data set up here, the audit row is what proves that
    // the right was accepted.
    issue.issue(f, options(), ctx);
    EXPECT_EQ(audits("12"), 1);
    // Still the one row from the first call; the accepted issue adds no refusal.
    EXPECT_EQ(audits("20"), 1);
}

}  // namespace

VELNOR_DB_TEST_SUITE(StatementIssueTest);
