// The boxes of the credit-line general page when they are left: what is typed, then the
// message (text, title, icon), whether the focus stays, and the value the box keeps.
#include "LineRuleScript.h"
#include "TestDb.h"

#include "formas/credit/lines/LinePage1.h"

#include <gtest/gtest.h>

namespace {

using namespace linetest;
using line::LeaveOutcome;
using line::LineMode;
using Icon = Dialogs::Icon;

class LinePage1ChecksTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this test the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli) VALUES"
                                               " ('0000000015', 'Vivienda', 'VIVI')")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cprefijopr) VALUES"
                                               " ('AH01', 'Ahorro', 'AHOR')")));
    }
};

// One row of the table. An empty message means the value is accepted, and title and icon are then
// not compared; any other message means that focus stays and exactly one dialog appears. The final
// value is compared either way, since a refused entry stays in the box, possibly rewritten.
struct Leave {
    LineMode mode;
    const char* code;     // the line's code in the view
    const char* field;
    Value typed;
    const char* message;  // empty: accepted
    const char* title;
    Icon icon;
    Value after;          // the box's value once left
};

// Codes are padded with zeros to ten characters before they are looked up: 16 becomes 0000000016
// and is free, 15 becomes 0000000015 and collides with the stored line, and a ten-character code
// stays as typed. Prefixes are put in capitals first, so webx is refused as WEBX. SORT is reserved
// but SORX is not, whereas WEB1 and WEBX are both refused.
TEST_P(LinePage1ChecksTest, LeavingTheBoxes) {
    const QString none;
    const std::vector<Leave> cases = {
        {LineMode::New, "", "ccodigolin", QString(), "Código de línea no puede quedar en blanco", "Mensaje del sistema",
         Icon::Exclamation, QString()},
        {LineMode::New, "", "ccodigolin", QStringLiteral("16"), "", "", Icon::None, QStringLiteral("0000000016")},
        {LineMode::New, "", "ccodigolin", QStringLiteral("ABCDEFGHIJ"), "", "", Icon::None, QStringLiteral("ABCDEFGHIJ")},
        {LineMode::New, "", "ccodigolin", QStringLiteral("AB"), "", "", Icon::None, QStringLiteral("00000000AB")},
        {LineMode::New, "", "ccodigolin", QStringLiteral("15"), "Código de línea ya existe", "Validación", Icon::Exclamation,
         QStringLiteral("0000000015")},
        {LineMode::Browse, "", "ccodigolin", QStringLiteral("99"), "Código de línea no existe", "Validación", Icon::Exclamation,
         QStringLiteral("0000000099")},
        {LineMode::New, "0000000016", "cdetalleli", QStringLiteral("  "), "Descripción no puede quedar en blanco",
         "Mensaje del sistema", Icon::Exclamation, QStringLiteral("  ")},
        {LineMode::New, "0000000016", "cprefijoli", QString(), "Debe registrar un prefijo de identificación de la línea",
         "Mensaje del Sistema", Icon::Exclamation, QString()},
        {LineMode::New, "0000000016", "cprefijoli", QStringLiteral("AB1"), "El prefijo de identificación debe ser de 4 dígitos",
         "Mensaje del Sistema", Icon::Exclamation, QStringLiteral("AB1")},
        {LineMode::New, "0000000016", "cprefijoli", QStringLiteral("SORT"), "EL PREFIJO ES RESERVADO, FAVOR ESCOGER OTRO.",
         "Mensaje del Sistema", Icon::Exclamation, QStringLiteral("SORT")},
        {LineMode::New, "0000000016", "cprefijoli", QStringLiteral("GRAC"), "EL PREFIJO ES RESERVADO, FAVOR ESCOGER OTRO.",
         "Mensaje del Sistema", Icon::Exclamation, QStringLiteral("GRAC")},
        {LineMode::New, "0000000016", "cprefijoli", QStringLiteral("WEB1"), "EL PREFIJO ES RESERVADO, FAVOR ESCOGER OTRO.",
         "Mensaje del Sistema", Icon::Exclamation, QStringLiteral("WEB1")},
        {LineMode::New, "0000000016", "cprefijoli", QStringLiteral("webx"), "EL PREFIJO ES RESERVADO, FAVOR ESCOGER OTRO.",
         "Mensaje del Sistema", Icon::Exclamation, QStringLiteral("WEBX")},
        {LineMode::New, "0000000016", "cprefijoli", QStringLiteral("VIVI"), "EL PREFIJO YA EXISTE EN OTRA LINEA.",
         "Mensaje del Sistema", Icon::Exclamation, QStringLiteral("VIVI")},
        {LineMode::Modify, "0000000015", "cprefijoli", QStringLiteral("VIVI"), "", "", Icon::None, QStringLiteral("VIVI")},
        {LineMode::Modify, "0000000015", "cprefijoli", QStringLiteral("AHOR"), "EL PREFIJO YA EXISTE EN LOS PRODUCTOS.",
         "Mensaje del Sistema", Icon::Exclamation, QStringLiteral("AHOR")},
        {LineMode::New, "0000000016", "cprefijoli", QStringLiteral("SORX"), "", "", Icon::None, QStringLiteral("SORX")},
        {LineMode::New, "0000000016", "cprefijoli", QStringLiteral("ab12"), "", "", Icon::None, QStringLiteral("AB12")},
        {LineMode::New, "0000000016", "nprioridad", qint64(-1), "Prioridad no puede ser menor a 0", "Mensaje del Sistema",
         Icon::Exclamation, qint64(-1)},
        {LineMode::New, "0000000016", "ntasapisol", Value(Decimal::parse(QStringLiteral("-0.5")).value()),
         "Valor no puede ser menor a cero", "Mensaje del Sistema", Icon::Exclamation,
         Value(Decimal::parse(QStringLiteral("-0.5")).value())},
        {LineMode::New, "0000000016", "nperincrem", QStringLiteral("-3"), "Valor no puede ser menor a cero",
         "Mensaje del Sistema", Icon::Exclamation, QStringLiteral("-3")},
        {LineMode::New, "0000000016", "ndiasnocre", qint64(0), "", "", Icon::None, qint64(0)},
        {LineMode::New, "0000000016", "nporcdescu", qint64(-1), "", "", Icon::None, qint64(-1)},
    };
    for (const Leave& c : cases) {
        const std::string trace = std::string(c.field) + " <- " + c.typed.toString().toStdString();
        SCOPED_TRACE(trace);
        // A new script for each case keeps dialogs and view values of one case out of the next,
        // which the count of exactly one dialog relies on.
        LineRuleScript s(Installation::fixed(QStringLiteral("0001")), {}, c.mode);
        s.env.db = &conn();
        // The line's code is in the view before anything is typed, so that a prefix can be
        // compared with those of other lines without colliding with its own.
        s.start({{"ccodigolin", QString::fromLatin1(c.code)}, {"cformapago", QString()}});
        const LeaveOutcome outcome = s.run({typed(c.field, c.typed), leave(c.field)});
        // An empty literal starts with its terminating zero, so the first character tells whether
        // a message is expected.
        const bool refused = *c.message != 0;
        EXPECT_EQ(outcome, refused ? LeaveOutcome::KeepFocus : LeaveOutcome::Accept);
        EXPECT_EQ(s.view.value(QString::fromLatin1(c.field)), c.after) << s.view.value(QString::fromLatin1(c.field)).toString().toStdString();
        if (refused) {
            // Ends the test if the count is wrong, because the checks below read the last dialog
            // and need one to exist.
            ASSERT_EQ(s.dialogs.count(), 1) << s.dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(s.dialogs.last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(s.dialogs.last().title, QString::fromUtf8(c.title));
            EXPECT_EQ(s.dialogs.last().icon, c.icon);
        } else {
            EXPECT_TRUE(s.dialogs.empty()) << s.dialogs.texts().join(u'|').toStdString();
        }
    }
}

// An accepted code proposes the payroll projection without running the payment form's
// rule; a description left shows the line in the heading.
TEST_P(LinePage1ChecksTest, AcceptedCodeProposesTheProjectionAndTheDescriptionTheHeading) {
    LineRuleScript s(Installation::fixed(QStringLiteral("0001")), {}, LineMode::New);
    s.env.db = &conn();
    // cusacortei is the witness here: it starts at 0 and must still be 0 after P has been written
    // to cformapago.
    s.start({{"cformapago", QString()}, {"cusacortei", qint64(0)}});
    EXPECT_EQ(s.run({typed("ccodigolin", QStringLiteral("16")), leave("ccodigolin")}), LeaveOutcome::Accept);
    EXPECT_TRUE(s.has({{"cformapago", Value("P")}, {"cusacortei", Value(qint64(0))}}));
    // Uses the same script as the code above, since the heading joins the padded code left in the
    // view with the description. The blanks around Consumo are dropped, giving 0000000016 -
    // Consumo.
    EXPECT_EQ(s.run({typed("cdetalleli", QStringLiteral(" Consumo ")), leave("cdetalleli")}), LeaveOutcome::Accept);
    EXPECT_TRUE(s.has({{"lbldetalleli", Value("0000000016 - Consumo")}}));
}

// A prefix whose look-up cannot run is refused with the server's message: operation
// numbers of two lines must never share a prefix.
TEST_P(LinePage1ChecksTest, APrefixLookUpThatFailsRefuses) {
    // SORX is accepted in the table test above, so with decdeducci gone the refusal can only come
    // from the look-up itself.
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE decdeducci")));
    const line::PrefixProblem p = line::prefixProblem(&conn(), QStringLiteral("SORX"), QStringLiteral("0000000016"));
    EXPECT_FALSE(p.ok());
    // The failed flag separates a look-up that could not run from a prefix that is reserved or
    // taken.
    EXPECT_TRUE(p.failed);
    LineRuleScript s(Installation::fixed(QStringLiteral("0001")), {}, LineMode::New);
    s.env.db = &conn();
    EXPECT_EQ(s.run({typed("cprefijoli", QStringLiteral("SORX")), leave("cprefijoli")}), LeaveOutcome::KeepFocus);
    ASSERT_EQ(s.dialogs.count(), 1);
    // A failed look-up shows the Stop icon, unlike the Exclamation of the ordinary refusals, and
    // its text is the one prefixProblem returned for the same prefix.
    EXPECT_EQ(s.dialogs.last().icon, Icon::Stop);
    EXPECT_EQ(s.dialogs.last().text, p.message);
}

// Quevanto without revolving credit: the alert, and a second one when the credit
// parameters do not count requests under study for the availability.
TEST_P(LinePage1ChecksTest, QuevantoReadsTheCreditParameters) {
    // The update below has no WHERE and would change nothing in an empty table, so the flag under
    // test needs this row to exist.
    ASSERT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM crparametr")).toInt(), 1);
    for (const char* flag : {"S", "N"}) {
        SCOPED_TRACE(flag);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET cutisolest = ?"), {QString::fromLatin1(flag)}));
        LineRuleScript s(Installation::fixed(QStringLiteral("0001")), {}, LineMode::New);
        s.env.db = &conn();
        // Both boxes start at 0, so the tick turns cliquevant on while ccrerevolu is still off,
        // the state that raises the first alert.
        s.start({{"ccrerevolu", qint64(0)}, {"cliquevant", qint64(0)}});
        s.run({tick("cliquevant")});
        // The titles are compared as an ordered list: S expects one alert, N expects the same
        // alert followed by the one about the parameter.
        QStringList titles = {QStringLiteral("Alerta")};
        if (*flag == 'N') titles << QStringLiteral("Alerta: Este parámetro es necesario");
        EXPECT_EQ(s.dialogs.titles(), titles);
        if (*flag == 'N') {
            EXPECT_EQ(s.dialogs.last().text, QStringLiteral("Parámetro de Crédito Glogal: 'Considera proyección de movimientos "
                                                            "en tránsito para cálculo de Disponible' debe de estar Marcado \n "));
        }
        // Checks the last dialog only, which is the first alert for S and the second for N.
        EXPECT_EQ(s.dialogs.last().icon, Icon::None);
    }
}

// TEST_P only defines the test bodies; they need an instantiation of the suite to be given
// parameters and run.
VELNOR_DB_TEST_SUITE(LinePage1ChecksTest);

}  // namespace
