#pragma once
// The cashier window's tests: a desk "001" ("Caja Central") in the local currency, held
// by cashier CAJ01 (Carla Jiménez, type "C", password "clave-1") as the sign-in leaves
// it, the cash parameters row, and the connection that fails the statements a test names.
#include "formas/cashdesk/CashdeskFixture.h"
#include "formas/cashdesk/window/cafpcajero.h"

#include "ForwardingConnection.h"
#include "db/Connection.h"
#include "services/Passwords.h"

// The window tests fail chosen statements through the shared forwarding connection.
using FailingConnection = ForwardingConnection;

class WindowTest : public CashdeskTest {
protected:
    const QDate today{2026, 3, 10};
    QDateTime at(const QDate& d, int hour = 0) { return QDateTime(d, QTime(hour, 0)); }

    void SetUp() override {
        CashdeskTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addUser("CAJ01", "Carla Jiménez");
        exec("INSERT INTO causuarios (ccodusuaca, cclaveusua, ctipousuar, cvedetcred) VALUES ('CAJ01', ?, 'C', 'S')",
             {passwords::hash(QStringLiteral("clave-1"))});
        exec("INSERT INTO cadefcajas (ccodigocaj, cdetalleca, ccierredia, cocupacion, ccodigousu, dfeccierre)"
             " VALUES ('001', 'Caja Central', 'S', 'O', 'CAJ01', ?)",
             {at(today.addDays(-1), 18)});
        exec("INSERT INTO causrxcaja (ccodusuaca, ccodigocaj) VALUES ('CAJ01', '001')");
        addDeskCurrency("001", "001");
        exec("INSERT INTO caparametr (nidparamet, nnumrecibo, ntranxreci) VALUES (1, 500, 8)");
    }
    void addDeskCurrency(const QString& desk, const QString& currency, const QString& fund = QStringLiteral("0"),
                         const QString& maxWithdrawal = QStringLiteral("0")) {
        exec("INSERT INTO camonecaja (ccodigocaj, ccodmoneda, nmontoidea, nmaxretira, dfechacrea) VALUES (?, ?, ?, ?, ?)",
             {desk, currency, Decimal::fromString(fund), Decimal::fromString(maxWithdrawal), at(today.addDays(-30))});
    }
    void addBalance(const QString& currency, const QString& cash, const QDate& start) {
        exec("INSERT INTO casaldocaj (ccodigocaj, ccodmoneda, nsaldoinic, nsaldoefec, ccodigousu, dfechainic)"
             " VALUES ('001', ?, ?, ?, 'ANA', ?)",
             {currency, Decimal::fromString(cash), Decimal::fromString(cash), at(start)});
    }
    void addReceipt(const QString& number, const QDateTime& created, const QString& kind = QStringLiteral("D"),
                    const QString& amount = QStringLiteral("100"), const QString& member = {},
                    const QString& status = QStringLiteral("I"), const QString& currency = QStringLiteral("001")) {
        exec("INSERT INTO caenctrans (cnumrecibo, ccodigocaj, cidasociad, cegreingre, dfechacrea, nmontotota, cstatustra,"
             " ctipasient, cnumasient, ccodmoneda, cnombrecli) VALUES (?, '001', ?, ?, ?, ?, ?, 'CAJ', '0000000007', ?, 'Cliente')",
             {number, member, kind, created, Decimal::fromString(amount), status, currency});
    }
    // The cashier window of CAJ01 at desk "001", opened as the sign-in opens it.
    cafpcajero* openCashierWindow() {
        QWidget* w = ScreenHost::instance().open(QStringLiteral("cafpcajero"),
                                                 {QStringLiteral("Carla Jiménez"), QStringLiteral("Caja Central"),
                                                  QStringLiteral("CAJ01"), QStringLiteral("001")});
        auto* window = qobject_cast<cafpcajero*>(w);
        EXPECT_NE(window, nullptr) << dialogs.texts().join(u'|').toStdString();
        return window;
    }
    // Whether the desk is free: "D" with no user.
    QString occupation() { return text("SELECT cocupacion || '/' || ccodigousu FROM cadefcajas WHERE ccodigocaj = '001'"); }
};
