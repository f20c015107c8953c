#include "CashTransactionApply.h"
#include "ReceiptRowsAhead.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/cashdesk/deposit/BankDeposit.h"
#include "formas/cashdesk/amounts/CreditAmounts.h"
#include "formas/cashdesk/desk/DeskBalances.h"
#include "loans/DeskLoanSteps.h"
#include "loans/DraftHistory.h"
#include "loans/LoanMovements.h"
#include "loans/LoanPosting.h"
#include "loans/ReceiptLoanMemo.h"
#include "loanupdate/PolicyCharges.h"
#include "products/CertificatePosting.h"
#include "products/ClosedInstances.h"
#include "products/ProductPostings.h"
#include "products/TermSavings.h"

#include "db/Connection.h"
#include "office/MailAddress.h"

#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/ConceptCounters.h"
#include "services/SqlErrors.h"

#include <memory>

namespace cashdesk::apply {

using window::MovementKind;
using window::TransactionLine;

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");
// The most lines of the receipt's entry that go in one multi-row INSERT on SQLite; an
// entry of more goes through the batch (see where the entry is written).
constexpr size_t kEntryLinesInOneInsert = 8;

Dialogs::Icon iconOf(int code) {
    switch (code) {
    case 16: return Dialogs::Icon::Stop;
    case 48: return Dialogs::Icon::Exclamation;
    case 64: return Dialogs::Icon::Information;
    default: return Dialogs::Icon::None;
    }
}

bool refuse(const QString& text, int icon, const QString& title = kSystem) {
    Dialogs::current().message(text, title, iconOf(icon));
    return false;
}

bool isLoanLine(const TransactionLine& l) { return l.ctipotrans.trimmed() == u"Créditos"; }
bool isProductLine(const TransactionLine& l) { return l.ctipotrans.trimmed() == u"Productos"; }
bool isCertificateLine(const TransactionLine& l) { return l.ctipotrans.trimmed() == u"Certificados"; }

// The receipt's product lines as the term-savings steps read them.
std::vector<products::TermLine> termLines(const window::ReceiptCapture& capture, const QString& member) {
    std::vector<products::TermLine> out;
    for (const TransactionLine& l : capture.cur_catransacc)
        if (isProductLine(l)) out.push_back({l.cproductos.trimmed(), l.cdocumento.trimmed(), member, l.nmontotran});
    return out;
}

// The drafts of a window's list as the loan posting reads them, with the draft's
// in-transit mark where the database keeps one.
std::vector<loans::ListedDraft> listedDrafts(const drafts::DraftRows& rows) {
    std::vector<loans::ListedDraft> out;
    out.reserve(rows.size());
    for (const drafts::DraftRow& d : rows) {
        loans::ListedDraft l;
        l.marcado = d.marcado != 0;
        l.nconstrans = d.nconstrans;
        l.cnumoperac = d.cnumoperac;
        l.ccodigolin = d.ccodigolin;
        l.cconplatra = d.cconplatra;
        if (d.dfepagreal && d.dfepagreal->isValid()) l.dfepagreal = QDateTime(*d.dfepagreal, QTime(0, 0));
        out.push_back(l);
    }
    return out;
}

}  // namespace

ApplyQuestions::ApplyQuestions() {
    confirm = [](const QString& text) {
        return Dialogs::current().question(text, kSystem, Dialogs::YesNo, Dialogs::Yes);
    };
}

CashTransactionApply::CashTransactionApply(Connection& c, ApplyDesk desk, ApplyQuestions questions)
    : m_c(c), m_desk(std::move(desk)), m_questions(std::move(questions)),
      m_loanSteps(loans::deskLoanSteps(m_notices.draftNotices())) {}

QString CashTransactionApply::alreadyAppliedMessage(const QString& receipt) {
    return QStringLiteral("Esta transacción ya fue aplicada en el recibo ") + receipt.trimmed()
           + QStringLiteral(". No se aplicó de nuevo.");
}
QString CashTransactionApply::exchangeNotYetMessage() {
    return QStringLiteral("Los canjes todavía no se pueden aplicar desde la caja.");
}
QString CashTransactionApply::noConsecutiveMessage(const QString& conceptCode, const QString& engineError) {
    const QString what = QStringLiteral("No se pudo obtener el consecutivo del concepto extraordinario ") + conceptCode.trimmed();
    if (!engineError.isEmpty()) return what + QStringLiteral(".\n") + sqlErrorMessage(engineError);
    return what + QStringLiteral(". Revise su numeración.");
}
QString CashTransactionApply::commitFailedMessage() {
    return QStringLiteral("No se pudo confirmar la transacción en la base de datos. Revise las transacciones del día antes"
                          " de aplicarla de nuevo: si el recibo quedó registrado, no se aplicará dos veces.");
}

QString CashTransactionApply::invalidAddressMessage() {
    return QStringLiteral("El correo electrónico digitado no es válido.");
}

bool CashTransactionApply::chooseReceiptMail(const QString& member) {
    m_mailReceipt = false;
    m_mailAddress.clear();
    QString address;
    if (m_desk.installation.hasColumn(QStringLiteral("asmaestras"), QStringLiteral("cemailasoc"))) {
        Cursor r;
        if (!m_c.exec(QStringLiteral("SELECT cemailasoc FROM asmaestras WHERE cidasociad = ?"), {member}, &r)) {
            errorlog::recordLast(QStringLiteral("cafpcajero.cmdApliTran"), m_c);
            return refuse(sqlErrorMessage(m_c), 48);
        }
        if (!r.isEmpty()) address = r.value(0, 0).toString().trimmed();
    }
    if (address.isEmpty()) {
        if (m_questions.confirm(notices::noAddressQuestion())) {
            // Asked again until a valid address is typed; a cancelled prompt sends nothing.
            while (true) {
                const auto typed = m_questions.askText(QStringLiteral("Digite el correo electrónico"), QStringLiteral("Cajas"));
                if (!typed) break;
                if (office::validMailAddress(typed->trimmed())) {
                    address = typed->trimmed();
                    break;
                }
                if (!typed->trimmed().isEmpty()) refuse(invalidAddressMessage(), 64);
            }
        }
    } else if (!office::validMailAddress(address)) {
        address.clear();
    }
    if (address.isEmpty()) return true;
    if (m_questions.confirm(notices::sendToQuestion(address))) {
        m_mailReceipt = true;
        m_mailAddress = address;
    }
    return true;
}

bool CashTransactionApply::prepare(const window::ReceiptCapture& capture, const ReceiptHeader& header) {
    m_loanFactsSettled = false;
    const Decimal total = capture.lineTotal();
    const QString member = header.cidasociad.trimmed();
    if (capture.cur_catransacc.empty()) return refuse(QStringLiteral("La transacción no tiene líneas que aplicar."), 48);
    if (m_desk.installation.isClient({"0362"}) && total != capture.receivedTotal())
        return refuse(QStringLiteral("Estimado usuario: \n\nEl monto total de la transacción no es congruente contra el monto"
                                     " recibido. \n\nPor favor, verifique los datos ingresados e intente nuevamente."),
                      16);
    // The desk's closing and withdrawal limits, read together; a failed read was shown.
    const window::DeskBalances::ApplyChecks deskChecks =
        window::DeskBalances(m_c, m_desk.codcaja, m_desk.user, m_desk.today).applyChecks(m_desk.currency);
    if (!deskChecks.ok) return false;
    if (deskChecks.closed)
        return refuse(QStringLiteral("La caja está cerrada por lo que no puede realizar este proceso"), 48);
    const QString kind = m_desk.switches.prp_tipotrans.trimmed();
    if (capture.movement == MovementKind::Deposit && kind != u"D" && kind != u"T")
        return refuse(QStringLiteral("No esta autorizado a realizar depósitos."), 48);
    if (capture.movement == MovementKind::Withdrawal && kind != u"R" && kind != u"T")
        return refuse(QStringLiteral("No esta autorizado a realizar retiros."), 48);
    // An exchange posts no side of its own yet: refused before anything is written.
    if (capture.movement == MovementKind::Exchange) return refuse(exchangeNotYetMessage(), 48);
    int discountLines = 0;
    for (const TransactionLine& l : capture.cur_catransacc) {
        if (l.cfactoreos.trimmed() != u"D") continue;
        const QString refusal = discounts::refusalBeforeApply(m_discounts, l.ccodconcep, ++discountLines);
        if (!refusal.isEmpty()) return refuse(refusal, 48);
    }
    {
        // Term-savings deposits: the agreed amount into an issued, empty contract only.
        bool failed = false;
        const std::vector<products::TermLine> lines = termLines(capture, member);
        // The currency's name goes into the refusals only, which need the status procedure.
        const QString currencyName =
            lines.empty() || !m_desk.installation.hasProcedure(QString::fromLatin1(products::kTermSavingsRow))
                ? QString()
                : m_c.scalar(QStringLiteral("SELECT cdescmoned FROM comoneda WHERE ccodmoneda = ?"),
                             {m_desk.currency.trimmed()})
                      .toString();
        const QString refusal = products::termDepositRefusal(m_c, m_desk.installation, lines, currencyName,
                                                             capture.movement == MovementKind::Deposit, &failed);
        if (!refusal.isEmpty()) return refuse(refusal, failed ? 48 : 64);
    }
    if (m_desk.installation.isClient({"0031"}) && !member.isEmpty()) {
        if (!chooseReceiptMail(member)) return false;
        // The voucher's address, where the settings send vouchers for the receipt's loans.
        QString address = m_mailReceipt ? m_mailAddress : QString();
        if (m_desk.switches.prp_cenvcorreo == u"S"
            && !notices::askVoucherAddress(m_c, m_desk.installation, capture.cur_catransacc, member, m_questions.confirm,
                                           &address))
            return false;
        m_notices.setVoucherAddress(address);
    }
    if (!m_questions.confirm(QStringLiteral("¿Realmente desea aplicar la transacción?"))) return false;
    if (!window::DeskBalances::validmaxretiro(deskChecks, capture.movement == MovementKind::Withdrawal, member, total,
                                              header.cashShown))
        return false;
    if (m_desk.manualNumbers && header.typedNumber.trimmed().isEmpty())
        return refuse(QStringLiteral("Se debe agregar el número del recibo"), 16, QStringLiteral("Mensaje del Sistema"));
    if (!member.isEmpty() && !m_questions.mandatoryProducts(member)) return false;
    const Decimal change = capture.change();
    if (change.isNegative()) return refuse(QStringLiteral("El monto recibido es menor al monto de la transacción"), 16);
    // The change is given from the desk's cash with the cash this receipt takes in: a desk
    // opened at 0.00 can give change from the notes it is handed.
    if (change > header.cashShown + capture.cashReceived())
        return refuse(
            QStringLiteral("No se puede aplicar la transacción debido a que el vuelto excede el saldo en efectivo"), 48);
    int cash = 0;
    for (const auto& f : capture.cur_formapago) cash += f.ccodformpa.trimmed() == u"01" ? 1 : 0;
    if (cash > 1) return refuse(QStringLiteral("Solo se puede incluir un pago en efectivo."), 48);
    // The loan lines' questions are put last, once the receipt is sure to be applied.
    QString message;
    if (!settleLoanLines(capture, member, m_questions.confirm, &message)) return refuse(message, 48);
    // The notices' switch and the cashier's answers, before the transaction opens.
    m_notices.prepare(m_c, m_desk, capture, member, QDateTime(m_desk.today, m_desk.timeOfDay()));
    return true;
}

bool CashTransactionApply::settleLoanLines(const window::ReceiptCapture& capture, const QString& member,
                                           const loans::TermAsker& ask, QString* message) {
    m_loanFactsSettled = false;
    m_loanFacts.assign(capture.cur_catransacc.size(), {});
    const bool deposit = capture.movement == MovementKind::Deposit;
    // The credit lines' switches of the loans whose term question weighs them, at once.
    QStringList operations;
    for (const TransactionLine& l : capture.cur_catransacc)
        if (isLoanLine(l) && loans::termQuestionReadsLine(m_desk.installation, deposit, l))
            operations << l.cdocumento.trimmed();
    const loans::LoanLineSwitches switches = loans::readLineSwitches(m_c, member, operations);
    for (size_t i = 0; i < capture.cur_catransacc.size(); ++i) {
        const TransactionLine& l = capture.cur_catransacc[i];
        if (isLoanLine(l)
            && !loans::loanLineFacts(m_c, m_desk, deposit, member, l, switches, ask, &m_loanFacts[i], message))
            return false;
    }
    m_loanFactsSettled = true;
    return true;
}

ApplyResult CashTransactionApply::fail(ApplyResult r, const QString& message, int icon) {
    r.ok = false;
    r.message = message;
    r.icon = icon;
    return r;
}

void CashTransactionApply::show(const ApplyResult& r) {
    if (!r.message.isEmpty()) Dialogs::current().message(r.message, r.title, iconOf(r.icon));
}

// After the rollback: a typed number another receipt holds is named, then the message is
// shown.
ApplyResult CashTransactionApply::finishFailure(ApplyResult r, const QString& receiptTyped) {
    if (!receiptTyped.isEmpty() && m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM caenctrans WHERE cnumrecibo = ? AND ccodigocaj = ?"),
                                              {receiptTyped, m_desk.codcaja}).toInt() > 0) {
        r.message = QStringLiteral("El número ya existe.");
        r.icon = 48;
    }
    show(r);
    return r;
}

bool CashTransactionApply::writePendingCharges(const QString& member, const QHash<QString, Decimal>& paid, QString* error) {
    if (member.isEmpty() || paid.isEmpty()) return true;
    // The member's pending amount of each conceptCode is lowered by what the receipt paid
    // (never below 0): the positive rows of the conceptCode give way to one row holding what
    // is still owed, 0 when the charge is settled. The rows taken away answer what was
    // owed, so a member who owes nothing costs one statement.
    QStringList marks;
    Params params{member};
    for (auto it = paid.constBegin(); it != paid.constEnd(); ++it) {
        marks << QStringLiteral("?");
        params.push_back(it.key());
    }
    Cursor owed;
    if (!m_c.exec(QStringLiteral("DELETE FROM caextraxso WHERE cidasociad = ? AND ccodconcep IN (%1) AND nmontocarg > 0"
                                 " RETURNING ccodconcep, nmontocarg")
                      .arg(marks.join(u',')),
                  params, &owed)) {
        *error = m_c.lastError();
        return false;
    }
    if (owed.isEmpty()) return true;
    // What each concept still owes, in the order its rows came.
    QStringList codes;
    QHash<QString, std::pair<QString, Decimal>> pending;   // by trimmed code: the code as stored, the sum
    for (int i = 0; i < owed.rowCount(); ++i) {
        const QString code = owed.value(i, "ccodconcep").toString();
        auto it = pending.find(code.trimmed());
        if (it == pending.end()) {
            codes << code.trimmed();
            it = pending.insert(code.trimmed(), {code, Decimal(0)});
        }
        it->second += owed.value(i, "nmontocarg").toDecimal();
    }
    std::vector<Params> rows;
    for (const QString& code : codes) {
        const auto& [stored, sum] = pending[code];
        Decimal left = sum.rounded(2) - paid.value(code);
        if (left.isNegative()) left = Decimal(0);
        rows.push_back({member, stored, left.rounded(2)});
    }
    return m_c.insertRows(QStringLiteral("caextraxso"),
                          {QStringLiteral("cidasociad"), QStringLiteral("ccodconcep"), QStringLiteral("nmontocarg")}, rows,
                          error);
}

bool CashTransactionApply::cancelInvoices(const window::ReceiptCapture& capture, const TransactionLine&,
                                          const ReceiptKeys& keys, QString* error) {
    const auto failed = [&] {
        *error = m_c.lastError();
        return false;
    };
    // The counter is claimed by a compare-and-set on the value read, so two desks never
    // take the same cancellation number.
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT ccancelaci FROM fcparamete"), {}, &r)) return failed();
    if (r.rowCount() != 1) {
        *error = QStringLiteral("No están definidos los parámetros de facturación para la cancelación de facturas.");
        return false;
    }
    const QString number = r.value(0, 0).toString();
    const QString next = QStringLiteral("%1").arg(number.trimmed().toLongLong() + 1, 20, 10, QLatin1Char('0'));
    if (!m_c.exec(QStringLiteral("UPDATE fcparamete SET ccancelaci = ? WHERE ccancelaci = ?"), {next, number}))
        return failed();
    if (m_c.rowsAffected() != 1) {
        *error = QStringLiteral("Otro usuario tomó el consecutivo de cancelación de facturas; aplique de nuevo.");
        return false;
    }
    const QString source = capture.cur_fcfactura.empty() ? QString() : capture.cur_fcfactura.front().cfuentefac;
    if (!m_c.exec(QStringLiteral("INSERT INTO fccancefac (cctabancar, ctipodocum, nnumdocume, cfuentefac, ccancelaci,"
                                 " cprocesado, canulado, cdescripci, ccodigocaj, cnumrecibo) VALUES (NULL, NULL, NULL, ?, ?,"
                                 " 'S', 'N', '', ?, ?)"),
                  {source, number, m_desk.codcaja, keys.numerorecibo}))
        return failed();
    if (capture.cur_fcfactura.empty()) return true;
    QStringList marks;
    Params params{number};
    for (const auto& invoice : capture.cur_fcfactura) {
        marks << QStringLiteral("?");
        params.push_back(invoice.cfactura);
    }
    if (!m_c.exec(QStringLiteral("UPDATE fcfactura SET cestado = 'C', ccancelaci = ? WHERE cfactura IN (%1)").arg(marks.join(u',')),
                  params))
        return failed();
    return true;
}

void CashTransactionApply::claimConceptConsecutives(const std::vector<std::pair<size_t, const TransactionLine*>>& rows,
                                                    QHash<QString, std::vector<qint64>>* consecutives,
                                                    LastClaims& claims) {
    // One run per concept, handed out in capture order.
    QStringList order;
    QHash<QString, int> perConcept;
    for (const auto& [at, line] : rows)
        if (perConcept[line->ccodconcep.trimmed()]++ == 0) order << line->ccodconcep.trimmed();
    for (const QString& code : order) {
        const int count = perConcept.value(code);
        LastClaims::Claim claim;
        const conceptcounters::OwnClaim own = conceptcounters::ownRunClaim(code, count);
        if (!own.sql.isEmpty()) claim.statements.push_back({own.sql, own.params});
        claim.take = [consecutives, code, count](const std::vector<Cursor>& answers) {
            if (answers.front().isEmpty()) return false;
            std::vector<qint64> run;
            for (qint64 n = answers.front().value(0, 0).toInt(), i = 0; i < count; ++i) run.push_back(n + i);
            consecutives->insert(code, std::move(run));
            return true;
        };
        claim.alone = [this, consecutives, code, count] {
            std::vector<qint64> run = conceptcounters::drawRun(m_c, code, count);
            if (run.empty()) return false;
            consecutives->insert(code, std::move(run));
            return true;
        };
        claim.refusal = [code](const QString& engineError) { return noConsecutiveMessage(code, engineError); };
        claims.add(std::move(claim));
    }
}

bool CashTransactionApply::entryDrawnLast(const window::ReceiptCapture& capture) const {
    // Clients whose loan settlement hands the entry number to procedures of their own.
    if (m_desk.installation.isClient({"0362", "0055", "0295"}) || m_desk.switches.prp_cargpercap == u"S") return false;
    for (const TransactionLine& l : capture.cur_catransacc) {
        // Certificates and invoice discounts post exchange differences under the number;
        // a disbursement writes it into the loan.
        if (isCertificateLine(l) || l.cfactoreos.trimmed() == u"D") return false;
        if (isLoanLine(l) && (l.ccodtipabo.trimmed() == u"0010" || !capture.cur_plenvitran_nuevo.empty())) return false;
    }
    return true;
}

ApplyResult CashTransactionApply::run(window::ReceiptCapture& capture, const ReceiptHeader& header) {
    ApplyResult r;
    const QString member = header.cidasociad.trimmed();
    r.payer = member.isEmpty() ? header.cnombre.trimmed() : member;
    if (m_desk.installation.isClient({"0010", "0035", "0027"})) r.advanceCharge = header.prp_cargoadelanto;
    capture.keepApplyKey();
    ReceiptKeys keys;
    keys.applyKey = capture.applyKey;
    const QTime now = m_desk.timeOfDay();
    keys.fecha_hora = QDateTime(m_desk.today, QTime(now.hour(), now.minute(), now.second()));

    // Loan lines applied without prepare: their facts are read here, still outside the
    // transaction, and a line that would reach the term question counts as answered No.
    if (!m_loanFactsSettled || m_loanFacts.size() != capture.cur_catransacc.size()) {
        QString message;
        if (!settleLoanLines(capture, member, {}, &message)) {
            r.message = message;
            show(r);
            return r;
        }
    }
    m_loanFactsSettled = false;   // each apply settles its own

    Transaction tx(m_c);
    if (!tx.ok()) {
        r.message = sqlErrorMessage(m_c);
        r.title = QStringLiteral("Mensaje de inconsistencia");
        r.icon = 16;
        show(r);
        return r;
    }
    // The receipt's header is sent ahead; the unique index on its apply key refuses it
    // when the same capture was applied from another connection meanwhile (its commit
    // took the key after this one was checked).
    const auto headerRefused = std::make_shared<bool>(false);
    const auto refusedHeader = [&] {
        const QString error = m_c.aheadFailure();
        tx.rollback();
        const Value holder = m_c.scalar(QStringLiteral("SELECT cnumrecibo FROM caenctrans WHERE capplykey = ? AND capplykey <> ''"),
                                        {keys.applyKey});
        if (!holder.isNull()) {
            r.refusedAsApplied = true;
            return finishFailure(fail(r, alreadyAppliedMessage(holder.toString())), QString());
        }
        return finishFailure(fail(r, error), m_desk.manualNumbers ? r.numerorecibo : QString());
    };
    const auto stop = [&](const QString& message, int icon = 48) {
        if (*headerRefused) return refusedHeader();
        // A write sent ahead that failed is what stopped the receipt, whichever later step
        // met its refusal: its message is the one shown.
        const QString ahead = m_c.aheadFailure();
        tx.rollback();
        if (!ahead.isEmpty()) r.title = ApplyResult().title;
        return finishFailure(fail(r, ahead.isEmpty() ? message : ahead, ahead.isEmpty() ? icon : 48),
                             m_desk.manualNumbers ? r.numerorecibo : QString());
    };
    // The receipt's statements name their rows by key: the server plans each once for any
    // values rather than for every receipt's.
    m_c.planForAnyValues();
    const auto engineStop = [&](const QString& context = {}) {
        errorlog::recordLast(QStringLiteral("cafpcajero.aplicar_transaccion"), m_c);
        return stop(context + sqlErrorMessage(m_c));
    };

    ReceiptContext ctx;
    RateBook rates(m_c, m_desk.installation, m_desk.today);
    NewEntry e;
    MemberFacts memberFacts(m_c, member, capture.header.cinstuasoc);
    products::ProductPostings productLines(m_c, m_desk, header, capture.movement, keys, rates, &e.lines,
                                           capture.cur_catransacc, memberFacts, ctx.accounts);
    QString error;
    // The products' accounts join the receipt's one read of the chart.
    bool productsRead = false;
    const QSet<QString> productAccounts = productLines.productAccounts(&error, &productsRead);
    if (!productsRead) return stop(error);
    // The settings the postings read, with what the prepare's checks may have met
    // otherwise, asked again inside the transaction.
    if (!ctx.load(m_c, m_desk, capture, &error, productAccounts)) return engineStop();
    rates.knowLocalCurrency(ctx.localCurrency);

    // Once only: a receipt already holds this capture's key.
    if (!ctx.heldBy.isEmpty()) {
        r.refusedAsApplied = true;
        return stop(alreadyAppliedMessage(ctx.heldBy));
    }
    // The desk closed since the checks: its last closing is today's (DeskBalances::cerrada).
    if (ctx.lastClosing.isValid() && ctx.lastClosing.date() == m_desk.today)
        return stop(QStringLiteral("La caja está cerrada por lo que no se pueden realizar transacciones"));
    // The member liquidated since the window loaded him: his closed products take nothing.
    const products::ClosedInstanceCheck closed = products::closedInstanceLines(m_c, member, capture.cur_catransacc);
    if (!closed.ok) return engineStop();
    if (closed.refusal) return stop(*closed.refusal);

    const Decimal total = capture.lineTotal();
    const bool withDate = m_desk.switches.prp_ldfechatran;
    // The entry number and the receipt's header, which carries it: drawn as one of the
    // last writes (the entry type's counter row held for the commit alone), or at once
    // for a receipt that hands the number to a writer of its own mid-way.
    const bool entryLast = !ctx.entryType.trimmed().isEmpty() && entryDrawnLast(capture);
    keys.tipo_asiento = ctx.entryType.trimmed();
    const auto drawEntry = [&]() -> std::optional<ApplyResult> {
        const DrawnNumber entry = entryNumberOfType(m_c, ctx.entryType);
        if (!entry.ok) {
            if (!entry.title.isEmpty()) r.title = entry.title;
            return stop(entry.message, entry.title.isEmpty() ? 48 : 0);
        }
        r.asiento = keys.asiento = entry.number;
        r.tipo_asiento = keys.tipo_asiento = entry.type;
        return std::nullopt;
    };
    const auto sendHeader = [&]() -> std::optional<ApplyResult> {
        AheadCheck headerCheck;
        headerCheck.failed = [headerRefused, &c = m_c] {
            *headerRefused = true;
            return c.lastError();
        };
        if (!sendRowsAhead(m_c, QStringLiteral("caenctrans"), headerColumns(withDate),
                           {headerRow(m_desk, header, capture.movement, total, keys, withDate)}, std::move(headerCheck)))
            return refusedHeader();
        return std::nullopt;
    };
    if (!entryLast)
        if (auto stopped = drawEntry()) return *stopped;
    if (m_desk.manualNumbers) {
        r.numerorecibo = JournalEntryWriter::padNumber(header.typedNumber.trimmed());
    } else {
        const DrawnNumber receipt = get_numerorecibo(m_c, m_desk.codcaja);
        if (!receipt.ok) return stop(receipt.message);
        r.numerorecibo = receipt.number;
    }
    keys.numerorecibo = r.numerorecibo;
    if (!entryLast)
        if (auto stopped = sendHeader()) return *stopped;

    e.ctipasient = keys.tipo_asiento;
    e.description = entryDescription(m_desk, header, r.numerorecibo);
    e.dfechaasie = e.dfechacrea = entryDate(m_desk, header, keys.fecha_hora);
    e.cusuariosi = m_desk.user;
    Posted posted = cashLines(m_desk, header, capture, ctx, rates, r.numerorecibo, &e.lines);
    if (!posted.ok) return stop(posted.message, posted.icon);

    std::vector<Params> lineRows;
    // The concept lines' rows wait for their consecutives, drawn just before the commit.
    std::vector<std::pair<size_t, const TransactionLine*>> conceptRows;
    // So do the product lines' rows, for their movements' numbers.
    struct ProductRow {
        size_t at;
        const TransactionLine* line;
        qint64 place;
    };
    std::vector<ProductRow> productRows;
    // And the loan lines' rows, for their transactions' numbers.
    struct LoanRow {
        size_t at;
        const TransactionLine* line;
        qint64 placeholder;
        std::optional<LoanLineFigures> figures;
    };
    std::vector<LoanRow> loanRows;
    std::vector<Payable> payables;
    QHash<QString, Decimal> paid;
    int position = 0;
    bool discountPosted = false;
    // The loan lines' amounts due are computed over one credit object of the member, as
    // the window keeps it; prp_existebitaasoc passes from one loan line to the next.
    std::optional<CreditAmounts> credit;
    QString existebitaasoc = m_desk.switches.prp_existebitaasoc;
    // The early-payment charges the receipt's credit lines posted: what the receipt prints.
    loanupdate::ReceiptEarlyPayments earlyPayments;
    // What the loan lines share within the receipt's transaction.
    loans::ReceiptLoanMemo loanMemo(&memberFacts);
    loanMemo.drawLast();
    for (const TransactionLine& l : capture.cur_catransacc)
        if (isLoanLine(l)) loanMemo.countLine(l.ccodconcep);
    bool anyLoanLine = false;
    for (const TransactionLine& l : capture.cur_catransacc) {
        ++position;
        if (l.nconstrans > 0 && !loans::claimDraft(m_c, l.nconstrans, &error)) return stop(error);
        if (isLoanLine(l)) {
            if (!credit) {
                DeskCredit d;
                d.memberId = member;
                d.employer = capture.header.cinstuasoc.trimmed();
                d.payrollType = capture.header.ctipoplani.trimmed();
                d.workingDate = m_desk.today;
                d.transactionDate = header.transactionDate.value_or(m_desk.today);
                d.earlierDates = m_desk.switches.prp_usar_fecha_inferior;
                d.user = m_desk.user;
                d.postingStamp = keys.fecha_hora;
                credit.emplace(m_c, d);
            }
            const loans::LoanLineFacts& facts = m_loanFacts[size_t(position - 1)];
            credit->desk.paymentType = l.ccodtipabo.trimmed();
            credit->desk.conceptCode = l.ccodconcep.trimmed();
            credit->desk.existebitaasoc = existebitaasoc;
            credit->desk.abonodesc = facts.prp_abonodesc;
            credit->desk.currentLine = {true, l.origen.trimmed(), l.ctipotrans.trimmed(), l.cplanitran.value_or(true)};
            loans::LoanPostingContext loan{.c = m_c, .desk = m_desk, .line = l, .keys = keys, .member = member,
                                           .credit = *credit, .entryLines = e.lines, .rates = rates};
            loan.cur_girotran = listedDrafts(capture.cur_girotran);
            loan.cur_todosgirotran = listedDrafts(capture.cur_todosgirotran);
            // A payer chosen on the line was chosen from the loan's guarantor list.
            loan.guarantorsListed = !l.cidfiadore.value_or(QString()).trimmed().isEmpty();
            loan.considera_planitran =
                loanMemo.considera_planitran(m_c, credit->desk.employer, credit->desk.currentLine);
            loan.transactionDate = header.transactionDate;
            loan.prp_existebitaasoc = existebitaasoc;
            loan.cur_plenvitran_nuevo = capture.cur_plenvitran_nuevo;
            loan.prp_abonodesc = facts.prp_abonodesc;
            loan.prp_calcudevdes = facts.prp_calcudevdes;
            loan.deposit = capture.movement == MovementKind::Deposit;
            loan.termAnswer = facts.termAnswer;
            loan.earliestItemInterest = facts.earliestItemInterest;
            loan.earliestItemBalance = facts.earliestItemBalance;
            loan.memberDraftRows = &capture.cur_girotran;
            loan.deskDraftRows = &capture.cur_todosgirotran;
            loan.earlyPayments = &earlyPayments;
            loan.receiptMemo = &loanMemo;
            anyLoanLine = true;
            if (!loans::aplicar_creditos(loan, m_loanSteps)) {
                const loans::WindowAfterFailure after = loan.afterFailure;
                ApplyResult failed = stop(loan.mensaje);
                if (after.reloadAndClear) capture.clear();
                else if (after.emptyPayments) capture.cur_formapago.clear();
                return failed;
            }
            existebitaasoc = loan.prp_existebitaasoc;
            // Client 0044's policy-tied loan writes one unit per instalment on its line.
            const std::optional<LoanLineFigures> figures =
                loanupdate::receiptLineFigures(m_c, m_desk.installation, l, member, &error);
            if (!figures) return stop(error);
            loanRows.push_back({lineRows.size(), &l, loan.consecutivo, figures});
            lineRows.emplace_back();
            continue;
        }
        if (isProductLine(l) || isCertificateLine(l)) {
            // A product line's consecutive is its place among the receipt's movements of
            // its type until the numbers are drawn, the receipt's last step.
            qint64 consecutive = 0;
            if (isProductLine(l)) productRows.push_back({lineRows.size(), &l, 0});
            posted = isProductLine(l) ? productLines.aplicar_productos(l, &productRows.back().place)
                                      : products::aplicar_certificados(m_c, l, keys, &e.lines, &consecutive);
            if (!posted.ok) {
                const products::DraftRefusal refused = productLines.draftRefusal;
                ApplyResult failed = stop(posted.message, posted.icon);
                if (refused.clearCapture) capture.clear();
                else if (refused.emptyForms) capture.cur_formapago.clear();
                return failed;
            }
            lineRows.push_back(lineRow(m_desk, l, isProductLine(l) ? 2 : 4, keys, consecutive));
            continue;
        }
        const QString code = l.ccodconcep.trimmed();
        conceptRows.emplace_back(lineRows.size(), &l);
        if (l.cfactoreos.trimmed() == u"D") {
            // An invoice-discount payment: its own lines and payables, none of the concept's.
            const discounts::DiscountStep d =
                discounts::DiscountPosting(m_c, m_desk, m_discounts).met_aplicadescuento(keys, capture, l, &e.lines);
            if (!d.ok) {
                r.title = d.title;
                return stop(d.message, d.icon);
            }
            discountPosted = true;
            lineRows.emplace_back();
            continue;
        }
        posted = extraordinaryLines(m_desk, header, capture, l, position, ctx, rates, keys, &e.lines, &payables);
        if (!posted.ok) return stop(posted.message, posted.icon);
        paid[code] += l.nmontotran.rounded(2);
        if (l.cfactoreos.trimmed() == u"F" && !cancelInvoices(capture, l, keys, &error)) return stop(error);
        lineRows.emplace_back();
    }
    if (anyLoanLine && m_desk.installation.isClient({"0010", "0035", "0027"}))
        r.advanceCharge = earlyPayments.prp_cargoadelanto();
    posted = productLines.flush();
    if (!posted.ok) return stop(posted.message, posted.icon);
    // The desk's balance goes before the pending charges' read: its count of rows is then
    // judged with that read's answer rather than in a round trip of its own before the
    // commit.
    const BalanceChange change = balanceChange(capture.movement, capture.cur_formapago, total);
    const QString notApplied = QStringLiteral("\nNo se aplicó la transacción.");
    AheadCheck balance;
    balance.rows = 1;
    balance.failed = [&c = m_c, notApplied] {
        errorlog::recordLast(QStringLiteral("cafpcajero.actualizar_saldo"), c);
        return QStringLiteral("Se ha encontrado una inconsistencia al actualizar los saldos.\r") + sqlErrorMessage(c) + notApplied;
    };
    balance.otherRows = [desk = m_desk.codcaja, currency = m_desk.currency, notApplied] {
        return QStringLiteral("No existe el saldo de la caja ") + desk + QStringLiteral(" en la moneda ") + currency + u'.'
               + notApplied;
    };
    if (!m_c.sendAhead(QStringLiteral("UPDATE casaldocaj SET nsaldoefec = nsaldoefec + ?, nsaldodocu = nsaldodocu + ?"
                                      " WHERE ccodigocaj = ? AND ccodmoneda = ?"),
                       {change.cash, change.documents, m_desk.codcaja, m_desk.currency.trimmed()}, std::move(balance)))
        return stop(m_c.aheadFailure());
    if (!writePendingCharges(member, paid, &error)) return stop(error);

    if (!capture.cur_formapago.empty()) {
        std::vector<Params> forms;
        for (const auto& f : capture.cur_formapago) forms.push_back(paymentRow(m_desk, header, f, r.numerorecibo));
        if (!sendRowsAhead(m_c, QStringLiteral("capagotran"), paymentColumns(), forms, sqlErrorCheck(m_c)))
            return stop(m_c.aheadFailure());
    }

    std::vector<products::TermLine> deposited = termLines(capture, member);
    for (products::TermLine& l : deposited) l.termSavings = productLines.termSavings(l.product);
    if (capture.movement == MovementKind::Deposit
        && !products::met_actualizar_ahorroaplazo(m_c, m_desk.installation, deposited, &error)) {
        tx.rollback();
        refuse(error, 48);
        return finishFailure(fail(r, QStringLiteral("No se aplicó el saldo del ahorro a plazo.")), QString());
    }

    posted = balancingLine(header, ctx, &e.lines);
    if (!posted.ok) {
        r.title = QStringLiteral("Inconsistencia encontrada en tipo de cambio");
        return stop(posted.message, posted.icon);
    }
    // The shared counters' rows last, held for the commit alone: the movement types',
    // the loan concepts' and the concepts' numbers, then the entry number, each receipt
    // in that order; then the rows that carry them, sent ahead of the commit.
    LastClaims claims;
    productLines.claimNumbers(claims);
    loanMemo.claimPlaceholders(m_c, claims);
    QHash<QString, std::vector<qint64>> conceptNumbers;
    claimConceptConsecutives(conceptRows, &conceptNumbers, claims);
    DrawnNumber entry;
    if (entryLast) claims.add(entryClaim(m_c, ctx.entryType, &entry));
    if (!claims.send(m_c, &error)) return stop(error);
    if (entryLast) {
        r.asiento = keys.asiento = entry.number;
        r.tipo_asiento = keys.tipo_asiento = entry.type;
        if (auto stopped = sendHeader()) return *stopped;
    }
    if (!payables.empty()) {
        std::vector<Params> documents, projected;
        for (const Payable& p : payables) {
            documents.push_back(p.document);
            documents.back()[kPayableEntryColumn] = keys.asiento;
            projected.push_back(p.projected);
        }
        if (!m_c.insertRows(QStringLiteral("cpdocument"), payableColumns(), documents, &error)
            || !m_c.insertRows(QStringLiteral("cpprojpago"), projectedPaymentColumns(), projected, &error))
            return stop(QStringLiteral("Se ha encontrado una inconsistencia al generar la cuenta por pagar.\n") + error);
    }
    // SQLite holds nothing ahead, so there an entry of many lines is written at once as
    // writeUnder does, with the same messages: its lines through the layer's batch, whose
    // single-row INSERT is stepped once a line. One multi-row INSERT of a dozen lines or
    // more into the indexed lines table of a database file costs SQLite about twice the
    // steps; for a few lines it costs less than the batch's setting up.
    JournalEntryWriter entryWriter(m_c);
    const bool linesByBatch = m_c.isSqlite() && e.lines.size() > kEntryLinesInOneInsert;
    const JournalEntryWriter::Result written =
        linesByBatch ? entryWriter.writeUnder(e, keys.asiento) : entryWriter.sendUnder(e, keys.asiento);
    if (!written.ok) return stop(written.message);
    notices::NoticeRefusal noticeRefused;
    if (!m_notices.beforeCommit(m_c, m_desk, capture, header, keys, productLines.alerts, &noticeRefused))
        return stop(noticeRefused.message, noticeRefused.icon);
    posted = productLines.writeMovements();
    if (!posted.ok) return stop(posted.message, posted.icon);
    for (const ProductRow& p : productRows)
        lineRows[p.at] = lineRow(m_desk, *p.line, 2, keys, productLines.consecutiveOf(p.line->ccodconcep, p.place));
    if (!loanMemo.sendDrawnNumbers(m_c, keys.asiento, &error)) return stop(error);
    for (const LoanRow& l : loanRows)
        lineRows[l.at] = lineRow(m_desk, *l.line, 1, keys, loanMemo.drawn(l.placeholder), l.figures);
    QHash<QString, size_t> handedOut;
    for (const auto& [at, line] : conceptRows) {
        const QString code = line->ccodconcep.trimmed();
        lineRows[at] = lineRow(m_desk, *line, 3, keys, conceptNumbers[code][handedOut[code]++]);
    }
    if (!sendRowsAhead(m_c, QStringLiteral("catransacc"), lineColumns(), lineRows, sqlErrorCheck(m_c)))
        return stop(m_c.aheadFailure());

    if (!tx.commit()) {
        // A write sent with the commit was refused: the receipt rolled back whole, and
        // stops as at any other step.
        if (*headerRefused || !m_c.aheadFailure().isEmpty()) return stop(m_c.aheadFailure());
        // Whether the server kept the receipt is unknown: the capture stays, and its key
        // refuses a second receipt if the commit did land.
        errorlog::recordLast(QStringLiteral("cafpcajero.aplicar_transaccion"), m_c);
        r.message = commitFailedMessage() + u'\n' + sqlErrorMessage(m_c);
        r.icon = 16;
        show(r);
        return r;
    }
    m_notices.queue(m_c, m_desk, keys, r);
    if (deposit::offersDeposit(m_desk.installation, capture.cur_formapago)) {
        // The bank deposit of the receipt's forms of payment follows the commit only.
        deposit::DepositDesk d{m_desk.codcaja, m_desk.user,
                               m_desk.installation.hasColumn(QStringLiteral("bareferban"), QStringLiteral("crefebanca")),
                               header.bankReference};
        r.outbox.push_back([&c = m_c, d, questions = m_questions, forms = capture.cur_formapago] {
            deposit::BankDeposit(c, d, questions).run(forms);
            return QString();
        });
    }
    if (discountPosted) discounts::consumeAfterCommit(m_discounts, m_desk.installation, capture);
    capture.clear();
    r.ok = true;
    r.fecha_hora = keys.fecha_hora;
    r.movementAlerts = std::move(productLines.alerts);
    r.mailReceipt = m_mailReceipt;
    r.mailAddress = m_mailAddress;
    return r;
}

QString CashTransactionApply::afterCommit(ApplyResult& result) {
    if (!result.ok) return {};
    m_questions.printReceipt(result.numerorecibo, result.payer, false, result.advanceCharge);
    Dialogs::current().message(QStringLiteral("Transacción aplicada correctamente"), kSystem, Dialogs::Icon::Information);
    for (auto& item : result.outbox) {
        const QString warning = item();
        if (!warning.isEmpty()) refuse(warning, 48);
    }
    result.outbox.clear();
    return QStringLiteral("%1").arg(result.numerorecibo.toLongLong() + 1, 11);
}

}  // namespace cashdesk::apply
