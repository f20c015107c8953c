/*
 * Builds, for member 1-100, the database a change of product starts from, and offers helpers that
 * make the inputs and read back the results. SetUp inserts settings, accounts, products and
 * movement types, then the holdings that refer to them. A test then either drives the model over
 * those rows or takes a ready request from change(), and checks the outcome through balances() and
 * lines(). The literals are tied together: change() names the codes, movement types and names that
 * SetUp stores, so the two must be edited as one.
 */
#pragma once
// A member with two instances of two products that allow transfers, their ledger
// accounts, the entry type, the two movement types of a change of product and the
// surplus product: what the change of product's rules and run tests share.
#include "formas/savings/MemberProductsFixture.h"

#include "formas/savings/runs/ProductChangeModel.h"
#include "formas/savings/runs/ProductChangeRun.h"

using namespace savings::productchange;

inline Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

class ProductChangeTest : public MemberProductsTest {
protected:
    void SetUp() override {
        MemberProductsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the statements below would still run against a database that may not be
        // there.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE coparametr SET cmonelocal = '001'");
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES ('010', 'TRASPASOS', 7, 'N')");
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, cctaactiva) VALUES"
             " ('1-101', 'AHORRO ORIGEN', 'S', 'S'), ('1-102', 'INTERES ORIGEN', 'S', 'S'),"
             " ('2-201', 'AHORRO DESTINO', 'S', 'S'), ('2-202', 'INTERES DESTINO', 'S', 'S'),"
             " ('4-401', 'RENTA POR PAGAR', 'S', 'S'), ('4-402', 'COMISION', 'S', 'S')");
        product("0005", "AHORRO VOLUNTARIO", "1-101", "1-102");
        product("0006", "AHORRO NAVIDEÑO", "2-201", "2-202");
        product("0008", "EXCEDENTES", "1-101", "1-102");
        // There is no WHERE, so this reaches the products that exist by now; it has to follow the
        // product() calls above.
        exec("UPDATE decdeducci SET ccalcinter = 'S', cascotrans = 'N'");
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora, cutilconse, nnumconsec) VALUES"
             " ('RETI', 'RETIRO POR CAMBIO', 'CAMBIO DE PRODUCTO', '-', 'S', 40),"
             " ('DEPO', 'DEPOSITO POR CAMBIO', 'CAMBIO DE PRODUCTO', '+', 'S', 70)");
        // Clearing the table first leaves one row of general parameters, so a reader cannot pick
        // up other settings than these.
        exec("DELETE FROM deparamgen");
        exec("INSERT INTO deparamgen (ccamproret, ccamprodep, ccodexcede, cvalidausu) VALUES ('RETI', 'DEPO', '0008', 'N')");
        addMember("1-100", "ANA MORA");
        // The full name differs from the one given to addMember. Tests that expect "ANA MORA
        // SOLIS" therefore show that this column was read.
        exec("UPDATE asmaestras SET cnombrecom = 'ANA MORA SOLIS' WHERE cidasociad = '1-100'");
        // The model tests choose by position in this order: 0 is 0005, 1 is 0006 and 2 is 0008. A
        // holding added in between would shift those indexes.
        holding("0005", "001", "1000.80", "25.50000");
        holding("0006", "001", "100.00", "1.00000");
        holding("0008", "001", "1000.00", "0");
    }
    void product(const QString& code, const QString& name, const QString& principal, const QString& interest) {
        addProduct(code, name, "ctipasient, ccuentacon, ccuentacoi, ctranferen, ccodmoneda",
                   {QStringLiteral("010"), principal, interest, QStringLiteral("S"), QStringLiteral("001")});
    }
    void holding(const QString& product, const QString& number, const char* principal, const char* interest) {
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere) VALUES ('1-100', ?, ?, ?, ?)",
             {product, number, dec(principal), dec(interest)});
    }
    std::pair<Decimal, Decimal> balances(const QString& product, const QString& number = QStringLiteral("001")) {
        Cursor c;
        conn().exec("SELECT nmtoprinci, nmtointere FROM dededucaso WHERE cidasociad = '1-100' AND ccoddeducc = ? AND cnumdeducc = ?",
                    {product, number}, &c);
        return {c.value(0, 0).toDecimal(), c.value(0, 1).toDecimal()};
    }
    static InstanceChoice choice(const QString& product, const QString& name) {
        return {product + "-001 " + name, product, QStringLiteral("001"), QStringLiteral("001")};
    }
    // A change as the screen hands it over, same currency.
    ChangeRequest change(const char* p, const char* i, bool capitalise = false, const QString& from = QStringLiteral("0005")) {
        // With one currency nothing is converted, so the carried principal equals the principal.
        // Capitalising moves the interest into the destination's principal: "400" and "5" give 405
        // and 0, otherwise 400 and 5. Charges are not filled in here; a test that wants them sets
        // them on the result.
        ChangeRequest r;
        r.memberId = "1-100";
        r.memberName = "ANA MORA SOLIS";
        r.origin = choice(from, from == "0008" ? "EXCEDENTES" : "AHORRO VOLUNTARIO");
        r.destination = choice("0006", "AHORRO NAVIDEÑO");
        r.principal = dec(p);
        r.interest = dec(i);
        r.capitalise = capitalise;
        r.principalCarried = r.principal;
        r.destinationPrincipal = capitalise ? r.principal + r.interest : r.principal;
        r.destinationInterest = capitalise ? Decimal(0) : r.interest;
        r.comment = "TRASLADO PEDIDO POR LA ASOCIADA";
        r.surplusProduct = "0008";
        r.withdrawalType = "RETI";
        r.depositType = "DEPO";
        r.user = "ANA";
        r.workingDate = QDate(2024, 6, 3);
        return r;
    }
    // Charges of the server's answer: one row per charge with its posting columns.
    static Cursor chargeRows(const std::vector<std::pair<const char*, const char*>>& amountsAndAccounts) {
        // Values are appended by position, so the list in append must keep the order of these
        // columns. Only the amount and the ledger account vary between rows.
        Cursor c({"nmtocargos", "ccobrariva", "cmodifichk", "civachkdef", "capliinter", "ccuentaint", "ccuentacon",
                  "cvariaxaho", "cdescripci"});
        for (const auto& [amount, account] : amountsAndAccounts)
            c.append({dec(amount), "S", "S", "S", "N", "", QString::fromLatin1(account), "N", "IMPUESTO DE RENTA"});
        return c;
    }
    // The entry's lines as "DB 1-101 1000.40", in the order written.
    QStringList lines(const EntryKey& e) {
        Cursor c;
        // Descending order puts DB before CR; account and amount then settle the rest, so expected
        // lists do not depend on how the database returns the rows.
        conn().exec("SELECT ctipomovim, ccuentacon, nmontomovi FROM codesgnoapli WHERE ctipasient = ? AND cnumasient = ?"
                    " ORDER BY ctipomovim DESC, ccuentacon, nmontomovi",
                    {e.ctipasient, e.cnumasient}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << c.value(r, 0).toString() + " " + c.value(r, 1).toString() + " " + c.value(r, 2).toDecimal().toString(2);
        return out;
    }
};
