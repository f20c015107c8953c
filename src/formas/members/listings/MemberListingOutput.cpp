/*
 * Finishes a listing result after its query and lays it out as lines of text for printing.
 * completeRows finds the columns to fill by box name, reads each outside source once into a map
 * keyed by trimmed member id, and writes the values over the rows; r.members and r.zones must
 * therefore stay parallel to r.rows. buildLines then reads the completed rows, so it has to run
 * after completeRows for those values to be printed. Both use the column widths kept in the
 * statement to cut the texts.
 */
#include "MemberListingOutput.h"

#include "clases/print/ColumnListing.h"
#include "schema/ServerCatalog.h"

#include <QHash>

namespace members::listing {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// Index of the nth column (from 0) that a box brought, or -1. `seen` advances on matching columns
// alone, so other boxes in between do not matter: nth = 2 for checkCondConyu is its third column.
int columnOf(const ListingResult& r, const QString& box, int nth = 0) {
    int seen = 0;
    for (size_t i = 0; i < r.statement.columns.size(); ++i)
        if (r.statement.columns[i].box == box && seen++ == nth) return int(i);
    return -1;
}

// Overwrites the column on each row: members without an entry get an empty text, so an empty map
// clears the column. A column of -1 is ignored, which lets callers pass columnOf's answer
// unchecked.
void setAll(ListingResult& r, int col, const QHash<QString, QString>& byMember) {
    if (col < 0) return;
    const int width = r.statement.columns[size_t(col)].width;
    for (int row = 0; row < r.rows.rowCount(); ++row) {
        const auto it = byMember.constFind(r.members[row]);
        r.rows.row(row)[size_t(col)] = Value(it == byMember.constEnd() ? QString() : it->left(width));
    }
}

// Keeps the order in which the ids first appear, so that a repeated member is sent to the server
// once.
QStringList distinctMembers(const ListingResult& r) {
    QStringList ids;
    QSet<QString> seen;
    for (const QString& id : r.members)
        if (!seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    return ids;
}

// The non-empty values of `column` per member, trimmed, joined by commas, in row order.
QHash<QString, QString> joinedPerMember(const Cursor& rows, const QString& column) {
    QHash<QString, QString> out;
    const int id = rows.columnIndex(u("cidasociad")), at = rows.columnIndex(column);
    // Without either column nothing can be matched; the empty map makes setAll clear the target
    // column.
    if (id < 0 || at < 0) return out;
    for (const Cursor::Row& row : rows.rows()) {
        const QString v = row[size_t(at)].toString().trimmed();
        if (v.isEmpty()) continue;
        // The reference creates the member's entry on first use. Values "Ana", "" and "Luis" on
        // three rows give "Ana,Luis", as empty ones are skipped above.
        QString& joined = out[row[size_t(id)].toString().trimmed()];
        joined += (joined.isEmpty() ? QString() : u(",")) + v;
    }
    return out;
}

void zoneTexts(Connection& c, const Installation& in, ListingResult& r) {
    Cursor zones;
    // When the read fails, the zone columns keep what the query put there.
    if (!c.exec(u("SELECT codigo, detalle FROM geografia"), {}, &zones)) return;
    QHash<QString, QString> detail;
    for (const Cursor::Row& z : zones.rows()) detail.insert(z[0].toString().trimmed(), z[1].toString());
    // These two clients show the levels in up to three separate columns; the rest get one joined
    // text further down.
    if (in.isClient({"0114", "0317"})) {
        const int cols[] = {columnOf(r, u("Check25"), 0), columnOf(r, u("Check25"), 1), columnOf(r, u("Check25"), 2)};
        for (int row = 0; row < r.rows.rowCount(); ++row) {
            const QString zone = r.zones[row];
            if (zone.size() <= 4) continue;
            // Zone codes are nested: the first 7 characters name the first level, 10 the second
            // and all 13 the third, so each prefix is itself a key in geografia.
            const int lengths[] = {7, 10, 13};
            for (int k = 0; k < 3; ++k) {
                if (cols[k] < 0 || zone.size() < lengths[k]) continue;
                const auto it = detail.constFind(zone.left(lengths[k]));
                // Skips the first four characters of the description and keeps at most fifteen of
                // what follows.
                const QString name = it == detail.constEnd() ? QString() : it->mid(4, 20).left(15);
                r.rows.row(row)[size_t(cols[k])] = Value(name);
            }
        }
        return;
    }
    const int col = columnOf(r, u("Check25"));
    if (col < 0) return;
    // Client 0444 joins the levels it has with blanks. The others keep an empty place for a
    // missing level, so a 10-character zone gives "A,B," for them and "A B" for 0444.
    const bool c0444 = in.isClient({"0444"});
    for (int row = 0; row < r.rows.rowCount(); ++row) {
        const QString zone = r.zones[row];
        const auto text = [&](const QString& code) {
            const auto it = detail.constFind(code);
            return it == detail.constEnd() ? QString() : it->mid(3).trimmed();
        };
        // A level whose code is longer than the member's zone code is not looked up (its
        // first characters would name the level above again).
        QStringList parts{zone.size() >= 7 ? text(zone.left(7)) : QString()};
        if (!c0444 || zone.size() >= 10) parts << (zone.size() >= 10 ? text(zone.left(10)) : QString());
        if (!c0444 || zone.size() == 13) parts << (zone.size() >= 13 ? text(zone) : QString());
        // Also drops levels whose code was not found, which would otherwise leave double blanks.
        if (c0444) parts.removeAll(QString());
        r.rows.row(row)[size_t(col)] = Value(parts.join(c0444 ? u(" ") : u(",")).trimmed().left(70));
    }
}

}  // namespace

void completeRows(Connection& c, const ListingContext& ctx, const ListingChoices& ch, ListingResult& r,
                  const std::function<void(const QString&)>& notice) {
    const auto say = [&](const char* text) {
        if (notice) notice(u(text));
    };
    // Asks whether the result has a column of that box, not whether the user ticked it, so a box
    // that brought no column costs no read.
    const auto ticked = [&](const char* box) { return columnOf(r, QString::fromLatin1(box)) >= 0; };
    const Installation& in = ctx.installation;
    if (ticked("Check25") && in.isClient({"0114", "0317", "0010", "0009", "0444"})) zoneTexts(c, in, r);
    if (ticked("Check40")) {
        Cursor cards;
        QHash<QString, QString> card;
        // A member with several cards ends up with the last one read, since insert replaces the
        // earlier entry.
        if (c.exec(u("SELECT DISTINCT cnumtarjet, cidasociad FROM dededucaso WHERE cnumtarjet <> '' ORDER BY cidasociad"), {}, &cards))
            for (const Cursor::Row& k : cards.rows()) card.insert(k[1].toString().trimmed(), k[0].toString().trimmed());
        setAll(r, columnOf(r, u("Check40")), card);
    }
    if (ctx.switches.additionalInfo && (ticked("CheckRedes") || ticked("CheckCondiPer"))) {
        say("Consultando información de redes sociales...");
        Cursor info;
        QHash<QString, QString> networks, condition;
        if (c.exec(u("SELECT cidasociad, credsocia1, credsocia2, ccondipers FROM asmaesinfo ORDER BY cidasociad"), {}, &info))
            for (const Cursor::Row& k : info.rows()) {
                const QString id = k[0].toString().trimmed();
                QStringList texts;
                for (int i : {1, 2})
                    if (!k[size_t(i)].toString().trimmed().isEmpty()) texts << k[size_t(i)].toString().trimmed();
                QString& n = networks[id];
                // Both network fields of a row, and those of further rows of the same member,
                // gather in one comma-separated text; the condition below keeps the last row's
                // value.
                if (!texts.isEmpty()) n += (n.isEmpty() ? QString() : u(",")) + texts.join(u(","));
                condition.insert(id, k[3].toString().trimmed());
            }
        setAll(r, columnOf(r, u("CheckRedes")), networks);
        setAll(r, columnOf(r, u("CheckCondiPer")), condition);
    }
    if (ctx.switches.additionalInfo && ticked("chkVehiculo")) {
        say("Consultando si los asociados cuentan con vehículo...");
        Cursor own;
        QHash<QString, QString> vehicle;
        // Anything but "S" counts as "NO". A listed member who is not in asmaestras gets an empty
        // text instead.
        if (c.exec(u("SELECT cidasociad, cvehicuaso FROM asmaestras"), {}, &own))
            for (const Cursor::Row& k : own.rows())
                vehicle.insert(k[0].toString().trimmed(), k[1].toString().trimmed() == u("S") ? u("SI") : u("NO"));
        setAll(r, columnOf(r, u("chkVehiculo")), vehicle);
    }
    // One parameter list serves both server calls below, so it is built when either box is
    // present.
    Params listed;
    if (ticked("checkBenefi") || ticked("checkCondConyu"))
        for (const QString& id : distinctMembers(r)) listed.push_back(Value(id));
    if (ctx.switches.beneficiaries && ticked("checkBenefi")) {
        say("Consultando los beneficiarios...");
        Cursor names;
        // The column is touched when the call succeeds; on failure it keeps its blanks.
        if (ServerCatalog::instance().call(c, u("USP_SEL_ASO_ConsultaBeneficiAso_Filter"), listed, &names))
            setAll(r, columnOf(r, u("checkBenefi")), joinedPerMember(names, u("cnombrfabe")));
    }
    if (ctx.switches.otherBeneficiary && ticked("checkCondConyu")) {
        say("Consultando información discapacidades e información de cónyuges...");
        Cursor family;
        if (ServerCatalog::instance().call(c, u("USP_SEL_ASO_ConsultaInfoAdicionalAso_Filter"), listed, &family)) {
            // The order must follow the box's four columns, because `k` picks both the source
            // field and the target column; the spreadsheet headings of the same box count on that
            // order too.
            const char* sources[] = {"ccondipers", "cnombconyu", "csexoconyu", "ccondconyu"};
            for (int k = 0; k < 4; ++k)
                setAll(r, columnOf(r, u("checkCondConyu"), k), joinedPerMember(family, QString::fromLatin1(sources[k])));
        }
    }
    // The name without leading blanks; the empty date text in the two date columns.
    for (size_t i = 0; i < r.statement.columns.size(); ++i) {
        const ListingColumn& col = r.statement.columns[i];
        const QString upper = col.name.toUpper();
        const bool dated = upper == u("FECWSALIDA") || upper == u("INGWINSTW");
        if (col.box != u("Check2") && !dated) continue;
        for (int row = 0; row < r.rows.rowCount(); ++row) {
            Value& v = r.rows.row(row)[i];
            QString t = v.toString();
            if (dated) {
                // The empty date has the ten characters of a printed dd/mm/yyyy, so it fills the
                // same space.
                if (t.isEmpty()) v = Value(u("  /  /    "));
                // Dated columns end here, which keeps the leading blanks of the empty date from
                // being stripped below.
                continue;
            }
            qsizetype k = 0;
            while (k < t.size() && t.at(k) == u' ') ++k;
            if (k > 0) v = Value(t.mid(k));
        }
    }
    // An empty text closes the series, so the last wait message does not stay on screen.
    if (notice) notice(QString());
    Q_UNUSED(ch);
}

// Characters are replaced one for one here, never removed; buildLines pads the heading by the
// length of the raw name.
QString printedName(const QString& name) {
    QString t = name;
    for (QChar& ch : t)
        if (!ch.isLetterOrNumber() && ch != u' ' && ch != u'.' && ch != u'_') ch = u' ';
    return ::listing::headingText(t);
}

// Null prints as zero. Short numbers are aligned right, so 1234.5 with 2 decimals takes 8
// characters and gets 6 blanks in front; a number wider than the mask is printed whole, not cut.
QString masked(const Value& v, int decimals) {
    const Decimal d = v.isNull() ? Decimal() : v.toDecimal();
    const QString t = d.toGroupedString(decimals);
    const int width = decimals > 0 ? 14 : 11;
    return t.size() >= width ? t : QString(width - t.size(), u' ') + t;
}

ListingLines buildLines(const ListingResult& r, const ListingChoices& ch) {
    ListingLines out;
    const auto& cols = r.statement.columns;
    std::vector<int> kind(cols.size(), 0);   // 0 text, 2 amount mask, 1 whole mask
    for (size_t i = 0; i < cols.size(); ++i) {
        const QString upper = cols[i].name.toUpper();
        if (upper == u("SALARIO_BRUTO") || upper == u("SALARIO_NETO") || upper == u("CANT_HIJOS")) kind[i] = 2;
        else if (upper == u("MESES_AFIL")) kind[i] = 1;
        const QString shown = printedName(cols[i].name);
        if (kind[i] != 0) out.heading += shown + u(" ");
        else if (cols[i].name.size() > cols[i].width) out.heading += shown + u(" ");
        else out.heading += shown + QString(cols[i].width - cols[i].name.size() + 1, u' ');
    }
    // Taken before " FIRMA" is added, so the fallback title lists the columns without the
    // signature.
    out.title = ch.heading.trimmed().isEmpty() ? u("REPORTE DE: ") + out.heading : ch.heading.trimmed();
    out.signature = ch.signature;
    if (ch.signature) out.heading += u(" FIRMA");
    out.lines.reserve(r.rows.rowCount());
    // An estimate to reserve memory once per line: 16 for the signature (a blank and 15
    // underscores), 16 for a masked amount with its two blanks, width plus one for a text.
    qsizetype longest = 16;
    for (size_t i = 0; i < cols.size(); ++i) longest += kind[i] != 0 ? 16 : cols[i].width + 1;
    for (int row = 0; row < r.rows.rowCount(); ++row) {
        QString line;
        line.reserve(longest);
        const Cursor::Row& values = r.rows.row(row);
        // Runs over the statement's columns, so an nporcenend column added to the rows is not
        // printed.
        for (size_t i = 0; i < cols.size(); ++i) {
            if (kind[i] != 0) {
                line += masked(values[i], kind[i] == 2 ? 2 : 0);
                line += u("  ");
                continue;
            }
            const QStringView text = values[i].textView();
            // Reads the text in place where the value holds one and converts it otherwise. `other`
            // must outlive `v`, which may be a view into it.
            const QString other = text.isNull() && !values[i].isNull() ? values[i].toString() : QString();
            const QStringView v = (other.isNull() ? text : QStringView(other)).left(cols[i].width);
            line += v;
            // Pads to the column width plus one separating blank; a text already cut to the full
            // width gets just that blank.
            line.resize(line.size() + cols[i].width - v.size() + 1, u' ');
        }
        if (ch.signature) {
            line += u' ';
            line.resize(line.size() + 15, u'_');
        }
        out.lines << line;
    }
    return out;
}

QString layoutFor(const Installation& in, int lineWidth) {
    return in.isClient({"0478"}) || lineWidth <= 99 ? u("asremaestr") : u("asremaest2");
}

}  // namespace members::listing
