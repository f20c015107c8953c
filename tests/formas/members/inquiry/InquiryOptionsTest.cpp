// The member inquiry's option group on the running screen: which buttons show per
// client and are usable per opening, the refusals of the options, the rights asked on
// the target's option, and the arrears refresh stopping at a failing loan (one loan, or
// the first of the member's loans that is not his).
#include "InquiryFixture.h"

#include "formas/members/inquiry/InquiryOptions.h"
#include "formas/members/inquiry/asfpconaso.h"
#include "services/loans/ArrearsRefresh.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace inquiry;

namespace {

class InquiryOptionsTest : public InquiryTest {
protected:
    void SetUp() override {
        InquiryTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        condition();
        member(QStringLiteral("A1"), QStringLiteral("SOLIS VEGA ANA"));
    }
    static QPushButton* button(asfpconaso* s, const char* name) {
        return s->findChild<QWidget*>(QStringLiteral("cmgOpciones"))->findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

TEST_P(InquiryOptionsTest, ButtonsShownPerClient) {
    struct Case { const char* client; const char* shown; const char* hidden; };
    const Case cases[] = {{"", "Command1", "Command16"}, {"0094", "Command16", "Command20"}, {"0233", "Command20", "cmdSalarios"},
                          {"0035", "cmdSalarios", "Command22"}, {"0031", "Command22", "Command21"}, {"0302", "Command21", "Command17"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        client(c.client);
        auto screen = openFor(QStringLiteral("A1"));
        EXPECT_TRUE(button(screen.get(), c.shown)->isVisible());
        EXPECT_FALSE(button(screen.get(), c.hidden)->isVisible());
        EXPECT_EQ(button(screen.get(), "Command4")->text(), "Estado de Cuenta");
    }
}

TEST_P(InquiryOptionsTest, RefusalsOfTheOptionsWithoutRows) {
    auto screen = openFor(QStringLiteral("A1"));
    struct Case { const char* name; const char* text; };
    const Case cases[] = {{"Command13", "No hay créditos para hacer la consulta"},
                          {"Command14", "No hay créditos para hacer la consulta"},
                          {"Command15", "No hay productos para hacer la consulta"},
                          {"Command4", "No se encontró la opción del estado de cuenta"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        QTest::mouseClick(button(screen.get(), c.name), Qt::LeftButton);
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.text));
    }
}

TEST_P(InquiryOptionsTest, RefreshStopsAtTheFailingLoanAndReportsSuccessOtherwise) {
    insert(QStringLiteral("crcodlinea"), {{QStringLiteral("ccodigolin"), QStringLiteral("L")}});
    for (const char* op : {"OP1", "OP2", "OP3"}) {
        loan(QString::fromLatin1(op), QStringLiteral("A1"), "100");
        conn().exec(QStringLiteral("UPDATE crprestamo SET ccodigolin = 'L'"));
    }
    auto screen = openFor(QStringLiteral("A1"));
    QStringList refreshed;
    screen->setLoanRefresh([&](const QString& op, const QString&) {
        refreshed << op;
        if (op == QLatin1String("OP2")) {
            conn().setLastError(QStringLiteral("falla simulada"));
            return false;
        }
        return true;
    });
    dialogs.clear();
    screen->met_opcion(23);
    EXPECT_EQ(refreshed, QStringList({"OP1", "OP2"}));
    EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("falla simulada")));
    // The button asks the right to process on the inquiry's option: refused and logged.
    dialogs.clear();
    button(screen.get(), "cmdActuPlanT")->setFocus();
    QTest::keyClick(button(screen.get(), "cmdActuPlanT"), Qt::Key_Space);
    EXPECT_EQ(dialogs.last().text, "No posee derecho de procesar");
    EXPECT_FALSE(auditLines("20").isEmpty());
    // With the right, the real refresh: every loan, then the success message.
    screen.reset();
    screen = openFor(QStringLiteral("A1"), {1, 2, 3, 4, 5, 6});
    dialogs.clear();
    button(screen.get(), "cmdActuPlanT")->setFocus();
    QTest::keyClick(button(screen.get(), "cmdActuPlanT"), Qt::Key_Space);
    EXPECT_EQ(dialogs.last().text, "Los datos han sido actualizados satisfactoriamente");
    EXPECT_EQ(dialogs.last().title, QString::fromUtf8("Actualizando Información"));
}

TEST_P(InquiryOptionsTest, ArrearsRefreshWritesTheDefaultInterestOrNothing) {
    insert(QStringLiteral("crcodlinea"), {{QStringLiteral("ccodigolin"), QStringLiteral("L")}});
    loan(QStringLiteral("OP1"), QStringLiteral("A1"), "100");
    EXPECT_TRUE(loans::proc_actucrsaltr(conn(), QStringLiteral("OP1"), QStringLiteral("A1"), kToday));
    EXPECT_FALSE(loans::proc_actucrsaltr(conn(), QStringLiteral("NOPE"), QStringLiteral("A1"), kToday));
    EXPECT_FALSE(conn().lastError().isEmpty());
    EXPECT_FALSE(conn().inTransaction());
}

TEST_P(InquiryOptionsTest, TheMembersLoansRefreshNamesTheFirstLoanThatIsNotHis) {
    // The member's loans are written by one statement: a loan that is not his (or none at
    // all) among them fails the refresh with the first such one in the order given.
    insert(QStringLiteral("crcodlinea"), {{QStringLiteral("ccodigolin"), QStringLiteral("L")}});
    loan(QStringLiteral("OP1"), QStringLiteral("A1"), "100");
    loan(QStringLiteral("OP2"), QStringLiteral("A1"), "50");
    loan(QStringLiteral("OP9"), QStringLiteral("B1"), "70");
    struct Case {
        const char* name;
        QStringList loans;
        const char* problem;   // empty: written
    };
    const Case cases[] = {
        {"his loans", {"OP1", "OP2"}, ""},
        {"his loan named twice", {"OP1", "OP2", "OP1"}, ""},
        {"another member's loan among his", {"OP1", "OP9", "OP2"}, "La operación OP9 no se encontró."},
        {"the first of two that are not his", {"OP1", "NOPE", "OP9"}, "La operación NOPE no se encontró."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction tx(conn());
        EXPECT_EQ(loans::proc_actucrsaltrOfLoans(conn(), c.loans, QStringLiteral("A1"), kToday, {}, nullptr), !*c.problem);
        if (*c.problem) EXPECT_EQ(conn().lastError(), QString::fromUtf8(c.problem));
    }
}

VELNOR_DB_TEST_SUITE(InquiryOptionsTest);

}  // namespace
