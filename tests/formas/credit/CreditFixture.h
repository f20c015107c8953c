#pragma once
// What the tests of the credit catalogues share: a signed-in user with every right on the
// area's options, scripted dialogs, a report destination that renders each report to PDF
// and keeps its text, the screens opened from the menu as a user opens them, and the
// user's keys.
#include "ModalScript.h"
#include "ScreenTestHelpers.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"
#include "reports/ReportTestSupport.h"

#include "app/OptionLauncher.h"
#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/forms/FieldPanel.h"
#include "clases/grid/CursorGrid.h"
#include "clases/search/CommandGroup.h"
#include "clases/search/frmbusquesql.h"
#include "clases/maintenance/MaintenanceGroup.h"
#include "clases/print/ReportDestination.h"
#include "formas/credit/CreditScreens.h"
#include "schema/credit/LineColumns.h"
#include "reports/ReportEngine.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace credittest {

// Renders every report that reaches the preview to PDF and keeps its layout, rows and text.
class ReportRecorder : public ReportDestination {
public:
    QTemporaryDir dir;
    QStringList layouts;
    QStringList texts;
    std::vector<Cursor> rows;
    std::optional<Choice> choose(const QString&, QWidget*) override { return Choice{}; }
    bool preview(const Job& job, QWidget*, QString* error) override {
        const QString pdf = dir.filePath(QStringLiteral("r%1.pdf").arg(layouts.size()));
        layouts << job.layout.name;
        rows.push_back(job.cursor);
        if (!renderToPdf(job.layout, job.cursor, job.variables, pdf, error)) return false;
        texts << reporttest::normalizedLines(reporttest::pdfText(pdf)).join(u'\n');
        return true;
    }
    bool print(const Job&, const QString&, int, QString*) override { return false; }
};

// The option codes of the catalogues.
inline const QStringList& optionCodes() {
    static const QStringList codes = {"0501002", "0501003", "0501004", "0501005", "0501006", "0501007", "0501008",
                                      "0501009", "0501010", "0501011", "0501012"};
    return codes;
}

class CreditScreenTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    ReportRecorder reports;

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ReportDestination::install(&reports);
        signIn(QStringLiteral("ANA"));
        // The chart's mask, as the session takes it from the accounting parameters.
        globalsForUpdate().vpbc_imputmasca = QStringLiteral("9-999-99-99");
        globalsForUpdate().vpbn_lenmascara = 11;
        for (const QString& option : optionCodes()) grantRights(QStringLiteral("ANA"), option, {1, 2, 3, 4, 5});
        static bool registered = false;
        if (!registered) {
            registerCreditScreens(ScreenRegistry::instance());
            registered = true;
        }
    }
    void TearDown() override {
        closeAllScreens();
        ReportDestination::install(nullptr);
        DbTest::TearDown();
    }

    // Chooses the screen's option in the menu, as the main window's menu does.
    OptionLauncher::Result launch(const QString& name) {
        const ScreenInfo* info = ScreenRegistry::instance().find(name);
        EXPECT_TRUE(info) << name.toStdString();
        if (!info) return OptionLauncher::Result::NotAScreen;
        OptionLauncher launcher(ScreenHost::instance());
        return launcher.launch(QStringLiteral("A") + info->optionCode + QStringLiteral("    "), name, info->caption);
    }
    // Opens the screen from its menu option; null (with a test failure) when it did not
    // open.
    template <class S>
    S* openFromMenu(const QString& name) {
        const auto result = launch(name);
        EXPECT_EQ(result, OptionLauncher::Result::Opened) << name.toStdString();
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (w->objectName() == name) {
                activate(w);
                return qobject_cast<S*>(w);
            }
        return nullptr;
    }
    static bool activate(QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w);
    }

    // The user clicks a button of the maintenance group; whether it acted.
    static void press(MaintenanceGroup* g, int option) { QTest::mouseClick(g->button(option), Qt::LeftButton); }
    // The user puts the cursor in a box, replaces its text by typing and, unless told
    // otherwise, leaves it with Tab (which runs the box's check).
    static void type(QWidget* box, const QString& text, bool leave = true) {
        box->setFocus(Qt::OtherFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(box)) {
            e->selectAll();
            if (!e->text().isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
            e->home(false);
        }
        keys(box, text);
        if (leave) QTest::keyClick(box, Qt::Key_Tab);
    }
    // Key presses of the characters of `text` (letters outside ASCII too).
    static void keys(QWidget* w, const QString& text) {
        for (QChar c : text) {
            if (c.unicode() < 128) QTest::keyClick(w, char(c.unicode()));
            else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // The user picks entry `index` of a list with the keyboard and leaves it.
    static void pick(QComboBox* list, int index) {
        list->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Tab);
    }
    // A click on option `n` of a group, on its indicator (a wide button takes clicks on its
    // indicator and text only).
    static void clickOption(optiongroupqx* group, int n) {
        QRadioButton* option = group->option(n);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        ASSERT_EQ(group->value(), n) << "the click reached the option";
    }
    // A click on the tab captioned `caption` of a screen's pages.
    static void clickTab(QTabWidget* pages, const QString& caption) {
        QTabBar* bar = pages->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == caption) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                return;
            }
        ADD_FAILURE() << "no tab " << caption.toStdString();
    }
    // The user accepts row `row` of a look-up window's grid with its accept button.
    static void acceptRow(frmbusquesql* l, int row) {
        auto* grid = l->findChild<CursorGrid*>("GrdConsultSql");
        grid->setCurrentIndex(grid->model()->index(row, 0));
        QTest::mouseClick(l->findChild<CommandGroup*>("Commandgroup1")->button(1), Qt::LeftButton);
    }
    // The user searches and accepts row `row` of the search window; what the window showed.
    SearchSeen search(MaintenanceGroup* g, int row) {
        ModalScript script;
        SearchSeen seen;
        pickInSearch(script, seen, row);
        press(g, MaintenanceGroup::Search);
        return seen;
    }
    // The user deletes the row shown, confirming the question.
    void deleteShown(MaintenanceGroup* g) {
        dialogs.answer(Dialogs::Ok);
        press(g, MaintenanceGroup::Delete);
    }

    // A record that names the catalogue row the screen shows first: its table and the
    // statement that adds such a row.
    struct Reference {
        QString table;
        QString insert;
    };
    struct Refusal {
        QString text;
        QString title;
        bool afterFailedRead;   // also shown after a failed look-up
    };
    // The delete chain of a screen as a table of cases: each referencing table alone
    // refuses; a hit stops the chain before the next table is read (that table missing
    // shows no error); a failed read stops it before the next table, which names the
    // code; every refusal leaves every table as it was; an unreferenced row is deleted.
    // `shownRow` counts the catalogue row (1 or 0), `restore` adds it back.
    void expectDeleteChain(const QString& screen, const std::vector<Reference>& chain, const Refusal& refusal,
                           const QString& shownRow, const QString& restore) {
        struct Case {
            QString name;
            QStringList inserts;
            QString missing;   // a table of the chain renamed away
            bool serverError;
        };
        std::vector<Case> cases;
        for (size_t i = 0; i < chain.size(); ++i) {
            cases.push_back({chain[i].table + " alone", {chain[i].insert}, {}, false});
            if (i + 1 < chain.size()) {
                cases.push_back({chain[i].table + " before a missing " + chain[i + 1].table, {chain[i].insert},
                                 chain[i + 1].table, false});
                cases.push_back({chain[i].table + " missing before " + chain[i + 1].table, {chain[i + 1].insert},
                                 chain[i].table, true});
            }
        }
        cases.push_back({"no reference", {}, {}, false});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            for (const QString& sql : c.inserts) exec(sql);
            if (!c.missing.isEmpty()) exec(QStringLiteral("ALTER TABLE %1 RENAME TO zz_%1").arg(c.missing));
            QWidget* s = openFromMenu<QWidget>(screen);
            ASSERT_TRUE(s);
            auto* g = s->findChild<MaintenanceGroup*>();
            const QString before = testdb::snapshot(conn());
            dialogs.clear();
            deleteShown(g);
            const bool refused = c.inserts.size() + (c.missing.isEmpty() ? 0 : 1) > 0;
            EXPECT_EQ(dialogs.titles().count(QStringLiteral("Mensaje de error")), c.serverError ? 1 : 0)
                << dialogs.texts().join(" / ").toStdString();
            if (refused) {
                EXPECT_EQ(testdb::snapshot(conn()), before);
                const bool shown = !c.serverError || refusal.afterFailedRead;
                EXPECT_EQ(dialogs.texts().contains(refusal.text), shown) << dialogs.texts().join(" / ").toStdString();
                if (shown) {
                    EXPECT_EQ(dialogs.last().text, refusal.text);
                    EXPECT_EQ(dialogs.last().title, refusal.title);
                }
            }
            EXPECT_EQ(rowsOf(shownRow).value(0), refused ? "1" : "0");
            s->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!c.missing.isEmpty()) exec(QStringLiteral("ALTER TABLE zz_%1 RENAME TO %1").arg(c.missing));
            for (const Reference& r : chain) exec(QStringLiteral("DELETE FROM %1").arg(r.table));
            if (!refused) exec(restore);
        }
    }

    // What a credit line needs besides its code, description and prefix to pass the save
    // rules, typed into the screen's boxes: terms, limits and the first currency.
    void fillLineRequired(const FieldForm& f) {
        auto control = [&f](const char* column) { return f.widget(schema::credit::lineColumn(QString::fromLatin1(column))->control()); };
        for (const char* column : {"nplamaxfin", "nnumcreaut", "nnumsolaut", "nmontomaxi"})
            type(control(column), QStringLiteral("360"));
        auto* currency = qobject_cast<cmbingrsql*>(control("ccodmoneda"));
        ASSERT_NE(currency, nullptr);
        ASSERT_GT(currency->count(), 0);
        currency->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(currency, Qt::Key_Down);
        chooseLineStatuses(f);
    }

    // The stored lines given what the save rules ask of every line and a test leaves
    // out: a currency, a prefix, terms and limits.
    void makeLinesSaveable() {
        if (conn().scalar(QStringLiteral("SELECT COUNT(*) FROM comoneda WHERE ccodmoneda = '01'")).toInt() == 0)
            exec(QStringLiteral("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('01', 'Colones')"));
        exec(QStringLiteral("UPDATE crcodlinea SET ccodmoneda = '01' WHERE ccodmoneda IS NULL OR ccodmoneda = ''"));
        exec(QStringLiteral("UPDATE crcodlinea SET cprefijoli = SUBSTR(ccodigolin, 7, 4) WHERE cprefijoli IS NULL OR cprefijoli = ''"));
        for (const char* c : {"nplamaxfin", "nnumcreaut", "nnumsolaut", "nmontomaxi"})
            exec(QStringLiteral("UPDATE crcodlinea SET %1 = 360 WHERE %1 IS NULL OR %1 <= 0").arg(QString::fromLatin1(c)));
    }
    // The member statuses a new line must be given (page 3): the first choice of each.
    void chooseLineStatuses(const FieldForm& f) {
        for (const char* column : {"cestadoact", "cestadoren", "cestadoliq"})
            if (auto* g = qobject_cast<optiongroupqx*>(f.widget(schema::credit::lineColumn(QString::fromLatin1(column))->control())))
                clickOption(g, 1);
    }

    // The rows of a query as "a|b|c" texts; amounts with two decimals.
    QStringList rowsOf(const QString& sql, const Params& params = {}) {
        Cursor c;
        EXPECT_TRUE(conn().exec(sql, params, &c)) << conn().lastError().toStdString();
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList cells;
            for (int k = 0; k < c.columnCount(); ++k) {
                const Value v = c.value(r, k);
                cells << (v.type() == Value::Type::Decimal ? v.toDecimal().toString(2) : v.toString());
            }
            out << cells.join(u'|');
        }
        return out;
    }
    void exec(const QString& sql, const Params& params = {}) {
        ASSERT_TRUE(conn().exec(sql, params)) << conn().lastError().toStdString() << " " << sql.toStdString();
    }
};

}  // namespace credittest
