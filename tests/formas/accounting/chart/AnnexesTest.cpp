// The accounting annexes driven as the user drives them: the two two-list screens
// cofpanecue (annexes of accounts, kind "1") and cofpaneran (annexes of ranges, kind "2"),
// and the ranges screen defptipder (kind "1", ranges in canexorang). An annex is its kind
// and its code together: saving or deleting one annex never touches the annex of the
// other kind with the same code.
#include "PdfRecorder.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"
#include "reports/ReportTestSupport.h"

#include "clases/ScreenRegistry.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "clases/print/ReportDestination.h"
#include "clases/search/BUSQUEDAS.h"
#include "clases/search/CommandGroup.h"
#include "clases/search/frmbusquesql.h"
#include "formas/accounting/AccountingScreens.h"
#include "formas/accounting/chart/AnnexRangeGroup.h"
#include "formas/accounting/chart/cofpanecue.h"
#include "formas/accounting/chart/cofpaneran.h"
#include "formas/accounting/chart/defptipder.h"
#include "reports/ReportEngine.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

const QString kOption = QStringLiteral("0101016");
using G = MaintenanceGroup;

// Every row of the three annex tables, as text, sorted: "<kind> con <code>|<description>"
// for a header, "<kind> ran <code>|<canexorang>|<ctiporango>" for a range, "cue
// <code>|<account>" for an account.
QStringList annexState(Connection& c) {
    QStringList out;
    Cursor rows;
    c.exec("SELECT ctipoanexo, ccodianexo, cdescripci FROM coanexocon", {}, &rows);
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.value(r, 0).toString() + " con " + rows.value(r, 1).toString() + "|" + rows.value(r, 2).toString();
    c.exec("SELECT ctipoanexo, ccodianexo, canexorang, ctiporango FROM coanexoran", {}, &rows);
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.value(r, 0).toString() + " ran " + rows.value(r, 1).toString() + "|" + rows.value(r, 2).toString()
                   + "|" + rows.value(r, 3).toString();
    c.exec("SELECT ccodianexo, ccuentacon FROM coanexocue", {}, &rows);
    for (int r = 0; r < rows.rowCount(); ++r)
        out << "cue " + rows.value(r, 0).toString() + "|" + rows.value(r, 1).toString();
    out.sort();
    return out;
}

QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

// The item of a list whose key (kept in column 0's user data) is `key` becomes current.
void select(QTreeWidget* list, const QString& key) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == key) {
            list->setCurrentItem(list->topLevelItem(i));
            return;
        }
    ADD_FAILURE() << "no item " << key.toStdString() << " in " << list->objectName().toStdString();
}

QStringList column(const QTreeWidget* list, int col) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(col);
    return out;
}

class AnnexesTest : public DbTest {
public:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbc_detaaplica = "Anexos";
        grant({1, 2, 3, 4, 5});
        for (auto [key, description] : {std::pair{"A1", "Activos"}, {"P1", "Pasivos"}, {"G1", "Gastos"},
                                        {"I1", "Ingresos"}})
            ASSERT_TRUE(conn().exec("INSERT INTO corangos (ctiporango, cdescripci) VALUES (?, ?)", {key, description}));
        // Headers and posting accounts; only the posting ones may join an annex.
        for (auto [account, posting] : {std::pair{"1-   -  -", "N"}, {"1-101-  -", "N"}, {"1-101-01-", "S"},
                                        {"1-101-02-", "S"}, {"2-   -  -", "N"}, {"2-101-01-", "S"}})
            ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES (?, ?, ?)",
                                    {account, QString("Cuenta ") + account, posting}))
                << conn().lastError().toStdString();
    }

    void grant(std::initializer_list<int> levels) {
        grantRights("ANA", kOption, levels);
    }

    void addAnnex(const QString& kind, const QString& code, const QString& description) {
        ASSERT_TRUE(conn().exec("INSERT INTO coanexocon (ctipoanexo, ccodianexo, cdescripci) VALUES (?, ?, ?)",
                                {kind, code, description}))
            << conn().lastError().toStdString();
    }
    // A range of an annex as defptipder (kind "1") or cofpaneran (kind "2") stores it.
    void addRange(const QString& kind, const QString& code, const QString& range) {
        const QString column = kind == "1" ? "canexorang" : "ctiporango";
        ASSERT_TRUE(conn().exec("INSERT INTO coanexoran (ctipoanexo, ccodianexo, " + column + ") VALUES (?, ?, ?)",
                                {kind, code, range}))
            << conn().lastError().toStdString();
    }
    void addAccount(const QString& code, const QString& account) {
        ASSERT_TRUE(conn().exec("INSERT INTO coanexocue (ccuentacon, ccodianexo) VALUES (?, ?)", {account, code}));
    }

    template <class Screen>
    std::unique_ptr<Screen> open(const char* name) {
        globalsForUpdate().vpbcnomfor = name;
        auto s = std::make_unique<Screen>();
        EXPECT_TRUE(s->start()) << dialogs.texts().join(" / ").toStdString();
        return s;
    }
};

// ------------------------------------------------------------------ the two-list screens

QTreeWidget* available(QWidget* s) { return s->findChild<QTreeWidget*>("lstdisponibles"); }
QString shownCode(QWidget* s) { return s->findChild<QLineEdit*>("txtcodigo")->text(); }

struct TwoListCase {
    const char* name;
    std::function<std::unique_ptr<AnnexTwoListScreen>()> make;
    QString firstShown;        // the first annex of the screen's kind
    QStringList offered;       // what a new annex may take
    QString picked;
    QStringList storedAfter;   // the whole annex state after saving annex 9 with `picked`
};

// Each two-list screen browses, creates and stores only annexes of its kind: the header
// with the kind, the lines in its own table (for ranges, with the kind too). Only posting
// accounts are offered.
TEST_P(AnnexesTest, TwoListScreensCreateAnnexesOfTheirKind) {
    addAnnex("1", "4", "Cuentas cuatro");
    addAnnex("2", "6", "Rangos seis");
    const QStringList before = annexState(conn());
    const TwoListCase cases[] = {
        {"cofpanecue", [] { return std::make_unique<cofpanecue>(); }, "4",
         {"1-101-01-", "1-101-02-", "2-101-01-"}, "1-101-02-",
         {"cue 9|1-101-02-", "1 con 9|Nuevo anexo"}},
        {"cofpaneran", [] { return std::make_unique<cofpaneran>(); }, "6", {"A1", "G1", "I1", "P1"}, "I1",
         {"2 ran 9||I1", "2 con 9|Nuevo anexo"}},
    };
    for (const TwoListCase& c : cases) {
        SCOPED_TRACE(c.name);
        globalsForUpdate().vpbcnomfor = c.name;
        auto s = c.make();
        ASSERT_TRUE(s->start());
        EXPECT_EQ(shownCode(s.get()), c.firstShown);
        s->group()->runButton(G::Next);   // the other kind's annex is never reached
        EXPECT_EQ(shownCode(s.get()), c.firstShown);

        ASSERT_TRUE(s->group()->runButton(G::New));
        EXPECT_EQ(s->availableCodes(), c.offered);
        s->findChild<QLineEdit*>("txtcodigo")->setText("9");
        s->findChild<QLineEdit*>("txtdetalle")->setText("Nuevo anexo ");
        select(available(s.get()), c.picked);
        s->findChild<QPushButton*>("cmdpasauno")->click();
        ASSERT_TRUE(s->group()->runButton(G::Save)) << dialogs.texts().join(" / ").toStdString();
        EXPECT_EQ(annexState(conn()), sorted(before + c.storedAfter));
        EXPECT_EQ(shownCode(s.get()), "9");
        EXPECT_EQ(s->assignedCodes(), QStringList{c.picked});
        conn().exec("DELETE FROM coanexocue");
        conn().exec("DELETE FROM coanexoran");
        conn().exec("DELETE FROM coanexocon WHERE ccodianexo = '9'");
    }
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(" / ").toStdString();
}

// The search lists the annexes of the screen's kind only; the accepted one is shown
// with its lines.
TEST_P(AnnexesTest, TwoListSearchOffersOnlyTheScreensKind) {
    addAnnex("1", "5", "Cuentas cinco");
    addAnnex("1", "6", "Cuentas seis");
    addAnnex("2", "5", "Rangos cinco");
    addAnnex("2", "8", "Rangos ocho");
    addAccount("6", "2-101-01-");
    addRange("2", "8", "G1");
    struct Case {
        const char* name;
        std::function<std::unique_ptr<AnnexTwoListScreen>()> make;
        QStringList listed;
        QString shownAfter;
        QStringList linesAfter;
    };
    const Case cases[] = {
        {"cofpanecue", [] { return std::make_unique<cofpanecue>(); }, {"5", "6"}, "6", {"2-101-01-"}},
        {"cofpaneran", [] { return std::make_unique<cofpaneran>(); }, {"5", "8"}, "8", {"G1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = c.make();
        ASSERT_TRUE(s->start());
        QString title;
        QStringList headers, listed;
        QList<int> widths;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<BUSQUEDAS*>(QApplication::activeModalWidget());
            if (!w) return;
            title = w->windowTitle();
            auto* grid = w->findChild<CursorGrid*>("grdbusqueda");
            for (int i = 0; i < grid->model()->columnCount(); ++i) {
                headers << grid->model()->headerData(i, Qt::Horizontal).toString();
                widths << grid->horizontalHeader()->sectionSize(i);
            }
            for (int r = 0; r < w->rows().rowCount(); ++r) listed << w->rows().value(r, "ccodianexo").toString();
            grid->setCurrentRow(1);
            w->aceptar();
        });
        QTimer::singleShot(5000, [] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
        });
        ASSERT_TRUE(s->group()->runButton(G::Search));
        EXPECT_EQ(title, "Busqueda de Cuentas");
        EXPECT_EQ(headers, QStringList({"Cuenta", "Descripción"}));
        EXPECT_EQ(widths, QList<int>({150, 450}));
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(shownCode(s.get()), c.shownAfter);
        EXPECT_EQ(s->assignedCodes(), c.linesAfter);
    }
}

// ------------------------------------------------------------------ the mended fault

// Two annexes share the code 5: one of kind "1" (ranges A1 and P1 kept by defptipder,
// the account 1-101-01- kept by cofpanecue) and one of kind "2" (range G1 kept by
// cofpaneran). Whatever a screen saves or deletes of its own annex 5, the other kind's
// annex keeps its header and every row. Keyed by the code alone, saving the kind-"2"
// annex replaced the kind-"1" ranges too, and deleting either header deleted both.
TEST_P(AnnexesTest, AnAnnexNeverReachesTheOtherKindsAnnexWithTheSameCode) {
    const QStringList kind1 = {"1 con 5|Anexo cinco de cuentas", "1 ran 5|A1|", "1 ran 5|P1|", "cue 5|1-101-01-"};
    const QStringList kind2 = {"2 con 5|Anexo cinco de rangos", "2 ran 5||G1"};
    struct Case {
        const char* name;
        std::function<void(AnnexesTest&)> act;
        QStringList kind1After, kind2After;
    };
    const Case cases[] = {
        {"cofpaneran saves its annex 5",
         [](AnnexesTest& t) {
             auto s = t.open<cofpaneran>("cofpaneran");
             EXPECT_EQ(s->assignedCodes(), QStringList{"G1"});   // not the kind-"1" ranges
             ASSERT_TRUE(s->group()->runButton(G::Modify));
             select(available(s.get()), "I1");
             s->moveToAssigned(false);
             ASSERT_TRUE(s->group()->runButton(G::Save));
         },
         kind1, {"2 con 5|Anexo cinco de rangos", "2 ran 5||G1", "2 ran 5||I1"}},
        {"cofpaneran deletes its annex 5",
         [](AnnexesTest& t) {
             auto s = t.open<cofpaneran>("cofpaneran");
             t.dialogs.answer(Dialogs::Ok);
             ASSERT_TRUE(s->group()->runButton(G::Delete));
         },
         kind1, {}},
        {"defptipder saves its annex 5",
         [](AnnexesTest& t) {
             auto s = t.open<defptipder>("defptipder");
             EXPECT_EQ(s->selectedKeys(), QStringList({"A1", "P1"}));   // not G1
             ASSERT_TRUE(s->grp()->runButton(G::Modify));
             s->removeAll();
             select(s->findChild<QTreeWidget*>("lstcuengen"), "I1");
             s->includeOne();
             ASSERT_TRUE(s->grp()->runButton(G::Save));
         },
         {"1 con 5|Anexo cinco de cuentas", "1 ran 5|I1|", "cue 5|1-101-01-"}, kind2},
        {"defptipder deletes its annex 5, with its accounts",
         [](AnnexesTest& t) {
             auto s = t.open<defptipder>("defptipder");
             t.dialogs.answer(Dialogs::Ok);
             ASSERT_TRUE(s->grp()->runButton(G::Delete));
         },
         {}, kind2},
        {"cofpanecue saves its annex 5",
         [](AnnexesTest& t) {
             auto s = t.open<cofpanecue>("cofpanecue");
             EXPECT_EQ(s->assignedCodes(), QStringList{"1-101-01-"});
             ASSERT_TRUE(s->group()->runButton(G::Modify));
             select(available(s.get()), "2-101-01-");
             s->moveToAssigned(false);
             ASSERT_TRUE(s->group()->runButton(G::Save));
         },
         {"1 con 5|Anexo cinco de cuentas", "1 ran 5|A1|", "1 ran 5|P1|", "cue 5|1-101-01-", "cue 5|2-101-01-"},
         kind2},
        {"cofpanecue deletes its annex 5, with its ranges",
         [](AnnexesTest& t) {
             auto s = t.open<cofpanecue>("cofpanecue");
             t.dialogs.answer(Dialogs::Ok);
             ASSERT_TRUE(s->group()->runButton(G::Delete));
         },
         {}, kind2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"coanexoran", "coanexocue", "coanexocon"}) conn().exec(QString("DELETE FROM ") + t);
        addAnnex("1", "5", "Anexo cinco de cuentas");
        addAnnex("2", "5", "Anexo cinco de rangos");
        addRange("1", "5", "A1");
        addRange("1", "5", "P1");
        addRange("2", "5", "G1");
        addAccount("5", "1-101-01-");
        ASSERT_EQ(annexState(conn()), sorted(kind1 + kind2));
        dialogs.clear();
        c.act(*this);
        EXPECT_EQ(annexState(conn()), sorted(c.kind1After + c.kind2After));
        EXPECT_EQ(dialogs.count(), dialogs.titles().count("Atención")) << dialogs.texts().join(" / ").toStdString();
    }
}

// An annex created in defptipder is an annex of kind "1": cofpanecue lists it, with no
// account; an annex of accounts is listed by defptipder with no range selected, under
// the code as stored (letters included), though a new code typed there takes digits
// only. cofpaneran sees neither. The two-list screens have no report: no print button.
TEST_P(AnnexesTest, AnnexesOfKindOneAreSharedByTheirTwoScreens) {
    addAnnex("1", "A01", "De cuentas");
    addAccount("A01", "1-101-01-");
    addAnnex("1", "3", "De rangos");
    addRange("1", "3", "G1");

    auto accounts = open<cofpanecue>("cofpanecue");
    EXPECT_EQ(shownCode(accounts.get()), "3");
    EXPECT_TRUE(accounts->assignedCodes().isEmpty());

    auto ranges = open<defptipder>("defptipder");
    auto* code = ranges->findChild<txttexcarc*>("txtcodanex");
    ranges->grp()->runButton(G::Last);
    EXPECT_EQ(code->value(), "A01");
    EXPECT_EQ(code->text(), "A01");
    EXPECT_TRUE(ranges->selectedKeys().isEmpty());
    EXPECT_EQ(ranges->availableKeys(), QStringList({"A1", "G1", "I1", "P1"}));
    ASSERT_TRUE(ranges->grp()->runButton(G::New));
    QTest::keyClicks(code, "B7x12");
    EXPECT_EQ(code->value(), "712");
    ranges->grp()->runButton(G::Cancel);

    auto others = open<cofpaneran>("cofpaneran");
    EXPECT_EQ(shownCode(others.get()), "");
    EXPECT_TRUE(others->assignedCodes().isEmpty());
    EXPECT_TRUE(accounts->group()->button(G::Print)->isHidden());
    EXPECT_TRUE(others->group()->button(G::Print)->isHidden());
}

// The rights asked name each screen's record.
TEST_P(AnnexesTest, RefusedRightsNameTheRecord) {
    grant({});
    struct Case {
        const char* name;
        std::function<MaintenanceGroup*()> open;
        QString refusal;
    };
    std::unique_ptr<QWidget> keep;
    auto hold = [&keep](auto s) {
        auto* g = s->template findChild<MaintenanceGroup*>("Cmgmantedetalle1");
        keep = std::move(s);
        return g;
    };
    const Case cases[] = {
        {"cofpanecue", [&] { return hold(open<cofpanecue>("cofpanecue")); }, "No posee derechos de Incluir Anexos Contables"},
        {"cofpaneran", [&] { return hold(open<cofpaneran>("cofpaneran")); }, "No posee derechos de Incluir Rangos Contables"},
        {"defptipder", [&] { return hold(open<defptipder>("defptipder")); }, "No posee derechos de Incluir Anexo Contable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        MaintenanceGroup* g = c.open();
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->runButton(G::New));
        EXPECT_EQ(dialogs.last().text, c.refusal);
        EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
        EXPECT_EQ(g->mode(), G::Mode::Browse);
    }
}

// ------------------------------------------------------------------ defptipder

struct RangesScreen {
    std::unique_ptr<defptipder> form;
    txttexcarc* code;
    txttexcarc* description;
    QTreeWidget* available;
    QTreeWidget* selected;
    optiongroupqx* order;
    explicit RangesScreen(std::unique_ptr<defptipder> f)
        : form(std::move(f)), code(form->findChild<txttexcarc*>("txtcodanex")),
          description(form->findChild<txttexcarc*>("txtdescrip")), available(form->findChild<QTreeWidget*>("lstcuengen")),
          selected(form->findChild<QTreeWidget*>("lstcuenane")), order(form->findChild<optiongroupqx*>("opgtipoord")) {}
    bool press(int b) { return form->grp()->runButton(b); }
    void click(const char* button) { form->findChild<QPushButton*>(button)->click(); }
};

QStringList storedRanges(Connection& c, const QString& code) {
    Cursor rows;
    c.exec("SELECT canexorang FROM coanexoran WHERE ctipoanexo = '1' AND ccodianexo = ? ORDER BY canexorang", {code},
           &rows);
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, 0).toString();
    return out;
}

// Moving ranges: nothing moves while browsing; the order may change then, and a new
// annex starts from every range, by key. The save stores the selected keys whatever the
// order shown, and the lists come back from the database by key.
TEST_P(AnnexesTest, DefptipderMovesRangesAndSavesTheSelection) {
    addAnnex("1", "3", "Anexo tres");
    addRange("1", "3", "P1");
    RangesScreen s(open<defptipder>("defptipder"));
    EXPECT_EQ(s.form->windowTitle(), "Anexos");
    EXPECT_EQ(s.code->value(), "3");
    EXPECT_EQ(s.selected->topLevelItem(0)->text(0), "P1");
    EXPECT_EQ(s.available->topLevelItem(0)->text(1), "Activos");
    EXPECT_FALSE(s.code->isEnabled());

    s.click("CmdIncluye");
    s.click("CmdElimiTod");
    EXPECT_EQ(s.selected->topLevelItemCount(), 1);   // browsing: nothing moves
    s.order->option(2)->click();
    EXPECT_EQ(column(s.available, 0), QStringList({"Activos", "Gastos", "Ingresos"}));
    EXPECT_EQ(column(s.available, 1), QStringList({"A1", "G1", "I1"}));

    ASSERT_TRUE(s.press(G::New));
    EXPECT_EQ(s.order->value(), 1);
    EXPECT_EQ(column(s.available, 0), QStringList({"A1", "G1", "I1", "P1"}));
    EXPECT_EQ(s.selected->topLevelItemCount(), 0);
    EXPECT_TRUE(s.code->isEnabled());
    s.code->setValue("7");
    s.description->setValue("Anexo siete");
    s.click("CmdIncluye");   // the current one: the first
    EXPECT_EQ(s.form->selectedKeys(), QStringList{"A1"});
    s.order->option(2)->click();
    s.click("CmdIncluTod");
    EXPECT_TRUE(s.form->availableKeys().isEmpty());
    s.click("CmdIncluTod");   // nothing left to include
    EXPECT_EQ(column(s.selected, 0), QStringList({"Activos", "Gastos", "Ingresos", "Pasivos"}));
    select(s.selected, "G1");
    emit s.selected->itemActivated(s.selected->currentItem(), 0);   // Enter or a double-click
    EXPECT_EQ(s.form->availableKeys(), QStringList{"G1"});

    ASSERT_TRUE(s.press(G::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(storedRanges(conn(), "7"), QStringList({"A1", "I1", "P1"}));
    EXPECT_EQ(conn().scalar("SELECT cdescripci FROM coanexocon WHERE ctipoanexo = '1' AND ccodianexo = '7'").toString(),
              "Anexo siete");
    EXPECT_EQ(s.code->value(), "7");
    EXPECT_EQ(s.order->value(), 1);
    EXPECT_EQ(column(s.selected, 0), QStringList({"A1", "I1", "P1"}));
    EXPECT_FALSE(s.code->isEnabled());

    // Modify: the code stays locked; the description and the ranges change.
    ASSERT_TRUE(s.press(G::Modify));
    EXPECT_FALSE(s.code->isEnabled());
    s.description->setValue("Anexo siete bis");
    s.click("CmdElimiTod");
    ASSERT_TRUE(s.press(G::Save));
    EXPECT_TRUE(storedRanges(conn(), "7").isEmpty());   // saved with no range: the header alone
    EXPECT_EQ(conn().scalar("SELECT cdescripci FROM coanexocon WHERE ccodianexo = '7'").toString(), "Anexo siete bis");
    EXPECT_EQ(storedRanges(conn(), "3"), QStringList{"P1"});
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(" / ").toStdString();
}

// The save checks: an empty code or description, and a code already used by an annex of
// kind "1" (compared as typed: 3 and 003 are two annexes; the kind-"2" annex 8 does not
// count).
TEST_P(AnnexesTest, DefptipderRefusesIncompleteOrUsedCodes) {
    addAnnex("1", "3", "Anexo tres");
    addAnnex("2", "8", "Rangos ocho");
    struct Case {
        QString code, description;
        QString message;   // empty: saved
    };
    const Case cases[] = {
        {"", "Sin código", "Valor de los Items incorrectos"},
        {"9", "  ", "Valor de los Items incorrectos"},
        {"3", "Otro tres", "El Código de Anexo 3 Anexo tres ya existe"},
        {"003", "Otro tres", ""},
        {"8", "Rangos y cuentas", ""},
    };
    RangesScreen s(open<defptipder>("defptipder"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        ASSERT_TRUE(s.press(G::New));
        s.code->setValue(c.code);
        s.description->setValue(c.description);
        const bool saved = s.press(G::Save);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(saved);
            EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(" / ").toStdString();
            EXPECT_EQ(conn().scalar("SELECT cdescripci FROM coanexocon WHERE ctipoanexo = '1' AND ccodianexo = ?",
                                    {c.code}).toString(),
                      c.description);
            continue;
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(dialogs.last().title, "Mensaje de Validación");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_EQ(s.form->grp()->mode(), G::Mode::New);
        s.press(G::Cancel);
    }

    // Leaving the code box with a used code: the message, the box emptied.
    dialogs.clear();
    ASSERT_TRUE(s.press(G::New));
    s.code->setValue("3");
    EXPECT_FALSE(s.code->interactiveValid());
    EXPECT_EQ(dialogs.texts(), QStringList{"El Código de Anexo 3 Anexo tres ya existe"});
    EXPECT_EQ(s.code->value(), "");
    s.code->setValue("4");
    EXPECT_TRUE(s.code->interactiveValid());
    EXPECT_EQ(dialogs.count(), 1);
}

// The search: the look-up window keeps the form disabled while shown, lists the annexes
// of kind "1" and loads the accepted one.
TEST_P(AnnexesTest, DefptipderSearchLoadsTheChosenAnnex) {
    addAnnex("1", "1", "Primero");
    addAnnex("1", "2", "Segundo");
    addRange("1", "2", "I1");
    addAnnex("2", "3", "De otro tipo");
    RangesScreen s(open<defptipder>("defptipder"));
    frmbusquesql* lookup = s.form->lookup();
    EXPECT_FALSE(lookup->isVisible());
    ASSERT_TRUE(s.press(G::Search));
    EXPECT_TRUE(lookup->isVisible());
    EXPECT_FALSE(s.form->isEnabled());
    EXPECT_EQ(lookup->windowTitle(), "Búsqueda de Anexos Contables");
    EXPECT_EQ(lookup->objectName(), "FrmBusqAne");
    auto* grid = lookup->findChild<CursorGrid*>("GrdConsultSql");
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Anexo");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Descripción del Anexo");
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(0), 85);
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(1), 350);
    ASSERT_EQ(lookup->results().rowCount(), 2);   // kind "1" only
    grid->setCurrentRow(1);
    lookup->findChild<CommandGroup*>("Commandgroup1")->press(1);
    EXPECT_FALSE(lookup->isVisible());
    EXPECT_TRUE(s.form->isEnabled());
    EXPECT_EQ(s.code->value(), "2");
    EXPECT_EQ(s.form->selectedKeys(), QStringList{"I1"});

    // Leaving without a choice changes nothing.
    ASSERT_TRUE(s.press(G::Search));
    grid->setCurrentRow(0);
    lookup->findChild<CommandGroup*>("Commandgroup1")->press(2);
    EXPECT_TRUE(s.form->isEnabled());
    EXPECT_EQ(s.code->value(), "2");
}

// The print: the ranges of the annex shown (kind "1" only), with their descriptions and
// the annex's, through the layout coreaneran.
TEST_P(AnnexesTest, DefptipderPrintsTheAnnexsRanges) {
    addAnnex("1", "5", "Anexo de balance");
    addRange("1", "5", "P1");
    addRange("1", "5", "A1");
    addAnnex("2", "5", "Otro tipo");
    addRange("2", "5", "G1");
    PdfRecorder recorder;
    RangesScreen s(open<defptipder>("defptipder"));
    const bool printed = s.press(G::Print);
    ASSERT_TRUE(printed);
    ASSERT_EQ(recorder.layouts, QStringList{"coreaneran"}) << dialogs.texts().join(" / ").toStdString();
    const QStringList lines = reporttest::normalizedLines(recorder.texts.value(0));
    EXPECT_TRUE(lines.contains("Anexo de Rangos Contables"));
    EXPECT_TRUE(lines.contains("Anexo: 5 Anexo de balance"));
    const qsizetype a1 = lines.indexOf("A1 Activos"), p1 = lines.indexOf("P1 Pasivos");
    EXPECT_GE(a1, 0);
    EXPECT_GT(p1, a1);
    EXPECT_FALSE(recorder.texts.value(0).contains("Gastos"));

    const Cursor& out = s.form->session().cursor("CurSalida");
    EXPECT_EQ(out.columns(), QStringList({"cdescrigen", "ctipoanexo", "ccodianexo", "canexorang", "cdescripci"}));
    ASSERT_EQ(out.rowCount(), 2);
    EXPECT_EQ(out.value(0, "cdescrigen").toString(), "Anexo de balance");
}

// The menu opens the three screens.
TEST(AnnexScreens, AreRegistered) {
    ScreenRegistry registry;
    registerAccountingScreens(registry);
    for (const char* name : {"cofpanecue", "cofpaneran", "defptipder"}) {
        SCOPED_TRACE(name);
        const ScreenInfo* info = registry.find(name);
        ASSERT_NE(info, nullptr);
        std::unique_ptr<QWidget> w(info->factory({}));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->inherits(name));
    }
}

}  // namespace

VELNOR_DB_TEST_SUITE(AnnexesTest);
