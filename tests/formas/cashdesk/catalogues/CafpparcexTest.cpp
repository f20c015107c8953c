// The concept accounts screen cafpparcex: it changes the two accounts of a concept and
// nothing else, never creates or deletes a concept, and looks accounts up in the whole
// chart.
#include "CataloguesFixture.h"
#include "Screenshots.h"

#include "clases/controls/txtcuecont.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/cashdesk/catalogues/cafpparcex.h"

namespace {

class CafpparcexTest : public CataloguesTest {
protected:
    void SetUp() override {
        CataloguesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1501009", "cafpparcex", "Parámetros de Conceptos Extraordinarios");
        addPostingAccount("1-01", "Caja general");
        addPostingAccount("2-00", "Pasivos", "N");
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce, ccodoperad, ccuentacon, cusaimpues, nimpuestos, ccuentaimp,"
             " dfechacrea, dfechamodi, nconsecnom) VALUES ('0001', 'Venta', 'D', '', 'S', 13, '', ?, ?, 4)",
             {QDateTime(QDate(2025, 1, 2), QTime()), QDateTime(QDate(2025, 2, 3), QTime())});
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce, cusaimpues, ccuentaimp) VALUES ('0002', 'Sin impuestos', 'N', 'X-1')");
    }
    static txtcuecont* box(cafpparcex& s, const char* name) { return get<txtcuecont>(s, name); }
};

// A summary account typed by hand is accepted; the save changes the two accounts only.
TEST_P(CafpparcexTest, ChangesTheTwoAccountsAndNothingElse) {
    cafpparcex* s = openFromMenu<cafpparcex>("cafpparcex");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    saveScreenshot(s, "cafpparcex");
    EXPECT_TRUE(s->grp()->button(MaintenanceGroup::New)->isHidden());
    EXPECT_TRUE(s->grp()->button(MaintenanceGroup::Delete)->isHidden());
    auto concepts = [this] {
        QStringList rows;
        for (const char* code : {"0001", "0002"}) rows << row("SELECT * FROM caconcextr WHERE ccodconcep = ?", {QString::fromLatin1(code)});
        return rows.join('\n');
    };
    const QString before = concepts();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(get<QWidget>(*s, "txtcdetaconce")->isEnabled());
    box(*s, "txtccuentacon")->setText("1-01");
    box(*s, "txtccuentaimp")->setText("2-00");
    EXPECT_TRUE(box(*s, "txtccuentaimp")->interactiveValid());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    s->grp()->runButton(MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(row("SELECT ccuentacon, ccuentaimp FROM caconcextr WHERE ccodconcep = '0001'"), "1-01|2-00");
    // Put back, the concepts are as they were: no other column (the dates included) moved.
    exec("UPDATE caconcextr SET ccuentacon = '', ccuentaimp = '' WHERE ccodconcep = '0001'");
    EXPECT_EQ(concepts(), before);
}

// An account missing from the chart: told when left; refused at the save for the
// concept account only. A concept without taxes keeps its tax account locked.
TEST_P(CafpparcexTest, AccountsMissingFromTheChart) {
    auto s = openScreen<cafpparcex>();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    box(*s, "txtccuentaimp")->setText("9-99");
    EXPECT_TRUE(box(*s, "txtccuentaimp")->interactiveValid());
    EXPECT_EQ(dialogs.last().text, "No está definida la cuenta9-99");
    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(text("SELECT ccuentaimp FROM caconcextr WHERE ccodconcep = '0001'"), "9-99");

    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    box(*s, "txtccuentacon")->setText("9-98");
    dialogs.clear();
    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(dialogs.texts(), QStringList{"El número de cuenta no está definido"});
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
    s->grp()->runButton(MaintenanceGroup::Cancel);

    ASSERT_TRUE(s->grp()->met_actbusqueda({QStringLiteral("0002")}));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(box(*s, "txtccuentaimp")->isEnabled());
    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(text("SELECT ccuentaimp FROM caconcextr WHERE ccodconcep = '0002'"), "X-1");
}

VELNOR_DB_TEST_SUITE(CafpparcexTest);

}  // namespace
