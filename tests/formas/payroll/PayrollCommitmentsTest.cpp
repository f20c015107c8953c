// A member's payroll commitments on both engines: which loans, instances and guarantees
// are listed, the latest item sent of each (by movement date, whatever its cut-off), the
// quota of a product by percentage (the instance's own percentage, as its item carries
// it), and the screen that loads a member typed or found.
#include "formas/payroll/PayrollScreens.h"
#include "ScreenTestHelpers.h"
#include "formas/payroll/inquiry/PayrollCommitments.h"
#include "formas/payroll/inquiry/plfpcompro.h"

#include "support/Keys.h"
#include "support/MenuLaunch.h"
#include "support/PayrollBuilders.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "clases/ScreenHost.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "services/GlobalState.h"

#include <QApplication>

namespace {

// Checks the payroll commitments inquiry twice over the same seeded data: first by calling the
// PayrollCommitments queries directly and comparing their rows as text, then by driving the screen
// through the keyboard. SetUp builds the members, loans, product instances and items, then adjusts
// them with SQL, and both tests depend on that exact state. The direct test pins down the values;
// the screen test mostly checks that the same row counts reach the grids.
const QString kMinistry = QStringLiteral("0000000001");
// Both constants are repeated as literals in SetUp's SQL: this date as the start of instance 003
// and the employer code above as cinstidefa. Change them together, or instance 003 no longer
// starts exactly on the inquiry date.
const QDate kToday(2024, 3, 15);

// Member A1 holds one loan that qualifies, OK01, beside five that each break a single condition,
// so an extra row in the result points to the condition that stopped working. A2 owns the two
// loans A1 guarantees, and A3 has nothing.
class PayrollCommitmentsTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    // Declared after dialogs because members are destroyed in reverse order: the installer goes
    // first and never outlives the object it was given.
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so it has to be tested here
        // before the connection is used.
        if (IsSkipped()) return;
        signIn("ANA");
        globalsForUpdate().vpbdfechahoy = kToday;
        payrollbuild::Builder b(conn());
        using payrollbuild::Loan;
        const QString cr = QStringLiteral("CR"), pr = QStringLiteral("PR");
        // Every loan starts with the same balance of 1000 and instalment of 90; what sets them
        // apart is the line given here and the updates further down.
        auto loan = [&](const char* op, const char* member, const char* line) {
            return b.loan({.operation = QString::fromLatin1(op), .member = QString::fromLatin1(member),
                           .line = QString::fromLatin1(line), .balance = Decimal(1000), .instalment = Decimal(90)});
        };
        // The chain stops at the first builder that fails, and b.error() is then printed. A1
        // belongs to Banco while the default employer is Ministerio, which lets the screen test
        // see the employer change when A1 is loaded.
        ASSERT_TRUE(b.payrollType(QStringLiteral("01"), QStringLiteral("Mensual"), 30) &&
                    b.employer(kMinistry, QStringLiteral("Ministerio"), {{QStringLiteral("01"), QDate()}}) &&
                    b.employer(QStringLiteral("0000000002"), QStringLiteral("Banco"), {{QStringLiteral("01"), QDate()}}) &&
                    b.member(QStringLiteral("A1"), QStringLiteral("0000000002"), QStringLiteral("01"),
                             QStringLiteral("PEREZ       MORA        JUAN")) &&
                    b.member(QStringLiteral("A2"), kMinistry, QStringLiteral("01")) &&
                    b.member(QStringLiteral("A3"), kMinistry, QStringLiteral("01")) &&
                    b.line(QStringLiteral("L1"), QStringLiteral("Vivienda")) && b.line(QStringLiteral("L2"), QStringLiteral("Cerrada")) &&
                    loan("OK01", "A1", "L1") && loan("OFF01", "A1", "L2") && loan("CASH01", "A1", "L1") &&
                    loan("BLOCK01", "A1", "L1") && loan("ARR01", "A1", "L1") && loan("PAID01", "A1", "L1") &&
                    loan("G1", "A2", "L1") && loan("G2", "A2", "L1") &&
                    b.guarantor(QStringLiteral("G1"), QStringLiteral("A1"), Decimal(15)) &&
                    b.guarantor(QStringLiteral("G2"), QStringLiteral("A1"), Decimal(20)) &&
                    b.product(QStringLiteral("0001"), QStringLiteral("Ahorro")) &&
                    b.product(QStringLiteral("0002"), QStringLiteral("Navidad")) &&
                    b.instance(QStringLiteral("A1"), QStringLiteral("0001"), QStringLiteral("001"), Decimal(50)) &&
                    b.instance(QStringLiteral("A1"), QStringLiteral("0002"), QStringLiteral("001"), Decimal(0)) &&
                    b.instance(QStringLiteral("A1"), QStringLiteral("0001"), QStringLiteral("002"), Decimal(50)) &&
                    b.instance(QStringLiteral("A1"), QStringLiteral("0001"), QStringLiteral("003"), Decimal(50)) &&
                    // Two items of OK01: the later movement wins over the later cut-off.
                    b.item({.member = QStringLiteral("A1"), .employer = QStringLiteral("0000000002"), .cutOff = QDate(2024, 2, 29),
                            .kind = cr, .operation = QStringLiteral("OK01"), .amortisation = Decimal(80)}) &&
                    b.item({.member = QStringLiteral("A1"), .employer = kMinistry, .cutOff = QDate(2024, 1, 31), .kind = cr,
                            .operation = QStringLiteral("OK01"), .amortisation = Decimal(70), .interest = Decimal(20),
                            .status = QStringLiteral("P")}) &&
                    // Kept but not sent: never the latest.
                    b.item({.member = QStringLiteral("A1"), .employer = kMinistry, .cutOff = QDate(2024, 3, 31),
                            .kind = pr, .product = QStringLiteral("0001"), .instance = QStringLiteral("001"),
                            .amortisation = Decimal(99), .sent = QStringLiteral("N")}) &&
                    b.item({.member = QStringLiteral("A1"), .employer = kMinistry, .cutOff = QDate(2024, 2, 29),
                            .kind = pr, .product = QStringLiteral("0001"), .instance = QStringLiteral("001"),
                            .amortisation = Decimal(50)}))
            << b.error().toStdString();
        // Order matters: the blanket updates of decdeducci and dededucaso come before those for a
        // single product or instance, which would otherwise be overwritten. Movement dates are set
        // here to run against the cut-offs: OK01's pending item has cut-off 31 January but moves
        // on 1 March, while the other has cut-off 29 February and moves on 1 February.
        for (const char* sql : {
                 "UPDATE plenvitran SET dfechamovi = '2024-03-01' WHERE cnumoperac = 'OK01' AND cstatuspla = 'P'",
                 "UPDATE plenvitran SET dfechamovi = '2024-02-01' WHERE cnumoperac = 'OK01' AND cstatuspla = 'T'",
                 "UPDATE plenvitran SET dfechamovi = '2024-04-01' WHERE cenviaplan = 'N'",
                 "UPDATE plenvitran SET dfechamovi = '2024-02-01', ncuotapaga = 10, npagosacum = 5 WHERE corigdeduc = 'PR'"
                 " AND cenviaplan = 'S'",
                 "UPDATE crcodlinea SET cdesactlin = 'S' WHERE ccodigolin = 'L2'",
                 "UPDATE crprestamo SET cformapago = 'V' WHERE cnumoperac = 'CASH01'",
                 "UPDATE crprestamo SET cbloqplani = 'S' WHERE cnumoperac = 'BLOCK01'",
                 "UPDATE crprestamo SET carregload = 'S' WHERE cnumoperac = 'ARR01'",
                 "UPDATE crprestamo SET nsaldocred = 0 WHERE cnumoperac = 'PAID01'",
                 "INSERT INTO crcodgesti (ccodigoges, caplicafia) VALUES ('0001', 'S'), ('0002', 'N')",
                 "UPDATE crprestamo SET ccodigoges = '0001' WHERE cnumoperac = 'G1'",
                 "UPDATE crprestamo SET ccodigoges = '0002' WHERE cnumoperac = 'G2'",
                 "UPDATE crgarafidu SET nsalfiador = 300 WHERE cnumoperac = 'G1'",
                 "UPDATE decdeducci SET cactivoaso = 'S', cdeducplan = 'S', cutilplazo = 'N', cutilcuota = 'S', cutilporce = 'N'",
                 // A product by percentage: 5 percent, the member's instance 3.
                 "UPDATE decdeducci SET cutilcuota = 'N', cutilporce = 'S', nmtoporcen = 5 WHERE ccoddeducc = '0002'",
                 "UPDATE dededucaso SET dfechainic = '2023-01-01', nmtoporcen = 3",
                 "UPDATE dededucaso SET cprodconge = 'S' WHERE cnumdeducc = '002'",
                 "UPDATE dededucaso SET dfechainic = '2024-03-15' WHERE cnumdeducc = '003'",
                 "UPDATE asparamete SET cinstidefa = '0000000001'",
             })
            ASSERT_TRUE(conn().exec(QString::fromLatin1(sql))) << sql << conn().lastError().toStdString();
    }
    // GoogleTest runs this even when SetUp skipped or failed, so there may be no screen to close.
    // Open screens are closed before the base class finishes.
    void TearDown() override {
        closeAllScreens();
        DbTest::TearDown();
    }
    // Turns each row into one string with its cells joined by a bar, in cursor order, so a
    // comparison also checks the order of the rows.
    static QStringList rows(const Cursor& c, std::initializer_list<const char*> columns) {
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList cells;
            for (const char* col : columns) {
                const Value v = c.value(r, QString::fromLatin1(col));
                // Numbers always get two decimals and text loses its padding, so 3 is compared as
                // 3.00.
                cells << (v.isNumeric() ? v.toDecimal().toString(2) : v.toString().trimmed());
            }
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_P(PayrollCommitmentsTest, LoansProductsAndGuarantees) {
    payroll::PayrollCommitments p(conn());
    Cursor c;
    // Only the loan paid by payroll, of an active line, not blocked, without arrangement,
    // with a balance; its latest item is the pending one (later movement, earlier cut-off).
    ASSERT_TRUE(p.loans(QStringLiteral("A1"), &c)) << conn().lastError().toStdString();
    // The pending item's amortisation of 70 and interest of 20 make the 90.00; the other item
    // would have brought 80, no interest and status T.
    EXPECT_EQ(rows(c, {"cnumoperac", "ncuotareal", "nsaldoactu", "nmtointere", "cstatuspla"}),
              QStringList{"OK01|90.00|90.00|20.00|P"});
    // The frozen instance and the one starting today are left out; the percentage shows
    // the instance's 3, not the product's 5.
    ASSERT_TRUE(p.products(QStringLiteral("A1"), kToday, &c)) << conn().lastError().toStdString();
    // The 15.00 paid is ncuotapaga 10 plus npagosacum 5. Product 0001 works by quota, so it shows
    // 50.00 although its instance also carries a percentage of 3. Instance 0002-001 has no item,
    // which leaves its last three cells empty.
    EXPECT_EQ(rows(c, {"cproducto", "ncuota", "ncuotareal", "npagado", "cstatuspla"}),
              (QStringList{"0001-001|50.00|50.00|15.00|T", "0002-001|3.00|||"}));
    // Only while the loan's collection action applies to the guarantors.
    ASSERT_TRUE(p.guarantees(QStringLiteral("A1"), &c)) << conn().lastError().toStdString();
    // G2 is dropped because its action 0002 has caplicafia N. For G1, 15.00 is the guarantor's
    // deduction given to the builder and 300.00 the nsalfiador set by SQL.
    EXPECT_EQ(rows(c, {"cnumoperac", "cdetalleli", "ndeduccion", "nsalfiador"}), QStringList{"G1|Vivienda|15.00|300.00"});
    // A member without commitments: three empty lists.
    for (auto read : {&payroll::PayrollCommitments::loans, &payroll::PayrollCommitments::guarantees}) {
        // The cursor still holds the G1 row when the first read starts, so an empty result also
        // shows that a read replaces the earlier rows. Products takes a date as well and cannot
        // share this member pointer.
        ASSERT_TRUE((p.*read)(QStringLiteral("A3"), &c));
        EXPECT_TRUE(c.isEmpty());
    }
    ASSERT_TRUE(p.products(QStringLiteral("A3"), kToday, &c));
    EXPECT_TRUE(c.isEmpty());
}

TEST_P(PayrollCommitmentsTest, TheScreen) {
    const ScreenInfo* info = menulaunch::option(QStringLiteral("plfpcompro"), registerPayrollScreens);
    ASSERT_TRUE(info);
    grantRights(QStringLiteral("ANA"), QStringLiteral("A") + info->optionCode + QStringLiteral("    "), {0, 1, 2, 3, 4});
    auto* screen = menulaunch::launch<plfpcompro>(*info);
    ASSERT_TRUE(screen) << dialogs.texts().join(u'\n').toStdString();
    // With a later date, instance 003 would count as started and the products grid would hold
    // three rows instead of two.
    globalsForUpdate().vpbdfechahoy = kToday;   // the working date the sign-in took
    ASSERT_TRUE(activateWindow(screen));
    auto* employer = screen->findChild<cmbingrsql*>(QStringLiteral("CmbInstitucion"));
    // Before any member is loaded the list stands on the default employer from asparamete.
    EXPECT_EQ(employer->currentText(), QStringLiteral("Ministerio"));
    // An unknown id: the message, the screen stays empty.
    screen->findChild<QWidget*>(QStringLiteral("TxtIDAsoci"))->setFocus();
    typeOnFocus(QStringLiteral("ZZ"));
    // Leaving the field with Tab is what sets off the member lookup.
    pressOnFocus(Qt::Key_Tab);
    // value(0) gives an empty string when no message appeared, so the check fails instead of
    // reading past the end of the list.
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("EL CODIGO DEL ASOCIADO NO EXISTE\nPOR FAVOR VERIFIQUELO."));
    // A1 typed: the name, the member's employer, the three grids and their wait notices.
    screen->findChild<QWidget*>(QStringLiteral("TxtIDAsoci"))->setFocus();
    // Two presses, one for each letter of ZZ, so that A1 is typed into an empty field.
    pressOnFocus(Qt::Key_Backspace);
    pressOnFocus(Qt::Key_Backspace);
    typeOnFocus(QStringLiteral("A1"));
    pressOnFocus(Qt::Key_Tab);
    // The name is stored in parts padded to twelve characters; the screen shows them with single
    // spaces between.
    EXPECT_EQ(screen->findChild<txttexcarc*>(QStringLiteral("TxtNombAsoci"))->value(), QStringLiteral("PEREZ MORA JUAN"));
    EXPECT_EQ(employer->currentText(), QStringLiteral("Banco"));
    auto* loans = screen->findChild<CursorGrid*>(QStringLiteral("GridCreditos"));
    EXPECT_EQ(loans->model()->columnCount(), 14);
    EXPECT_EQ(loans->model()->rowCount(), 1);
    EXPECT_EQ(screen->findChild<CursorGrid*>(QStringLiteral("GridProductos"))->model()->columnCount(), 11);
    // The two rows are 0001-001 and 0002-001, as in the direct query.
    EXPECT_EQ(screen->findChild<CursorGrid*>(QStringLiteral("GridProductos"))->model()->rowCount(), 2);
    EXPECT_EQ(screen->findChild<CursorGrid*>(QStringLiteral("GridFianzas"))->model()->rowCount(), 1);
    // The first notice is the one for the loans, so they must be announced before the other two
    // lists.
    EXPECT_EQ(screen->notices.value(0), QString::fromUtf8("Buscando los Créditos del Asociado en la Base de Datos\nun momento por Favor"));
    saveScreenshot(screen, QStringLiteral("plfpcompro"));
}

// Parameterised tests do not run until their suite is instantiated.
VELNOR_DB_TEST_SUITE(PayrollCommitmentsTest);

}  // namespace
