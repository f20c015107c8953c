/*
 * Prepares a desk whose receipts can be applied and gives the tests the means to fill, apply and
 * read one. SetUp seeds the database over WindowTest's; conceptLine and form build rows, deposit
 * puts them in the shared capture and header, and run gives both to a new CashTransactionApply.
 * run also sets applied, which makes TearDown check the cash invariants before the base tears
 * down. The capture and header live as long as the test, so a test that loops over cases resets
 * what the previous case left.
 */
#pragma once
// Applying receipts at desk "001" (entry type "CAJ" at 123, desk counter 41, 1 000.00 in
// cash), with a chart of the desk's, the concepts', the tax's, the supplier's and the
// exchange differences' accounts, three concepts (plain, 13 % tax, payable to supplier
// PRV1) and a rate for currency "002". Every test that applies checks the cash invariants
// at its end.
#include "formas/cashdesk/window/WindowFixture.h"

#include "CashInvariants.h"
#include "formas/cashdesk/apply/CashTransactionApply.h"

using namespace cashdesk;

inline const QString kMemberId = QStringLiteral("1-0101-0101");

class ApplyTest : public WindowTest {
protected:
    window::ReceiptCapture capture;
    apply::ReceiptHeader header;
    bool applied = false;   // the test applied something: the invariants are checked

    void SetUp() override {
        WindowTest::SetUp();
        // A skip or a fatal failure in the base's SetUp returns from that function alone, so
        // without this check the inserts would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        setLocalCurrency();
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti) VALUES ('CAJ', 'Cajas', 123)");
        exec("UPDATE cadefcajas SET ctipasient = 'CAJ', nnumrecibo = 41, ctipotrans = 'T' WHERE ccodigocaj = '001'");
        exec("UPDATE camonecaja SET ccuentacon = '1-01', ccuentaret = '1-02' WHERE ccodigocaj = '001'");
        addCurrency("001", "Colones");
        addCurrency("002", "Dólares");
        addDeskCurrency("001", "002");
        exec("UPDATE camonecaja SET ccuentacon = '1-11', ccuentaret = '1-12' WHERE ccodmoneda = '002'");
        for (const char* a : {"1-01", "1-02", "1-11", "1-12", "4-01", "2-01", "2-05", "5-01", "4-09"})
            exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci) VALUES (?, ?, ?)",
                 {QString::fromLatin1(a), QString::fromLatin1(a).left(1) == u"1" ? QStringLiteral("A") : QStringLiteral("P"),
                  QStringLiteral("Cuenta ") + QString::fromLatin1(a)});
        exec("UPDATE cocatalogo SET crangocont = 'I' WHERE ccuentacon IN ('4-01', '4-09')");
        exec("UPDATE cocatalogo SET crangocont = 'G' WHERE ccuentacon = '5-01'");
        addBalance("001", "1000", today);
        addBalance("002", "1000", today);
        // The counter starts at 7, so the first lines of C001 take consecutives 7, 8 and on.
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce, cnormaglob, nconsecnom, ccuentacon, cusaimpues)"
             " VALUES ('C001', 'Venta de formularios', 'S', 7, '4-01', 'N')");
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce, cnormaglob, nconsecnom, ccuentacon, cusaimpues, nimpuestos,"
             " ccuentaimp) VALUES ('C013', 'Servicio gravado', 'S', 1, '4-01', 'S', 13, '2-01')");
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce, cnormaglob, nconsecnom, ccuentacon, cusaimpues, cgeneracxp,"
             " ccodprovee) VALUES ('CXP1', 'Pago a proveedor', 'S', 1, '4-01', 'N', 'S', 'PRV1')");
        exec("INSERT INTO cpprovedor (ccodprovee, ccompania, ccuentacon) VALUES ('PRV1', 'Proveedor Uno', '2-05')");
        exec("INSERT INTO coparamdif (ccodmoneda, ccuengasto, ccueningre) VALUES ('001', '5-01', '4-09')");
        exec("INSERT INTO coparamdif (ccodmoneda, ccuengasto, ccueningre) VALUES ('002', '5-01', '4-09')");
        exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES ('002', ?, 3.33, 3.50)",
             {today});
    }
    void TearDown() override {
        if (applied && !IsSkipped()) {
            EXPECT_CASH_INVARIANTS(conn());
        }
        WindowTest::TearDown();
    }

    apply::ApplyDesk desk(const QString& currency = QStringLiteral("001")) {
        apply::ApplyDesk d;
        d.codcaja = QStringLiteral("001");
        d.caja = QStringLiteral("Caja Central");
        d.codcajero = QStringLiteral("CAJ01");
        d.user = QStringLiteral("ANA");
        d.currency = currency;
        d.today = today;
        d.switches.prp_tipotrans = QStringLiteral("T");
        d.installation = Installation::fixed(QString());
        // A fixed time of day lets tests compare whole timestamps of the entry and the receipt.
        d.timeOfDay = [] { return QTime(10, 15, 30); };
        return d;
    }
    window::TransactionLine conceptLine(const QString& code, const QString& amount, const QString& document = {}) {
        window::TransactionLine l = window::ReceiptCapture::deskLine(QDateTime(today, QTime(10, 0)));
        l.ctipotrans = QStringLiteral("Extraordinarios");
        l.ccodconcep = code;
        l.nmontotran = Decimal::fromString(amount);
        // The line carries 4-01 whatever the concept, CXP1's too, although its entry is posted to
        // the supplier's 2-05.
        l.ccuentacon = QStringLiteral("4-01");
        l.cdocumento = document;
        return l;
    }
    // Code 01 is cash and has no bank; another code becomes a cheque of bank BN. Received less
    // applied is the change: 120.00 and 113.00 give 7.00 back.
    window::PaymentLine form(const QString& code, const QString& received, const QString& appliedAmount,
                             const QString& document = {}) {
        window::PaymentLine f;
        f.ccodformpa = code;
        f.ccodmoneda = QStringLiteral("001");
        f.cdesformpa = code == u"01" ? QStringLiteral("Efectivo") : QStringLiteral("Cheque");
        f.cdocumento = document;
        f.ccodibanca = code == u"01" ? QString() : QStringLiteral("BN");
        f.nmontoreci = Decimal::fromString(received);
        f.nmontoapli = Decimal::fromString(appliedAmount);
        return f;
    }
    // A deposit of the lines paid by the forms, for member 1-0101-0101 (Luis Mora).
    void deposit(std::vector<window::TransactionLine> lines, std::vector<window::PaymentLine> forms) {
        capture.movement = window::MovementKind::Deposit;
        capture.cur_catransacc = std::move(lines);
        capture.cur_formapago = std::move(forms);
        header.cidasociad = QStringLiteral("1-0101-0101");
        header.cnombre = QStringLiteral("Luis Mora");
        // deposit sets these three fields of the header and no others; a typed number, a date or
        // observations stay from before, and a test wanting another cash figure sets it after this
        // call.
        header.cashShown = Decimal(1000);
    }
    apply::ApplyResult run(const apply::ApplyDesk& d, Connection* on = nullptr) {
        // Set before the apply, so the invariants are checked after a refused receipt too. prepare
        // is not called here, so its checks and questions are skipped.
        applied = true;
        apply::CashTransactionApply a(on ? *on : conn(), d);
        return a.run(capture, header);
    }
    // No receipt, entry or balance movement yet: a table of cases starts each case afresh.
    void clearReceipts() {
        for (const char* table : {"caenctrans", "catransacc", "capagotran", "coasientos", "codesgnoapli"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // With the receipts gone the cash returns to its opening figure; the number counters are
        // not turned back, so a test that expects a given number sets them itself.
        exec("UPDATE casaldocaj SET nsaldoefec = nsaldoinic, nsaldodocu = 0");
    }
    // The entry's lines of the last receipt as "side account amount detail".
    QStringList entryLines(const QString& number) {
        // Descending order of the side puts DB before CR; account and amount settle the order of
        // the rest.
        return rows("SELECT ctipomovim, ccuentacon, nmontomovi, ntipocambi, cdetalleli FROM codesgnoapli"
                    " WHERE ctipasient = 'CAJ' AND cnumasient = ? ORDER BY ctipomovim DESC, ccuentacon, nmontomovi",
                    {number});
    }
};
