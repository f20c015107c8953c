#include "JournalEntryWriter.h"

#include "core/Text.h"
#include "db/ColumnFit.h"
#include "db/Connection.h"
#include "services/SqlErrors.h"

#include <array>
#include <optional>
#include <utility>

namespace {

constexpr int kAmountDecimals = 2;
// Lines go in multi-row inserts of at most this many rows: one statement per entry in
// the common case, and few distinct statement texts for the statement cache.
constexpr int kLinesPerInsert = 32;

const QString kDebit = QStringLiteral("DB");
const QString kCredit = QStringLiteral("CR");

// "INSERT INTO codesgnoapli (...) VALUES (...), ... " for 1..kLinesPerInsert rows.
const QString& lineInsert(int rows) {
    static const std::array<QString, kLinesPerInsert + 1> texts = [] {
        std::array<QString, kLinesPerInsert + 1> t;
        const QString head = QStringLiteral(
            "INSERT INTO codesgnoapli (cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer,"
            " cdetalleli, ctipasient, ntipocambi, cidasociad, ccodcentro) VALUES ");
        const QString one = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int n = 1; n <= kLinesPerInsert; ++n) {
            QString s = head + one;
            for (int i = 1; i < n; ++i) s += QStringLiteral(", ") + one;
            t[size_t(n)] = s;
        }
        return t;
    }();
    return texts[size_t(rows)];
}

EntryKey normalized(const EntryKey& key) {
    return {key.ctipasient.trimmed(), JournalEntryWriter::padNumber(key.cnumasient)};
}

}  // namespace

QString JournalEntryWriter::lineTable(const QString& cstatusasi) {
    const QString s = cstatusasi.trimmed();
    if (s == QLatin1String("N")) return QStringLiteral("codesgnoapli");
    if (s == QLatin1String("A")) return QStringLiteral("codesgaplic");
    return QStringLiteral("codesghist");
}

QString JournalEntryWriter::padNumber(qint64 number) {
    return QString::number(number).rightJustified(kNumberWidth, u'0');
}

QString JournalEntryWriter::padNumber(const QString& typed) {
    return typed.trimmed().rightJustified(kNumberWidth, u'0');
}

std::pair<QString, QString> JournalEntryWriter::splitDescription(const QString& description) {
    // On whole characters: an emoji at the cut stays in one part, not half in each.
    return {text::leftCharacters(description, kDescriptionPart).trimmed(),
            text::midCharacters(description, kDescriptionPart, kDescriptionPart).trimmed()};
}

Decimal JournalEntryWriter::balance(const std::vector<EntryLine>& lines) {
    Decimal b;
    for (const EntryLine& l : lines) {
        const Decimal amount = l.nmontomovi.rounded(kAmountDecimals);
        if (l.ctipomovim.trimmed() == kDebit) b += amount;
        else if (l.ctipomovim.trimmed() == kCredit) b -= amount;
    }
    return b;
}

QString JournalEntryWriter::notPendingMessage(const EntryKey& key) {
    return QStringLiteral("El asiento contable %1 %2 no se encuentra en estado NO APLICADO: "
                          "pudo haber sido aplicado o borrado por otro usuario.")
        .arg(key.ctipasient.trimmed(), padNumber(key.cnumasient));
}

QString JournalEntryWriter::existsMessage() { return QStringLiteral("El asiento contable ya existe"); }

JournalEntryWriter::Result JournalEntryWriter::fail(Step step, const QString& message) const {
    Result r;
    r.step = step;
    r.message = message;
    return r;
}

JournalEntryWriter::Result JournalEntryWriter::checkLines(const std::vector<EntryLine>& lines) const {
    static const QStringList widthColumns = {QStringLiteral("ccuentacon"), QStringLiteral("cdocurefer"),
                                             QStringLiteral("cdetalleli"), QStringLiteral("cidasociad"),
                                             QStringLiteral("ccodcentro"), QStringLiteral("nmontomovi")};
    std::optional<columnfit::RowFitter> widths;
    Params values;
    for (size_t i = 0; i < lines.size(); ++i) {
        const EntryLine& l = lines[i];
        // The line's number, written only into a refusal.
        const auto n = [i] { return QString::number(i + 1); };
        if (QStringView(l.ccuentacon).trimmed().isEmpty())
            return fail(Step::Input, QStringLiteral("La línea %1 del asiento no tiene cuenta contable.").arg(n()));
        const QStringView kind = QStringView(l.ctipomovim).trimmed();
        if (kind != kDebit && kind != kCredit)
            return fail(Step::Input, QStringLiteral("La línea %1 del asiento no es DB ni CR.").arg(n()));
        if (l.nmontomovi.isNegative())
            return fail(Step::Input, QStringLiteral("La línea %1 del asiento tiene un monto negativo.").arg(n()));
        // The widths are looked up once for all the lines, at the first line they are asked for.
        if (!widths) widths.emplace(m_c, QStringLiteral("codesgnoapli"), widthColumns);
        // The texts as they stand first: trimming only shortens them, so where these fit the
        // trimmed ones the line is written with fit too, and no copy is made. Only a refusal
        // is worked out again on the trimmed texts, whose message is the one told.
        // Each value assigned in its place: a braced list would build every value twice
        // (its elements can only be copied out) for every line.
        const auto put = [&values](const QString& account, const QString& reference, const QString& detail,
                                   const QString& member, const QString& centre, const Decimal& amount) {
            values.resize(6);
            values[0] = account;
            values[1] = reference;
            values[2] = detail;
            values[3] = member;
            values[4] = centre;
            values[5] = amount;
        };
        put(l.ccuentacon, l.cdocurefer, l.cdetalleli, l.cidasociad, l.ccodcentro, l.nmontomovi);
        QString wide = widths->fit(values);
        if (!wide.isEmpty()) {
            put(l.ccuentacon.trimmed(), l.cdocurefer.trimmed(), l.cdetalleli.trimmed(), l.cidasociad.trimmed(),
                l.ccodcentro.trimmed(), l.nmontomovi);
            wide = widths->fit(values);
        }
        if (!wide.isEmpty()) return fail(Step::Input, QStringLiteral("La línea %1 del asiento: %2").arg(n(), wide));
    }
    Result ok;
    ok.ok = true;
    return ok;
}

JournalEntryWriter::Drawn JournalEntryWriter::drawNumber(const QString& ctipasient) {
    Drawn d;
    const QString type = ctipasient.trimmed();
    // One statement reads and raises the counter: the row stays claimed by this
    // transaction until it ends, so no other writer can read the same value.
    Cursor r;
    if (!m_c.exec(QStringLiteral("UPDATE cotipasien SET nconsecuti = nconsecuti + 1 WHERE ctipasient = ?"
                                 " RETURNING nconsecuti - 1, cmanconsec"),
                  {type}, &r)) {
        d.message = sqlErrorMessage(m_c) + QStringLiteral("\nError al seleccionar el consecutivo");
        return d;
    }
    if (r.isEmpty()) {
        d.message = QStringLiteral("Error al seleccionar el consecutivo\nNo existe el tipo de asiento %1").arg(type);
        d.noSuchType = true;
        return d;
    }
    d.ok = true;
    d.number = padNumber(r.value(0, 0).toInt());
    d.automatic = r.value(0, 1).toString().trimmed() == QLatin1String("S");
    return d;
}

JournalEntryWriter::Drawn JournalEntryWriter::claimNumber(const QString& ctipasient) {
    const QString type = ctipasient.trimmed();
    if (!m_c.isSqlite()) {
        // On PostgreSQL the check whether an entry holds the number is a statement of its
        // own after the claim: the claim may wait for another desk's transaction on the
        // counter row, and a sub-select riding on it would judge the entries on the
        // snapshot taken before that wait.
        for (int attempt = 0; attempt <= kMaxNumberRetries; ++attempt) {
            Drawn d = drawNumber(type);
            if (!d.ok) return d;
            Cursor held;
            if (!m_c.exec(QStringLiteral("SELECT 1 FROM coasientos WHERE ctipasient = ? AND cnumasient = ?"),
                          {type, d.number}, &held)) {
                d.ok = false;
                d.message = sqlErrorMessage(m_c) + QStringLiteral("\nError al seleccionar el consecutivo");
                return d;
            }
            if (held.isEmpty()) return d;
        }
        Drawn none;
        none.message = existsMessage();
        return none;
    }
    // On SQLite the transaction's BEGIN IMMEDIATE keeps every other writer out, so the
    // raise and the check go in one statement: the number drawn as padNumber writes it
    // (digits left-padded with "0" to ten characters, a longer one whole).
    static const QString drawn = QStringLiteral("CAST(nconsecuti - 1 AS VARCHAR(20))");
    static const QString sql =
        QStringLiteral("UPDATE cotipasien SET nconsecuti = nconsecuti + 1 WHERE ctipasient = ? RETURNING nconsecuti - 1,"
                       " cmanconsec, (SELECT COUNT(*) FROM coasientos a WHERE a.ctipasient = cotipasien.ctipasient"
                       " AND a.cnumasient = substr('%1' || %2, CASE WHEN length(%2) > %3 THEN %3 + 1 ELSE length(%2) + 1 END))")
            .arg(QString(kNumberWidth, u'0'), drawn, QString::number(kNumberWidth));
    for (int attempt = 0; attempt <= kMaxNumberRetries; ++attempt) {
        Drawn d;
        Cursor r;
        if (!m_c.exec(sql, {type}, &r)) {
            d.message = sqlErrorMessage(m_c) + QStringLiteral("\nError al seleccionar el consecutivo");
            return d;
        }
        if (r.isEmpty()) {
            d.message = QStringLiteral("Error al seleccionar el consecutivo\nNo existe el tipo de asiento %1").arg(type);
            d.noSuchType = true;
            return d;
        }
        if (r.value(0, 2).toInt() > 0) continue;   // an entry holds it: the next one
        d.ok = true;
        d.number = padNumber(r.value(0, 0).toInt());
        d.automatic = r.value(0, 1).toString().trimmed() == QLatin1String("S");
        return d;
    }
    Drawn none;
    none.message = existsMessage();
    return none;
}

std::pair<QString, QString> JournalEntryWriter::descriptionsOf(const NewEntry& entry) {
    if (!entry.secondDescription) return splitDescription(entry.description);
    return {text::leftCharacters(entry.description, kDescriptionPart).trimmed(),
            text::leftCharacters(*entry.secondDescription, kDescriptionPart).trimmed()};
}

JournalEntryWriter::Result JournalEntryWriter::checkNew(const NewEntry& entry) const {
    if (!m_c.inTransaction())
        return fail(Step::Input, QStringLiteral("El asiento contable solo se puede grabar dentro de una transacción."));
    const QString type = entry.ctipasient.trimmed();
    if (type.isEmpty()) return fail(Step::Input, QStringLiteral("No se indicó el tipo de asiento."));
    if (!entry.dfechaasie.isValid()) return fail(Step::Input, QStringLiteral("No se indicó la fecha del asiento."));
    if (Result r = checkLines(entry.lines); !r.ok) return r;
    const QString wide = m_c.widthProblem(QStringLiteral("coasientos"),
                                          {{QStringLiteral("ctipasient"), type},
                                           {QStringLiteral("cusuariosi"), entry.cusuariosi.trimmed()},
                                           {QStringLiteral("cmarcadoas"), entry.cmarcadoas.trimmed()},
                                           {QStringLiteral("casieforan"), entry.casieforan.trimmed()}});
    if (!wide.isEmpty()) return fail(Step::Input, wide);
    Result ok;
    ok.ok = true;
    return ok;
}

const QStringList& JournalEntryWriter::headerColumns() {
    static const QStringList c = {QStringLiteral("cnumasient"), QStringLiteral("cdescrip01"), QStringLiteral("cdescrip02"),
                                  QStringLiteral("dfechaasie"), QStringLiteral("cstatusasi"), QStringLiteral("cmarcadoas"),
                                  QStringLiteral("cusuariosi"), QStringLiteral("ctipasient"), QStringLiteral("cusumodifi"),
                                  QStringLiteral("cusuaplica"), QStringLiteral("dfechacrea"), QStringLiteral("dfechamodi"),
                                  QStringLiteral("dfechaapli"), QStringLiteral("ccodsucurs"), QStringLiteral("casieforan"),
                                  QStringLiteral("cautomodif")};
    return c;
}

const QStringList& JournalEntryWriter::lineColumns() {
    static const QStringList c = {QStringLiteral("cnumasient"), QStringLiteral("ccuentacon"), QStringLiteral("ctipomovim"),
                                  QStringLiteral("nmontomovi"), QStringLiteral("cdocurefer"), QStringLiteral("cdetalleli"),
                                  QStringLiteral("ctipasient"), QStringLiteral("ntipocambi"), QStringLiteral("cidasociad"),
                                  QStringLiteral("ccodcentro")};
    return c;
}

// The sixteen header values in the order of headerColumns(): status "N", not modified.
Params JournalEntryWriter::headerValues(const NewEntry& entry, const QString& number) {
    const auto [descrip01, descrip02] = descriptionsOf(entry);
    const QString blank = QStringLiteral(" ");
    return {number,          descrip01,       descrip02,  entry.dfechaasie, QStringLiteral("N"),
            entry.cmarcadoas.trimmed(), entry.cusuariosi.trimmed(), entry.ctipasient.trimmed(), blank, blank,
            entry.dfechacrea, Value(),         Value(),    blank,            entry.casieforan.trimmed(),
            QStringLiteral("N")};
}

namespace {
// The text without blanks at either end, as QString::trimmed() gives it; a text that has
// none (the common case) is taken as it stands, without a trimmed copy made and dropped.
// With `blank`, a text that trims to nothing is written as that blank instead.
void appendTrimmed(Params* params, const QString& text, const QString* blank = nullptr) {
    const QStringView trimmed = QStringView(text).trimmed();
    if (blank && trimmed.isEmpty()) params->emplace_back(*blank);
    else if (trimmed.size() == text.size()) params->emplace_back(text);
    else params->emplace_back(text.trimmed());
}
}  // namespace

void JournalEntryWriter::appendLineValues(const EntryKey& key, const EntryLine& l, Params* params) {
    static const QString blank = QStringLiteral(" ");
    // Each value built in place: a braced list would build every value twice (its
    // elements can only be copied out), ten of them a line. The callers reserve the room.
    params->emplace_back(key.cnumasient);
    params->emplace_back(l.ccuentacon);
    appendTrimmed(params, l.ctipomovim);
    params->emplace_back(l.nmontomovi.rounded(kAmountDecimals));
    appendTrimmed(params, l.cdocurefer, &blank);
    appendTrimmed(params, l.cdetalleli, &blank);
    params->emplace_back(key.ctipasient);
    params->emplace_back(l.ntipocambi.rounded(kAmountDecimals));
    appendTrimmed(params, l.cidasociad);
    appendTrimmed(params, l.ccodcentro, &blank);
}

namespace {
const QString kHeaderInsert = QStringLiteral("INSERT INTO coasientos (cnumasient, cdescrip01, cdescrip02, dfechaasie,"
                                             " cstatusasi, cmarcadoas, cusuariosi, ctipasient, cusumodifi, cusuaplica,"
                                             " dfechacrea, dfechamodi, dfechaapli, ccodsucurs, casieforan, cautomodif)"
                                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
// A key already taken inserts nothing and leaves the transaction usable on both engines.
const QString& headerInsert() {
    static const QString sql = kHeaderInsert + QStringLiteral(" ON CONFLICT (ctipasient, cnumasient) DO NOTHING");
    return sql;
}
// The engines' refusal of an entry's key: SQLite's and PostgreSQL's texts for the
// duplicate key of coasientos.
bool keyTaken(const QString& engineText) {
    const QString text = engineText.toLower();
    return text.contains(QLatin1String("coasientos"))
           && (text.contains(QLatin1String("unique constraint failed")) || text.contains(QLatin1String("duplicate key value")));
}
}  // namespace

JournalEntryWriter::Header JournalEntryWriter::insertHeader(const NewEntry& entry, const QString& number) {
    if (!m_c.exec(headerInsert(), headerValues(entry, number))) return Header::Failed;
    return m_c.rowsAffected() == 0 ? Header::Taken : Header::Written;
}

JournalEntryWriter::Result JournalEntryWriter::write(const NewEntry& entry) {
    if (Result r = checkNew(entry); !r.ok) return r;
    const QString type = entry.ctipasient.trimmed();
    for (int attempt = 0; attempt <= kMaxNumberRetries; ++attempt) {
        const Drawn drawn = drawNumber(type);
        if (!drawn.ok) return fail(Step::Counter, drawn.message);
        QString number = drawn.number;
        if (!drawn.automatic) {
            number = padNumber(entry.cnumasient);
            if (entry.cnumasient.trimmed().isEmpty() || number.size() > kNumberWidth)
                return fail(Step::Input, QStringLiteral("Debe ingresar el número del Asiento"));
        }
        const Header h = insertHeader(entry, number);
        if (h == Header::Failed) return fail(Step::Header, m_c.lastError());
        if (h == Header::Taken) {
            // Taken: an entry typed by hand earlier holds the number. A typed number is
            // the user's to change; a drawn one gives way to the next.
            if (!drawn.automatic) return fail(Step::Header, existsMessage());
            continue;
        }
        if (QString why; !insertLines({type, number}, entry.lines, &why)) return fail(Step::Lines, why);
        Result ok;
        ok.ok = true;
        ok.number = number;
        return ok;
    }
    return fail(Step::Header, existsMessage());
}

JournalEntryWriter::Result JournalEntryWriter::writeUnder(const NewEntry& entry, const QString& claimed) {
    if (Result r = checkNew(entry); !r.ok) return r;
    const QString number = padNumber(claimed);
    if (claimed.trimmed().isEmpty() || number.size() > kNumberWidth)
        return fail(Step::Input, QStringLiteral("Debe ingresar el número del Asiento"));
    const Header h = insertHeader(entry, number);
    if (h == Header::Failed) return fail(Step::Header, m_c.lastError());
    if (h == Header::Taken) return fail(Step::Header, existsMessage());
    if (QString why; !insertLines({entry.ctipasient.trimmed(), number}, entry.lines, &why)) return fail(Step::Lines, why);
    Result ok;
    ok.ok = true;
    ok.number = number;
    return ok;
}

JournalEntryWriter::Result JournalEntryWriter::sendUnder(const NewEntry& entry, const QString& claimed) {
    return sendUnder(entry, claimed, AheadLines::Groups, {});
}

JournalEntryWriter::Result JournalEntryWriter::sendUnder(const NewEntry& entry, const QString& claimed, AheadLines how,
                                                         const std::function<void(const QString& message)>& refused) {
    if (Result r = checkNew(entry); !r.ok) return r;
    const QString number = padNumber(claimed);
    if (claimed.trimmed().isEmpty() || number.size() > kNumberWidth)
        return fail(Step::Input, QStringLiteral("Debe ingresar el número del Asiento"));
    // Each check runs when its answer comes (the engine's text in lastError()); the
    // caller hears of the first failure through `refused`.
    // A plain INSERT: the key's refusal fails the statement, and so the commit that goes
    // with it, where a count of rows to judge would need a round trip before the commit.
    AheadCheck header = toldCheck(refused, [&c = m_c] { return keyTaken(c.lastError()) ? existsMessage() : c.lastError(); });
    if (!m_c.sendAhead(kHeaderInsert, headerValues(entry, number), std::move(header)))
        return fail(Step::Header, m_c.aheadFailure());
    const AheadCheck lines = toldCheck(refused, [&c = m_c] { return c.lastError(); });
    const EntryKey key{entry.ctipasient.trimmed(), number};
    const bool sent = how == AheadLines::OneBatch
                          ? m_c.insertRowsAhead(QStringLiteral("codesgnoapli"), lineColumns(), lineRows(key, entry.lines), lines)
                          : sendLines(key, entry.lines, lines);
    if (!sent) return fail(Step::Lines, m_c.aheadFailure());
    Result ok;
    ok.ok = true;
    ok.number = number;
    return ok;
}

std::vector<Params> JournalEntryWriter::lineRows(const EntryKey& key, const std::vector<EntryLine>& lines) {
    std::vector<Params> rows;
    rows.reserve(lines.size());
    for (const EntryLine& l : lines) {
        Params row;
        row.reserve(10);
        appendLineValues(key, l, &row);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool JournalEntryWriter::insertLines(const EntryKey& key, const std::vector<EntryLine>& lines, QString* error) {
    // All the entry's lines in one batch: one statement on PostgreSQL (COPY past a few
    // thousand values), SQLite's largest multi-row groups.
    return m_c.insertRows(QStringLiteral("codesgnoapli"), lineColumns(), lineRows(key, lines), error);
}

bool JournalEntryWriter::sendLines(const EntryKey& key, const std::vector<EntryLine>& lines, const AheadCheck& check) {
    Params params;
    size_t at = 0;
    while (at < lines.size()) {
        const int rows = int(std::min(lines.size() - at, size_t(kLinesPerInsert)));
        params.clear();
        params.reserve(size_t(rows) * 10);
        for (int i = 0; i < rows; ++i) appendLineValues(key, lines[at + size_t(i)], &params);
        if (!m_c.sendAhead(lineInsert(rows), params, check)) return false;
        at += size_t(rows);
    }
    return true;
}

JournalEntryWriter::Result JournalEntryWriter::bufferUnder(const NewEntry& entry, const QString& claimed) {
    if (Result r = checkNew(entry); !r.ok) return r;
    const QString number = padNumber(claimed);
    if (claimed.trimmed().isEmpty() || number.size() > kNumberWidth)
        return fail(Step::Input, QStringLiteral("Debe ingresar el número del Asiento"));
    m_headers.push_back(headerValues(entry, number));
    for (Params& row : lineRows({entry.ctipasient.trimmed(), number}, entry.lines)) m_lines.push_back(std::move(row));
    Result ok;
    ok.ok = true;
    ok.number = number;
    return ok;
}

JournalEntryWriter::Result JournalEntryWriter::flushUnder() {
    const std::vector<Params> headers = std::exchange(m_headers, {}), lines = std::exchange(m_lines, {});
    if (!m_c.inTransaction())
        return fail(Step::Input, QStringLiteral("El asiento contable solo se puede grabar dentro de una transacción."));
    QString why;
    // A number another writer took meanwhile fails the headers' batch on the key.
    if (!m_c.insertRows(QStringLiteral("coasientos"), headerColumns(), headers, &why)) return fail(Step::Header, why);
    if (!m_c.insertRows(QStringLiteral("codesgnoapli"), lineColumns(), lines, &why)) return fail(Step::Lines, why);
    Result ok;
    ok.ok = true;
    return ok;
}

bool JournalEntryWriter::claimPending(const EntryKey& key) {
    // Locks the header of an entry still in status "N" (posting waits for it), or touches
    // nothing when it was posted or deleted meanwhile.
    return m_c.exec(QStringLiteral("UPDATE coasientos SET cstatusasi = cstatusasi"
                                   " WHERE ctipasient = ? AND cnumasient = ? AND cstatusasi = 'N'"),
                    {key.ctipasient, key.cnumasient})
        && m_c.rowsAffected() == 1;
}

JournalEntryWriter::Result JournalEntryWriter::replaceLines(const EntryKey& entryKey, const std::vector<EntryLine>& lines) {
    if (!m_c.inTransaction())
        return fail(Step::Input, QStringLiteral("El asiento contable solo se puede grabar dentro de una transacción."));
    if (Result r = checkLines(lines); !r.ok) return r;
    const EntryKey key = normalized(entryKey);
    if (!claimPending(key)) {
        const QString error = m_c.lastError();
        return fail(Step::State, error.isEmpty() ? notPendingMessage(key) : error);
    }
    if (!m_c.exec(QStringLiteral("DELETE FROM codesgnoapli WHERE ctipasient = ? AND cnumasient = ?"),
                  {key.ctipasient, key.cnumasient}))
        return fail(Step::Delete, m_c.lastError());
    if (QString why; !insertLines(key, lines, &why)) return fail(Step::Lines, why);
    Result ok;
    ok.ok = true;
    ok.number = key.cnumasient;
    return ok;
}

JournalEntryWriter::Result JournalEntryWriter::modify(const EntryKey& entryKey, const EntryChange& change,
                                                      const std::vector<EntryLine>& lines) {
    if (!m_c.inTransaction())
        return fail(Step::Input, QStringLiteral("El asiento contable solo se puede grabar dentro de una transacción."));
    if (!change.dfechaasie.isValid()) return fail(Step::Input, QStringLiteral("No se indicó la fecha del asiento."));
    if (Result r = checkLines(lines); !r.ok) return r;
    const QString wide = m_c.widthProblem(QStringLiteral("coasientos"),
                                          {{QStringLiteral("cusumodifi"), change.cusumodifi.trimmed()},
                                           {QStringLiteral("cmarcadoas"), change.cmarcadoas.trimmed()}});
    if (!wide.isEmpty()) return fail(Step::Input, wide);
    const EntryKey key = normalized(entryKey);
    const auto [descrip01, descrip02] = splitDescription(change.description);
    if (!m_c.exec(QStringLiteral("UPDATE coasientos SET cdescrip01 = ?, cdescrip02 = ?, cmarcadoas = ?, dfechaasie = ?,"
                                 " cusumodifi = ?, dfechamodi = ?"
                                 " WHERE ctipasient = ? AND cnumasient = ? AND cstatusasi = 'N'"),
                  {descrip01, descrip02, change.cmarcadoas.trimmed(), change.dfechaasie, change.cusumodifi.trimmed(),
                   change.dfechamodi, key.ctipasient, key.cnumasient}))
        return fail(Step::Header, m_c.lastError());
    if (m_c.rowsAffected() != 1) return fail(Step::State, notPendingMessage(key));
    if (!m_c.exec(QStringLiteral("DELETE FROM codesgnoapli WHERE ctipasient = ? AND cnumasient = ?"),
                  {key.ctipasient, key.cnumasient}))
        return fail(Step::Delete, m_c.lastError());
    if (QString why; !insertLines(key, lines, &why)) return fail(Step::Lines, why);
    Result ok;
    ok.ok = true;
    ok.number = key.cnumasient;
    return ok;
}

JournalEntryWriter::Result JournalEntryWriter::remove(const EntryKey& entryKey) {
    if (!m_c.inTransaction())
        return fail(Step::Input, QStringLiteral("El asiento contable solo se puede borrar dentro de una transacción."));
    const EntryKey key = normalized(entryKey);
    if (!m_c.exec(QStringLiteral("DELETE FROM coasientos WHERE ctipasient = ? AND cnumasient = ? AND cstatusasi = 'N'"),
                  {key.ctipasient, key.cnumasient}))
        return fail(Step::Header, m_c.lastError());
    if (m_c.rowsAffected() != 1) return fail(Step::State, notPendingMessage(key));
    if (!m_c.exec(QStringLiteral("DELETE FROM codesgnoapli WHERE ctipasient = ? AND cnumasient = ?"),
                  {key.ctipasient, key.cnumasient}))
        return fail(Step::Lines, m_c.lastError());
    Result ok;
    ok.ok = true;
    ok.number = key.cnumasient;
    return ok;
}
