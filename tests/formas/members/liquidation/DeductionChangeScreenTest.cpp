// "Cambio de institución o tipo de deducción" driven with keys over member 100 (employer
// I1, payroll type 01): the arrow keys choose another employer and type, Aceptar writes
// both, Cancelar writes nothing.
#include "MemberLoadFixture.h"

#include "Screenshots.h"

#include "formas/members/liquidation/asfpcinded.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace members::liquidation;

// Gives the member a second employer and a second payroll type to move to, then drives the dialog
// with key events. The result is read back from asmaestras, so the stored row decides and not the
// combo boxes; memberRow() yields both codes joined by a slash, as in I1/01.
class DeductionChangeScreenTest : public MemberLoadTest {
protected:
    void SetUp() override {
        MemberLoadTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this check the inserts would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        insert(QStringLiteral("asinttrab"), {{"cinstasoc", "I2"}, {"cnombinsti", "Empresa Dos"}, {"ccuentacon", "2101"}});
        insert(QStringLiteral("astipoplan"), {{"ctipoplani", "02"}, {"cnombtipop", "Quincenal"}, {"nnumerdias", 15}});
    }
    QString memberRow() { return rows(QStringLiteral("asmaestras WHERE cidasociad = '100'"), QStringLiteral("cinstuasoc, ctipoplani")); }
};

TEST_P(DeductionChangeScreenTest, TheArrowsChooseAndAceptarWrites) {
    // Cancelar goes first because it leaves I1/01 stored, so the Aceptar pass opens on the same
    // values. In the other order the second pass would open on I2/02 and fail its first checks.
    for (const char* button : {"cmdcancelar", "cmdaceptar"}) {
        SCOPED_TRACE(button);
        asfpcinded screen(conn(), QStringLiteral("100"), true);
        ASSERT_TRUE(screen.loaded());
        screen.show();
        auto* employer = screen.findChild<QComboBox*>(QStringLiteral("cmbinstitucion"));
        auto* type = screen.findChild<QComboBox*>(QStringLiteral("cmbtipoplani"));
        ASSERT_TRUE(employer && type);
        EXPECT_EQ(employer->currentText(), QStringLiteral("Empresa Uno"));
        EXPECT_EQ(type->currentText(), QStringLiteral("Mensual"));
        // Empresa Dos is listed just before Empresa Uno, and Quincenal just after Mensual, hence
        // Up for one and Down for the other.
        QTest::keyClick(employer, Qt::Key_Up);
        QTest::keyClick(type, Qt::Key_Down);
        EXPECT_EQ(employer->currentText(), QStringLiteral("Empresa Dos"));
        EXPECT_EQ(type->currentText(), QStringLiteral("Quincenal"));
        if (QLatin1String(button) == QLatin1String("cmdaceptar")) saveScreenshot(&screen, QStringLiteral("asfpcinded"));
        QTest::keyClick(screen.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::Key_Space);
        EXPECT_FALSE(screen.isVisible());
        EXPECT_EQ(memberRow(), QLatin1String(button) == QLatin1String("cmdaceptar") ? QStringLiteral("I2/02") : QStringLiteral("I1/01"));
    }
}

VELNOR_DB_TEST_SUITE(DeductionChangeScreenTest);
