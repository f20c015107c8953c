#pragma once
// Payment requests as the request screen reads them: two banks ("01" the default), three
// request accounts ("1" and "10" at bank 01, "2" at bank 02) and one that takes no
// requests, a chart under the mask "9-999-99" with the accounts' ledger accounts and
// counter-accounts, and requests written straight into baencadocu/badetadocu.
#include "formas/banks/BanksFixture.h"

#include <QDate>
#include <QDateTime>

class RequestsTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1302003", "bafpordene", "Solicitudes de Pago");
        exec("UPDATE coparametr SET cmascaraco = '9-999-99', cmonelocal = '001', ciniperiod = '2026', cfinperiod = '2026',"
             " cmescierre = '12', cmesconact = '1'");
        addBank("01", "Banco Nacional", "S");
        addBank("02", "Banco Central");
        addAccount("01", "1");
        addAccount("01", "10");
        addAccount("02", "2");
        addAccount("02", "9");
        exec("UPDATE bactasbanc SET ccuentacon = '1-101-0' || cctabancar, nsaldactu = 500, nsaldtran = 20, nconseorde = 25,"
             " nconsanord = 7");
        exec("UPDATE bactasbanc SET ccontorden = 'N' WHERE cctabancar = '9'");
        for (const char* a : {"1-101-01", "1-101-010", "1-101-02"}) addPostingAccount(QString::fromLatin1(a), "Banco");
        addPostingAccount("5-501-01", "Gastos");
        addPostingAccount("5-501-02", "Gastos B");
        addPostingAccount("5-501-03", "Gastos C");
        addPostingAccount("5-   -", "Gastos (título)", "N");
    }

    // A request made in this module, status "O", with the bank line on the credit side and
    // one debit counter-line.
    void addRequest(const QString& account, qint64 number, const char* amount = "100.00", const char* status = "O") {
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, dfechaliqu, nmontomovi, cdescripc1,"
             " cdescripc2, cstatusmov, cmovextern, cusuariosi, nnumdocanu, nnumeorden, cnumoperac, ctiposolic, cautoanula)"
             " VALUES (?, 'ORD', ?, 'JUAN PEREZ', ?, ?, ?, 'Pago de', 'servicios Beneficiario JUAN PEREZ', ?, 'N', 'ANA', 0, 0,"
             " '', 'C', 'N')",
             {account, number, QDateTime(QDate(2026, 3, 10), QTime(9, 30)), QDateTime(QDate(2026, 3, 11), QTime(0, 0)),
              Decimal::fromString(QString::fromLatin1(amount)), QString::fromLatin1(status)});
        addLine(account, number, QStringLiteral("1-101-0") + account, "CR", amount, QStringLiteral("PAGO"));
        addLine(account, number, QStringLiteral("5-501-01"), "DB", amount, QStringLiteral("FAC-1"));
    }
    void addLine(const QString& account, qint64 number, const QString& ledger, const char* side, const char* amount,
                 const QString& reference) {
        exec("INSERT INTO badetadocu (cctabancar, ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer,"
             " cdetalleli, ntipocambi, ccodcentro) VALUES (?, 'ORD', ?, ?, ?, ?, ?, ?, 1, '')",
             {account, number, ledger, QString::fromLatin1(side), Decimal::fromString(QString::fromLatin1(amount)), reference,
              QStringLiteral("Detalle ") + ledger});
    }
    // Restricts `user` to `account` in bactasusua.
    void assign(const QString& account, const QString& user = QStringLiteral("ANA")) {
        exec("INSERT INTO bactasusua (ccodigousu, cctabancar, cpermitcks, cpermitdep) VALUES (?, ?, 'S', 'S')", {user, account});
    }
    QString request(const char* column, const QString& account, const QString& type, qint64 number) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?")
                                 .arg(QLatin1String(column)),
                             {account, type, number}).toString().trimmed();
    }
};
