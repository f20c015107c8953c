// The pure rules of the cashier window: the switches over client codes, columns and
// procedures present; the capture records' defaults and nulls; what is enabled for each
// state of the desk and of the capture.
#include "formas/cashdesk/desk/DeskSwitches.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace cashdesk::window;

// Decodes as UTF-8, so accented literals keep their letters. In the last test a local
// ControlStates named s hides this function for the rest of the loop body, so it can't be called
// after that declaration.
QString s(const char* t) { return QString::fromUtf8(t); }

// Each switch on its own: the installation and inputs that turn it on, and what turns it
// off again (another client, a column or procedure missing, a value other than "S").
TEST(DeskSwitchesTest, EachSwitchOverClientsColumnsAndProcedures) {
    // One row is one switch: deskSwitches() runs on the installation and the inputs, and the
    // predicate reads the result. Installation::fixed takes the client code, then the
    // "table.column" names present, then the procedure names present; {} means no client or none
    // of that kind. The rows are positional, so a new member here shifts the initialisers below.
    struct Case {
        const char* what;
        Installation in;
        std::function<void(SwitchInputs&)> inputs;
        // Some switches are text compared with "S" and others are plain flags, so each row brings
        // its own reading. "fecha inferior" joins two flags with &&, so its off checks pass as
        // soon as one of the two is off.
        std::function<bool(const DeskSwitches&)> on;
        // Selects which off checks the loop runs. A 'P' row sets no inputs, so its check with
        // empty inputs would repeat the very call that has just been expected on, and fail.
        // "devengo" is 'V' because its installation is already bare and its two inputs alone turn
        // it on.
        char needs;   // 'P' the probes alone, 'V' the values alone, 'B' both
    };
    // An empty std::function, not one that does nothing: calling it would throw
    // std::bad_function_call, so the loop tests it before the call.
    const std::function<void(SwitchInputs&)> nothing;
    const std::vector<Case> cases = {
        {"actufepare", Installation::fixed({}, {}, {s("Usp_Gen_General_ActFecPagRealCr_Filter")}), nothing,
         [](const DeskSwitches& w) { return w.prp_actufepare == u"S"; }, 'P'},
        {"cargpercap", Installation::fixed(s("029501"), {}, {s("Usp_Sel_General_GetCargosPerCap_Filter")}), nothing,
         [](const DeskSwitches& w) { return w.prp_cargpercap == u"S"; }, 'P'},
        {"cvalabopar", Installation::fixed({}, {}, {s("Fun_Cobros_GetcValAboPar")}),
         [](SwitchInputs& v) { v.cValAboPar = s("S"); }, [](const DeskSwitches& w) { return w.prp_cvalabopar == u"S"; }, 'B'},
        {"cusanotica", Installation::fixed(s("0186"), {s("caparametr.cusanotica")}),
         [](SwitchInputs& v) { v.cusanotica = s("S"); }, [](const DeskSwitches& w) { return w.prp_cusanotica == u"S"; }, 'B'},
        {"ldfechatran", Installation::fixed({}, {s("caenctrans.dfechatran")}), nothing,
         [](const DeskSwitches& w) { return w.prp_ldfechatran; }, 'P'},
        {"devengo", Installation::fixed({}),
         [](SwitchInputs& v) {
             // Both inputs are set together, and the check with empty inputs drops both together.
             v.cfechaflex = s("S");
             v.cgenerarpr = s("S");
         },
         [](const DeskSwitches& w) { return w.vpbc_devengo == u"S"; }, 'V'},
        {"actudvgusp",
         Installation::fixed({}, {s("crtransdvg.ninteretot")},
                             {s("Usp_Gen_Credito_IngresaTransDvg_Filter"), s("Usp_Gen_Credito_ActualiTransDvg_Filter")}),
         [](SwitchInputs& v) { v.cfechaflex = s("S"); }, [](const DeskSwitches& w) { return w.prp_actudvgusp == u"S"; }, 'B'},
        {"cactcobrin",
         Installation::fixed({}, {}, {s("Usp_Gen_Cobros_AbonoCobroIntCr_Filter"), s("Fun_Cobros_InteresCredito")}), nothing,
         [](const DeskSwitches& w) { return w.prp_cactcobrin == u"S"; }, 'P'},
        {"cvalidcarg", Installation::fixed({}, {}, {s("USP_Gen_Cobros_IngreActuCargos_Filter")}), nothing,
         [](const DeskSwitches& w) { return w.prp_cvalidcarg == u"S"; }, 'P'},
        {"cplaniresp", Installation::fixed({}, {}, {s("USP_Gen_Cajas_RespPlanillasTP_Filter")}), nothing,
         [](const DeskSwitches& w) { return w.prp_cplaniresp == u"S"; }, 'P'},
        {"referencia",
         Installation::fixed({}, {s("bareferban.crefebanca")}, {s("USP_SEL_CAJAS_ConsultaCuentaBancariasDeposito")}), nothing,
         [](const DeskSwitches& w) { return w.prp_aplicareferenciabanco; }, 'P'},
        {"notificacion",
         Installation::fixed(s("0090"), {s("crnotirang.cactinotif")}, {s("Usp_Sel_Creditos_NotificacionCancelacionCredito_Filter")}),
         [](SwitchInputs& v) { v.cactinotif = s("S"); }, [](const DeskSwitches& w) { return w.prp_notificacionhabilitada; }, 'B'},
        {"cenvcorreo",
         Installation::fixed({}, {s("caparnotas.cenvcorreo"), s("cabitnotcr.cidasociad")}, {s("Usp_Gen_Cobros_GenComprPagoAso_Filter")}),
         [](SwitchInputs& v) { v.cenvcorreo = s("S"); }, [](const DeskSwitches& w) { return w.prp_cenvcorreo == u"S"; }, 'B'},
        {"penalizacobro",
         Installation::fixed(s("0220"), {s("crcodline2.nmontotope"), s("crcodline2.caplicast2"), s("crcodline2.nporcasti2"),
                                         s("crcodline2.nplazocas2"), s("crcodline2.ccuentapor"), s("crcodline2.ccabonextr"),
                                         s("crcodline2.cccobrotot")}),
         nothing, [](const DeskSwitches& w) { return w.prp_penalizacobro; }, 'P'},
        {"ccuodevdes", Installation::fixed(s("0362")), [](SwitchInputs& v) { v.aboexamort = s("S"); },
         [](const DeskSwitches& w) { return w.prp_ccuodevdes == u"S"; }, 'B'},
        {"fecha inferior",
         Installation::fixed({}, {s("cadefcajas.cusefechas")},
                             {s("USP_SEL_CR_ValidaFechaTrasacCajas_FILTER"), s("USP_INS_CR_RegistrarMovimiFechaInferior")}),
         [](SwitchInputs& v) { v.cusefechas = s("S"); },
         [](const DeskSwitches& w) { return w.prp_existecamposfechas && w.prp_usar_fecha_inferior; }, 'B'},
        {"fecha inferior producto",
         Installation::fixed({}, {s("cadefcajas.cusefechpr")}, {s("USP_SEL_CR_ValidaFechaTrasacCajasProductos_FILTER")}),
         [](SwitchInputs& v) { v.cusefechpr = s("S"); }, [](const DeskSwitches& w) { return w.prp_usar_fecha_inferior_producto; }, 'B'},
        {"crecaintcr", Installation::fixed({}, {s("asparamete.crecaintcr")}), [](SwitchInputs& v) { v.crecaintcr = s("S"); },
         [](const DeskSwitches& w) { return w.prp_crecaintcr == u"S"; }, 'B'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh inputs for each row, so an "S" set by one row can't turn on the switch of the
        // next.
        SwitchInputs v;
        if (c.inputs) c.inputs(v);
        EXPECT_TRUE(c.on(deskSwitches(c.in, v)));
        // Another installation without the probes keeps it off, unless it hangs on the
        // values alone; no values keep it off, unless it hangs on the probes alone.
        if (c.needs != 'V') EXPECT_FALSE(c.on(deskSwitches(Installation::fixed(s("0001")), v)));
        // The installation stays and the inputs go. For "cvalabopar" the function is still present
        // but cValAboPar is no longer "S", so the switch must be off.
        if (c.needs != 'P') EXPECT_FALSE(c.on(deskSwitches(c.in, SwitchInputs())));
    }
    // Earlier product dates stay off without the procedure that checks them.
    SwitchInputs dates;
    // Same column and same "S" as the "fecha inferior producto" row above; the procedure is the
    // one thing left out, so an off result can only come from its absence.
    dates.cusefechpr = s("S");
    EXPECT_FALSE(deskSwitches(Installation::fixed({}, {s("cadefcajas.cusefechpr")}), dates).prp_usar_fecha_inferior_producto);
    // The bank reference needs the deposit-account look-up as well as its column.
    EXPECT_FALSE(deskSwitches(Installation::fixed({}, {s("bareferban.crefebanca")}), SwitchInputs()).prp_aplicareferenciabanco);
}

TEST(DeskSwitchesTest, ParameterRowsAndDeskSwitches) {
    // This one set of inputs is changed step by step through the test, and values not set again
    // carry over to the later calls.
    SwitchInputs v;
    v.cusadescue = s("S");
    // The product alone is given here; the movement type follows further down, so the first call
    // has one half of the pair that sendChangeToProduct needs.
    v.ccoddeduc1 = s("AH01");
    v.cutictadif = s("S");
    v.ctipotrans = s("T");
    v.cautocanje = s("S");
    v.cpermovext = s("N");
    v.carqueacaj = s("S");
    v.ccajaseca = s("S");
    DeskSwitches w = deskSwitches(Installation::fixed({}), v);
    EXPECT_TRUE(w.prp_usadescuento);
    EXPECT_FALSE(w.sendChangeToProduct) << "needs both the product and the movement type";
    EXPECT_TRUE(w.cutictadif);
    EXPECT_TRUE(w.exchangeShown);
    EXPECT_FALSE(w.extraordinaryAllowed);
    EXPECT_TRUE(w.prp_carqueacaj && w.cajaseca);
    // Two changes before the second call: the movement type completes the pair with product AH01,
    // and ctipotrans goes from "T" to "D". cautocanje is still "S", so it is the desk type that
    // hides the exchange.
    v.ccodmovimi = s("DEP");
    v.ctipotrans = s("D");
    w = deskSwitches(Installation::fixed({}), v);
    EXPECT_TRUE(w.sendChangeToProduct);
    EXPECT_FALSE(w.exchangeShown) << "only on a desk that does both";
    // Client 0082 keeps to the desk's own currency when its switch says so.
    EXPECT_TRUE(deskSwitches(Installation::fixed(s("008201")), v, s("S")).ownCurrencyOnly);
    // The third argument is the currency switch. The client is given as 008201, so the match with
    // 0082 is not an equality of whole codes. Both conditions must hold: 008201 with "N" is off,
    // and so is 0083 with "S".
    EXPECT_FALSE(deskSwitches(Installation::fixed(s("008201")), v, s("N")).ownCurrencyOnly);
    EXPECT_FALSE(deskSwitches(Installation::fixed(s("0083")), v, s("S")).ownCurrencyOnly);
}

// The accrued-interest rows with one of their procedures missing (the set-up probes only
// where the insert procedure exists): off, with the whole message as the window shows it,
// the list closed by a line break of its own before " Por favor verifique. ".
TEST(DeskSwitchesTest, AMissingAccruedInterestProcedureIsNamed) {
    // The same input that turns prp_actudvgusp on in the table above; with the column present and
    // one of the two procedures missing, the switch must fall to "N" and leave a notice.
    SwitchInputs v;
    v.cfechaflex = s("S");
    const DeskSwitches w = deskSwitches(
        Installation::fixed({}, {s("crtransdvg.ninteretot")}, {s("Usp_Gen_Credito_IngresaTransDvg_Filter")}), v);
    EXPECT_EQ(w.prp_actudvgusp, u"N");
    // ASSERT, not EXPECT, because the next check reads notices[0], which must not be reached on an
    // empty list.
    ASSERT_EQ(w.notices.size(), 1);
    // The text is compared whole, down to double spaces and line breaks. Just the missing
    // procedure is listed, numbered from 1; the insert procedure that is present is not named.
    EXPECT_EQ(w.notices[0], s("Estimado Cliente: \n\nPor favor verifique los procedimientos almacenados del canje 5904, "
                              "debido a que el sistema no esta completamente actualizado. \n\n"
                              "Debe ejecutar el siguiente procedimiento almacenado: \n\n"
                              "1. Usp_Gen_Credito_ActualiTransDvg_Filter.sql \n\n Por favor verifique. "));
    // Without the column nothing is asked and nothing said.
    EXPECT_TRUE(deskSwitches(Installation::fixed({}, {}, {s("Usp_Gen_Credito_IngresaTransDvg_Filter")}), v).notices.isEmpty());
}

// A new row of every record holds each column's default, and a null where one is allowed
// and given; the columns are in capture order with their widths.
TEST(CaptureRecordsTest, DefaultsNullsAndOrder) {
    const auto& lines = transactionLineColumns();
    // Stops the test if the count is off, since front() and back() below are undefined on an empty
    // vector. A column added to or taken from a record has to be matched by its count here.
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(paymentLineColumns().size(), 13u);
    EXPECT_EQ(deskDocumentColumns().size(), 15u);
    EXPECT_EQ(chosenInvoiceColumns().size(), 5u);
    EXPECT_EQ(chosenDiscountColumns().size(), 2u);
    EXPECT_EQ(chosenNoteColumns().size(), 3u);
    ASSERT_EQ(newInstalmentColumns().size(), 43u);
    // The names are C strings, so STREQ compares their characters; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(lines.front().name, "cnumrecibo");
    EXPECT_STREQ(lines.back().name, "cnombrcurs");
    EXPECT_STREQ(newInstalmentColumns().back().name, "nintecobra");

    // A single default-built line turned into a cursor row: what the row shows is what a new line
    // holds before anyone fills it.
    const Cursor row = toCursor(lines, std::vector<TransactionLine>(1));
    struct Case {
        const char* column;
        // The marker keeps null apart from empty text. cidfiadore may be null but starts as "",
        // while dfepagreal starts as null; cplanitran is an optional bool that starts true and
        // reads as "1".
        const char* value;   // as text; "<null>" for null
        bool nullAllowed;
    } cases[] = {
        {"ccuentacon", "", false}, {"nnumcuotas", "0", false},   {"nconstrans", "0", false},   {"ccreaplani", "0", false},
        {"cplanitran", "1", true}, {"carregload", "N", false},   {"cidfiadore", "", true},     {"lreclacula", "0", false},
        {"origen", "OT", false},   {"cfactoreos", "N", false},   {"ninterevol", "0", false},   {"nplazopres", "0", false},
        {"dfepagreal", "<null>", true}, {"admision", "<null>", true}, {"cnombrcurs", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const Value v = row.value(0, QString::fromLatin1(c.column));
        EXPECT_EQ(v.isNull() ? s("<null>") : v.toString(), s(c.value));
        // Nullability belongs to the column's definition, not to the row's value, so the column is
        // looked up by name in the list.
        for (const auto& col : lines)
            if (QString::fromLatin1(col.name) == QString::fromLatin1(c.column)) EXPECT_EQ(col.nullAllowed, c.nullAllowed);
    }
    // A null read back stays null where allowed; a value set through the cursor is kept.
    Cursor edited = row;
    // cplanitran starts as true, so an empty optional after the round trip shows that the null was
    // really stored and read back, neither ignored nor turned into false.
    edited.replace(0, s("cplanitran"), Value());
    edited.replace(0, s("nmontotran"), Value(Decimal::fromString(u"12.50")));
    const TransactionLine back = fromCursor(lines, edited).at(0);
    EXPECT_FALSE(back.cplanitran.has_value());
    EXPECT_EQ(back.nmontotran, Decimal::fromString(u"12.50"));
    EXPECT_EQ(toCursor(newInstalmentColumns(), std::vector<NewInstalment>(1)).value(0, "tipo").toString(), s("N"));
    EXPECT_TRUE(toCursor(paymentLineColumns(), std::vector<PaymentLine>(1)).value(0, "ccodtarjet").toString().isEmpty());
}

TEST(CaptureRecordsTest, LinesFromTheDeskAndFromDrafts) {
    // A fixed moment, so the test doesn't depend on the clock.
    const QDateTime at(QDate(2026, 3, 10), QTime(9, 30));
    const TransactionLine desk = ReceiptCapture::deskLine(at);
    // A new record starts with origen "OT"; deskLine has to replace it with "CA", whereas a draft
    // line keeps "OT" and carries its number, 812, in nconstrans.
    EXPECT_EQ(desk.origen, u"CA");
    EXPECT_EQ(desk.nconstrans, 0);
    EXPECT_EQ(desk.corigenmov, u"A");
    const TransactionLine draft = ReceiptCapture::draftLine(812, false, at);
    EXPECT_EQ(draft.origen, u"OT");
    EXPECT_EQ(draft.nconstrans, 812);
    // Compared with an optional holding false, so an empty optional would fail as well. The
    // record's default is true, so the false has to come from the call's second argument.
    EXPECT_EQ(draft.cplanitran, std::optional<bool>(false));
}

// What is enabled, as one function of the desk and the capture.
TEST(CaptureRulesTest, ControlStatesForDeskAndCapture) {
    // Builds a desk line with just an amount; the date is left invalid because no expectation
    // below concerns it. Amounts are given as text so that 99.99 reaches Decimal without passing
    // through a double.
    const auto line = [](const char* amount) {
        TransactionLine l = ReceiptCapture::deskLine(QDateTime());
        l.nmontotran = Decimal::fromString(QString::fromLatin1(amount));
        return l;
    };
    const auto payment = [](const char* amount) {
        PaymentLine p;
        p.nmontoreci = Decimal::fromString(QString::fromLatin1(amount));
        return p;
    };
    struct Case {
        const char* what;
        DeskState state;
        MovementKind movement;
        std::vector<TransactionLine> lines;
        std::vector<PaymentLine> payments;
        // Runs last, once the movement, lines, payments, state and line limit are set, so a row
        // can override any of them.
        std::function<void(ReceiptCapture&, DeskFacts&)> adjust;
        // Five positional flags of the same type: swapping two in a row still compiles and merely
        // changes what is expected.
        bool apply, applyVisible, newLine, newPaymentVisible, header;
    };
    // A callable that does nothing, unlike the empty function in the switches test, because the
    // loop calls adjust without testing it.
    const auto none = [](ReceiptCapture&, DeskFacts&) {};
    // A deposit of 100 can be applied with 120 received but not with 99.99 or nothing; a
    // withdrawal needs no payment, but its total must be above 0. The header is open only in the
    // two rows that have no lines and nothing being captured. ClosedToday and ClosingPending hide
    // the apply button, whereas a desk whose closed flag is set while its state is Normal still
    // shows it, disabled.
    const std::vector<Case> cases = {
        {"empty deposit", DeskState::Normal, MovementKind::Deposit, {}, {}, none, false, true, true, true, true},
        {"deposit paid", DeskState::Normal, MovementKind::Deposit, {line("100")}, {payment("120")}, none, true, true, true, true, false},
        {"deposit short", DeskState::Normal, MovementKind::Deposit, {line("100")}, {payment("99.99")}, none, false, true, true, true, false},
        {"deposit unpaid", DeskState::Normal, MovementKind::Deposit, {line("100")}, {}, none, false, true, true, true, false},
        {"withdrawal", DeskState::Normal, MovementKind::Withdrawal, {line("100")}, {}, none, true, true, true, true, false},
        {"withdrawal of 0", DeskState::Normal, MovementKind::Withdrawal, {line("0")}, {}, none, false, true, true, true, false},
        {"closed today", DeskState::ClosedToday, MovementKind::Deposit, {line("100")}, {payment("100")}, none, false, false, false,
         false, false},
        {"closing pending", DeskState::ClosingPending, MovementKind::Deposit, {}, {}, none, false, false, true, true, true},
        {"desk closed meanwhile", DeskState::Normal, MovementKind::Withdrawal, {line("100")}, {},
         [](ReceiptCapture&, DeskFacts& d) { d.closed = true; }, false, true, false, true, false},
        {"lines full", DeskState::Normal, MovementKind::Withdrawal, {line("1"), line("1")}, {},
         [](ReceiptCapture&, DeskFacts& d) { d.linesPerReceipt = 2; }, true, true, false, true, false},
        {"capturing a line", DeskState::Normal, MovementKind::Deposit, {}, {},
         [](ReceiptCapture& c, DeskFacts&) { c.editando_transaccion = true; }, false, true, false, true, false},
        {"capturing a payment", DeskState::Normal, MovementKind::Deposit, {}, {},
         [](ReceiptCapture& c, DeskFacts&) { c.editando_formapago = true; }, false, true, false, true, false},
        {"loading drafts", DeskState::Normal, MovementKind::Deposit, {}, {},
         [](ReceiptCapture& c, DeskFacts&) { c.cargando_giros = true; }, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptCapture capture;
        capture.movement = c.movement;
        capture.cur_catransacc = c.lines;
        capture.cur_formapago = c.payments;
        DeskFacts desk;
        desk.state = c.state;
        // Above the two lines that the longest rows hold, so the limit stays out of the way until
        // "lines full" lowers it to 2; there a new line is refused but applying is still allowed.
        desk.linesPerReceipt = 8;
        c.adjust(capture, desk);
        const ControlStates s = controlStates(desk, capture);
        EXPECT_EQ(s.apply, c.apply);
        EXPECT_EQ(s.applyVisible, c.applyVisible);
        EXPECT_EQ(s.newLine, c.newLine);
        EXPECT_EQ(s.newPaymentVisible, c.newPaymentVisible);
        EXPECT_EQ(s.header, c.header);
        // Taken from the state and not from desk.closed, so "desk closed meanwhile" still expects
        // page 2 to be enabled.
        const bool restricted = c.state != DeskState::Normal;
        // Pages 0 and 4 stay enabled in every row, even with the desk closed; page 2 is the one
        // that a restricted state takes away.
        EXPECT_TRUE(s.pages[0] && s.pages[4]);
        EXPECT_EQ(s.pages[2], !restricted);
        EXPECT_EQ(s.paymentsFrame, !capture.editando_formapago);
        // Capturing a line or a payment blocks the exit; loading drafts does not, so that row
        // expects it enabled although new lines are off.
        EXPECT_EQ(s.exit, !capture.editando_transaccion && !capture.editando_formapago);
    }
}

}  // namespace
