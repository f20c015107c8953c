#pragma once
// An invoice-discount payment prepared at desk "001" as the discount screens leave it:
// sessions S1 (supplier P1, 100.00 retained) and S2 (P2, 50.00) with invoices F1 and F2
// of S1 and F3 of S2; the discount parameters (retention 2-10, commission 4-10, refund
// expense 5-10; the foreign ones 2-11, 4-11, 5-11; the last liquidation 7); the concept
// DSC1 paid by discount; client 0044's documents and refund notes. The window's cursors
// hold the paid invoices (late interest 2.00 and 1.00, commission 3.00 on F1), the
// prepared lines (100.00 paid on 2-20, 3.00 of late interest on 4-20, a refund of 2.00
// of commission, flagged "C"), the discount client, one payable for the refund and what
// the screens wrote beforehand (entry FAT 31, order 12 on CTA-1, liquidation 7).
#include "formas/cashdesk/apply/ApplyFixture.h"

#include "ScriptedDialogs.h"
#include "db/DataSession.h"
#include "formas/cashdesk/discounts/DiscountPosting.h"
#include "formas/cashdesk/discounts/DiscountUndo.h"

// A settlement class that records its calls and answers as told; it may write a row of
// its own, which a rollback must take back with the rest.
class FakeSettlement : public cashdesk::discounts::InvoiceSettlement {
public:
    struct Call {
        QString className, invoices, second, desk, receipt, client;
        QDate lastInterest;
    };
    struct Script {
        bool answer = true;
        QString refusal;
        bool writes = false;
        std::vector<Call> calls;
    };
    FakeSettlement(Connection& c, QString className, Script& script) : m_c(c), m_class(std::move(className)), m_script(script) {}
    bool met_cancfactmora(const QString& invoices, const QString& second, const QString& desk, const QString& receipt,
                          const QString& client, const QDate& lastInterest) override {
        m_script.calls.push_back({m_class, invoices, second, desk, receipt, client, lastInterest});
        if (m_script.writes)
            m_c.exec(QStringLiteral("UPDATE sefacturas SET nsaldofact = 0 WHERE ccodsesion = 'S1' AND cnumfactur = 'F1'"));
        if (!m_script.answer) prp_cmensaje = m_script.refusal;
        return m_script.answer;
    }

private:
    Connection& m_c;
    QString m_class;
    Script& m_script;
};

class DiscountTest : public ApplyTest {
protected:
    DataSession cursors;
    FakeSettlement::Script settlement;
    bool prp_modificadescuento = true;

    void SetUp() override {
        ApplyTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* a : {"2-10", "4-10", "5-10", "2-11", "4-11", "5-11", "2-20", "4-20", "2-21"})
            exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci) VALUES (?, ?, ?)",
                 {QString::fromLatin1(a), QString::fromLatin1(a).left(1) == u"2" ? QStringLiteral("P") : QStringLiteral("I"),
                  QStringLiteral("Cuenta ") + QString::fromLatin1(a)});
        exec("INSERT INTO separametr (cusadescue, caplintret, cctaretenc, cctacomisi, cctagasdev, cmonedextr, cctareten1,"
             " cctacomis1, cctagasde1, nconliqret) VALUES ('N', 'S', '2-10', '4-10', '5-10', '', '2-11', '4-11', '5-11', 7)");
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce, cnormaglob, nconsecnom, ccuentacon, cusaimpues, cfactoreos)"
             " VALUES ('DSC1', 'Pago de facturas descontadas', 'S', 1, '4-01', 'N', 'D')");
        exec("INSERT INTO sesesiones (ccodsesion, ccodprovee, nsaldreten) VALUES ('S1', 'P1', 100), ('S2', 'P2', 50)");
        exec("INSERT INTO sefacturas (cnumfactur, ccodsesion, nsaldofact) VALUES ('F1', 'S1', 0), ('F2', 'S1', 10),"
             " ('F3', 'S2', 0)");
        exec("INSERT INTO gefadocume (ccodsesion, cnumdocume, cnumrecibo) VALUES ('S1', 'D1', ''), ('S1', 'D2', ''),"
             " ('S2', 'D1', '')");
        exec("INSERT INTO fsnotasfac (ccodsesion, cnumdevolu, cnumrecibo) VALUES ('S1', 'N1', ''), ('S2', 'N1', '')");
        prepareCursors();
    }

    // The cursors as the discount screens fill them (the fixture's, or a window's).
    void prepareCursors(DataSession* into = nullptr) {
        DataSession& cursors = into ? *into : this->cursors;
        cursors.closeAll();
        Cursor& invoices = cursors.cursor(QStringLiteral("cur_facdescuento"));
        invoices.reset({"ccodsesion", "ccodprovee", "cnumfactur", "nmontomora", "nmontocomi", "nmontoapli", "nmontofact",
                        "nmontorete"});
        invoices.append({"S1", "P1", "F1", dec("2.00"), dec("3.00"), dec("60"), dec("60"), dec("5")});
        invoices.append({"S1", "P1", "F2", dec("1.00"), dec("0"), dec("30"), dec("40"), dec("0")});
        invoices.append({"S2", "P2", "F3", dec("0"), dec("0"), dec("10"), dec("10"), Value()});
        Cursor& prepared = cursors.cursor(QStringLiteral("cur_detcontdesc"));
        prepared.reset({"ccuentacon", "ctipomovim", "nmontomovi", "cdetalleli", "ntipocambi", "bandera"});
        prepared.append({"2-20", "CR", dec("100"), "Cancelación de facturas", dec("1"), ""});
        prepared.append({"4-20", "CR", dec("3"), "Intereses moratorios", dec("1"), ""});
        prepared.append({"5-10", "DB", dec("2"), "Devolución de comisión", dec("1"), "C"});
        prepared.append({"2-21", "CR", dec("2"), "Comisión por devolver", dec("1"), ""});
        Cursor& client = cursors.cursor(QStringLiteral("cur_datcandes"));
        client.reset({"ccodclient", "dultcalint"});
        client.append({"CLI1", QDate(2026, 3, 1)});
        Cursor& payables = cursors.cursor(QStringLiteral("_curcxps"));
        payables.reset({"ccodprovee", "ccodfuente", "nmontocxp", "cnumrecibo", "ccodigocaj", "ndiasdevol", "ccodsesion",
                        "cnumfactur"});
        // The receipt the screen saw before the number was drawn.
        payables.append({"P1", "FTE1", dec("2.004"), "0000000999", "001", qint64(30), "S1", "F1"});
        Cursor& entry = cursors.cursor(QStringLiteral("cur_numeasiento"));
        entry.reset({"cnumerasiento2", "nnumedocument2", "cnumliqret"});
        entry.append({"0000000031", qint64(12), "0000000007"});
        Cursor& balances = cursors.cursor(QStringLiteral("cur_montosaldos"));
        balances.reset({"cnumfactur", "ccodsesion", "nsaldoante"});
        balances.append({"F1", "S1", dec("60")});
        balances.append({"F2", "S1", dec("40")});
        balances.append({"F3", "S2", dec("10")});
        Cursor& account = cursors.cursor(QStringLiteral("cur_cuentabanco"));
        account.reset({"ccuentabacon"});
        account.append({"CTA-1"});
        capture.cur_NumerDescuentos = {{QStringLiteral("S1"), QStringLiteral("D1")}, {QStringLiteral("S2"), QStringLiteral("D1")}};
        capture.cur_NumerNotas = {{QStringLiteral("S1"), QStringLiteral("N1"), QStringLiteral("D1")}};
    }
    static Decimal dec(const char* v) { return Decimal::fromString(QString::fromLatin1(v)); }

    cashdesk::discounts::DiscountSource source(const QString& cmonedextr = {}) {
        cashdesk::discounts::DiscountSource s;
        s.cursors = &cursors;
        s.monedalocal = QStringLiteral("001");
        s.cmonedextr = cmonedextr;
        s.cctareten1 = QStringLiteral("2-11");
        s.cctacomis1 = QStringLiteral("4-11");
        s.cctagasde1 = QStringLiteral("5-11");
        s.settlements = [this](Connection& c, const QString& className) -> std::unique_ptr<cashdesk::discounts::InvoiceSettlement> {
            return std::make_unique<FakeSettlement>(c, className, settlement);
        };
        s.prp_modificadescuento = &prp_modificadescuento;
        return s;
    }
    apply::ApplyDesk deskOf(const char* client, const QString& currency = QStringLiteral("001")) {
        apply::ApplyDesk d = desk(currency);
        d.installation = Installation::fixed(QString::fromLatin1(client));
        return d;
    }
    // A deposit of 100.00 in cash that pays the prepared invoices.
    void discountReceipt() {
        deposit({conceptLine("DSC1", "100.00")}, {form("01", "100.00", "100.00")});
        capture.cur_catransacc.front().cfactoreos = QStringLiteral("D");
    }
    apply::ApplyResult applyDiscount(const apply::ApplyDesk& d, const cashdesk::discounts::DiscountSource& s,
                                     Connection* on = nullptr) {
        applied = true;
        apply::CashTransactionApply a(on ? *on : conn(), d);
        a.useDiscounts(s);
        return a.run(capture, header);
    }
    Decimal retained(const char* session) {
        return conn().scalar(QStringLiteral("SELECT nsaldreten FROM sesesiones WHERE ccodsesion = ?"),
                             {QString::fromLatin1(session)}).toDecimal();
    }
    // The entry's lines on the given accounts, as "side/account/amount/rate/detail".
    QStringList linesOn(const QString& number, const QStringList& accounts) {
        QStringList out;
        for (const QString& l : entryLines(number))
            if (accounts.contains(l.section(u'/', 1, 1))) out << l;
        return out;
    }
};
