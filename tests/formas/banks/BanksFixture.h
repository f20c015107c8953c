#pragma once
// What the tests of the bank screens share: a signed-in user with the rights of an
// option, a few banks and accounts, the screens opened from the menu as a user opens
// them, and small readers of what the tables hold.
#include "ScreenDriver.h"

#include "formas/banks/BanksScreens.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <memory>

class BanksTest : public ScreenDriver {
protected:
    BanksTest() : ScreenDriver(registerBanksScreens) {}

    void SetUp() override {
        ScreenDriver::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Dólar', '$')");
    }

    void addBank(const QString& code, const QString& name, const QString& isDefault = QStringLiteral("N")) {
        exec("INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban, ccodformba) VALUES (?, ?, ?, 'TRF01')",
             {code, name, isDefault});
    }
    void addAccount(const QString& bank, const QString& account, const QString& name = QStringLiteral("Asociación")) {
        exec("INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda, cbenefbanc, cctabcacom) VALUES (?, ?, '001', ?, ?)",
             {bank, account, name, QStringLiteral("CR") + account});
    }
    void addPostingAccount(const QString& account, const QString& description, const QString& posting = QStringLiteral("S")) {
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES (?, ?, ?)", {account, description, posting});
    }

    // A column of a bank account as stored.
    QString accountColumn(const char* column, const QString& account) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM bactasbanc WHERE cctabancar = ?").arg(QLatin1String(column)),
                             {account}).toString();
    }
};
