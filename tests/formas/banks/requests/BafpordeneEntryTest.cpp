// Entering and modifying payment requests on the screen opened from the menu, with real
// keys: New opens a request on the default bank with its number and the bank line; the
// amount box writes the bank line; the lines are typed in the grid (line 1 locked, a line
// added with the difference, the line check refusing, Ctrl+Delete renumbering, one side
// per line, the distribution asked until a set is named and a set by amounts making the
// line's amount); Save writes it through the request save; Modify changes the bank line
// found by account and previous amount. Then the foreign-currency grid with client 0307's
// rates, and the link box.
#include "Keys.h"
#include "ScreenTestHelpers.h"
#include "ModalScript.h"
#include "RequestsFixture.h"
#include "Screenshots.h"

#include "CashInvariants.h"
#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "formas/banks/lines/BankLinesPanel.h"
#include "formas/banks/requests/bafpordene.h"
#include "schema/ColumnUpgrade.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

class BafpordeneEntryTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE bactasbanc SET ctipmovdef = 'C'");
        exec("UPDATE cocatalogo SET cpresupue = 'S' WHERE ccuentacon = '5-501-01'");
        exec("UPDATE cocatalogo SET crangocont = 'A01' WHERE ccuentacon LIKE '1-101-%'");
        exec("UPDATE cocatalogo SET crangocont = 'C01' WHERE ccuentacon = '5-501-01'");
        exec("UPDATE cocatalogo SET crangocont = 'P01' WHERE ccuentacon = '5-501-02'");
    }
    void TearDown() override {
        closeAllScreens();
        RequestsTest::TearDown();
    }
    bafpordene* open() {
        s = openFromMenu<bafpordene>(QStringLiteral("bafpordene"));
        EXPECT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
        if (s) {
            activateWindow(s);
            // The distribution dialog: counted, and naming the set `nextSet` holds.
            s->linesPanel()->setDialogs({[this](const QString&, const Decimal&) {
                                             ++distributions;
                                             return std::exchange(nextSet, QString());
                                         },
                                         {}});
            s->linesPanel()->setAccountSearch([this](int row) -> std::optional<QString> {
                searches << row;
                return std::nullopt;
            });
        }
        return s;
    }
    void press(int button) {
        QPushButton* b = s->grp()->button(button);
        ASSERT_TRUE(b->isEnabled()) << button;
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        QCoreApplication::processEvents();
    }
    // Types into a box of the header, then leaves it with Tab.
    void typeInto(const char* box, const QString& text) {
        QWidget* w = s->findChild<QWidget*>(QString::fromLatin1(box));
        w->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
        if (auto* t = w->findChild<QLineEdit*>()) t->selectAll();
        typeOnFocus(text);
        pressOnFocus(Qt::Key_Tab);
    }
    BankLinesGrid* grid() { return s->linesPanel()->grid(); }
    void click(int row, const char* field) {
        BankLinesGrid* g = grid();
        const QModelIndex i = g->rows()->index(row, g->columnOf(QString::fromLatin1(field)));
        ASSERT_TRUE(i.isValid()) << field;
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
        pressOnFocus(k, m);
        QCoreApplication::processEvents();
    }
    Decimal at(int row, const char* field) { return s->lines().value(row, QString::fromLatin1(field)).toDecimal(); }
    QString text(int row, const char* field) { return s->lines().value(row, QString::fromLatin1(field)).toString().trimmed(); }
    // A distribution set in the screen's session, as the dialog leaves it.
    void distributionSet(const QString& name, int kind, std::initializer_list<std::pair<const char*, const char*>> shares) {
        Cursor& c = s->session().cursor(name);
        c.reset({QStringLiteral("ccuentadis"), QStringLiteral("cdescripci"), QStringLiteral("ntipodistr"), QStringLiteral("nporcentaj")});
        for (const auto& [account, share] : shares)
            c.appendNamed({{QStringLiteral("ccuentadis"), QString::fromLatin1(account)}, {QStringLiteral("cdescripci"), QStringLiteral("Centro")},
                           {QStringLiteral("ntipodistr"), qint64(kind)}, {QStringLiteral("nporcentaj"), dec(share)}});
    }

    bafpordene* s = nullptr;
    int distributions = 0;
    QString nextSet;
    QList<int> searches;
};

TEST_P(BafpordeneEntryTest, NewRequestTypedWithKeysThenModified) {
    ASSERT_TRUE(open());
    press(MaintenanceGroup::New);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    EXPECT_EQ(s->findChild<txttexcarc*>("TxtDocumen")->value(), "25");
    EXPECT_EQ(s->findChild<optiongroupqx*>("Opgtipsolic")->value(), 1);
    ASSERT_EQ(s->lines().rowCount(), 1);
    EXPECT_EQ(text(0, "ccuentacon"), "110101");
    EXPECT_TRUE(grid()->isLocal());

    // The amount box writes line 1's credit.
    typeInto("TxtMonMovi", QStringLiteral("1000"));
    EXPECT_EQ(at(0, "nmontohabe"), dec("1000"));
    typeInto("TxtNomBene", QStringLiteral("juan perez"));
    s->findChild<QPlainTextEdit*>("EdtDesMovi")->setFocus();
    typeOnFocus(QStringLiteral("Pago de servicios"));

    // Line 1's account and amounts are not typed.
    EXPECT_FALSE(grid()->cellEditable(0, QStringLiteral("ccuentacon")));
    EXPECT_FALSE(grid()->cellEditable(0, QStringLiteral("nmontohabe")));
    EXPECT_TRUE(grid()->cellEditable(0, QStringLiteral("cdetalleli")));
    click(0, "nmontohabe");
    typeOnFocus(QStringLiteral("5"));
    EXPECT_EQ(at(0, "nmontohabe"), dec("1000"));

    // Enter in the last line's detail adds a line with the difference, the detail copied.
    click(0, "cdetalleli");
    typeOnFocus(QStringLiteral("Pago"));
    key(Qt::Key_Return);   // writes the detail and adds the line
    ASSERT_EQ(s->lines().rowCount(), 2);
    EXPECT_EQ(at(1, "nmontodebe"), dec("1000"));
    EXPECT_EQ(text(1, "cdetalleli"), "Pago");
    // Its account with the first key on the cell; Enter looks it up, the dialog is asked.
    typeOnFocus(QStringLiteral("550102"));
    key(Qt::Key_Return);
    EXPECT_EQ(text(1, "ccuentacon"), "550102") << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    EXPECT_EQ(text(1, "cdescripci"), "Gastos B");
    EXPECT_EQ(distributions, 1);
    // A debit typed over: the credit stays 0; not distributed, the dialog is asked again.
    click(1, "nmontodebe");
    typeOnFocus(QStringLiteral("600"));
    key(Qt::Key_Tab);
    EXPECT_EQ(at(1, "nmontodebe"), dec("600"));
    EXPECT_EQ(at(1, "nmontohabe"), Decimal());
    EXPECT_EQ(distributions, 2);
    // Insert on the account cell adds a line with the difference.
    click(1, "ccuentacon");
    key(Qt::Key_Insert);
    ASSERT_EQ(s->lines().rowCount(), 3);
    EXPECT_EQ(at(2, "nmontodebe"), dec("400"));
    EXPECT_EQ(s->lines().value(2, QStringLiteral("nnumelinea")).toInt(), 3);
    // Enter in its empty account cell opens the chart search; a line without account
    // refuses the next one.
    click(2, "ccuentacon");
    key(Qt::Key_Return);
    EXPECT_EQ(searches, QList<int>{2});
    dialogs.clear();
    key(Qt::Key_Insert);
    EXPECT_EQ(s->lines().rowCount(), 3);
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("Error al ingresar Detalles en el Movimiento"))) << dialogs.texts().join('|').toStdString();
    // A set by amounts (300 and 200) makes the line's amount 500; the set named, the dialog
    // is not asked again.
    distributionSet(QStringLiteral("DIST1"), 2, {{"5-501-02", "300"}, {"5-501-03", "200"}});
    nextSet = QStringLiteral("DIST1");
    click(2, "ccuentacon");
    typeOnFocus(QStringLiteral("550101"));
    key(Qt::Key_Return);
    EXPECT_EQ(distributions, 3);
    EXPECT_EQ(text(2, "cnombrcurs"), "DIST1");
    EXPECT_EQ(at(2, "nmontodebe"), dec("500"));
    click(2, "nmontodebe");
    key(Qt::Key_Tab);
    EXPECT_EQ(distributions, 3);
    // The bank line follows the amount box.
    typeInto("TxtMonMovi", QStringLiteral("1100"));
    EXPECT_EQ(at(0, "nmontohabe"), dec("1100"));
    EXPECT_TRUE(s->m_totals.balanced());
    EXPECT_TRUE(s->findChild<txtdetalle*>("TxtDifSald")->styleSheet().contains(QStringLiteral("#008080"))) << "teal when balanced";

    // Ctrl+Delete on line 2 of four renumbers the others.
    click(2, "ccuentacon");
    key(Qt::Key_Insert);
    ASSERT_EQ(s->lines().rowCount(), 4);
    click(1, "ccuentacon");
    key(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(s->lines().rowCount(), 3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(s->lines().value(r, QStringLiteral("nnumelinea")).toInt(), r + 1);
    EXPECT_EQ(text(1, "cnombrcurs"), "DIST1");
    // The last line gets its account and the 600.
    click(2, "ccuentacon");
    typeOnFocus(QStringLiteral("550102"));
    key(Qt::Key_Return);
    typeOnFocus(QStringLiteral("600"));
    key(Qt::Key_Tab);
    EXPECT_EQ(searches, QList<int>{2});
    saveScreenshot(s, QStringLiteral("bafpordene_new"));

    dialogs.clear();
    press(MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(request("nmontomovi", "1", "ORD", 25).toDouble(), 1100.0);
    EXPECT_EQ(request("cbenefbanc", "1", "ORD", 25), "JUAN PEREZ");
    EXPECT_EQ(request("cdescripc1", "1", "ORD", 25), "Pago de servicios");
    EXPECT_EQ(number("SELECT nconseorde FROM bactasbanc WHERE cctabancar = '1'"), 26);
    Cursor l;
    ASSERT_TRUE(conn().exec("SELECT ccuentacon, ctipomovim, nmontomovi FROM badetadocu WHERE nnumdocume = 25"
                            " ORDER BY ctipomovim, ccuentacon, nmontomovi",
                            {}, &l));
    ASSERT_EQ(l.rowCount(), 4);
    EXPECT_EQ(l.value(0, 0).toString(), "1-101-01");
    EXPECT_EQ(l.value(1, 2).toDecimal(), dec("300"));
    EXPECT_EQ(l.value(2, 2).toDecimal(), dec("600"));
    EXPECT_EQ(l.value(3, 0).toString(), "5-501-03");
    EXPECT_EQ(number("SELECT COUNT(*) FROM cocompromi WHERE ccuentacon = '5-501-01' AND nmontocomp = 500"), 1);
    EXPECT_EQ(s->lines().rowCount(), 4) << "the saved request shown again";
    EXPECT_CASH_INVARIANTS(conn());

    // Modify: the description back to its first part; the amount moves the bank line.
    press(MaintenanceGroup::Modify);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
    EXPECT_EQ(s->findChild<QPlainTextEdit*>("EdtDesMovi")->toPlainText(), "Pago de servicios");
    EXPECT_FALSE(s->findChild<QWidget*>("CboCtaBancaria")->isEnabled());
    int bankLine = -1;
    for (int r = 0; r < s->lines().rowCount(); ++r)
        if (text(r, "ccuentacon") == u"110101") bankLine = r;
    ASSERT_GE(bankLine, 0);
    typeInto("TxtMonMovi", QStringLiteral("1300"));
    EXPECT_EQ(at(bankLine, "nmontohabe"), dec("1300"));
    // A bank line changed by hand is no longer found: the lines stay.
    s->lines().replace(bankLine, QStringLiteral("nmontohabe"), dec("1299"));
    typeInto("TxtMonMovi", QStringLiteral("1250"));
    EXPECT_EQ(at(bankLine, "nmontohabe"), dec("1299"));
    s->lines().replace(bankLine, QStringLiteral("nmontohabe"), dec("1250"));
    // The 600 line becomes 750.
    for (int r = 0; r < s->lines().rowCount(); ++r)
        if (at(r, "nmontodebe") == dec("600")) s->lines().replace(r, QStringLiteral("nmontodebe"), dec("750"));
    s->linesPanel()->reload();
    dialogs.clear();
    press(MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(request("nmontomovi", "1", "ORD", 25).toDouble(), 1250.0);
    EXPECT_EQ(request("cusumodifi", "1", "ORD", 25), "ANA");
    EXPECT_EQ(number("SELECT nconseorde FROM bactasbanc WHERE cctabancar = '1'"), 26);
    EXPECT_EQ(number("SELECT COUNT(*) FROM cocompromi"), 1);
    EXPECT_CASH_INVARIANTS(conn());
}

// The amount box refuses a negative amount and keeps the focus; a refused save keeps the
// edit open with what was typed.
TEST_P(BafpordeneEntryTest, AmountBoxAndRefusedSave) {
    ASSERT_TRUE(open());
    press(MaintenanceGroup::New);
    auto* amount = s->findChild<txtdetalle*>("TxtMonMovi");
    amount->setValue(Decimal(-5));
    dialogs.clear();
    EXPECT_FALSE(s->amountLeft());
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.last().text, "El monto del movimiento debe ser mayor a cero");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Error");
    EXPECT_EQ(at(0, "nmontohabe"), Decimal());
    typeInto("TxtMonMovi", QStringLiteral("250"));
    dialogs.clear();
    press(MaintenanceGroup::Save);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    EXPECT_EQ(dialogs.texts(), QStringList{"Debe ingresar la Descripción del Movimiento"});
    EXPECT_EQ(amount->value(), dec("250"));
    EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu"), 0);
}

// The header's keyboard order takes the request's kind where it stands: Tab from the
// name reaches the kind's options, Tab from them the description.
TEST_P(BafpordeneEntryTest, TabTakesTheKindBetweenNameAndDescription) {
    ASSERT_TRUE(open());
    press(MaintenanceGroup::New);
    typeInto("TxtNomBene", QStringLiteral("juan perez"));
    QWidget* kind = QApplication::focusWidget();
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->parentWidget()->objectName(), "Opgtipsolic") << kind->objectName().toStdString();
    key(Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "EdtDesMovi");
}

// A database whose request table keeps a narrower beneficiary than the box takes (30
// characters here, the box 50): the name typed beyond it is refused naming the box by its
// caption, the edit stays open with what was typed and nothing is written.
TEST_P(BafpordeneEntryTest, ANameBeyondItsColumnNamesTheBox) {
    QString error;
    ASSERT_TRUE(schema::changeColumnTypes(conn(), QStringLiteral("baencadocu"), {QStringLiteral("cbenefbanc")}, QStringLiteral("VARCHAR(30)"),
                                          &error))
        << error.toStdString();
    ASSERT_TRUE(open());
    press(MaintenanceGroup::New);
    typeInto("TxtMonMovi", QStringLiteral("250"));
    typeInto("TxtNomBene", QStringLiteral("cooperativa de servicios del norte"));   // 34 characters
    s->findChild<QPlainTextEdit*>("EdtDesMovi")->setFocus();
    typeOnFocus(QStringLiteral("Pago de servicios"));
    click(0, "cdetalleli");
    key(Qt::Key_Return);   // a line with the difference
    typeOnFocus(QStringLiteral("550102"));
    key(Qt::Key_Return);
    ASSERT_EQ(s->lines().rowCount(), 2);
    dialogs.clear();
    press(MaintenanceGroup::Save);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    EXPECT_EQ(dialogs.texts(), QStringList{"No fue posible guardar la solicitud de pago.\n"
                                           "El campo \"Nombre\" admite a lo sumo 30 caracteres y el texto tiene 34."});
    EXPECT_EQ(s->findChild<txttexcarc*>("TxtNomBene")->value(), "COOPERATIVA DE SERVICIOS DEL NORTE");
    EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu"), 0);
    EXPECT_EQ(number("SELECT nconseorde FROM bactasbanc WHERE cctabancar = '1'"), 25);
}

// A foreign-currency account: the foreign grid with its rates; client 0307's range "C"
// takes the buying rate, range "P" the selling one.
TEST_P(BafpordeneEntryTest, ForeignGridRatesByRangeForClient0307) {
    setClient(QStringLiteral("030700"));
    exec("UPDATE bactasbanc SET ccodmoneda = '002' WHERE cctabancar = '2'");
    exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 540, 530)",
         {QDateTime(globals().vpbdfechahoy, QTime(0, 0))});
    ASSERT_TRUE(open());
    press(MaintenanceGroup::New);
    s->findChild<cmbingrsql*>("CboInstBancaria")->setValue(QStringLiteral("02"));
    ASSERT_TRUE(s->bankChanged(false));
    ASSERT_FALSE(grid()->isLocal());
    EXPECT_FALSE(grid()->cellEditable(0, QStringLiteral("ccuentacon")));
    typeInto("TxtMonMovi", QStringLiteral("100"));
    EXPECT_EQ(at(0, "nmontohabe"), dec("100"));
    EXPECT_EQ(at(0, "ntipocambi"), dec("530")) << "the bank's range A";
    click(0, "cdetalleli");
    typeOnFocus(QStringLiteral("Pago"));
    key(Qt::Key_Return);
    ASSERT_EQ(s->lines().rowCount(), 2);
    const struct { const char* account; const char* rate; } cases[] = {{"550101", "530"}, {"550102", "540"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        click(1, "ccuentacon");
        typeOnFocus(QString::fromLatin1(c.account));
        key(Qt::Key_Return);
        EXPECT_EQ(at(1, "ntipocambi"), dec(c.rate));
    }
    saveScreenshot(s, QStringLiteral("bafpordene_foreign"));
}

// The member search's name column: separate name columns, the complete name, and client
// 0476's three slots of cnombreaso.
TEST_P(BafpordeneEntryTest, MemberNameLayouts) {
    exec("ALTER TABLE asmaestras ADD COLUMN capellido1 VARCHAR(30) NOT NULL DEFAULT ''");
    exec("ALTER TABLE asmaestras ADD COLUMN capellido2 VARCHAR(30) NOT NULL DEFAULT ''");
    exec("ALTER TABLE asmaestras ADD COLUMN cnombasoci VARCHAR(30) NOT NULL DEFAULT ''");
    exec("INSERT INTO asmaestras (cidasociad, cnombreaso, cnombrecom, capellido1, capellido2, cnombasoci) VALUES"
         " ('1-111', ?, 'Rosa Vega Mora   ', ' Vega ', 'Mora ', ' Rosa')",
         {QStringLiteral("VEGA        MORA        ROSA")});
    const struct { bool separate; const char* client; const char* name; } cases[] = {
        {true, "", "Vega Mora Rosa"}, {false, "", "Rosa Vega Mora"}, {false, "047600", "VEGA MORA ROSA"}, {true, "047600", "Vega Mora Rosa"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString column = requests::memberNameColumn(c.separate, Installation::fixed(QString::fromLatin1(c.client)));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT %1 FROM asmaestras WHERE cidasociad = '1-111'").arg(column)).toString(), c.name);
    }
}

// The link box: a member chosen in the members' search names the beneficiary; client 0044
// with the master feature picks a kind and searches the view of the masters, and the save
// stores a supplier as ccodprovee without member.
TEST_P(BafpordeneEntryTest, LinkBoxMembersAndMasters) {
    exec("UPDATE gesegurban SET cligaasoci = 'S'");
    exec("INSERT INTO asmaestras (cidasociad, cnombreaso, cnombrecom) VALUES ('1-111', 'VEGA', 'Rosa Vega Mora')");
    ASSERT_TRUE(open());
    press(MaintenanceGroup::New);
    auto* link = s->findChild<checkboxqx*>("chkliga");
    ASSERT_TRUE(link->isVisible() && link->isEnabled());
    ModalScript script;
    SearchSeen seen;
    pickInSearch(script, seen, 0);
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Space);
    EXPECT_EQ(seen.title, QStringLiteral("Buscar ") + globals().vpbc_asociados.trimmed());
    EXPECT_EQ(seen.widths.mid(0, 2), (QList<int>{195, 300}));
    EXPECT_EQ(s->vpbc_codasociad, "1-111");
    EXPECT_EQ(s->findChild<txttexcarc*>("TxtNomBene")->value(), "ROSA VEGA MORA");
    EXPECT_FALSE(s->findChild<QWidget*>("TxtNomBene")->isEnabled());
    // Unticked: no link, the name typed again.
    QTest::keyClick(link, Qt::Key_Space);
    EXPECT_TRUE(s->vpbc_codasociad.isEmpty());
    EXPECT_TRUE(s->findChild<QWidget*>("TxtNomBene")->isEnabled());
    press(MaintenanceGroup::Cancel);
    closeAllScreens();

    // Client 0044 with the master feature: kind "C" searches the suppliers of the view.
    setClient(QStringLiteral("004400"));
    exec("UPDATE gesegurban SET cactimaest = 'S'");
    exec("CREATE VIEW VW_BancosVincularDiferentesMaestros AS SELECT cidasociad, cnombreaso, 'A' AS Tipo FROM asmaestras"
         " UNION ALL SELECT 'E7' AS cidasociad, 'PROVEEDOR UNO' AS cnombreaso, 'C' AS Tipo");
    ASSERT_TRUE(open());
    ASSERT_TRUE(s->linkedMasters());
    s->setMasterPicker([&](QWidget*) -> std::optional<QString> { return QStringLiteral("C"); });
    press(MaintenanceGroup::New);
    typeInto("TxtMonMovi", QStringLiteral("100"));
    s->findChild<optiongroupqx*>("Opgtipsolic")->setValue(2);
    link = s->findChild<checkboxqx*>("chkliga");
    SearchSeen masters;
    pickInSearch(script, masters, 0);
    dialogs.clear();
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Space);
    EXPECT_EQ(masters.title, "Buscar registros");
    EXPECT_EQ(masters.headers.mid(0, 3), (QStringList{"Identificación", "Nombre", "Tipo"}));
    EXPECT_EQ(s->vpbc_codasociad, "E7");
    EXPECT_EQ(s->findChild<txttexcarc*>("TxtNomBene")->value(), "PROVEEDOR UNO");
    EXPECT_EQ(s->prp_maestroseleccionado, "C");
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("No se encontraron cuentas relacionadas al proveedor"))) << dialogs.texts().join('|').toStdString();
    s->findChild<QPlainTextEdit*>("EdtDesMovi")->setPlainText(QStringLiteral("Pago al proveedor"));
    activateWindow(s);   // back from the search window
    click(0, "cdetalleli");
    key(Qt::Key_Return);
    typeOnFocus(QStringLiteral("550102"));
    key(Qt::Key_Return);
    dialogs.clear();
    press(MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(request("ccodprovee", "1", "ORD", 25), "E7");
    EXPECT_EQ(request("cidasociad", "1", "ORD", 25), "");
    EXPECT_EQ(request("ctiposolic", "1", "ORD", 25), "T");
}

// Client 0094: pergensoli decides the link box and the name when a request is entered; a
// failed read says so.
TEST_P(BafpordeneEntryTest, Client0094Pergensoli) {
    setClient(QStringLiteral("009400"));
    const struct { const char* value; bool linkEnabled, nameEnabled; } cases[] = {{"S", true, false}, {"N", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        exec("UPDATE gesegurban SET pergensoli = ?", {QString::fromLatin1(c.value)});
        ASSERT_TRUE(open());
        press(MaintenanceGroup::New);
        EXPECT_EQ(s->findChild<QWidget*>("chkliga")->isEnabled(), c.linkEnabled);
        EXPECT_EQ(s->findChild<QWidget*>("TxtNomBene")->isEnabled(), c.nameEnabled);
        press(MaintenanceGroup::Cancel);
        closeAllScreens();
    }
    ASSERT_TRUE(open());
    exec("ALTER TABLE gesegurban RENAME TO gesegurban_x");
    dialogs.clear();
    press(MaintenanceGroup::New);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.texts().first(), "Inconsistencia de Comunicación");
    EXPECT_EQ(dialogs.titles().first(), "Mensaje del Sistema");
    exec("ALTER TABLE gesegurban_x RENAME TO gesegurban");
}

VELNOR_DB_TEST_SUITE(BafpordeneEntryTest);

}  // namespace
