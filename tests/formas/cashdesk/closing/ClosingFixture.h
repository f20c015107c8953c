#pragma once
// The closing's tests: desk 001 of the window tests with today's receipts whose moves its
// balance row holds. Currency 001 (the local one, "Moneda local") opened at 1,000.00:
// receipt 0000000001, member M1 deposits 350.00 with 260.00 in cash (250.00 applied,
// 10.00 of change) and a cheque of 100.00; receipt 0000000002, a withdrawal of 80.00;
// receipt 0000000003, an annulled deposit of 40.00 that moved nothing. Cash 1,170.00,
// documents 100.00. Currency 002 (Dólares) opened at 50.00 with no receipt. All receipts
// under the desk's entry CAJ-7.
#include "formas/cashdesk/window/WindowFixture.h"

#include "CashInvariants.h"
#include "formas/cashdesk/closing/DeskClosing.h"
#include "services/GlobalState.h"

class ClosingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        globalsForUpdate().vpbdfechahoy = today;
        addCurrency("002", "Dólares");
        addDeskCurrency("001", "002");
        exec("UPDATE cadefcajas SET nnumrecibo = 100, ctipasient = 'CAJ', cmanegiros = 'N' WHERE ccodigocaj = '001'");
        exec("INSERT INTO asmaestras (cidasociad, cnombrecom) VALUES ('M1', 'Luis Mora')");
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce, cnormaglob) VALUES ('X01', 'Fotocopias', 'N')");
        exec("INSERT INTO cainstbanc (ccodibanca, cnombbanca) VALUES ('B1', 'Banco Uno')");
        exec("INSERT INTO coasientos (ctipasient, cnumasient, cstatusasi, dfechaasie) VALUES ('CAJ', '0000000007', 'N', ?)",
             {at(today)});
        addBalance("001", "1000", today);
        addBalance("002", "50", today);
        exec("UPDATE casaldocaj SET nsaldoefec = 1170, nsaldodocu = 100 WHERE ccodmoneda = '001'");
        addReceipt("0000000001", at(today, 9), "D", "350", "M1");
        addReceipt("0000000002", at(today, 10), "R", "80");
        addReceipt("0000000003", at(today, 11), "D", "40", {}, "A");
        for (const char* r : {"0000000001", "0000000002", "0000000003"}) addLine(QString::fromLatin1(r));
        addPayment("0000000001", "01", "", "", "260", "250");
        addPayment("0000000001", "02", "CK-77", "B1", "100", "100");
    }
    void addLine(const QString& receipt, const QString& amount = QStringLiteral("10")) {
        exec("INSERT INTO catransacc (cnumrecibo, ccodigocaj, ctipotrans, ccodconcep, nmontotran, ctipasient, cnumasient,"
             " ccodmoneda) VALUES (?, '001', 'EX', 'X01', ?, 'CAJ', '0000000007', '001')",
             {receipt, Decimal::fromString(amount)});
    }
    void addPayment(const QString& receipt, const QString& form, const QString& document, const QString& bank,
                    const QString& received, const QString& applied) {
        exec("INSERT INTO capagotran (cnumrecibo, ccodformpa, ccodmoneda, cdocumento, cdescripci, nmontoreci, nmontoapli,"
             " ccuentacon, ccodibanca, cstatusdoc, cidasociad, dfechadocu, ccodtarjet, ccodigocaj)"
             " VALUES (?, ?, '001', ?, 'Pago', ?, ?, '', ?, 'P', 'M1', ?, '', '001')",
             {receipt, form, document, Decimal::fromString(received), Decimal::fromString(applied), bank, at(today)});
    }
    cashdesk::closing::ClosingRequest request() {
        cashdesk::closing::ClosingRequest r;
        r.codcaja = QStringLiteral("001");
        r.caja = QStringLiteral("Caja Central");
        r.user = QStringLiteral("CAJ01");
        r.today = today;
        r.installation = Installation::fixed({});
        return r;
    }
    // Rows of the balance history as "currency/cash/documents/opening/counted flag/count/difference".
    QStringList closings() {
        return rows("SELECT ccodmoneda, nsaldoefec, nsaldodocu, nsaldoinic, carqueada, nmontoarq, ndiferenc"
                    " FROM cahsaldoca WHERE ccodigocaj = '001' ORDER BY ccodmoneda, dfeccierre");
    }
};
