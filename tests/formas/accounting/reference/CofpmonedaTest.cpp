// The currency screen cofpmoneda: its controls and group settings, the proposed code,
// the save and delete checks with their exact texts, the search window and the keyboard.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/ScreenRegistry.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/accounting/AccountingScreens.h"
#include "formas/accounting/reference/cofpmoneda.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString kOption = QStringLiteral("0101002");

void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class CofpMonedaTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbcnomfor = "cofpmoneda";
        g.vpbc_detaaplica = "Monedas";
        for (int level = 1; level <= 5; ++level)
            ASSERT_TRUE(conn().exec("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES (?, ?, ?)",
                                    {"ANA", kOption, level}));
        // "001", the local currency, comes with the database.
        addCurrency("002", "Dólar", "$");
        addCurrency("003", "Euro", "€");
    }

    void addCurrency(const QString& code, const QString& name, const QString& sign) {
        ASSERT_TRUE(conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES (?, ?, ?)",
                                {code, name, sign}))
            << conn().lastError().toStdString();
    }

    std::unique_ptr<cofpmoneda> open() {
        auto s = std::make_unique<cofpmoneda>();
        EXPECT_TRUE(s->start());
        return s;
    }

    static txttexcarc* box(cofpmoneda& s, const char* name) {
        auto* b = s.findChild<txttexcarc*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    static QString shownCode(cofpmoneda& s) { return box(s, "txtccodmoneda")->text(); }

    // Types the three fields of a new or modified currency.
    static void fill(cofpmoneda& s, const QString& code, const QString& name, const QString& sign) {
        if (box(s, "txtccodmoneda")->isEnabled()) box(s, "txtccodmoneda")->setText(code);
        if (box(s, "txtcdescmoned")->isEnabled()) box(s, "txtcdescmoned")->setText(name);
        box(s, "txtcsigmoneda")->setText(sign);
    }

    QStringList codes() {
        Cursor c;
        conn().exec("SELECT ccodmoneda FROM comoneda ORDER BY ccodmoneda", {}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, 0).toString();
        return out;
    }
};

// The screen opens on the first currency with its fields locked, the group set for
// comoneda and the print button hidden and disabled.
TEST_P(CofpMonedaTest, OpensOnTheFirstCurrencyWithItsControls) {
    auto s = open();
    EXPECT_EQ(s->windowTitle(), "Monedas");
    const struct { const char* label; const char* caption; const char* box; int length; const char* value; } fields[] = {
        {"lbtccodmoneda", "Código de Moneda:", "txtccodmoneda", 3, "001"},
        {"lbtcdescmoned", "Descripción:", "txtcdescmoned", 40, "Moneda local"},
        {"lbtcsigmoneda", "Signo:", "txtcsigmoneda", 1, "$"},
    };
    for (const auto& f : fields) {
        auto* l = s->findChild<lbtetiquet*>(QString::fromLatin1(f.label));
        ASSERT_NE(l, nullptr) << f.label;
        EXPECT_EQ(l->text(), QString::fromUtf8(f.caption));
        txttexcarc* b = box(*s, f.box);
        EXPECT_EQ(b->maxLength(), f.length) << f.box;
        EXPECT_EQ(b->text(), QString::fromUtf8(f.value)) << f.box;
        EXPECT_FALSE(b->isEnabled()) << f.box;
    }
    cmgmantenimie* grp = s->grp();
    EXPECT_EQ(grp->objectName(), "cmgmantenimie1");
    EXPECT_EQ(grp->propnombretabla, "comoneda");
    EXPECT_EQ(grp->propcampostabla, QStringList({"ccodmoneda", "cdescmoned", "csigmoneda"}));
    EXPECT_EQ(grp->prop_ordentabla, QStringList{"comoneda.ccodmoneda"});
    EXPECT_EQ(grp->propdescritabla, "moneda");
    EXPECT_EQ(grp->propgenerotabla, "F");
    EXPECT_TRUE(grp->vpbc_filtrdatos.isEmpty());
    QPushButton* print = grp->button(MaintenanceGroup::Print);
    EXPECT_TRUE(print->isHidden());
    EXPECT_FALSE(print->isEnabled());
    grp->runButton(MaintenanceGroup::Last);
    EXPECT_EQ(shownCode(*s), "003");
    EXPECT_TRUE(s->prp_existecatalogo());
}

// The proposal for a new currency follows the highest code: "001" for an empty table,
// "010" after "009"; past "999" (or when the read fails) nothing is proposed.
TEST_P(CofpMonedaTest, ProposesTheNextCode) {
    const struct { QStringList stored; const char* proposed; } cases[] = {
        {{}, "001"},
        {{"001", "006"}, "007"},
        {{"001", "002", "009"}, "010"},
        {{"001", "099"}, "100"},
        {{"001", "999"}, ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(conn().exec("DELETE FROM comoneda"));
        for (const QString& code : c.stored) addCurrency(code, "Moneda " + code, "$");
        auto s = open();
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
        EXPECT_EQ(shownCode(*s), c.proposed) << c.stored.join(',').toStdString();
        for (const char* name : {"txtccodmoneda", "txtcdescmoned", "txtcsigmoneda"})
            EXPECT_TRUE(box(*s, name)->isEnabled()) << name;
        EXPECT_TRUE(box(*s, "txtcdescmoned")->text().isEmpty());
        EXPECT_TRUE(box(*s, "txtcsigmoneda")->text().isEmpty());
    }
    auto s = open();
    ASSERT_TRUE(conn().exec("ALTER TABLE comoneda RENAME TO comoneda_fuera"));
    EXPECT_EQ(s->nextCode(), "");
    ASSERT_TRUE(conn().exec("ALTER TABLE comoneda_fuera RENAME TO comoneda"));
}

// The proposed code is saved with the trimmed description and sign; a code typed short
// is padded with "0" when the box is left, and at the save when it was not left.
TEST_P(CofpMonedaTest, SavesANewCurrencyWithItsCodePadded) {
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    fill(*s, "004", "  Colón  ", "₡");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(shownCode(*s), "004");
    EXPECT_FALSE(box(*s, "txtcdescmoned")->isEnabled());
    Cursor row;
    conn().exec("SELECT cdescmoned, csigmoneda FROM comoneda WHERE ccodmoneda = '004'", {}, &row);
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, 0).toString(), "Colón");
    EXPECT_EQ(row.value(0, 1).toString(), "₡");

    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    txttexcarc* code = box(*s, "txtccodmoneda");
    code->setText(" 7");
    EXPECT_TRUE(code->interactiveValid());   // what leaving the box runs
    EXPECT_EQ(code->text(), "007");
    code->setText("8");                      // not left: the save pads it
    fill(*s, "8", "Yen", "¥");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(codes(), QStringList({"001", "002", "003", "004", "008"}));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
}

// Every save check runs and shows its own text; a refused save stores nothing and the
// screen stays in editing. An empty code is refused, never stored as "000".
TEST_P(CofpMonedaTest, SaveChecksShowEveryMissingValue) {
    const struct {
        const char* code;
        const char* name;
        const char* sign;
        QStringList texts;
    } cases[] = {
        {"", "Libra", "£", {"Debe ingresar código...!"}},
        {"  ", "Libra", "£", {"Debe ingresar código...!"}},
        {"5", "", "", {"Debe ingresar descripción...!", "Debe Digitar un Signo...!"}},
        {"5", "   ", "£", {"Debe ingresar descripción...!"}},
        {"5", "Libra", "5", {"Debe Digitar un Signo...!"}},
        {"5", "Libra", "0", {"Debe Digitar un Signo...!"}},
        {"", "", "9", {"Debe ingresar código...!", "Debe ingresar descripción...!", "Debe Digitar un Signo...!"}},
    };
    for (const auto& c : cases) {
        auto s = open();
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
        fill(*s, QString::fromUtf8(c.code), QString::fromUtf8(c.name), QString::fromUtf8(c.sign));
        box(*s, "txtccodmoneda")->interactiveValid();   // leaving the code box
        EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save)) << c.code << "|" << c.name << "|" << c.sign;
        EXPECT_EQ(dialogs.texts(), c.texts) << c.code << "|" << c.name << "|" << c.sign;
        for (const auto& shown : dialogs.shown()) EXPECT_EQ(shown.message.title, "Error de Validación");
        EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
    EXPECT_FALSE(codes().contains("000"));
}

// A code that already exists is refused by the table's key and reported by the group with
// the server's error; nothing is written and the screen stays in editing.
TEST_P(CofpMonedaTest, ExistingCodeIsRefusedByTheKey) {
    auto s = open();
    const QString before = testdb::snapshot(conn());
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    fill(*s, "2", "Otra", "#");
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Parameters that cannot be read (no table, no row) refuse the save with one message and
// no further check.
TEST_P(CofpMonedaTest, UnreadableParametersRefuseTheSave) {
    const char* breakings[] = {"DELETE FROM coparametr", "DROP TABLE coparametr"};
    for (const char* breaking : breakings) {
        auto s = open();
        ASSERT_TRUE(conn().exec(breaking)) << breaking;
        dialogs.clear();
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
        fill(*s, "5", "", "");
        EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
        ASSERT_EQ(dialogs.count(), 1) << breaking;
        EXPECT_EQ(dialogs.last().text, "No fue posible validar los parámetros contables.");
        EXPECT_EQ(dialogs.last().title, "Tipos de Moneda");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_EQ(codes(), QStringList({"001", "002", "003"}));
    }
}

// Modify unlocks only the sign; the description stays as it was created.
TEST_P(CofpMonedaTest, ModifyChangesOnlyTheSign) {
    auto s = open();
    s->grp()->runButton(MaintenanceGroup::Next);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(box(*s, "txtccodmoneda")->isEnabled());
    EXPECT_FALSE(box(*s, "txtcdescmoned")->isEnabled());
    EXPECT_TRUE(box(*s, "txtcsigmoneda")->isEnabled());
    box(*s, "txtcsigmoneda")->setText("5");
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.texts(), QStringList{"Debe Digitar un Signo...!"});
    box(*s, "txtcsigmoneda")->setText("U");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    Cursor row;
    conn().exec("SELECT cdescmoned, csigmoneda FROM comoneda WHERE ccodmoneda = '002'", {}, &row);
    EXPECT_EQ(row.value(0, 0).toString(), "Dólar");
    EXPECT_EQ(row.value(0, 1).toString(), "U");
    EXPECT_EQ(shownCode(*s), "002");
}

// A currency still named anywhere is not deleted: the local currency with its own text,
// every other use with the bank-account text; a look-up that fails refuses too. An
// unused currency is deleted.
TEST_P(CofpMonedaTest, DeleteIsRefusedWhileTheCurrencyIsNamed) {
    const QString inUse = QStringLiteral("Hay Registros contables que usan esta moneda...");
    const struct {
        const char* name;
        const char* code;
        std::function<void(Connection&)> setUp;
        const char* text;    // null: deleted
        const char* title;
    } cases[] = {
        {"local currency", "001", [](Connection&) {}, "Es Moneda Local ya registrada...", "Mensajed de Error"},
        {"bank account", "002",
         [](Connection& c) { c.exec("INSERT INTO bactasbanc (cctabancar, ccodmoneda) VALUES ('100-2', '002')"); },
         "Hay Registros contables que usan esta moneda...", "Mensaje de Error"},
        {"chart account", "002",
         [](Connection& c) { c.exec("INSERT INTO cocatalogo (ccuentacon, ccodmoneda) VALUES ('1-101-01-01', '002')"); },
         "Hay Registros contables que usan esta moneda...", "Mensaje de Error"},
        {"reference currency", "002", [](Connection& c) { c.exec("UPDATE coparametr SET cmonerefer = '002'"); },
         "Hay Registros contables que usan esta moneda...", "Mensaje de Error"},
        {"exchange rate", "002",
         [](Connection& c) {
             c.exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES (?, ?, 1, 1)",
                    {"002", QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
         },
         "Hay Registros contables que usan esta moneda...", "Mensaje de Error"},
        {"denomination", "002",
         [](Connection& c) {
             c.exec("INSERT INTO gemonedas (cdenominac, ncifradeno, ccodmoneda) VALUES ('Billete', 100, '002')");
         },
         "Hay Registros contables que usan esta moneda...", "Mensaje de Error"},
        {"failed look-up", "002", [](Connection& c) { c.exec("DROP TABLE gemonedas"); }, "", "Mensaje de error"},
        {"unused currency", "002", [](Connection&) {}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto db = testdb::make(GetParam());
        globalsForUpdate().vpbn_conexionqx = db->conn.get();
        Connection& cn = *db->conn;
        for (int level = 1; level <= 5; ++level)
            cn.exec("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES (?, ?, ?)", {"ANA", kOption, level});
        cn.exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Dólar', '$')");
        cn.exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('003', 'Euro', 'E')");
        c.setUp(cn);
        auto s = open();
        s->grp()->met_actbusqueda({QString::fromLatin1(c.code)});
        ASSERT_EQ(shownCode(*s), c.code) << c.name;
        dialogs.clear();
        dialogs.answer(Dialogs::Ok);   // "Está seguro que desea Borrar los datos"
        const bool deleted = s->grp()->runButton(MaintenanceGroup::Delete);
        const bool stillThere = cn.scalar("SELECT COUNT(*) FROM comoneda WHERE ccodmoneda = ?", {c.code}).toInt() == 1;
        if (!c.text) {
            EXPECT_TRUE(deleted) << c.name;
            EXPECT_FALSE(stillThere) << c.name;
            EXPECT_EQ(shownCode(*s), "003") << c.name;
            EXPECT_EQ(dialogs.count(), 1) << c.name;
        } else {
            EXPECT_FALSE(deleted) << c.name;
            EXPECT_TRUE(stillThere) << c.name;
            ASSERT_EQ(dialogs.count(), 2) << c.name;
            if (*c.text) {
                EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.text)) << c.name;
            } else {
                EXPECT_NE(dialogs.last().text, inUse) << c.name;
            }
            EXPECT_EQ(dialogs.last().title, QString::fromUtf8(c.title)) << c.name;
            EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop) << c.name;
        }
        s.reset();
        globalsForUpdate().vpbn_conexionqx = m_db->conn.get();
    }
}

// Without the chart of accounts in the database the chart is not consulted and the
// delete of an otherwise unused currency goes through.
TEST_P(CofpMonedaTest, DeleteWithoutAChartOfAccounts) {
    if (!dropTable(QStringLiteral("cocatalogo")))
        GTEST_SKIP() << "the chart cannot be dropped here";
    auto s = open();
    EXPECT_FALSE(s->prp_existecatalogo());
    s->grp()->met_actbusqueda({QStringLiteral("003")});
    dialogs.answer(Dialogs::Ok);
    EXPECT_TRUE(s->grp()->runButton(MaintenanceGroup::Delete));
    EXPECT_EQ(codes(), QStringList({"001", "002"}));
}

// The search window: its title, three columns with their headers and widths, searchable
// by each; the accepted currency is shown.
TEST_P(CofpMonedaTest, SearchWindowShowsAndPicksACurrency) {
    auto s = open();
    bool seen = false;
    // Timers bound to the screen, so none outlives this test.
    QTimer::singleShot(0, s.get(), [&] {
        auto* w = qobject_cast<BUSQUEDAS*>(QApplication::activeModalWidget());
        if (!w) return;
        seen = true;
        EXPECT_EQ(w->windowTitle(), "Buscar monedas");
        auto* grid = w->findChild<CursorGrid*>("grdbusqueda");
        auto* by = w->findChild<QComboBox*>("cmbcampos");
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(by, nullptr);
        const QStringList headers{"Código de la moneda", "Nombre de la moneda", "Símbolo"};
        const QList<int> widths{150, 300, 45};
        ASSERT_EQ(grid->model()->columnCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(grid->model()->headerData(i, Qt::Horizontal).toString(), headers[i]);
            EXPECT_EQ(grid->columnWidth(i), widths[i]);
            EXPECT_EQ(by->itemText(i), headers[i]);
        }
        ASSERT_EQ(w->rows().rowCount(), 3);
        for (int r = 0; r < w->rows().rowCount(); ++r)
            if (w->rows().value(r, "ccodmoneda").toString() == "003") grid->setCurrentRow(r);
        w->aceptar();
    });
    QTimer::singleShot(5000, s.get(), [] {
        if (auto* w = QApplication::activeModalWidget()) w->close();
    });
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Search));
    EXPECT_TRUE(seen);
    EXPECT_EQ(shownCode(*s), "003");
    EXPECT_EQ(box(*s, "txtcdescmoned")->text(), "Euro");
}

// Keyboard alone: Tab goes through the fields and then the buttons; while editing Enter
// saves and Esc cancels; Esc while browsing leaves the screen open.
TEST_P(CofpMonedaTest, KeyboardAlone) {
    auto s = open();
    // The tab chain, from the code box.
    QStringList chain;
    QWidget* w = box(*s, "txtccodmoneda");
    for (int i = 0; i < 6; ++i) {
        chain << w->objectName();
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
    }
    EXPECT_EQ(chain, QStringList({"txtccodmoneda", "txtcdescmoned", "txtcsigmoneda", "CmdRegsPri", "CmdRegsAnt",
                                  "CmdRegsSig"}));

    s->show();
    // Enter saves a new currency.
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    fill(*s, "004", "Colón", "C");
    pressKey(box(*s, "txtcsigmoneda"), Qt::Key_Return);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse);
    EXPECT_TRUE(codes().contains("004"));
    // Esc cancels a modification, once the user agrees to lose the change.
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    box(*s, "txtcsigmoneda")->setText("X");
    dialogs.answer(Dialogs::Yes);
    pressKey(box(*s, "txtcsigmoneda"), Qt::Key_Escape);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse);
    EXPECT_EQ(box(*s, "txtcsigmoneda")->text(), "C");
    // Esc while browsing does not close the screen.
    pressKey(s.get(), Qt::Key_Escape);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList{EditKeyFilter::kDiscardQuestion});

    // Enter on a focused button presses it (where the platform gives the window focus).
    s->activateWindow();
    QApplication::setActiveWindow(s.get());
    QApplication::processEvents();
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    QPushButton* last = s->grp()->button(MaintenanceGroup::Last);
    s->grp()->runButton(MaintenanceGroup::First);
    last->setFocus();
    QApplication::processEvents();
    pressKey(last, Qt::Key_Return);
    EXPECT_EQ(shownCode(*s), "004");
    // New puts the focus on the code, modify on the sign; Tab from the code box pads it.
    s->grp()->button(MaintenanceGroup::New)->setFocus();
    pressKey(s->grp()->button(MaintenanceGroup::New), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(box(*s, "txtccodmoneda")->hasFocus());
    box(*s, "txtccodmoneda")->setText("9");
    pressKey(box(*s, "txtccodmoneda"), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(box(*s, "txtccodmoneda")->text(), "009");
    EXPECT_TRUE(box(*s, "txtcdescmoned")->hasFocus());
    dialogs.answer(Dialogs::Yes);   // the typed code is given up
    pressKey(box(*s, "txtcdescmoned"), Qt::Key_Escape);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    QApplication::processEvents();
    EXPECT_TRUE(box(*s, "txtcsigmoneda")->hasFocus());
    pressKey(box(*s, "txtcsigmoneda"), Qt::Key_Escape);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse);
    EXPECT_EQ(codes(), QStringList({"001", "002", "003", "004"}));
}

// The menu opens both screens under Contabilidad / Configuración.
TEST(MonedaScreensMenu, RegisteredUnderConfiguracion) {
    ScreenRegistry& r = ScreenRegistry::instance();
    registerAccountingScreens(r);
    const struct { const char* name; const char* caption; } screens[] = {
        {"cofpmoneda", "Monedas"},
        {"cofpticamb", "Tipos de Cambio"},
    };
    for (const auto& sc : screens) {
        const ScreenInfo* info = r.find(sc.name);
        ASSERT_NE(info, nullptr) << sc.name;
        EXPECT_EQ(info->caption, sc.caption);
        EXPECT_EQ(info->parentCode, accounting::kMenuConfiguracion);
        EXPECT_TRUE(info->optionCode.startsWith("0101")) << info->optionCode.toStdString();
        EXPECT_TRUE(info->factory);
        EXPECT_EQ(r.findOption(info->optionCode), info);
    }
    EXPECT_EQ(r.find("cofpmoneda")->optionCode, kOption);
}

VELNOR_DB_TEST_SUITE(CofpMonedaTest);

}  // namespace
