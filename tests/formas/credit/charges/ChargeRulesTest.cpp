// The charge screen's interlocks on the view-model, as the user's events in order and
// the states they leave: the calculation base by effect, "Periodo" chosen again, the
// period base "Fijo", the method under "Desembolso", the guarded boxes and their
// messages, the exclusions, the days box, the number boxes, the product chain, the
// variable-per-period box of client 0462, and the presets of a new row and of a change.
#include "formas/credit/CreditFixture.h"

#include "formas/credit/charges/ChargeRecord.h"
#include "formas/credit/charges/ChargeRules.h"

namespace {

using namespace charge;

const QDate kToday(2024, 6, 3);

class ChargeRulesTest : public credittest::CreditScreenTest {
protected:
    std::unique_ptr<ChargeSetup> setup;
    ChargeForm f;
    std::unique_ptr<ChargeRules> rules;

    void make(const QString& client = {}, const QStringList& columns = {}, const QStringList& procedures = {},
              bool dailyInterest = false) {
        setup = std::make_unique<ChargeSetup>(
            ChargeSetup{ChargeColumnList::build(Installation::fixed(client, columns, procedures), false), dailyInterest});
        f = ChargeForm();
        f.numerators = firstNumerators();
        rules = std::make_unique<ChargeRules>(f, *setup);
    }
    void startNew(const QString& client = {}) {
        make(client);
        rules->newRow(kToday, true);
    }
    // The user chooses a base: enters the group, picks it, leaves.
    void chooseBase(const QString& base) {
        rules->enterBase();
        f.set(kBase, base);
        rules->leaveBase();
    }
    void chooseMethod(const QString& method) {
        f.set(kMethod, method);
        rules->leaveMethod();
    }
    void choosePeriodBase(const QString& p) {
        f.set(kPeriodBase, p);
        rules->clickPeriodBase();
        rules->leavePeriodBase();
    }
    void click(const QString& column, bool on) {
        f.tick(column, on);
        rules->clickBox(column);
    }
    // "+" enabled or "-" disabled, then the value ("S", "N", a code, a number).
    QString state(const QString& column) const {
        const Value v = f.value(column);
        const QString value = v.type() == Value::Type::Decimal ? v.toDecimal().toString(0) : v.toString();
        return (f.isEnabled(column) ? QStringLiteral("+") : QStringLiteral("-")) + value;
    }
    void expectStates(const std::vector<std::pair<QString, QString>>& expected) const {
        for (const auto& [column, s] : expected) EXPECT_EQ(state(column), s) << column.toStdString();
    }
    void addRow(const QString& insert, const Params& params = {}) { exec(insert, params); }
    void showStored(const QString& code) {
        Cursor row;
        ASSERT_TRUE(conn().exec(QString("SELECT %1 FROM crcodcargo WHERE ccodigocar = ?").arg(setup->list.columns().join(", ")),
                                {code}, &row));
        row.first();
        rules->showRow(row);
    }
};

// What each base does, from a new row (base "Aprobado", method "Porcentaje").
TEST_P(ChargeRulesTest, BaseByEffect) {
    const QString procedure = kPeriodCapitalisationProcedure;
    struct Case {
        const char* what;
        QString client;
        QStringList procedures;
        QString method;
        QString base;
        bool minimumShown;
        std::vector<std::pair<QString, QString>> states;
    } cases[] = {
        {"Aprobado", "", {}, kPercentageMethod, kApproved, true,
         {{kMinimum, "+0"}, {kModifiable, "+S"}, {kIgnoreFrequency, "-N"}, {kActivePeriodic, "-N"}, {kTerm, "+N"},
          {kRanges, "-N"}, {kRequest, "-N"}, {kOperator, "++"}, {kFinancing, "+N"}, {kCapitalise, "+N"},
          {kPeriodBase, "-"}, {kDeferral, "+0"}, {kDeferralAccount, "-"}}},
        {"Solicitado", "", {}, kPercentageMethod, kRequested, true,
         {{kModifiable, "+S"}, {kOperator, "++"}, {kFinancing, "+N"}, {kCapitalise, "+N"}}},
        {"Periodo", "", {}, kPercentageMethod, kPeriod, false,
         {{kMinimum, "-0"}, {kModifiable, "-N"}, {kIgnoreFrequency, "+N"}, {kActivePeriodic, "+N"}, {kByAmount, "+N"},
          {kTerm, "-N"}, {kMaturity, "-N"}, {kCancellation, "-N"}, {kOperator, "-+"}, {kFinancing, "-N"},
          {kCapitalise, "-N"}, {kPeriodBase, "+P"}, {kDeferral, "+0"}}},
        {"Periodo with capitalised period charges", "029500", {procedure}, kPercentageMethod, kPeriod, false,
         {{kCapitalise, "+N"}}},
        {"Desembolso, percentage", "", {}, kPercentageMethod, kDisbursement, false,
         {{kModifiable, "+S"}, {kRanges, "+N"}, {kRequest, "-N"}, {kOperator, "+-"}, {kFinancing, "-N"},
          {kCapitalise, "-N"}, {kProduct, "-"}}},
        {"Desembolso, amount", "", {}, kAmountMethod, kDisbursement, false, {{kRanges, "-N"}, {kRequest, "+N"}}},
        {"Desembolso, client 0071", "007100", {}, kPercentageMethod, kDisbursement, true,
         {{kMinimum, "+0"}, {kCapitalise, "+N"}}},
        {"Nota débito", "", {}, kPercentageMethod, kDebitNote, false,
         {{kModifiable, "+N"}, {kOperator, "+-"}, {kCapitalise, "-N"}, {kDeferral, "-0"}, {kFinancing, "-N"}}},
        {"Saldo, client 0414", "041400", {}, kPercentageMethod, kBalance, true,
         {{kMinimum, "+0"}, {kModifiable, "+S"}, {kResignation, "+N"}, {kOperator, "++"}, {kFinancing, "+N"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.client, {}, c.procedures);
        rules->newRow(kToday, true);
        if (c.method != kPercentageMethod) chooseMethod(c.method);
        chooseBase(c.base);
        EXPECT_EQ(f.isShown(kMinimum), c.minimumShown);
        EXPECT_EQ(f.percentageCaption, c.base == kPeriod ? "Porcentaje Mensual" : "Porcentaje");
        expectStates(c.states);
    }
}

// "Periodo" forces the plus and the principal; choosing it again keeps the period's
// settings, another base clears them.
TEST_P(ChargeRulesTest, PeriodChosenAgainKeepsItsSettings) {
    startNew();
    click(kModifiable, true);
    chooseBase(kPeriod);
    expectStates({{kOperator, "-+"}, {kModifiable, "-N"}, {kTerm, "-N"}, {kPeriodBase, "+P"}});
    choosePeriodBase(kByInstalment);
    click(kActivePeriodic, true);
    chooseBase(kPeriod);
    expectStates({{kPeriodBase, "+C"}, {kActivePeriodic, "+S"}, {kPendingOnly, "+N"}});
    chooseBase(kApproved);
    expectStates({{kPeriodBase, "-"}, {kActivePeriodic, "-N"}, {kModifiable, "+S"}, {kOperator, "++"}});
}

// "Fijo" turns the method to an amount of 0 with no deferral, locks the method and ticks
// "Permite ser modificado"; another period base opens them again.
TEST_P(ChargeRulesTest, FixedPeriodBase) {
    startNew();
    chooseBase(kPeriod);
    f.set(kDeferral, Decimal(10));
    f.set(kDeferralAccount, "1-100");
    choosePeriodBase(kFixed);
    expectStates({{kMethod, "-M"}, {kAmount, "+0"}, {kPercentage, "-0"}, {kDeferral, "-0"}, {kDeferralAccount, "-"},
                  {kModifiable, "-S"}, {kByAmount, "-N"}});
    f.set(kAmount, Decimal(50));
    choosePeriodBase(kByPrincipal);
    expectStates({{kMethod, "+M"}, {kAmount, "+50"}, {kDeferral, "+0"}, {kModifiable, "-N"}, {kByAmount, "+N"}});
}

// The method under "Desembolso": a percentage opens the disbursement ranges, an amount the
// credit request; the other is cleared.
TEST_P(ChargeRulesTest, MethodUnderDisbursement) {
    startNew();
    chooseBase(kDisbursement);
    click(kRanges, true);
    f.set(kPercentage, Decimal(3));
    chooseMethod(kAmountMethod);
    expectStates({{kRanges, "-N"}, {kRequest, "+N"}, {kPercentage, "-0"}, {kOnInterest, "-N"}, {kAmount, "+0"}});
    EXPECT_EQ(f.focus, kAmount);
    click(kRequest, true);
    chooseMethod(kPercentageMethod);
    expectStates({{kRanges, "+N"}, {kPercentage, "+0"}, {kAmount, "-0"}, {kFinancing, "-N"}});
    EXPECT_EQ(f.focus, kPercentage);
}

// The guarded boxes: each failing test shows its message, and the box ends cleared.
TEST_P(ChargeRulesTest, GuardedBoxes) {
    const QString financing1 = "El cargo debe ser aplicable sobre el Solicitado o Aprobado";
    const QString financing2 = financing1 + " y debe Sumar";
    const QString financing3 = financing1 + ", debe Sumar y aplicarse en forma Porcentual";
    const QString notPeriod = "El cargo debe ser aplicable sobre el solicitado, aprobado, desembolso ó fijo.";
    const QString balanceOnly = "Aplica solo cuando se cálcula sobre Periodo, con Saldo y Porcentaje mensual";
    struct Case {
        const char* what;
        QString base, periodBase, op, method, box;
        QStringList messages;
        QString title;
    } cases[] = {
        {"financing on minus and amount", kApproved, {}, kMinus, kAmountMethod, kFinancing, {financing2, financing3},
         "Mensaje del Sistema"},
        {"financing on a period charge", kPeriod, kByPrincipal, kPlus, kAmountMethod, kFinancing, {financing1, financing3},
         "Mensaje del Sistema"},
        {"financing that fits", kRequested, {}, kPlus, kPercentageMethod, kFinancing, {}, {}},
        {"modifiable on the principal", kPeriod, kByPrincipal, kPlus, kPercentageMethod, kModifiable, {notPeriod},
         "Mensaje del Sistema"},
        {"modifiable on a fixed period", kPeriod, kFixed, kPlus, kAmountMethod, kModifiable, {}, {}},
        {"disbursement ranges on the balance", kPeriod, kByBalance, kPlus, kPercentageMethod, kRanges, {notPeriod},
         "Mensaje del Sistema"},
        {"historical balances on the instalment", kPeriod, kByInstalment, kPlus, kPercentageMethod, kHistorical,
         {balanceOnly}, "Validando..."},
        {"penalty on the approved amount", kApproved, {}, kPlus, kPercentageMethod, kPenalty, {balanceOnly}, "Validando..."},
        {"historical balances that fit", kPeriod, kByBalance, kPlus, kPercentageMethod, kHistorical, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startNew();
        f.set(kBase, c.base);
        f.set(kPeriodBase, c.periodBase);
        f.set(kOperator, c.op);
        f.set(kMethod, c.method);
        dialogs.clear();
        click(c.box, true);
        EXPECT_EQ(dialogs.texts(), c.messages);
        for (const auto& shown : dialogs.shown()) {
            EXPECT_EQ(shown.message.title, c.title);
            EXPECT_EQ(shown.message.icon, Dialogs::Icon::Information);
        }
        EXPECT_EQ(f.ticked(c.box), c.messages.isEmpty());
    }
}

// The penalty ticks and clears the periodic collection, which opens and closes "Solo si
// tiene proyecciones pendientes" and the days.
TEST_P(ChargeRulesTest, PenaltyAndPeriodicCollection) {
    startNew();
    chooseBase(kPeriod);
    choosePeriodBase(kByBalance);
    expectStates({{kPenalty, "+N"}, {kHistorical, "+N"}});
    click(kPenalty, true);
    expectStates({{kActivePeriodic, "+S"}, {kPendingOnly, "+N"}});
    click(kPendingOnly, true);
    expectStates({{kDays, "+0"}});
    click(kPenalty, false);
    expectStates({{kActivePeriodic, "+N"}, {kPendingOnly, "-N"}, {kDays, "-0"}});
}

// The boxes that exclude each other, when the user ticks one.
TEST_P(ChargeRulesTest, Exclusions) {
    struct Case {
        QString ticked;
        QStringList cleared;
        QStringList kept;
    } cases[] = {
        {kTerm, {kMaturity, kCancellation}, {}},
        {kMaturity, {kTerm, kCancellation}, {}},
        {kCancellation, {kTerm, kMaturity}, {}},
        {kRanges, {kMaturity, kCancellation}, {kTerm}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticked.toStdString());
        startNew();
        chooseBase(kDisbursement);
        for (const QString& b : {kTerm, kMaturity, kCancellation}) f.tick(b, true);
        click(c.ticked, true);
        EXPECT_TRUE(f.ticked(c.ticked));
        for (const QString& b : c.cleared) EXPECT_FALSE(f.ticked(b)) << b.toStdString();
        for (const QString& b : c.kept) EXPECT_TRUE(f.ticked(b)) << b.toStdString();
    }
}

// "Incluye otros Cargos" on a period charge on the instalment: ticked, it forces the
// periodic collection and locks what cannot go with it; unticked, it opens them again.
TEST_P(ChargeRulesTest, OtherChargesOnTheInstalment) {
    startNew();
    chooseBase(kPeriod);
    choosePeriodBase(kByInstalment);
    EXPECT_EQ(state(kOtherCharges), "+N");
    f.set(kDeferral, Decimal(20));
    click(kWarning, true);
    click(kOtherCharges, true);
    expectStates({{kActivePeriodic, "-S"}, {kWarning, "-N"}, {kDeferral, "-0"}, {kDeferralAccount, "-"},
                  {kIgnoreFrequency, "-N"}, {kPendingOnly, "-N"}, {kDays, "-0"}, {kByAmount, "-N"}});
    click(kOtherCharges, false);
    expectStates({{kActivePeriodic, "+S"}, {kWarning, "+N"}, {kDeferral, "+0"}, {kIgnoreFrequency, "+N"},
                  {kPendingOnly, "+N"}, {kDays, "+0"}, {kByAmount, "+N"}});
    EXPECT_TRUE(f.isEnabled(kDeferralAccount));
    // Another period base clears and locks it.
    choosePeriodBase(kByPrincipal);
    EXPECT_EQ(state(kOtherCharges), "-N");
}

// The days box: entered only on a period charge on the instalment with the periodic
// collection and pending projections, and daily interest on; client 0335 freely.
TEST_P(ChargeRulesTest, DaysEntry) {
    struct Case {
        const char* what;
        QString client;
        bool daily;
        bool conditions;
        bool entered;
        bool zeroed;
    } cases[] = {
        {"all conditions, daily interest", "", true, true, true, false},
        {"all conditions, no daily interest", "", false, true, false, false},
        {"conditions missing", "", true, false, false, true},
        {"client 0335", "033500", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.client, {}, {}, c.daily);
        rules->newRow(kToday, true);
        chooseBase(kPeriod);
        choosePeriodBase(c.conditions ? kByInstalment : kByBalance);
        click(kActivePeriodic, true);
        click(kPendingOnly, true);
        f.set(kDays, Decimal(5));
        EXPECT_EQ(rules->enterDays(), c.entered);
        EXPECT_EQ(f.number(kDays), c.zeroed ? Decimal() : Decimal(5));
    }
}

// Leaving the number boxes.
TEST_P(ChargeRulesTest, NumberBoxes) {
    startNew();
    f.set(kPercentage, Decimal(101));
    EXPECT_FALSE(rules->leavePercentage());
    EXPECT_EQ(dialogs.last().text, "El porcentaje debe estar entre 0 y 100");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    f.set(kPercentage, Decimal(100));
    EXPECT_TRUE(rules->leavePercentage());
    dialogs.clear();
    f.set(kAmount, Decimal(-1));
    EXPECT_FALSE(rules->leaveNonNegative(kAmount));
    f.set(kMinimum, Decimal());
    EXPECT_TRUE(rules->leaveNonNegative(kMinimum));
    EXPECT_TRUE(dialogs.empty()) << "refused without a message";

    f.set(kDeferral, Decimal(120));
    EXPECT_FALSE(rules->leaveDeferral());
    EXPECT_EQ(dialogs.last().text, "El porcentaje a diferir debe estar entre 0% y 100%, corrijalo para continuar");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    // Leaving it empties the account even when the percentage stays above 0.
    f.set(kDeferral, Decimal(10));
    f.set(kDeferralAccount, "1-100");
    EXPECT_TRUE(rules->leaveDeferral());
    expectStates({{kDeferralAccount, "+"}});
    f.set(kDeferral, Decimal());
    EXPECT_TRUE(rules->leaveDeferral());
    expectStates({{kDeferralAccount, "-"}});
}

// Modifying a period charge on the principal leaves everything but its period options
// locked; on the instalment with a percentage, the deferral opens through "Incluye otros
// Cargos".
TEST_P(ChargeRulesTest, ModifyPeriodCharge) {
    make();
    addRow("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, ctipoperad, caplicable, ccuotsobre, nporcdifer)"
           " VALUES ('0001', 'Periodo', 'P', '+', 'P', 'P', 5), ('0002', 'Cuota', 'P', '+', 'P', 'C', 5)");
    showStored("0001");
    rules->modify(kToday, true);
    for (const QString& c : {kDescription, kBase, kOperator, kMethod, kPeriodBase, kCapitalise, kDeferral, kCode, kModifiable})
        EXPECT_FALSE(f.isEnabled(c)) << c.toStdString();
    for (const QString& c : {kPercentage, kOnInterest, kIgnoreFrequency, kActivePeriodic, kByAmount, kAccount, kWarning})
        EXPECT_TRUE(f.isEnabled(c)) << c.toStdString();
    EXPECT_EQ(f.value(kModified).toDate(), kToday);

    showStored("0002");
    rules->modify(kToday, false);
    EXPECT_TRUE(f.isEnabled(kOtherCharges));
    EXPECT_TRUE(f.isEnabled(kDeferral));
    EXPECT_FALSE(f.isEnabled(kDescription));
    EXPECT_FALSE(f.isEnabled(kAccount)) << "the auxiliaries may not change accounts";
}

// Modifying any other charge opens it, with the base's presets applied again.
TEST_P(ChargeRulesTest, ModifyOtherCharge) {
    make();
    addRow("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, ctipoperad, caplicable, cmodicargo, dfechacrea)"
           " VALUES ('0003', 'Desembolso', 'D', '+', 'P', 'N', ?), ('0004', 'Aprobado', 'A', '+', 'P', 'N', ?)",
           {QDateTime(QDate(2020, 2, 2), QTime(0, 0)), QDateTime(QDate(2020, 2, 2), QTime(0, 0))});
    showStored("0003");
    rules->modify(kToday, true);
    expectStates({{kOperator, "+-"}, {kCode, "-0003"}, {kDescription, "+Desembolso"}, {kRanges, "+N"},
                  {kCapitalise, "-N"}, {kPendingOnly, "-N"}, {kDays, "+0"}, {kOtherCharges, "-N"}});
    EXPECT_EQ(f.focus, kDescription);
    EXPECT_FALSE(f.isEnabled(kCreated));
    EXPECT_EQ(f.value(kCreated).toDate(), QDate(2020, 2, 2));
    showStored("0004");
    rules->modify(kToday, true);
    expectStates({{kModifiable, "+S"}, {kOperator, "++"}, {kFinancing, "+N"}});
}

// A new charge starts from neutral values, whatever the charge shown before carried.
TEST_P(ChargeRulesTest, NewRowDoesNotKeepThePreviousCharge) {
    make();
    addRow("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, ccapitaliz, ccoddeducc, cnumdeducc, ccodmovimi,"
           " cctamovimi, cutilnumer, nporcdifer, cctadiferi, nvalorporc, csobinteres, nmontomini, ccobracobr)"
           " VALUES ('0009', 'Capitalizado', 'A', 'S', '0003', '002', '0010', '2-100', 'S', 5, '1-100', 3, 'S', 10, 'S')");
    showStored("0009");
    EXPECT_EQ(f.text(kProduct), "0003");
    rules->newRow(kToday, false);
    expectStates({{kCode, "+"}, {kDescription, "+"}, {kBase, "+A"}, {kOperator, "++"}, {kMethod, "+P"},
                  {kCapitalise, "+N"}, {kProduct, "-"}, {kNumerator, "-"}, {kMovementType, "-"},
                  {kMovementAccount, "-"}, {kUsesNumerator, "-N"}, {kDeferral, "+0"}, {kDeferralAccount, "-"},
                  {kPercentage, "+0"}, {kOnInterest, "+N"}, {kMinimum, "+0"}, {kAmount, "-0"}, {kModifiable, "+S"},
                  {kWarning, "+N"}, {kAccount, "-"}, {kPendingOnly, "-N"}, {kDays, "-0"}, {kPenalty, "-N"}});
    EXPECT_EQ(f.value(kCreated).toDate(), kToday);
    EXPECT_FALSE(f.isEnabled(kCreated));
    EXPECT_EQ(f.focus, kCode);
}

// Capitalisation: the eligible products, the numbers members hold of the one chosen and
// its adding movement types, with the type's account.
TEST_P(ChargeRulesTest, ProductChain) {
    exec("DELETE FROM decdeducci");
    exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, caceingres, cacumcuota, cutilpoliz, cutilplazo) VALUES"
         " ('0001', 'Ahorro', 'S', 'S', 'N', 'N'), ('0002', 'Póliza', 'S', 'S', 'S', 'N'),"
         " ('0003', 'Navideño', 'S', 'S', 'N', 'N'), ('0004', 'Plazo', 'S', 'S', 'N', 'S')");
    exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc) VALUES ('A1', '0001', '002'), ('A2', '0001', '001'),"
         " ('A3', '0001', '002')");
    exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora, ccuentacon) VALUES ('0010', 'Depósito', '+', '2-100'),"
         " ('0011', 'Retiro', '-', '2-200'), ('0012', 'Cargo', '+', '2-300')");
    exec("INSERT INTO dederemovi (ccoddeducc, ccodmovimi) VALUES ('0001', '0011'), ('0001', '0012'), ('0003', '0010')");
    startNew();
    f.set(kCapitalise, kYes);
    rules->leaveCapitalisation();
    ASSERT_EQ(f.products.size(), size_t(2));
    EXPECT_EQ(f.products[0].label, "0001  Ahorro");
    EXPECT_EQ(f.products[1].code, "0003");
    expectStates({{kProduct, "+0001"}, {kUsesNumerator, "-S"}});
    rules->chooseProduct();
    EXPECT_TRUE(f.isEnabled(kUsesNumerator));
    rules->leaveUsesNumerator();
    ASSERT_EQ(f.numerators.size(), size_t(2));
    expectStates({{kNumerator, "+001"}, {kMovementType, "+0012"}, {kMovementAccount, "-2-300"}});
    ASSERT_EQ(f.movementTypes.size(), size_t(1)) << "only the adding types allowed for the product";
    f.set(kUsesNumerator, kNo);
    rules->leaveUsesNumerator();
    expectStates({{kNumerator, "-001"}});
    // A product nobody holds: no numerator.
    f.set(kProduct, "0003");
    f.set(kUsesNumerator, kYes);
    rules->leaveUsesNumerator();
    expectStates({{kNumerator, "-"}, {kMovementType, "+0010"}, {kMovementAccount, "-2-100"}});
    f.set(kCapitalise, kNo);
    rules->leaveCapitalisation();
    expectStates({{kProduct, "-"}, {kNumerator, "-"}, {kMovementType, "-"}, {kMovementAccount, "-"}, {kUsesNumerator, "-N"}});
}

// Client 0462: the variable-per-period box cannot be cleared while the charge is in its
// maintenance; the zero-disbursement box goes with it.
TEST_P(ChargeRulesTest, VariablePerPeriod) {
    make("046200", {"crcodcargo.cnocobcero"});
    rules->newRow(kToday, true);
    f.set(kCode, "0005");
    click(kPerPeriod, true);
    EXPECT_TRUE(f.isShown(kZeroDisbursement));
    f.tick(kZeroDisbursement, true);
    exec("INSERT INTO crcargperi (ccodigocar) VALUES ('0005')");
    click(kPerPeriod, false);
    EXPECT_TRUE(f.ticked(kPerPeriod));
    EXPECT_TRUE(dialogs.last().text.startsWith("No se puede desmarcar este parámetro, ya que el cargo está ingresado"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    exec("ALTER TABLE crcargperi RENAME TO zz_crcargperi");
    dialogs.clear();
    click(kPerPeriod, false);
    EXPECT_TRUE(f.ticked(kPerPeriod)) << "a failed look-up keeps it";
    EXPECT_TRUE(dialogs.last().text.startsWith("No fue posible consultar la base de datos."));
    exec("ALTER TABLE zz_crcargperi RENAME TO crcargperi");
    exec("DELETE FROM crcargperi");
    click(kPerPeriod, false);
    EXPECT_FALSE(f.ticked(kPerPeriod));
    EXPECT_FALSE(f.ticked(kZeroDisbursement));
    EXPECT_FALSE(f.isShown(kZeroDisbursement));
    // The base decides whether it may be ticked; on a change, the stored base.
    chooseBase(kPeriod);
    EXPECT_EQ(state(kPerPeriod), "-N");
}

VELNOR_DB_TEST_SUITE(ChargeRulesTest);

}  // namespace
