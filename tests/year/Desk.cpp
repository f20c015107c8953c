/*
 * Drives the cash desk's own classes as a cashier would: found() writes the desk's setup, open()
 * starts a day, deposit(), withdraw() and pay() each make one receipt, and close() ends the day.
 * The three receipt methods only describe lines and payment forms; they meet in apply(), which
 * adds the member's data and runs the transaction. open() must come before them, because it
 * creates the balances and sets m_cashier, which apply() and close() use. Every step returns an
 * empty QString on success.
 */
#include "Desk.h"
#include "Cooperative.h"

#include "formas/cashdesk/apply/CashTransactionApply.h"
#include "formas/cashdesk/closing/DeskClosing.h"
#include "formas/cashdesk/desk/DeskBalances.h"
#include "services/Installation.h"
#include "services/Passwords.h"

#include <QDateTime>

namespace year {

namespace {
// The SQL in found() spells this desk code out, so both have to change together. Currency 001 and
// savings instance 001 are separate codes.
const QString kDesk = QStringLiteral("001");
}  // namespace

QString Desk::found() {
    // Parameters follow the order of the placeholders. Cooperative::found() must have run, because
    // the updates act on the product and credit lines it creates. The order of the two crcodlinea
    // updates matters: the first sets all lines to the local loans' account, and the second then
    // moves the dollar line's principal to its own, leaving its interest on kInterest.
    const std::pair<const char*, Params> rows[] = {
        {"INSERT INTO geadminusu (ccodigousu, cnomusuari, cstatususu, cesungrupo) VALUES ('CAJ01', 'Carla Jiménez', 'A', 'N'),"
         " ('CAJ02', 'Pedro Solano', 'A', 'N')",
         {}},
        {"INSERT INTO causuarios (ccodusuaca, cclaveusua, ctipousuar, cvedetcred) VALUES ('CAJ01', ?, 'C', 'S'), ('CAJ02', ?, 'C', 'S')",
         {passwords::hash(QStringLiteral("clave-1")), passwords::hash(QStringLiteral("clave-2"))}},
        {"INSERT INTO cadefcajas (ccodigocaj, cdetalleca, ccierredia, cocupacion, ccodigousu, dfeccierre, ctipasient,"
         " nnumrecibo, ctipotrans, cmanegiros) VALUES ('001', 'Caja Central', 'S', 'O', 'CAJ01', ?, 'CAJ', 1, 'T', 'N')",
         {QDateTime(QDate(kYear - 1, 12, 31), QTime(18, 0))}},
        {"INSERT INTO causrxcaja (ccodusuaca, ccodigocaj) VALUES ('CAJ01', '001'), ('CAJ02', '001')", {}},
        {"INSERT INTO camonecaja (ccodigocaj, ccodmoneda, nmontoidea, nmaxretira, dfechacrea, ccuentacon, ccuentaret)"
         " VALUES ('001', '001', 0, 0, ?, ?, ?), ('001', ?, 0, 0, ?, ?, ?)",
         {QDateTime(QDate(kYear - 1, 12, 1), QTime(0, 0)), kCash, kCash, kDollars, QDateTime(QDate(kYear - 1, 12, 1), QTime(0, 0)),
          kDollarCash, kDollarCash}},
        {"INSERT INTO caparametr (nidparamet, nnumrecibo, ntranxreci) VALUES (1, 500, 8)", {}},
        {"INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES ('CAJ', 'Cajas', 1, 'S')", {}},
        {"INSERT INTO caconcextr (ccodconcep, cdetaconce, cnormaglob, nconsecnom, ccuentacon, cusaimpues)"
         " VALUES ('C001', 'Venta de formularios', 'S', 1, ?, 'N')",
         {kFees}},
        {"INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora, cutilconse, nnumconsec)"
         " VALUES ('0101', 'Depósito', 'Depósito', '+', 'S', 1), ('0102', 'Retiro', 'Retiro', '-', 'S', 1)", {}},
        // The savings product accumulates its quotas in the savings account.
        {"UPDATE decdeducci SET cacumcuota = 'S', ccuentacon = ?, ccalcinter = 'N' WHERE ccoddeducc = ?", {kSavings, kProduct}},
        // The loans' payment concept; the credit line's principal posts to the loans' account,
        // its interest to the interest earned.
        {"INSERT INTO crconcepto (ccodconcep, cdetaconce, cnormaglob, nconsecnom) VALUES ('0001', 'Abono', 'S', 1)"
         " ON CONFLICT (ccodconcep) DO NOTHING", {}},
        {"UPDATE crcodlinea SET ccuentacxc = ?, ccuentadxc = ?, ccuentinte = ?, cinterxcob = ?, ccuentmora = ?, ccuentapol = ?",
         {kLoans, kLoans, kInterest, kInterest, kInterest, kInterest}},
        // The dollar line's principal posts to the dollar loans' account.
        {"UPDATE crcodlinea SET ccuentacxc = ?, ccuentadxc = ? WHERE ccodigolin = ?", {kDollarLoans, kDollarLoans, kDollarLine}},
        {"INSERT INTO coparamdif (ccodmoneda, ccuengasto, ccueningre) VALUES ('001', ?, ?), (?, ?, ?)",
         {kSalaries, kInterest, kDollars, kSalaries, kInterest}},
    };
    for (const auto& [sql, params] : rows)
        if (!m_c.exec(QString::fromUtf8(sql), params)) return m_c.lastError() + QStringLiteral(" (") + QString::fromUtf8(sql).left(50) + u')';
    return {};
}

// The cashier is kept until the next open(), so the receipts and the closing that follow run under
// his code.
QString Desk::open(const QDate& day, const QString& cashier) {
    m_cashier = cashier;
    Cursor currencies;
    if (!m_c.exec(QStringLiteral("SELECT ccodmoneda FROM camonecaja WHERE ccodigocaj = ?"), {kDesk}, &currencies))
        return m_c.lastError();
    // Tells apart a call that failed from one that succeeded without creating a row; both are
    // reported as errors.
    bool created = false;
    if (!cashdesk::window::DeskBalances(m_c, kDesk, m_cashier, day).inicializar_saldos(currencies, &created))
        return QStringLiteral("the desk's balances were not opened");
    return created ? QString() : QStringLiteral("no balance row was opened");
}

// Each line carries its own amount and the payment forms cover their sum. Lines of 30 and 20 with
// a cheque of 20 and 40 received give a cheque form of 20 and a cash form with 40 received and 30
// applied.
QString Desk::deposit(const QDate& day, const QString& member, const std::vector<Line>& lines, const Decimal& received,
                      const Decimal& cheque) {
    std::vector<cashdesk::window::TransactionLine> captured;
    Decimal total;
    for (const Line& line : lines) {
        cashdesk::window::TransactionLine l = cashdesk::window::ReceiptCapture::deskLine(QDateTime(day, QTime(10, 0)));
        l.nmontotran = line.amount;
        if (line.kind == Line::Kind::Concept) {
            l.ctipotrans = QStringLiteral("Extraordinarios");
            l.ccodconcep = QStringLiteral("C001");
            l.ccuentacon = kFees;
        } else {
            l.ctipotrans = QStringLiteral("Productos");
            l.cproductos = kProduct;
            l.cdocumento = QStringLiteral("001");
            l.ccodconcep = QStringLiteral("0101");
            // A savings line repeats its amount here, as withdraw() does; a concept line leaves
            // this field as deskLine() set it.
            l.amortizaci = line.amount;
        }
        captured.push_back(l);
        total += line.amount;
    }
    return apply(day, member, captured, paidBy(total, received, cheque));
}

// The amount is passed as it is, and movement 0102, set up with the minus operator, marks the
// direction. The empty list of forms makes apply() treat the receipt as a withdrawal.
QString Desk::withdraw(const QDate& day, const QString& member, const Decimal& amount) {
    cashdesk::window::TransactionLine l = cashdesk::window::ReceiptCapture::deskLine(QDateTime(day, QTime(10, 0)));
    l.ctipotrans = QStringLiteral("Productos");
    l.cproductos = kProduct;
    l.cdocumento = QStringLiteral("001");
    l.ccodconcep = QStringLiteral("0102");
    l.nmontotran = l.amortizaci = amount;
    return apply(day, member, {l}, {});
}

std::vector<cashdesk::window::PaymentLine> Desk::paidBy(const Decimal& total, const Decimal& received, const Decimal& cheque,
                                                        const QString& currency) {
    std::vector<cashdesk::window::PaymentLine> forms;
    auto form = [&](const char* code, const char* name, const Decimal& in, const Decimal& applied) {
        cashdesk::window::PaymentLine f;
        f.ccodformpa = QString::fromLatin1(code);
        f.ccodmoneda = currency;
        f.cdesformpa = QString::fromUtf8(name);
        f.nmontoreci = in;
        f.nmontoapli = applied;
        forms.push_back(f);
        // The pointer leads into the vector and may dangle after the next push_back, so it must be
        // used before form() is called again.
        return &forms.back();
    };
    if (!cheque.isZero()) {
        // The cheque's bank and document are filled in before the cash form is added, while f
        // still points to its element.
        cashdesk::window::PaymentLine* f = form("02", "Cheque", cheque, cheque);
        f->ccodibanca = QStringLiteral("01");
        f->cdocumento = QStringLiteral("CK-") + total.toString(2);
    }
    // Added even when the cheque covers the whole total, then with zero applied. The list is
    // therefore never empty, which apply() relies on to recognise a deposit.
    form("01", "Efectivo", received, total - cheque);
    return forms;
}

// Here cdocumento holds the loan's operation and cproductos its credit line, where a savings line
// holds the instance and the product. The currency goes to both the forms and the window so that
// they agree.
QString Desk::pay(const QDate& day, const QString& member, const Instalment& instalment, const Decimal& received) {
    cashdesk::window::TransactionLine l = cashdesk::window::ReceiptCapture::deskLine(QDateTime(day, QTime(10, 0)));
    l.ctipotrans = QStringLiteral("Créditos");
    l.cdocumento = instalment.operation;
    l.cproductos = instalment.line;
    l.ccodconcep = QStringLiteral("0001");
    l.ccodtipabo = QStringLiteral("0001");
    l.intereses = instalment.interest;
    l.amortizaci = instalment.principal;
    l.nmontotran = instalment.interest + instalment.principal;
    l.nnumcuotas = 1;
    return apply(day, member, {l}, paidBy(l.nmontotran, received, {}, instalment.currency), instalment.currency);
}

// Builds the desk's state afresh for each receipt; only the cashier carries over from one to the
// next.
QString Desk::apply(const QDate& day, const QString& member, const std::vector<cashdesk::window::TransactionLine>& lines,
                    const std::vector<cashdesk::window::PaymentLine>& forms, const QString& currency) {
    using namespace cashdesk;
    apply::ApplyDesk d;
    d.codcaja = kDesk;
    d.caja = QStringLiteral("Caja Central");
    d.codcajero = m_cashier;
    d.user = m_cashier;
    d.currency = currency;
    d.today = day;
    d.switches.prp_tipotrans = QStringLiteral("T");
    d.installation = Installation::fixed(QString());
    // A fixed time instead of the clock keeps the receipts the same from run to run.
    d.timeOfDay = [] { return QTime(10, 15, 30); };

    window::ReceiptCapture capture;
    capture.cur_catransacc = lines;
    // The forms alone decide the kind of movement, so a deposit must come with at least one.
    capture.movement = forms.empty() ? window::MovementKind::Withdrawal : window::MovementKind::Deposit;
    capture.cur_formapago = forms;

    Cursor m;
    // The member must match exactly one row; none or several stop the receipt before anything is
    // applied.
    if (!m_c.exec(QStringLiteral("SELECT cnombrecom, cinstuasoc, ctipoplani FROM asmaestras WHERE cidasociad = ?"), {member}, &m) ||
        m.rowCount() != 1)
        return QStringLiteral("member ") + member + QStringLiteral(" not read: ") + m_c.lastError();
    capture.header.cinstuasoc = m.value(0, 1).toString();
    capture.header.ctipoplani = m.value(0, 2).toString();
    apply::ReceiptHeader header;
    header.cidasociad = member;
    header.cnombre = m.value(0, 0).toString();
    // Read just before the run, in the receipt's currency, so it includes the cash moved by
    // earlier receipts.
    header.cashShown = m_c.scalar(QStringLiteral("SELECT nsaldoefec FROM casaldocaj WHERE ccodigocaj = ? AND ccodmoneda = ?"),
                                  {kDesk, currency}).toDecimal();
    const apply::ApplyResult r = apply::CashTransactionApply(m_c, d).run(capture, header);
    return r.ok ? QString() : r.message;
}

// Closes under the cashier of the last open(). Any outcome other than Closed comes back as the
// closing's message.
QString Desk::close(const QDate& day) {
    cashdesk::closing::ClosingRequest r;
    r.codcaja = kDesk;
    r.caja = QStringLiteral("Caja Central");
    r.user = m_cashier;
    r.today = day;
    r.installation = Installation::fixed({});
    const auto closed = cashdesk::closing::DeskClosing(m_c, r).close();
    return closed.outcome == cashdesk::closing::ClosingOutcome::Closed ? QString() : closed.message;
}

}  // namespace year
