// The member header's warnings per client, over the view model on both engines.
#include "InquiryFixture.h"

#include "FreshStatistics.h"

#include "formas/members/inquiry/MemberHeader.h"
#include "formas/members/inquiry/MemberInquiryLoad.h"
#include "schema/ServerCatalog.h"

using namespace inquiry;

namespace {

// Fixture for the header tests that need a database. Each header() call refills params and loaded,
// so a test that builds its own MemberHeader from params must first have called header() or run
// the same SELECT on crparametr itself.
class MemberHeaderTest : public InquiryTest {
protected:
    void SetUp() override {
        InquiryTest::SetUp();
        // GoogleTest's skip and fatal macros leave only the function they stand in, so control
        // returns here even after the base SetUp has given up. Without this return, condition()
        // would go on to work with a database that may not have been opened.
        if (IsSkipped() || HasFatalFailure()) return;
        condition();
    }
    // The header of a member as the screen's load gives it.
    HeaderView header(const QString& id, const Installation& in) {
        // The parameter row is read again for each header, so a creditParameter() or ALTER TABLE
        // between two calls is seen by the next one. It is an EXPECT and not an ASSERT because an
        // ASSERT needs a void function.
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT * FROM crparametr"), {}, &params));
        MemberInquiryLoad::Context ctx = MemberInquiryLoad::Context::current();
        // The result of the load is not looked at, so a test has to insert the member before
        // asking for its header. The load runs with Context::current(), while the installation
        // passed in reaches MemberHeader alone.
        MemberInquiryLoad(conn(), ctx).fullLoad(id, loaded);
        // A new MemberHeader serves each call. What one member's header sets can therefore reach
        // the next only through the database, params or loaded, and the last two are refilled
        // above.
        MemberHeader h(conn(), in, kToday, QStringLiteral("Asociado"), params);
        return h.met_asignavalores(loaded);
    }
    // Shorthand for an installation given by its code alone, with no added columns or procedures.
    // The first four characters name the client: "032901" is client 0329.
    HeaderView header(const QString& id, const char* client = "") {
        return header(id, Installation::fixed(QString::fromLatin1(client)));
    }
    // Keeps the order and the repeats of the messages, so comparing the result with a one-element
    // list also proves that no other message was raised.
    QStringList texts(const HeaderView& v) {
        QStringList out;
        for (const auto& m : v.messages) out << m.text;
        return out;
    }
    Cursor params, loaded;
};

// Runs without a database. The count is the birthday placed in today's year minus today, and the
// warning shows for 0 to 7 days: 22 June seen on 15 June gives 7 and shows, 23 June gives 8 and
// stays hidden.
TEST(MemberHeaderBirthday, DaysWithinAWeekAcrossYearEndsAndLeapDays) {
    struct Case {
        QDate birth, today;
        // Negative once the birthday has passed this year. An invalid birth date also gives -1,
        // the same value as a birthday that was yesterday, and is hidden in the same way.
        int days;
        const char* text;   // empty: hidden
    } cases[] = {
        {{1980, 6, 15}, {2026, 6, 15}, 0, " HOY CUMPLEAÑOS"},
        {{1980, 6, 22}, {2026, 6, 15}, 7, "CUMPLEAÑOS EN 7 DÍA(S)"},
        {{1980, 6, 16}, {2026, 6, 15}, 1, "CUMPLEAÑOS EN 1 DÍA(S)"},
        {{1980, 6, 23}, {2026, 6, 15}, 8, ""},
        {{1980, 6, 14}, {2026, 6, 15}, -1, ""},
        // Counted in the current year only: 2 January seen on 28 December has passed.
        {{1990, 1, 2}, {2026, 12, 28}, -360, ""},
        {{1990, 12, 31}, {2026, 12, 28}, 3, "CUMPLEAÑOS EN 3 DÍA(S)"},
        // 29 February counts as 28 February in a year not divisible by 4.
        {{1984, 2, 29}, {2026, 2, 25}, 3, "CUMPLEAÑOS EN 3 DÍA(S)"},
        {{1984, 2, 29}, {2026, 2, 28}, 0, " HOY CUMPLEAÑOS"},
        {{1984, 2, 29}, {2028, 2, 28}, 1, "CUMPLEAÑOS EN 1 DÍA(S)"},
        {{1984, 2, 29}, {2100, 2, 28}, 0, " HOY CUMPLEAÑOS"},   // divisible by 4, yet no 29 February
        {{}, {2026, 6, 15}, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birth.toString(Qt::ISODate).toStdString() + " " + c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(daysToBirthday(c.birth, c.today), c.days);
        // Built from the expected count, not from the result above, so a wrong day count fails one
        // check and leaves the check of the text independent of it.
        const Warning w = birthdayWarning(c.days);
        EXPECT_EQ(w.visible, *c.text != 0);
        // The texts hold Ñ and Í, which take two bytes each in UTF-8, so fromLatin1 would turn
        // each into two characters. The blank before HOY belongs to the text.
        EXPECT_EQ(w.text, QString::fromUtf8(c.text));
    }
}

// The caller keeps the tick counter. Starting from 0 the first tick is red and the colours then
// alternate, so a counter put back to 0 at each load makes the blinking start with red again.
TEST(MemberHeaderSignature, BlinksRedThenBlackFromEachLoad) {
    int counter = 0;
    std::vector<Colour> seen;
    for (int i = 0; i < 4; ++i) seen.push_back(signatureTick(counter));
    // The parentheses around the vector are needed: braces do not shield commas from the
    // preprocessor, and EXPECT_EQ would otherwise be handed five arguments.
    EXPECT_EQ(seen, (std::vector<Colour>{Colour::Red, Colour::Black, Colour::Red, Colour::Black}));
    EXPECT_EQ(signedContractLabel(QStringLiteral("S")).text, "Firmó Contrato de Crédito");
    EXPECT_EQ(signedContractLabel(QStringLiteral("N")).text, "No Firmó Contrato de Crédito");
}

// Four members cover the combinations: M1 is late on a loan of its own and on one it guarantees,
// M2 only as guarantor, M3 only on its own loan, and M4 has a loan marked late with nothing left
// to pay.
TEST_P(MemberHeaderTest, ArrearsKindsOwnLoansGuaranteesAndTheirSwitch) {
    member(QStringLiteral("M1"), QStringLiteral("A B C"));
    member(QStringLiteral("M2"), QStringLiteral("A B C"));
    member(QStringLiteral("M3"), QStringLiteral("A B C"));
    member(QStringLiteral("M4"), QStringLiteral("A B C"));
    member(QStringLiteral("D9"), QStringLiteral("A B C"));
    loan(QStringLiteral("OP1"), QStringLiteral("M1"), "500", true);
    // OP2 belongs to D9, so M1 and M2 are touched by its arrears only through the guarantor rows
    // below. D9 itself is not asked for a header.
    loan(QStringLiteral("OP2"), QStringLiteral("D9"), "800", true);
    guarantor(QStringLiteral("OP2"), QStringLiteral("M1"));
    guarantor(QStringLiteral("OP2"), QStringLiteral("M2"));
    loan(QStringLiteral("OP3"), QStringLiteral("M3"), "300", true);
    loan(QStringLiteral("OP4"), QStringLiteral("M4"), "0", true);   // paid off: not late

    // The parameter off: no warning at all.
    creditParameter("cindatraso", "N");
    // M1 has both kinds of arrears, so a hidden warning here can come only from the parameter and
    // not from a lack of late loans.
    EXPECT_FALSE(header(QStringLiteral("M1")).arrears.visible);

    creditParameter("cindatraso", "S");
    struct Case {
        const char* member;
        const char* text;
    } cases[] = {{"M1", "MOROSO EN OPERACIONES y FIANZAS"}, {"M2", "MOROSO EN FIANZAS"}, {"M3", "MOROSO EN OPERACIONES"}, {"M4", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const HeaderView v = header(QString::fromLatin1(c.member));
        EXPECT_EQ(v.arrears.visible, *c.text != 0);
        // For an installation with no client code the shadow goes with the warning. Client 0329
        // below shows the warning without it, so the two flags have to be checked apart.
        EXPECT_EQ(v.arrearsShadow, *c.text != 0);
        EXPECT_EQ(v.arrears.text, QString::fromLatin1(c.text));
    }
    // Client 0329 counts the pending loan items, without the shadow.
    client("032901");
    // One pending item for M3 on OP3, which gives the count of 1 in its text. M2 gets no such row
    // and is still warned, with 0: the arrears decide whether the text shows, the items only the
    // number in it.
    insert(QStringLiteral("plenvitran"), {{QStringLiteral("cidasociad"), QStringLiteral("M3")},
                                          {QStringLiteral("cnumoperac"), QStringLiteral("OP3")},
                                          {QStringLiteral("corigdeduc"), QStringLiteral("PR")},
                                          {QStringLiteral("cstatuspla"), QStringLiteral("P")}});
    HeaderView v = header(QStringLiteral("M3"), "032901");
    EXPECT_EQ(v.arrears.text, " Cliente con atrasos (Cuotas pendientes: 1)");
    EXPECT_FALSE(v.arrearsShadow);
    v = header(QStringLiteral("M2"), "032901");   // late through a guarantee, no item of its own
    EXPECT_EQ(v.arrears.text, " Cliente con atrasos (Cuotas pendientes: 0)");
}

// The label needs both the client and the row in crrestricc. B1 under 0010 has both, B2 lacks the
// row, and B1 under 0099 has the row but the wrong client; each of the last two stays hidden.
TEST_P(MemberHeaderTest, CreditRestrictionOfClient0010) {
    creditParameter("cindatraso", "S");
    member(QStringLiteral("B1"), QStringLiteral("A B C"));
    member(QStringLiteral("B2"), QStringLiteral("A B C"));
    insert(QStringLiteral("crrestricc"), {{QStringLiteral("cidasociad"), QStringLiteral("B1")}});
    EXPECT_TRUE(header(QStringLiteral("B1"), "001001").blocked.visible);
    EXPECT_EQ(header(QStringLiteral("B1"), "001001").blocked.text, "BLOQUEADO EN CRÉDITOS");
    EXPECT_FALSE(header(QStringLiteral("B2"), "001001").blocked.visible);
    EXPECT_FALSE(header(QStringLiteral("B1"), "009901").blocked.visible);
    // The row of warnings: the block first when there are no arrears.
    EXPECT_EQ(met_mensajes(header(QStringLiteral("B1"), "001001")), QStringList{"lbl_bloqueado"});
    // Dropping the table makes the read of the restriction fail. It has to follow the checks
    // above, which still need the row of B1.
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE crrestricc")));
    const HeaderView v = header(QStringLiteral("B1"), "001001");
    EXPECT_FALSE(v.blocked.visible);
    // A failed read is told to the user by a message and is not taken for a block: the label stays
    // hidden although B1 was blocked a moment ago.
    EXPECT_EQ(texts(v), QStringList{"No fué posible consultar la base de datos"});
    EXPECT_EQ(v.messages.first().title, "Atención");
}

// Both members are late, so both show the arrears warning and differ only in the alert. That makes
// the colour of the arrears comparable: blue for O1, who has an alert, and normal for O2, who has
// none.
TEST_P(MemberHeaderTest, CreditBlockOf0272TurnsBlueAndTheNextMemberIsReset) {
    creditParameter("cindatraso", "S");
    member(QStringLiteral("O1"), QStringLiteral("A B C"));
    member(QStringLiteral("O2"), QStringLiteral("A B C"));
    loan(QStringLiteral("OP1"), QStringLiteral("O1"), "100", true);
    loan(QStringLiteral("OP2"), QStringLiteral("O2"), "100", true);
    // The default gives the existing parameter row an 'S' at once. Because header() reads the
    // table with SELECT *, the new column is in params from the next call.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE crparametr ADD COLUMN cpermalert VARCHAR(1) NOT NULL DEFAULT 'S'")));
    ServerCatalog::instance().addProcedure(QStringLiteral("USP_Sel_Creditos_ConsBloqueoCred_Filter"), [](const ServerCall& call) {
        // The column is declared even when no row follows. For O2 the call thus succeeds with an
        // empty answer, which means no alert, unlike the handler below that returns false and
        // means the call failed.
        call.out->reset({QStringLiteral("calertausu")});
        if (call.args[0].toString() == QLatin1String("O1")) call.out->append({Value(QStringLiteral("Sobregirado en crédito"))});
        return true;
    });
    // The lists name the column and the procedure this installation is to be taken as having. The
    // ALTER TABLE and the handler above provide the things themselves, and the two sides must
    // agree.
    const Installation in = Installation::fixed(QStringLiteral("027201"), {QStringLiteral("crparametr.cpermalert")},
                                                {QStringLiteral("USP_Sel_Creditos_ConsBloqueoCred_Filter")});
    HeaderView v = header(QStringLiteral("O1"), in);
    EXPECT_TRUE(v.alert.visible);
    EXPECT_EQ(v.alert.text, "Sobregirado en crédito");
    EXPECT_EQ(v.alert.colour, Colour::Blue);
    EXPECT_EQ(v.arrears.colour, Colour::Blue);
    // Same installation and same kind of loan as O1, asked right after it. Blue here would mean
    // that the colour had been carried over from the member before.
    v = header(QStringLiteral("O2"), in);
    EXPECT_FALSE(v.alert.visible);
    EXPECT_EQ(v.arrears.colour, Colour::Normal);
    EXPECT_TRUE(v.arrears.visible);
    // An answer that cannot be read: the message, no alert.
    ServerCatalog::instance().addProcedure(QStringLiteral("USP_Sel_Creditos_ConsBloqueoCred_Filter"),
                                           [](const ServerCall&) { return false; });
    v = header(QStringLiteral("O1"), in);
    // The catalogue is one instance shared by the whole process, so a handler left in it would
    // answer in later tests. From its registration to this line there are only EXPECTs, which do
    // not leave the test early.
    ServerCatalog::instance().remove(QStringLiteral("USP_Sel_Creditos_ConsBloqueoCred_Filter"));
    EXPECT_FALSE(v.alert.visible);
    EXPECT_EQ(texts(v), QStringList{"No fué posible consultar la base de datos"});
}

// Both members have a row in ascopaliqu, so the row alone does not bring up the label. They differ
// in cboletaing and cestasocio, and R2, whose status is R, must not be shown as reaffiliated.
TEST_P(MemberHeaderTest, Client0082ReaffiliatedAndAFailedReadEndsTheHeader) {
    member(QStringLiteral("R1"), QStringLiteral("A B C"), {{QStringLiteral("cboletaing"), QStringLiteral("B-77")}});
    member(QStringLiteral("R2"), QStringLiteral("A B C"), {{QStringLiteral("cestasocio"), QStringLiteral("R")}});
    for (const char* id : {"R1", "R2"})
        insert(QStringLiteral("ascopaliqu"), {{QStringLiteral("cidasociad"), QString::fromLatin1(id)},
                                              {QStringLiteral("cconsectut"), 1}});
    HeaderView v = header(QStringLiteral("R1"), "008201");
    EXPECT_TRUE(v.reaffiliated.visible);
    EXPECT_EQ(v.reaffiliated.text, "REAFILIADO");
    EXPECT_TRUE(v.completed);
    EXPECT_FALSE(header(QStringLiteral("R2"), "008201").reaffiliated.visible);

    // Once the table is gone the header is given up at this read: completed turns false, where the
    // same member reached true above, and the one message tells of it.
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE ascopaliqu")));
    v = header(QStringLiteral("R1"), "008201");
    EXPECT_FALSE(v.completed);
    EXPECT_EQ(texts(v), QStringList{"Inconsistencia al consultar la base de Datos"});
    EXPECT_TRUE(v.admissionNumber.isEmpty());   // the steps after it did not run
}

// The ratio is the debt over the savings, each product weighted by its percentage. With 1000 at 50
// % the base is 500, so 400 gives exactly 80 % and passes, while 401 gives 80.2 % and warns. A
// base of 0 is decided without dividing: any debt warns, no debt does not.
TEST_P(MemberHeaderTest, Client0101IndebtednessNeverDividesByZero) {
    // The one row gives product 0001 its weight of 50 and the limit of 80. Product 0002 has no row
    // here, so the 5000 that I3 holds in it add nothing to the base.
    insert(QStringLiteral("deparaende"), {{QStringLiteral("ccoddeducc"), QStringLiteral("0001")},
                                          {QStringLiteral("nporcenapl"), Decimal(50)},
                                          {QStringLiteral("nponceende"), Decimal(80)}});
    // The principal travels as text into a Decimal, so no binary rounding can push a case such as
    // the exact 80 % over its limit.
    auto savings = [&](const char* id, const char* product, const char* principal) {
        insert(QStringLiteral("dededucaso"), {{QStringLiteral("cidasociad"), QString::fromLatin1(id)},
                                              {QStringLiteral("ccoddeducc"), QString::fromLatin1(product)},
                                              {QStringLiteral("cnumdeducc"), QStringLiteral("001")},
                                              {QStringLiteral("nmtoprinci"), Decimal::fromString(QString::fromLatin1(principal))}});
    };
    struct Case {
        const char* id;
        const char* principal;   // of product 0001, counted at 50 %
        const char* other;       // of a product that does not count
        const char* debt;        // "" for no loan
        bool warned;
    } cases[] = {
        {"I1", "1000", "0", "400", false},   // 400 / 500 = 80 %: not above
        {"I2", "1000", "0", "401", true},    // 80.2 %
        {"I3", "0", "5000", "10", true},     // loans and no weighted savings
        {"I4", "0", "0", "", false},         // nothing owed
        {"I5", "1000", "0", "0", false},     // a paid-off loan only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        member(QString::fromLatin1(c.id), QStringLiteral("A B C"));
        // Written even for a principal of "0", so I3 and I4 have a savings row whose weighted sum
        // is zero, not an absence of savings rows.
        savings(c.id, "0001", c.principal);
        // QByteArray compares the characters. Comparing the two const char* directly would compare
        // their addresses.
        if (QByteArray(c.other) != "0") savings(c.id, "0002", c.other);
        // An empty text means no loan at all, as for I4, while "0" inserts a loan with nothing
        // left to pay, as for I5. Neither may warn.
        if (*c.debt) loan(QStringLiteral("L") + QString::fromLatin1(c.id), QString::fromLatin1(c.id), c.debt);
        const HeaderView v = header(QString::fromLatin1(c.id), "010101");
        EXPECT_EQ(v.indebtedness.visible, c.warned);
        EXPECT_EQ(texts(v).contains(QStringLiteral("Asociado con un alto porcentaje de endeudamiento.")), c.warned);
    }
}

TEST_P(MemberHeaderTest, InformationPhotoTechnologyAndGuaranteeByDeduction) {
    member(QStringLiteral("G1"), QStringLiteral("A B C"),
           {{QStringLiteral("cinfoadici"), QStringLiteral("   ")}, {QStringLiteral("cmensaofic"), QStringLiteral("Revisar")},
            {QStringLiteral("cconttecno"), QStringLiteral("S")}, {QStringLiteral("crutafotoa"), QStringLiteral("/no/existe.png")}});
    member(QStringLiteral("G2"), QStringLiteral("ZUNIGA LOPEZ PEDRO"));
    loan(QStringLiteral("OP7"), QStringLiteral("G2"), "900");
    loan(QStringLiteral("OP8"), QStringLiteral("G2"), "0");
    // The "S" marks a guarantor who pays by deduction. G1 pays OP7, owed by G2, so the message
    // appears in the header of G1 and names G2 as the debtor.
    guarantor(QStringLiteral("OP7"), QStringLiteral("G1"), "S");
    guarantor(QStringLiteral("OP8"), QStringLiteral("G2"), "S");   // balance 0: no message

    HeaderView v = header(QStringLiteral("G1"), "009401");
    EXPECT_TRUE(v.additionalInfo.visible);
    EXPECT_TRUE(v.openAdditionalInfo);
    EXPECT_TRUE(v.technologyYes.visible);
    EXPECT_FALSE(v.technologyNo.visible);
    EXPECT_FALSE(v.photoShown);
    EXPECT_FALSE(v.photoTip.isEmpty());
    EXPECT_EQ(texts(v), QStringList{"El Asociado cancela la operación OP7 con la cuota de 125.50\ncorrespondiente al deudor ZUNIGA LOPEZ PEDRO"});

    // Set between the two headers, so only the second is read with cmuestfoto at 'S'. G2 was given
    // no photo path and photoShown is true all the same, whereas G1 had a path and got only a tip.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET cmuestfoto = 'S'")));
    v = header(QStringLiteral("G2"), "");
    EXPECT_FALSE(v.additionalInfo.visible);
    EXPECT_FALSE(v.openAdditionalInfo);
    // The two technology labels are not simply opposites: here both are hidden, so a change that
    // derives one from the other would fail.
    EXPECT_FALSE(v.technologyYes.visible || v.technologyNo.visible);
    EXPECT_TRUE(v.photoShown);
    EXPECT_TRUE(v.messages.isEmpty());
}

TEST_P(MemberHeaderTest, NpsSignatureAndCardExpiry) {
    member(QStringLiteral("F1"), QStringLiteral("A B C"), {{QStringLiteral("cfirmletra"), QStringLiteral("S")}});
    // The newest rating, of 10 May, stands in the middle of the insert order, so taking the first
    // or the last row inserted would give 7 or 4 instead of 9.
    for (const auto& [rating, day] : {std::pair{"7", 3}, std::pair{"9", 10}, std::pair{"4", 1}})
        insert(QStringLiteral("asasocinps"), {{QStringLiteral("cidasociad"), QStringLiteral("F1")},
                                              {QStringLiteral("ccalificac"), QString::fromLatin1(rating)},
                                              {QStringLiteral("dfechacrea"), QDate(2026, 5, day).startOfDay()}});
    EXPECT_EQ(header(QStringLiteral("F1"), "023301").nps, "9");
    EXPECT_TRUE(header(QStringLiteral("F1"), "027201").timerOn);
    EXPECT_FALSE(header(QStringLiteral("F1"), "009901").timerOn);

    // The expiry answers of client 0090, one member after another.
    const QString procedure = QStringLiteral("USP_SEL_CalculoFechVenciCedulaAso");
    // Captured by reference, so one registered handler gives a different reply each time this text
    // is changed before a call.
    QString answer;
    ServerCatalog::instance().addProcedure(procedure, [&answer](const ServerCall& call) {
        call.out->reset({QStringLiteral("vencimiento")});
        call.out->append({Value(answer)});
        return true;
    });
    // One object answers for all three replies, which shows that a label set by one call does not
    // stay for the next. Its params were filled by the header() calls above.
    MemberHeader h(conn(), Installation::fixed(QStringLiteral("009001"), {}, {procedure}), kToday, QStringLiteral("Asociado"), params);
    answer = QStringLiteral("2");
    CardExpiry e = h.cardExpiry(QStringLiteral("F1"));
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.label.text, "CÉDULA VENCIDA");
    EXPECT_EQ(e.label.colour, Colour::Red);
    // The blanks around the digit are ignored: " 1 " is read as 1. This reply also brings a
    // message, besides the label.
    answer = QStringLiteral(" 1 ");
    e = h.cardExpiry(QStringLiteral("F1"));
    EXPECT_EQ(e.label.text, "CÉDULA PRÓXIMA A VENCER");
    ASSERT_EQ(e.messages.size(), 1);
    EXPECT_EQ(e.messages.first().text, "Estimado usuario, la cédula del asociado está próxima a vencer.");
    answer = QStringLiteral("0");
    EXPECT_FALSE(h.cardExpiry(QStringLiteral("F1")).label.visible);
    ServerCatalog::instance().remove(procedure);
    // Without the procedure the call fails: the message, and the accept sequence ends.
    e = MemberHeader(conn(), Installation::fixed(QStringLiteral("009001")), kToday, QStringLiteral("Asociado"), params)
            .cardExpiry(QStringLiteral("F1"));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.messages.first().text, "Inconsistencia al consulta la fecha de vencimiento de la cedula del asociado");
}

// On the statistics of the empty tables, among 3,000 other guarantors, the header finds the
// loan the member pays as guarantor by him: on PostgreSQL it reads his guarantor row alone
// (crgarafidu_fiador), not every guarantor of every loan.
TEST_P(MemberHeaderTest, TheLoanPaidAsGuarantorFoundByHimOnTheEmptyTablesStatistics) {
    QString error;
    // Must come before any insert. Statistics taken on empty tables tell the planner nothing of
    // the 3,000 guarantors added later, and that is the state in which the lookup has to stay
    // cheap.
    ASSERT_TRUE(freshstats::takeOnEmpty(conn(), {QStringLiteral("crgarafidu"), QStringLiteral("crprestamo"), QStringLiteral("asmaestras")},
                                        1, &error))
        << error.toStdString();
    member(QStringLiteral("G1"), QStringLiteral("A B C"));
    member(QStringLiteral("G2"), QStringLiteral("ZUNIGA LOPEZ PEDRO"));
    loan(QStringLiteral("OP7"), QStringLiteral("G2"), "900");
    guarantor(QStringLiteral("OP7"), QStringLiteral("G1"), "S");
    // Each other member guarantees the next one's loan.
    std::vector<Params> guarantors, loans;
    // Loan OPX0 belongs to X00000 and is guaranteed by X00001, and so on up to X03000. Each loan
    // has a balance and each guarantor pays by deduction, so only the guarantor's id tells these
    // rows from the one of G1.
    for (int n = 0; n < 3000; ++n) {
        const QString op = QStringLiteral("OPX%1").arg(n);
        loans.push_back({op, QStringLiteral("X%1").arg(n, 5, 10, QChar(u'0')), Decimal(900)});
        guarantors.push_back({op, QStringLiteral("X%1").arg(n + 1, 5, 10, QChar(u'0')), QStringLiteral("S")});
    }
    // The second insert is not tried when the first fails, so error still holds the text of the
    // one that went wrong. The values in loans and guarantors must stand in the order of the
    // column names given here.
    ASSERT_TRUE(conn().insertRows(QStringLiteral("crprestamo"),
                                  {QStringLiteral("cnumoperac"), QStringLiteral("cidasociad"), QStringLiteral("nsaldocred")}, loans,
                                  &error) &&
                conn().insertRows(QStringLiteral("crgarafidu"),
                                  {QStringLiteral("cnumoperac"), QStringLiteral("cidasociad"), QStringLiteral("cdeduccred")},
                                  guarantors, &error))
        << error.toStdString();
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM crparametr"), {}, &params));
    MemberInquiryLoad::Context ctx = MemberInquiryLoad::Context::current();
    MemberInquiryLoad(conn(), ctx).fullLoad(QStringLiteral("G1"), loaded);
    MemberHeader h(conn(), Installation::fixed(QStringLiteral("009401")), kToday, QStringLiteral("Asociado"), params);
    HeaderView v;
    // Only met_asignavalores is inside the measured step. The test does not use header() here
    // because the parameter read and the full load would then be counted too.
    const auto read = [&] { v = h.met_asignavalores(loaded); };
    // On the other engine nothing is counted: the comma expression runs the same read and gives 0.
    // Either way v is filled before the text is compared.
    const qint64 rows = isPg() ? freshstats::tableRowsRead(conn(), QStringLiteral("crgarafidu"), read, &error) : (read(), 0);
    EXPECT_EQ(texts(v), QStringList{"El Asociado cancela la operación OP7 con la cuota de 125.50\ncorrespondiente al deudor ZUNIGA LOPEZ PEDRO"});
    if (!isPg()) return;
    // A negative count would pass the upper limit below, so it is caught here first and shown with
    // the error text.
    EXPECT_GE(rows, 0) << error.toStdString();
    EXPECT_LE(rows, 1) << "his one guarantor row";
}

// GoogleTest runs a TEST_P only for a suite that is instantiated, so the database tests above
// depend on this line. The two plain TESTs do not.
VELNOR_DB_TEST_SUITE(MemberHeaderTest);

}  // namespace
