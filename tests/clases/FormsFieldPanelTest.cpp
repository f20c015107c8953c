// Screens built from a field list: the controls and labels with their names, the rows and
// the keyboard order of the list, and the bound columns read from a row and written back
// typed by the record's metadata.
#include "Screenshots.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// The metadata decides the type a control writes back. cactivo and nbandera are both shown as
// check boxes, yet the flag column gives the text "S" or "N" and the whole-number column gives an
// integer. setColumns() takes a pointer to this vector, which stays valid because the vector lives
// at namespace scope.
const std::vector<schema::ColumnDef> kColumns = {
    schema::text("ccodigo", 4), schema::text("cnombre", 40), schema::amount("nmonto", 14, 2),
    schema::date("dfecha"), schema::flag("cactivo"), schema::whole("nbandera"), schema::text("cmoneda", 3),
    schema::text("ccuenta", 35), schema::memo("cnota"), schema::whole("ndias"), schema::text("cdiasbase", 3),
};

// The position in the returned list matters: it sets the row and the Tab order. The names and
// columns are repeated as literals in the tests below, so a change here has to be carried there.
std::vector<Field> fields() {
    // options holds the texts shown and values what goes to the column, paired by position. A row
    // holding "365" therefore selects the second option, and the group's own value() is 2, not
    // 365.
    Field base{"opgdiasbase", "Días base:", FieldKind::Option, 0, {}, "cdiasbase"};
    base.options = QStringList{"360", "365"};
    base.values = QStringList{"360", "365"};
    Field account{"txtccuenta", "Cuenta contable:", FieldKind::Account, 0, {}, "ccuenta"};
    // With this set, the account field also brings a description box, which the first test looks
    // up as txtdesccuenta.
    account.extra = "desc";
    Field days{"spnndias", "Días:", FieldKind::Spin, 0, "0:999", "ndias"};
    // The spinner joins the row of the field just before it in the list, so it has to stay right
    // after txtnmonto.
    days.sameRow = true;
    return {
        {"txtccodigo", "Código:", FieldKind::Text, 4, {}, "ccodigo"},
        {"txtcnombre", "Descripción:", FieldKind::Upper, 40, {}, "cnombre"},
        {"txtnmonto", "Monto:", FieldKind::Amount, 0, "999,999,999.99", "nmonto"},
        days,
        {"txtdfecha", "Fecha:", FieldKind::Date, 0, {}, "dfecha"},
        {"chkcactivo", "Activo", FieldKind::Check, 0, {}, "cactivo"},
        {"chknbandera", "Bandera", FieldKind::Check, 0, {}, "nbandera"},
        {"cmbcmoneda", "Moneda:", FieldKind::Combo, 20, {}, "cmoneda"},
        account,
        {"txtcnota", "Nota:", FieldKind::Memo, 0, {}, "cnota"},
        base,
        {"lblaviso", "Los cambios aplican a los productos nuevos.", FieldKind::Caption},
    };
}

// Fixture shared by the tests that need the full list of fields. The controls are looked up
// through screen by object name, or through panel by field name.
struct Panel {
    QWidget screen;
    FieldPanel* panel;
    Panel() {
        panel = new FieldPanel(&screen, fields());
        panel->setColumns(&kColumns);
        // The combo gets its items here because the field list carries none. They must be in place
        // before a row is read: "002" can be shown as "Dólares" only if an item is bound to that
        // value.
        auto* currencies = panel->get<cmbingrsql>("cmbcmoneda");
        currencies->addBoundItem("Colones", Value("001"));
        currencies->addBoundItem("Dólares", Value("002"));
    }
};

TEST(FieldPanel, MakesEachControlWithItsNameLabelAndOrder) {
    Panel p;
    // A null label marks a field without a separate caption label: the check box carries its
    // caption as its own text, which is checked after the loop.
    const struct { const char* name; const char* type; const char* label; const char* caption; } made[] = {
        {"txtccodigo", "txttexcarc", "lbtccodigo", "Código:"},
        {"txtcnombre", "txttexcarc", "lbtcnombre", "Descripción:"},
        {"txtnmonto", "txtdetalle", "lbtnmonto", "Monto:"},
        {"spnndias", "QSpinBox", "lbtndias", "Días:"},
        {"txtdfecha", "txtfechas", "lbtdfecha", "Fecha:"},
        {"chkcactivo", "checkboxqx", nullptr, nullptr},
        {"cmbcmoneda", "cmbingrsql", "lbtcmoneda", "Moneda:"},
        {"txtccuenta", "txtcuecont", "lbtccuenta", "Cuenta contable:"},
        {"txtcnota", "QPlainTextEdit", "lbtcnota", "Nota:"},
        {"opgdiasbase", "optiongroupqx", "lbtdiasbase", "Días base:"},
    };
    for (const auto& m : made) {
        // Finding the control by object name and then comparing it with widget() proves that the
        // field name serves as both keys and leads to the same object.
        QWidget* w = p.screen.findChild<QWidget*>(m.name);
        ASSERT_NE(w, nullptr) << m.name;
        EXPECT_EQ(p.panel->widget(m.name), w);
        EXPECT_STREQ(w->metaObject()->className(), m.type) << m.name;
        if (!m.label) continue;
        auto* l = p.screen.findChild<lbtetiquet*>(m.label);
        ASSERT_NE(l, nullptr) << m.label;
        EXPECT_EQ(l->text(), QString::fromUtf8(m.caption));
        // The buddy ties the caption to its control, so a mnemonic in the label would move the
        // focus there.
        EXPECT_EQ(l->buddy(), w);
    }
    // The length comes from the field's size, and the "!" format from the Upper kind, since the
    // field itself gives no format.
    EXPECT_EQ(p.panel->get<txttexcarc>("txtccodigo")->maxLength(), 4);
    EXPECT_EQ(p.panel->get<txttexcarc>("txtcnombre")->format(), "!");
    EXPECT_EQ(p.screen.findChild<checkboxqx*>("chkcactivo")->text(), "Activo");
    // The next two controls have no entry in the list; the single account field makes them beside
    // its own box.
    EXPECT_NE(p.screen.findChild<QPushButton*>("cmdccuenta"), nullptr);
    EXPECT_NE(p.screen.findChild<txttexcarc*>("txtdesccuenta"), nullptr);
    EXPECT_NE(p.screen.findChild<lbtetiquet*>("lblaviso"), nullptr);

    // The spinner shares the amount's row; the date starts the next one.
    QGridLayout* g = p.panel->grid();
    // The spans in rs and cs are overwritten by each call and never compared. The rows are
    // compared with one another, not with fixed numbers, so fields added above the amount do not
    // disturb the check.
    int r1, c1, rs, cs, r2, c2, r3, c3;
    g->getItemPosition(g->indexOf(p.panel->widget("txtnmonto")), &r1, &c1, &rs, &cs);
    g->getItemPosition(g->indexOf(p.panel->widget("spnndias")), &r2, &c2, &rs, &cs);
    g->getItemPosition(g->indexOf(p.panel->widget("txtdfecha")), &r3, &c3, &rs, &cs);
    EXPECT_EQ(r1, r2);
    EXPECT_GT(c2, c1);
    EXPECT_EQ(r3, r1 + 1);
}

TEST(FieldPanel, TabFollowsTheListThenTheGivenButton) {
    Panel p;
    auto* after = new QPushButton("Grabar", &p.screen);
    p.panel->chainTabOrder(after);
    p.screen.show();
    QApplication::setActiveWindow(&p.screen);
    p.panel->widget("txtccodigo")->setFocus();
    QStringList seen;
    // Each name is noted before Tab is sent, so the list starts with the box given the focus. Up
    // to 13 stops are recorded and the first 11 are compared, ending at the memo.
    for (int i = 0; i < 13 && QApplication::focusWidget(); ++i) {
        seen << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Without window focus the loop ends at once or stays on one name. That says nothing about the
    // order, so the test is skipped, not failed.
    if (seen.size() < 2) GTEST_SKIP() << "the platform gives no window the focus";
    // The account's search button is a stop of its own right after its box, while the description
    // box is not a stop between that button and the memo.
    const QStringList expected{"txtccodigo", "txtcnombre", "txtnmonto", "spnndias", "txtdfecha", "chkcactivo",
                               "chknbandera", "cmbcmoneda", "txtccuenta", "cmdccuenta", "txtcnota"};
    EXPECT_EQ(seen.mid(0, expected.size()), expected);
    saveScreenshot(&p.screen, "FieldPanel");
}

// Two panels chained as one screen's order, an option group in the first: passed by, Tab
// goes from the box before it to the one after it and the group's options fall behind the
// given button; entered, Tab reaches the group in place (one stop). Either way the chain
// gives the second panel's last box, where a screen places what it makes later.
TEST(FieldPanel, ChainedPanelsPassOrEnterAnOptionGroup) {
    // The expected list also sets how many times Tab is pressed: four stops when the group is
    // passed, five when it is entered. "Option1" is the object name of the group's first option;
    // the next stop is txtdos, so the second option takes no stop.
    const struct {
        OptionGroupsInOrder options;
        QStringList expected;
    } cases[] = {
        {OptionGroupsInOrder::Passed, {"txtuno", "txtdos", "txttres", "Grabar"}},
        {OptionGroupsInOrder::Entered, {"txtuno", "Option1", "txtdos", "txttres", "Grabar"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.join(' ').toStdString());
        // A new screen for each case keeps the Tab order set by one chain from reaching the next.
        QWidget screen;
        Field kind{"opgtipo", "Tipo:", FieldKind::Option};
        kind.options = QStringList{"Cheque", "Transferencia"};
        FieldPanel* first = new FieldPanel(&screen, {{"txtuno", "Uno:", FieldKind::Text, 10}, kind,
                                                     {"txtdos", "Dos:", FieldKind::Text, 10}});
        FieldPanel* second = new FieldPanel(&screen, {{"txttres", "Tres:", FieldKind::Text, 10}});
        auto* save = new QPushButton("Grabar", &screen);
        // The loop records object names, so the button needs one to be recognised as the last
        // stop.
        save->setObjectName("Grabar");
        EXPECT_EQ(chainPanels({first, second}, {save}, c.options), second->widget("txttres"));
        screen.show();
        QApplication::setActiveWindow(&screen);
        first->widget("txtuno")->setFocus();
        QStringList seen;
        for (int i = 0; i < c.expected.size() && QApplication::focusWidget(); ++i) {
            seen << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // GTEST_SKIP returns from the whole test, so a platform without focus ends it at the first
        // case.
        if (seen.size() < 2) GTEST_SKIP() << "the platform gives no window the focus";
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(FieldPanel, ReadsARowAndWritesTypedValues) {
    Panel p;
    Cursor row(QStringList{"ccodigo", "cnombre", "nmonto", "dfecha", "cactivo", "nbandera", "cmoneda", "ccuenta",
                           "cnota", "ndias", "cdiasbase"});
    // The values follow the order of the names above, which differs from the field list: ndias is
    // tenth here and fourth there. The checks below hold only if read() matches columns by name.
    row.append({Value("0007"), Value("AHORRO NAVIDEÑO"), Value(Decimal::fromString(u"1500.5")), Value(QDate(2026, 3, 1)),
                Value("S"), Value(qint64(1)), Value("002"), Value("1-101-01"), Value("línea"), Value(qint64(30)),
                Value("365")});
    // read() is given no row number, so the cursor must already stand on the row.
    row.first();
    p.panel->read(row);
    EXPECT_EQ(p.panel->get<txttexcarc>("txtccodigo")->value(), "0007");
    EXPECT_EQ(p.panel->get<txtdetalle>("txtnmonto")->value(), Decimal::fromString(u"1500.50"));
    // Two stored forms give the same state: "S" in the flag column and 1 in the whole-number
    // column both check their box.
    EXPECT_TRUE(p.panel->get<checkboxqx>("chkcactivo")->isChecked());
    EXPECT_TRUE(p.panel->get<checkboxqx>("chknbandera")->isChecked());
    EXPECT_EQ(p.panel->get<cmbingrsql>("cmbcmoneda")->currentText(), "Dólares");
    EXPECT_EQ(p.panel->get<optiongroupqx>("opgdiasbase")->value(), 2);
    EXPECT_EQ(p.panel->get<QSpinBox>("spnndias")->value(), 30);

    const ColumnValues v = p.panel->values();
    // There are twelve fields but eleven values, because the caption lblaviso has no column.
    ASSERT_EQ(v.size(), 11u);
    // A column that is absent gives a null Value, so the comparisons below fail on it without
    // stopping the test.
    auto valueOf = [&](const char* c) {
        for (const auto& [col, val] : v)
            if (col == QLatin1String(c)) return val;
        return Value();
    };
    EXPECT_EQ(valueOf("cactivo").toString(), "S");
    EXPECT_EQ(valueOf("nbandera").type(), Value::Type::Integer);
    EXPECT_EQ(valueOf("nbandera").toInt(), 1);
    EXPECT_EQ(valueOf("nmonto").toDecimal(), Decimal::fromString(u"1500.50"));
    EXPECT_EQ(valueOf("dfecha").toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(valueOf("cmoneda").toString(), "002");
    EXPECT_EQ(valueOf("cdiasbase").toString(), "365");
    EXPECT_EQ(valueOf("ndias").toInt(), 30);

    // The user's typing reaches the values; an emptied date writes null, a cleared
    // panel writes the neutral values.
    auto* name = p.panel->get<txttexcarc>("txtcnombre");
    name->clear();
    // The text goes in as key events, the way a user enters it, so the upper-case format acts on
    // it: "cuota" is read back as "CUOTA".
    QTest::keyClicks(name, "cuota");
    EXPECT_EQ(p.panel->value("cnombre").toString(), "CUOTA");
    p.panel->get<txtfechas>("txtdfecha")->clear();
    EXPECT_TRUE(p.panel->value("dfecha").isNull());
    p.panel->clear();
    // A cleared flag is written as "N", not as null. For the combo, null and empty text are both
    // accepted.
    EXPECT_EQ(p.panel->value("cactivo").toString(), "N");
    EXPECT_TRUE(p.panel->value("cmoneda").isNull() || p.panel->value("cmoneda").toString().isEmpty());
    // The result follows the order of the request: nmonto comes first here although ccodigo comes
    // first in the field list.
    EXPECT_EQ(p.panel->values({"nmonto", "ccodigo"}).front().first, "nmonto");
}

TEST(FieldPanel, LocksAndHidesAFieldWithItsLabelAndButton) {
    Panel p;
    p.panel->setAllEnabled(false);
    EXPECT_FALSE(p.panel->widget("txtccuenta")->isEnabled());
    EXPECT_FALSE(p.screen.findChild<QPushButton*>("cmdccuenta")->isEnabled());
    // Opening one field after locking the whole panel must bring its search button back too, or
    // the account could be typed but not searched.
    p.panel->setFieldEnabled("txtccuenta", true);
    EXPECT_TRUE(p.screen.findChild<QPushButton*>("cmdccuenta")->isEnabled());
    // isVisible() is false for any control of a window that is not shown, so without this the
    // checks below would pass even if nothing were hidden.
    p.screen.show();
    p.panel->setShown("txtnmonto", false);
    EXPECT_FALSE(p.panel->widget("txtnmonto")->isVisible());
    EXPECT_FALSE(p.panel->label("txtnmonto")->isVisible());
    p.panel->setShown("txtccuenta", false);
    EXPECT_FALSE(p.screen.findChild<QPushButton*>("cmdccuenta")->isVisible());
}

// A value shown beside its caption is a label the user never edits: it reads and writes
// like a text and stays as it is when the panel locks or opens its fields. An account's
// search button may carry a name of its own.
TEST(FieldPanel, ShownValueAndNamedSearchButton) {
    QWidget screen;
    Field account{"txtcuenta", "Cuenta:", FieldKind::Account, 0, {}, "ccuenta"};
    account.buttonName = "Command1";
    // The panel is a local declared after screen, so it is destroyed before it. The Label kind
    // makes two labels: label("Label5") is the caption and get("Label5") the one holding the
    // value.
    FieldPanel panel(&screen, {{"Label5", "Aplica sobre:", FieldKind::Label, 10, {}, "cclase"}, account});
    auto* shown = panel.get<lbtetiquet>("Label5");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(panel.label("Label5")->text(), "Aplica sobre:");
    // Values are addressed by column name, controls by field name. No metadata is set here, and
    // the text still comes back as given.
    panel.setValue("cclase", Value("Cuota"));
    EXPECT_EQ(shown->text(), "Cuota");
    EXPECT_EQ(panel.value("cclase").toString(), "Cuota");
    panel.setAllEnabled(false);
    // The same call disables Command1 below, so the label staying enabled is particular to its
    // kind and not a lock that failed.
    EXPECT_TRUE(shown->isEnabled());
    EXPECT_EQ(shown->focusPolicy(), Qt::NoFocus);
    ASSERT_NE(screen.findChild<QPushButton*>("Command1"), nullptr);
    EXPECT_FALSE(screen.findChild<QPushButton*>("Command1")->isEnabled());
    panel.clear();
    EXPECT_EQ(shown->text(), "");
}

// A table of fields: headings over their column pairs, each row's boxes in the pairs of
// their columns (a pair left empty where a row has no box), the row's caption on its
// first box, and an account search button named as asked.
TEST(FieldPanel, LaysATableOfFieldsUnderColumnHeadings) {
    QWidget screen;
    // Cell 0 opens a new row and a higher cell stays on the current one, so a row's first entry
    // must use cell 0. The box helper follows the same rule.
    auto heading = [](const char* name, const char* text, int cell) {
        Field f{name, text, FieldKind::Caption};
        f.cell = cell;
        f.sameRow = cell > 0;
        return f;
    };
    auto box = [](const char* name, const char* caption, FieldKind kind, int cell) {
        Field f{name, caption, kind, 3};
        f.cell = cell;
        f.sameRow = cell > 0;
        return f;
    };
    Field account{"ccuentarev", "Cuenta:", FieldKind::Account};
    account.buttonName = "Command3";
    Field path{"txtcruta", "Ruta:", FieldKind::Text, 250};
    path.buttonName = "cmdruta";
    // Size and mask differ on purpose: six characters set the width, while the mask allows sixteen
    // digits.
    Field narrow{"txtnconsec", "Consecutivo:", FieldKind::Amount, 6, "9999999999999999"};
    FieldPanel panel(&screen, {
        heading("lbthcons", "Consec.", 0), heading("lbthanul", "Anulación", 1), heading("lbthfecha", "Fecha", 2),
        box("txtcheques", "Cheques:", FieldKind::Text, 0), box("txtanulck", "", FieldKind::Text, 1),
        box("chkfecck", "", FieldKind::Check, 2),
        box("txtorden", "Solicitudes:", FieldKind::Text, 0), box("chkfecord", "", FieldKind::Check, 2),
        account, path, narrow,
    });
    QGridLayout* g = panel.grid();
    auto at = [&](const char* name) {
        QWidget* w = screen.findChild<QWidget*>(name);
        // The lambda returns a value, and the ASSERT macros work only in functions returning void,
        // hence EXPECT.
        EXPECT_NE(w, nullptr) << name;
        int r, c, rs, cs;
        g->getItemPosition(g->indexOf(w), &r, &c, &rs, &cs);
        return std::pair{r, c};
    };
    // Cell n takes two grid columns, the label in 2n and the box in 2n + 1: chkfecck in cell 2
    // lands in column 5. Headings stand in the box column, so they line up with the boxes and not
    // with the row captions.
    const struct { const char* name; int row, column; } cells[] = {
        {"lbthcons", 0, 1}, {"lbthanul", 0, 3}, {"lbthfecha", 0, 5},
        {"lbtcheques", 1, 0}, {"txtcheques", 1, 1}, {"txtanulck", 1, 3}, {"chkfecck", 1, 5},
        {"lbtorden", 2, 0}, {"txtorden", 2, 1}, {"chkfecord", 2, 5},
    };
    for (const auto& c : cells) EXPECT_EQ(at(c.name), std::pair(c.row, c.column)) << c.name;
    // txtorden is in cell 0 and chkfecord in cell 2. The unused cell 1 keeps its place, so the
    // check box stays under its heading and does not slide left.
    EXPECT_EQ(g->itemAtPosition(2, 3), nullptr) << "no annulment box for requests";
    EXPECT_EQ(screen.findChild<lbtetiquet*>("lbtanulck"), nullptr) << "a box without caption has no label";
    EXPECT_NE(screen.findChild<QPushButton*>("Command3"), nullptr);
    EXPECT_EQ(screen.findChild<QPushButton*>("cmduentarev"), nullptr);
    // A box with a button of its own: the button goes with the box.
    auto* browse = screen.findChild<QPushButton*>("cmdruta");
    // The pointer is used below, so a missing button has to stop the test here.
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(panel.widget("txtcruta"), screen.findChild<txttexcarc*>("txtcruta"));
    panel.setFieldEnabled("txtcruta", false);
    EXPECT_FALSE(browse->isEnabled());
    screen.show();
    panel.setShown("txtcruta", false);
    EXPECT_FALSE(browse->isVisible());
    EXPECT_FALSE(panel.label("txtcruta")->isVisible());
    // An amount box as narrow as asked, its value as long as its mask.
    auto* consec = panel.get<txtdetalle>("txtnconsec");
    // The expected width is asked of the panel's own rule for six characters, so the check does
    // not depend on the font.
    EXPECT_EQ(consec->width(), FieldPanel::widthFor(consec, 6));
    // All sixteen digits must survive in the narrow box: the size limits what is seen, not what is
    // held.
    consec->setValue(Decimal::fromString(u"1234567890123456"));
    EXPECT_EQ(consec->value(), Decimal::fromString(u"1234567890123456"));
}

}  // namespace
