/*
 * Converts a loaded row into control values and control values back into column values, by one
 * read rule and one write rule per column. The reader walks the listed columns through shown; the
 * writer walks the same list through written and drops what sameAsStored finds equal. The rules of
 * a column have to be changed together: if an untouched value comes back in another form, changed
 * reports it as an edit. Both directions take the row's value from the helper stored.
 */
#include "MemberParamMapping.h"

#include "clases/maintenance/GuardedColumns.h"

#include <algorithm>

namespace mp = schema::memberparams;

namespace {

const QString kYes = QStringLiteral("S");
const QString kNo = QStringLiteral("N");

// A cursor without a current row, or without the column, gives a null value, which the rules then
// turn into their empty form.
Value stored(const Cursor& row, const QString& column) {
    const QString c = column.toLower();
    return row.eof() || !row.hasColumn(c) ? Value() : row.value(c);
}

QString trimmedText(const Value& v) { return v.toString().trimmed(); }

}  // namespace

// ---------------------------------------------------------------------------- reading

int MemberParamReader::commentLimit(const Value& format) {
    return format.toInt() == mp::kLongCommentFormat ? 2 * mp::kCommentPart : mp::kCommentPart;
}

Value MemberParamReader::shown(const mp::MemberParamColumn& c, const Cursor& row) const {
    using R = mp::ReadRule;
    const Value v = stored(row, c.def.name);
    switch (c.read) {
    case R::Stored: return v;
    case R::Trimmed: return Value(trimmedText(v));
    // Anything but "N", null included, reads as "I", so the option group always has a choice;
    // FirstOption likewise falls to "N".
    case R::Criterion: return Value(trimmedText(v) == kNo ? kNo : QStringLiteral("I"));
    case R::FirstOption: return Value(trimmedText(v) == kYes ? kYes : kNo);
    // Text that is not a number gives 0; " 0012 " gives 12.
    case R::Number: return Value(qint64(trimmedText(v).toLongLong()));
    case R::Format: {
        const int n = int(v.toInt());
        // A number that is not among the formats offered shows as no choice, and the Format write
        // rule then falls back on the stored number.
        return statementFormatPosition(m_formats, n) > 0 ? Value(n) : Value();
    }
    // Joined without a separator, because the writer cuts the comment at a fixed length and not at
    // a word.
    case R::Comment: return Value(trimmedText(v) + trimmedText(stored(row, QStringLiteral("ccomentar2"))));
    case R::DatePart: {
        const QDate d = v.toDate();
        return d.isValid() ? Value(d) : Value();
    }
    case R::Message: return m_list.switches().prp_cmensajliq ? Value(v.toString()) : Value(trimmedText(v));
    case R::TempAccount: {
        const QString a = trimmedText(v);
        return Value(a == mp::kLeftoverAccount ? QString() : a);
    }
    case R::MailRoutine: {
        const QString name = mp::mailStatementRoutine(v.toString());
        return name.isEmpty() ? Value() : Value(name);
    }
    case R::KeyFormat: return Value(mp::keyLetterFormat(v.toString()));
    case R::NoControl: return Value();
    }
    return v;
}

MemberParamView MemberParamReader::read(const Cursor& row) const {
    MemberParamView view;
    for (const mp::MemberParamColumn* c : m_list.listed())
        if (c->read != mp::ReadRule::NoControl) view.values.set(c->def.name, shown(*c, row));
    // Taken after the loop because it depends on the format as shown: an unknown format has
    // already become null here.
    view.commentLimit = commentLimit(view.values.value(QStringLiteral("crepestcta")));
    return view;
}

// ---------------------------------------------------------------------------- writing

QString MemberParamWriter::pathStem(const QString& path) {
    const QString p = path.trimmed();
    // Without a separator slash is -1, so "envio.txt" has its dot at 5, above 0, and gives
    // "envio". In "C:\a.b\envio" the dot at 4 lies before the slash at 6 and the path stays whole.
    const qsizetype slash = std::max(p.lastIndexOf(u'/'), p.lastIndexOf(u'\\'));
    const qsizetype dot = p.lastIndexOf(u'.');
    // A dot that opens the last component (".datos") names no extension.
    return dot > slash + 1 ? p.left(dot) : p;
}

QString MemberParamWriter::plainText(const QString& text) {
    QString out = text;
    // Breaks are removed, not replaced by a blank: "a\r\nb" gives "ab".
    out.remove(u'\r').remove(u'\n').remove(u'\'').remove(u'"');
    return out;
}

QString MemberParamWriter::markedLines(const QString& text) {
    QString out = text;
    // The pair "\r\n" goes first; otherwise one Windows line break would give two marks. Each mark
    // is longer than the break it replaces, so the text can grow.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("-S-")).replace(u'\n', QStringLiteral("-S-")).replace(u'\r', QStringLiteral("-S-"));
    return out;
}

Value MemberParamWriter::written(const QString& column, const MemberParamValues& shown, const Cursor& loaded) const {
    using W = mp::WriteRule;
    // Looked up in the schema and not in m_list, so a rule can ask for a column that is not
    // listed; an unknown name gives null.
    const mp::MemberParamColumn* c = mp::column(column);
    if (!c) return {};
    const Value v = shown.value(c->def.name);
    auto control = [&] { return schema::toColumn(c->def, v); };
    // Tests the switch column as it will be saved, by calling written again. A switch column must
    // therefore not depend, directly or through others, on the column it switches.
    auto switchedOn = [&] { return written(c->switchColumn, shown, loaded).toString() == kYes; };
    switch (c->write) {
    case W::Control: return control();
    case W::Trimmed: return schema::toColumn(c->def, Value(trimmedText(v)));
    case W::Empty: return Value(QString());
    // One blank, which the database keeps as the empty text like every trailing blank.
    case W::BlankWhenEmpty: return schema::toColumn(c->def, Value(trimmedText(v).isEmpty() ? QStringLiteral(" ") : trimmedText(v)));
    case W::NullWhenEmpty: return trimmedText(v).isEmpty() ? Value() : Value(trimmedText(v));
    case W::Criterion: return Value(trimmedText(v) == kNo ? kNo : QStringLiteral("I"));
    case W::Format: {
        const int n = int(v.toInt());
        // Null is tested apart because toInt would turn it into format 0.
        if (!v.isNull() && statementFormatPosition(m_formats, n) > 0) return Value(n);
        return schema::toColumn(c->def, stored(loaded, c->def.name));
    }
    case W::CommentFirst: return Value(trimmedText(v).left(mp::kCommentPart));
    case W::CommentSecond: {
        const QString comment = trimmedText(shown.value(QStringLiteral("ccomentari")));
        // Uses the format to be written, so with none chosen the stored format decides. With parts
        // of 250, a comment of 600 characters keeps 0 to 249 in the first column and 250 to 499
        // here; a short format empties this one.
        const bool longComment = written(QStringLiteral("crepestcta"), shown, loaded).toInt() == mp::kLongCommentFormat;
        return schema::toColumn(c->def, Value(longComment ? comment.mid(mp::kCommentPart, mp::kCommentPart) : QString()));
    }
    case W::PathStem: return Value(pathStem(v.toString()));
    case W::TempAccount: {
        const QString a = trimmedText(v);
        return Value(a == mp::kLeftoverAccount ? QString() : a);
    }
    case W::WhenOn: return switchedOn() ? control() : schema::neutralValue(c->def);
    case W::DateWhenOn: {
        const QDate d = v.toDate();
        return switchedOn() && d.isValid() ? Value(d) : Value();
    }
    case W::Message: {
        QString text = v.toString();
        if (m_list.isClient({"0008"})) text = plainText(text);
        // For client 0008 plainText has already removed the breaks, so no mark is added.
        if (m_list.switches().prp_cmensajliq) text = markedLines(text);
        return schema::toColumn(c->def, Value(m_list.messageProcedure() ? text : text.trimmed()));
    }
    case W::Plain: return Value(plainText(v.toString()).trimmed());
    case W::Count: {
        const qint64 n = v.isNull() ? 0 : v.toInt();
        // 120000 is saved as 99999, and null as 0.
        return Value(std::clamp<qint64>(n, -99999, 99999));
    }
    case W::Digits: return Value(QString::number(std::max<qint64>(v.toInt(), 0)));
    case W::MailRoutine: {
        const QString name = mp::mailStatementRoutine(v.toString());
        // An unrecognised name, shown as no choice, is saved as the default routine.
        return Value(name.isEmpty() ? mp::kDefaultMailRoutine : name);
    }
    case W::KeyFormat: return Value(mp::keyLetterFormat(v.toString()));
    }
    return control();
}

bool MemberParamWriter::sameAsStored(const mp::MemberParamColumn& c, const Value& written, const Value& stored) {
    if (written.isNull() || stored.isNull()) {
        // A column that keeps no value tells it from an empty one.
        if (c.def.nullable || c.def.isDate()) return written.isNull() == stored.isNull();
        return GuardedColumns::same(written, stored);
    }
    // Only the day counts; a time of day in the stored value is no change.
    if (c.def.isDate()) return written.toDate() == stored.toDate();
    if (c.write == mp::WriteRule::MailRoutine) return written.toString().compare(stored.toString().trimmed(), Qt::CaseInsensitive) == 0;
    // A number kept as its digits: "" and "0" both say that none is set.
    if (c.write == mp::WriteRule::Digits) return written.toString().trimmed().toLongLong() == stored.toString().trimmed().toLongLong();
    return GuardedColumns::same(written, stored);
}

ColumnValues MemberParamWriter::changed(const Cursor& loaded, const MemberParamValues& shown, bool consecutiveOpen) const {
    ColumnValues out;
    for (const mp::MemberParamColumn* c : m_list.listed()) {
        // Skipped before it is even converted, so a number that moved on in the meantime is not
        // overwritten from a closed box.
        if (c->write == mp::WriteRule::Digits && !consecutiveOpen) continue;
        const Value w = written(c->def.name, shown, loaded);
        if (!sameAsStored(*c, w, stored(loaded, c->def.name))) out.emplace_back(c->def.name, w);
    }
    return out;
}
