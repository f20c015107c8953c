// The credit-line screen: it opens from the menu with one control per column of its list
// in six pages, a new line typed with the keys is saved and shown again, the delete check
// refuses with its message, and the listing asks which layout.
#include "formas/credit/CreditFixture.h"
#include "ScreenTestHelpers.h"
#include "Keys.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "db/DataSession.h"
#include "formas/credit/lines/LineChecks.h"
#include "formas/credit/lines/LineListing.h"
#include "formas/credit/lines/LineLookups.h"
#include "formas/credit/lines/LinePrefix.h"
#include "formas/credit/lines/LineSaveRules.h"
#include "formas/credit/lines/crfplineas.h"

#include <QTabBar>
#include <QTabWidget>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using credittest::CreditScreenTest;

class CrfplineasTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights(QStringLiteral("ANA"), QStringLiteral("0502001"), {1, 2, 3, 4, 5});
    }
    void TearDown() override {
        globalsForUpdate().velnor.pcodigocliente.clear();
        CreditScreenTest::TearDown();
    }
    Value stored(const char* column) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM crcodlinea WHERE ccodigolin = '0000000015'")
                                 .arg(QString::fromLatin1(column)));
    }
};

TEST_P(CrfplineasTest, OpensWithItsPagesAndSavesANewLineTypedWithTheKeys) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET nconsecope = 40, cmodcalcin = 'CN', ccuentinte = '1-101-01-01'")));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('01', 'Colones')")));
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    QTabWidget* pages = s->pages();
    ASSERT_EQ(pages->count(), 6);
    const QStringList tabs = {"Generales", "Parámetros Varios", "Liquidaciones y Cuentas Contables",
                              "Sobre Disponibles y Otros", "Convenios y Proveedores", "Derechos"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pages->tabText(i).toStdString(), tabs[i].toStdString());
    // One control per listed column that has a page.
    for (const auto* c : s->columnList().listed()) {
        if (!c->control().isEmpty()) {
            EXPECT_NE(s->form().widget(c->control()), nullptr) << c->def.name.toStdString();
        }
    }
    saveScreenshot(s, QStringLiteral("crfplineas"));

    press(s->grp(), MaintenanceGroup::New);
    EXPECT_EQ(s->titleLabel()->text(), QStringLiteral("* NUEVA LINEA DE CREDITO *"));
    type(s->form().widget(QStringLiteral("TxtcCodigoLin")), QStringLiteral("15"));
    type(s->form().widget(QStringLiteral("TxtcDetalleLi")), QStringLiteral("Vivienda"));
    type(s->form().widget(QStringLiteral("TxtcPrefijoLi")), QStringLiteral("vivi"));
    fillLineRequired(s->form());   // pages 2, 3 and 6
    // Page 6: the maximum validated per line.
    auto column = [s](const char* c) { return s->form().widget(schema::credit::lineColumn(QString::fromLatin1(c))->control()); };
    clickOption(qobject_cast<optiongroupqx*>(column("cmaximosgc")), 2);
    press(s->grp(), MaintenanceGroup::Save);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join(u'|').toStdString();
    // Stored as entered on each page, and shown again so when the line is read back.
    const std::pair<const char*, const char*> entered[] = {
        {"nplamaxfin", "360"}, {"nnumcreaut", "360"}, {"cestadoact", "S"},
        {"cestadoren", "S"},   {"cmaximosgc", "L"},   {"nmontomaxi", "360"},
    };
    for (const auto& [c, v] : entered) {
        SCOPED_TRACE(c);
        const Value got = stored(c);
        if (got.isNumeric()) EXPECT_EQ(got.toDecimal(), Decimal::fromString(QString::fromLatin1(v)));
        else EXPECT_EQ(got.toString().trimmed(), QString::fromLatin1(v));
    }
    press(s->grp(), MaintenanceGroup::Last);
    press(s->grp(), MaintenanceGroup::First);
    const LineView back = s->view();
    EXPECT_FALSE(back.text(QStringLiteral("ccodmoneda")).isEmpty());
    EXPECT_EQ(back.text(QStringLiteral("ccodmoneda")), stored("ccodmoneda").toString().trimmed());
    EXPECT_EQ(back.text(QStringLiteral("cmaximosgc")), QStringLiteral("L"));
    EXPECT_EQ(back.text(QStringLiteral("cestadoren")), QStringLiteral("S"));
    EXPECT_EQ(stored("cdetalleli"), Value("Vivienda"));
    EXPECT_EQ(stored("cprefijoli"), Value("VIVI"));
    EXPECT_EQ(stored("nconsecope").toInt(), 40);       // inherited from the parameters
    EXPECT_EQ(stored("ccuentinte").toString().toStdString(), "1-101-01-01");
    EXPECT_EQ(stored("cgenasicon"), Value("S"));
    EXPECT_EQ(s->titleLabel()->text(), QStringLiteral("0000000015 - Vivienda"));
    EXPECT_FALSE(s->form().widget(QStringLiteral("TxtcDetalleLi"))->isEnabled());
}

// A new line as a user enters it, page by page: the tab clicked, boxes typed and left
// with Tab (the next box of the page has the focus then), ticks by the space bar, options
// by a click, lists by the arrow keys; saved with the save button, then found with the
// search of a screen opened again. Every column entered is stored and shown as entered.
TEST_P(CrfplineasTest, ANewLineEnteredOnEveryPageIsStoredAndReadBackAsEntered) {
    for (const char* sql :
         {"UPDATE coparametr SET cmodctacon = 'S'",   // the lines keep accounts of their own
          "INSERT INTO cocatalogo (ccuentacon, ccodmoneda, cdescripci, cauxiliarc) VALUES ('1-101-01-01', '001', 'Intereses', 'S'),"
          " ('1-101-01-02', '001', 'Mora', 'S'), ('1-101-01-03', '001', 'Cuentas por cobrar', 'S'),"
          " ('1-101-01-04', '001', 'Documentos', 'S'), ('1-101-01-05', '001', 'Cuentas por pagar', 'S')",
          // The accounts a new line starts with, but the arrears account the user types.
          "UPDATE crparametr SET cmodcalcin = 'CN', ccuentinte = '1-101-01-01', ccuentmora = '', ccuentacxc = '1-101-01-03',"
          " ccuentadxc = '1-101-01-04', ccuentacxp = '1-101-01-05'",
          "INSERT INTO cpprovedor (ccodprovee, ccompania, cligacredi) VALUES ('P1', 'Ferretería', 'S'), ('P2', 'Librería', 'S')",
          "INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cacumcuota) VALUES ('0003', 'Compromiso', 'N')"})
        exec(QString::fromUtf8(sql));
    // The installation whose page "Derechos" has instalment variants and their date.
    globalsForUpdate().velnor.pcodigocliente = QStringLiteral("0362");

    enum How { Type, Tabbed, Tick, Choose, Pick };
    struct Step {
        How how;
        const char* column;
        const char* keys;     // typed; the option's number; the Down presses
        const char* stored;   // as stored and shown again
        const char* shown = nullptr;   // a list's text once read back
    };
    struct Page {
        const char* tab;
        std::vector<Step> steps;
    };
    const Page pages[] = {
        {"Generales",
         {{Type, "ccodigolin", "15", "0000000015"},
          {Tabbed, "cdetalleli", "Vivienda", "Vivienda"},
          {Tabbed, "cprefijoli", "vivi", "VIVI"},
          {Tabbed, "ccomentali", "Casa propia", "Casa propia"},
          {Tick, "cmodiplazo", nullptr, "S"}}},
        {"Parámetros Varios",
         {{Type, "nplamaxfin", "360", "360"},
          {Tabbed, "nplaminfin", "12", "12"},
          {Tabbed, "nretiroefe", "", "0"},   // not above the maximum amount, not yet entered
          {Tabbed, "nnumcreaut", "3", "3"},
          {Tabbed, "nnumsolaut", "4", "4"},
          {Tabbed, "nvigensoli", "30", "30"},
          {Type, "nfiadorlin", "1", "1"},
          {Tabbed, "nfiadormax", "3", "3"},
          {Pick, "ccodmoneda", "1", "001", "Moneda local"},
          {Tick, "crestapega", nullptr, "S"}}},
        {"Liquidaciones y Cuentas Contables",
         {{Choose, "cestadoact", "3", "A"},
          {Choose, "cestadoren", "2", "N"},
          {Choose, "cestadoliq", "1", "S"},
          {Tick, "comiteliqu", nullptr, "S"},
          {Type, "ccuentmora", "1-101-01-02", "1-101-01-02"}}},
        {"Derechos",
         {{Tick, "ccuoperint", nullptr, "S"},
          {Tick, "cdeficuota", nullptr, "S"},
          {Type, "dfechadife", "05/01/2026", "2026-01-05"}}},
        {"Convenios y Proveedores",
         {{Choose, "ctipoconve", "3", "3"},
          {Pick, "ccodprovee", "2", "P2", "Librería"},   // by name: Ferretería, Librería
          {Pick, "ccoddeduc1", "1", "0003", "Compromiso"},
          {Type, "ncuotasatr", "-3", "3"}}},   // made positive
        {"Sobre Disponibles y Otros",
         {{Type, "nmontomini", "1000", "1000"},
          {Tabbed, "nmontomaxi", "500000", "500000"},
          {Choose, "cmaximosgc", "2", "L"},
          {Tick, "cmodicuota", nullptr, "S"}}},
    };

    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    auto control = [&s](const char* c) { return s->form().widget(schema::credit::lineColumn(QString::fromLatin1(c))->control()); };
    press(s->grp(), MaintenanceGroup::New);
    for (const Page& page : pages) {
        SCOPED_TRACE(page.tab);
        clickTab(s->pages(), QString::fromUtf8(page.tab));
        for (const Step& step : page.steps) {
            SCOPED_TRACE(step.column);
            QWidget* box = control(step.column);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isVisible() && box->isEnabled());
            if (step.how == Choose) {
                clickOption(qobject_cast<optiongroupqx*>(box), QByteArray(step.keys).toInt());
                continue;
            }
            if (step.how == Type) type(box, QString(), false);   // into the box, its text selected and erased
            else if (step.how != Tabbed) box->setFocus(Qt::OtherFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), box)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
            if (step.how == Tick) pressOnFocus(Qt::Key_Space);
            else if (step.how == Pick)
                for (int i = QByteArray(step.keys).toInt(); i > 0; --i) pressOnFocus(Qt::Key_Down);
            else {
                typeOnFocus(QString::fromUtf8(step.keys));
                pressOnFocus(Qt::Key_Tab);
            }
        }
    }
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    press(s->grp(), MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join(u'|').toStdString();

    // A value as stored or shown against what was entered.
    auto same = [](const Value& got, const char* expected) {
        const QString e = QString::fromUtf8(expected);
        if (got.isNumeric()) return got.toDecimal() == Decimal::fromString(e);
        if (QDate::fromString(e, Qt::ISODate).isValid()) return got.toDate() == QDate::fromString(e, Qt::ISODate);
        return got.toString().trimmed() == e;
    };
    closeAllScreens();
    s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    search(s->grp(), 0);
    ASSERT_EQ(s->titleLabel()->text(), QStringLiteral("0000000015 - Vivienda"));
    for (const Page& page : pages)
        for (const Step& step : page.steps) {
            SCOPED_TRACE(step.column);
            const Value kept = stored(step.column);
            EXPECT_TRUE(same(kept, step.stored)) << kept.toString().toStdString();
            const Value shown = s->form().value(QString::fromLatin1(step.column));
            EXPECT_TRUE(same(shown, step.stored)) << shown.toString().toStdString();
            if (step.shown) {
                EXPECT_EQ(qobject_cast<QComboBox*>(control(step.column))->currentText(), QString::fromUtf8(step.shown));
            }
        }
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

// Two workstations save new lines with one prefix on PostgreSQL: the other has claimed it
// and written its line but not committed when the screen saves, so the box's check passed;
// the screen's save waits for the other's commit, then refuses the prefix and writes
// nothing, and the line is saved once the user gives another prefix.
TEST_P(CrfplineasTest, TwoWorkstationsSavingOnePrefixTheScreenWaitsAndIsRefused) {
    if (!conn().isPostgres()) GTEST_SKIP() << "row locks across connections";
    // The interest mode a new line takes from the credit parameters.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET cmodcalcin = 'CN'")));
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    press(s->grp(), MaintenanceGroup::New);
    type(s->form().widget(QStringLiteral("TxtcCodigoLin")), QStringLiteral("20"));
    type(s->form().widget(QStringLiteral("TxtcDetalleLi")), QStringLiteral("Consumo"));
    type(s->form().widget(QStringLiteral("TxtcPrefijoLi")), QStringLiteral("nuev"));
    fillLineRequired(s->form());
    ASSERT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();

    std::atomic<bool> claimed = false;
    std::atomic<bool> committing = false;
    line::PrefixProblem first;
    bool inserted = false;
    std::thread workstation([&] {
        Transaction t(*other);
        first = line::claimPrefix(*other, QStringLiteral("NUEV"), QStringLiteral("0000000030"));
        inserted = first.ok() && other->exec(QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli)"
                                                            " VALUES ('0000000030', 'Otra', 'NUEV')"));
        claimed = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        committing = true;
        t.commit();
    });
    while (!claimed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    press(s->grp(), MaintenanceGroup::Save);
    const bool waited = committing;
    workstation.join();
    ASSERT_TRUE(first.ok() && inserted) << first.message.toStdString();
    EXPECT_TRUE(waited) << "the save finished before the other workstation committed";
    ASSERT_EQ(dialogs.texts(), QStringList{line::kPrefixOtherLine});
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del Sistema"));
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM crcodlinea WHERE cprefijoli = 'NUEV'")).toInt(), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM crcodlinea WHERE ccodigolin = '0000000020'")).toInt(), 0);

    // Still open for the user: another prefix, and the line is saved.
    dialogs.clear();
    type(s->form().widget(QStringLiteral("TxtcPrefijoLi")), QStringLiteral("cons"));
    press(s->grp(), MaintenanceGroup::Save);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cprefijoli FROM crcodlinea WHERE ccodigolin = '0000000020'")), Value("CONS"));
}

TEST_P(CrfplineasTest, DeleteRefusedWhileALoanNamesTheLineAndListingAsks) {
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli) VALUES ('0000000015', 'Vivienda')")));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crhprestam (cnumoperac, ccodigolin, dpercierre) VALUES ('VIVI1',"
                                           " '0000000015', ?)"),
                            {QDateTime(QDate(2025, 12, 31), QTime())}));
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    dialogs.answer(Dialogs::Yes);   // the group's delete question
    press(s->grp(), MaintenanceGroup::Delete);
    EXPECT_TRUE(dialogs.anyContains(line::kDeleteRefused)) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("cdetalleli"), Value("Vivienda"));

    dialogs.clear();
    press(s->grp(), MaintenanceGroup::Print);   // Enter at the question: No, the full listing
    ASSERT_GE(dialogs.count(), 1);
    EXPECT_EQ(dialogs.shown()[0].message.text, line::kListingQuestion);
    ASSERT_EQ(reports.layouts, QStringList{line::kFullLayout});
    EXPECT_TRUE(reports.texts[0].contains(QStringLiteral("0000000015 Vivienda")));
}

// The look-up lists are read when the screen opens and closed with it; the suppliers and
// agreement products are those the lines may take.
TEST_P(CrfplineasTest, ListsReadAtOpeningAndClosedWithTheScreen) {
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cpprovedor (ccodprovee, ccompania, cligacredi) VALUES"
                                           " ('P1', 'Ferretería', 'S'), ('P2', 'Otro', 'N')")));
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    DataSession& shared = DataSession::shared();
    ASSERT_TRUE(shared.has(QStringLiteral("cur_proveedores")));
    const Cursor& suppliers = shared.cursor(QStringLiteral("cur_proveedores"));
    ASSERT_EQ(suppliers.rowCount(), 1);
    EXPECT_EQ(suppliers.value(0, QStringLiteral("ccodprovee")), Value("P1"));
    EXPECT_EQ(shared.cursor(QStringLiteral("curderechos0401")).rowCount(), 10);
    EXPECT_TRUE(dialogs.empty());
    closeAllScreens();
    for (const char* c : {"cur_proveedores", "curderechos0401", "CurLiqui0401", "curBeneficios"})
        EXPECT_FALSE(shared.has(QString::fromLatin1(c))) << c;
}

// The search shows the lines by code and description; the accepted line is read and shown
// locked, and leaving the search without a choice keeps the line shown.
TEST_P(CrfplineasTest, SearchLoadsTheChosenLineAndCancelKeepsTheShownOne) {
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli) VALUES ('0000000015', 'Vivienda'),"
                                           " ('0000000020', 'Consumo')")));
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->titleLabel()->text(), QStringLiteral("0000000015 - Vivienda"));
    const SearchSeen seen = search(s->grp(), 1);
    EXPECT_EQ(seen.title, QStringLiteral("Búsqueda Líneas de Crédito"));
    EXPECT_EQ(seen.headers.mid(0, 2), QStringList({"Código", "Detalle de la Línea"}));
    EXPECT_EQ(seen.widths.mid(0, 2), QList<int>({195, 300}));
    EXPECT_EQ(s->titleLabel()->text(), QStringLiteral("0000000020 - Consumo"));
    EXPECT_EQ(s->form().value(QStringLiteral("cdetalleli")), Value("Consumo"));
    EXPECT_FALSE(s->form().widget(QStringLiteral("TxtcDetalleLi"))->isEnabled());

    search(s->grp(), -1);
    EXPECT_EQ(s->titleLabel()->text(), QStringLiteral("0000000020 - Consumo"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

// Code columns choose from the lists read at opening, showing descriptions: the fund source
// from the line's own sources after "000", the liquidation line from the other lines; a
// source picked with the keys is stored. Whole-number columns take no decimals.
TEST_P(CrfplineasTest, CodeColumnsAreListsOfTheLineAndWholeNumbersHaveNoDecimals) {
    for (const char* sql :
         {"INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('01', 'Colones')",
          "INSERT INTO crfuenrecu (ccodifuent, cdetafuent) VALUES ('001', 'Banco'), ('002', 'Propios'), ('003', 'Ajena')",
          "INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodmoneda, ccodifuent, cprefijoli, nplamaxfin, nnumcreaut,"
          " nnumsolaut, nmontomaxi) VALUES ('0000000015', 'Vivienda', '01', '', 'VIVI', 360, 1, 1, 1000),"
          " ('0000000020', 'Consumo', '01', '000', 'CONS', 360, 1, 1, 1000)",
          "INSERT INTO crrecuxlin (ccodigolin, ccodifuent) VALUES ('0000000015', '002'), ('0000000015', '001'),"
          " ('0000000020', '003')"})
        ASSERT_TRUE(conn().exec(QString::fromLatin1(sql))) << sql;
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    auto* funds = s->form().get<cmbingrsql>(QStringLiteral("cboccodifuent"));
    auto* currency = s->form().get<cmbingrsql>(QStringLiteral("cboccodmoneda"));
    auto* liquidation = s->form().get<cmbingrsql>(QStringLiteral("cboclineliqui"));
    ASSERT_TRUE(funds && currency && liquidation);
    QStringList items;
    for (int i = 0; i < funds->count(); ++i) items << funds->itemText(i);
    EXPECT_EQ(items, QStringList({"000-No hay Fuente de Recursos definida", "001-Banco", "002-Propios"}));
    EXPECT_EQ(funds->currentText(), QStringLiteral("000-No hay Fuente de Recursos definida"));   // empty shows "000"
    EXPECT_EQ(currency->currentText(), QStringLiteral("Colones"));
    ASSERT_EQ(liquidation->count(), 1);
    EXPECT_EQ(liquidation->itemText(0), QStringLiteral("Consumo"));

    auto* priority = s->form().get<txtdetalle>(QStringLiteral("TxtnPerioRevi"));
    ASSERT_NE(priority, nullptr);
    EXPECT_FALSE(priority->entryMask().contains(u'.')) << priority->entryMask().toStdString();

    // The currency and the fund source of a line stay as they are once it exists.
    press(s->grp(), MaintenanceGroup::Modify);
    EXPECT_FALSE(funds->isEnabled());
    EXPECT_FALSE(currency->isEnabled());
    press(s->grp(), MaintenanceGroup::Save);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("ccodifuent").toString().trimmed().toStdString(), "000");
    EXPECT_EQ(stored("ccodmoneda").toString().trimmed().toStdString(), "01");
}

// Account boxes show the stored accounts' descriptions; an account left in a box must be a
// posting account of the line's currency, else the box says so and is emptied.
TEST_P(CrfplineasTest, AccountBoxesShowDescriptionsAndRefuseHeaderOrForeignAccounts) {
    for (const char* sql :
         {"INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('01', 'Colones'), ('02', 'Dólares')",
          "INSERT INTO cocatalogo (ccuentacon, ccodmoneda, cdescripci, cauxiliarc) VALUES"
          " ('1-101-01-01', '01', 'Intereses', 'S'), ('1-101-01-02', '01', 'Mora', 'S'),"
          " ('1-101-00-00', '01', '', 'N'), ('1-101-01-03', '02', 'Otra moneda', 'S')",
          "INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodmoneda, ccuentinte) VALUES"
          " ('0000000015', 'Vivienda', '01', '1-101-01-01')",
          // The lines keep accounts of their own.
          "UPDATE coparametr SET cmodctacon = 'S'"})
        ASSERT_TRUE(conn().exec(QString::fromLatin1(sql))) << sql;
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    auto description = [s](const char* column) {
        auto* d = s->findChild<QLineEdit*>(QStringLiteral("txtdes") + QString::fromLatin1(column));
        return d ? d->text().trimmed() : QStringLiteral("<no box>");
    };
    EXPECT_EQ(description("ccuentinte"), QStringLiteral("Intereses"));

    press(s->grp(), MaintenanceGroup::Modify);
    struct Case {
        const char* typed;
        QStringList messages;
        const char* kept;
        const char* shown;
    };
    const Case cases[] = {
        {"1-101-01-02", {}, "1-101-01-02", "Mora"},
        {"1-101-00-00", {"Solamente se aceptan cuentas de auxiliar", line::kAccountNotFound}, "", ""},   // header
        {"1-101-01-03", {line::kAccountNotFound}, "", ""},                                              // other currency
        {"9-999-99-99", {line::kAccountNotFound}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        activate(s);          // back from the last search
        ModalScript script;   // a refused account opens the search: closed without a choice
        script.onModal<QDialog>([](QDialog* look) { look->reject(); });
        type(s->form().widget(QStringLiteral("txtccuentmora")), QString::fromLatin1(c.typed));
        EXPECT_EQ(dialogs.texts(), c.messages);
        EXPECT_EQ(s->form().value(QStringLiteral("ccuentmora")).toString().trimmed(), QString::fromLatin1(c.kept));
        EXPECT_EQ(description("ccuentmora"), QString::fromLatin1(c.shown));
    }
}

// A line saved with blank ledger accounts, from page 1: the refusal names the blank
// accounts and brings their page to the front with the focus in the first of them.
TEST_P(CrfplineasTest, BlankAccountsRefusalShowsTheirPageAndNamesThem) {
    for (const char* sql :
         {"INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('01', 'Colones')",
          "INSERT INTO cocatalogo (ccuentacon, ccodmoneda, cdescripci, cauxiliarc) VALUES ('1-101-01-01', '01', 'Intereses', 'S')",
          "INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli, ccodmoneda, cmodalidad, nplamaxfin, nnumcreaut, nnumsolaut,"
          " nmontomaxi, cestadoact, cestadoren, cestadoliq, cmaximosgc, cbasecance, cbascancre, cformapago, cintevenci,"
          " ccuentinte, ccuentacxc, ccuentadxc) VALUES ('0000000015', 'Vivienda', 'VIVI', '01', 'N', 360, 1, 1, 1000, 'S', 'N', 'N',"
          " 'C', 'P', 'P', 'V', 'S', '1-101-01-01', '1-101-01-01', '1-101-01-01')",
          "UPDATE coparametr SET cmodctacon = 'S'"})
        ASSERT_TRUE(conn().exec(QString::fromLatin1(sql))) << sql;
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    press(s->grp(), MaintenanceGroup::Modify);
    clickTab(s->pages(), QStringLiteral("Generales"));
    dialogs.clear();
    press(s->grp(), MaintenanceGroup::Save);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Cuentas de Contabilidad no pueden quedar en blanco\n"
                                                          "Cuentas en blanco: Intereses Moratorios, Cuentas por Pagar\n") +
                                           line::kInconsistent});
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
    QWidget* arrears = s->form().widget(QStringLiteral("txtccuentmora"));
    ASSERT_NE(arrears, nullptr);
    EXPECT_TRUE(s->pages()->currentWidget()->isAncestorOf(arrears));
    if (QApplication::focusWidget()) EXPECT_TRUE(QApplication::focusWidget() == arrears || arrears->isAncestorOf(QApplication::focusWidget()));
}

// The payment-day box of page 6 is there only under the daily closing of the parameters.
TEST_P(CrfplineasTest, PaymentDayShownOnlyUnderTheDailyClosing) {
    for (const char* flag : {"N", "S"}) {
        SCOPED_TRACE(flag);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET cfechaflex = ?"), {QString::fromLatin1(flag)}));
        auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
        ASSERT_NE(s, nullptr);
        QWidget* box = s->form().widget(QStringLiteral("ckbcfechaflex"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(!box->isHidden(), *flag == 'S');   // page 6 is not the current tab
        closeAllScreens();
    }
}

// New, then Save at once with the focus still in the empty code box: the box's refusal is
// the one message and the click does not run the save. The currency list starts with no
// choice. A save refusal that names a box of another page brings that page to the front
// with the focus in the box.
TEST_P(CrfplineasTest, NewThenSaveShowsOneMessageAndARefusalShowsTheBoxsPage) {
    exec(QStringLiteral("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('01', 'Colones')"));
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    auto column = [s](const char* c) { return s->form().widget(schema::credit::lineColumn(QString::fromLatin1(c))->control()); };
    QWidget* code = s->form().widget(QStringLiteral("TxtcCodigoLin"));
    auto* currency = qobject_cast<cmbingrsql*>(column("ccodmoneda"));
    ASSERT_NE(currency, nullptr);
    press(s->grp(), MaintenanceGroup::New);
    EXPECT_EQ(currency->currentIndex(), -1);
    EXPECT_EQ(currency->currentText(), QString());
    EXPECT_GT(currency->count(), 0);
    code->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (!code->hasFocus()) GTEST_SKIP() << "the platform gives no window the focus";
    dialogs.clear();
    press(s->grp(), MaintenanceGroup::Save);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Código de línea no puede quedar en blanco")});
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM crcodlinea")).toInt(), 0);

    // Everything the save asks for but the currency, typed on page 1 and left there.
    dialogs.clear();
    type(code, QStringLiteral("15"));
    type(s->form().widget(QStringLiteral("TxtcDetalleLi")), QStringLiteral("Vivienda"));
    type(s->form().widget(QStringLiteral("TxtcPrefijoLi")), QStringLiteral("vivi"));
    for (const char* c : {"nplamaxfin", "nnumcreaut", "nnumsolaut", "nmontomaxi"}) type(column(c), QStringLiteral("360"));
    chooseLineStatuses(s->form());
    clickTab(s->pages(), QStringLiteral("Generales"));
    type(s->form().widget(QStringLiteral("TxtcDetalleLi")), QStringLiteral("Vivienda"), /*leave=*/false);
    ASSERT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    ASSERT_FALSE(currency->isVisible());
    press(s->grp(), MaintenanceGroup::Save);
    ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.texts().front().split(u'\n').contains(line::kNoCurrency)) << dialogs.texts().front().toStdString();
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    EXPECT_TRUE(currency->isVisible());
    EXPECT_TRUE(s->pages()->currentWidget()->isAncestorOf(currency));
    EXPECT_EQ(QApplication::focusWidget(), currency);
}

// A new line given only what page 1 asks first (code, description, prefix) and saved:
// one box names everything else the line still lacks, on whichever page it lies, and
// brings the first of those boxes that the rules point at to the front.
TEST_P(CrfplineasTest, ARefusedSaveNamesEveryMissingValueInOneBox) {
    exec(QStringLiteral("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('01', 'Colones')"));
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    press(s->grp(), MaintenanceGroup::New);
    QWidget* code = s->form().widget(QStringLiteral("TxtcCodigoLin"));
    code->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (!code->hasFocus()) GTEST_SKIP() << "the platform gives no window the focus";
    type(code, QStringLiteral("15"));
    type(s->form().widget(QStringLiteral("TxtcDetalleLi")), QStringLiteral("Vivienda"));
    type(s->form().widget(QStringLiteral("TxtcPrefijoLi")), QStringLiteral("vivi"));
    dialogs.clear();
    press(s->grp(), MaintenanceGroup::Save);
    QApplication::processEvents();
    ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join(u'|').toStdString();
    const QStringList lines = dialogs.texts().front().split(u'\n');
    for (const QString& expected :
         {QStringLiteral("Plazo en días máximo aceptado a financiar no puede ser menor o igual a cero"),
          QStringLiteral("Número máximo de créditos permitidos por persona no puede ser menor o igual a cero"),
          QStringLiteral("Monto máximo a prestar no puede ser menor o igual a cero"), line::kNoCurrency})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.back(), line::kInconsistent);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM crcodlinea")).toInt(), 0);
}

VELNOR_DB_TEST_SUITE(CrfplineasTest);

}  // namespace
