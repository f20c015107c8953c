/*
 * Builds the database state the bulk change is tested on and reads the outcome back in a form that
 * is easy to compare. SetUp writes the rows that stay for the whole test and ends with seed, which
 * restores the balances and counters and empties the tables a run writes to, so one test can go
 * through several cases. A case therefore calls seed first and adds its own holdings or freezes
 * afterwards, since seed would delete them. What seed does not touch, such as the employers, the
 * general parameters and the product settings, stays changed until the test itself restores it.
 * Balances and entry lines come back as fixed-format strings.
 */
#pragma once
// Three members holding the origin instance 0005-001 (two of them also the destination
// 0006-001), the entry type and accounts of both products, the two movement types of a
// product change and the surplus product 0008: what the bulk change's tests share.
//
//   1-100  origin 1000.00 / 10.00000, quota 50   destination 100.00 / 1.00000, quota 20
//   1-200  origin  500.00 /  5.00000, quota 30   destination   0.00 / 0.00000, quota 0
//   1-300  origin  200.00 /  0.00000, quota 10   no destination
#include "formas/savings/MemberProductsFixture.h"

#include "formas/savings/runs/BulkProductChange.h"

using namespace savings::bulkchange;

// Amounts are given as text because a value such as 10.00567 has no exact double, and the tests
// compare down to the fifth decimal.
inline Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Registers no suite itself. Test classes derive from it, and each registers under its own name.
class BulkChangeTest : public MemberProductsTest {
protected:
    void SetUp() override {
        MemberProductsTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked here before any statement uses the connection.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE coparametr SET cmonelocal = '001'");
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES ('010', 'TRASPASOS', 100, 'S')");
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, cctaactiva) VALUES"
             " ('1-101', 'AHORRO ORIGEN', 'S', 'S'), ('1-102', 'INTERES ORIGEN', 'S', 'S'),"
             " ('2-201', 'AHORRO DESTINO', 'S', 'S'), ('2-202', 'INTERES DESTINO', 'S', 'S'),"
             " ('4-401', 'RENTA POR PAGAR', 'S', 'S'), ('4-402', 'COMISION', 'S', 'S')");
        product("0005", "AHORRO VOLUNTARIO", "1-101", "1-102");
        product("0006", "AHORRO NAVIDEÑO", "2-201", "2-202");
        // Shares its two accounts with 0005, so a run with 0008 as the origin debits 1-101 just as
        // one from 0005 does.
        product("0008", "EXCEDENTES", "1-101", "1-102");
        // The two counters start well apart, so a number in an expected row shows its type: from
        // 40 on a withdrawal, from 70 on a deposit.
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora, cutilconse, nnumconsec) VALUES"
             " ('RETI', 'RETIRO POR CAMBIO', 'CAMBIO GLOBAL', '-', 'S', 40),"
             " ('DEPO', 'DEPOSITO POR CAMBIO', 'CAMBIO GLOBAL', '+', 'S', 70)");
        // Emptied first so that the row inserted next is the only parameters row.
        exec("DELETE FROM deparamgen");
        exec("INSERT INTO deparamgen (ccamproret, ccamprodep, ccodexcede, cvalidausu) VALUES ('RETI', 'DEPO', '0008', 'N')");
        addMember("1-100", "ANA MORA SOLIS DE LA TRINIDAD VARGAS");
        addMember("1-200", "LUIS PEREZ");
        addMember("1-300", "EVA ROJAS");
        exec("UPDATE asmaestras SET cinstuasoc = '01', ctipoplani = 'QU'");
        seed();
    }
    // Columns and values are matched by position, so they must be changed together. The products
    // made here share the entry type 010 and so draw their entry numbers from one counter.
    void product(const QString& code, const QString& name, const QString& principal, const QString& interest) {
        addProduct(code, name, "ctipasient, ccuentacon, ccuentacoi, ctranferen, cascotrans, ccodmoneda",
                   {QStringLiteral("010"), principal, interest, QStringLiteral("S"), QStringLiteral("S"),
                    QStringLiteral("001")});
    }
    // The instances as listed above, and nothing the runs write.
    void seed() {
        // The rows go before the holdings are inserted again; otherwise a second call would add
        // the same instances twice.
        for (const char* t : {"dededucaso", "dehistosoc", "coasientos", "codesgnoapli", "deprodcong", "plenvitran"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        // Tests expect literal numbers such as 0000000100, RETI 40 and DEPO 70, so the counters
        // have to go back together with the rows.
        exec("UPDATE cotipasien SET nconsecuti = 100");
        exec("UPDATE detipmovim SET nnumconsec = 40 WHERE ccodmovimi = 'RETI'");
        exec("UPDATE detipmovim SET nnumconsec = 70 WHERE ccodmovimi = 'DEPO'");
        holding("1-100", "0005", "1000", "10", "50");
        holding("1-200", "0005", "500", "5", "30");
        holding("1-300", "0005", "200", "0", "10");
        holding("1-100", "0006", "100", "1", "20");
        holding("1-200", "0006", "0", "0", "0");
    }
    void holding(const QString& member, const QString& product, const char* principal, const char* interest,
                 const char* quota) {
        // The instance number is fixed at 001. The description, "INSTANCIA 0005" for example,
        // turns up in the text of the individual entry.
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere, nmtocuotas, cdescripci)"
             " VALUES (?, ?, '001', ?, ?, ?, ?)",
             {member, product, dec(principal), dec(interest), dec(quota), QStringLiteral("INSTANCIA ") + product});
    }
    void freeze(const QString& member, const char* kind, const char* amount, const QDate& limit) {
        // Freezes the origin instance 0005-001. An invalid date is stored as null, which stands
        // for a freeze without limit.
        exec("INSERT INTO deprodcong (cidasociad, ccoddeducc, cnumdeducc, ctipconged, cproconged, dfecconged, dfeclimitd,"
             " ccodigousu, nmontocong) VALUES (?, '0005', '001', ?, 'S', ?, ?, 'ANA', ?)",
             {member, QString::fromLatin1(kind), QDateTime(QDate(2024, 5, 1), QTime(0, 0)),
              limit.isValid() ? Value(QDateTime(limit, QTime(0, 0))) : Value(), dec(amount)});
    }
    // "1000.00/10.00000/50.00", or "-" when the instance is missing.
    QString instance(const QString& member, const QString& product) {
        Cursor c;
        conn().exec("SELECT nmtoprinci, nmtointere, nmtocuotas FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ?"
                    " AND cnumdeducc = '001'",
                    {member, product}, &c);
        // A missing instance must differ from one created empty, which reads "0.00/0.00000/0.00".
        if (c.isEmpty()) return QStringLiteral("-");
        return c.value(0, 0).toDecimal().toString(2) + u'/' + c.value(0, 1).toDecimal().toString(5) + u'/' +
               c.value(0, 2).toDecimal().toString(2);
    }
    // The lines of every entry, summed by account and side: "DB 1-101 1500.00".
    QStringList ledger() {
        Cursor c;
        // Sums over all entries, so the result of an individual run can be compared directly with
        // that of a summarised one. The descending order puts DB before CR.
        conn().exec("SELECT ctipomovim, ccuentacon, SUM(nmontomovi) FROM codesgnoapli GROUP BY ctipomovim, ccuentacon"
                    " ORDER BY ctipomovim DESC, ccuentacon",
                    {}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << c.value(r, 0).toString() + " " + c.value(r, 1).toString() + " " + c.value(r, 2).toDecimal().toString(2);
        return out;
    }
    // Every entry balances: its debits equal its credits.
    void expectBalancedEntries() {
        // Checks entry by entry, so two unbalanced entries cannot cancel out. Without any entry
        // lines there is nothing to compare and the check passes.
        Cursor c;
        conn().exec("SELECT cnumasient, SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE 0 END),"
                    " SUM(CASE WHEN ctipomovim = 'CR' THEN nmontomovi ELSE 0 END) FROM codesgnoapli GROUP BY cnumasient",
                    {}, &c);
        for (int r = 0; r < c.rowCount(); ++r)
            EXPECT_EQ(c.value(r, 1).toDecimal(), c.value(r, 2).toDecimal()) << c.value(r, 0).toString().toStdString();
    }
    // The base request: whole balances from 0005-001 to 0006-001 with no option ticked. Tests
    // change only the fields they are about. The freezes and rates in the tests are dated around
    // its working date, 3 June 2024.
    Input input() {
        Input in;
        in.originProduct = "0005";
        in.originNumber = "001";
        in.destinationProduct = "0006";
        in.destinationNumber = "001";
        in.filter = Filter::None;
        in.comment = "CAMBIO GLOBAL DE JUNIO";
        in.user = "ANA";
        in.workingDate = QDate(2024, 6, 3);
        in.startDate = QDate(2024, 6, 3);
        return in;
    }
    static QStringList skippedOf(const Result& r) {
        QStringList out;
        for (const auto& s : r.skipped) out << s.member + ": " + s.reason;
        return out;
    }
    // A charges procedure that answers `amount` for every member (one row on 4-401),
    // or fails for `failing`.
    static savings::productchange::Server chargesServer(const char* amount, const QString& failing = {}) {
        // Starts from the plain server and replaces the charges call alone, so the other calls
        // stay as they are.
        auto server = savings::productchange::Server::plain();
        const Decimal value = dec(amount);
        // The amount and the failing member are captured by value because the run calls this after
        // chargesServer has returned.
        server.charges = [value, failing](const savings::productchange::ChargesRequest& rq) {
            savings::productchange::Answer a;
            if (rq.member == failing) {
                a.error = QStringLiteral("procedimiento caído");
                return a;
            }
            a.ok = true;
            // The row below is filled by position, so it must keep the order of these columns.
            // Account 4-401 is where the charge appears in the ledger.
            a.rows = Cursor({"nmtocargos", "capliinter", "ccuentaint", "ccuentacon", "cvariaxaho", "cdescripci"});
            a.rows.append({value, "N", "", "4-401", "N", "IMPUESTO DE RENTA"});
            return a;
        };
        return server;
    }
};
