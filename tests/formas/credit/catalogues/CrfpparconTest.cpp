// The concept-accounts screen: modify only, the account open whatever the accounting
// parameters say, the two look-up windows, the check on leaving the account, the save
// that takes posting accounts only, and the group's own listing as its print.
#include "formas/credit/CreditFixture.h"

#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/CommandGroup.h"
#include "clases/search/frmbuscuen.h"
#include "formas/credit/catalogues/crfpparcon.h"

#include <QComboBox>

namespace {

using namespace credittest;
using G = MaintenanceGroup;

class CrfpparconTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (auto [account, posting] : {std::pair{"1-101-01-01", "S"}, {"1-101-01-", "N"}, {"2-101-01-01", "S"}})
            exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES (?, ?, ?)",
                 {account, QString("Cuenta ") + account, posting});
        exec("INSERT INTO crconcepto (ccodconcep, cdetaconce, cnormaglob, nconsecnom, cnumeconse, ccuentacon)"
             " VALUES ('0001', 'Abono', 'S', 17, '', '2-101-01-01'), ('0002', 'Cargo', 'N', 0, 'nConsecu03', '')");
    }
    crfpparcon* open() { return openFromMenu<crfpparcon>("crfpparcon"); }
    QStringList concepts() {
        return rowsOf("SELECT ccodconcep, cdetaconce, cnormaglob, nconsecnom, cnumeconse, ccuentacon FROM crconcepto"
                      " ORDER BY ccodconcep");
    }
    // The user accepts row `row` of a look-up window's grid with its accept button.
    static void acceptRow(frmbusquesql* l, int row) {
        auto* grid = l->findChild<CursorGrid*>("GrdConsultSql");
        grid->setCurrentIndex(grid->model()->index(row, 0));
        QTest::mouseClick(l->findChild<CommandGroup*>("Commandgroup1")->button(1), Qt::LeftButton);
    }
};

TEST_P(CrfpparconTest, ModifyOnlyTheAccountOfAConcept) {
    crfpparcon* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    auto* account = s->findChild<txtcuecont*>("Txtccuentacon");
    auto* description = s->findChild<QLineEdit*>("txtcdescripci");
    EXPECT_EQ(s->windowTitle(), "Cuentas de Conceptos");
    EXPECT_FALSE(s->grp()->button(G::New)->isVisible());
    EXPECT_FALSE(s->grp()->button(G::Delete)->isVisible());
    EXPECT_EQ(description->text(), "Cuenta 2-101-01-01");

    // cmodctacon is "N", yet modify opens the account and its button, and nothing else.
    press(s->grp(), G::Modify);
    EXPECT_TRUE(account->isEnabled());
    EXPECT_TRUE(s->findChild<QWidget*>("cmdBuscar")->isEnabled());
    EXPECT_FALSE(s->findChild<QWidget*>("txtccodconcep")->isEnabled());
    EXPECT_FALSE(s->findChild<QWidget*>("txtcdetaconce")->isEnabled());

    struct Case {
        const char* typed;
        QString onLeaving;      // the message on leaving the box, empty for none
        QString onSaving;       // the save's refusal, empty when it saves
        QString stored;
    } cases[] = {
        {"19999999", "No está definida la cuenta1-999-99-99", "El número de cuenta no está definido", "2-101-01-01"},
        // A header account is found and described when left, but no transaction may post
        // to it: the save refuses it.
        {"110101", "", "El número de cuenta no está definido", "2-101-01-01"},
        {"11010101", "", "", "1-101-01-01"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (s->grp()->mode() == G::Mode::Browse) press(s->grp(), G::Modify);
        dialogs.clear();
        type(account, c.typed);
        EXPECT_EQ(dialogs.empty() ? QString() : dialogs.last().text, c.onLeaving);
        EXPECT_NE(QApplication::focusWidget(), account) << "the focus may leave";
        dialogs.clear();
        press(s->grp(), G::Save);
        if (c.onSaving.isEmpty()) {
            EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();
        } else {
            EXPECT_EQ(dialogs.last().text, c.onSaving);
            EXPECT_EQ(QApplication::focusWidget(), account);
            press(s->grp(), G::Cancel);
        }
        EXPECT_EQ(concepts().first(), "0001|Abono|S|17||" + c.stored);
    }
    EXPECT_EQ(concepts().last(), "0002|Cargo|N|0|nConsecu03|") << "the other concept is untouched";
}

TEST_P(CrfpparconTest, LookupsForConceptAndAccount) {
    crfpparcon* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    frmbusquesql* concepts = s->conceptLookup();
    EXPECT_FALSE(concepts->isVisible()) << "hidden until called";

    press(s->grp(), G::Search);
    EXPECT_TRUE(concepts->isVisible());
    EXPECT_FALSE(s->isEnabled()) << "the screen waits for the look-up";
    EXPECT_EQ(concepts->windowTitle(), "Busca Código de Concepto");
    EXPECT_TRUE(concepts->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(concepts->rowLimit, 25);
    EXPECT_EQ(concepts->results().rowCount(), 2);
    acceptRow(concepts, 1);
    EXPECT_FALSE(concepts->isVisible());
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(s->findChild<txttexcarc*>("txtccodconcep")->text(), "0002");

    // The account look-up offers posting accounts only, under the mask while ordered by
    // number, and fills the account and its description.
    press(s->grp(), G::Modify);
    QTest::mouseClick(s->findChild<QPushButton*>("cmdBuscar"), Qt::LeftButton);
    frmbuscuen* accounts = s->accountLookup();
    ASSERT_TRUE(accounts->isVisible());
    EXPECT_EQ(accounts->windowTitle(), "Busca Cuenta Contable");
    EXPECT_EQ(accounts->findChild<txttexcarc*>("Text1")->entryMask(), "9-999-99-99");
    const Cursor& offered = accounts->results();
    ASSERT_EQ(offered.rowCount(), 2);
    EXPECT_EQ(offered.value(0, "ccuentacon").toString(), "1-101-01-01");
    accounts->chooseOrder(1);
    EXPECT_EQ(accounts->findChild<txttexcarc*>("Text1")->entryMask(), "") << "no mask by description";
    accounts->chooseOrder(0);
    acceptRow(accounts, 1);
    EXPECT_EQ(s->findChild<txtcuecont*>("Txtccuentacon")->value(), "2-101-01-01");
    EXPECT_EQ(s->findChild<QLineEdit*>("txtcdescripci")->text(), "Cuenta 2-101-01-01");
    QCoreApplication::processEvents();
    EXPECT_EQ(s->focusWidget(), s->findChild<QWidget*>("Txtccuentacon"));
    press(s->grp(), G::Save);
    EXPECT_EQ(rowsOf("SELECT ccuentacon FROM crconcepto WHERE ccodconcep = '0002'"), QStringList({"2-101-01-01"}));
}

// The screen prints what the maintenance group prints on its own: a listing of the
// columns it reads.
TEST_P(CrfpparconTest, PrintIsTheGroupsListing) {
    crfpparcon* s = open();
    ASSERT_TRUE(s);
    press(s->grp(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crconcepto"}));
    const QString& text = reports.texts[0];
    EXPECT_TRUE(text.contains("Código de concepto")) << text.toStdString();
    for (const char* part : {"ccodconcep", "cdetaconce", "ccuentacon", "0001 Abono S 17 2-101-01-01", "0002 Cargo N 0",
                             "Total de registros: 2"})
        EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();
}

VELNOR_DB_TEST_SUITE(CrfpparconTest);

}  // namespace
