#pragma once
// What the two ledger-account screens of the products area need: a small chart with
// posting and header accounts, a signed-in user with rights on the screen's option, and
// the rows of a table as text.
#include "ModalScript.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "services/GlobalState.h"

#include <QApplication>
#include <QTest>

class AccountScreensTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    ModalScript script;

    void prepare(const QString& option, const QString& screen) {
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = option + "    ";
        g.vpbcnomfor = screen;
        g.vpbc_detaaplica = QStringLiteral("Cuentas de prueba");
        grantRights("ANA", option, {1, 2, 3, 4, 5});
        const char* chart[][3] = {{"1-01", "CAJA Y BANCOS", "N"},
                                  {"1-01-001", "CAJA GENERAL", "S"},
                                  {"1-01-002", "CAJA CHICA", "S"},
                                  {"2-01-001", "INTERESES POR PAGAR", "S"}};
        for (auto& a : chart)
            ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES (?, ?, ?)",
                                    {a[0], a[1], a[2]}))
                << conn().lastError().toStdString();
    }

    // Every row of the table, every column, as text.
    QString rows(const QString& table, const QString& key) {
        Cursor c;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, key), {}, &c));
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList cells;
            for (int k = 0; k < c.columnCount(); ++k) cells << c.columns().at(k) + '=' + c.value(r, k).toString();
            out << cells.join('|');
        }
        return out.join('\n');
    }

    // Shows the screen as the active window; false when the platform gives none the focus.
    static bool activate(QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w);
    }

    // Selects the box's text and types over it, with real keys (the window active again
    // after a search window has closed).
    static void typeOver(QWidget* box, const QString& text) {
        QApplication::setActiveWindow(box->window());
        (void)QTest::qWaitForWindowActive(box->window());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(box, text);
    }
};
