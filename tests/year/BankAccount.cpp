/*
 * Plays a month of a cheque account through the application's own bank classes, building for each
 * step the input a screen would hand over. found() must come first, as it writes the account, its
 * counters and its cheque layout; then a request goes through request(), authorise() and cheques()
 * in that order. At the month's end statementOf() reads what was issued and makes the lines that
 * statement() saves, before reconcile(), adjust() and closeReconciliation(). The database carries
 * the state from step to step, and the steps that return a text return an empty one when done.
 */
#include "BankAccount.h"
#include "Cooperative.h"

#include "reports/ReportTestSupport.h"

#include "clases/print/Printers.h"
#include "formas/banks/cheques/ChequeIssue.h"
#include "formas/banks/delivery/ChequeDelivery.h"
#include "formas/banks/documents/BankDocumentSave.h"
#include "formas/banks/reconciliation/Adjustments.h"
#include "formas/banks/reconciliation/ReconciliationClose.h"
#include "formas/banks/reconciliation/StatementLinesSave.h"
#include "formas/banks/requests/PaymentRequestSave.h"
#include "formas/banks/runs/RequestAuthorisation.h"
#include "formas/banks/runs/RequestsToCheques.h"
#include "services/AccountCode.h"
#include "services/Installation.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

namespace year {

namespace {

const QString kBankName = QStringLiteral("Banco Nacional");
const QString kReconciliationOption = QStringLiteral("1303004");

QString messages(const std::vector<bankdocs::Message>& said) {
    QStringList texts;
    for (const auto& m : said) texts << m.text;
    return texts.join(QStringLiteral(" | "));
}

// The layout's default answer: the account has its own layout, so nothing is asked.
class IssueClerk final : public cheques::IssueQuestions {
public:
    bool useDefaultLayout() override { return false; }
};

// The treasurer answers Yes to the close's questions and No to printing it afterwards.
class Treasurer final : public reconciliation::CloseQuestions {
public:
    // Both the questions and the notices are kept, because closeReconciliation() returns them as
    // the reason when the close does not commit.
    QStringList said;
    // The answer hangs on the wording: a question containing "Imprimir" gets No, and any other
    // gets Yes. A change to the text of the printing question would turn its answer into Yes.
    bool ask(const Dialogs::Message& m) override {
        said << m.text;
        return !m.text.contains(QStringLiteral("Imprimir"));
    }
    void tell(const Dialogs::Message& m) override { said << m.text; }
};

}  // namespace

QString BankAccount::found(const Decimal& opening) {
    // The layout's key is made from the account's code, "123" giving "000123", so that each
    // account has a layout of its own and the two inserts below agree on it.
    const QString layout = QStringLiteral("000") + m_code;
    // The bank and the entry type are shared by the accounts, so their inserts let an existing row
    // stand; the account and its layout are plain inserts. The opening balance goes into three
    // columns, nsaldactu, nsaldlibro and nsaldante, and the request and cheque counters both start
    // at 1. Each list of parameters must follow the order of the question marks in its statement.
    const std::pair<const char*, Params> rows[] = {
        {"INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban, ccodformba) VALUES ('01', ?, 'S', 'TRF01')"
         " ON CONFLICT (ccodibanca) DO NOTHING",
         {kBankName}},
        {"INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda, cbenefbanc, cctabcacom, ccuentacon, nsaldactu, nsaldtran,"
         " nconseorde, nconseccks, ctipasient, cformconti, cgenasicon, caplasiban, ccontorden, csobregira, nmontosobr, cautorizar,"
         " cemicomndb, cemicomncr, nmesconcil, nanoconcil, nsaldlibro, nsaldante)"
         " VALUES ('01', ?, '001', 'Asociación', ?, ?, ?, 0, 1, 1, 'CHQ', 'S', 'S', 'N', 'S', 'N', 0, 'S', 'N', 'N', 1, ?, ?, ?)",
         {m_code, QStringLiteral("CR") + m_code, m_ledger, opening, kYear, opening, opening}},
        {"INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 1)"
         " ON CONFLICT (ctipasient) DO NOTHING",
         {}},
        // The account's cheque layout: date, beneficiary, amount in figures and in words,
        // and the ledger lines.
        {"INSERT INTO baencachek (ccodibanca, cctabancar, cconsforma, ntotalines, ndetalines, nleftmargi, ncararelle)"
         " VALUES ('01', ?, ?, 12, 4, 2, 3)",
         {m_code, layout}},
        {"INSERT INTO baformacks (cconsforma, cparametro, nrowparame, ncolparame) VALUES (?, '01', 1, 50), (?, '12', 3, 5),"
         " (?, '04', 3, 50), (?, '06', 5, 0), (?, '07', 8, 0), (?, '08', 8, 16), (?, '09', 8, 40), (?, '10', 8, 56)",
         {layout, layout, layout, layout, layout, layout, layout, layout}},
    };
    // Stops at the first statement that fails and names it by its first 50 characters. No
    // transaction is opened here, so the rows before it are not taken back by this method.
    for (const auto& [sql, params] : rows)
        if (!m_c.exec(QString::fromUtf8(sql), params))
            return m_c.lastError() + QStringLiteral(" (") + QString::fromUtf8(sql).left(50) + u')';
    return m_prints.isValid() ? QString() : QStringLiteral("no print folder");
}

QString BankAccount::request(const QDate& day, const Decimal& amount, qint64* number) {
    requests::PaymentRequestInput in;
    in.header.cctabancar = m_code;
    // The number is read from the account's request counter and put in the header, as the screen
    // would show it; nothing is reserved here. The counter is read afresh for each request, so
    // requests have to be saved one after another.
    in.header.nnumdocume = m_c.scalar(QStringLiteral("SELECT nconseorde FROM bactasbanc WHERE cctabancar = ?"), {m_code}).toInt();
    in.header.cbenefbanc = QStringLiteral("LIBRERIA CENTRAL");
    in.header.nmontomovi = amount;
    in.header.description = QStringLiteral("Compra de papelería");
    in.header.user = kUser;
    in.header.cautorizar = QStringLiteral("N");
    in.movementDate = in.liquidationDate = in.workingDate = day;
    // The entry has two lines of the same amount, the bank's on the credit side and the supplies'
    // on the debit side, so it balances. A request of 500 credits 500 to the account's ledger
    // account and debits 500 to the supplies.
    bankdocs::DocumentLine bank, supplies;
    bank.ccuentacon = accountcode::unmasked(m_ledger);
    bank.nmontohabe = amount;
    bank.cdetalleli = QStringLiteral("Pago a proveedor");
    supplies.ccuentacon = accountcode::unmasked(kSupplies);
    supplies.nmontodebe = amount;
    supplies.cdocurefer = QStringLiteral("FAC-%1").arg(day.toString(QStringLiteral("yyyyMMdd")));
    supplies.cdetalleli = QStringLiteral("Papelería");
    in.lines = {bank, supplies};
    const auto r = requests::PaymentRequestSave(m_c, Installation::fixed({})).save(in);
    // Written whether or not the save succeeded, so the caller should look at the returned text
    // before using the number. A null pointer is accepted.
    if (number) *number = r.nnumdocume;
    return r.ok ? QString() : messages(r.messages);
}

QString BankAccount::authorise(const QDate&, const std::vector<qint64>& requests) {
    runs::RequestAuthorisation run(m_c);
    runs::AuthorisationFilter f;
    f.cctabancar = m_code;
    Cursor listed;
    if (!run.list(f, &listed)) return QStringLiteral("the requests to authorise: ") + m_c.lastError();
    // Each request must appear in the list the screen would show before the run is asked to
    // authorise it. This catches a request that the run would accept but the list leaves out.
    for (qint64 n : requests) {
        bool found = false;
        for (int i = 0; i < listed.rowCount(); ++i) found = found || listed.value(i, QStringLiteral("nnumdocume")).toInt() == n;
        if (!found) return QStringLiteral("request %1 is not listed to authorise").arg(n);
    }
    const runs::AuthorisationResult r = run.run(m_code, runs::AuthorisationState::Pending, requests, QStringLiteral("bafporden"));
    if (!r.ok) return r.message;
    // The vectors are compared whole, so the run must report the same requests in the same order
    // as they were given.
    return r.changed == requests ? QString() : QStringLiteral("not every request authorised");
}

QString BankAccount::cheques(const QDate& day, const std::vector<qint64>& requests) {
    runs::ChequeRunInput in;
    in.cctabancar = m_code;
    in.cnombbanca = kBankName;
    for (qint64 n : requests) in.requests.push_back({n, Decimal()});
    in.user = kUser;
    in.workingDate = day;
    const runs::ChequeRun made = runs::RequestsToCheques(m_c, Installation::fixed({})).run(in);
    if (!made.ok) return made.message;
    if (made.applied.size() != requests.size()) return QStringLiteral("not every request turned into its cheque");

    // The cheques issued to the PDF file destination, each one's entry written as it is
    // printed; each file read back for the cheque's amount.
    if (!m_c.exec(QStringLiteral("UPDATE geparamgen SET crutaimpre = ?"), {m_prints.path()})) return m_c.lastError();
    // The folder was set just above because the files are read back from it further down. The
    // cheque numbers come from the pairs the run returned, request first and cheque second, and
    // their order is kept for the comparison after the issue.
    cheques::IssueInput issue;
    issue.bank = QStringLiteral("01");
    issue.bankName = kBankName;
    issue.account = m_code;
    for (const auto& [request, cheque] : made.applied) issue.cheques.push_back(cheque);
    issue.printer = printers::pdfFile();
    issue.user = kUser;
    issue.workingDate = day;
    IssueClerk clerk;
    const cheques::IssueResult issued = cheques::ChequeIssue(m_c, Installation::fixed({})).run(issue, clerk);
    if (!issued.ok) return QStringLiteral("issue: ") + issued.message;
    // A run may succeed and still leave a cheque out, so the issued numbers are compared with
    // those asked for, order included, and the notices are added to explain a difference.
    if (issued.issued != issue.cheques) return QStringLiteral("issue: not every cheque issued ") + issued.notices.join(u'|');
    std::vector<delivery::MarkedCheque> delivered;
    for (qint64 cheque : issue.cheques) {
        const QString file = QDir(m_prints.path()).filePath(QStringLiteral("Cheque %1.pdf").arg(cheque));
        // The amount expected in the file is read from the saved cheque document, not from the
        // request, so the check follows what the books hold.
        const Decimal amount = m_c.scalar(QStringLiteral("SELECT nmontomovi FROM baencadocu WHERE cctabancar = ? AND ctipodocum = 'CKS'"
                                                         " AND nnumdocume = ?"),
                                          {m_code, cheque})
                                   .toDecimal();
        // The English locale groups thousands with commas and uses a decimal point, so 1234.5 is
        // looked for as "1,234.50".
        const QString figure = QLocale(QLocale::English).toString(amount.toDouble(), 'f', 2);
        if (!reporttest::pdfText(file).contains(figure)) return QStringLiteral("cheque %1: its file does not show %2").arg(cheque).arg(figure);
        delivered.push_back({cheque, amount, {}});
    }
    // Delivered to the supplier the same day.
    const delivery::DeliveryResult given =
        delivery::ChequeDelivery(m_c).run(m_code, delivery::DeliveryList::NotDelivered, delivered, day);
    if (!given.ok) return QStringLiteral("delivery: ") + given.message;
    return given.changed.size() == delivered.size() ? QString() : QStringLiteral("delivery: not every cheque delivered");
}

QString BankAccount::note(const QDate& day, const QString& type, qint64 number, const Decimal& amount, const QString& counterAccount) {
    bankdocs::DocumentInput d;
    d.ccodibanca = QStringLiteral("01");
    d.cnombbanca = kBankName;
    d.cctabancar = m_code;
    d.ctipodocum = type;
    d.nnumdocume = number;
    // The number is the bank's own, given by the caller, so it is marked as typed and the deposit
    // counter is left alone.
    d.numberTyped = true;
    d.updateDepositCounter = false;
    d.movementDate = d.workingDate = day;
    d.nmontomovi = amount;
    d.cbenefbanc = kBankName.toUpper();
    d.description = type == u"NDB" ? QStringLiteral("Comisión bancaria") : QStringLiteral("Intereses de la cuenta");
    d.currencySign = QStringLiteral("¢");
    d.currencyName = QStringLiteral("Colones");
    d.user = kUser;
    // A credit note raises the account and a charge lowers it, so the two lines swap their amounts
    // with the type. A credit of 40 puts 40 in the first amount of the bank's line and in the
    // second of the counter line; a charge of 40 does the reverse. Each type leaves the entry
    // balanced.
    const bool raises = type == u"NCR";
    d.lines.push_back({accountcode::unmasked(m_ledger), raises ? amount : Decimal(), raises ? Decimal() : amount, {},
                       QStringLiteral("Banco"), Decimal(1), {}, {}});
    d.lines.push_back({accountcode::unmasked(counterAccount), raises ? Decimal() : amount, raises ? amount : Decimal(),
                       QStringLiteral("EST-%1").arg(number), d.description, Decimal(1), {}, {}});
    const bankdocs::SaveResult r = bankdocs::BankDocumentSave(m_c, Installation::fixed({})).save(d);
    if (!r.ok) return r.message.text;
    // A note saved without an entry counts as a failure here, since the bank book would then move
    // without its ledger account.
    return r.cnumasient.isEmpty() ? QStringLiteral("the note wrote no entry") : QString();
}

QString BankAccount::statementOf(int month, const Decimal& chargeExcess, const Decimal& interest, std::vector<Line>* lines,
                                 Decimal* lastCheque) {
    // The last day comes from the first of the next month less one day, which also serves February
    // and December.
    const QDate end = QDate(kYear, month, 1).addMonths(1).addDays(-1);
    Cursor presented;
    // Takes the live cheques and charges made up to the end of the month that have no statement
    // line of the same type and number yet. Those left from earlier months therefore come back,
    // while those already presented do not, even when their amounts differed.
    if (!m_c.exec(QStringLiteral("SELECT d.ctipodocum, d.nnumdocume, d.nmontomovi, d.dfechacrea FROM baencadocu d"
                                 " WHERE d.cctabancar = ? AND d.ctipodocum IN ('CKS', 'NDB') AND d.cstatusmov = 'A' AND d.dfechacrea <= ?"
                                 " AND NOT EXISTS (SELECT 1 FROM baestabanc s WHERE s.cctabancar = d.cctabancar"
                                 " AND s.ctipodocum = d.ctipodocum AND s.nnumdocume = d.nnumdocume)"
                                 " ORDER BY d.ctipodocum, d.nnumdocume"),
                  {m_code, QDateTime(end, QTime(23, 59, 59))}, &presented))
        return m_c.lastError();
    const auto type = [&](int i) { return presented.value(i, 0).toString().trimmed(); };
    const auto dated = [&](int i) { return presented.value(i, 3).toDateTime().date(); };
    // Finds the month's cheque with the highest number, which the bank leaves unpaid. With cheque
    // 3 left from February and 4, 5 and 6 made in March, 6 stays out of March's statement, its
    // amount goes to *lastCheque, and 3 is dated 5 March. *lastCheque is untouched when the month
    // has no cheque.
    qint64 last = 0;
    for (int i = 0; i < presented.rowCount(); ++i)
        if (type(i) == u"CKS" && dated(i).month() == month && presented.value(i, 1).toInt() > last) {
            last = presented.value(i, 1).toInt();
            *lastCheque = presented.value(i, 2).toDecimal();
        }
    if (last == 0) return QStringLiteral("no cheque of the month");
    lines->clear();
    for (int i = 0; i < presented.rowCount(); ++i) {
        if (presented.value(i, 1).toInt() == last) continue;
        // Paid three days after it was made, within the month; one left from before on the 5th.
        lines->push_back({type(i), presented.value(i, 1).toInt(),
                          presented.value(i, 2).toDecimal() + (type(i) == u"NDB" ? chargeExcess : Decimal()),
                          dated(i).month() == month ? std::min(dated(i).addDays(3), end) : QDate(kYear, month, 5)});
    }
    // The number is made from the month, 903 for March, so each month's credit note has its own
    // within the year.
    lines->push_back({QStringLiteral("NCR"), 900 + month, interest, end});
    return {};
}

QString BankAccount::statement(const QDate& day, int month, const std::vector<Line>& lines) {
    reconciliation::SaveInput in;
    in.account = m_code;
    in.shown = {month, kYear};
    in.mode = reconciliation::Mode::Include;
    for (const Line& l : lines) {
        reconciliation::StatementLine s;
        s.type = l.type;
        s.number = l.number;
        s.amount = l.amount;
        s.date = l.date;
        s.description = QStringLiteral("Estado de cuenta");
        s.changed = true;
        in.lines.push_back(s);
    }
    in.workingDate = day;
    // Besides the save's own result, a line it dropped is a failure, because the later
    // reconciliation would be calculated from an incomplete statement.
    const reconciliation::SaveResult r = reconciliation::StatementLinesSave(m_c).save(in);
    if (!r.ok()) return messages(r.messages);
    return r.dropped.empty() ? QString() : QStringLiteral("lines dropped from the statement");
}

reconciliation::ReconciliationResult BankAccount::reconcile(const QDate& day, int month) {
    reconciliation::CalculationInput in;
    in.bank = QStringLiteral("01");
    in.account = m_code;
    in.month = {month, kYear};
    in.title = QStringLiteral("Conciliación Bancaria");
    in.workingDate = day;
    in.proceso = 1;
    return reconciliation::ReconciliationCalculation(m_c).calculate(in);
}

QString BankAccount::adjust(const QDate& day, int month, int* pairs) {
    reconciliation::AdjustmentEntry entry(m_c);
    // No value means that the read failed, while an empty vector means that there is nothing to
    // adjust. The second sets *pairs to 0 and returns before apply(); the first leaves *pairs as
    // it was.
    std::optional<std::vector<reconciliation::AdjustmentPair>> found = entry.pairs(m_code);
    if (!found) return QStringLiteral("the pairs to adjust: ") + m_c.lastError();
    for (auto& p : *found) p.marked = true;
    *pairs = int(found->size());
    if (found->empty()) return {};
    const reconciliation::RunResult r = entry.apply(m_code, month, day, *found);
    return r.ok ? QString() : r.message.text;
}

QString BankAccount::closeReconciliation(const QDate& day, int month, const Decimal& difference) {
    reconciliation::CloseInput in;
    in.bank = QStringLiteral("01");
    in.account = m_code;
    in.bankDetail = kBankName;
    in.accountDetail = QStringLiteral("Asociación");
    in.month = {month, kYear};
    in.difference = difference;
    in.copies = 1;
    in.workingDate = day;
    in.title = QStringLiteral("Conciliación en firme");
    in.user = kUser;
    in.option = kReconciliationOption;
    // The close puts its questions to this object while it runs, and what it was asked and told is
    // the explanation returned when nothing was committed.
    Treasurer treasurer;
    const reconciliation::CloseResult r = reconciliation::ReconciliationClose(m_c, treasurer).run(in);
    return r.committed ? QString() : treasurer.said.join(QStringLiteral(" | "));
}

}  // namespace year
