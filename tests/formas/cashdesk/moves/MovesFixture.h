#pragma once
// Moves of cash and documents between desk "001" of the apply tests (entry type "CAJ",
// account 1-01) and the dry desk "002" ("Caja Seca", entry type "CSE" at 50, account
// 1-05, 200.00 in cash), with the in-transit account 1-90 of currency "001". One
// receipt at "001" before each test: 1 050.00 of concept C001 paid with 300.00 in cash
// and the cheques CK-1 (500.00) and CK-2 (250.00) of Banco Nacional, which leaves the
// desk 1 300.00 in cash and 750.00 in documents. The cash invariants are checked at the
// end of every test.
#include "formas/cashdesk/apply/ApplyFixture.h"

#include "formas/cashdesk/moves/DeskHoldings.h"
#include "formas/cashdesk/moves/DeskTransfer.h"
#include "formas/cashdesk/moves/TransitMove.h"

class MovesTest : public ApplyTest {
protected:
    void SetUp() override {
        ApplyTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cainstbanc (ccodibanca, cnombbanca) VALUES ('BN', 'Banco Nacional')");
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti) VALUES ('CSE', 'Caja seca', 50)");
        exec("INSERT INTO cadefcajas (ccodigocaj, cdetalleca, ccierredia, cocupacion, ccajaseca, ctipasient, ctipotrans)"
             " VALUES ('002', 'Caja Seca', 'S', 'D', 'S', 'CSE', 'T')");
        addDeskCurrency("002", "001");
        exec("UPDATE camonecaja SET ccuentacon = '1-05' WHERE ccodigocaj = '002'");
        exec("INSERT INTO casaldocaj (ccodigocaj, ccodmoneda, nsaldoinic, nsaldoefec, ccodigousu, dfechainic)"
             " VALUES ('002', '001', 200, 200, 'ANA', ?)",
             {at(today)});
        for (const char* a : {"1-05", "1-90"})
            exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci) VALUES (?, 'A', ?)",
                 {QString::fromLatin1(a), QStringLiteral("Cuenta ") + QString::fromLatin1(a)});
        exec("INSERT INTO caefectran (ccodmoneda, ccuentacon) VALUES ('001', '1-90')");
        deposit({conceptLine("C001", "1050")},
                {form("01", "300", "300"), form("02", "500", "500", "CK-1"), form("02", "250", "250", "CK-2")});
        const apply::ApplyResult r = run(desk());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }

    moves::MoveDesk moveDesk(const QString& code = QStringLiteral("001")) {
        moves::MoveDesk d;
        d.codcaja = code;
        d.caja = code == u"001" ? QStringLiteral("Caja Central") : QStringLiteral("Caja Seca");
        d.currency = QStringLiteral("001");
        d.user = QStringLiteral("ANA");
        d.today = today;
        d.installation = Installation::fixed(QString());
        d.timeOfDay = [] { return QTime(16, 30); };
        return d;
    }
    // The documents the desk holds now, and those of them whose number is in `chosen`.
    std::vector<moves::HeldDocument> held(const QString& desk = QStringLiteral("001"), bool received = true) {
        std::vector<moves::HeldDocument> out;
        moves::DeskHoldings h(conn(), desk);
        EXPECT_TRUE(h.documents(QStringLiteral("001"), received, &out)) << h.error().toStdString();
        return out;
    }
    moves::MoveRequest request(const char* cash, std::initializer_list<const char*> chosen,
                               const QString& desk = QStringLiteral("001")) {
        moves::MoveRequest r;
        r.cash = Decimal::fromString(QString::fromLatin1(cash));
        for (const moves::HeldDocument& d : held(desk))
            for (const char* c : chosen)
                if (d.document == QLatin1String(c)) r.documents.push_back(d);
        return r;
    }
    // "cash/documents" of a desk's balance row.
    QString balance(const char* desk) {
        Cursor r;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT nsaldoefec, nsaldodocu FROM casaldocaj WHERE ccodigocaj = ?"
                                               " AND ccodmoneda = '001'"),
                                {QString::fromLatin1(desk)}, &r));
        return r.value(0, "nsaldoefec").toDecimal().toString(2) + u'/' + r.value(0, "nsaldodocu").toDecimal().toString(2);
    }
    // Each cheque of the receipt as "document status".
    QStringList documentStatuses() {
        return rows("SELECT cdocumento, cstatusdoc FROM capagotran WHERE ccodformpa = '02' ORDER BY cdocumento");
    }
    // What a refused move must leave as it was.
    QStringList untouched() {
        QStringList state = documentStatuses();
        state << balance("001") << balance("002")
              << conn().scalar(QStringLiteral("SELECT COUNT(*) FROM catraslado")).toString()
              << conn().scalar(QStringLiteral("SELECT COUNT(*) FROM coasientos")).toString()
              << rows("SELECT ctipasient, nconsecuti FROM cotipasien ORDER BY ctipasient");
        return state;
    }
    // Sends CK-2 and 100.00 from "001" to the dry desk; the move's number.
    qint64 sendToDryDesk() {
        const moves::MoveOutcome out =
            moves::DeskTransfer(conn(), moveDesk()).send(QStringLiteral("002"), request("100", {"CK-2"}));
        EXPECT_TRUE(out.ok) << out.message.toStdString();
        return out.move;
    }
};
