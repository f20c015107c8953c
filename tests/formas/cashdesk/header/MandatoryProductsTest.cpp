// Mandatory products before a deposit is applied, and the supervisor's authorisation:
// paid within the receipt, or a question and a cash-desk supervisor other than the
// cashier; "No" leaves the receipt captured and the database as it was; every
// authorisation and refusal audited.
#include "HeaderFixture.h"

#include "Keys.h"
#include "formas/cashdesk/amounts/LineAmounts.h"
#include "formas/cashdesk/header/MandatoryProducts.h"
#include "formas/cashdesk/header/SupervisorAuthorisation.h"
#include "formas/cashdesk/header/cafpsuperv.h"
#include "services/Passwords.h"

#include <QLineEdit>

namespace {

using cashdesk::MandatoryProducts;
using cashdesk::SupervisorAuthorisation;
using cashdesk::window::MovementKind;

QString s(const char* t) { return QString::fromUtf8(t); }

class MandatoryProductsTest : public HeaderTest {
protected:
    void SetUp() override {
        HeaderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE asinttrab SET cobligacob = 'S', cconsitran = 'N' WHERE cinstasoc = 'E1'");
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cobligaded) VALUES ('P1', 'Ahorro obligatorio', 'S'),"
             " ('P2', 'Ahorro voluntario', 'N')");
        // Pending 30 on P1 001 (20 pending, 10 in transit), an applied one and one of a
        // voluntary product that do not count.
        addInstalment("P1", "001", "P", "20");
        addInstalment("P1", "001", "T", "10");
        addInstalment("P1", "001", "A", "50");
        addInstalment("P2", "001", "P", "40");
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, nsaldocred) VALUES ('OP1', 'M1', 100)");
        exec("INSERT INTO causuarios (ccodusuaca, cclaveusua, ctipousuar) VALUES ('SUP1', ?, 'S'), ('CAJ02', ?, 'C')",
             {passwords::hash(QStringLiteral("super-1")), passwords::hash(QStringLiteral("cajero-2"))});
        exec("UPDATE causuarios SET ctipousuar = 'S' WHERE ccodusuaca = 'CAJ01'");   // a supervisor at his own desk
    }
    void addInstalment(const char* product, const char* instance, const char* status, const char* pending) {
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, dfechacort, corigdeduc, ccoddeducc, cnumdeducc,"
             " cstatuspla, ncuotareal, nsaldoactu) VALUES ('M1', 'E1', '01', ?, 'PR', ?, ?, ?, 5, ?)",
             {at(today.addDays(-10)), QString::fromLatin1(product), QString::fromLatin1(instance), QString::fromLatin1(status),
              Decimal::fromString(QString::fromLatin1(pending))});
    }
    void productLine(const char* principal, const char* product = "P1") {
        cashdesk::window::TransactionLine l;
        l.ctipotrans = QStringLiteral("Productos");
        l.cproductos = QString::fromLatin1(product);
        l.cdocumento = QStringLiteral("001");
        l.amortizaci = Decimal::fromString(QString::fromLatin1(principal));
        l.nmontotran = l.amortizaci;
        capture.cur_catransacc.push_back(l);
    }
    int authorisations = 0;
    bool check(bool authorised = false) {
        MandatoryProducts m(conn(), capture, [&] {
            ++authorisations;
            return authorised;
        });
        return m.met_obligatorios(QStringLiteral("M1"), cashdesk::considera_planitran(conn(), QStringLiteral("E1")));
    }
};
VELNOR_DB_TEST_SUITE(MandatoryProductsTest);

// Paid in full within the receipt: no question; a cent short: told and asked; a
// withdrawal, an employer whose instalments in transit count, or a member without a loan
// with a balance: never asked.
TEST_P(MandatoryProductsTest, PaidWithinTheReceiptOrNeverAsked) {
    productLine("30");
    EXPECT_TRUE(check());
    EXPECT_TRUE(dialogs.empty());

    capture.cur_catransacc.clear();
    productLine("29.99");
    productLine("100", "P2");
    dialogs.answer(Dialogs::Ok);
    dialogs.answer(Dialogs::No);
    EXPECT_FALSE(check());
    ASSERT_EQ(dialogs.count(), 2);
    EXPECT_EQ(dialogs.shown()[0].message.text,
              s("Es necesario realizar la cancelación de todos los productos obligatorios pendientes."));
    EXPECT_EQ(dialogs.shown()[0].message.title, s("Control"));
    EXPECT_EQ(dialogs.shown()[1].message.text, s("Desea continuar ? , necesitará la autorización de un supervisor de cajas!."));
    EXPECT_EQ(dialogs.shown()[1].message.buttons, int(Dialogs::YesNo));
    EXPECT_EQ(authorisations, 0);

    dialogs.clear();
    capture.movement = MovementKind::Withdrawal;
    EXPECT_TRUE(check());
    capture.movement = MovementKind::Deposit;
    exec("UPDATE asinttrab SET cconsitran = 'S'");
    EXPECT_TRUE(check());
    exec("UPDATE asinttrab SET cconsitran = 'N'");
    exec("UPDATE crprestamo SET nsaldocred = 0");
    EXPECT_TRUE(check());
    EXPECT_TRUE(dialogs.empty());
}

// "No" stops the apply with nothing written and the receipt captured; "Yes" and an
// accepted authorisation let the receipt go and the flag does not outlive the answer; a
// refused authorisation stops it.
TEST_P(MandatoryProductsTest, TheQuestionAndTheAuthorisation) {
    productLine("10");
    const QString before = testdb::snapshot(conn());
    dialogs.answer(Dialogs::Ok);
    dialogs.answer(Dialogs::No);
    EXPECT_FALSE(check(true));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(capture.cur_catransacc.size(), 1u);

    dialogs.answer(Dialogs::Ok);
    dialogs.answer(Dialogs::Yes);
    EXPECT_FALSE(check(false));
    dialogs.answer(Dialogs::Ok);
    dialogs.answer(Dialogs::Yes);
    EXPECT_TRUE(check(true));
    EXPECT_FALSE(capture.prp_autorizada);
    EXPECT_EQ(authorisations, 2);

    FailingConnection failing(conn());
    failing.failing.setPattern(QStringLiteral("FROM plenvitran"));
    MandatoryProducts broken(failing, capture, {});
    dialogs.clear();
    EXPECT_FALSE(broken.met_obligatorios(QStringLiteral("M1"), false));
    EXPECT_EQ(dialogs.last().text, s("Existe un problema al consultar las proyecciones pendientes."));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
}

// Who may authorise: a cash-desk supervisor with the right password who is not the
// cashier; each answer audited with member, cashier and supervisor, never the password.
TEST_P(MandatoryProductsTest, OnlyAnotherSupervisorWithHisPasswordAuthorises) {
    using O = SupervisorAuthorisation::Outcome;
    struct Case {
        const char *code, *password;
        O outcome;
    } cases[] = {
        {"SUP1", "super-1", O::Accepted},      {"SUP1", "errada", O::WrongPassword}, {"CAJ01", "clave-1", O::OwnReceipt},
        {"CAJ02", "cajero-2", O::NotSupervisor}, {"NADIE", "x", O::WrongPassword},
    };
    int verifications = 0;
    SupervisorAuthorisation check(conn(), QStringLiteral("CAJ01"), QStringLiteral("M1"),
                                  [&](const QString& typed, const QString& encoded) {
                                      ++verifications;
                                      return passwords::verify(typed, encoded);
                                  });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto r = check.authorise(QString::fromLatin1(c.code), QString::fromLatin1(c.password));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message.isEmpty(), c.outcome == O::Accepted);
    }
    EXPECT_EQ(verifications, 5) << "one verification on every path";
    EXPECT_EQ(auditLines(QStringLiteral("cafpsuperv"), QStringLiteral("17")), 1);
    EXPECT_EQ(auditLines(QStringLiteral("cafpsuperv"), QStringLiteral("20")), 4);
    EXPECT_EQ(text("SELECT cdetallesi FROM gebitacora WHERE caccioneje = '17'"),
              s("Autorización de supervisor de cajas. Asociado: M1. Cajero: CAJ01. Supervisor: SUP1"));
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE cdetallesi LIKE '%NADIE%' OR cdetallesi LIKE '%super-1%'"
                     " OR cdetallesi LIKE '%errada%'"),
              0);
}

// The screen with keys: the cashier's own code refused with its message, then the
// supervisor's code and password typed, Enter; authorised.
TEST_P(MandatoryProductsTest, TheSupervisorScreenWithKeys) {
    ModalScript script;
    bool reached = false;
    script.onModal<cafpsuperv>([&](cafpsuperv* w) {
        reached = true;
        saveScreenshot(w, QStringLiteral("cafpsuperv"));
        if (!activateWindow(w)) return w->reject();
        w->findChild<QLineEdit*>(QStringLiteral("txtusuario"))->setFocus();
        typeOnFocus(QStringLiteral("CAJ01"));
        pressOnFocus(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QLineEdit*>(QStringLiteral("txtclave")));
        typeOnFocus(QStringLiteral("clave-1"));
        pressOnFocus(Qt::Key_Return);
        EXPECT_EQ(dialogs.last().text, SupervisorAuthorisation::ownReceiptMessage());
        EXPECT_TRUE(w->isVisible());
        auto* code = w->findChild<QLineEdit*>(QStringLiteral("txtusuario"));
        code->setFocus();
        code->selectAll();
        typeOnFocus(QStringLiteral("SUP1"));
        pressOnFocus(Qt::Key_Tab);
        typeOnFocus(QStringLiteral("super-1"));
        pressOnFocus(Qt::Key_Return);
    });
    EXPECT_TRUE(cafpsuperv::authorise(nullptr, QStringLiteral("CAJ01"), QStringLiteral("M1")));
    EXPECT_TRUE(reached);
    EXPECT_EQ(auditLines(QStringLiteral("cafpsuperv"), QStringLiteral("17")), 1);

    // Esc gives no authorisation.
    ModalScript cancel;
    cancel.onModal<cafpsuperv>([](cafpsuperv* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_FALSE(cafpsuperv::authorise(nullptr, QStringLiteral("CAJ01"), QStringLiteral("M1")));
}

}  // namespace
