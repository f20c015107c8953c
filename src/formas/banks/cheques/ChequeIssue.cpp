/*
 * Issues the pending cheques of one bank account in a single transaction and prints them after the
 * commit. run calls attempt, which can be made once more when a row was busy. attempt settles the
 * layout, claims the account's row and then takes the cheques one by one: claim, journal entry
 * numbered by EntryCounter, the operation's records, status, and the composed page or report kept
 * in a Printout. The entry counter and the account's transit are summed in memory and written once
 * after the loop. A failure returned before the commit issues no cheque; a failed print afterwards
 * leaves a notice.
 */
#include "ChequeIssue.h"

#include "ChequeReport.h"
#include "ChequeTextFile.h"
#include "OperationKinds.h"
#include "clases/print/Printers.h"
#include "clases/print/cDOSPrint.h"
#include "db/Connection.h"
#include "formas/accounting/entries/ExchangeDifference.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "reports/LayoutStore.h"
#include "reports/ReportEngine.h"
#include "schema/ServerCatalog.h"
#include "services/CommitOutcome.h"
#include "services/BankBalance.h"
#include "services/BusyRetry.h"
#include "services/Helpers.h"
#include "services/LoanEntryLink.h"
#include "services/SqlErrors.h"

#include <QTime>
#include <memory>
#include <optional>

namespace cheques {

namespace {

// The ctipodocum half of the document key: with the account and the number it finds a row of
// baencadocu or badetadocu. It is also shown in entry descriptions, as in "CKS(45)".
const QString kCheque = QStringLiteral("CKS");

// Trimmed so that codes stored with padding still compare equal to literals such as u"N" or u"DB",
// and so that isEmpty() also holds for a column of blanks.
QString S(const Cursor& c, int row, const char* column) { return c.value(row, QString::fromLatin1(column)).toString().trimmed(); }

// The rows of other modules that take the cheque's entry, by the operation behind it.
struct EntryTarget {
    // One kind may stand in several rows: the lookup in attempt does not stop at the first match,
    // so a TemporaryInvestment updates ifinvetemp and ifdesembol.
    OperationKind kind;
    const char* table;
};
// The names are joined into the UPDATE text, as a table name cannot be a placeholder, so they must
// be literals. Each table listed needs the columns ctipasient, cnumasient, cctabancar, ctipodocum
// and nnumdocume.
const EntryTarget kEntryTargets[] = {
    {OperationKind::EmployeeLiquidation, "rhmovconce"},
    {OperationKind::TemporaryInvestment, "ifinvetemp"},
    {OperationKind::TemporaryInvestment, "ifdesembol"},
    {OperationKind::InvestmentDisbursement, "ifdesembol"},
};

// What the run keeps of a cheque to print after the commit.
struct Printout {
    // Holding everything by value or by unique_ptr lets a Printout outlive the cursors and locals
    // of its pass through the loop. It also makes the struct move-only.
    qint64 cheque = 0;
    std::unique_ptr<cDOSPrint> job;   // the composed page, for a printer
    std::unique_ptr<cDOSPrint> copy;  // client 0046's second print, marked " Copia"
    ChequeData data;                  // for a text file
    std::vector<DetailLine> lines;
    // Empty when this run wrote no entry for the cheque, as with a reprint or an account that
    // generates none.
    QString entry;
    FieldSettings settings;
    // A cheque printed through a report layout: the layout read and checked before the
    // commit, with its rows (the first print, then client 0046's copy).
    std::optional<ReportLayout> report;
    // When this is not empty the reports are printed and the composed page in job is not, although
    // job was filled too.
    std::vector<ChequeReportJob> reports;
};

// A report layout by name, checked against the rows it will print; false with the reason.
bool loadReport(const ChequeReportJob& job, std::optional<ReportLayout>* layout, QString* error) {
    // Reads the layout only when the slot is empty or holds another name, compared without regard
    // to case. The second job of a client 0046 cheque therefore reuses the layout of the first,
    // and just its own rows are checked.
    if (!*layout || layout->value().name.compare(job.layout, Qt::CaseInsensitive) != 0) *layout = LayoutStore::load(job.layout, error);
    if (!*layout) return false;
    *error = ReportEngine::check(**layout, job.rows);
    // An empty text from ReportEngine::check means the layout and rows agree; otherwise the text
    // is already in *error for the caller to show.
    return error->isEmpty();
}

}  // namespace

// The entry numbers of a run: the type's counter row claimed once (other writers of the
// type wait for the run's end), the counter and the highest stored number read once, the
// numbers handed out in order, and the counter left one past the last at the end.
class EntryCounter {
public:
    bool started() const { return m_started; }
    // Must run inside the caller's transaction: the UPDATE holds the counter's row until that
    // transaction ends, and this is what keeps two runs from handing out the same number. take()
    // may be called only after this has answered true.
    bool start(Connection& c, const QString& type, QString* error) {
        auto fail = [&](const QString& why) {
            *error = why;
            return false;
        };
        m_type = type.trimmed();
        // Tested first because an empty type would match no row below and be told as an
        // inconsistency instead of as an account without an entry type.
        if (m_type.isEmpty()) return fail(QStringLiteral("No está definido el tipo de asiento de que utilizará la cuenta bancaria"));
        // Assigning the column to itself changes nothing but takes the row's lock before the
        // counter is read. The count of one row also proves that the type exists.
        if (!c.exec(QStringLiteral("UPDATE cotipasien SET nconsecuti = nconsecuti WHERE ctipasient = ?"), {m_type}) || c.rowsAffected() != 1)
            return fail(QStringLiteral("Se produjo una inconsistencia al actualizar consecutivo de tipos de asiento\n") + sqlErrorMessage(c));
        Cursor counter, highest;
        if (!c.exec(QStringLiteral("SELECT nconsecuti FROM cotipasien WHERE ctipasient = ?"), {m_type}, &counter) ||
            !c.exec(QStringLiteral("SELECT cnumasient FROM coasientos WHERE ctipasient = ? ORDER BY cnumasient DESC LIMIT 1"), {m_type},
                    &highest))
            return fail(QStringLiteral("Se produjo una inconsistencia al seleccionar el número de asiento\n") + sqlErrorMessage(c));
        m_next = counter.value(0, 0).toInt();
        // -1 stands for a type with no entries yet: it is below any counter from 0 up, so the
        // counter is used as it is.
        const qint64 top = highest.isEmpty() ? -1 : highest.value(0, 0).toString().trimmed().toLongLong();
        // The stored numbers win when the counter lags behind. With a counter of 120 and a highest
        // entry of 125, numbering starts at 126; with a counter of 130 it starts at 130.
        if (top >= m_next) m_next = top + 1;
        m_started = true;
        return true;
    }
    // Moves the counter in memory only. After a start at 126, three cheques get 126, 127 and 128
    // and m_next is left at 129, the value finish() stores.
    QString take() { return JournalEntryWriter::padNumber(m_next++); }
    bool finish(Connection& c, QString* error) {
        // A run that wrote no entry never claimed the row, so there is nothing to store and this
        // is a success.
        if (!m_started) return true;
        if (c.exec(QStringLiteral("UPDATE cotipasien SET nconsecuti = ? WHERE ctipasient = ?"), {m_next, m_type})) return true;
        *error = QStringLiteral("Se produjo una inconsistencia al actualizar consecutivo de tipos de asiento\n") + sqlErrorMessage(c);
        return false;
    }

private:
    bool m_started = false;
    QString m_type;
    qint64 m_next = 0;
};

// One number for a single entry, by the same claim as a run. The caller needs an open transaction
// that also covers the entry it writes, so that the number and the entry stand or fall together.
bool ChequeIssue::claimEntryNumber(Connection& c, const QString& type, QString* number, QString* error) {
    EntryCounter counter;
    if (!counter.start(c, type, error)) return false;
    *number = counter.take();
    return counter.finish(c, error);
}

// The summary form wins over the client forms. The usual form for description "Pago", bank "0001",
// account "123", cheque 45 and currency "Dólares" is "Pago.Institución 0001-123, CKS(45), Moneda:
// Dólares"; client 0054 gets the beneficiary after a hyphen, right behind "CKS(45)".
QString ChequeIssue::entryDescription(const Describe& d, const Installation& in, bool summary) {
    const QString number = QString::number(d.cheque);
    if (summary) return d.beneficiary + d.cdescripc1;
    if (in.isClient({"E048"}))
        return QStringLiteral("Institución: ") + d.bankName + QStringLiteral(", Cuenta #. ") + d.account + QStringLiteral(", ") + kCheque +
               u'(' + number + QStringLiteral("), Benef.: ") + d.beneficiary + QStringLiteral(", Moneda: ") + d.currencySign + u' ' +
               d.currency + QStringLiteral(", Nota: ") + d.cdescripc1.trimmed();
    const QString head = d.description + QStringLiteral(".Institución ") + d.bankCode + u'-' + d.account + QStringLiteral(", ") + kCheque +
                         u'(' + number + u')';
    if (in.isClient({"0054"})) return head + u'-' + d.beneficiary + QStringLiteral(", Moneda: ") + d.currency;
    return head + QStringLiteral(", Moneda: ") + d.currency;
}

// The report of a cheque printed through a report layout (and of client 0046's copy):
// the signature ranges, the beneficiary (client 0509's member name), the entry number read
// back for the installations that print it, the layout loaded and checked.
namespace {
bool reportJobs(Connection& c, const Installation& m_in, const ChequeLayout& layout, const Composition& composed, const Composition* copy,
                const ChequeData& data, const QString& entry, const Cursor& lines, const IssueInput& in, Printout* p, QString* error) {
    bool signatures = false;
    // Asked with the cheque's own amount, so two cheques of one run may get different answers.
    if (!signaturesFor(c, in.account, data.nmontomovi, &signatures, error)) return false;
    QString payee = beneficiary(data);
    // The member's name replaces the beneficiary only if four things hold: a graphic layout,
    // client 0509, a form other than BARECKBN04, and a cheque linked to a member. Otherwise
    // cbenefbanc is printed.
    if (layout.cutigrafic && m_in.isClient({"0509"}) && layout.cformgrafi.trimmed().compare(QLatin1String("BARECKBN04"), Qt::CaseInsensitive) != 0 &&
        !data.cidasociad.isEmpty()) {
        Cursor name;
        if (!ServerCatalog::instance().call(c, QStringLiteral("Fun_NombreAsoc"), {data.cidasociad, 2, QStringLiteral("A")}, &name, error))
            return false;
        payee = singleBlanks(name.isEmpty() ? QString() : name.value(0, 0).toString().trimmed().toUpper());
    }
    // The entry written by this run, or the one the document already carried when none was
    // written, which is the case of a reprint.
    QString shown = entry.isEmpty() ? data.cnumasient : entry;
    const auto rule = lineCountRule(m_in, layout.cformgrafi);
    if (layout.cutigrafic && rule && rule->readsEntry) {
        // This read has to follow the UPDATE of baencadocu in attempt: for a newly issued cheque
        // that UPDATE is what puts cnumasient in the row. Called earlier, it would find the number
        // the document had before.
        Cursor read;
        if (!c.exec(QStringLiteral("SELECT cnumasient FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                    {in.account.trimmed(), kCheque, data.nnumdocume}, &read) ||
            read.isEmpty()) {
            *error = QStringLiteral("Inconsistencia al consultar el el asiento.");
            return false;
        }
        shown = read.value(0, 0).toString().trimmed();
    }
    // These are the ledger lines as read from badetadocu, in the cheque's currency, and not the
    // converted lines of the journal entry.
    std::vector<ReportLine> detail;
    for (int l = 0; l < lines.rowCount(); ++l) {
        ReportLine r;
        r.nnumdocume = data.nnumdocume;
        r.ccuentacon = S(lines, l, "ccuentacon");
        r.cdescripci = S(lines, l, "cdescripci");
        r.ctipomovim = S(lines, l, "ctipomovim");
        r.nmontomovi = lines.value(l, QStringLiteral("nmontomovi")).toDecimal();
        r.ntipocambi = lines.value(l, QStringLiteral("ntipocambi")).toDecimal();
        detail.push_back(r);
    }
    const QString screen = QStringLiteral("bafpemicks");
    // The first print goes in before the copy, and attempt prints the jobs in this order. The two
    // calls differ in the composition used and in the flag that marks the copy.
    p->reports.push_back(chequeReport(layout, composed, data, payee, shown, detail, m_in, signatures, false, screen, in.signatureFolder));
    if (copy) p->reports.push_back(chequeReport(layout, *copy, data, payee, shown, detail, m_in, signatures, true, screen, in.signatureFolder));
    // Layouts are loaded here, before the commit, so a missing or mismatched one refuses the run
    // instead of being found out when the cheques already stand as issued.
    for (const ChequeReportJob& job : p->reports)
        if (!loadReport(job, &p->report, error)) return false;
    return true;
}
}  // namespace

namespace {
// The user's answer about the default layout, asked once whatever the runs: a run made
// again (another workstation held a row) takes the answer given to the first.
class AnsweredOnce final : public IssueQuestions {
public:
    // Keeps a reference, so the questions object must outlive this one; in run() both last for the
    // whole call.
    explicit AnsweredOnce(IssueQuestions& asked) : m_asked(asked) {}
    bool useDefaultLayout() override {
        // The optional tells "not asked yet" from an answer of no, so a refusal is remembered just
        // as an acceptance is.
        if (!m_default) m_default = m_asked.useDefaultLayout();
        return *m_default;
    }
    // Passed through each time: it is asked again after every extra print, and a remembered yes
    // would keep client 0010's loop going without end.
    bool anotherCopy() override { return m_asked.anotherCopy(); }

private:
    IssueQuestions& m_asked;
    std::optional<bool> m_default;
};
}  // namespace

IssueResult ChequeIssue::run(const IssueInput& in, IssueQuestions& questions) {
    // Built outside the lambda so that both attempts share the answer. attempt itself keeps its
    // lists, counter and transit in locals, so a second pass starts from nothing.
    AnsweredOnce answered(questions);
    // The second lambda hands over the failure message, or a null pointer when the attempt
    // succeeded and there is nothing to look at.
    return busyretry::onceMoreWhenBusy(m_c, [&] { return attempt(in, answered); },
                                       [](IssueResult& r) { return r.ok ? nullptr : &r.message; });
}

// The order matters: the layout question before the transaction, the account's row before the
// cheques, the entry before the document that records its number, and printing after the commit.
IssueResult ChequeIssue::attempt(const IssueInput& in, IssueQuestions& questions) {
    Connection& c = m_c;
    IssueResult r;
    // A write sent ahead that the server refused fails everything after it: its own message
    // is the one told.
    auto fail = [&c](const QString& message) {
        // A fresh result, not r: by then r may list cheques as issued whose writes are not going
        // to be committed.
        IssueResult f;
        f.message = c.aheadFailure().isEmpty() ? message : c.aheadFailure();
        return f;
    };
    // Adds the connection's last SQL error, so it should be called before another statement runs
    // on c. fail() still puts a refused write sent ahead before this text.
    auto failSql = [&](const QString& message) { return fail(message + u'\n' + sqlErrorMessage(c)); };
    if (in.cheques.empty()) return fail(QStringLiteral("No hay documentos para imprimir"));
    const QString account = in.account.trimmed();
    // Tells whether the database has the column, not whether a cheque is negotiable. It decides if
    // cesnegocia may be named in the SELECT and if the member's name is read.
    const bool negotiable = m_in.hasColumn(QStringLiteral("baencadocu"), QStringLiteral("cesnegocia"));

    // The layout, before anything is written: declined, no cheque of the run is issued.
    ChequeLayout layout;
    // With files as the target no layout is read: it keeps its defaults, and those are what the
    // settings below take for the fill and the short date.
    if (!in.toFiles) {
        if (m_in.isClient({"0392"}) &&
            !c.exec(QStringLiteral("UPDATE baencachek SET cformgrafi = 'BARECKBN02' WHERE cconsforma = '0002'")))
            return failSql(QStringLiteral("Inconsistencia al seleccionar los parámetros del formato de cheques"));
        if (!readAccountLayout(c, in.bank, account, &layout))
            return failSql(QStringLiteral("Se generó una inconsistencia al seleccionar los parámetros del formato de cheques"));
        if (!layout.found()) {
            // Asked while no transaction is open, so no claimed row waits for the user's answer.
            if (!questions.useDefaultLayout()) {
                // Declining is a normal end, not a failure: the whole list goes back as skipped,
                // and without the notice about cheques that were no longer pending.
                r.ok = true;
                r.skipped = in.cheques;
                return r;
            }
            if (!readDefaultLayout(c, in.bank, &layout)) return fail(sqlErrorMessage(c));
            if (!layout.found()) return fail(QStringLiteral("No está definido el formato de cheque predeterminado "));
        }
    }

    Transaction t(c);
    if (!t.ok()) return failSql(QStringLiteral("No se pudo iniciar la transacción de la emisión de cheques."));
    // The account's row first, before the cheques, the entry type's counter and the
    // balances: the order every writer of the account's documents takes them in.
    if (!bankbalance::claim(c, account)) return failSql(QStringLiteral("Se produjo una inconsistencia al seleccionar la cuenta bancaria"));
    Cursor a;
    if (!c.exec(QStringLiteral("SELECT b.cformconti, b.cgenasicon, b.caplasiban, b.ctipasient, b.ccodmoneda, m.cdescmoned, m.csigmoneda"
                               " FROM bactasbanc b LEFT JOIN comoneda m ON m.ccodmoneda = b.ccodmoneda WHERE b.cctabancar = ?"),
                {account}, &a) ||
        a.isEmpty())
        return failSql(QStringLiteral("Se produjo una inconsistencia al seleccionar la cuenta bancaria"));
    const QString cformconti = S(a, 0, "cformconti"), caplasiban = S(a, 0, "caplasiban"), type = S(a, 0, "ctipasient");
    const QString currency = S(a, 0, "ccodmoneda");
    const QString local = c.scalar(QStringLiteral("SELECT cmonelocal FROM coparametr")).toString().trimmed();
    // Entries are made unless one of the two flags says "N"; a blank flag counts as yes.
    const bool entries = cformconti != u"N" && S(a, 0, "cgenasicon") != u"N";
    // The status the cheque takes on leaving "N": "A" when caplasiban is "N", "I" for any other
    // value, blank included.
    const QString status = caplasiban == u"N" ? QStringLiteral("A") : QStringLiteral("I");
    const QString negotiableColumn = negotiable ? QStringLiteral(", cesnegocia") : QString();

    std::vector<Printout> printouts;
    EntryCounter numbers;
    bankbalance::Moves transit;
    for (const qint64 number : in.cheques) {
        // The order is that of the placeholders in the WHERE clauses: account, type, number. The
        // same list is appended to the values of the status UPDATE further down.
        const Params key{account, kCheque, number};
        // The cheque, claimed while it is still pending.
        if (!c.exec(QStringLiteral("UPDATE baencadocu SET cstatusmov = cstatusmov WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"
                                   " AND cstatusmov = 'N'"),
                    key))
            return failSql(QStringLiteral("Se produjo una inconsistencia al seleccionar el cheque"));
        // No row touched means the cheque has left "N", for instance because another workstation
        // issued it. It is passed over and the others go on.
        if (c.rowsAffected() != 1) {
            r.skipped.push_back(number);
            continue;
        }
        // Read after the claim, so the values used for the entry and the print are those of a row
        // that other writers can no longer change.
        Cursor h, lines;
        if (!c.exec(QStringLiteral("SELECT dfechacrea, cbenefbanc, nmontomovi, cnumasient, creimprime, cidasociad, cmovextern, cdescripc1,"
                                   " cdescripc2, cnumoperac, ccodprovee, nnumeorden, cusuariosi") +
                        negotiableColumn + QStringLiteral(" FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                    key, &h) ||
            h.isEmpty())
            return failSql(QStringLiteral("Se produjo una inconsistencia al seleccionar el cheque"));
        // The ledger lines with their account's description, debits first; merged when asked.
        const QString grouped = in.groupLines ? QStringLiteral(" GROUP BY d.ccuentacon, d.ctipomovim, d.cdocurefer, d.cdetalleli,"
                                                               " d.ntipocambi, d.ccodcentro, k.cdescripci")
                                              : QString();
        // Grouping merges lines alike in account, side, reference, detail, rate and centre: debits
        // of 100.00 and 50.00 become one of 150.00, but stay apart if the centre differs. The
        // result feeds the journal entry as well as the print, so both show the same lines.
        if (!c.exec(QStringLiteral("SELECT d.ccuentacon, d.ctipomovim, ") +
                        (in.groupLines ? QStringLiteral("SUM(d.nmontomovi)") : QStringLiteral("d.nmontomovi")) +
                        QStringLiteral(" AS nmontomovi, d.cdocurefer, d.cdetalleli, d.ntipocambi, d.ccodcentro, k.cdescripci FROM badetadocu d"
                                       " JOIN cocatalogo k ON k.ccuentacon = d.ccuentacon WHERE d.cctabancar = ? AND d.ctipodocum = ?"
                                       " AND d.nnumdocume = ?") +
                        grouped + QStringLiteral(" ORDER BY CASE WHEN d.ctipomovim = 'DB' THEN 0 ELSE 1 END, d.ccuentacon"),
                    key, &lines))
            return failSql(QStringLiteral("Se produjo una inconsistencia al seleccionar el detalle del cheque"));

        ChequeData data;
        data.nnumdocume = number;
        data.date = h.value(0, QStringLiteral("dfechacrea")).toDateTime().date();
        data.cbenefbanc = S(h, 0, "cbenefbanc");
        data.nmontomovi = h.value(0, QStringLiteral("nmontomovi")).toDecimal();
        // The two descriptions are kept untrimmed: the entry text joins them with nothing between,
        // so a blank at the end of the first may be what separates the words.
        data.cdescripc1 = h.value(0, QStringLiteral("cdescripc1")).toString();
        data.cdescripc2 = h.value(0, QStringLiteral("cdescripc2")).toString();
        data.cusuariosi = S(h, 0, "cusuariosi");
        data.cidasociad = S(h, 0, "cidasociad");
        data.cnumasient = S(h, 0, "cnumasient");
        if (negotiable) data.cesnegocia = S(h, 0, "cesnegocia");
        // A reprint still goes from "N" to the new status, but gets no entry and keeps its
        // dfechaapli and entry number.
        const bool reprint = S(h, 0, "creimprime") == u"R";

        // The journal entry (generar_asiento).
        QString entry;
        // Client 0409 may have documents that already carry an entry; for those no second one is
        // written.
        const bool writes = entries && !reprint && (!m_in.isClient({"0409"}) || data.cnumasient.isEmpty());
        if (writes) {
            QString problem;
            // Started at the first cheque that needs a number, so a run without entries neither
            // locks the type's row nor requires the account to have a type.
            if (!numbers.started() && !numbers.start(c, type, &problem)) return fail(problem);
            entry = numbers.take();
            const QString beneficiary = data.cbenefbanc;
            const QString text = (data.cdescripc1 + data.cdescripc2).trimmed();
            NewEntry e;
            e.ctipasient = type;
            e.description = entryDescription({text, in.bank.trimmed(), in.bankName.trimmed(), account, beneficiary, S(a, 0, "cdescmoned"),
                                              S(a, 0, "csigmoneda"), data.cdescripc1, number},
                                             m_in, in.summary)
                                .trimmed();
            // For these documents the beneficiary replaces the whole composed text, and the second
            // description is set to a blank.
            if (m_in.isClient({"0195"}) && S(h, 0, "cmovextern") == u"S") {
                e.description = beneficiary;
                e.secondDescription = QStringLiteral(" ");
            }
            // The entry's date starts as the working date or the cheque's own. A purchase date
            // earlier than the working date then replaces it, unless refusesEntry answers "S" for
            // that date.
            QDateTime when(in.prp_cincfecbco.trimmed() == u"N" ? in.workingDate : data.date, QTime::currentTime());
            if (m_backDating.purchaseDate) {
                QDateTime purchase;
                if (!m_backDating.purchaseDate(account, h.value(0, QStringLiteral("nnumeorden")).toInt(), &purchase))
                    return failSql(QStringLiteral("Se produjo una inconsistencia al consultar la base de datos."));
                // With a working date of the 10th, a purchase of the 8th can move the entry back
                // to the 8th; one of the 10th or later leaves the date chosen above.
                if (purchase.isValid() && purchase.date() < in.workingDate) {
                    QString refused;
                    if (m_backDating.refusesEntry && !m_backDating.refusesEntry(purchase.date(), &refused))
                        return failSql(QStringLiteral("Se produjo una inconsistencia al validar la fecha de compra."));
                    if (refused.trimmed() != u"S") when = QDateTime(purchase.date(), QTime::currentTime());
                }
            }
            e.dfechaasie = e.dfechacrea = when;
            e.cusuariosi = in.user.trimmed();
            // The first part of the split description serves as the detail of the lines that have
            // none of their own.
            const QString first = JournalEntryWriter::splitDescription(e.description).first;
            for (int l = 0; l < lines.rowCount(); ++l) {
                // The local currency's rate is 1 (fun_tipocambio's own answer), without a read.
                const double rate = !local.isEmpty() && currency == local ? 1.0 : fun_tipocambio(currency, S(lines, l, "ccuentacon"));
                // fun_tipocambio answers -1 and -2 in place of a rate. They must be caught before
                // the multiplication, which would otherwise turn them into negative amounts.
                if (rate == -1) return fail(QStringLiteral("No se pudo obtener el tipo de cambio para esta transacción"));
                if (rate == -2)
                    return fail(QStringLiteral("No está definido el tipo de cambio para la fecha de hoy, consulte al administrador del sistema"));
                // The rate is fixed at four decimals before it is used, and the same factor goes
                // into ntipocambi, so the stored amount can be worked out again from the stored
                // rate. A rate of 36.62348 becomes 36.6235.
                const Decimal factor = Decimal::fromString(QString::number(rate, 'f', 4));
                EntryLine el;
                el.ccuentacon = S(lines, l, "ccuentacon");
                el.ctipomovim = S(lines, l, "ctipomovim");
                // Each line is rounded by itself: 100.05 at 36.6235 is 3664.181175, stored as
                // 3664.18. Roundings can add up: two debits of 0.01 give 0.37 each, 0.74 together,
                // against 0.73 for a credit of 0.02.
                el.nmontomovi = (lines.value(l, QStringLiteral("nmontomovi")).toDecimal() * factor).rounded(2);
                el.cdocurefer = S(lines, l, "cdocurefer").left(25);
                // The cut to 120 applies to the borrowed description; a detail the line already
                // has is taken whole.
                el.cdetalleli = S(lines, l, "cdetalleli").isEmpty() ? first.trimmed().left(120) : S(lines, l, "cdetalleli");
                el.cidasociad = data.cidasociad;
                el.ntipocambi = factor;
                el.ccodcentro = lines.value(l, QStringLiteral("ccodcentro")).toString();
                e.lines.push_back(el);
            }
            const JournalEntryWriter::Result w = JournalEntryWriter(c).sendUnder(e, entry);
            if (!w.ok) {
                IssueResult f;
                f.message = QStringLiteral("Se produjo una inconsistencia al ingresar el asiento contable\n") + w.message;
                return f;
            }
            QString error;
            // The reference of the last line goes with the exchange difference; it is empty when
            // the cheque has no lines.
            const QString lastReference = e.lines.empty() ? QString() : e.lines.back().cdocurefer;
            if (!exchangedifference::prgasiecamb(c, {currency, type, entry, lastReference}, &error))
                return fail(error + QStringLiteral("\nNo fue posible incluir el detalle contable del diferencial cambiario."));
            // Without an installed routine the stored lines are the ones written.
            const Value off = exchangedifference::hasRoutine()
                                  ? c.scalar(QStringLiteral("SELECT SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE -nmontomovi END)"
                                                            " FROM codesgnoapli WHERE ctipasient = ? AND cnumasient = ?"),
                                             {type, entry})
                                  : Value(JournalEntryWriter::balance(e.lines));
            // SUM over no rows is null too, so a null alone does not prove a failed read; the
            // connection's error decides.
            if (off.isNull() && !c.lastError().isEmpty()) return failSql(QStringLiteral("Se produjo una inconsistencia al ingresar el asiento contable"));
            // Measured after prgasiecamb, so that whatever its routine stored is counted. A
            // difference of 0.01 is enough to refuse the whole run, the cheques already handled
            // included.
            if (!off.toDecimal().rounded(2).isZero())
                return fail(QStringLiteral("El asiento %1 %2 del cheque %3 no queda balanceado (diferencia %4); no se emitió ningún cheque.")
                                .arg(type, entry)
                                .arg(number)
                                .arg(off.toDecimal().rounded(2).toString(2)));
            // The loan behind the operation: its failure is told, the run goes on.
            const QString operation = S(h, 0, "cnumoperac");
            {
                // A Transaction of its own, inside the run's, so that this step can be undone
                // while the entry and the cheque go on.
                Transaction loan(c);
                if (loan.ok() && fun_actasicred(c, type, entry, operation)) loan.commit();
                else {
                    // The notice is built before the rollback, so that the error it quotes is
                    // still that of the loan's step.
                    r.notices << QStringLiteral("El préstamo de la operación %1 no recibió el asiento %2: %3").arg(operation, entry, sqlErrorMessage(c));
                    loan.rollback();
                }
            }
            // The operation's other records.
            const OperationKind kind = operationKind(operation);
            // Follows the placeholders of the statement in set: the two values to store first,
            // then the document's key.
            const Params cheque{type, entry, account, kCheque, number};
            // Touching no row counts as success here: only a refused statement answers false, so a
            // cheque without a record in that table does not stop the run.
            auto set = [&](const QString& table) {
                return c.exec(QStringLiteral("UPDATE ") + table +
                                  QStringLiteral(" SET ctipasient = ?, cnumasient = ? WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                              cheque);
            };
            // Every later step tests this first. After one failure nothing else is executed, and
            // the SQL error shown at the end is that of the step that failed.
            bool ok = true;
            if ((kind == OperationKind::ProductMovements && operation.startsWith(QStringLiteral("P-"))) ||
                (kind == OperationKind::MemberLiquidation && m_in.isClient({"0146"})))
                ok = set(QStringLiteral("dehistosoc"));
            if (ok && !S(h, 0, "ccodprovee").isEmpty()) ok = set(QStringLiteral("cppagosapl"));
            // mid(2) drops the two characters in front of the operation's number, so the remaining
            // text can match nidcredito. This table is searched by credit and also receives the
            // cheque's type and number, so set() does not serve.
            if (ok && kind == OperationKind::Credit)
                ok = c.exec(QStringLiteral("UPDATE cccreditos SET ctipasient = ?, cnumasient = ?, nnumdocume = ?, ctipodocum = ? WHERE nidcredito = ?"),
                            {type, entry, number, kCheque, operation.mid(2).trimmed()});
            for (const EntryTarget& target : kEntryTargets)
                if (ok && target.kind == kind) ok = set(QString::fromLatin1(target.table));
            // crregitran is not searched by cheque: its rows are reached through the crencanota
            // notes that name the cheque, matched on six columns. The check for ccodconcep and
            // nnumconsec comes first because the statement would fail in a database without them.
            if (ok && kind == OperationKind::LoanNotes &&
                m_in.hasColumns(QStringLiteral("crregitran"), {QStringLiteral("ccodconcep"), QStringLiteral("nnumconsec")}))
                ok = c.exec(QStringLiteral("UPDATE crregitran SET ctipasient = ?, cnumasient = ? WHERE EXISTS (SELECT 1 FROM crencanota n"
                                           " WHERE n.ctipotrans = ? AND n.cnumdocume = ? AND n.cctabancar = ?"
                                           " AND n.cnumoperac = crregitran.cnumoperac AND n.cnumrecibo = crregitran.cnumrecibo"
                                           " AND n.ccodconcep = crregitran.ccodconcep AND n.corigmovim = crregitran.corigmovim"
                                           " AND n.nnumconsec = crregitran.nnumconsec AND n.cidasociad = crregitran.cidasociad)"),
                            {type, entry, kCheque, QString::number(number), account});
            if (!ok) return failSql(QStringLiteral("Se produjo una inconsistencia al actualizar el tipo y número de asiento de la operación"));
        }

        // The document (actualizar_baencadocu): the transit first, then the status.
        // (the account's transit: summed here, written once before the commit)
        if (caplasiban == u"N" && cformconti == u"S")
            transit.transit += bankbalance::movesFor(kCheque, bankbalance::Event::ContinuousPrint, {true}, data.nmontomovi).transit;
        // The text and the values grow together: each fragment added must push its values in the
        // same order, because the placeholders are positional.
        QString update = QStringLiteral("UPDATE baencadocu SET cstatusmov = ?, cusuaplica = ?");
        Params values{status, in.user.trimmed()};
        if (reprint) update += QStringLiteral(", creimprime = ' '");
        else {
            update += QStringLiteral(", dfechaapli = ?");
            // The application date uses the working date even when the entry was dated by the
            // cheque or its purchase.
            values.push_back(QDateTime(in.workingDate, QTime::currentTime()));
            if (!entry.isEmpty()) {
                update += QStringLiteral(", ctipasient = ?, cnumasient = ?");
                values.push_back(type);
                values.push_back(entry);
            }
        }
        // The key goes last because the WHERE clause comes after the SET list.
        values.insert(values.end(), key.begin(), key.end());
        // Sent ahead: the cheque was claimed in "N" above, so it must still touch one row.
        const QString statusFailed = QStringLiteral("Se produjo una inconsistencia al actualizar el estatus del cheque");
        AheadCheck one;
        one.rows = 1;
        // The texts are captured by value because the check may run after this pass of the loop
        // has ended; c is captured by reference and outlives the run.
        one.failed = [&c, statusFailed] { return statusFailed + u'\n' + sqlErrorMessage(c); };
        one.otherRows = [statusFailed] { return statusFailed; };
        if (!c.sendAhead(update + QStringLiteral(" WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ? AND cstatusmov = 'N'"), values,
                         std::move(one)))
            return fail(c.aheadFailure());
        // Called for client 0434 only where the procedure is installed; without it the cheque is
        // issued with no such step. The entry passed is empty when none was written.
        if (m_in.isClient({"0434"}) && ServerCatalog::instance().hasProcedure(QStringLiteral("USP_SEL_Banco_Actualiza_Asiento_CKS_Liq_FILTER"))) {
            QString why;
            if (!ServerCatalog::instance().call(c, QStringLiteral("USP_SEL_Banco_Actualiza_Asiento_CKS_Liq_FILTER"),
                                                {entry, type, account, QStringLiteral("ORD"), h.value(0, QStringLiteral("nnumeorden")),
                                                 data.cbenefbanc, data.nmontomovi.rounded(2)},
                                                nullptr, &why))
                return fail(QStringLiteral("Inconsistencia actualizando asiento de la orden de cheque"));
        }

        // The cheque composed now, printed after the commit.
        Printout p;
        p.cheque = number;
        p.settings.installation = m_in;
        p.settings.negotiable = negotiable;
        p.settings.bankCode = in.bank.trimmed();
        p.settings.user = in.user.trimmed();
        p.settings.fill = layout.ncararelle;
        p.settings.shortDate = layout.cfechcorta;
        if (negotiable && !data.cidasociad.isEmpty()) {
            Cursor name;
            QString why;
            if (!ServerCatalog::instance().call(c, QStringLiteral("Fun_NombreAsoc"), {data.cidasociad, 2, QStringLiteral("A")}, &name, &why))
                return fail(why);
            p.settings.memberName = name.isEmpty() ? QString() : name.value(0, 0).toString().trimmed();
        }
        for (int l = 0; l < lines.rowCount(); ++l)
            p.lines.push_back({S(lines, l, "ccuentacon"), S(lines, l, "cdescripci"), S(lines, l, "ctipomovim") == u"DB",
                               lines.value(l, QStringLiteral("nmontomovi")).toDecimal()});
        p.data = data;
        p.entry = entry;
        // Composed inside the transaction on purpose: a page or report that cannot be built
        // refuses the run while nothing has been committed.
        if (!in.toFiles) {
            p.job = std::make_unique<cDOSPrint>();
            const Composition composed = compose(layout, data, p.lines, p.settings, entry, false, p.job.get());
            if (!composed.ok) return fail(composed.message);
            Composition copy;
            if (m_in.isClient({"0046"})) {
                p.copy = std::make_unique<cDOSPrint>();
                copy = compose(layout, data, p.lines, p.settings, entry, true, p.copy.get());
            }
            // compose has run already even though the report is what gets printed, because
            // chequeReport takes its result as input.
            if (layout.caplforgra || layout.cutigrafic) {
                QString why;
                if (!reportJobs(c, m_in, layout, composed, m_in.isClient({"0046"}) ? &copy : nullptr, data, entry, lines, in, &p, &why))
                    return fail(why);
            }
        }
        // p is moved because its print jobs cannot be copied, and must not be used after this.
        printouts.push_back(std::move(p));
        r.issued.push_back(number);
    }
    QString problem;
    // Has to come after the last take(): the stored counter must be past the highest number given
    // out, or the next run would begin with a number already used.
    if (!numbers.finish(c, &problem)) return fail(problem);
    if (!bankbalance::apply(c, account, transit, &problem)) return fail(problem);
    // Nothing has been printed up to here, so a failed commit leaves no paper for a cheque that
    // was not issued.
    if (!t.commit()) {
        // A lost answer may hide cheques that were issued: their requests then show as
        // issued and a second run finds nothing left to issue.
        if (c.commitOutcomeUnknown())
            return fail(unknownCommitMessage(c, QStringLiteral("la emisión de los cheques"),
                                             QStringLiteral("los cheques emitidos de la cuenta y sus solicitudes")));
        return failSql(QStringLiteral("No fue posible confirmar la emisión de los cheques."));
    }

    // Printed once the run stands: a print that fails leaves the cheque issued, for the reprint.
    for (Printout& p : printouts) {
        QString why;
        bool printed = false;
        const QString document = QStringLiteral("Cheque %1").arg(p.cheque);
        if (!p.reports.empty()) {
            // Stops at the first report that fails, so the copy is not printed when the original
            // did not come out.
            for (const ChequeReportJob& job : p.reports)
                if (printed = printers::printReport({*p.report, job.rows, job.variables, document}, in.printer, 1, &why); !printed)
                    break;
        } else if (in.toFiles) printed = imprimir_archivo(p.data, p.lines, p.settings, p.entry, in.folder, &why);
        else {
            // Called once, ahead of the first print and outside the loop for more copies, so each
            // extra copy sends the same finished page.
            p.job->eject();
            printed = printers::printCharacters(*p.job, in.printer, document, &why);
            // The copies follow a print that went out: client 0046's always, client 0010's
            // while the user asks for one more.
            if (printed && p.copy) {
                p.copy->eject();
                printed = printers::printCharacters(*p.copy, in.printer, document + QStringLiteral(" Copia"), &why);
            }
            // The print state is tested before the question, so the user is not asked for another
            // copy after a print that failed.
            while (printed && m_in.isClient({"0010"}) && questions.anotherCopy())
                printed = printers::printCharacters(*p.job, in.printer, document, &why);
        }
        // The loop goes on to the next cheque: one failed print does not hold back the others.
        if (!printed)
            r.notices << QStringLiteral("El cheque %1 quedó emitido pero no se imprimió (%2); puede reimprimirse.").arg(p.cheque).arg(why);
    }
    if (!r.skipped.empty()) {
        QStringList numbers;
        for (qint64 n : r.skipped) numbers << QString::number(n);
        r.notices << QStringLiteral("Los cheques %1 ya no estaban pendientes de impresión y no se emitieron.").arg(numbers.join(QStringLiteral(", ")));
    }
    // True even if some cheques were skipped or not printed. The caller has to read issued,
    // skipped and notices to know what became of each one.
    r.ok = true;
    return r;
}

}  // namespace cheques
