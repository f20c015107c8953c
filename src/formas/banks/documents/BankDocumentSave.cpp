/*
 * Saves a bank document by checking it first and then writing header, balances, counter, journal
 * entry, beneficiary, ledger lines and reference in one transaction. BankDocumentSave::save wraps
 * saveOnce in a retry, and saveOnce leaves at the first failing step with a result built by Run.
 * The account row is claimed and read before anything is decided, since the number, the funding
 * and the bank line's account all depend on it. The header goes in before the steps that update
 * it, and the result is marked ok only after the commit.
 */
#include "BankDocumentSave.h"

#include "BankDocumentChecks.h"
#include "BankDocumentRules.h"
#include "RowInsert.h"
#include "db/Connection.h"
#include "formas/accounting/entries/ExchangeDifference.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "services/AccountCode.h"
#include "services/BankBalance.h"
#include "services/BankCounters.h"
#include "services/BusyRetry.h"
#include "services/SqlErrors.h"

#include <QTime>

namespace bankdocs {

namespace {

using Step = SaveResult::Step;

const QString kInconsistency = QStringLiteral("Mensaje de Inconsistencia");

// Reads from the first row only. Trimming keeps padding blanks from upsetting the later
// comparisons with "N" and "S".
QString S(const Cursor& r, const char* col) { return r.value(0, QString::fromLatin1(col)).toString().trimmed(); }

// One save: the state of a run, its failure and the statements it sends.
class Run {
public:
    // Holds references only, so the connection, installation and document must outlive it.
    Run(Connection& c, const Installation& in, const DocumentInput& d) : c(c), in(in), d(d) {}

    SaveResult fail(Step step, const QString& text, const QString& title = kInconsistency) {
        SaveResult r;
        r.step = step;
        r.message = {text, title, Dialogs::Icon::Stop};
        return r;
    }
    // Takes the database's text from the connection, so call it before another statement is sent
    // on that connection.
    SaveResult failSql(Step step, const QString& ours) { return fail(step, ours + u'\n' + sqlErrorMessage(c)); }

    bool insert(const QString& table, const Columns& values, QString* problem) { return insertRow(c, table, values, problem); }

    // The order matches the WHERE clauses on cctabancar, ctipodocum and nnumdocume. The number is
    // a parameter because a new document's number is often not the one in the input.
    Params key(qint64 number) const { return {d.cctabancar.trimmed(), d.ctipodocum, number}; }

    // The account's row, claimed for this transaction, with its entry type's switch.
    bool readAccount(AccountSettings* s, QString* problem) {
        // The claim comes first and a failure skips the SELECT. The LEFT JOIN keeps an account
        // whose entry type has no row. An empty result without a database error is reported as an
        // unknown account. The columns are then unpacked by position, so that list must follow the
        // field order of AccountSettings.
        Cursor r;
        if (!bankbalance::claim(c, d.cctabancar)
            || !c.exec(QStringLiteral("SELECT b.ccuentacon, b.ccuentasob, b.ccodmoneda, b.cformconti, b.caplasiban, b.cgenasicon,"
                                      " b.ctipasient, b.cemicomdep, b.cemicomncr, b.cemicomndb, b.comitecons, b.csobregira,"
                                      " b.nsaldactu, b.nmontosobr, t.cmanconsec"
                                      " FROM bactasbanc b LEFT JOIN cotipasien t ON t.ctipasient = b.ctipasient"
                                      " WHERE b.cctabancar = ?"),
                       {d.cctabancar.trimmed()}, &r)
            || r.isEmpty()) {
            *problem = c.lastError().isEmpty() ? QStringLiteral("La cuenta bancaria %1 no existe.").arg(d.cctabancar.trimmed())
                                               : sqlErrorMessage(c);
            return false;
        }
        *s = {S(r, "ccuentacon"), S(r, "ccuentasob"), S(r, "ccodmoneda"), S(r, "cformconti"), S(r, "caplasiban"),
              S(r, "cgenasicon"), S(r, "ctipasient"), S(r, "cemicomdep"), S(r, "cemicomncr"), S(r, "cemicomndb"),
              S(r, "comitecons"), S(r, "csobregira"), S(r, "cmanconsec"),
              r.value(0, QStringLiteral("nsaldactu")).toDecimal(), r.value(0, QStringLiteral("nmontosobr")).toDecimal()};
        // The "N" is the value that entryBlockers looks for, so such an account yields a notice
        // and no entry.
        if (s->cmanconsec.isEmpty()) s->cmanconsec = QStringLiteral("N");   // no entry type: no entry
        return true;
    }

    Connection& c;
    const Installation& in;
    const DocumentInput& d;
};

// Compares without separators, so masked and plain forms agree. Two empty accounts do not match;
// otherwise a line without an account would pass for the bank line whenever ccuentasob is blank.
bool sameAccount(const QString& a, const QString& b) {
    return !accountcode::unmasked(a).isEmpty() && accountcode::unmasked(a) == accountcode::unmasked(b);
}

}  // namespace

// Works on copies and leaves the input lines as they were. On failure, out may already hold the
// lines before the failing one, so use it only when the result is true.
bool expandDistributions(const std::vector<DocumentLine>& lines, std::vector<DocumentLine>* out, QString* problem) {
    out->clear();
    for (const DocumentLine& l : lines) {
        if (!l.distribution) {
            out->push_back(l);
            continue;
        }
        // The side is settled once per line and given to every share: a debit of 100.00 split
        // 60/40 becomes debits of 60.00 and 40.00.
        const bool debit = l.nmontodebe.signum() > 0;
        const DistributionResult parts = distribution::distribute(debit ? l.nmontodebe : l.nmontohabe, *l.distribution);
        if (!parts.ok) {
            *problem = parts.message;
            return false;
        }
        for (const DistributedPart& part : parts.parts) {
            // Starting from a copy keeps the line's reference, detail and rate on each share.
            DocumentLine share = l;
            share.ccuentacon = accountcode::unmasked(part.ccuentadis);
            share.nmontodebe = debit ? part.amount : Decimal();
            share.nmontohabe = debit ? Decimal() : part.amount;
            share.ccodcentro.clear();
            // A share without its distribution is an ordinary line and would not be split a second
            // time.
            share.distribution.reset();
            out->push_back(share);
        }
    }
    return true;
}

SaveResult BankDocumentSave::save(const DocumentInput& d, const BeforeCommit& beforeCommit) {
    // The second lambda gives the retry the failure's text, or null after a success. A repeated
    // run starts from the same input, because saveOnce takes it as const and builds its number,
    // lines and result afresh.
    return busyretry::onceMoreWhenBusy(m_c, [&] { return saveOnce(d, beforeCommit); },
                                       [](SaveResult& r) { return r.ok ? nullptr : &r.message.text; });
}

// Every return before the commit abandons the transaction, so a step may rely on all the earlier
// ones having succeeded. New documents and modifications share the path and part ways at the
// number, the header, the balances, the entry and the reference.
SaveResult BankDocumentSave::saveOnce(const DocumentInput& d, const BeforeCommit& beforeCommit) {
    Run run(m_c, m_in, d);
    Connection& c = m_c;
    const QString account = d.cctabancar.trimmed();
    const QString type = d.ctipodocum.trimmed();
    // These two columns are not taken for granted: without them, the reference row is not written
    // and cesnegocia is left out of both header statements.
    const bool referencesInUse = m_in.hasColumn(QStringLiteral("bareferban"), QStringLiteral("crefebanca"));
    const bool negociable = m_in.hasColumn(QStringLiteral("baencadocu"), QStringLiteral("cesnegocia"));

    const Value maskValue = c.scalar(QStringLiteral("SELECT cmascaraco FROM coparametr"));
    const QString mask = maskValue.toString().trimmed();
    // A null mask alone is no failure; only a null together with a connection error stops the
    // save.
    if (maskValue.isNull() && !c.lastError().isEmpty())
        return run.failSql(Step::Check, QStringLiteral("No fue posible consultar la máscara contable."));

    // Runs before the transaction starts, so a refusal here has claimed neither the account nor a
    // number.
    const CheckOutcome checked = checkDocument(c, d, m_in, mask, referencesInUse);
    if (!checked.passed()) {
        SaveResult r;
        r.step = Step::Check;
        r.message = checked.refusal;
        r.referenceTaken = checked.referenceTaken;
        return r;
    }

    Transaction t(c);
    if (!t.ok()) return run.failSql(Step::Begin, QStringLiteral("No se pudo iniciar la transacción del movimiento bancario."));

    QString problem;
    AccountSettings s;
    // Has to precede the number and the coverage: both must be settled while this transaction
    // holds the account's row.
    if (!run.readAccount(&s, &problem))
        return run.fail(Step::Balances, QStringLiteral("No fue posible leer los saldos de la cuenta bancaria.\n") + problem);

    // The number: a new document takes the counter's, or the typed one (raised past every
    // number a header holds); a modification keeps its own.
    const bool e039Deposit = m_in.isClient({"E039"}) && type == u"DEP";
    // For client E039 a deposit always takes the path of a typed number, even when numberTyped is
    // false.
    const bool typed = d.numberTyped || e039Deposit;
    qint64 number = d.nnumdocume;
    if (!d.modification) {
        if (!typed) {
            const auto counter = bankcounters::counterOfType(type);
            // A negative number is the failure signal for both branches; a type without a counter
            // gets -1 here and its own message on the next line.
            number = counter ? bankcounters::claimNext(c, account, *counter, &problem) : -1;
            if (!counter) problem = QStringLiteral("El tipo de documento %1 no tiene consecutivo.").arg(type);
        } else {
            // The result can differ from the typed number, so everything below uses number and not
            // d.nnumdocume.
            number = bankcounters::firstFreeNumber(c, account, type, d.nnumdocume, &problem);
        }
        if (number < 0) return run.fail(Step::Number, QStringLiteral("No fue posible consultar el documento bancario.\n") + problem,
                                        QStringLiteral("Mensaje del sistema"));
    }

    // What covers the amount, decided on the balance just read without this document.
    const Decimal amount = d.nmontomovi.rounded(2);
    const int sign = bankbalance::effectOf(type, bankbalance::Event::Save, {}).actual;
    // Takes the old amount's effect back out of the balance. With a sign of -1, a balance of 900
    // and an old amount of 100, the result is 900 + 100 = 1000, against which the new amount is
    // weighed.
    const Decimal balanceWithout = s.nsaldactu - (d.modification ? d.amountAtModifyStart.rounded(2) * Decimal(sign) : Decimal());
    const Coverage cover = coverage(type, amount, balanceWithout, s, account);
    if (cover.refused) return run.fail(Step::Balances, cover.refusal.text, cover.refusal.title);

    // The bank line: the account's ledger account (or its overdraft account) on the
    // type's side for the document's amount; it takes the account just decided.
    std::vector<DocumentLine> lines = d.lines;
    const bool debitSide = bankLineIsDebit(type);
    // Points into lines, so the vector must not grow or shrink while this pointer is in use.
    DocumentLine* bankLine = nullptr;
    for (DocumentLine& l : lines) {
        // Rounded like amount, so that further decimals do not spoil the equality test.
        const Decimal side = debitSide ? l.nmontodebe.rounded(2) : l.nmontohabe.rounded(2);
        // Either account is accepted, since the one on the incoming line may differ from what the
        // claimed balance now calls for. The first match wins.
        if (side == amount && (sameAccount(l.ccuentacon, s.ccuentacon) || sameAccount(l.ccuentacon, s.ccuentasob))) {
            bankLine = &l;
            break;
        }
    }
    if (!bankLine)
        return run.fail(Step::Lines, QStringLiteral("El movimiento no tiene la línea de la cuenta bancaria: la cuenta contable %1 al %2"
                                                    " por %3.")
                                         .arg(cover.bankAccount, debitSide ? QStringLiteral("debe") : QStringLiteral("haber"),
                                              amount.toGroupedString(2)));
    // The line may change account here: for a debit note of 120 on a balance of 100 with overdraft
    // allowed, it moves to ccuentasob. Both the entry and the stored lines read this vector, so
    // they agree.
    bankLine->ccuentacon = accountcode::unmasked(cover.bankAccount);

    const QDateTime now = c.serverNow();
    if (!now.isValid()) return run.failSql(Step::Header, QStringLiteral("No fue posible leer la fecha del servidor."));
    // The document is dated on its movement date, the day its entry is booked on, at the
    // server's time of day: a screen used on another day than the server's (a month
    // closed after its end, a screen left open past midnight) keeps the document in the
    // month of its entry, where the reconciliation looks for it.
    const QDateTime dated = d.movementDate.isValid() ? QDateTime(d.movementDate, now.time()) : now;
    const auto [part1, part2] = descriptionParts(d.description, d.cbenefbanc, d.keptDescription);
    const QString beneficiary = d.cbenefbanc.trimmed();
    // For these clients a new header without a member gets an empty text in cidasociad instead of
    // Value().
    const bool supplierClient = m_in.isClient({"0272", "0143"});

    SaveResult r;
    r.nnumdocume = number;
    r.ctiposaldo = cover.ctiposaldo;
    r.key = documentKey(account, type, number);

    if (!d.modification) {
        QString status = newStatus(type, s);
        // Replaces the "N" that newStatus gives every cheque. The same setting triggers the
        // cheque's entry in decideEntry, and writing that entry later turns the status into "A".
        if (type == u"CKS" && s.cformconti == u"N") status = QStringLiteral("I");
        const Value member = !d.cidasociad.trimmed().isEmpty() ? Value(d.cidasociad.trimmed())
                             : supplierClient                  ? Value(QString())
                                                               : Value();
        // Value() marks what has not happened yet, such as the applied, modified and reconciled
        // dates, while unused texts are empty strings. The entry and debit note steps below fill
        // cnumasient, ctipasient, cusuaplica and cstatusnde where they apply.
        Columns h = {
            {QStringLiteral("cctabancar"), account}, {QStringLiteral("ctipodocum"), type},
            {QStringLiteral("nnumdocume"), number}, {QStringLiteral("nnumeorden"), 0},
            {QStringLiteral("cbenefbanc"), beneficiary}, {QStringLiteral("dfechaapli"), Value()},
            {QStringLiteral("dfechamodi"), Value()}, {QStringLiteral("dfechacrea"), dated},
            {QStringLiteral("nmontomovi"), amount}, {QStringLiteral("cdescripc1"), part1},
            {QStringLiteral("cdescripc2"), part2}, {QStringLiteral("cstatusmov"), status},
            {QStringLiteral("ctransitom"), type == u"CKS" ? QStringLiteral("N") : QString()},
            {QStringLiteral("cusuariosi"), d.user.trimmed()}, {QStringLiteral("cusuaplica"), QString()},
            {QStringLiteral("cusumodifi"), QString()}, {QStringLiteral("nnumdocanu"), 0},
            {QStringLiteral("cnumasient"), QString()}, {QStringLiteral("ccodprovee"), d.ccodprovee.trimmed()},
            {QStringLiteral("ntipocamco"), 0}, {QStringLiteral("ntipocamve"), 0},
            {QStringLiteral("dfechaconc"), Value()}, {QStringLiteral("cusuaconci"), QString()},
            {QStringLiteral("cmovextern"), "N"}, {QStringLiteral("cautorizar"), QString()},
            {QStringLiteral("cnoautoriz"), QString()}, {QStringLiteral("ctiposaldo"), cover.ctiposaldo},
            {QStringLiteral("cidasociad"), member}, {QStringLiteral("creimprime"), QString()},
            {QStringLiteral("cautoanula"), "N"}, {QStringLiteral("cnumoperac"), QString()},
            {QStringLiteral("ctiposolic"), QString()}, {QStringLiteral("ctipasient"), QString()},
            {QStringLiteral("cstatusnde"), QString()}, {QStringLiteral("dfechaentr"), Value()},
        };
        if (negociable) h.emplace_back(QStringLiteral("cesnegocia"), d.noNegociable ? "S" : "N");
        if (!run.insert(QStringLiteral("baencadocu"), h, &problem))
            return run.fail(Step::Header, QStringLiteral("No fue posible guardar el movimiento bancario.\n") + problem);
        r.cstatusmov = status;
    } else {
        // Only a document still without entry, of the bank screens and with the amount the
        // modification began with, is changed.
        QString sql = QStringLiteral("UPDATE baencadocu SET cdescripc1 = ?, cdescripc2 = ?, cbenefbanc = ?, dfechacrea = ?,"
                                     " cusumodifi = ?, dfechamodi = ?, nmontomovi = ?, ctiposaldo = ?, cidasociad = ?,"
                                     " dfechaentr = NULL");
        // The values follow the order of the placeholders: first the SET list, then the optional
        // cesnegocia, then the key, and last the starting amount. A column added to the SQL needs
        // its value at the same place.
        Params p{part1, part2, beneficiary, dated, d.user.trimmed(), now, amount, cover.ctiposaldo,
                 d.cidasociad.trimmed().isEmpty() ? Value() : Value(d.cidasociad.trimmed())};
        if (negociable) {
            sql += QStringLiteral(", cesnegocia = ?");
            p.push_back(d.noNegociable ? "S" : "N");
        }
        sql += QStringLiteral(" WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ? AND COALESCE(cnumasient, '') = ''"
                              " AND cmovextern = 'N' AND nmontomovi = ? AND cstatusmov NOT IN ('A', 'C', 'U')");
        for (const Value& v : run.key(number)) p.push_back(v);
        p.push_back(d.amountAtModifyStart.rounded(2));
        // The statement is built by hand here, so the widths of the three free texts are checked
        // before it is sent.
        const QString widths = c.widthProblem(QStringLiteral("baencadocu"), {{QStringLiteral("cdescripc1"), part1},
                                                                            {QStringLiteral("cdescripc2"), part2},
                                                                            {QStringLiteral("cbenefbanc"), beneficiary}});
        if (!widths.isEmpty()) return run.fail(Step::Header, QStringLiteral("No fue posible guardar el movimiento bancario.\n") + widths);
        if (!c.exec(sql, p)) return run.failSql(Step::Header, QStringLiteral("No fue posible guardar el movimiento bancario."));
        // When a condition of the WHERE no longer holds, the statement still succeeds but touches
        // no row; the count is what reveals it.
        if (c.rowsAffected() != 1)
            return run.fail(Step::Header, QStringLiteral("El movimiento bancario %1 %2 ya no puede modificarse: otro usuario lo cambió,"
                                                         " lo aplicó o lo anuló.")
                                              .arg(type)
                                              .arg(number));
        // The UPDATE leaves cstatusmov alone, so the result's status is read back from the row.
        const Value st = c.scalar(QStringLiteral("SELECT cstatusmov FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ?"
                                                 " AND nnumdocume = ?"),
                                  run.key(number));
        r.cstatusmov = st.toString().trimmed();
    }

    // Balances: the whole amount, or a modification's difference.
    const bankbalance::Circumstances circ{s.cformconti == u"S"};
    // A change from 100 to 130 moves only 30, and one from 130 to 100 moves -30, because the old
    // amount is already in the balances.
    const auto moves = d.modification
                           ? bankbalance::movesFor(type, bankbalance::Event::Change, circ, amount - d.amountAtModifyStart.rounded(2))
                           : bankbalance::movesFor(type, bankbalance::Event::Save, circ, amount);
    if (!bankbalance::apply(c, account, moves, &problem)) return run.fail(Step::Balances, problem);

    // The counter after a typed number, never lowered.
    if (!d.modification && typed && s.comitecons == u"N" && (type != u"DEP" || d.updateDepositCounter)) {
        const auto counter = bankcounters::counterOfType(type);
        // A typed 500 asks for a counter of at least 501, but an E039 deposit with 500 asks for
        // 500. A type without a counter skips the step.
        if (counter && !bankcounters::setAtLeast(c, account, *counter, e039Deposit ? number : number + 1, &problem))
            return run.fail(Step::Counter, QStringLiteral("No fue posible actualizar el consecutivo de la cuenta bancaria.\n") + problem);
    }

    // The journal entry of a new document, when the account's settings call for it.
    if (!d.modification) {
        const EntryDecision decision = decideEntry(type, s, m_in);
        // Notices reach the caller even though the save goes on without an entry; they are not
        // failures.
        r.notices = decision.notices;
        if (decision.write) {
            NewEntry e;
            e.ctipasient = s.ctipasient;
            e.description = entryDescription(d, number);
            // Read once so that both entry dates carry the same time. It is the workstation's
            // clock, whereas the header's date uses the server's time.
            const QTime time = QTime::currentTime();
            e.dfechaasie = QDateTime(d.movementDate, time);
            e.dfechacrea = QDateTime(d.entryDateFollowsMovement ? d.movementDate : d.workingDate, time);
            e.cusuariosi = d.user.trimmed();
            QString lastReference;
            // Goes over the document's lines before their distributions are expanded, so a
            // distributed line gives one entry line with its own cost centre.
            for (const DocumentLine& l : lines) {
                EntryLine el;
                // Removing the separators before applying the mask gives the same form whether the
                // account came masked or plain.
                el.ccuentacon = accountcode::masked(accountcode::unmasked(l.ccuentacon), mask);
                const bool debit = l.nmontodebe.signum() > 0;
                el.ctipomovim = debit ? QStringLiteral("DB") : QStringLiteral("CR");
                // The entry is kept in local currency: a line of 100.00 at a rate of 500.25 is
                // booked as 50025.00.
                el.nmontomovi = localAmount(debit ? l.nmontodebe : l.nmontohabe, l.ntipocambi);
                el.cdocurefer = l.cdocurefer.trimmed().isEmpty() ? defaultReference(type, number, account) : l.cdocurefer.trimmed();
                el.cdetalleli = l.cdetalleli.trimmed();
                // Records the rate that localAmount really used, so a line with rate 0 shows 1
                // next to its unchanged amount.
                el.ntipocambi = effectiveRate(l.ntipocambi);
                el.cidasociad = d.cidasociad.trimmed();
                el.ccodcentro = l.ccodcentro.trimmed();
                // After the loop this holds the last line's reference, which goes to the exchange
                // difference step.
                lastReference = el.cdocurefer;
                e.lines.push_back(el);
            }
            JournalEntryWriter writer(c);
            const JournalEntryWriter::Result w = writer.write(e);
            if (!w.ok) return run.fail(Step::Entry, QStringLiteral("No fue posible registrar el asiento contable del movimiento.\n") + w.message);
            QString error;
            // Needs the entry's number, so it can run only after the writer has succeeded.
            if (!exchangedifference::prgasiecamb(c, {s.ccodmoneda, s.ctipasient, w.number, lastReference}, &error))
                return run.fail(Step::ExchangeDifference,
                                error + QStringLiteral(".\nPor favor verifique los parámetros de diferencial cambiario."));
            // Links the header to its entry. From then on cnumasient is filled and the status is
            // "A", so the UPDATE of a later modification no longer matches this document.
            if (!c.exec(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'A', cusuaplica = ?, ctipasient = ?, cnumasient = ?"
                                       " WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                        {d.user.trimmed(), s.ctipasient, w.number, account, type, number})
                || c.rowsAffected() != 1)
                return run.failSql(Step::Entry, QStringLiteral("No fue posible ligar el asiento contable al movimiento bancario."));
            r.cstatusmov = QStringLiteral("A");
            r.ctipasient = s.ctipasient;
            r.cnumasient = w.number;
        }
    }

    // A beneficiary without a member record: the typed bank data replace the earlier row.
    if (d.unlinked && type == u"NDB") {
        const UnlinkedBeneficiary& u = *d.unlinked;
        const QString failed = QStringLiteral("Problema al insertar los datos del beneficiario sin cuenta bancaria");
        // A new header was just inserted with nnumeorden 0, so only a modification has to read its
        // order; a null counts as 0.
        const Value order = d.modification ? c.scalar(QStringLiteral("SELECT nnumeorden FROM baencadocu WHERE cctabancar = ?"
                                                                     " AND ctipodocum = ? AND nnumdocume = ?"),
                                                      run.key(number))
                                           : Value(0);
        // Two accounts meet in this row: cctabancar is the beneficiary's, cctabancos the bank
        // account of the document. The flag picks which of two columns receives the bank's code.
        Columns row = {{QStringLiteral("cidentific"), u.cidentific.trimmed()}, {QStringLiteral("cctabancar"), u.cctabancar.trimmed()},
                       {QStringLiteral("ctipocuenta"), u.ctipocuenta.trimmed()},
                       {u.bankInCcodbancas ? QStringLiteral("ccodbancas") : QStringLiteral("ccodbanca"), u.bank.trimmed()},
                       {QStringLiteral("nnumdocume"), number}, {QStringLiteral("nnumorden"), order.isNull() ? Value(0) : order},
                       {QStringLiteral("ctipodocum"), "NDB"}, {QStringLiteral("cctabancos"), account}};
        // Deleting first keeps one row per debit note when a modification saves the data again.
        // The UPDATE of cstatusnde relies on the header already being written.
        if (!c.exec(QStringLiteral("DELETE FROM babesincta WHERE ctipodocum = 'NDB' AND cctabancos = ? AND nnumdocume = ?"),
                    {account, number})
            || !c.exec(QStringLiteral("UPDATE baencadocu SET cstatusnde = 'M' WHERE ctipodocum = 'NDB' AND cctabancar = ?"
                                      " AND nnumdocume = ?"),
                       {account, number}))
            return run.fail(Step::UnlinkedBeneficiary, failed + u'\n' + sqlErrorMessage(c), QStringLiteral("Mensaje del Sistema"));
        if (!run.insert(QStringLiteral("babesincta"), row, &problem))
            return run.fail(Step::UnlinkedBeneficiary, failed + u'\n' + problem, QStringLiteral("Mensaje del Sistema"));
    }

    // The ledger lines, each distributed line replaced by its shares without cost centre.
    if (d.modification && !c.exec(QStringLiteral("DELETE FROM badetadocu WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                                  run.key(number)))
        return run.failSql(Step::Lines, QStringLiteral("No fue posible reemplazar las líneas del movimiento bancario."));
    std::vector<DocumentLine> stored;
    // Expands the working copy and not d.lines, so the bank line's decided account is the one
    // stored.
    if (!expandDistributions(lines, &stored, &problem)) return run.fail(Step::Lines, problem);
    for (const DocumentLine& l : stored) {
        const bool debit = !l.nmontodebe.isZero();
        // Unlike the entry, this row receives the amount unconverted, with the line's rate as
        // entered. An empty reference gets the same default as in the entry, so the two can be
        // matched.
        const LineRow row{number,
                          accountcode::masked(accountcode::unmasked(l.ccuentacon), mask),
                          debit,
                          debit ? l.nmontodebe : l.nmontohabe,
                          l.cdocurefer.trimmed().isEmpty() ? defaultReference(type, number, account) : l.cdocurefer,
                          l.cdetalleli,
                          type,
                          account,
                          l.ntipocambi,
                          l.ccodcentro.trimmed()};
        if (!run.insert(QStringLiteral("badetadocu"), lineColumns(row), &problem))
            return run.fail(Step::Lines, QStringLiteral("No fue posible guardar las líneas del movimiento bancario.\n") + problem);
    }

    // The bank's reference of a new document.
    if (!d.modification && referencesInUse && !d.reference.trimmed().isEmpty()) {
        // Written for new documents only; a modification leaves the row in bareferban as it is.
        const Columns row = {{QStringLiteral("crefebanca"), d.reference.trimmed()}, {QStringLiteral("cctabancar"), account},
                             {QStringLiteral("nnumdocume"), number}, {QStringLiteral("ctipodocum"), type},
                             {QStringLiteral("ccodibanca"), d.ccodibanca.trimmed()}};
        if (!run.insert(QStringLiteral("bareferban"), row, &problem))
            return run.fail(Step::Reference,
                            QStringLiteral("Se produjo una inconsistencia al isnertar el numero de referencia bancaria.\n") + problem,
                            QStringLiteral("Mensaje del sistema"));
    }

    if (beforeCommit) {
        QString error;
        // Called once all the rows are written, so what it writes on this connection is kept or
        // undone with the document. It sees the final number, status and entry, but r.ok is not
        // set yet.
        if (!beforeCommit(r, &error)) return run.fail(Step::Commit, error);
    }
    if (!t.commit()) return run.failSql(Step::Commit, QStringLiteral("No fue posible confirmar el movimiento bancario."));
    // Set only after the commit has succeeded, as save treats a result without it as a failure.
    r.ok = true;
    return r;
}

}  // namespace bankdocs
