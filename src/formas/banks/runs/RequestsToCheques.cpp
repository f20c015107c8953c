#include "RequestsToCheques.h"

#include "RunNumbers.h"
#include "StoredRequests.h"

#include "db/Connection.h"
#include "formas/accounting/entries/ExchangeDifference.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/banks/documents/RowInsert.h"
#include "services/BankBalance.h"
#include "services/BankCounters.h"
#include "services/BusyRetry.h"
#include "services/CommitOutcome.h"
#include "services/Helpers.h"
#include "services/SqlErrors.h"

#include <QTime>

namespace runs {

namespace {

const QString kCheque = QStringLiteral("CKS");

QString S(const Cursor& c, int row, const char* column) { return c.value(row, QString::fromLatin1(column)).toString().trimmed(); }

// Line breaks (CR LF, LF or CR) and single quotes as blanks.
QString clean(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar ch : {QChar(u'\n'), QChar(u'\r'), QChar(u'\'')}) text.replace(ch, u' ');
    return text;
}

QString numbers(const std::vector<qint64>& list) {
    QStringList out;
    for (qint64 n : list) out << QString::number(n);
    return out.join(QStringLiteral(", "));
}

}  // namespace

bool entryAtApplication(const EntryFlags& f, const Installation& in) {
    if (f.cgenasicon.trimmed() == u"N" || f.cmanconsec.trimmed() == u"N" || f.caplasiban.trimmed() == u"S" ||
        f.ccontorden.trimmed() != u"S")
        return false;
    return f.cformconti.trimmed() == u"N" || (f.cformconti.trimmed() == u"S" && in.isClient({"010300", "007002", "040900"}));
}

ChequeRun RequestsToCheques::run(const ChequeRunInput& in, const Progress& progress) {
    return busyretry::onceMoreWhenBusy(m_c, [&] { return runOnce(in, progress); },
                                       [](ChequeRun& r) { return r.ok ? nullptr : &r.message; });
}

ChequeRun RequestsToCheques::runOnce(const ChequeRunInput& in, const Progress& progress) {
    Connection& c = m_c;
    ChequeRun r;
    const QString account = in.cctabancar.trimmed();
    // A write sent ahead that the server refused fails everything after it: its own
    // message is the one told.
    auto fail = [&](const QString& message) {
        ChequeRun f;
        f.message = c.aheadFailure().isEmpty() ? message : c.aheadFailure();
        return f;
    };
    auto failSql = [&](const QString& message) { return fail(message + u'\n' + sqlErrorMessage(c)); };

    Transaction t(c);
    if (!t.ok()) return failSql(QStringLiteral("No se pudo iniciar la transacción de la aplicación de solicitudes."));
    // The account's row first: applications, cheques and annulments of the account wait here.
    if (!bankbalance::claim(c, account))
        return failSql(QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros de la cuenta bancaria"));
    const QString local = c.scalar(QStringLiteral("SELECT cmonelocal FROM coparametr")).toString().trimmed();
    const bool negociable = m_in.hasColumn(QStringLiteral("baencadocu"), QStringLiteral("cesnegocia"));

    // 2, 7, 16. The account with its entry type's counter, read once under the claim: its
    // balance then moves only by this run's own cheques, followed here.
    Cursor a;
    if (!c.exec(QStringLiteral("SELECT b.nsaldactu, b.csobregira, b.nmontosobr, b.ctipasient, b.ccodmoneda, b.cformconti,"
                               " b.caplasiban, b.ccontorden, b.cgenasicon, b.cautorizar, t.nconsecuti, t.cmanconsec"
                               " FROM bactasbanc b LEFT JOIN cotipasien t ON t.ctipasient = b.ctipasient WHERE b.cctabancar = ?"),
                {account}, &a) ||
        a.isEmpty())
        return failSql(QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros de la cuenta bancaria"));
    Decimal balance = a.value(0, QStringLiteral("nsaldactu")).toDecimal();
    // 5-6. The marked requests and their lines as stored, a few hundred numbers a read.
    std::vector<qint64> marked;
    for (const MarkedRequest& m : in.requests) marked.push_back(m.nnumdocume);
    StoredRequests stored;
    if (!stored.read(c, account, marked, StoredRequests::Part::Headers))
        return failSql(QStringLiteral("Se produjo una inconsistencia al seleccionar los datos de la solicitud"));
    if (!stored.read(c, account, marked, StoredRequests::Part::Lines))
        return failSql(QStringLiteral("Se produjo una inconsistencia al seleccionar el detalle de la solicitud"));
    if (!stored.read(c, account, marked, StoredRequests::Part::CertificateMovements))
        return failSql(QStringLiteral("Se produjo una inconsistencia al consultar la base de datos"));
    // The cheque and entry numbers of the run, each counter read once.
    const QString chequeFailed = QStringLiteral("Se produjo una inconsistencia al actualizar el consecutivo de cheques\n");
    ChequeNumbers chequeNumbers;
    EntryNumbers entryNumbers;
    {
        QString problem;
        if (!chequeNumbers.start(c, account, &problem)) return fail(chequeFailed + problem);
    }

    // The cheques of the run are dated on the working date, the day their entries are
    // booked on, with the server's time of the run's start: a month closed days after its
    // end keeps its cheques (the reconciliation takes a month's cheques by this date).
    const QDateTime clock = c.serverNow();
    if (!clock.isValid()) return failSql(QStringLiteral("Se produjo una inconsistencia al ingresar el encabezado del cheque"));
    const QDateTime now = in.workingDate.isValid() ? QDateTime(in.workingDate, clock.time()) : clock;
    const bool continuous = S(a, 0, "cformconti") == u"S";
    bankbalance::Moves total;

    // The cheques' lines and (without an exchange routine) the entries, written by batches
    // before the commit.
    std::vector<bankdocs::Columns> chequeHeaders, chequeLines;
    JournalEntryWriter entries(c);
    const bool batchedEntries = !exchangedifference::hasRoutine();

    cheques::OperationRepointing repoint(c, m_in);
    const size_t count = in.requests.size();
    for (size_t i = 0; i < count; ++i) {
        const qint64 request = in.requests[i].nnumdocume;
        if (progress) progress(double(i + 1) / double(count) * 100.0);
        const Params key{account, QStringLiteral("ORD"), request};
        const std::optional<StoredRequests::Row> head = stored.header(request);
        if (!head) {
            r.skipped.push_back(request);
            continue;
        }
        const Cursor& h = *head->cursor;
        const int hr = head->row;
        const std::vector<StoredRequests::Row> lines = stored.lines(request);

        // 3. The overdraft rule: an uncovered request stops the run; the earlier ones stay.
        const Decimal amount = h.value(hr, QStringLiteral("nmontomovi")).toDecimal().rounded(2);
        const QString overdraw = S(a, 0, "csobregira");
        if (amount > balance &&
            (overdraw == u"N" || (overdraw == u"S" && amount - balance > a.value(0, QStringLiteral("nmontosobr")).toDecimal()))) {
            for (size_t j = i; j < count; ++j) r.pending.push_back(in.requests[j].nnumdocume);
            break;
        }

        // 13. The request applied, only while it is still as listed.
        QString mark = QStringLiteral("UPDATE baencadocu SET cstatusmov = 'A' WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"
                                      " AND cstatusmov = 'O' AND ctiposolic = 'C' AND COALESCE(cautoanula, '') <> 'S'");
        if (S(a, 0, "cautorizar") == u"S") mark += QStringLiteral(" AND cautorizar = 'S'");
        if (!c.exec(mark, key)) return failSql(QStringLiteral("Se produjo una inconsistencia al actualizar la solicitud del estado: Orden a Aplicada"));
        if (c.rowsAffected() != 1) {
            r.skipped.push_back(request);
            continue;
        }

        // 4. The balances: this request's moves, written with the others' before the commit.
        QString problem;
        const bankbalance::Moves moves = bankbalance::movesFor(kCheque, bankbalance::Event::Save, {continuous}, amount);
        total.actual += moves.actual;
        total.transit += moves.transit;
        total.investment += moves.investment;
        balance += moves.actual;
        // 7, 14. The cheque number, past any cheque typed earlier.
        const qint64 cheque = chequeNumbers.next();

        // 10. The cheque's header.
        // 9. An investment bought before the working date dates the cheque and its entry
        // on the purchase day, unless the server refuses an entry on that day.
        QDateTime backDated;
        if (m_backDating.purchaseDate) {
            QDateTime purchase;
            if (!m_backDating.purchaseDate(account, request, &purchase))
                return failSql(QStringLiteral("Se produjo una inconsistencia al consultar la base de datos."));
            if (purchase.isValid() && purchase.date() < in.workingDate) {
                QString refused;
                if (m_backDating.refusesEntry && !m_backDating.refusesEntry(purchase.date(), &refused))
                    return failSql(QStringLiteral("Se produjo una inconsistencia al validar la fecha de compra."));
                if (refused.trimmed() != u"S") backDated = QDateTime(purchase.date(), QTime::currentTime());
            }
        }
        const QString type = S(a, 0, "ctipasient");
        const QString beneficiary = S(h, hr, "cbenefbanc").toUpper();
        const QString supplier = S(h, hr, "ccodprovee");
        // 15-16. Whether the entry is written now, and its number, drawn before the header so
        // that the header carries its final state (18.10) in the one INSERT.
        const EntryFlags flags{S(a, 0, "cgenasicon"), S(a, 0, "cmanconsec"), S(a, 0, "caplasiban"), S(a, 0, "ccontorden"),
                               S(a, 0, "cformconti")};
        const bool withEntry = entryAtApplication(flags, m_in);
        QString entryNumber;
        if (withEntry) {
            const Value counter = a.value(0, QStringLiteral("nconsecuti"));
            if (counter.isNull() || counter.toString().trimmed().isEmpty() || counter.toInt() == 0)
                return fail(QStringLiteral(", no se seleccionó correctamente el No. de asiento, verifique el tipo de asiento ingresado"));
            if (!entryNumbers.started() && !entryNumbers.start(c, type, &problem)) return fail(problem);
            entryNumber = entryNumbers.next();
        }
        // 18.10. The cheque with its entry: "A" (client 0409: "N" with creimprime "R").
        const bool reprintMark = withEntry && m_in.isClient({"0409"});
        bankdocs::Columns header = {
            {QStringLiteral("cctabancar"), account}, {QStringLiteral("ctipodocum"), kCheque},
            {QStringLiteral("nnumdocume"), cheque}, {QStringLiteral("nnumeorden"), request},
            {QStringLiteral("cbenefbanc"), beneficiary}, {QStringLiteral("dfechaapli"), Value()},
            {QStringLiteral("dfechamodi"), Value()}, {QStringLiteral("dfechacrea"), backDated.isValid() ? backDated : now},
            {QStringLiteral("nmontomovi"), amount}, {QStringLiteral("cdescripc1"), clean(S(h, hr, "cdescripc1"))},
            {QStringLiteral("cdescripc2"), clean(S(h, hr, "cdescripc2"))},
            {QStringLiteral("cstatusmov"), withEntry && !reprintMark ? QStringLiteral("A") : QStringLiteral("N")},
            {QStringLiteral("ctransitom"), QStringLiteral("N")}, {QStringLiteral("cusuariosi"), in.user.trimmed()},
            {QStringLiteral("cusuaplica"), withEntry ? in.user.trimmed() : QString()}, {QStringLiteral("cusumodifi"), QString()},
            {QStringLiteral("nnumdocanu"), 0}, {QStringLiteral("cnumasient"), entryNumber},
            {QStringLiteral("ccodprovee"), supplier.isEmpty() ? QStringLiteral(" ") : supplier},
            {QStringLiteral("ntipocamco"), 0}, {QStringLiteral("ntipocamve"), 0},
            {QStringLiteral("dfechaconc"), Value()}, {QStringLiteral("cusuaconci"), QString()},
            {QStringLiteral("cidasociad"), S(h, hr, "cidasociad")}, {QStringLiteral("cnumoperac"), S(h, hr, "cnumoperac")},
            {QStringLiteral("cmovextern"), S(h, hr, "cmovextern")}, {QStringLiteral("ctipasient"), type},
        };
        header.emplace_back(QStringLiteral("creimprime"), reprintMark ? QStringLiteral("R") : QString());
        if (negociable) header.emplace_back(QStringLiteral("cesnegocia"), in.noNegociable ? QStringLiteral("S") : QStringLiteral("N"));
        if (in.masterKind) header.emplace_back(QStringLiteral("ctipomaest"), QString());
        chequeHeaders.push_back(std::move(header));
        const cheques::RepointRequest moved{account, request, cheque, amount, S(h, hr, "cnumoperac"), S(h, hr, "cidasociad"),
                                            !supplier.isEmpty(), type, stored.certificateMovements(request)};
        if (!(m_repoint.afterHeader ? m_repoint.afterHeader(moved, &problem) : repoint.afterChequeHeader(moved, &problem)))
            return fail(problem);

        // 12. The cheque's lines, the request's in their order.
        for (const StoredRequests::Row& l : lines) {
            const Cursor& lc = *l.cursor;
            const bankdocs::LineRow row{cheque, S(lc, l.row, "ccuentacon"), S(lc, l.row, "ctipomovim") == u"DB",
                                        lc.value(l.row, QStringLiteral("nmontomovi")).toDecimal(), kCheque + u'-' + QString::number(cheque),
                                        S(lc, l.row, "cdetalleli"), kCheque, account,
                                        lc.value(l.row, QStringLiteral("ntipocambi")).toDecimal(), S(lc, l.row, "ccodcentro")};
            chequeLines.push_back(bankdocs::lineColumns(row));
        }

        // 17-18. The entry, when the account's flags ask for it now.
        if (withEntry) {
            const QString notes = S(h, hr, "cdescripc1") + u' ' + S(h, hr, "cdescripc2");
            const QString head = QStringLiteral("Institucion: ") + in.cnombbanca.trimmed() + QStringLiteral(", Cuenta #. ") + account +
                                 QStringLiteral(", ") + kCheque + u'(' + QString::number(cheque) + QStringLiteral("), Benef.: ");
            NewEntry e;
            e.ctipasient = type;
            e.description = clean(m_in.isClient({"0054"}) ? head + notes : head + beneficiary + QStringLiteral(", Nota: ") + notes);
            e.dfechaasie = e.dfechacrea = backDated.isValid() ? backDated : QDateTime(in.workingDate, QTime::currentTime());
            e.cusuariosi = in.user.trimmed();
            const QString currency = S(a, 0, "ccodmoneda");
            for (const StoredRequests::Row& line : lines) {
                const Cursor& lc = *line.cursor;
                const int l = line.row;
                // The local currency's rate is 1 (fun_tipocambio's own answer), without a read.
                const double rate = !local.isEmpty() && currency == local ? 1.0 : fun_tipocambio(currency, S(lc, l, "ccuentacon"));
                if (rate == -1) return fail(QStringLiteral("Se produjo una inconsistencia al seleccionar el tipo de cambio."));
                if (rate == -2)
                    return fail(QStringLiteral("Se produjo una inconsistencia al seleccionar el tipo de cambio. No se ha definido el tipo de cambio."));
                const Decimal factor = Decimal::fromString(QString::number(rate, 'f', 4)).rounded(2);
                const Decimal lineAmount = lc.value(l, QStringLiteral("nmontomovi")).toDecimal();
                EntryLine el;
                el.ccuentacon = S(lc, l, "ccuentacon");
                el.ctipomovim = S(lc, l, "ctipomovim");
                // A foreign currency is converted at any rate above 0, below 1 too.
                el.nmontomovi = (currency != local && factor > Decimal() ? lineAmount * factor : lineAmount).rounded(2);
                el.cdocurefer = (S(lc, l, "cdocurefer") + QStringLiteral(" CKS-") + QString::number(cheque)).left(25);
                el.cdetalleli = S(lc, l, "cdetalleli");
                el.cidasociad = S(h, hr, "cidasociad");
                el.ntipocambi = factor;
                el.ccodcentro = S(lc, l, "ccodcentro");
                e.lines.push_back(el);
            }
            const QString drawnNumber = entryNumber;
            const cheques::EntryRef drawnEntry{type, drawnNumber};
            if (!(m_repoint.beforeEntryHeader ? m_repoint.beforeEntryHeader(moved, drawnEntry, &problem)
                                              : repoint.beforeEntryHeader(moved, drawnEntry, &problem)))
                return fail(problem);
            // Kept for one batch at the end, unless an installed exchange routine reads the
            // entry's lines as soon as they are written.
            const JournalEntryWriter::Result w =
                batchedEntries ? entries.bufferUnder(e, drawnNumber) : entries.sendUnder(e, drawnNumber);
            if (!w.ok) {
                ChequeRun f;
                f.message = QStringLiteral("Se produjo una inconsistencia al ingresar el encabezado del asiento contable\n") + w.message;
                return f;
            }
            // The entry's header and lines are written together; the operation's records take
            // the entry in the same transaction, so nothing else sees the order.
            if (!(m_repoint.afterEntryHeader ? m_repoint.afterEntryHeader(moved, drawnEntry, &problem)
                                             : repoint.afterEntryHeader(moved, drawnEntry, &problem)))
                return fail(problem);
            // Client 0362: the loan keeps the entry; a loan that cannot take it is told.
            const QString operation = S(h, hr, "cnumoperac");
            if (m_in.isClient({"0362"}) &&
                !c.execTolerant(QStringLiteral("UPDATE crprestamo SET cnumasient = ? WHERE cnumoperac = ?"), {entryNumber, operation}))
                r.notices << QStringLiteral("La operación %1 no recibió el asiento %2: %3").arg(operation, entryNumber, sqlErrorMessage(c));
            QString error;
            if (!exchangedifference::prgasiecamb(c, {currency, type, entryNumber, QString()}, &error))
                return fail(error + QStringLiteral("\nNo fue posible incluir el detalle contable del diferencial cambiario."));
            // Without an installed routine the stored lines are the ones written: their sum
            // is known here.
            const Value off = exchangedifference::hasRoutine()
                                  ? c.scalar(QStringLiteral("SELECT SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE -nmontomovi END)"
                                                            " FROM codesgnoapli WHERE ctipasient = ? AND cnumasient = ?"),
                                             {type, entryNumber})
                                  : Value(JournalEntryWriter::balance(e.lines));
            if (off.isNull() && !c.lastError().isEmpty()) return failSql(QStringLiteral("Se produjo una inconsistencia al ingresar el detalle contable"));
            if (!off.toDecimal().rounded(2).isZero())
                return fail(QStringLiteral("El asiento %1 %2 del cheque %3 no queda balanceado (diferencia %4) tras convertir sus líneas"
                                           " al tipo de cambio; no se aplicó ninguna solicitud.")
                                .arg(type, entryNumber)
                                .arg(cheque)
                                .arg(off.toDecimal().rounded(2).toString(2)));
        }
        // 19. The operation's records, with the entry or without.
        const cheques::EntryRef entry{entryNumber.isEmpty() ? QString() : type, entryNumber};
        if (!(m_repoint.atRequestEnd ? m_repoint.atRequestEnd(moved, entry, &problem) : repoint.atRequestEnd(moved, entry, &problem)))
            return fail(problem);
        r.applied.emplace_back(request, cheque);
    }
    QString problem;
    if (!bankdocs::insertRows(c, QStringLiteral("baencadocu"), chequeHeaders, &problem))
        return fail(QStringLiteral("Se produjo una inconsistencia al ingresar el encabezado del cheque\n") + problem);
    if (!bankdocs::insertRows(c, QStringLiteral("badetadocu"), chequeLines, &problem))
        return fail(QStringLiteral("Se produjo una inconsistencia al ingresar el detalle del cheque\n") + problem);
    if (const JournalEntryWriter::Result w = entries.flushUnder(); !w.ok)
        return fail(QStringLiteral("Se produjo una inconsistencia al ingresar el encabezado del asiento contable\n") + w.message);
    if (!chequeNumbers.finish(c, &problem)) return fail(chequeFailed + problem);
    if (!entryNumbers.finish(c, &problem)) return fail(problem);
    if (!bankbalance::apply(c, account, total, &problem))
        return fail(QStringLiteral("Se produjo una inconsistencia al actualizar el saldo de la cuenta bancaria\n") + problem);
    if (!t.commit()) {
        // A lost answer may hide requests that were applied: they then show as applied and
        // a second run finds them changed, and applies none of them again.
        if (c.commitOutcomeUnknown())
            return fail(unknownCommitMessage(c, QStringLiteral("la aplicación de las solicitudes"),
                                             QStringLiteral("las solicitudes de la cuenta y sus cheques")));
        return failSql(QStringLiteral("No fue posible confirmar la aplicación de las solicitudes."));
    }
    if (!r.pending.empty())
        r.notices.prepend(QStringLiteral("Las solicitudes %1 quedaron pendientes: el saldo de la cuenta no cubre la solicitud %2.")
                              .arg(numbers(r.pending))
                              .arg(r.pending.front()));
    if (!r.skipped.empty())
        r.notices << QStringLiteral("Las solicitudes %1 cambiaron en otra estación (aplicadas, anuladas o sin autorización) y no se"
                                    " aplicaron.")
                         .arg(numbers(r.skipped));
    r.ok = true;
    return r;
}

}  // namespace runs
