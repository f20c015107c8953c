/*
 * Turns a settled liquidation into its accounting documents. generate resets the run's results,
 * picks the path of the pay-out kind and records the accrued interest only once that path has
 * succeeded. kindOne and ledgerLines gather row, surplus, custody and charge lines in one vector,
 * pass it through fundSplit and then documentProblem, and nothing is written before that check.
 * Plan carries the accrued registrations and the last rate out of buildRows to the later steps.
 * Results leave through the answer and through the shared m_ctx, which each path changes as it
 * goes.
 */
#include "LiquidationEntry.h"

#include "ExchangeRate.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/banks/documents/BankDocumentSave.h"
#include "formas/members/liquidation/posting/SettlementLines.h"
#include "services/loans/LoanCharges.h"
#include "services/SqlErrors.h"

#include "db/Connection.h"

#include <algorithm>
#include <utility>
#include "services/ErrorLog.h"

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kScreen = QStringLiteral("asfpliqaso");
const QString kTitle = QStringLiteral("Mensaje del sistema");

// Operation, line code and interest account are left unset, so fundSplit reads no settings for
// such a line and applies those left by the line before it.
DocLine plainLine(const QString& account, const QString& side, const Decimal& amount, const QString& reference,
                  const QString& detail) {
    DocLine l;
    l.account = account.trimmed();
    l.side = side;
    l.amount = amount.rounded(2);
    l.reference = reference;
    l.detail = detail;
    return l;
}

// Drops an amount that rounds to zero: 0.004 adds no line, 0.01 does. Callers can therefore push a
// surplus without testing it for zero first.
void push(std::vector<DocLine>* lines, DocLine l) {
    if (!l.amount.rounded(2).isZero()) lines->push_back(std::move(l));
}

// Row -1, chosenBankRow's answer for no match, gives an empty string instead of a read outside the
// cursor.
QString bankValue(const Cursor& c, int row, const char* column) {
    return row < 0 ? QString() : c.value(row, QString::fromLatin1(column)).toString().trimmed();
}

}  // namespace

// Accounts are tested before the balance, so a line without one is reported by its detail text.
// The first such line ends the check, and the user sees one problem at a time.
QString documentProblem(const std::vector<DocLine>& lines) {
    for (const DocLine& l : lines)
        if (l.account.trimmed().isEmpty())
            return s("La línea \"") + l.detail + s("\" de la liquidación no tiene cuenta contable. La liquidación no se aplicó.");
    const Decimal difference = imbalanceOf(lines);
    if (difference.isZero()) return {};
    return s("Los movimientos contables de la liquidación no cuadran: la diferencia entre débitos y créditos es de ") +
           difference.toString(2) + s(". La liquidación no se aplicó.");
}

// Lives for one generate call: buildRows fills it, liquidationChargeLines uses the rate, and the
// registrations wait here until the documents are written.
struct LiquidationEntry::Plan {
    std::vector<AccruedRegistration> accrued;
    Decimal lastRate = Decimal(1);   // the rate of the last row that gave lines
};

// The transaction is borrowed, not owned, and may be null here: generate tests it before any work,
// so it has to stay alive until the run ends.
LiquidationEntry::LiquidationEntry(Connection& c, LiquidationContext& ctx, Installation in, QDate workingDate, PostingInputs inputs,
                                   Transaction* firmRun)
    : LiquidationStep(c, ctx, LiquidationQuestions(), std::move(in), workingDate), m_inputs(std::move(inputs)), m_firmRun(firmRun) {}

// The function captures this object, so a builder holding it must not outlive the entry; both
// builders here are locals. A missing rate reaches the builder as 0, not as an error.
EntryLineBuilder::Rate LiquidationEntry::exchangeRate() const {
    return [this](const QString& currency, const QString& account) { return met_traetipocambio(m_conn, currency, account, m_today); };
}

// Sets the shared error flag along with the text, so that code looking only at m_ctx.values also
// sees the refusal.
LoanStepAnswer LiquidationEntry::failed(const QString& text) {
    m_ctx.values.vpbn_sqlerror = 1;
    return LoanStepAnswer::failed(text);
}

// Joins the working date to the server's time of day: with a working date of 31 March and a server
// clock at 2 April 09:15, the result is 31 March 09:15. The local clock stands in when the server
// gives no valid time.
QDateTime LiquidationEntry::now() const {
    const QDateTime server = m_conn.serverNow();
    return QDateTime(m_today, server.isValid() ? server.time() : QTime::currentTime());
}

QString LiquidationEntry::description(const EntryArguments& a, Text kind) const {
    const LiquidationValues& v = m_ctx.values;
    const QString date = m_today.toString(QStringLiteral("dd/MM/yyyy"));
    const QString id = a.member.trimmed(), name = a.memberName.trimmed();
    if (kind == Text::Ledger)
        return s("Liquidación, ") + m_inputs.memberWord + u':' + id + u',' + name + s(", ") + date + s(", ") + v.vpbc_cnombinsti +
               s(", ") + v.vpbc_cnombconda + s(", ") + v.vpbc_cnombcondl;
    const QString start = kind == Text::Request && m_in.isClient({"0055"}) ? s("Devolución de ahorros y cesantía, asoc. # :")
                                                                            : s("Liquidación ") + m_inputs.memberWord + u':';
    return start + id + u',' + name + u',' + date + u',' + v.vpbc_cnombinsti + u',' + v.vpbc_cnombconda + u',' + v.vpbc_cnombcondl;
}

// Returns the first row whose trimmed account equals the chosen one. No choice and a choice absent
// from the cursor both give -1, and callers treat them alike.
int LiquidationEntry::chosenBankRow() const {
    const QString chosen = m_inputs.cmbcuenta.trimmed();
    if (chosen.isEmpty()) return -1;
    const Cursor& c = m_ctx.curctasbanc;
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.value(r, s("cctabancar")).toString().trimmed() == chosen) return r;
    return -1;
}

// Everything an earlier run left in the members and in the shared values is cleared first, so the
// same object can generate again without showing an old request number or old lines.
LoanStepAnswer LiquidationEntry::generate(const EntryArguments& a) {
    m_requestNumber = m_shownRequest = 0;
    m_requestLines.clear();
    m_entryLines.clear();
    // The documents span several tables and a later step can fail after an earlier one has
    // written, so the run is refused unless an open transaction can undo them together.
    if (!m_firmRun || !m_firmRun->ok() || !m_conn.inTransaction())
        return failed(s("El asiento de la liquidación solo se puede generar dentro de su transacción."));
    LiquidationValues& v = m_ctx.values;
    // For client 0414 the surplus comes from the shared values, for others from the argument.
    // kindOne compares the two before it writes a request.
    const Decimal surplus = (m_in.isClient({"0414"}) ? v.vlcn_montoso : a.surplus).rounded(2);
    v.vpbc_tipodocum.clear();
    v.vpbc_numdocume = s("0");
    v.vpbc_ctabancar.clear();
    m_ctx.properties.prp_ctasociado.clear();
    // The solidarity-fund settings start unset for every liquidation: a line that reads
    // none keeps those of an earlier line of this run, never of another member's.
    m_ctx.properties.prp_usatasafon = s("N");
    m_ctx.properties.prp_cctacfondo.clear();

    Plan plan;
    LoanStepAnswer answer;
    // Tested after rounding, so a surplus of 0.004 counts as none, as do zero and a negative one.
    const bool positive = surplus > Decimal();
    // Kinds 3, 4 and 5 without a surplus still post the rows (as kind 1's entry does), so
    // the products and loans settled are never left without their lines; the builder of
    // several custody pairs keeps the kind's own header for them.
    const bool ownHeader = positive || m_variant.kindHeaderWithoutSurplus;
    switch (a.kind) {
    case 1: answer = kindOne(a, surplus, &plan); break;
    case 3:
    case 4: answer = ownHeader ? entryOnly(a, surplus, a.kind, &plan) : kindOne(a, surplus, &plan); break;
    case 5: answer = positive ? transit(a, surplus, &plan) : ownHeader ? entryOnly(a, surplus, 5, &plan) : kindOne(a, surplus, &plan);
        break;
    default: answer = failed(s("El tipo de desembolso de la liquidación no es válido: ") + QString::number(a.kind));
    }
    // Raises the flag again for answers that did not pass through failed, and returns before the
    // accrued interest is recorded for documents that were refused.
    if (!answer.ok) {
        v.vpbn_sqlerror = 1;
        return answer;
    }
    registerAccrued(plan.accrued);
    return LoanStepAnswer::done();
}

// Kind 1 returns early, so the flags set below it keep their defaults there. The request argument
// matters only to kind 1. Kind 4, for example, gets interestNeedsCvalN and accruedAccountOfLoans
// but not chargeRowsInLocalCurrency, while kind 3 gets the last two without the first.
RowRules LiquidationEntry::rulesFor(int kind, bool request) const {
    RowRules r;
    if (kind == 1) {
        r.resort = chargesSwitchOn(m_ctx, m_in);
        r.interestNeedsCvalN = !request;
        r.remainderAtRowRate = request;
        r.transferDetailCapital = request;
        r.loanExtrasOnCredit = request && m_variant.requestLoanExtrasOnCredit;
        return r;
    }
    r.interestNeedsCvalN = kind == 4;
    r.chargeRowsInLocalCurrency = kind == 3;
    r.accruedAccountOfLoans = kind != 5;
    r.remainderAtRowRate = true;
    r.transferDetailCapital = true;
    r.transferReferenceIsAccount = true;
    return r;
}

LoanStepAnswer LiquidationEntry::custody(const RowRules& rules, std::vector<DocLine>* lines) {
    EntryLineBuilder b(m_ctx, m_in, rules, exchangeRate());
    const bool ok = m_variant.pairedCustody ? b.pairedCustodyLines(lines) : b.custodyLines(lines);
    return ok ? LoanStepAnswer::done() : failed(b.failure());
}

// Has to run before any charge lines, which need the rate it leaves in the plan. The plan's rate
// and the interest account are updated only after the builder has succeeded.
LoanStepAnswer LiquidationEntry::buildRows(RowRules rules, std::vector<DocLine>* lines, Plan* plan, bool setsInterestAccount) {
    EntryLineBuilder b(m_ctx, m_in, rules, exchangeRate());
    // Must be set before rowLines, which does the building. The call's outcome is not tested: the
    // loan gets the charges of whatever rows came back, and none if there are no rows.
    b.periodCharges = [this](const QString& operation) {
        Cursor rows;
        std::vector<std::pair<QString, Decimal>> out;
        loans::fun_cargosperiodo(m_conn, operation, rows);   // its message is not shown
        for (int r = 0; r < rows.rowCount(); ++r)
            out.emplace_back(rows.value(r, s("ccuentacon")).toString().trimmed(), rows.value(r, s("nmtocargos")).toDecimal());
        return out;
    };
    if (!b.rowLines(lines, &plan->accrued)) return failed(b.failure());
    plan->lastRate = b.lastRate();
    // With no settlement rows there is no last interest account, so the property keeps its earlier
    // value instead of being blanked.
    if (setsInterestAccount && m_ctx.curliquidacion.size() > 0) m_ctx.properties.prp_ccuentacoi = b.lastInterestAccount();
    return LoanStepAnswer::done();
}

// An empty list is a valid answer, meaning no charge is defined; *ok is what tells it from a
// failed read.
std::vector<LiquidationChargeDefinition> LiquidationEntry::liquidationCharges(bool* ok) const {
    Cursor r;
    std::vector<LiquidationChargeDefinition> out;
    *ok = m_conn.exec(s("SELECT ccodigocar, ccuentacon FROM crcodcargo WHERE caplisobre = 'M' AND capliqrenu = 'S' ORDER BY ccodigocar"),
                      {}, &r);
    if (!*ok) {
        errorlog::recordLast(kScreen, m_conn);
        return out;
    }
    for (int i = 0; i < r.rowCount(); ++i) out.push_back({r.value(i, 0).toString().trimmed(), r.value(i, 1).toString().trimmed()});
    return out;
}

Decimal LiquidationEntry::resignationChargesTotal() const {
    // The resignation charges the posting worked out on the loans (cur_tot's total).
    Decimal total;
    for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows()) total += l.ncargotran;
    return total;
}

LoanStepAnswer LiquidationEntry::liquidationChargeLines(std::vector<DocLine>* lines, const Plan& plan) {
    bool ok = false;
    const std::vector<LiquidationChargeDefinition> definitions = liquidationCharges(&ok);
    if (!ok) return failed(s("No se pudieron leer los cargos de la liquidación.\n") + sqlErrorMessage(m_conn));
    EntryLineBuilder::liquidationChargeLines(definitions, resignationChargesTotal(), plan.lastRate, lines);
    return LoanStepAnswer::done();
}

// The sign of the surplus decides the document: above zero a payment request to the chosen bank
// account, otherwise a journal entry that needs no bank row.
LoanStepAnswer LiquidationEntry::kindOne(const EntryArguments& a, const Decimal& surplus, Plan* plan) {
    const bool request = surplus > Decimal();
    const RowRules rules = rulesFor(1, request);
    const int bankRow = chosenBankRow();
    // Refused before any line is built. Without a surplus the row may stay -1, since the code that
    // reads it runs only for a request.
    if (request && bankRow < 0) {
        m_ctx.values.vpbn_sqlerror = 1;
        return LoanStepAnswer::failed(s("No existen cuentas bancarias para el monto por liquidar"));
    }

    std::vector<DocLine> lines;
    if (LoanStepAnswer r = buildRows(rules, &lines, plan, true); !r.ok) return r;
    if (m_in.isClient({"0414"}))
        if (LoanStepAnswer r = liquidationChargeLines(&lines, *plan); !r.ok) return r;
    if (request) {
        DocLine l = plainLine(bankValue(m_ctx.curctasbanc, bankRow, "ccuentacon"), s("CR"), surplus, s("LIQUI"),
                              s("Linea del sobrante de saldos de liquidación."));
        push(&lines, l);
    }
    if (LoanStepAnswer r = custody(rules, &lines); !r.ok) return r;
    // Runs once all lines are in place, because it replaces the whole list, and before the check,
    // so that the shares are checked too: a balanced 100.00 split into 60.01 and 40.00 would be
    // refused for a difference of 0.01, and a share with no fund account for its missing account.
    if (LoanStepAnswer r = fundSplit(&lines, request); !r.ok) return r;
    if (const QString why = documentProblem(lines); !why.isEmpty()) return failed(why);

    if (!request) {
        if (LoanStepAnswer r = writeEntry(a, description(a, Text::Request), s("N"), true, std::move(lines)); !r.ok) return r;
        destinationNote(surplus, a.entryType.trimmed(), JournalEntryWriter::padNumber(a.entryNumber), QString());
        return LoanStepAnswer::done();
    }
    // The request carries the amount the posting handed in; its surplus line must say the same.
    if (surplus != a.surplus.rounded(2))
        return failed(s("El sobrante de la liquidación (") + surplus.toString(2) + s(") difiere del monto de la solicitud (") +
                      a.surplus.rounded(2).toString(2) + s("). La liquidación no se aplicó."));
    // Client 0414 brings its own type. For the others a blank means that no cheque option was
    // ticked; once ticked, option 2 gives "T" and any other option "C".
    const QString requestType = m_in.isClient({"0414"}) ? m_ctx.properties.prp_ctiposolic
                                : !m_inputs.chkcheque   ? s(" ")
                                : m_inputs.opgtipsolic == 2 ? s("T")
                                                            : s("C");
    LiquidationValues& v = m_ctx.values;
    m_ctx.properties.prp_numliquidacion = s("L-") + v.vpbc_cconsectut.trimmed();
    if (LoanStepAnswer r = writeRequest(a, bankRow, a.surplus, requestType, lines); !r.ok) return r;
    v.vpbc_tipodocum = s("ORD");
    // Read only after writeRequest has succeeded; until then the number is the 0 set by generate.
    v.vpbc_numdocume = QString::number(m_requestNumber);
    m_shownRequest = m_requestNumber;
    v.vpbc_ctabancar = bankValue(m_ctx.curctasbanc, bankRow, "cctabancar");
    destinationNote(surplus, bankValue(m_ctx.curctasbanc, bankRow, "ctipasient"), QString(), s("ORD:0"));
    return LoanStepAnswer::done();
}

// Writes nothing, which lets transit check the entry's lines before it writes its request. On
// failure the output vector may hold a partial list, so callers drop it.
LoanStepAnswer LiquidationEntry::ledgerLines(const Decimal& surplus, int kind, Plan* plan, std::vector<DocLine>* lines,
                                             QString* documentText) {
    const RowRules rules = rulesFor(kind, false);
    // Kind 5 leaves prp_ccuentacoi as it was.
    if (LoanStepAnswer r = buildRows(rules, lines, plan, kind != 5); !r.ok) return r;
    if (kind == 3) {
        if (surplus > Decimal()) {
            const std::vector<SettlementLine> rows = m_ctx.curliquidacion.allRows();
            // The first row marked "S" takes the whole surplus, even if more rows carry the mark.
            // A missing row is an error only when there is a surplus to place.
            const auto found =
                std::find_if(rows.begin(), rows.end(), [](const SettlementLine& l) { return l.ccustodia.trimmed() == u"S"; });
            if (found == rows.end()) return failed(s("No se encontró la línea del producto que recibe el sobrante de la liquidación."));
            push(lines, plainLine(found->ccuentacon, s("CR"), surplus, s("LIQUI"),
                                  s("Sobrante de los ahorros al producto: ") + found->cnumoperac.trimmed()));
            *documentText = s("PRO");
        }
    } else {
        // Kinds 4 and 5 read different input fields. The note names this account even when a zero
        // surplus leaves it without a line.
        const QString account = (kind == 4 ? m_inputs.txtccuenconta : m_inputs.txtccuentacont0).trimmed();
        push(lines, plainLine(account, s("CR"), surplus, s("LIQUI"), s("Sobrante de los ahorros")));
        *documentText = s("Cta Conta:") + account;
    }
    if (LoanStepAnswer r = custody(rules, lines); !r.ok) return r;
    if (kind == 4 && m_in.isClient({"0414"}))
        if (LoanStepAnswer r = liquidationChargeLines(lines, *plan); !r.ok) return r;
    if (LoanStepAnswer r = fundSplit(lines, false); !r.ok) return r;
    if (const QString why = documentProblem(*lines); !why.isEmpty()) return failed(why);
    return LoanStepAnswer::done();
}

// Serves kinds 3 and 4, and kind 5 only when there is no surplus and the variant keeps the kind's
// own header. Kind 3 differs by its "S" mark and its description.
LoanStepAnswer LiquidationEntry::entryOnly(const EntryArguments& a, const Decimal& surplus, int kind, Plan* plan) {
    std::vector<DocLine> lines;
    QString documentText;
    if (LoanStepAnswer r = ledgerLines(surplus, kind, plan, &lines, &documentText); !r.ok) return r;
    const Text text = kind == 3 ? Text::Product : Text::Ledger;
    if (LoanStepAnswer r = writeEntry(a, description(a, text), kind == 3 ? s("S") : s("N"), false, std::move(lines)); !r.ok) return r;
    destinationNote(surplus, a.entryType.trimmed(), JournalEntryWriter::padNumber(a.entryNumber), documentText);
    return LoanStepAnswer::done();
}

// Writes two documents that meet in the transit account. Before any fund split, a surplus of
// 250.00 gives a request crediting the bank and debiting transit by 250.00, and an entry crediting
// transit by 250.00, so transit ends at zero.
LoanStepAnswer LiquidationEntry::transit(const EntryArguments& a, const Decimal& surplus, Plan* plan) {
    const int bankRow = chosenBankRow();
    if (bankRow < 0) {
        m_ctx.values.vpbn_sqlerror = 1;
        return LoanStepAnswer::failed(s("No existen cuentas bancarias para el monto por liquidar"));
    }
    const QString transitAccount = m_inputs.txtccuentacont0.trimmed();
    const QString detail = s("Linea del sobrante de saldos de liquidación.");
    std::vector<DocLine> request;
    push(&request, plainLine(bankValue(m_ctx.curctasbanc, bankRow, "ccuentacon"), s("CR"), surplus, s("LIQUI"), detail));
    push(&request, plainLine(transitAccount, s("DB"), surplus, s("LIQUI"), detail));
    if (LoanStepAnswer r = fundSplit(&request, true); !r.ok) return r;
    if (const QString why = documentProblem(request); !why.isEmpty()) return failed(why);

    std::vector<DocLine> lines;
    QString documentText;
    // Built and checked before the request is written, so a refused entry leaves no request
    // behind.
    if (LoanStepAnswer r = ledgerLines(surplus, 5, plan, &lines, &documentText); !r.ok) return r;

    const QString requestType = !m_inputs.chktransitoria ? s(" ") : m_inputs.opgtipsolic == 2 ? s("T") : s("C");
    const LiquidationValues& v = m_ctx.values;
    m_ctx.properties.prp_numliquidacion = s("L-") + v.vpbc_cconsectut.trimmed();
    if (LoanStepAnswer r = writeRequest(a, bankRow, a.surplus, requestType, request); !r.ok) return r;
    // Ties the request number to the member and the liquidation. The request is already written
    // here, so a failure relies on the surrounding transaction being rolled back.
    if (!m_conn.exec(s("INSERT INTO asbanctran (cidasociad, cconsecliq, cctabancar, nnumdocume, ctipodocum) VALUES (?, ?, ?, ?, ?)"),
                     {a.member.trimmed(), v.vpbc_cconsectut.trimmed(), bankValue(m_ctx.curctasbanc, bankRow, "cctabancar"),
                      m_requestNumber, s("ORD")})) {
        errorlog::recordLast(kScreen, m_conn);
        return failed(s("No se pudo registrar la solicitud de la cuenta transitoria.\n") + sqlErrorMessage(m_conn));
    }
    // The entry: the start values again, the request used the bank account's type and no number.
    m_ctx.values.vpbc_tipodocum.clear();
    // v refers to these same values, so the reset has to wait until the request and its link row
    // have used them. m_requestNumber is kept, and requestNumber() still reports the request.
    m_ctx.values.vpbc_numdocume = s("0");
    m_ctx.values.vpbc_ctabancar.clear();
    m_ctx.properties.prp_ctasociado.clear();
    if (LoanStepAnswer r = writeEntry(a, description(a, Text::Ledger), s("N"), false, std::move(lines)); !r.ok) return r;
    destinationNote(surplus, a.entryType.trimmed(), JournalEntryWriter::padNumber(a.entryNumber), documentText);
    return LoanStepAnswer::done();
}

}  // namespace members::liquidation
