#pragma once
// What the tests of the cash-desk catalogues share: a signed-in user, the screens opened
// from the menu as a user opens them, keyboard helpers and small readers of rows.
#include "ScreenDriver.h"

#include "formas/cashdesk/CashdeskScreens.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

class CataloguesTest : public ScreenDriver {
protected:
    CataloguesTest() : ScreenDriver(registerCashdeskScreens) {}

    // A row as its columns' texts joined by "|".
    QString row(const QString& sql, const Params& params = {}) {
        Cursor r;
        conn().exec(sql, params, &r);
        if (r.isEmpty()) return {};
        QStringList cells;
        for (int c = 0; c < r.columnCount(); ++c) cells << r.value(0, c).toString();
        return cells.join('|');
    }
    void addPostingAccount(const QString& account, const QString& description, const QString& posting = QStringLiteral("S"),
                           const QString& currency = QStringLiteral("001")) {
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, ccodmoneda) VALUES (?, ?, ?, ?)",
             {account, description, posting, currency});
    }
};
