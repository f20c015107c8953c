// BankDocumentSave::saveRequest: a payment request written inside the caller's
// transaction. A request moves no balance and has no journal entry; what it writes is its
// header, its budget commitments (a new request) and its ledger lines.
#include "BankDocumentSave.h"

#include "BankDocumentRules.h"
#include "RowInsert.h"
#include "db/ColumnFit.h"
#include "db/Connection.h"
#include "services/AccountCode.h"
#include "services/BankBalance.h"
#include "services/BankCounters.h"
#include "services/SqlErrors.h"

namespace bankdocs {

namespace {

using Step = SaveResult::Step;

// This type is part of the key in baencadocu and badetadocu, so the duplicate check, the update,
// the delete and the new ledger lines must use the same value to meet the same document.
const QString kType = QStringLiteral("ORD");
// Upper bound in characters of a masked account; a longer result is cut, a shorter one is not
// padded.
constexpr int kAccountWidth = 35;

// Builds a refusal with the step that stopped the save, for the caller to tell the cases apart. It
// rolls nothing back: what was written earlier in the transaction is still there when the caller
// gets this result.
SaveResult failed(Step step, const QString& text, const QString& title = QStringLiteral("Mensaje de Inconsistencia")) {
    SaveResult r;
    r.step = step;
    r.message = {text, title, Dialogs::Icon::Stop};
    return r;
}

// Separators are stripped before the mask is applied, so an account that already carries them is
// not masked twice and gives the same text as one typed without them. Commitments and ledger lines
// both pass through here and so hold the same form.
QString masked(const QString& account, const QString& mask) {
    return accountcode::masked(accountcode::unmasked(account), mask).left(kAccountWidth);
}

// The stored form of a date of the request: the server's time of the save moved by the
// days the date lies from the working date.
Value shifted(const QDateTime& now, const QDate& working, const QDate& date) {
    // With a working date of 10 March and a date of 12 March, a save at 14:30 on 10 March stores
    // 12 March 14:30. A date before the working date moves the time back, and an invalid date is
    // stored as null.
    return date.isValid() ? Value(now.addDays(working.daysTo(date))) : Value();
}

// Adds the amounts after rounding each to two decimals, because that is how lineValues stores
// them. Three debits of 33.333 against a credit of 100 give 99.99 and 100.00, so they do not
// balance although the unrounded sums differ by only 0.001. An empty list balances.
bool balanced(const std::vector<DocumentLine>& lines) {
    Decimal debit, credit;
    for (const DocumentLine& l : lines) {
        debit += l.nmontodebe.rounded(2);
        credit += l.nmontohabe.rounded(2);
    }
    return debit == credit;
}

}  // namespace

SaveResult BankDocumentSave::saveRequest(const RequestDocument& d) {
    Connection& c = m_c;
    const QString account = d.header.cctabancar.trimmed();
    if (!c.inTransaction())
        return failed(Step::Begin, QStringLiteral("La solicitud de pago solo se guarda dentro de una transacción."));
    QString problem;

    // The account's row first: saves and annulments of the account wait here, and the
    // balances read next are the ones of this moment.
    if (!bankbalance::claim(c, account))
        return failed(Step::Balances, QStringLiteral("No fue posible leer la cuenta bancaria %1.\n").arg(account) +
                                          (c.lastError().isEmpty() ? QStringLiteral("La cuenta no existe.") : sqlErrorMessage(c)));
    // requests::Balances::of takes its figures from this row when the amount is classed below, so
    // the column list and that function have to change together.
    Cursor row;
    if (!c.exec(QStringLiteral("SELECT nsaldactu, nsaldtran, nmontotran, nmontosobr, cincinvtem, csobregira, ccuentacon, ccuentatra,"
                               " ccuentasob FROM bactasbanc WHERE cctabancar = ?"),
                {account}, &row) ||
        row.isEmpty())
        return failed(Step::Balances, QStringLiteral("No fue posible leer los saldos de la cuenta bancaria.\n") + sqlErrorMessage(c));
    // A null mask has two readings, told apart by lastError: with an error the query failed and
    // the save stops, without one the mask is simply empty and the save goes on.
    const Value maskValue = c.scalar(QStringLiteral("SELECT cmascaraco FROM coparametr"));
    if (maskValue.isNull() && !c.lastError().isEmpty())
        return failed(Step::Balances, QStringLiteral("No fue posible consultar la máscara contable.\n") + sqlErrorMessage(c));
    const QString mask = maskValue.toString().trimmed();

    // The number: a modification keeps its own; a new request takes the counter's.
    qint64 number = d.header.nnumdocume;
    // Both counter calls report failure as a negative number with the reason in problem. SkipUsed
    // goes through claimNext and the other numberings through takeNext; RefuseUsed then adds its
    // own test of the number drawn.
    if (!d.modification) {
        number = d.numbering == RequestDocument::Numbering::SkipUsed
                     ? bankcounters::claimNext(c, account, bankcounters::Counter::Requests, &problem)
                     : bankcounters::takeNext(c, account, bankcounters::Counter::Requests, &problem);
        if (number < 0)
            return failed(Step::Number, QStringLiteral("No fue posible leer el consecutivo de solicitudes de la cuenta bancaria.\n") +
                                            problem,
                          QStringLiteral("Mensaje del sistema"));
        // The counter has already been drawn when this test refuses, so the caller's rollback is
        // what undoes the draw.
        if (d.numbering == RequestDocument::Numbering::RefuseUsed) {
            const Value used = c.scalar(QStringLiteral("SELECT COUNT(*) FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ?"
                                                       " AND nnumdocume = ?"),
                                        {account, kType, number});
            // COUNT(*) gives a number even when no row matches, so a null here means that the
            // query itself failed.
            if (used.isNull())
                return failed(Step::Number, QStringLiteral("Se produjo una inconsistencia al seleleccionar el movimiento bancario al"
                                                           " validar si ya está ingresado\n") +
                                                sqlErrorMessage(c),
                              QStringLiteral("Mensaje"));
            if (used.toInt() > 0)
                return failed(Step::Number, QStringLiteral("Movimiento bancario ya está ingresado"), QStringLiteral("Mensaje"));
        }
    }

    // Rounded before the funding class is chosen, so that the class is decided on two decimals and
    // not on a fraction that is dropped afterwards.
    const Decimal amount = d.header.nmontomovi.rounded(2);
    const QString ctiposaldo = requests::fundingClass(amount, requests::Balances::of(row));
    // The server time is read once and shared by the creation, liquidation and modification dates,
    // so they cannot drift apart within one save.
    const QDateTime now = c.serverNow();
    if (!now.isValid()) return failed(Step::Header, QStringLiteral("No fue posible leer la fecha del servidor.\n") + sqlErrorMessage(c));
    const Value created = shifted(now, d.workingDate, d.movementDate);
    const Value liquidation = shifted(now, d.workingDate, d.liquidationDate);

    // Filled in ahead of the writes, but the refusals below return a separate result made by
    // failed(), so the number, class and key reach the caller only when the save succeeds.
    SaveResult r;
    r.nnumdocume = number;
    r.ctiposaldo = ctiposaldo;
    r.cstatusmov = QStringLiteral("O");
    r.key = documentKey(account, kType, number);

    const QString headerFailed = QStringLiteral("No fue posible guardar la solicitud de pago.\n");
    if (!d.modification) {
        // The document is const, so the values settled by this save (number, class and both dates)
        // are put into a copy of its header before the row is built.
        requests::PaymentRequest h = d.header;
        h.nnumdocume = number;
        h.ctiposaldo = ctiposaldo;
        h.dfechacrea = created.toDateTime();
        h.dfechaliqu = liquidation.toDateTime();
        if (!insertRow(c, QStringLiteral("baencadocu"), requests::headerValues(h, d.switches, m_in), &problem, &d.captions))
            return failed(Step::Header, headerFailed + problem);
    } else {
        // Only a request still pending, not annulled and of no order is changed.
        const auto [part1, part2] = requests::descriptionParts(d.header.description, d.header.cbenefbanc, m_in);
        // A blank member becomes null in the update below, not an empty text.
        const QString member = d.header.cidasociad.trimmed();
        // The width check below picks the first three entries by position, so the two description
        // parts and the beneficiary must stay at the front; add further columns after them. The
        // status is not in the list, so a modification leaves it as stored.
        const Columns set = {
            {QStringLiteral("cdescripc1"), part1},
            {QStringLiteral("cdescripc2"), part2},
            {QStringLiteral("cbenefbanc"), d.header.cbenefbanc.trimmed()},
            {QStringLiteral("dfechacrea"), created},
            {QStringLiteral("cusumodifi"), d.header.user.trimmed()},
            {QStringLiteral("dfechamodi"), now},
            {QStringLiteral("nmontomovi"), amount},
            {QStringLiteral("ctiposaldo"), ctiposaldo},
            {QStringLiteral("dfechaliqu"), liquidation},
            {QStringLiteral("cidasociad"), member.isEmpty() ? Value() : Value(member)},
            {QStringLiteral("ctiposolic"), d.header.ctiposolic.trimmed() == u"T" ? QStringLiteral("T") : QStringLiteral("C")},
        };
        // Done before the UPDATE, so that an over-wide text is reported with its caption from the
        // screen rather than as an engine error.
        const QString widths = columnfit::problem(c, QStringLiteral("baencadocu"), {set[0], set[1], set[2]}, &d.captions);
        if (!widths.isEmpty()) return failed(Step::Header, headerFailed + widths);
        QStringList assignments;
        Params p;
        // Each marker and its value are added in the same pass, which keeps the parameters in the
        // order of the SET list.
        for (const auto& [column, value] : set) {
            assignments << column + QStringLiteral(" = ?");
            p.push_back(value);
        }
        // The key's values go in last because the WHERE markers come after those of the SET list.
        for (const Value& v : Params{account, kType, number}) p.push_back(v);
        // The conditions sit in the UPDATE itself, not in a SELECT before it, so they are tested
        // at the moment of the write and no change by another user can slip in between.
        if (!c.exec(QStringLiteral("UPDATE baencadocu SET %1 WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"
                                   " AND cstatusmov IN ('O', 'N') AND nnumdocanu = 0 AND nnumeorden = 0")
                        .arg(assignments.join(QStringLiteral(", "))),
                    p))
            return failed(Step::Header, headerFailed + sqlErrorMessage(c));
        // A request that has left the permitted state matches no row, which is not an SQL error;
        // the count is what reveals it. The return comes before the old ledger lines are deleted.
        if (c.rowsAffected() != 1)
            return failed(Step::Header, QStringLiteral("La solicitud de pago %1 ya no puede modificarse: otro usuario la aplicó, la"
                                                       " anuló o la cambió.")
                                            .arg(number),
                          QStringLiteral("Mensaje del sistema"));
    }

    // A new request's budget commitments, one per line on a budget account, from the
    // lines as entered (before the distributions are expanded).
    if (!d.modification) {
        // Asked once, outside the loop: the cost centre is written, as empty text, only where
        // cocompromi has that column.
        const bool centre = m_in.hasColumn(QStringLiteral("cocompromi"), QStringLiteral("ccodcentro"));
        for (const DocumentLine& l : d.lines) {
            const QString code = masked(l.ccuentacon, mask);
            Cursor chart;
            if (!c.exec(QStringLiteral("SELECT cdescripci, ccuentacon, ccodmoneda, crangocont, cpresupue FROM cocatalogo"
                                       " WHERE ccuentacon = ? AND cauxiliarc = 'S'"),
                        {code}, &chart))
                return failed(Step::Commitments, QStringLiteral("No fue posible leer la cuenta contable %1.\n").arg(code) +
                                                     sqlErrorMessage(c));
            // An account that is missing from the catalogue, is not marked 'S' in cauxiliarc or is
            // no budget account is passed over without a message; only a failed query stops the
            // save.
            if (chart.isEmpty() || chart.value(0, QStringLiteral("cpresupue")).toString().trimmed() != u"S") continue;
            // The amount is the debit, or the credit when the debit is zero: a line with debit 0
            // and credit 250 commits 250.00. The side itself is not recorded.
            Columns commitment = {
                {QStringLiteral("dfechamovi"), d.movementDate},
                {QStringLiteral("nmontocomp"), (l.nmontodebe.isZero() ? l.nmontohabe : l.nmontodebe).rounded(2)},
                {QStringLiteral("cdetalleco"), l.cdetalleli.trimmed()},
                {QStringLiteral("cnumdocume"), QString::number(number)},
                {QStringLiteral("ccuentacon"), code},
            };
            if (centre) commitment.emplace_back(QStringLiteral("ccodcentro"), QString());
            if (!insertRow(c, QStringLiteral("cocompromi"), commitment, &problem))
                return failed(Step::Commitments, QStringLiteral("No fue posible registrar el compromiso presupuestario.\n") + problem);
        }
    }

    // The distributions expanded; the shares' rounding must leave the lines balanced.
    // (The distribution dialog's save-time call reads and writes nothing here.)
    std::vector<DocumentLine> lines;
    // This runs after the header and the commitments are written, so a refusal here or in the
    // balance test depends on the caller's rollback to remove them.
    if (!expandDistributions(d.lines, &lines, &problem)) return failed(Step::Expansion, problem, QStringLiteral("Mensaje de Validación"));
    if (!balanced(lines))
        return failed(Step::Expansion, QStringLiteral("Diferencia en saldos de los movimientos"), QStringLiteral("Mensaje de Validación"));

    const Params key{account, kType, number};
    // A modification replaces its lines as a whole, so one that goes from five lines to three
    // leaves none of the old ones behind. A new request has nothing to delete.
    if (d.modification && !c.exec(QStringLiteral("DELETE FROM badetadocu WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                                  key))
        return failed(Step::Lines, QStringLiteral("No fue posible reemplazar las líneas de la solicitud de pago.\n") + sqlErrorMessage(c));
    for (const DocumentLine& l : lines) {
        const bool debit = !l.nmontodebe.isZero();
        // A zero debit marks a credit line: debit 0 and credit 80 is stored as CR 80.00, and a
        // line with both at zero as CR 0.00. The cost centre is a single space, which lineValues
        // does not trim.
        const LineRow line{number, masked(l.ccuentacon, mask), debit, debit ? l.nmontodebe : l.nmontohabe,
                           l.cdocurefer, l.cdetalleli, kType, account, l.ntipocambi, QStringLiteral(" ")};
        if (!insertRow(c, QStringLiteral("badetadocu"), lineColumns(line), &problem))
            return failed(Step::Lines, QStringLiteral("No fue posible guardar las líneas de la solicitud de pago.\n") + problem);
    }
    // Set only after the last line is in. The work becomes permanent when the caller commits,
    // which is not done here.
    r.ok = true;
    return r;
}

}  // namespace bankdocs
