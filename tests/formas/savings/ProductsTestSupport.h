#pragma once
// The fixture of the product catalogue's screen tests: a signed-in user with every right
// on the option of the screen under test, and small builders for the rows the screens
// read (products, accounts of the chart, movement types, charges).
#include "ModalScript.h"
#include "PdfRecorder.h"
#include "ScriptedDialogs.h"
#include "Screenshots.h"
#include "ScreenTestHelpers.h"
#include "TestDb.h"
#include "reports/ReportTestSupport.h"

#include "clases/maintenance/MaintenanceGroup.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QTest>

#include <initializer_list>
#include <utility>

class ProductsTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_nomusuario = "Ana Mora";
        g.vpbdfechahoy = QDate(2024, 5, 20);
    }

    // The open option: its code, the screen's name and caption, and rights 1 to 5.
    void openOption(const QString& option, const QString& screen, const QString& caption) {
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = option + "    ";
        g.vpbcnomfor = screen;
        g.vpbc_detaaplica = caption;
        grantRights("ANA", option, {1, 2, 3, 4, 5});
    }

    // A product with the given columns besides its code and name.
    void addProduct(const QString& code, const QString& name,
                    std::initializer_list<std::pair<const char*, Value>> columns = {}) {
        QStringList names{"ccoddeducc", "cdesdeducc"}, marks{"?", "?"};
        Params values{code, name};
        for (const auto& [column, value] : columns) {
            names << column;
            marks << "?";
            values.push_back(value);
        }
        ASSERT_TRUE(conn().exec(QString("INSERT INTO decdeducci (%1) VALUES (%2)").arg(names.join(", "), marks.join(", ")),
                                values))
            << conn().lastError().toStdString();
    }

    void addAccount(const QString& account, const QString& name, bool posting = true, const QString& currency = "001") {
        ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, ccodmoneda) VALUES (?, ?, ?, ?)",
                                {account, name, posting ? "S" : "N", currency}))
            << conn().lastError().toStdString();
    }

    void addMovementType(const QString& code, const QString& name, const QString& sign, const QString& kind = "S",
                         qint64 own = 1, const QString& shared = {}) {
        ASSERT_TRUE(conn().exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora, cutilconse,"
                                " nnumconsec, cnumeconse) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                {code, name, "Desc " + name, sign, kind, own, shared}))
            << conn().lastError().toStdString();
    }

    // A charge: kind "P" percentage or "M" amount, base 1..5 (balance, quota, interest
    // balance, interest movements, movement).
    void addCharge(const QString& code, const QString& name, const QString& kind, int base,
                   const Decimal& value = Decimal(5)) {
        const bool pct = kind == "P";
        const auto flag = [base](int b) { return Value(base == b ? "S" : "N"); };
        ASSERT_TRUE(conn().exec("INSERT INTO decargosdec (ccodcargos, cdescripci, coperadore, cutilporce, cutilmonto,"
                                " nmtoporcen, nmontomtos, caplisaldo, caplicuota, capliinter, caplintmov, caplimovim)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                {code, name, base == 2 ? "+" : "-", pct ? "S" : "N", pct ? "N" : "S",
                                 pct ? value : Decimal(), pct ? Decimal() : value, flag(1), flag(2), flag(3), flag(4),
                                 flag(5)}))
            << conn().lastError().toStdString();
    }

    void setAccountSwitch(bool on) {
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmodctacon = ?", {on ? "S" : "N"}));
    }

    // The rows of a query, each as its values joined by "/".
    QStringList rows(const QString& sql, const Params& params = {}) {
        Cursor c;
        EXPECT_TRUE(conn().exec(sql, params, &c)) << conn().lastError().toStdString();
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList values;
            for (int i = 0; i < c.columnCount(); ++i) values << c.value(r, i).toString();
            out << values.join('/');
        }
        return out;
    }
};

