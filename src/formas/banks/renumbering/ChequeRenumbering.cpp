#include "ChequeRenumbering.h"

#include "RenumberEntry.h"

#include "db/Connection.h"
#include "formas/banks/cheques/OperationRepointing.h"
#include "formas/banks/documents/RowInsert.h"
#include "formas/banks/runs/RunNumbers.h"
#include "formas/banks/runs/StoredRequests.h"
#include "services/BankBalance.h"
#include "services/SqlErrors.h"

#include <QTime>

namespace renumbering {

namespace {

const QString kCheque = QStringLiteral("CKS");
const QString kAnnulment = QStringLiteral("CKA");

// A column's value at `row` by its name, the name a literal (not copied: the loop asks for
// some thirty values a cheque).
template <size_t N>
Value V(const Cursor& c, int row, const char16_t (&column)[N]) {
    return c.value(row, QString::fromRawData(reinterpret_cast<const QChar*>(column), N - 1));
}
template <size_t N>
QString S(const Cursor& c, int row, const char16_t (&column)[N]) { return V(c, row, column).toString().trimmed(); }

QString numbers(const std::vector<qint64>& list) {
    QStringList out;
    for (qint64 n : list) out << QString::number(n);
    return out.join(QStringLiteral(", "));
}

// The header columns the new cheque and the annulment share.
bankdocs::Columns header(const QString& account, const QString& type, qint64 number, const QString& beneficiary, const QDateTime& now,
                         const Decimal& amount, const QString& first, const QString& second, const QString& status,
                         const QString& transit, const QString& user) {
    return {{QStringLiteral("cctabancar"), account}, {QStringLiteral("ctipodocum"), type}, {QStringLiteral("nnumdocume"), number},
            {QStringLiteral("nnumeorden"), 0}, {QStringLiteral("cbenefbanc"), beneficiary}, {QStringLiteral("dfechaapli"), Value()},
            {QStringLiteral("dfechamodi"), Value()}, {QStringLiteral("dfechaconc"), Value()}, {QStringLiteral("dfechacrea"), now},
            {QStringLiteral("nmontomovi"), amount}, {QStringLiteral("cdescripc1"), first}, {QStringLiteral("cdescripc2"), second},
            {QStringLiteral("cstatusmov"), status}, {QStringLiteral("ctransitom"), transit}, {QStringLiteral("cusuariosi"), user},
            {QStringLiteral("cusumodifi"), QString()}, {QStringLiteral("cusuaconci"), QString()}, {QStringLiteral("nnumdocanu"), 0},
            {QStringLiteral("ntipocamco"), 0}, {QStringLiteral("ntipocamve"), 0}, {QStringLiteral("cmovextern"), QStringLiteral("N")}};
}

// The entry of a document, or none, as its header carries it.
void linkEntry(bankdocs::Columns* h, const QString& user, const QString& type, const QString& entry) {
    h->emplace_back(QStringLiteral("cusuaplica"), entry.isEmpty() ? QString() : user);
    h->emplace_back(QStringLiteral("ctipasient"), entry.isEmpty() ? QString() : type);
    h->emplace_back(QStringLiteral("cnumasient"), entry);
}

}  // namespace

QString RenumberResult::skippedNotice() const {
    if (skipped.empty()) return {};
    return QStringLiteral("Los cheques %1 ya no estaban en la lista (eliminados, anulados, conciliados o renumerados en otra"
                          " estación) y no se renumeraron.")
        .arg(numbers(skipped));
}

std::pair<QString, QString> annulmentStatusAndText(const QString& oldStatus, const QString& newStatus, qint64 newNumber,
                                                   const QString& oldText) {
    const QString text = oldText.trimmed();
    if (oldStatus == u"A") {
        const QString head = QStringLiteral("RENUMERADO CON CKS No. ") + QString::number(newNumber) + QStringLiteral(".  ");
        return {QStringLiteral("A"), head + text.left(250 - head.size())};
    }
    if (oldStatus == u"I") return {QStringLiteral("I"), text};
    return {newStatus, text};
}

QString memberBeneficiary(const QString& cnombreaso) {
    return cnombreaso.mid(24, 18).trimmed() + u' ' + cnombreaso.mid(0, 12).trimmed() + u' ' + cnombreaso.mid(12, 12).trimmed();
}

bool ChequeRenumbering::list(const QString& account, const QDate& workingDate, Cursor* out, QString* error) {
    Cursor s;
    if (!m_c.exec(QStringLiteral("SELECT nnumdiaren FROM gesegurban"), {}, &s)) {
        *error = QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros de seguridad de bancos\n") + sqlErrorMessage(m_c);
        return false;
    }
    const int days = s.isEmpty() ? 0 : int(s.value(0, 0).toInt());
    error->clear();
    return m_c.exec(QStringLiteral("SELECT d.nnumdocume, d.dfechacrea, d.cbenefbanc, d.nmontomovi, d.cstatusmov, b.ccodmoneda"
                                   " FROM baencadocu d JOIN bactasbanc b ON b.cctabancar = d.cctabancar WHERE d.cctabancar = ?"
                                   " AND d.ctipodocum = ? AND d.cstatusmov IN ('I', 'A', 'N') AND d.dfechacrea >= ? AND d.dfechacrea <= ?"
                                   " ORDER BY d.nnumdocume DESC"),
                    {account.trimmed(), kCheque, QDateTime(workingDate.addDays(-days), QTime(0, 0)), QDateTime(workingDate, QTime(23, 59, 59))},
                    out);
}

bool ChequeRenumbering::localCurrency(QString* currency) {
    Cursor p;
    if (!m_c.exec(QStringLiteral("SELECT cmonelocal FROM coparametr"), {}, &p)) return false;
    *currency = p.isEmpty() ? QString() : p.value(0, 0).toString().trimmed();
    return true;
}

RenumberResult ChequeRenumbering::run(const RenumberInput& in, const Progress& progress) {
    Connection& c = m_c;
    RenumberResult r;
    const QString account = in.account.trimmed();
    const QString user = in.user.trimmed();
    // A write sent ahead that the server refused fails everything after it: its own message
    // is the one told.
    auto fail = [&](const QString& message) {
        RenumberResult f;
        f.message = c.aheadFailure().isEmpty() ? message : c.aheadFailure();
        return f;
    };
    auto failSql = [&](const QString& message) { return fail(message + u'\n' + sqlErrorMessage(c)); };

    Transaction t(c);
    if (!t.ok()) return r;
    // 4. The account, its row claimed first (cheques, annulments and other renumberings of
    // the account wait here), read once; its counters drawn from once per run.
    const QString accountFailed = QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros de la cuenta bancaria");
    Cursor a;
    if (!c.exec(QStringLiteral("UPDATE bactasbanc SET nconseccks = nconseccks WHERE cctabancar = ?"), {account}) || c.rowsAffected() != 1 ||
        !c.exec(QStringLiteral("SELECT cformconti, ccodmoneda, ctipasient FROM bactasbanc WHERE cctabancar = ?"), {account}, &a) ||
        a.isEmpty())
        return failSql(accountFailed);
    QString local;
    if (!localCurrency(&local)) return failSql(accountFailed);
    const QString form = S(a, 0, u"cformconti");
    const bool continuous = form != u"N";
    // 2-3. The marked cheques and their lines as stored.
    runs::StoredRequests stored(kCheque);
    if (!stored.read(c, account, in.cheques, runs::StoredRequests::Part::Headers))
        return failSql(QStringLiteral("Se produjo una inconsistencia al seleccionar la información del cheque"));
    if (!stored.read(c, account, in.cheques, runs::StoredRequests::Part::Lines))
        return failSql(QStringLiteral("Se produjo una inconsistencia al seleccionar el detalle del cheque"));
    runs::ChequeNumbers chequeNumbers, annulmentNumbers;
    QString problem;
    if (!chequeNumbers.start(c, account, &problem) ||
        !annulmentNumbers.start(c, account, &problem, bankcounters::Counter::ChequeAnnulments))
        return fail(accountFailed + u'\n' + problem);
    const QDateTime now = c.serverNow();
    if (!now.isValid()) return failSql(QStringLiteral("Se produjo una inconsistencia al ingresar el cheque nuevo"));
    const QDateTime entryDate(in.workingDate, QTime::currentTime());

    RenumberEntries entries(c, m_in, S(a, 0, u"ctipasient"), S(a, 0, u"ccodmoneda"), local);
    cheques::OperationRepointing repoint(c, m_in);
    std::vector<bankdocs::Columns> freshHeaders, freshLines, annulHeaders, annulLines;
    bankbalance::Moves transit;
    const size_t count = in.cheques.size();
    for (size_t k = 0; k < count; ++k) {
        // 1. The bar.
        if (progress) progress(double(k + 1) / double(count) * 100.0);
        const qint64 old = in.cheques[k];
        // 2. The cheque as stored: one removed or no longer "I", "A" or "N" is skipped.
        const std::optional<runs::StoredRequests::Row> head = stored.header(old);
        const QString status = head ? S(*head->cursor, head->row, u"cstatusmov") : QString();
        if (status != u"I" && status != u"A" && status != u"N") {
            r.skipped.push_back(old);
            continue;
        }
        const Cursor& h = *head->cursor;
        const int hr = head->row;
        const bool reprinted = S(h, hr, u"creimprime") == u"R";
        const QString operation = S(h, hr, u"cnumoperac");
        const Decimal amount = V(h, hr, u"nmontomovi").toDecimal().rounded(2);
        // 3. Its lines.
        std::vector<OldLine> oldLines;
        for (const runs::StoredRequests::Row& l : stored.lines(old)) {
            const Cursor& lc = *l.cursor;
            oldLines.push_back({S(lc, l.row, u"ccuentacon"), S(lc, l.row, u"ctipomovim"), S(lc, l.row, u"cdetalleli"),
                                V(lc, l.row, u"ccodcentro").toString(), S(lc, l.row, u"cdocurefer"),
                                V(lc, l.row, u"nmontomovi").toDecimal(), V(lc, l.row, u"ntipocambi").toDecimal()});
        }
        // 4. The new cheque's and the annulment's numbers, past any typed earlier.
        const qint64 fresh = chequeNumbers.next();
        const qint64 annulment = annulmentNumbers.next();
        const cheques::RenumberedCheque moved{account, old, fresh, operation, !S(h, hr, u"ccodprovee").isEmpty(), continuous};
        // 5. The certificate movements.
        if (!repoint.met_actdatliqcert(moved, &problem)) return fail(problem);
        // 6. The beneficiary.
        QString beneficiary = S(h, hr, u"cbenefbanc");
        const QString member = S(h, hr, u"cidasociad");
        if (m_in.isClient({"0311"}) && !member.isEmpty()) {
            Cursor m;
            if (!c.exec(QStringLiteral("SELECT cnombreaso FROM asmaestras WHERE cidasociad = ?"), {member}, &m))
                return failSql(QStringLiteral("Se produjo una inconsistencia al seleccionar la información del cheque"));
            if (!m.isEmpty()) beneficiary = memberBeneficiary(m.value(0, 0).toString());
        }
        // 7. The new status; the transit by the effect table.
        const QString freshStatus = continuous ? QStringLiteral("N") : QStringLiteral("A");
        transit.transit += bankbalance::movesFor(kCheque, bankbalance::Event::Renumber,
                                                 {continuous, S(h, hr, u"ctransitom") == u"S", status == u"A"}, amount)
                               .transit;
        // 10. The new cheque's entry, when it is written applied.
        QString chequeEntry;
        if (!continuous && !entries.write(account, kCheque, fresh, old, oldLines, user, entryDate, &chequeEntry, &problem))
            return fail(problem);
        // 8-9. The new cheque and its lines, written with the run's others before the commit.
        bankdocs::Columns freshHeader = header(account, kCheque, fresh, beneficiary, now, amount, S(h, hr, u"cdescripc1"),
                                                S(h, hr, u"cdescripc2"), freshStatus, QStringLiteral("N"), user);
        linkEntry(&freshHeader, user, entries.type(), chequeEntry);
        freshHeader.emplace_back(QStringLiteral("ccodprovee"), S(h, hr, u"ccodprovee"));
        freshHeader.emplace_back(QStringLiteral("cidasociad"), member.isEmpty() ? QStringLiteral(" ") : member);
        freshHeader.emplace_back(QStringLiteral("cnumoperac"), operation);
        freshHeaders.push_back(std::move(freshHeader));
        for (const OldLine& l : oldLines)
            freshLines.push_back(bankdocs::lineColumns({fresh, l.ccuentacon, l.ctipomovim == u"DB", l.nmontomovi,
                                                   kCheque + u'-' + QString::number(fresh), l.cdetalleli, kCheque, account, l.ntipocambi,
                                                   l.ccodcentro}));
        // 11. The rest of the operation.
        const cheques::EntryRef e{chequeEntry.isEmpty() ? QString() : entries.type(), chequeEntry};
        if (!repoint.met_actuauxi(moved, e, &r.notices, &problem)) return fail(problem);
        // 12. The old cheque annulled, only while it is as read.
        const QString annulFailed = QStringLiteral("Se produjo una inconsistencia al anular el cheque");
        AheadCheck one;
        one.rows = 1;
        one.failed = [&c, annulFailed] { return annulFailed + u'\n' + sqlErrorMessage(c); };
        one.otherRows = [old] {
            return QStringLiteral("El cheque %1 cambió en otra estación durante la renumeración; no se renumeró ningún cheque.").arg(old);
        };
        if (!c.sendAhead(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'U', nnumdocanu = ? WHERE cctabancar = ? AND ctipodocum = ?"
                                        " AND nnumdocume = ? AND cstatusmov = ?"),
                         {annulment, account, kCheque, old, status}, std::move(one)))
            return fail(c.aheadFailure());
        // 14. The annulment's status and first description.
        const auto [annulStatus, annulText] = annulmentStatusAndText(status, freshStatus, fresh, S(h, hr, u"cdescripc1"));
        // 17. Its reversing entry, when the old cheque was applied or carried the reprint mark.
        QString annulEntry;
        if ((status == u"A" || reprinted) &&
            !entries.write(account, kAnnulment, annulment, old, oldLines, user, entryDate, &annulEntry, &problem))
            return fail(problem);
        // 15-16. The annulment and its reversed lines.
        bankdocs::Columns annulHeader = header(account, kAnnulment, annulment, S(h, hr, u"cbenefbanc"), now, amount, annulText,
                                                S(h, hr, u"cdescripc2"), annulStatus, QString(), user);
        linkEntry(&annulHeader, user, entries.type(), annulEntry);
        annulHeader.emplace_back(QStringLiteral("ccodprovee"), QString());
        annulHeaders.push_back(std::move(annulHeader));
        for (const OldLine& l : oldLines)
            annulLines.push_back(bankdocs::lineColumns({annulment, l.ccuentacon, l.ctipomovim != u"DB", l.nmontomovi, l.cdocurefer,
                                                        l.cdetalleli, kAnnulment, account, l.ntipocambi, l.ccodcentro}));
        r.renumbered.emplace_back(old, fresh);
        if (!annulEntry.isEmpty() || !chequeEntry.isEmpty()) {
            r.lastEntryType = entries.type();
            r.lastEntryNumber = annulEntry.isEmpty() ? chequeEntry : annulEntry;
        }
    }
    // The headers first, then the lines: a number taken meanwhile fails here.
    if (!bankdocs::insertRows(c, QStringLiteral("baencadocu"), freshHeaders, &problem))
        return fail(QStringLiteral("Se produjo una inconsistencia al ingresar el cheque nuevo\n") + problem);
    if (!bankdocs::insertRows(c, QStringLiteral("badetadocu"), freshLines, &problem))
        return fail(QStringLiteral("Se produjo una inconsistencia al ingresar el detalle del cheque nuevo\n") + problem);
    if (!bankdocs::insertRows(c, QStringLiteral("baencadocu"), annulHeaders, &problem))
        return fail(QStringLiteral("Se produjo una inconsistencia al ingresar el cheque anulado\n") + problem);
    if (!bankdocs::insertRows(c, QStringLiteral("badetadocu"), annulLines, &problem))
        return fail(QStringLiteral("Se produjo una inconsistencia al ingresar el detalle de cheque anulado\n") + problem);
    if (!entries.flush(&problem)) return fail(problem);
    // 13. Both counters one past the last numbers drawn.
    if (!chequeNumbers.finish(c, &problem) || !annulmentNumbers.finish(c, &problem))
        return fail(QStringLiteral("Se produjo una inconsistencia al actualizar el consecutivo de cheque y de anulación\n") + problem);
    if (!bankbalance::apply(c, account, transit, &problem))
        return fail(QStringLiteral("Se produjo una inconsistencia al ingresar reversar el saldo de cheques en transito\n") + problem);
    if (!t.commit()) return failSql(QStringLiteral("No fue posible confirmar la renumeración de los cheques."));
    if (!r.skipped.empty()) r.notices.prepend(r.skippedNotice());
    r.ok = true;
    return r;
}

}  // namespace renumbering
