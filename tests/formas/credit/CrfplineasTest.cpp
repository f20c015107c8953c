// The credit-line screen: it opens from the menu with one control per column of its list
// in six pages, a new line typed with the keys is saved and shown again, the delete check
// refuses with its message, and the listing asks which layout.
#include "CreditFixture.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "db/DataSession.h"
#include "formas/credit/LineChecks.h"
#include "formas/credit/LineListing.h"
#include "formas/credit/LineLookups.h"
#include "formas/credit/crfplineas.h"

#include <QTabBar>
#include <QTabWidget>

namespace {

using credittest::CreditScreenTest;

class CrfplineasTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights(QStringLiteral("ANA"), QStringLiteral("0502001"), {1, 2, 3, 4, 5});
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
    for (const auto* c : s->columnList().listed())
        if (!c->control().isEmpty()) EXPECT_NE(s->form().widget(c->control()), nullptr) << c->def.name.toStdString();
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
    ScreenHost::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
        ScreenHost::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

VELNOR_DB_TEST_SUITE(CrfplineasTest);

}  // namespace
