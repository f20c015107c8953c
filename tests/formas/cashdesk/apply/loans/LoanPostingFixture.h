#pragma once
// A desk posting loan lines of member kMemberId on loan OP1 (line L01, concept 0001), with
// its draft 7 and the draft's prepared entry, and fakes for the other processes' steps.
#include "formas/cashdesk/apply/ApplyFixture.h"

#include "formas/cashdesk/apply/loans/ChargeEntryLines.h"
#include "formas/cashdesk/apply/loans/DraftHistory.h"
#include "formas/cashdesk/apply/loans/LoanMovements.h"
#include "formas/cashdesk/apply/loans/LoanPosting.h"

#include "schema/ServerCatalog.h"

namespace loanpostingtest {

using namespace cashdesk::apply::loans;
using cashdesk::window::TransactionLine;

const QString kOp = QStringLiteral("OP1");
const QString kGuarantor = QStringLiteral("2-0202-0202");
const QString kReceipt = QStringLiteral("0000000041");
const QString kEntry = QStringLiteral("0000000123");

// One desk posting loan lines on its connection, with fakes for the other processes'
// steps: each says it ran, and the loan's update gives the loan the balance its newest
// transaction recorded.
struct LoanDesk {
    Connection& c;
    apply::ApplyDesk desk;
    CreditAmounts credit;
    apply::RateBook rates;
    std::vector<EntryLine> lines;
    LoanPostingSteps steps;
    QStringList called;
    std::vector<ListedDraft> marked;
    bool guarantorsListed = false;
    bool considera = true;
    QString existebitaasoc = QStringLiteral("N");   // kept between lines, as the window does
    std::vector<cashdesk::window::NewInstalment> newInstalments;   // the capture's cur_plenvitran_nuevo
    // What the last posting left.
    QString mensaje, payer;
    qint64 consecutivo = -1;
    WindowAfterFailure after;

    LoanDesk(Connection& conn, apply::ApplyDesk d)
        : c(conn), desk(std::move(d)), credit(conn, DeskCredit{}), rates(conn, desk.installation, desk.today) {
        credit.desk.memberId = kMemberId;
        credit.desk.workingDate = desk.today;
        credit.desk.user = desk.user;
        const auto ran = [this](const char* name) {
            return [this, name](LoanPostingContext&) {
                called << QString::fromLatin1(name);
                return true;
            };
        };
        steps.actualizar_planillas_cr = ran("planillas");
        steps.crear_nuevas_planillas = ran("nuevas");
        steps.actualizar_arreglo = ran("arreglo");
        steps.met_actualizarpagocargopoliza = ran("poliza");
        steps.actualizar_prestamo = [this](LoanPostingContext& ctx) {
            called << QStringLiteral("prestamo");
            return ctx.c.exec("UPDATE crprestamo SET nsaldocred = (SELECT t.nsaldoactu FROM crregitran t WHERE"
                              " t.cnumoperac = crprestamo.cnumoperac ORDER BY t.dfetransac DESC, t.nnumconsec DESC LIMIT 1)"
                              " WHERE cnumoperac = ? AND EXISTS (SELECT 1 FROM crregitran t WHERE t.cnumoperac ="
                              " crprestamo.cnumoperac)",
                              {ctx.operation()})
                   || ctx.fail(ctx.c.lastError());
        };
    }

    // Posts the line in a transaction of its own, committed when the posting succeeds.
    bool post(const TransactionLine& line, std::optional<QDate> typedDate = std::nullopt) {
        called.clear();
        lines.clear();
        credit.desk.paymentType = line.ccodtipabo;
        Transaction tx(c);
        if (!tx.ok()) {
            mensaje = c.lastError();
            return false;
        }
        apply::ReceiptKeys keys{kReceipt, kEntry, QStringLiteral("CAJ"), QDateTime(desk.today, QTime(10, 15, 30)), {}};
        LoanPostingContext ctx{.c = c, .desk = desk, .line = line, .keys = keys, .member = kMemberId, .credit = credit,
                               .entryLines = lines, .rates = rates};
        ctx.cur_girotran = marked;
        ctx.guarantorsListed = guarantorsListed;
        ctx.considera_planitran = considera;
        ctx.transactionDate = typedDate;
        ctx.prp_existebitaasoc = existebitaasoc;
        ctx.cur_plenvitran_nuevo = newInstalments;
        const bool ok = aplicar_creditos(ctx, steps) && tx.commit();
        existebitaasoc = ctx.prp_existebitaasoc;
        mensaje = ctx.mensaje;
        payer = ctx.vlcc_quienpaga;
        consecutivo = ctx.consecutivo;
        after = ctx.afterFailure;
        return ok;
    }
};

class LoanPostingTest : public ApplyTest {
protected:
    std::unique_ptr<LoanDesk> d;
    QStringList registered;

    void SetUp() override {
        ApplyTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        applied = true;   // the loan rules of the cash invariants are checked at the end
        addLine("L01", "Vivienda");
        exec("UPDATE crcodlinea SET ccrerevolu = 'N', cenfovivie = 'N', ccodmoneda = '001' WHERE ccodigolin = 'L01'");
        exec("INSERT INTO crconcepto (ccodconcep, cdetaconce, cnormaglob, nconsecnom) VALUES ('0001', 'Abono', 'S', 5)");
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, npagosefec, ntasainter, ncuotapres,"
             " dfeculabon, dfepagreal, dfeproxabo, ctipasient, cnumasient, ccrerevolu, ccodgestor)"
             " VALUES (?, ?, 'L01', 1000, 3, 12.5, 50, ?, ?, ?, 'DES', '0000000001', 'N', 'G1')",
             {kOp, kMemberId, QDateTime(QDate(2026, 2, 10), QTime(9, 30)), QDateTime(QDate(2026, 2, 28), QTime(8, 0)),
              QDateTime(QDate(2026, 3, 31), QTime(8, 0))});
        // Draft 7 of the loan: 150 paid, 120 of principal, two charges and its prepared entry.
        exec("INSERT INTO cagirotran (nconstrans, cidasociad, corigdeduc, ccodigolin, cnumoperac, ccodconcep, ccodtipabo,"
             " nmontotran, namorprinc, ninteresco, ninteresmo, nmontotros, nmontcargo, nmonpoliza, nsaldoactu, nnumecuota,"
             " ncuotcance, nintcormor, cobservaci, cstatustra, cmovianula, dfepagreal)"
             " VALUES (7, ?, 'CR', 'L01', ?, '0001', '0001', 150, 120, 20, 5, 3, 2, 0, 880, 3, 1, 0, 'Giro de planilla',"
             " 'P', 'N', ?)",
             {kMemberId, kOp, QDateTime(QDate(2026, 3, 15), QTime(7, 0))});
        exec("INSERT INTO cagirocarg (nconstrans, ccodigocar, nmontocarg) VALUES (7, 'C1', 3), (7, 'C2', 2)");
        exec("INSERT INTO caasientos (cnumasient, nconstrans) VALUES ('AS-7', 7)");
        exec("INSERT INTO cadetasien (cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi,"
             " cidasociad) VALUES ('AS-7', '1-01', 'DB', 150, 'G7', 'Giro 7', 1, ?), ('AS-7', '2-01', 'CR', 150, 'G7',"
             " 'Giro 7', 1, ?)",
             {kMemberId, kMemberId});
        d = std::make_unique<LoanDesk>(conn(), desk());
    }
    void TearDown() override {
        for (const QString& name : registered) ServerCatalog::instance().remove(name);
        d.reset();
        ApplyTest::TearDown();
    }
    // A server procedure of the test answering the rows of `answer` (a SELECT), or failing
    // when it is empty; its calls' first arguments are kept in `calls`.
    void serve(const QString& name, const QString& answer, QStringList* calls = nullptr) {
        registered << name;
        ServerCatalog::instance().addProcedure(name, [answer, calls](const ServerCall& call) {
            if (calls) calls->push_back(call.args.empty() ? QString() : call.args.front().toString());
            if (answer.isEmpty()) {
                if (call.message) *call.message = QStringLiteral("El procedimiento falló.");
                return false;
            }
            return call.conn.exec(answer, {}, call.out);
        });
    }
    // A loan line of OP1 on line L01, concept 0001: 150 paid, 120 of principal.
    static TransactionLine loanLine(TransactionLine l, const QString& type) {
        l.ctipotrans = QStringLiteral("Créditos");
        l.cdocumento = kOp;
        l.cproductos = QStringLiteral("L01");
        l.ccodconcep = QStringLiteral("0001");
        l.ccodtipabo = type;
        l.nmontotran = Decimal(150);
        l.amortizaci = Decimal(120);
        return l;
    }
    // Captured at the desk, computed at 10:00.
    TransactionLine deskLoanLine(const QString& type = QStringLiteral("0001")) {
        TransactionLine l = loanLine(window::ReceiptCapture::deskLine(QDateTime(today, QTime(10, 0))), type);
        l.intereses = Decimal(20);
        l.moratorios = Decimal(5);
        l.cargos = Decimal(3);
        l.poliza = Decimal(2);
        l.nnumcuotas = 1;
        l.cobservaci = QStringLiteral("Pago en ventanilla");
        return l;
    }
    // The line of draft 7, marked in the member's list, computed at 10:00.
    TransactionLine draftLoanLine(const QString& type = QStringLiteral("0001")) {
        TransactionLine l = loanLine(window::ReceiptCapture::draftLine(7, true, QDateTime(today, QTime(9, 0))), type);
        l.ncuotapres = Decimal(60);
        l.dfetransac = QDateTime(today, QTime(10, 0));
        d->marked = {ListedDraft{true, 7, kOp, QStringLiteral("L01"), QStringLiteral("S"),
                                 QDateTime(QDate(2026, 3, 15), QTime(7, 0))}};
        exec("UPDATE cagirotran SET ccodtipabo = ? WHERE nconstrans = 7", {type});
        return l;
    }
    // The loan transactions as "receipt concept amount principal interest arrears
    // instalment charges policy balance consecutive payer type cancelled rate mark
    // manager days | last paid | real paid | next".
    QStringList transactions() {
        Cursor r;
        EXPECT_TRUE(conn().exec("SELECT cnumrecibo, ccodconcep, nmontotran, namorprinc, ninterescor, ninteresmo, nnumecuota,"
                                " nmontotros, nmonpoliza, nsaldoactu, nnumconsec, cidasociad, ccodtipabo, ncuotcance,"
                                " ntasainter, cconplatra, ccodgestor, ndiasatras, cnumasient, ctipasient, ccodigousu,"
                                " dfecultabo, dfepagreal, dfeproxabo FROM crregitran ORDER BY dfetransac, nnumconsec",
                                {}, &r));
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList v;
            for (int k = 0; k < 21; ++k) v << r.value(i, k).toString();
            for (int k = 21; k < 24; ++k)
                v << (r.value(i, k).isNull() ? QStringLiteral("NULL")
                                             : r.value(i, k).toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
            out << v.join(u' ');
        }
        return out;
    }
    QString loanRow() {
        return rows("SELECT nsaldocred, ncuotapres, ctipasient, cnumasient FROM crprestamo WHERE cnumoperac = ?", {kOp})
            .join(u'|');
    }
};

}  // namespace loanpostingtest
