/*
 * Seeds one member, one loan and one pending instalment in the test database, then drives receipts
 * on that loan through the cashier's checks and the apply itself. SetUp inserts the rows, loanLine
 * builds a receipt line, and applyLine wraps it in a cash deposit and runs it, recording the
 * questions asked on the way. loan() reads the result back and reset() restores the opening
 * figures, so one test can apply several receipts in turn. captureDraft7 only fills the shared
 * capture and leaves the apply to its caller.
 */
#pragma once
// A member's loan OP1 at desk "001", applied through the whole apply: the loan receipt
// tests' fixture (LoanReceiptTest and the tests of the receipt's loan transactions).
#include "formas/cashdesk/apply/ApplyFixture.h"

#include "formas/cashdesk/apply/loans/LoanPostingSteps.h"
#include "formas/cashdesk/notices/VoucherMail.h"
#include "schema/ServerCatalog.h"

inline const QString kOp = QStringLiteral("OP1");
// Matched as a prefix in applyLine, so the question may carry further text after these words and
// still be recognised.
inline const QString kTermQuestion = QStringLiteral("No recalculó la cuota, ¿Desea recalcular el plazo?");

// Member 1-0101-0101 of employer E1 (payroll type "01") owes loan OP1 on line L01: 1 000.00
// at 12 % a year, 3 of 12 instalments of 100.00 paid, 50.00 of interest collected; one
// pending instalment of 100.00 (20.00 interest, 80.00 principal) cut on 28 February.
class LoanReceiptTest : public ApplyTest {
protected:
    void SetUp() override {
        ApplyTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // These are the five accounts that line L01 names below; 1-60 serves two of its columns.
        // An account added to the line needs its row here too.
        for (const char* a : {"4-50", "1-50", "4-51", "1-60", "2-50"})
            exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci) VALUES (?, 'A', ?)",
                 {QString::fromLatin1(a), QStringLiteral("Cuenta ") + QString::fromLatin1(a)});
        exec("INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias, ndiasxano, ccalcperio)"
             " VALUES ('01', 'Mensual', 30, 360, 'N')");
        exec("INSERT INTO asinttrab (cinstasoc, cnombinsti, cconsitran) VALUES ('E1', 'Ministerio', 'N')");
        exec("INSERT INTO asmaestras (cidasociad, cnombrecom, cinstuasoc, ctipoplani) VALUES (?, 'Luis Mora', 'E1', '01')",
             {kMemberId});
        exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodmoneda, cmodcalcin, nddiasbase, ccuotaprog, ccuotacrec,"
             " ccrerevolu, cenfovivie, cusacortei, ccuentinte, cinterxcob, ccuentmora, ccuentadxc, ccuentacxc, ccuentapol)"
             " VALUES ('L01', 'Personal', '001', 'CN', 1, 'N', 'N', 'N', 'N', 'N', '4-50', '1-50', '4-51', '1-60', '1-60',"
             " '2-50')");
        exec("INSERT INTO crconcepto (ccodconcep, cdetaconce, cnormaglob, nconsecnom) VALUES ('0001', 'Abono', 'S', 5)");
        // The opening figures of the loan, with the last payment on 31 January and the next due on
        // 28 February. reset() repeats the balance, counts, instalment, interest and dates, so a
        // change here must be made there as well.
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, npagosefec, nnumcuotas, ncuotapres,"
             " ntasainter, nfrecupago, npergracia, nmontoapro, ninteacumu, nintacudev, ninterevol, dfeculabon, dfepagreal,"
             " dfeproxabo, ctipasient, cnumasient, ccrerevolu, ccodgestor, carregload)"
             " VALUES (?, ?, 'L01', 1000, 3, 12, 100, 12, 30, 0, 5000, 50, 0, 0, ?, ?, ?, 'DES', '0000000001', 'N', 'G1',"
             " 'N')",
             {kOp, kMemberId, at(QDate(2026, 1, 31), 9), at(QDate(2026, 1, 31)), at(QDate(2026, 2, 28))});
        // The cut date equals the loan's dfeproxabo, and 20 of interest plus 80 of principal make
        // up the 100 in both ncuotareal and nsaldoactu. Nothing is paid yet: ncuotapaga is 0 and
        // cnumrecibo is empty.
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccodigener, dfechacort, cnumoperac, ccodigolin,"
             " corigdeduc, cstatuspla, ncuotareal, ncuotapaga, npagosacum, nsaldoactu, nmtocargos, nmtomorato, nmtointere,"
             " nmtoamorti, nintdeveng, cnumrecibo, cenviaplan)"
             " VALUES (?, 'E1', '01', 'L01', ?, ?, 'L01', 'CR', 'P', 100, 0, 0, 100, 0, 0, 20, 80, 0, '', 'S')",
             {kMemberId, at(QDate(2026, 2, 28)), kOp});
        capture.header.cinstuasoc = QStringLiteral("E1");
        capture.header.ctipoplani = QStringLiteral("01");
    }

    // A loan line of OP1 captured at the desk at 10:00: `interest` and `principal` of the
    // amount, one instalment settled.
    window::TransactionLine loanLine(const char* type, const char* interest = "20", const char* principal = "80") {
        window::TransactionLine l = window::ReceiptCapture::deskLine(QDateTime(today, QTime(10, 0)));
        l.ctipotrans = QStringLiteral("Créditos");
        l.cdocumento = kOp;
        l.cproductos = QStringLiteral("L01");
        l.ccodconcep = QStringLiteral("0001");
        l.ccodtipabo = QString::fromLatin1(type);
        l.intereses = Decimal::fromString(QString::fromLatin1(interest));
        l.amortizaci = Decimal::fromString(QString::fromLatin1(principal));
        // The amount is derived, so it cannot disagree with its parts: the defaults give 20 + 80 =
        // 100, and a test for another amount changes the parts.
        l.nmontotran = l.intereses + l.amortizaci;
        // Stays 1 whatever the amounts; a test that settles more instalments sets it on the
        // returned line.
        l.nnumcuotas = 1;
        return l;
    }
    // A deposit of the line paid in cash, through the cashier's checks (prepare) with Yes to
    // every question, or `termAnswer` to the term question; the questions asked are kept.
    apply::ApplyResult applyLine(const window::TransactionLine& line, const apply::ApplyDesk& d,
                                 bool termAnswer = true) {
        // Starting from an empty capture drops the lines and drafts of an earlier call. It also
        // drops the employer and payroll type put there by SetUp, hence the two assignments that
        // follow.
        capture = {};
        capture.header.cinstuasoc = QStringLiteral("E1");
        capture.header.ctipoplani = QStringLiteral("01");
        // One payment form covers the whole line, its amount written with two decimals: a line of
        // 20 + 80 is paid with "100.00".
        deposit({line}, {form("01", line.nmontotran.toString(2), line.nmontotran.toString(2))});
        asked.clear();
        apply::ApplyQuestions q;
        // Each question is recorded before it is answered, so asked keeps their order. With
        // termAnswer false, only the term question gets No and the others still get Yes.
        q.confirm = [this, termAnswer](const QString& text) {
            asked << text;
            return text.startsWith(kTermQuestion) ? termAnswer : true;
        };
        applied = true;
        apply::CashTransactionApply a(conn(), d, q);
        // run() is reached only when prepare() accepts the capture. On a refusal the result
        // carries the text of the last dialog, or an empty message if none was shown, so a test
        // can check the reason.
        if (!a.prepare(capture, header)) {
            apply::ApplyResult refused;
            refused.message = dialogs.empty() ? QString() : dialogs.last().text;
            return refused;
        }
        return a.run(capture, header);
    }
    // "nsaldocred/npagosefec/nnumcuotas/ncuotapres/ninteacumu"
    QString loan() {
        // Columns are joined by "/" and rows by "|". The filter on OP1 keeps a copied OP2 out of
        // the text.
        return rows("SELECT nsaldocred, npagosefec, nnumcuotas, ncuotapres, ninteacumu FROM crprestamo WHERE cnumoperac = ?",
                    {kOp})
            .join(u'|');
    }
    // The loan back to its state before any receipt, and no receipt or loan movement.
    void reset() {
        clearReceipts();
        // A table name cannot be a bound parameter, so it is concatenated from this fixed list.
        for (const char* table : {"crregitran", "casaldopla", "cacargospc", "crbitsegge", "crhrevpres"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // There is no WHERE clause, so an OP2 made by copyLoan gets the same opening values as
        // OP1.
        exec("UPDATE crprestamo SET nsaldocred = 1000, npagosefec = 3, nnumcuotas = 12, ncuotapres = 100, ninteacumu = 50,"
             " nintacudev = 0, dfeculabon = ?, dfepagreal = ?, dfeproxabo = ?",
             {at(QDate(2026, 1, 31), 9), at(QDate(2026, 1, 31)), at(QDate(2026, 2, 28))});
        // Puts the instalment back to pending with its full 100 owed and its 20/80 split, again
        // for OP2 as well as OP1.
        exec("UPDATE plenvitran SET cstatuspla = 'P', ncuotapaga = 0, npagosacum = 0, nsaldoactu = 100, nmtointere = 20,"
             " nmtoamorti = 80, cnumrecibo = ''");
        // Returns to the value inserted by SetUp, so the next receipt starts from the same
        // nconsecnom as the first.
        exec("UPDATE crconcepto SET nconsecnom = 5");
    }
    // OP2, a copy of OP1 (same line, member and pending instalment) disbursed under entry 2.
    void copyLoan() {
        // Copies the loan as it stands at the call, so after a receipt OP2 inherits the reduced
        // balance. Only the operation number and the entry number differ.
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, npagosefec, nnumcuotas, ncuotapres,"
             " ntasainter, nfrecupago, npergracia, nmontoapro, ninteacumu, nintacudev, ninterevol, dfeculabon, dfepagreal,"
             " dfeproxabo, ctipasient, cnumasient, ccrerevolu, ccodgestor, carregload)"
             " SELECT 'OP2', cidasociad, ccodigolin, nsaldocred, npagosefec, nnumcuotas, ncuotapres, ntasainter, nfrecupago,"
             " npergracia, nmontoapro, ninteacumu, nintacudev, ninterevol, dfeculabon, dfepagreal, dfeproxabo, ctipasient,"
             " '0000000002', ccrerevolu, ccodgestor, carregload FROM crprestamo WHERE cnumoperac = 'OP1'");
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccodigener, dfechacort, cnumoperac, ccodigolin,"
             " corigdeduc, cstatuspla, ncuotareal, ncuotapaga, npagosacum, nsaldoactu, nmtocargos, nmtomorato, nmtointere,"
             " nmtoamorti, nintdeveng, cnumrecibo, cenviaplan)"
             " SELECT cidasociad, cinstuasoc, ctipoplani, ccodigener, dfechacort, 'OP2', ccodigolin, corigdeduc, cstatuspla,"
             " ncuotareal, ncuotapaga, npagosacum, nsaldoactu, nmtocargos, nmtomorato, nmtointere, nmtoamorti, nintdeveng,"
             " cnumrecibo, cenviaplan FROM plenvitran WHERE cnumoperac = 'OP1'");
    }
    // Draft 7 of OP1 (100.00: 80.00 principal, 20.00 interest) with its prepared entry, passed
    // to a receipt line and marked in the member's list with the in-transit mark `mark`.
    void captureDraft7(const std::optional<QString>& mark) {
        // The figures follow from the opening loan: 1000 less 80 of principal leaves 920, and
        // after 3 paid instalments this one is number 4.
        exec("INSERT INTO cagirotran (nconstrans, cidasociad, corigdeduc, ccodigolin, cnumoperac, ccodconcep, ccodtipabo,"
             " nmontotran, namorprinc, ninteresco, ninteresmo, nmontotros, nmontcargo, nmonpoliza, nsaldoactu, nnumecuota,"
             " ncuotcance, nintcormor, cobservaci, cstatustra, cmovianula, dfepagreal, dfechacrea)"
             " VALUES (7, ?, 'CR', 'L01', ?, '0001', '0001', 100, 80, 20, 0, 0, 0, 0, 920, 4, 1, 0, 'Giro de planilla',"
             " 'P', 'N', ?, ?)",
             {kMemberId, kOp, at(QDate(2026, 2, 28)), at(today, 8)});
        exec("INSERT INTO caasientos (cnumasient, nconstrans) VALUES ('AS-7', 7)");
        // Two credits, 80 to 1-60 and 20 to 4-50, add up to the draft's 100 and use accounts that
        // line L01 names.
        exec("INSERT INTO cadetasien (cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi,"
             " cidasociad) VALUES ('AS-7', '1-60', 'CR', 80, 'G7', 'Giro 7 principal', 1, ?),"
             " ('AS-7', '4-50', 'CR', 20, 'G7', 'Giro 7 intereses', 1, ?)",
             {kMemberId, kMemberId});
        window::TransactionLine line = loanLine("0001");
        // Only the draft number and the origin are taken from this line; the loan, concept and
        // amounts stay those of loanLine.
        const window::TransactionLine draft = window::ReceiptCapture::draftLine(7, true, at(today, 8));
        line.nconstrans = draft.nconstrans;
        line.origen = draft.origen;
        line.dfetransac = QDateTime(today, QTime(10, 0));
        capture = {};
        capture.header.cinstuasoc = QStringLiteral("E1");
        capture.header.ctipoplani = QStringLiteral("01");
        drafts::DraftRow listed;
        listed.nconstrans = 7;
        listed.cnumoperac = kOp;
        listed.ccodigolin = QStringLiteral("L01");
        listed.marcado = 1;
        // An empty optional leaves the mark null, which is distinct from a mark holding an empty
        // string.
        listed.cconplatra = mark;
        capture.cur_girotran = {listed};
        // Nothing is applied here. The caller runs the apply on capture directly, because
        // applyLine would replace the capture and lose the draft list.
        deposit({line}, {form("01", "100.00", "100.00")});
    }
    // Questions put during the latest applyLine call, in order; each call clears the list first.
    QStringList asked;
};
