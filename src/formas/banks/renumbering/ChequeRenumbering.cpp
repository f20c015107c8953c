/*
 * Replaces each marked cheque with a new one under a fresh number and records an annulment
 * document that reverses the old one. list supplies the candidates; run works in one transaction:
 * it claims the account row, reads the cheques and their lines, then for each cheque draws two
 * numbers, repoints the related records and annuls the old row. The new documents' rows and the
 * transit effect are gathered in the loop and written after it, with the counters. A failure
 * returns before the commit, whereas a cheque no longer eligible is skipped.
 */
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

#include <optional>

namespace renumbering {

namespace {

const QString kCheque = QStringLiteral("CKS");
const QString kAnnulment = QStringLiteral("CKA");

// A column's value at `row` by its name, the name a literal (not copied).
template <size_t N>
Value V(const Cursor& c, int row, const char16_t (&column)[N]) {
    // N counts the literal's closing null, hence N - 1: u"cstatusmov" has N = 11 and gives a name
    // of 10 characters. fromRawData only points at the text, which a literal keeps alive for the
    // whole program.
    return c.value(row, QString::fromRawData(reinterpret_cast<const QChar*>(column), N - 1));
}
template <size_t N>
QString S(const Cursor& c, int row, const char16_t (&column)[N]) { return V(c, row, column).toString().trimmed(); }
template <size_t N>
int at(const Cursor& c, const char16_t (&column)[N]) {
    return c.columnIndex(QString::fromRawData(reinterpret_cast<const QChar*>(column), N - 1));
}
QString S(const Cursor& c, int row, int column) { return c.value(row, column).toString().trimmed(); }

// The positions of the columns the run reads of a stored cheque and of its lines, looked
// up by name once per grouped read (its chunks share their columns) instead of once per
// value, some thirty values a cheque.
struct HeaderAt {
    int status, reprint, operation, amount, supplier, beneficiary, member, transit, first, second;
    explicit HeaderAt(const Cursor& c)
        : status(at(c, u"cstatusmov")), reprint(at(c, u"creimprime")), operation(at(c, u"cnumoperac")), amount(at(c, u"nmontomovi")),
          supplier(at(c, u"ccodprovee")), beneficiary(at(c, u"cbenefbanc")), member(at(c, u"cidasociad")), transit(at(c, u"ctransitom")),
          first(at(c, u"cdescripc1")), second(at(c, u"cdescripc2")) {}
};
struct LineAt {
    int ledger, side, detail, centre, reference, amount, rate;
    explicit LineAt(const Cursor& c)
        : ledger(at(c, u"ccuentacon")), side(at(c, u"ctipomovim")), detail(at(c, u"cdetalleli")), centre(at(c, u"ccodcentro")),
          reference(at(c, u"cdocurefer")), amount(at(c, u"nmontomovi")), rate(at(c, u"ntipocambi")) {}
};
// The positions for `c`, looked up again only when the cursor changes.
template <class Positions>
const Positions& positionsFor(const Cursor& c, const Cursor** last, std::optional<Positions>* positions) {
    // Cursors are compared by address, so a different cursor must not take the place of the last
    // one at the same address. The returned reference points into the optional, and its contents
    // are replaced at the next change of cursor.
    if (*last != &c || !*positions) {
        positions->emplace(c);
        *last = &c;
    }
    return **positions;
}

QString numbers(const std::vector<qint64>& list) {
    QStringList out;
    for (qint64 n : list) out << QString::number(n);
    return out.join(QStringLiteral(", "));
}

// The header columns the new cheque and the annulment share, then the entry's three
// (cusuaplica, ctipasient, cnumasient) and the supplier; the new cheque adds the member
// and the operation.
const QStringList& annulmentColumns() {
    // The order is a contract with header(), whose 25 values are matched to these 25 names by
    // position; a column added or moved here needs the same change there.
    static const QStringList names = {
        QStringLiteral("cctabancar"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume"), QStringLiteral("nnumeorden"),
        QStringLiteral("cbenefbanc"), QStringLiteral("dfechaapli"), QStringLiteral("dfechamodi"), QStringLiteral("dfechaconc"),
        QStringLiteral("dfechacrea"), QStringLiteral("nmontomovi"), QStringLiteral("cdescripc1"), QStringLiteral("cdescripc2"),
        QStringLiteral("cstatusmov"), QStringLiteral("ctransitom"), QStringLiteral("cusuariosi"), QStringLiteral("cusumodifi"),
        QStringLiteral("cusuaconci"), QStringLiteral("nnumdocanu"), QStringLiteral("ntipocamco"), QStringLiteral("ntipocamve"),
        QStringLiteral("cmovextern"), QStringLiteral("cusuaplica"), QStringLiteral("ctipasient"), QStringLiteral("cnumasient"),
        QStringLiteral("ccodprovee")};
    return names;
}
const QStringList& freshColumns() {
    static const QStringList names = annulmentColumns() + QStringList{QStringLiteral("cidasociad"), QStringLiteral("cnumoperac")};
    return names;
}

// A header's values in the order of annulmentColumns(): the entry, or none, as the header
// carries it.
Params header(const QString& account, const QString& type, qint64 number, const QString& beneficiary, const QDateTime& now,
              const Decimal& amount, const QString& first, const QString& second, const QString& status, const QString& transit,
              const QString& user, const QString& entryType, const QString& entry, const QString& supplier) {
    // An empty entry number blanks the applying user and the entry type too, so callers can pass
    // the run's type unconditionally and a document without an entry carries none of the three.
    const bool linked = !entry.isEmpty();
    return {account, type, number, 0, beneficiary, Value(), Value(), Value(), now, amount, first, second, status, transit, user,
            QString(), QString(), 0, 0, 0, QStringLiteral("N"), linked ? user : QString(), linked ? entryType : QString(), entry,
            supplier};
}

}  // namespace

QString RenumberResult::skippedNotice() const {
    if (skipped.empty()) return {};
    return QStringLiteral("Los cheques %1 ya no estaban en la lista (eliminados, anulados, conciliados o renumerados en otra"
                          " estación) y no se renumeraron.")
        .arg(numbers(skipped));
}

// Chooses by the old cheque's status. With "A" the annulment stays "A" and its text is headed by
// the new number: for 1050 the head takes 30 characters, leaving room for 220 of the old text
// within the limit of 250. "I" keeps both status and text. The remaining status run lets through,
// "N", takes the new cheque's status.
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

// Reads the name as fixed-width pieces of 12, 12 and 18 characters and puts the last one first:
// pieces AAA, BBB and CCC give "CCC AAA BBB". Each is trimmed on its own to drop its padding; a
// blank piece still leaves its separating space.
QString memberBeneficiary(const QString& cnombreaso) {
    return cnombreaso.mid(24, 18).trimmed() + u' ' + cnombreaso.mid(0, 12).trimmed() + u' ' + cnombreaso.mid(12, 12).trimmed();
}

bool ChequeRenumbering::list(const QString& account, const QDate& workingDate, Cursor* out, QString* error) {
    Cursor s;
    if (!m_c.exec(QStringLiteral("SELECT nnumdiaren FROM gesegurban"), {}, &s)) {
        *error = QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros de seguridad de bancos\n") + sqlErrorMessage(m_c);
        return false;
    }
    // With no parameter row the window is the working day alone. With 5 days and a working date of
    // the 20th it runs from the 15th at 00:00:00 to the 20th at 23:59:59, both ends included.
    const int days = s.isEmpty() ? 0 : int(s.value(0, 0).toInt());
    error->clear();
    return m_c.exec(QStringLiteral("SELECT d.nnumdocume, d.dfechacrea, d.cbenefbanc, d.nmontomovi, d.cstatusmov, b.ccodmoneda"
                                   " FROM baencadocu d JOIN bactasbanc b ON b.cctabancar = d.cctabancar WHERE d.cctabancar = ?"
                                   " AND d.ctipodocum = ? AND d.cstatusmov IN ('I', 'A', 'N') AND d.dfechacrea >= ? AND d.dfechacrea <= ?"
                                   " ORDER BY d.nnumdocume DESC"),
                    {account.trimmed(), kCheque, QDateTime(workingDate.addDays(-days), QTime(0, 0)), QDateTime(workingDate, QTime(23, 59, 59))},
                    out);
}

// An empty parameters table is not a failure: currency becomes empty and the result is true. False
// means the query itself failed.
bool ChequeRenumbering::localCurrency(QString* currency) {
    Cursor p;
    if (!m_c.exec(QStringLiteral("SELECT cmonelocal FROM coparametr"), {}, &p)) return false;
    *currency = p.isEmpty() ? QString() : p.value(0, 0).toString().trimmed();
    return true;
}

// For old cheque 1001, new number 1050 and annulment number 77, a run leaves three headers: CKS
// 1001 with status "U" and nnumdocanu 77, CKS 1050 with the copied lines, and CKA 77 with those
// lines on the opposite side. They become final at the single commit, together with the counters
// and the transit balance.
RenumberResult ChequeRenumbering::run(const RenumberInput& in, const Progress& progress) {
    Connection& c = m_c;
    RenumberResult r;
    const QString account = in.account.trimmed();
    const QString user = in.user.trimmed();
    // A write sent ahead that the server refused fails everything after it: its own message
    // is the one told.
    auto fail = [&](const QString& message) {
        // A new result is built so that the pairs, skipped cheques and notices gathered before the
        // failure are not returned as if they had taken effect.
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
    // Setting the counter to itself changes no value; the update is there to hold the row until
    // the transaction ends, so it must precede the reads of the account and its counters. Its
    // count of one row also proves that the account exists.
    if (!c.exec(QStringLiteral("UPDATE bactasbanc SET nconseccks = nconseccks WHERE cctabancar = ?"), {account}) || c.rowsAffected() != 1 ||
        !c.exec(QStringLiteral("SELECT cformconti, ccodmoneda, ctipasient FROM bactasbanc WHERE cctabancar = ?"), {account}, &a) ||
        a.isEmpty())
        return failSql(accountFailed);
    QString local;
    if (!localCurrency(&local)) return failSql(accountFailed);
    const QString form = S(a, 0, u"cformconti");
    // Only "N" means not continuous; any other value, blank included, counts as continuous. The
    // flag decides the new cheque's state: continuous ones are created "N" with no entry, the
    // others "A" with an entry written in this run.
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
    // One server time is taken for the whole run, so its documents share the same dfechacrea. The
    // entries instead carry the working date with this station's clock time.
    const QDateTime now = c.serverNow();
    if (!now.isValid()) return failSql(QStringLiteral("Se produjo una inconsistencia al ingresar el cheque nuevo"));
    const QDateTime entryDate(in.workingDate, QTime::currentTime());

    RenumberEntries entries(c, m_in, S(a, 0, u"ctipasient"), S(a, 0, u"ccodmoneda"), local);
    cheques::OperationRepointing repoint(c, m_in);
    std::vector<Params> freshHeaders, freshLines, annulHeaders, annulLines;
    const Cursor *headCursor = nullptr, *lineCursor = nullptr;
    std::optional<HeaderAt> headAt;
    std::optional<LineAt> lineAt;
    bankbalance::Moves transit;
    const size_t count = in.cheques.size();
    for (size_t k = 0; k < count; ++k) {
        // 1. The bar.
        if (progress) progress(double(k + 1) / double(count) * 100.0);
        const qint64 old = in.cheques[k];
        // 2. The cheque as stored: one removed or no longer "I", "A" or "N" is skipped.
        const std::optional<runs::StoredRequests::Row> head = stored.header(old);
        // A cheque not found has no positions and an empty status, so it fails the test below just
        // as a changed one does; past that test head and hc both hold values.
        const HeaderAt* hc = head ? &positionsFor(*head->cursor, &headCursor, &headAt) : nullptr;
        const QString status = head ? S(*head->cursor, head->row, hc->status) : QString();
        if (status != u"I" && status != u"A" && status != u"N") {
            r.skipped.push_back(old);
            continue;
        }
        const Cursor& h = *head->cursor;
        const int hr = head->row;
        const bool reprinted = S(h, hr, hc->reprint) == u"R";
        const QString operation = S(h, hr, hc->operation);
        const Decimal amount = h.value(hr, hc->amount).toDecimal().rounded(2);
        const QString supplier = S(h, hr, hc->supplier);
        const QString storedBeneficiary = S(h, hr, hc->beneficiary);
        const QString member = S(h, hr, hc->member);
        const bool delivered = S(h, hr, hc->transit) == u"S";
        const QString firstText = S(h, hr, hc->first);
        const QString secondText = S(h, hr, hc->second);
        // 3. Its lines.
        std::vector<OldLine> oldLines;
        for (const runs::StoredRequests::Row& l : stored.lines(old)) {
            const Cursor& lc = *l.cursor;
            const LineAt& p = positionsFor(lc, &lineCursor, &lineAt);
            // The centre is the one text taken untrimmed, and the line amounts and rates keep
            // their stored decimals, unlike the header amount rounded above.
            oldLines.push_back({S(lc, l.row, p.ledger), S(lc, l.row, p.side), S(lc, l.row, p.detail), lc.value(l.row, p.centre).toString(),
                                S(lc, l.row, p.reference), lc.value(l.row, p.amount).toDecimal(), lc.value(l.row, p.rate).toDecimal()});
        }
        // 4. The new cheque's and the annulment's numbers, past any typed earlier.
        const qint64 fresh = chequeNumbers.next();
        // Both numbers are drawn after the skip test, so a skipped cheque uses up none.
        const qint64 annulment = annulmentNumbers.next();
        // Built once for both repointing calls: met_actdatliqcert here, and met_actuauxi further
        // down, which has to wait because it also takes the new cheque's entry.
        const cheques::RenumberedCheque moved{account, old, fresh, operation, !supplier.isEmpty(), continuous};
        // 5. The certificate movements.
        if (!repoint.met_actdatliqcert(moved, &problem)) return fail(problem);
        // 6. The beneficiary.
        QString beneficiary = storedBeneficiary;
        // For this client the new cheque's beneficiary is rebuilt from the member's record; with
        // no member or no record the stored one stands. The annulment keeps storedBeneficiary in
        // either case.
        if (m_in.isClient({"0311"}) && !member.isEmpty()) {
            Cursor m;
            if (!c.exec(QStringLiteral("SELECT cnombreaso FROM asmaestras WHERE cidasociad = ?"), {member}, &m))
                return failSql(QStringLiteral("Se produjo una inconsistencia al seleccionar la información del cheque"));
            if (!m.isEmpty()) beneficiary = memberBeneficiary(m.value(0, 0).toString());
        }
        // 7. The new status; the transit by the effect table.
        const QString freshStatus = continuous ? QStringLiteral("N") : QStringLiteral("A");
        transit.transit += bankbalance::movesFor(kCheque, bankbalance::Event::Renumber,
                                                 {continuous, delivered, status == u"A"}, amount)
                               .transit;
        // 10. The new cheque's entry, when it is written applied.
        QString chequeEntry;
        // With the continuous form the write is short-circuited and chequeEntry stays empty, which
        // header and the EntryRef below both turn into blank entry data.
        if (!continuous && !entries.write(account, kCheque, fresh, old, oldLines, user, entryDate, &chequeEntry, &problem))
            return fail(problem);
        // 8-9. The new cheque and its lines, written with the run's others before the commit.
        Params freshHeader = header(account, kCheque, fresh, beneficiary, now, amount, firstText, secondText, freshStatus,
                                    QStringLiteral("N"), user, entries.type(), chequeEntry, supplier);
        // A missing member is stored as one space, not as an empty text. The member and then the
        // operation must follow header's 25 values in this order, because freshColumns lists their
        // names last.
        freshHeader.emplace_back(member.isEmpty() ? QStringLiteral(" ") : member);
        freshHeader.emplace_back(operation);
        freshHeaders.push_back(std::move(freshHeader));
        // The new lines refer to their own document, for example CKS-1050, while the annulment's
        // lines further down keep the old reference.
        const QString freshReference = kCheque + u'-' + QString::number(fresh);
        for (const OldLine& l : oldLines)
            freshLines.push_back(bankdocs::lineValues({fresh, l.ccuentacon, l.ctipomovim == u"DB", l.nmontomovi, freshReference,
                                                       l.cdetalleli, kCheque, account, l.ntipocambi, l.ccodcentro}));
        // 11. The rest of the operation.
        const cheques::EntryRef e{chequeEntry.isEmpty() ? QString() : entries.type(), chequeEntry};
        if (!repoint.met_actuauxi(moved, e, &r.notices, &problem)) return fail(problem);
        // 12. The old cheque annulled, only while it is as read.
        const QString annulFailed = QStringLiteral("Se produjo una inconsistencia al anular el cheque");
        AheadCheck one;
        one.rows = 1;
        // The outcome may be checked after this iteration has ended, so the callbacks copy the
        // text and the cheque number; the connection is taken by reference because it outlives the
        // run.
        one.failed = [&c, annulFailed] { return annulFailed + u'\n' + sqlErrorMessage(c); };
        one.otherRows = [old] {
            return QStringLiteral("El cheque %1 cambió en otra estación durante la renumeración; no se renumeró ningún cheque.").arg(old);
        };
        // The status read earlier is part of the condition: if the cheque went from "A" to
        // something else in the meantime, no row matches, the count is not 1 and the otherRows
        // message applies.
        if (!c.sendAhead(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'U', nnumdocanu = ? WHERE cctabancar = ? AND ctipodocum = ?"
                                        " AND nnumdocume = ? AND cstatusmov = ?"),
                         {annulment, account, kCheque, old, status}, std::move(one)))
            return fail(c.aheadFailure());
        // 14. The annulment's status and first description.
        const auto [annulStatus, annulText] = annulmentStatusAndText(status, freshStatus, fresh, firstText);
        // 17. Its reversing entry, when the old cheque was applied or carried the reprint mark.
        QString annulEntry;
        // An old cheque with status "I" or "N" and no reprint mark gets no reversing entry, so its
        // annulment is written with blank entry data.
        if ((status == u"A" || reprinted) &&
            !entries.write(account, kAnnulment, annulment, old, oldLines, user, entryDate, &annulEntry, &problem))
            return fail(problem);
        // 15-16. The annulment and its reversed lines.
        annulHeaders.push_back(header(account, kAnnulment, annulment, storedBeneficiary, now, amount, annulText, secondText, annulStatus,
                                      QString(), user, entries.type(), annulEntry, QString()));
        // The side is flipped by testing != where the new cheque tests ==: a "DB" line of 100.00
        // passes true on the new cheque and false here, with the amount unchanged.
        for (const OldLine& l : oldLines)
            annulLines.push_back(bankdocs::lineValues({annulment, l.ccuentacon, l.ctipomovim != u"DB", l.nmontomovi, l.cdocurefer,
                                                       l.cdetalleli, kAnnulment, account, l.ntipocambi, l.ccodcentro}));
        r.renumbered.emplace_back(old, fresh);
        // The result names the last entry of the last cheque that had one; the annulment's is
        // preferred because it is written after the new cheque's.
        if (!annulEntry.isEmpty() || !chequeEntry.isEmpty()) {
            r.lastEntryType = entries.type();
            r.lastEntryNumber = annulEntry.isEmpty() ? chequeEntry : annulEntry;
        }
    }
    // The headers first, then the lines: a number taken meanwhile fails here.
    if (!bankdocs::insertRows(c, QStringLiteral("baencadocu"), freshColumns(), std::move(freshHeaders), &problem))
        return fail(QStringLiteral("Se produjo una inconsistencia al ingresar el cheque nuevo\n") + problem);
    if (!bankdocs::insertRows(c, QStringLiteral("badetadocu"), bankdocs::lineColumnNames(), std::move(freshLines), &problem))
        return fail(QStringLiteral("Se produjo una inconsistencia al ingresar el detalle del cheque nuevo\n") + problem);
    if (!bankdocs::insertRows(c, QStringLiteral("baencadocu"), annulmentColumns(), std::move(annulHeaders), &problem))
        return fail(QStringLiteral("Se produjo una inconsistencia al ingresar el cheque anulado\n") + problem);
    if (!bankdocs::insertRows(c, QStringLiteral("badetadocu"), bankdocs::lineColumnNames(), std::move(annulLines), &problem))
        return fail(QStringLiteral("Se produjo una inconsistencia al ingresar el detalle de cheque anulado\n") + problem);
    // The headers written above already carry the entry numbers, so the entries behind them must
    // be flushed before the commit.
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
