/*
 * Supplies the functions through which a line panel reads lists, computes loan and product amounts
 * and checks dates and accounts. services() returns them as closures over this object, and facts()
 * gives the desk and member values the rules start from. The loan functions share m_credit:
 * readLoan puts the loan in it, syncCredit() copies the panel's present choices into it before a
 * computation, and keepNewInstalments() then copies the prepared payroll rows to the receipt's
 * records. The new instalment and the new term work from the loan last read, so readLoan has to
 * come before them.
 */
#include "DeskLineServices.h"

#include "splits/PayerList.h"
#include "splits/ProductShares.h"

#include "CaptureReads.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "formas/cashdesk/amounts/CaptureReset.h"
#include "formas/cashdesk/amounts/CreditRow.h"
#include "formas/cashdesk/apply/loans/LoanLineFacts.h"
#include "formas/cashdesk/apply/loans/LoanMark.h"
#include "formas/cashdesk/lists/ProductSplit.h"
#include "services/ErrorLog.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/ProductWithdrawalCheck.h"
#include "services/SqlErrors.h"
#include "services/loans/Instalment.h"

namespace cashdesk::capture {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }

// A payroll instalment the credit computation prepared, as the receipt's records carry it
// to the apply; the entry, the receipt number and the rest are filled when it is inserted.
window::NewInstalment receiptRow(const NewInstalment& r) {
    // Two row types share the name NewInstalment; the one qualified with window is the receipt's.
    // Columns not copied here keep their defaults, so tipo stays "N" and the receipt number stays
    // empty. A column added to both types has to be added here as well or it is lost on the way.
    window::NewInstalment out;
    out.cidasociad = r.cidasociad;
    out.cinstuasoc = r.cinstuasoc;
    out.ctipoplani = r.ctipoplani;
    out.ccodigener = r.ccodigener;
    out.dfechacort = r.dfechacort;
    out.cnumoperac = r.cnumoperac;
    out.ccodigolin = r.ccodigolin;
    // The computation holds plain dates while the receipt's columns hold date and time, so both
    // are set to midnight.
    out.dfechamovi = QDateTime(r.dfechamovi, QTime(0, 0));
    out.dfechaapli = QDateTime(r.dfechaapli, QTime(0, 0));
    out.ncuotareal = r.ncuotareal;
    out.ncuotapaga = r.ncuotapaga;
    out.npagosacum = r.npagosacum;
    out.nsaldoactu = r.nsaldoactu;
    out.ctipomovim = r.ctipomovim;
    out.corigaplic = r.corigaplic;
    out.corigdeduc = r.corigdeduc;
    out.cstatuspla = r.cstatuspla;
    out.cidusuario = r.cidusuario;
    out.nmtocargos = r.nmtocargos;
    out.nmtomorato = r.nmtomorato;
    out.nmtointere = r.nmtointere;
    out.nmtopoliza = r.nmtopoliza;
    out.nmtoamorti = r.nmtoamorti;
    out.caplicareg = r.caplicareg;
    out.ciddeudorf = r.ciddeudorf;
    out.ccodtipabo = r.ccodtipabo;
    out.carregload = r.carregload;
    out.cenviaplan = r.cenviaplan;
    out.nintnocobr = r.nintnocobr;
    out.totalcargo = r.totalcargo;
    out.nintecobra = r.nintecobra;
    return out;
}
}  // namespace

// The member argument is moved into m_member, so the body reads m_member throughout and not the
// parameter.
DeskLineServices::DeskLineServices(Connection& c, const window::OpenDesk& desk, DeskMember member)
    : m_c(c), m_desk(desk), m_member(std::move(member)), m_installation(Installation::current()) {
    m_lists = std::make_unique<lists::MemberLists>(
        c, lists::deskContext(desk, m_member.memberId, m_member.cstatusaso, m_member.employer, m_member.movement,
                              m_member.currency));
    // These values hold for the whole visit of the member. The payment type, concept, date,
    // current line and descending mode change while capturing and are rewritten by syncCredit().
    DeskCredit credit;
    credit.memberId = m_member.memberId;
    credit.employer = m_member.employer;
    credit.payrollType = m_member.payrollType;
    credit.workingDate = globals().vpbdfechahoy;
    credit.transactionDate = credit.workingDate;
    credit.earlierDates = desk.switches.prp_usar_fecha_inferior;
    credit.existebitaasoc = desk.switches.prp_existebitaasoc;
    credit.user = globals().vpbc_codusuario;
    credit.postingStamp = m_member.postingStamp;
    // Questions raised by the loan computation reach the cashier through this function, as a Yes
    // or No dialog.
    m_credit = std::make_unique<CreditAmounts>(c, credit, [](const QString& text, const QString& title) {
        return Dialogs::current().question(text, title, Dialogs::YesNo, Dialogs::Yes);
    });
}

// Defaulted here and not inline, because destroying the unique_ptr members needs their complete
// types, which this file includes.
DeskLineServices::~DeskLineServices() = default;

// Builds a new copy at each call. The user and the working date are read from the global state at
// that moment, the rest from the desk and member given at construction.
PanelFacts DeskLineServices::facts() const {
    PanelFacts f;
    f.movement = m_member.movement;
    f.productsAndCredits = m_member.productsAndCredits;
    f.memberId = m_member.memberId;
    f.memberName = m_member.memberName;
    f.currency = m_member.currency;
    f.user = globals().vpbc_codusuario;
    f.today = globals().vpbdfechahoy;
    f.prp_tipotrans = m_desk.switches.prp_tipotrans;
    f.prp_usar_fecha_inferior = m_desk.switches.prp_usar_fecha_inferior;
    f.prp_usar_fecha_inferior_producto = m_desk.switches.prp_usar_fecha_inferior_producto;
    f.prp_existecamposfechas = m_desk.switches.prp_existecamposfechas;
    f.vpbc_cautmodicp = m_member.vpbc_cautmodicp;
    f.linesPerReceipt = m_desk.linesPerReceipt;
    f.cashBalance = m_member.cashBalance;
    f.receiptNumber = m_member.receiptNumber;
    f.prp_usadescuento = m_desk.switches.prp_usadescuento;
    f.installation = m_installation;
    return f;
}

// Must run before each loan computation, as m_credit does not follow the panel by itself. False
// means the descending mode could not be read and the cashier has been told, so the caller gives
// up without a message of its own. Without a panel it changes nothing and returns true.
bool DeskLineServices::syncCredit() {
    if (!m_panel) return true;
    DeskCredit& d = m_credit->desk;
    d.paymentType = m_panel->cmbabono.code();
    d.conceptCode = m_panel->cmbconcepto.code();
    d.transactionDate = m_panel->txtfectran;
    // The receipt's current line: where it came from (for the payroll-in-transit switch)
    // and its payment type.
    const std::vector<TransactionLine>& lines = m_panel->capture.cur_catransacc;
    // Without a row provider the row is -1, which the range check below treats as no current line.
    // With three lines captured, rows 0 to 2 are accepted.
    const int row = m_currentRow ? m_currentRow() : -1;
    if (row >= 0 && row < int(lines.size())) {
        const TransactionLine& l = lines[size_t(row)];
        // A line with no value for cplanitran counts as true.
        d.currentLine = {true, l.origen.trimmed(), l.ctipotrans.trimmed(), l.cplanitran.value_or(true)};
        d.currentLineType = l.ccodtipabo.trimmed();
    } else {
        // Cleared explicitly, or the computation would go on using the line that was current at
        // the previous call.
        d.currentLine = {};
        d.currentLineType.clear();
    }
    // The chosen credit line's descending-instalment mode, asked once per credit line.
    d.abonodesc = false;
    const QString line = m_panel->linea_credito.trimmed();
    // The mode is read only where the desk's switch is "S" and a credit line is chosen; in other
    // cases abonodesc stays false.
    if (m_desk.switches.prp_ccuodevdes.trimmed() != u"S" || line.isEmpty()) return true;
    // Only the last line's answer is remembered, so going from line A to B and back to A reads
    // three times. A failed read leaves the remembered line as it was, and the next call tries
    // again.
    if (m_descendingLine != line) {
        bool descending = false;
        QString message;
        if (!apply::loans::descendingMode(m_c, line, QStringLiteral("cafpcajero"), &descending, &message)) {
            Dialogs::current().message(message, s("Mensaje del sistema"), Dialogs::Icon::Stop);
            return false;
        }
        m_descendingLine = line;
        m_descending = descending;
    }
    d.abonodesc = m_descending;
    return true;
}

// Brings the receipt's instalments of one loan in line with the latest computation. If that
// prepared no rows for the loan, the receipt ends up with none for it, while the rows of other
// loans stay.
void DeskLineServices::keepNewInstalments(const QString& operation) {
    if (!m_panel) return;
    const QString member = m_member.memberId.trimmed(), op = operation.trimmed();
    std::vector<window::NewInstalment>& rows = m_panel->capture.cur_plenvitran_nuevo;
    // The old rows go first. Appending alone would double the loan's instalments each time the
    // cashier changes the amount.
    window::crea_cursorplani(rows, member, op);
    // Both sides are trimmed before comparing, so column padding cannot make a matching row look
    // foreign.
    for (const NewInstalment& r : m_credit->cur_plenvitran_nuevo)
        if (r.cidasociad.trimmed() == member && r.cnumoperac.trimmed() == op) rows.push_back(receiptRow(r));
}

// The closures hold a pointer to this object and use its connection, lists and credit state, so it
// must outlive the LineServices it returns.
LineServices DeskLineServices::services() {
    LineServices svc;
    svc.cargar_creditos = [this] { return m_lists->cargar_creditos(); };
    svc.cargar_productos = [this] { return m_lists->cargar_productos(); };
    svc.cargar_extraordinarios = [this] { return m_lists->cargar_extraordinarios(); };
    // Holds the text left by the last failed loan or freeze read. A later success does not clear
    // it, so it means something only right after a failure.
    svc.lastError = [this] { return m_lastError; };
    svc.readLoan = [this](const QString& operation) -> std::optional<LoanFacts> {
        // The loan's mark before the loan: a payment landing between the two reads makes
        // the line look stale, never fresh.
        const std::optional<window::LoanMark> mark = apply::loans::readLoanMark(m_c, operation);
        std::optional<CreditRow> row;
        // The tests stop at the first failure, so the loan is not read when its mark could not be.
        // A loan that is not found ends here too, with row still empty.
        if (!mark || !readCredit(m_c, m_member.memberId, operation, QDateTime::currentDateTime(), row) || !row) {
            m_lastError = sqlErrorMessage(m_c);
            // A loan that just does not exist leaves no database error, and then nothing is
            // logged.
            if (!m_c.lastError().isEmpty()) errorlog::recordLast(QStringLiteral("cafpcajero"), m_c);
            return std::nullopt;
        }
        // Set only after a complete read, so a failed one leaves the previously read loan in place
        // for the computations.
        m_credit->credit = row;
        LoanFacts f{row->ncuotapres, row->nsaldocred, row->loan.value(0, QStringLiteral("carregload")).toString().trimmed()};
        const Value n = m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM crgarafidu WHERE cnumoperac = ?"), {operation});
        f.hasGuarantors = n.toInt() > 0;
        f.mark = mark;
        return f;
    };
    // Client 0178's "0002" deposit spread over the member's three shared products; the
    // fee computed for the chosen instance goes with its share.
    svc.met_distrentreproductos = [this](const TransactionLine& line) -> std::optional<std::vector<TransactionLine>> {
        splits::SharedDeposit d;
        d.memberId = m_member.memberId;
        d.amount = line.nmontotran;
        d.movementCode = line.ccodconcep;
        d.movementName = line.cdesconcep;
        d.ctipotrans = line.ctipotrans;
        d.minimumQuota = line.nnumcuotas;
        d.creaplani = line.ccreaplani;
        d.arrangement = line.carregload == QLatin1String("S");
        d.payer = line.cidfiadore;
        d.capturedAt = line.dfetransac;
        d.nombrecurs = line.cnombrcurs;
        d.chosenInstance = line.cdocumento;
        // A line without an admission fee passes zero.
        d.admission = line.admision.value_or(Decimal());
        splits::ProductShares shares = splits::met_distrentreproductos(m_c, d);
        // An empty optional means the split failed, which the caller can tell apart from a list of
        // lines.
        if (!shares.ok) return std::nullopt;
        return std::move(shares.lines);
    };
    svc.calcular_cargos = [this](const QString& operation) {
        if (!syncCredit()) return Decimal();
        const Decimal total = m_credit->calcular_cargos(operation, m_member.memberId);
        // Charges below zero count as none: a total of -12.50 answers 0, and 12.50 answers 12.50.
        return total < Decimal() ? Decimal() : total;
    };
    svc.cargar_fiadores = [this](const QString& operation) {
        std::vector<Payer> out;
        const splits::PayerList list = splits::cargar_fiadores(m_c, operation, m_member.memberName, m_member.memberId);
        if (!list.ok) return out;
        for (const splits::PayerItem& item : list.items) out.push_back({item.name, item.memberId, item.deduction});
        return out;
    };
    svc.cancelar_credito = [this](const QString& operation) -> std::optional<Decimal> {
        // The computation leaves the cancelling amount in amountBox, which is read only after both
        // steps have succeeded.
        if (!syncCredit() || !m_credit->cancelar_credito(operation)) return std::nullopt;
        return m_credit->amountBox;
    };
    svc.calcular_adelanto_cr = [this](const QString& operation, int n) {
        AdvanceAnswer a;
        // syncCredit() comes first in the expression, so nothing is computed with outdated panel
        // values if it fails.
        a.ok = syncCredit() && m_credit->calcular_adelanto_cr(operation, n);
        keepNewInstalments(operation);
        const LineAmounts& m = m_credit->amounts;
        // The amount to pay is the sum of four parts: 50,000 of principal, 12,000 of current
        // interest, 1,500 of charges and 500 of uncollected interest give 64,000.
        a.amount = m.amortizacion + m.intcorrientes + m.cargos + m.intnocobr;
        a.nmaxadelan = m.nmaxadelan;
        return a;
    };
    svc.distribuir_monto_abocredito = [this](const QString& operation, const Decimal& amount, LineAmounts& out) {
        // This return leaves out and the receipt's instalments untouched. Further down both are
        // updated even when the distribution answers false, so the caller must look at the result
        // before using the amounts.
        if (!syncCredit()) return false;
        // The amount goes in through the same field that cancelar_credito uses for its answer, so
        // each call overwrites what the other left there.
        m_credit->amountBox = amount;
        const bool ok = m_credit->distribuir_monto_abocredito(operation);
        keepNewInstalments(operation);
        out = m_credit->amounts;
        return ok;
    };
    svc.distribuir_monto_aboprod = [this](const QString& product, const QString& instance, const Decimal& amount,
                                        LineAmounts& out) {
        // A product's split needs nothing from m_credit: it is built afresh for each call from the
        // member, the product and the working date.
        lists::ProductLine line{m_member.memberId, product, instance, m_member.movement,
                                m_desk.switches.cretirinte, globals().vpbdfechahoy};
        lists::ProductSplit split(m_c, line);
        const bool ok = split.distribuir_monto_aboprod(amount);
        out = split.amounts;
        return ok;
    };
    svc.prp_interes_calculado = [this] { return m_credit->prp_interes_calculado; };
    svc.creditDateCheck = [this](const QDate& date) -> std::optional<DateAnswer> {
        Cursor out;
        QString why;
        // The date goes as text with day before month, so the fifth of March starts with 05/03. An
        // answer without rows is treated like a failed call: it is logged and comes back empty,
        // which differs from a row that refuses the date.
        if (!ServerCatalog::instance().call(m_c, s("USP_SEL_CR_ValidaFechaTrasacCajas_FILTER"),
                                            {date.toString(s("dd/MM/yyyy"))}, &out, &why) || out.rowCount() == 0) {
            errorlog::record(QStringLiteral("cafpcajero"), s("USP_SEL_CR_ValidaFechaTrasacCajas_FILTER"), why);
            return std::nullopt;
        }
        return DateAnswer{out.value(0, s("permite")).toString().trimmed(), out.value(0, s("mensaje")).toString()};
    };
    svc.productDateCheck = [this](const QDate& date, const QString& product, const QString& member) -> std::optional<DateAnswer> {
        Cursor out;
        QString why;
        if (!ServerCatalog::instance().call(m_c, s("USP_SEL_CR_ValidaFechaTrasacCajasProductos_FILTER"),
                                            {date.toString(s("dd/MM/yyyy")), product, member}, &out, &why) ||
            out.rowCount() == 0) {
            errorlog::record(QStringLiteral("cafpcajero"), s("USP_SEL_CR_ValidaFechaTrasacCajasProductos_FILTER"), why);
            return std::nullopt;
        }
        auto text = [&](const char* c) { return out.value(0, s(c)).toString().trimmed(); };
        // The codes are trimmed because they are compared, while the two messages keep their text
        // as it came. nueva_fecha is an invalid date when the column holds none.
        return DateAnswer{text("permite"), out.value(0, s("mensaje")).toString(), out.value(0, s("mensaje2")).toString(),
                          text("fechamayor"), text("tercero"), out.value(0, s("nueva_fecha")).toDate()};
    };
    svc.validar_arreglo = [this](const QString& operation, const Decimal& amount) {
        return validar_arreglo(m_c, operation, amount);
    };
    svc.fun_evalconpro = [](const QString& m, const QString& p, const QString& i, const Decimal& a) {
        // The leading colons pick the global function. This closure uses nothing of this object.
        return ::fun_evalconpro(m, p, i, a);
    };
    // Set only where the installation has the procedure. Elsewhere the member keeps its initial
    // value, so the caller has to test it before calling.
    if (m_installation.hasProcedure(s("Usp_GEN_Sel_ConverDolaColon_ALL"))) {
        svc.largeTransaction = [this](const QString& currency, const QString& amountText) -> std::optional<int> {
            Cursor out;
            QString why;
            if (!ServerCatalog::instance().call(m_c, s("Usp_GEN_Sel_ConverDolaColon_ALL"), {currency, amountText}, &out,
                                                &why) ||
                out.rowCount() == 0) {
                errorlog::record(QStringLiteral("cafpcajero"), s("Usp_GEN_Sel_ConverDolaColon_ALL"), why);
                return std::nullopt;
            }
            return int(out.value(0, s("resultado")).toInt());
        };
    }
    svc.actFecPlaniExists = [this] { return m_installation.hasProcedure(s("USP_Gen_General_ActuFechasPlani_Filter")); };
    svc.freezes = [this](const QString& product, const QString& instance) {
        auto f = instanceFreezes(m_c, m_member.memberId, product, instance, globals().vpbdfechahoy);
        if (!f) m_lastError = sqlErrorMessage(m_c);
        return f;
    };
    svc.lineSwitches = [this](const QString& line) -> std::optional<LineSwitches> {
        Cursor out;
        if (!m_c.exec(s("SELECT ccrerevolu, ccuotaprog, ccuotacrec FROM crcodlinea WHERE ccodigolin = ?"), {line}, &out)) {
            errorlog::recordLast(QStringLiteral("cafpcajero"), m_c);
            return std::nullopt;
        }
        // A credit line that is not in the table gives switches with default values, while a
        // failed query gives an empty optional.
        if (out.rowCount() == 0) return LineSwitches{};
        auto text = [&](const char* c) { return out.value(0, s(c)).toString().trimmed(); };
        return LineSwitches{text("ccrerevolu"), text("ccuotaprog"), text("ccuotacrec")};
    };
    // The new instalment of the remaining balance over the instalments left.
    svc.newInstalment = [this](const QString&, const Decimal& remaining) {
        // The operation argument is unused: the figures come from the loan that readLoan stored
        // last, and without one the answer is zero.
        if (!m_credit->credit) return Decimal();
        const CreditRow& r = *m_credit->credit;
        // Instalments still to pay: a loan of 60 with 24 paid leaves a term of 36.
        const qint64 term = r.loan.value(0, s("nnumcuotas")).toInt() - r.loan.value(0, s("npagosefec")).toInt();
        int frequency = r.nfrecupago;
        // For this one client, payroll type "05" is computed with the next higher frequency
        // number, so a 2 goes in as 3. The copy is raised, not the loan's own value.
        if (m_installation.isClient({"0449"}) && m_member.payrollType.trimmed() == QLatin1String("05")) ++frequency;
        const auto q = loans::fun_calccuota(r.cmodcalcin, loans::fun_diasbaseasoc(m_c, m_member.memberId), remaining,
                                            int(term), 0, r.ntasainter, frequency, r.ccodigolin);
        return q.value_or(Decimal());
    };
    svc.newTerm = [this](const QString&, const Decimal& remaining) {
        if (!m_credit->credit) return qint64(0);
        const CreditRow& r = *m_credit->credit;
        // The counterpart of newInstalment: the instalment stays as it is and the number of
        // payments is worked out for the remaining balance. Zero means that no loan was read or no
        // term came out.
        const auto t = termForInstalment(r.cmodcalcin, remaining, r.ntasainter, r.ncuotapres,
                                         loans::fun_diasbaseasoc(m_c, m_member.memberId), r.nfrecupago,
                                         int(r.loan.value(0, s("npergracia")).toInt()));
        return qint64(t.value_or(0));
    };
    svc.busca_cuenta = [this](const QString& account) { return extraordinary::busca_cuenta(m_c, account); };
    svc.cargar_centros2 = [this](const QString& account) { return extraordinary::cargar_centros2(m_c, account); };
    svc.cargar_centros = [this] { return apply::cargar_centros(m_c); };
    svc.cargar_gastos = [this](const QString& centre) { return apply::cargar_gastos(m_c, centre); };
    // The computer's clock with its time, as opposed to facts().today, which is the working date
    // and can be a different day.
    svc.now = [] { return QDateTime::currentDateTime(); };
    return svc;
}

}  // namespace cashdesk::capture
