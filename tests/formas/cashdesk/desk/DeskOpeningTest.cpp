// The opening of the cashier window: every refusal with its message, title and icon and
// the desk free afterwards; the three states it opens in; what it keeps for the window.
#include "formas/cashdesk/window/WindowFixture.h"

#include "formas/cashdesk/desk/DeskOpening.h"

#include <functional>

namespace {

using namespace cashdesk::window;
using Icon = Dialogs::Icon;

// The tests run the whole opening through openWith and look at the OpeningResult: refused with a
// number and a message, or opened with the desk's data and notices. They share one prepared desk,
// 001, and change its rows, the installation or the connection to steer the opening into each
// outcome. Besides the result they read the desk's occupation and balance rows from the database.
// Several openings run in one test, so each starts from what the one before left behind.
class DeskOpeningTest : public WindowTest {
protected:
    // The names are passed with outer blanks on purpose; the desk's name is later expected without
    // them. The cashier CAJ01 is the user who ends up holding the desk.
    OpeningResult openWith(Connection& c, const Installation& in = Installation::fixed({})) {
        return DeskOpening(c, in, today, QStringLiteral("ANA")).open(QStringLiteral(" Carla Jiménez "),
                                                                     QStringLiteral("Caja Central "),
                                                                     QStringLiteral("CAJ01"), QStringLiteral("001"));
    }
};
VELNOR_DB_TEST_SUITE(DeskOpeningTest);

// One row of the refusal table. A case is caused by a failing statement, by arranged data or by
// both, and its number is what OpeningResult::refusal must return.
struct RefusalCase {
    int number;
    const char* failing;   // a statement made to fail (regular expression), or none
    // May be empty, so it has to be tested before the call: invoking an empty std::function
    // throws.
    std::function<void()> arrange;
    const char* text;      // the message, or the start of it ("" when shown already)
    const char* title;
    Icon icon;
    Installation installation = Installation::fixed({});
};

// Each refusal stops the opening, says why and frees the desk fully.
TEST_P(DeskOpeningTest, EveryRefusalSaysWhyAndFreesTheDesk) {
    // The engine's error text that a simulated failure carries. Cases that list no text of their
    // own must show it somewhere in their message.
    const QString engineText = QStringLiteral("no such table: simulated");
    const std::function<void()> none;
    // The patterns are kept narrow so that only the intended statement fails. In case 9, for
    // example, the final $ matches a statement that ends right after the desk's condition and lets
    // longer reads of the same table pass. Case 8 sets the next working date to tomorrow, which is
    // why its message names 11/03/2026. Cases 15, 20 and 21 also bring the installation with which
    // the opening reaches their statement.
    const std::vector<RefusalCase> cases = {
        {1, "FROM coparametr ORDER BY cmonelocal", none, "", "Inconsistencia al ejecutar la consulta", Icon::Exclamation},
        {2, "FROM caformapag", none, "", "Inconsistencia ejecutando consulta", Icon::Exclamation},
        {3, "SELECT cusadescue FROM separametr", none, "", "Mensaje del sistema", Icon::Exclamation},
        {4, "SELECT \\* FROM caparametr", none, "", "Se produjo una inconsistencia ejecutando consulta", Icon::Exclamation},
        {5, nullptr, [this] { exec("DELETE FROM caparametr"); },
         "No están definidos los parámetros de las cajas, no se puede continuar", "Mensaje del sistema", Icon::Exclamation},
        {6, "FROM crparametr", none, "Se produjo una inconsistencia cargando los parámetros de crédito.",
         "Mensaje del sistema", Icon::Exclamation},
        {7, "SELECT \\* FROM cadefcajas", none, "", "Mensaje del sistema", Icon::Exclamation},
        {8, nullptr, [this] { exec("UPDATE caparametr SET dproxcierr = ?", {at(today.addDays(1))}); },
         "No es posible entrar a la caja ya que la fecha próxima de trabajo, definida por el supervisor de cajas, es 11/03/2026",
         "Mensaje del sistema", Icon::Exclamation},
        {9, "FROM casaldocaj WHERE ccodigocaj = \\?$", none, "", "Mensaje del sistema", Icon::Exclamation},
        {10, nullptr, [this] { exec("UPDATE cadefcajas SET dfeccierre = ?", {at(today, 17)}); },
         "La caja ya fue cerrada", "Mensaje del sistema", Icon::Exclamation},
        {11, "camonecaja WHERE ccodigocaj = \\? AND dfechacrea", none, "", "Mensaje del sistema", Icon::Exclamation},
        {12, "MAX\\(dfechacrea\\)", [this] { addBalance("001", "0", today.addDays(-1)); }, "",
         "Mensaje del sistema", Icon::Exclamation},
        {13, "FROM cotipocambio", none, "", "Inconsistencia ejecutando consulta", Icon::Exclamation},
        {14, nullptr,
         [this] {
             // The desk gets a second currency that has no exchange rate, and this alone stops the
             // opening. Tests that want to open with 002 insert a row in cotipocambio first.
             addCurrency("002", "Dólares");
             addDeskCurrency("001", "002");
         },
         "No están definidos los tipos de cambio\npara las monedas que utiliza esta caja.\n\nConsulte al administrador del sistema.",
         "Mensaje del sistema", Icon::Information},
        {15, "SELECT cutilmoned FROM cadefcajas", none, "", "Inconsistencia ejecutando consulta", Icon::Exclamation,
         Installation::fixed(QStringLiteral("008200"))},
        {16, "SELECT m.cdescmoned, c.ccodmoneda FROM camonecaja", none, "", "Inconsistencia ejecutando consulta",
         Icon::Exclamation},
        {17, nullptr, [this] { exec("DELETE FROM camonecaja"); },
         "No están definidas las monedas que puede utilizar esta caja.\n\nConsulte al administrador del sistema.",
         "Mensaje del sistema", Icon::Information},
        {18, "INSERT INTO casaldocaj", none, "", "", Icon::Exclamation},
        {19, "SELECT cmonedextr", none, "No fue posible consultar los parámetros de descuentos.", "CONTROL", Icon::Information},
        {20, "SELECT cusefechas FROM", none, "", "Mensaje del sistema", Icon::Exclamation,
         Installation::fixed({}, {QStringLiteral("cadefcajas.cusefechas")},
                             {QStringLiteral("USP_SEL_CR_ValidaFechaTrasacCajas_FILTER"),
                              QStringLiteral("USP_INS_CR_RegistrarMovimiFechaInferior")})},
        {21, "SELECT cusefechpr FROM", none, "", "Mensaje del sistema", Icon::Exclamation,
         Installation::fixed({}, {QStringLiteral("cadefcajas.cusefechpr")})},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.number);
        // The desk is marked as held by CAJ01 before every case. Without this the final check for
        // a free desk could pass on what the previous case left, even if the opening released
        // nothing.
        exec("UPDATE cadefcajas SET cocupacion = 'O', ccodigousu = 'CAJ01'");
        if (c.arrange) c.arrange();
        dialogs.clear();
        FailingConnection failing(conn());
        // Cases without a pattern run on the same wrapper with no statement chosen to fail, so
        // their refusal comes from the data alone.
        if (c.failing) failing.failing = QRegularExpression(QString::fromUtf8(c.failing));
        const OpeningResult r = openWith(failing, c.installation);
        EXPECT_FALSE(r.opened);
        EXPECT_EQ(r.refusal, c.number);
        // The creation of the balance rows shows its own dialog, so the result must carry no text,
        // or the cashier would be told twice.
        if (c.number == 18) {
            // Shown by the balance rows' creation itself, and nothing of it left.
            EXPECT_TRUE(r.message.text.isEmpty());
            EXPECT_EQ(dialogs.last().title, QStringLiteral("Inconsistencia al ejecutar la consulta"));
            EXPECT_EQ(number("SELECT COUNT(*) FROM casaldocaj"), 0);
        } else {
            EXPECT_FALSE(r.message.text.isEmpty());
            // An empty text in the table does not mean an empty message. It means that the message
            // has to contain the engine's error.
            if (*c.text) EXPECT_EQ(r.message.text, QString::fromUtf8(c.text));
            else EXPECT_TRUE(r.message.text.contains(engineText)) << r.message.text.toStdString();
            EXPECT_EQ(r.message.title, QString::fromUtf8(c.title));
            EXPECT_EQ(r.message.icon, c.icon);
        }
        // Status D and no user: both the mark and the name of the holder must be gone.
        EXPECT_EQ(occupation(), QStringLiteral("D/"));
        // Undo the case's arrangement for the next one.
        exec("DELETE FROM caparametr");
        exec("INSERT INTO caparametr (nidparamet, nnumrecibo, ntranxreci) VALUES (1, 500, 8)");
        // Removes yesterday's balance row of case 12, and clearing camonecaja next takes away the
        // second currency of case 14 and makes room for the one that case 17 deleted.
        exec("DELETE FROM casaldocaj");
        exec("DELETE FROM camonecaja");
        addDeskCurrency("001", "001");
        // Puts the last closing back to yesterday. With the date of case 10 the following openings
        // would be refused as already closed.
        exec("UPDATE cadefcajas SET dfeccierre = ?", {at(today.addDays(-1), 18)});
    }
}

// The three states: normal (balance rows made), closed for today with its message, and
// closing pending only where deposits may wait (cdepolibre "S").
TEST_P(DeskOpeningTest, OpensNormalClosedForTodayOrClosingPending) {
    OpeningResult normal = openWith(conn());
    ASSERT_TRUE(normal.opened) << normal.message.text.toStdString();
    EXPECT_EQ(normal.desk.state, DeskState::Normal);
    EXPECT_TRUE(normal.desk.notices.empty());
    // The normal opening writes the balance row of the desk's only currency, and the steps below
    // build on that row.
    EXPECT_EQ(number("SELECT COUNT(*) FROM casaldocaj WHERE ccodigocaj = '001'"), 1);
    EXPECT_EQ(normal.desk.cur_saldos.rowCount(), 1);
    EXPECT_EQ(occupation(), QStringLiteral("O/CAJ01"));

    // The same closing date refuses the opening in case 10, where the desk has no balance row.
    // Here the row made by the first opening exists, and the window opens in a restricted state
    // with a notice. The desk is also still held by CAJ01, which does not stop the same cashier
    // from entering again.
    exec("UPDATE cadefcajas SET dfeccierre = ?", {at(today, 17)});
    OpeningResult closed = openWith(conn());
    ASSERT_TRUE(closed.opened);
    EXPECT_EQ(closed.desk.state, DeskState::ClosedToday);
    ASSERT_EQ(closed.desk.notices.size(), 1u);
    EXPECT_EQ(closed.desk.notices[0].text,
              QStringLiteral("No se pueden realizar transacciones ya que se realizó el cierre\n"
                             "de alguna moneda, correspondiente al día de hoy 10/03/2026"));

    // Yesterday not closed, a receipt of yesterday: pending only with cdepolibre "S".
    exec("UPDATE cadefcajas SET dfeccierre = ?", {at(today.addDays(-2), 18)});
    // The row must start yesterday as well, so that balance, receipt and missing closing all speak
    // of the same unfinished day.
    exec("UPDATE casaldocaj SET dfechainic = ?", {at(today.addDays(-1))});
    addReceipt("0000000001", at(today.addDays(-1), 10));
    // Run before cdepolibre is set, with data that is otherwise the same, so the change of state
    // below can be put down to that parameter alone.
    EXPECT_EQ(openWith(conn()).desk.state, DeskState::Normal);
    exec("UPDATE caparametr SET cdepolibre = 'S'");
    OpeningResult pending = openWith(conn());
    ASSERT_TRUE(pending.opened);
    EXPECT_EQ(pending.desk.state, DeskState::ClosingPending);
    ASSERT_EQ(pending.desk.notices.size(), 1u);
    EXPECT_EQ(pending.desk.notices[0].title, QStringLiteral("Mensaje de validación"));
    // A restricted state makes no balance row for a currency that lacks one.
    addCurrency("002", "Dólares");
    addDeskCurrency("001", "002");
    // Without a rate for 002 the opening would be refused, and the missing balance row would prove
    // nothing about the restricted state.
    exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 500, 505)",
         {at(today, 8)});
    EXPECT_EQ(openWith(conn()).desk.state, DeskState::ClosingPending);
    EXPECT_EQ(number("SELECT COUNT(*) FROM casaldocaj WHERE ccodmoneda = '002'"), 0);
}

// What the window keeps: the receipt number by the numbering, the currency chosen, the
// cashier's buttons, the lines per receipt; client 0082 with its own currency only.
TEST_P(DeskOpeningTest, KeepsTheNumberingCurrenciesAndCashierButtons) {
    exec("UPDATE cadefcajas SET nnumrecibo = 42");
    OpenDesk d = openWith(conn()).desk;
    // The number is padded on the left to a fixed width, so 500 further down has one blank fewer
    // before it than 42 has here.
    EXPECT_EQ(d.receiptNumberText, QStringLiteral("         42"));
    EXPECT_FALSE(d.receiptNumberEditable);
    EXPECT_EQ(d.windowCurrency, QStringLiteral("001"));
    EXPECT_EQ(d.linesPerReceipt, 8);
    EXPECT_TRUE(d.seesCredits);
    EXPECT_FALSE(d.seesProducts);
    EXPECT_EQ(d.caja, QStringLiteral("Caja Central"));

    exec("UPDATE cadefcajas SET cutilgloba = 'S'");
    // With cutilgloba "S" the text comes from the general counter in caparametr, and the desk's 42
    // no longer matters.
    EXPECT_EQ(openWith(conn()).desk.receiptNumberText, QStringLiteral("        500"));
    // cutilgloba is still "S" here, so this also shows that cconsecman wins over it: the number
    // stays blank and the cashier types it.
    exec("UPDATE cadefcajas SET cconsecman = 'S'");
    d = openWith(conn()).desk;
    EXPECT_TRUE(d.receiptNumberText.isEmpty());
    EXPECT_TRUE(d.receiptNumberEditable);

    // Client 0082 with the desk's own currency: both lists hold only it, locked on dollars.
    addCurrency("002", "Dólares");
    addDeskCurrency("001", "002");
    exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 500, 505)",
         {at(today, 8)});
    // Both columns are needed: cutilmoned turns the restriction on and ccodmoneda names the
    // currency that remains.
    exec("UPDATE cadefcajas SET cutilmoned = 'S', ccodmoneda = '002'");
    d = openWith(conn(), Installation::fixed(QStringLiteral("0082"))).desk;
    ASSERT_EQ(d.cur_monedas.rowCount(), 1);
    EXPECT_EQ(d.cur_monedas1.rowCount(), 1);
    EXPECT_EQ(d.windowCurrency, QStringLiteral("002"));
    EXPECT_FALSE(d.currencyListEnabled);
    // The same rows under the default installation give both currencies and a free choice, so the
    // restriction depends on the installation and not on the desk's columns alone.
    d = openWith(conn()).desk;
    EXPECT_EQ(d.cur_monedas.rowCount(), 2);
    EXPECT_TRUE(d.currencyListEnabled);
}

// A failing account mask does not stop the opening: its message is shown, the mask empty.
TEST_P(DeskOpeningTest, AFailingAccountMaskOnlyTellsSo) {
    FailingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("SELECT cmascaraco"));
    const OpeningResult r = openWith(failing);
    ASSERT_TRUE(r.opened);
    // The mask is one of the reads whose failure is only reported: the opening goes on, and the
    // error arrives as a notice instead of a refusal.
    EXPECT_TRUE(r.desk.prp_mascaracont.isEmpty());
    ASSERT_EQ(r.desk.notices.size(), 1u);
    EXPECT_EQ(r.desk.notices[0].title, QStringLiteral("Inconsistencia al ejecutar la sentencia SQL"));
    // Opened again without the failure, the same data gives a mask, so the empty one above came
    // from the failed read and not from a missing value.
    EXPECT_EQ(openWith(conn()).desk.prp_mascaracont, QStringLiteral("9-999-99-99"));
}

}  // namespace
