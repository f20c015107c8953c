/*
 * Turns the edited lines and the header into what the journal-entry writer takes, and reports how
 * creating, changing, deleting or posting went. entryLines builds the kind of line vector that
 * insert and update expect, with distributed lines already split into their parts. insert, update
 * and remove hand over to the writer and open no transaction here, while post runs the posting
 * inside its own. Each of the four returns an Outcome, with a message for the user on failure.
 */
#include "cofpediasiSave.h"
#include "services/SqlErrors.h"

#include "CostCentreDistribution.h"
#include "formas/accounting/posting/EntryPosting.h"
#include "core/Text.h"
#include "db/Connection.h"
#include "db/DataSession.h"
#include "services/Helpers.h"

#include <QTime>

namespace {

constexpr int kDescriptionLength = 500;

// The day comes from the caller and the time from the clock at the moment of saving.
QDateTime withTimeOfDay(const QDate& d) { return QDateTime(d, QTime::currentTime()); }

}  // namespace

QString met_elimichar(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Each of these characters becomes one space, so words on two lines stay apart, while
        // quotes vanish without a space: a"b{1} becomes ab 1 and a trailing space.
        if (c == u'\r' || c == u'\n' || c == u'{' || c == u'@' || c == u'}') out += u' ';
        else if (c != u'\'' && c != u'"') out += c;
    }
    return out;
}

QString cofpediasiSave::descriptionOf(const QString& typed) {
    // Cut first, then cleaned. Cleaning never lengthens the text, so the result stays within the
    // limit, though removed quotes can leave it shorter.
    return met_elimichar(text::leftCharacters(typed, kDescriptionLength));
}

bool cofpediasiSave::entryLines(const Cursor& lines, DataSession& session, std::vector<EntryLine>* out,
                                QString* message) const {
    // The output starts empty. After a failure it still holds the lines built so far, so it is
    // usable only when the result is true.
    out->clear();
    for (int r = 0; r < lines.rowCount(); ++r) {
        const Decimal debit = lines.value(r, QStringLiteral("nmontodebe")).toDecimal();
        const Decimal credit = lines.value(r, QStringLiteral("nmontohabe")).toDecimal();
        EntryLine l;
        l.ccuentacon = fun_actmascara(lines.value(r, QStringLiteral("ccuentacon")).toString(), m_mask);
        // A non-zero debit decides the side; otherwise the line is a credit, even when both
        // amounts are zero.
        l.ctipomovim = debit.isZero() ? QStringLiteral("CR") : QStringLiteral("DB");
        l.nmontomovi = debit.isZero() ? credit : debit;
        l.cdocurefer = lines.value(r, QStringLiteral("cdocurefer")).toString().trimmed();
        l.cdetalleli = met_elimichar(lines.value(r, QStringLiteral("cdetalleli")).toString().trimmed());
        l.ntipocambi = lines.value(r, QStringLiteral("ntipocambi")).toDecimal();
        // A missing, zero or negative rate is saved as 1.
        if (l.ntipocambi.signum() <= 0) l.ntipocambi = Decimal(1);
        l.ccodcentro = lines.value(r, QStringLiteral("ccodcentro")).toString().trimmed();

        // The cell holds the name of a cursor in the session, the line's distribution list; empty
        // means the line goes out as it is.
        const QString list = lines.value(r, QStringLiteral("cnombrcurs")).toString().trimmed();
        if (list.isEmpty()) {
            out->push_back(l);
            continue;
        }
        // The line is replaced by one line per part, on the parts' accounts.
        const std::vector<DistributionShare> shares =
            session.has(list) ? distribution::sharesOf(session.cursor(list)) : std::vector<DistributionShare>{};
        // A name the session does not hold gives no shares, and distribute decides whether that is
        // an error.
        const DistributionResult parts = distribution::distribute(l.nmontomovi, shares);
        if (!parts.ok) {
            *message = QStringLiteral("Error en la distribución por centros de costo de la cuenta # ") + l.ccuentacon
                       + QStringLiteral(": ") + parts.message;
            return false;
        }
        for (const DistributedPart& p : parts.parts) {
            // Each part keeps the line's side, document, detail, rate and cost centre; only the
            // account and the amount change. A debit of 100.00 split into 60.00 and 40.00 leaves
            // as two DB lines.
            EntryLine part = l;
            // Separators are removed first, so an account already masked is not masked twice.
            part.ccuentacon = fun_actmascara(fun_elimascara(p.ccuentadis), m_mask);
            part.nmontomovi = p.amount;
            out->push_back(part);
        }
    }
    return true;
}

// A message that is the engine's own text gets our sentence first; the writer's own
// messages are shown as they are.
QString cofpediasiSave::shownError(const QString& message) const {
    // The comparison works only while the connection still holds the error of the failed call, so
    // call this before using the connection again.
    return !message.isEmpty() && message == m_c.lastError() ? sqlErrorMessage(message) : message;
}

cofpediasiSave::Outcome cofpediasiSave::insert(const Header& header, const std::vector<EntryLine>& lines) {
    NewEntry e;
    e.ctipasient = header.ctipasient.trimmed();
    e.cnumasient = header.cnumasient.trimmed();
    e.description = descriptionOf(header.description);
    e.dfechaasie = withTimeOfDay(header.date);
    e.cmarcadoas = header.cmarcadoas;
    e.cusuariosi = header.user;
    e.dfechacrea = withTimeOfDay(header.workingDate);
    e.casieforan = QStringLiteral("N");
    e.lines = lines;
    const JournalEntryWriter::Result r = JournalEntryWriter(m_c).write(e);
    Outcome o;
    o.ok = r.ok;
    o.step = r.step;
    o.message = shownError(r.message);
    // The number comes from the writer's result, not from the header, so the caller must go on
    // with this key.
    o.key = {e.ctipasient, r.number};
    return o;
}

cofpediasiSave::Outcome cofpediasiSave::update(const EntryKey& key, const Header& header,
                                               const std::vector<EntryLine>& lines) {
    EntryChange change;
    change.description = descriptionOf(header.description);
    change.cmarcadoas = header.cmarcadoas;
    change.dfechaasie = withTimeOfDay(header.date);
    change.cusumodifi = header.user;
    change.dfechamodi = withTimeOfDay(header.workingDate);
    const JournalEntryWriter::Result r = JournalEntryWriter(m_c).modify(key, change, lines);
    Outcome o;
    o.ok = r.ok;
    o.step = r.step;
    o.message = shownError(r.message);
    // The key is returned trimmed and padded, whatever form the caller passed.
    o.key = {key.ctipasient.trimmed(), JournalEntryWriter::padNumber(key.cnumasient)};
    return o;
}

cofpediasiSave::Outcome cofpediasiSave::remove(const EntryKey& key) {
    const JournalEntryWriter::Result r = JournalEntryWriter(m_c).remove(key);
    Outcome o;
    o.ok = r.ok;
    o.step = r.step;
    o.message = shownError(r.message);
    o.key = key;
    return o;
}

cofpediasiSave::Outcome cofpediasiSave::post(const Cursor& header) {
    Outcome o;
    // With an empty header the key stays blank, and the posting call below still receives the
    // cursor.
    if (!header.isEmpty())
        o.key = {header.value(0, QStringLiteral("ctipasient")).toString(),
                 header.value(0, QStringLiteral("cnumasient")).toString()};
    Transaction t(m_c);
    if (!t.ok()) {
        o.message = sqlErrorMessage(m_c);
        return o;
    }
    // The posting writes its own message into the outcome, and the rollback undoes what it had
    // done within the transaction.
    if (!fun_aplicarasie(header, {}, &o.message)) {
        t.rollback();
        return o;
    }
    // Success is known only after the commit; a failed commit reports the connection's error.
    o.ok = t.commit();
    if (!o.ok) o.message = sqlErrorMessage(m_c);
    return o;
}
