#pragma once
// Bank documents as the bank-movements screen reads them: two banks, accounts whose
// numbers differ in length ("1", "10", "2"), a chart under the mask "9-999-99" with the
// accounts' ledger accounts, and documents written straight into baencadocu/badetadocu.
#include "formas/banks/BanksFixture.h"

#include "services/AccountScope.h"

#include <QDate>

class MovementsTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1302001", "bafpmovban", "Movimientos Bancarios");
        exec("UPDATE coparametr SET cmascaraco = '9-999-99'");
        addBank("01", "Banco Nacional", "S");
        addBank("02", "Banco Central");
        addAccount("01", "1");
        addAccount("01", "10");
        addAccount("02", "2");
        exec("UPDATE bactasbanc SET ccuentacon = '1-101-0' || cctabancar, nsaldactu = 500, nsaldtran = 20, nmontotran = 30");
        for (const char* a : {"1-101-01", "1-101-010", "1-101-02"}) addPostingAccount(QString::fromLatin1(a), "Banco");
        addPostingAccount("5-501-01", "Gastos");
        addPostingAccount("2-110-03", "Impuestos");
    }

    // A document made in this module, status "N", with the bank line (on the type's side)
    // and one counter-line; `lines` false leaves it without lines.
    void addDocument(const QString& account, const QString& type, qint64 number, const char* amount = "100.00",
                     bool lines = true, const QString& reference = QStringLiteral("PAGO")) {
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, nmontomovi, cdescripc1,"
             " cdescripc2, cstatusmov, cmovextern, cusuariosi, nnumdocanu, nnumeorden)"
             " VALUES (?, ?, ?, 'JUAN PEREZ', ?, ?, 'Pago de', 'servicios', 'N', 'N', 'ANA', 0, 0)",
             {account, type, number, QDateTime(QDate(2026, 3, 10), QTime(9, 30)), Decimal::fromString(QString::fromLatin1(amount))});
        if (!lines) return;
        const bool in = type == u"DEP" || type == u"NCR";
        addLine(account, type, number, QStringLiteral("5-501-01"), in ? "CR" : "DB", amount, reference);
        addLine(account, type, number, QStringLiteral("1-101-0") + account, in ? "DB" : "CR", amount, QString());
    }
    void addLine(const QString& account, const QString& type, qint64 number, const QString& ledger, const char* side,
                 const char* amount, const QString& reference, const QString& centre = QString()) {
        exec("INSERT INTO badetadocu (cctabancar, ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer,"
             " cdetalleli, ntipocambi, ccodcentro) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
             {account, type, number, ledger, QString::fromLatin1(side), Decimal::fromString(QString::fromLatin1(amount)), reference,
              QStringLiteral("Detalle ") + ledger, centre});
    }
    // Restricts ANA (or `user`) to `account` in bactasusua.
    void assign(const QString& account, const QString& user = QStringLiteral("ANA")) {
        exec("INSERT INTO bactasusua (ccodigousu, cctabancar, cpermitcks, cpermitdep) VALUES (?, ?, 'S', 'S')", {user, account});
    }
    AccountScope scope() { return *AccountScope::load(conn(), QStringLiteral("ANA")); }
};
