/*
 * Seeds one bank account with its chart of accounts, and gives the tests the means to build a
 * document, save it and read back what it left in the tables. SetUp() writes the rows once the
 * base fixture has a connection; a test then tunes the account with setAccount(), builds an input
 * with document() and hands it to save(). The readers go through the same connection conn(), and
 * those that read the account or a header look only at account CTA-01. refuseOn() and
 * dropTrigger() go in pairs around a save that must fail, and expectLedgerSound() is meant for the
 * end, when the rows are in place.
 */
#pragma once
// A bank with one account on a chart under the mask "9-999-99": the account's ledger
// account 1-101-01, its overdraft account 2-201-01, counter-accounts for expenses and
// income, an entry type BAN that numbers its entries, and documents built as the
// bank-movements screen hands them to the save.
#include "TestDb.h"

#include "formas/banks/documents/BankDocumentSave.h"
#include "services/Installation.h"

#include <QDate>

class BankDocumentTest : public DbTest {
protected:
    // document() uses this constant, but the SQL texts spell CTA-01 out, so both must change
    // together.
    static constexpr const char* kAccount = "CTA-01";

    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function, so it is
        // asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The four counters start at different tens (CKS 10, DEP 20, NCR 30, NDB 40), so a number
        // read in a test tells which counter gave it. The entry type starts at 7, hence the first
        // entry 0000000007. The title account '5-   -' is the one with cauxiliarc 'N', there for
        // the case that books on a header account.
        for (const char* sql : {
                 "UPDATE coparametr SET cmascaraco = '9-999-99'",
                 "INSERT INTO bainstbanc (ccodibanca, cnombbanca) VALUES ('01', 'Banco Nacional')",
                 "INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda, ccuentacon, ccuentasob, ctipasient, nsaldactu,"
                 " nmontosobr, csobregira, nconseccks, nconsecdep, nconsecncd, nconsecndb)"
                 " VALUES ('01', 'CTA-01', '001', '1-101-01', '2-201-01', 'BAN', 1000, 0, 'S', 10, 20, 30, 40)",
                 "INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES ('BAN', 'Bancos', 7, 'S')",
                 "INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, ccentrocos) VALUES"
                 " ('1-101-01', 'Banco', 'S', 'N'), ('2-201-01', 'Sobregiro', 'S', 'N'), ('5-501-01', 'Gastos', 'S', 'S'),"
                 " ('5-501-02', 'Gastos B', 'S', 'S'), ('5-501-03', 'Gastos C', 'S', 'S'), ('4-401-01', 'Ingresos', 'S', 'N'),"
                 " ('5-   -', 'Gastos (título)', 'N', 'N')",
             })
            ASSERT_TRUE(conn().exec(QString::fromUtf8(sql))) << sql << ": " << conn().lastError().toStdString();
    }

    // The assignments go into the SET clause as text and the values of p fill their question marks
    // in order, as in setAccount("nsaldactu = ?", {50}). The ASSERT leaves only this helper: the
    // calling test goes on after a failure.
    void setAccount(const QString& assignments, const Params& p = {}) {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE bactasbanc SET %1 WHERE cctabancar = 'CTA-01'").arg(assignments), p))
            << conn().lastError().toStdString();
    }

    // A document of `type` for `amount`: the bank line on the type's side and one
    // counter-line on `counterAccount`.
    static bankdocs::DocumentInput document(const QString& type, const char* amount,
                                            const QString& counterAccount = QString()) {
        bankdocs::DocumentInput d;
        d.ccodibanca = QStringLiteral("01");
        d.cnombbanca = QStringLiteral("Banco Nacional");
        d.cctabancar = QString::fromLatin1(kAccount);
        d.ctipodocum = type;
        // This number is not marked as typed, so a new document takes its number from the
        // account's counter: the first cheque is saved as 10, not 1.
        d.nnumdocume = 1;
        // Two days before the working date, so a test can tell which of the two dates was stored.
        d.movementDate = QDate(2026, 3, 10);
        d.workingDate = QDate(2026, 3, 12);
        d.nmontomovi = Decimal::fromString(QString::fromLatin1(amount));
        d.cbenefbanc = QStringLiteral("JUAN PEREZ");
        d.description = QStringLiteral("Pago de servicios");
        d.currencySign = QStringLiteral("¢");
        d.currencyName = QStringLiteral("Colones");
        d.user = QStringLiteral("ANA");
        // Deposits and credit notes debit the bank, cheques and debit notes credit it. A CKS of
        // 100.00 gives 110101 with 100.00 on the credit side and 550101 with 100.00 on the debit
        // side.
        const bool in = type == u"DEP" || type == u"NCR";
        const Decimal a = d.nmontomovi;
        const QString other = counterAccount.isEmpty() ? (in ? QStringLiteral("440101") : QStringLiteral("550101")) : counterAccount;
        // The bank line is lines[0] and the counter-line lines[1]; the tests change them by these
        // positions. The accounts are written without the mask's hyphens and are stored with them,
        // 110101 as 1-101-01.
        d.lines.push_back({QStringLiteral("110101"), in ? a : Decimal(), in ? Decimal() : a, {}, QStringLiteral("Banco"), Decimal(1), {}, {}});
        d.lines.push_back({other, in ? Decimal() : a, in ? a : Decimal(), QStringLiteral("FAC-1"), QStringLiteral("Contrapartida"),
                           Decimal(1), {}, {}});
        return d;
    }

    bankdocs::SaveResult save(const bankdocs::DocumentInput& d, const Installation& in = Installation::fixed({})) {
        return bankdocs::BankDocumentSave(conn(), in).save(d);
    }

    // A trigger that refuses every `when` (INSERT, UPDATE) on `table`, as a failing
    // statement of a process would; dropTrigger() takes it away.
    void refuseOn(const QString& name, const QString& when, const QString& table) {
        // PostgreSQL needs a function for the trigger to call, SQLite takes the RAISE in the
        // trigger itself. Both put 'refused' and the name in the error, which lets a test
        // recognise it in the message of the save.
        if (isPg()) {
            ASSERT_TRUE(conn().exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused %1'; END $$"
                                                   " LANGUAGE plpgsql").arg(name)));
            ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                                        .arg(name, when, table)));
        } else {
            // ABORT undoes the failing statement but leaves the transaction open, so undoing the
            // earlier steps is left to the code that saves.
            ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused %1'); END")
                                        .arg(name, when, table)));
        }
    }
    void dropTrigger(const QString& name, const QString& table) {
        // On PostgreSQL the function stays after its trigger is gone, so a name can serve only
        // once in the same database.
        ASSERT_TRUE(conn().exec(isPg() ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table) : QStringLiteral("DROP TRIGGER %1").arg(name)));
    }

    Decimal balance(const char* column = "nsaldactu") {
        return conn().scalar(QStringLiteral("SELECT %1 FROM bactasbanc WHERE cctabancar = 'CTA-01'").arg(QLatin1String(column))).toDecimal();
    }
    // The counter holds the next number to give: at 10 the next cheque is 10 and the counter goes
    // to 11.
    qint64 counter(const char* column) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM bactasbanc WHERE cctabancar = 'CTA-01'").arg(QLatin1String(column))).toInt();
    }
    QString header(const char* column, const QString& type, qint64 number) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM baencadocu WHERE cctabancar = 'CTA-01' AND ctipodocum = ? AND nnumdocume = ?")
                                 .arg(QLatin1String(column)),
                             {type, number}).toString();
    }
    qint64 count(const QString& sql, const Params& p = {}) { return conn().scalar(sql, p).toInt(); }
    QString text(const QString& sql, const Params& p = {}) { return conn().scalar(sql, p).toString(); }

    // The ledger check of bank documents: every entry's lines balance, every document's
    // lines balance and carry its amount on the bank's side.
    void expectLedgerSound() {
        // Each query counts the offenders, so 0 is the sound result and empty tables pass as well.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT ctipasient, cnumasient FROM codesgnoapli GROUP BY ctipasient, cnumasient"
                                       " HAVING SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE 0 END)"
                                       " <> SUM(CASE WHEN ctipomovim = 'CR' THEN nmontomovi ELSE 0 END)) x")),
                  0) << "an entry does not balance";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT cctabancar, ctipodocum, nnumdocume FROM badetadocu"
                                       " GROUP BY cctabancar, ctipodocum, nnumdocume"
                                       " HAVING SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE 0 END)"
                                       " <> SUM(CASE WHEN ctipomovim = 'CR' THEN nmontomovi ELSE 0 END)) x")),
                  0) << "a document's lines do not balance";
        // The bank line may be on the ordinary account or on the overdraft account, but it must
        // carry the header's whole amount.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM baencadocu h WHERE NOT EXISTS (SELECT 1 FROM badetadocu l"
                                       " WHERE l.cctabancar = h.cctabancar AND l.ctipodocum = h.ctipodocum"
                                       " AND l.nnumdocume = h.nnumdocume AND l.ccuentacon IN ('1-101-01', '2-201-01')"
                                       " AND l.nmontomovi = h.nmontomovi)")),
                  0) << "a document without its bank line";
        // Documents without an entry are left out, whether cnumasient is empty or null, since a
        // comparison with null is not true.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM baencadocu h WHERE h.cnumasient <> '' AND NOT EXISTS"
                                       " (SELECT 1 FROM coasientos a WHERE a.ctipasient = h.ctipasient AND a.cnumasient = h.cnumasient)")),
                  0) << "a document linked to a missing entry";
    }
};
