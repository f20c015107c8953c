#pragma once
// The day's pages' tests: desk 001 of the window tests with two receipts of today, their
// lines and forms of payment (receipt 0000000001: member M1 pays a loan instalment and a
// product deposit with cash and a cheque; 0000000002: a walk-in client's extraordinary
// concept in cash), the catalogue rows their descriptions come from, and the window
// opened on the desk. Screens the window opens by name are recorded, not built.
#include "formas/cashdesk/window/WindowFixture.h"
#include "ScreenTestHelpers.h"

#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "formas/cashdesk/window/cafpcajero.h"

#include <QTimer>

class DayPagesTest : public WindowTest {
protected:
    struct Opened {
        QString screen;
        QStringList args;
        QWidget* caller = nullptr;
    };
    // What the recorded screens were opened with, in order.
    static std::vector<Opened>& opened() {
        static std::vector<Opened> o;
        return o;
    }

    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        opened().clear();
        exec("INSERT INTO asmaestras (cidasociad, cnombrecom) VALUES ('M1', 'Luis Mora')");
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc) VALUES ('0002', 'Ahorro a la vista')");
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora) VALUES ('0101', 'Depósito', 'Depósito', '+')");
        exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli) VALUES ('L01', 'Vivienda')");
        exec("INSERT INTO crconcepto (ccodconcep, cdetaconce) VALUES ('C01', 'Abono ordinario')");
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce) VALUES ('X01', 'Fotocopias')");
        exec("INSERT INTO cainstbanc (ccodibanca, cnombbanca) VALUES ('B1', 'Banco Uno')");
        addBalance("001", "5000", today);
        addReceipt("0000000001", at(today, 9), "D", "350", "M1");
        addReceipt("0000000002", at(today, 10), "D", "15");
        addReceiptLine("0000000001", "CR", "C01", "200", {}, {}, "L01", "0000000042");
        addReceiptLine("0000000001", "PR", "0101", "150", "0002", "001");
        addReceiptLine("0000000002", "EX", "X01", "15");
        addPayment("0000000001", "01", "", "", "250", "M1");
        addPayment("0000000001", "02", "CK-77", "B1", "100", "M1");
        addPayment("0000000002", "01", "", "", "20", "");
    }
    void TearDown() override {
        closeAllScreens();
        // The recorders leave the registry as the area registers it, for the tests that
        // open the real screens later in the same run.
        if (m_recorded) registerCashdeskScreens(ScreenRegistry::instance());
        WindowTest::TearDown();
    }

    void addReceiptLine(const QString& receipt, const QString& kind, const QString& conceptCode, const QString& amount,
                 const QString& product = {}, const QString& instance = {}, const QString& line = {},
                 const QString& operation = {}) {
        exec("INSERT INTO catransacc (cnumrecibo, ccodigocaj, ctipotrans, ccodconcep, nmontotran, ccoddeducc, cnumdeducc,"
             " ccodigolin, cnumoperac, ctipasient, cnumasient, ccodmoneda) VALUES (?, '001', ?, ?, ?, ?, ?, ?, ?, 'CAJ',"
             " '0000000007', '001')",
             {receipt, kind, conceptCode, Decimal::fromString(amount), product, instance, line, operation});
    }
    void addPayment(const QString& receipt, const QString& form, const QString& document, const QString& bank,
                    const QString& amount, const QString& member, const QString& status = QStringLiteral("P")) {
        exec("INSERT INTO capagotran (cnumrecibo, ccodformpa, ccodmoneda, cdocumento, cdescripci, nmontoreci, nmontoapli,"
             " ccuentacon, ccodibanca, cstatusdoc, cidasociad, dfechadocu, ccodtarjet, ccodigocaj)"
             " VALUES (?, ?, '001', ?, 'Pago', ?, ?, '', ?, ?, ?, ?, '', '001')",
             {receipt, form, document, Decimal::fromString(amount), Decimal::fromString(amount), bank, status, member,
              at(today)});
    }

    // The cash count frmdesgmoneda as the cashier uses it: records a count (the open
    // window's prp_arqueada set) when countRecords() is true, else closes without one.
    static bool& countRecords() {
        static bool b = false;
        return b;
    }
    static int& countsRun() {
        static int n = 0;
        return n;
    }
    bool m_recorded = false;
    void registerCashCount() {
        m_recorded = true;
        countRecords() = false;
        countsRun() = 0;
        ScreenRegistry::instance().addUnlisted({QStringLiteral("frmdesgmoneda"), {}, {}, QStringLiteral("Arqueo"),
                                                [](const QStringList&) -> QWidget* {
                                                    ++countsRun();
                                                    for (QWidget* w : ScreenHost::instance().openScreens())
                                                        if (auto* c = qobject_cast<cafpcajero*>(w))
                                                            if (countRecords()) c->prp_arqueada = true;
                                                    return nullptr;
                                                }});
    }

    // Records every opening of the named screens instead of building them (the area's own
    // registered first, so the recorders take their place).
    void recordScreens(const QStringList& names) {
        if (!ScreenRegistry::instance().find(QStringLiteral("cafpcajero"))) registerCashdeskScreens(ScreenRegistry::instance());
        m_recorded = true;
        for (const QString& name : names)
            ScreenRegistry::instance().addUnlisted({name, {}, {}, name, [name](const QStringList& args) -> QWidget* {
                                                        opened().push_back({name, args, nullptr});
                                                        return nullptr;
                                                    }});
    }

    // The window as the sign-in opens it: the signed-in user is the cashier, the working
    // date is the receipts' day.
    cafpcajero* openWindow() {
        signIn(QStringLiteral("CAJ01"));
        globalsForUpdate().vpbdfechahoy = today;
        if (!ScreenRegistry::instance().find(QStringLiteral("cafpcajero"))) registerCashdeskScreens(ScreenRegistry::instance());
        return openCashierWindow();
    }
};
