/*
 * Turns a layout's JSON into a ReportLayout and answers the page set-up and the columns it needs.
 * fromJson() passes one Reader through the page, font, bands, sub-bands and groups. A fault does
 * not stop the reading: the Reader keeps the first one, carries on with fallback values, and the
 * half-valid layout is dropped at the end. Column names are lowered as they are read, so
 * columnsUsed() can compare them as plain text.
 */
#include "ReportLayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Reads one JSON object of the layout, remembering the first fault found.
class Reader {
public:
    // Empty while no fault has been found; it becomes the message given to the caller.
    QString fault;

    bool ok() const { return fault.isEmpty(); }
    // Later faults are often consequences of the first. A width of -5 is refused as negative and
    // read as 0, which then also trips the missing width test; only the first message is kept.
    void fail(const QString& where, const QString& what) {
        if (fault.isEmpty()) fault = where + QStringLiteral(": ") + what;
    }

    // Refuses keys the format does not know, so a misspelt key is not silently ignored.
    void onlyKeys(const QJsonObject& o, const QString& where, const QStringList& allowed) {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!allowed.contains(it.key()))
                fail(where, QStringLiteral("clave desconocida \"%1\"").arg(it.key()));
    }

    // The fallback serves both an absent key and a refused value, but only the second is a fault.
    // Zero passes, so callers that need a positive number test for it themselves.
    double number(const QJsonObject& o, const QString& key, const QString& where,
                  double fallback = 0) {
        if (!o.contains(key)) return fallback;
        if (!o.value(key).isDouble() || o.value(key).toDouble() < 0) {
            fail(where, QStringLiteral("\"%1\" debe ser un número no negativo").arg(key));
            return fallback;
        }
        return o.value(key).toDouble();
    }

    // An absent key and an empty text give the same answer, so callers find a missing name with
    // isEmpty().
    QString string(const QJsonObject& o, const QString& key, const QString& where) {
        if (!o.contains(key)) return {};
        if (!o.value(key).isString()) {
            fail(where, QStringLiteral("\"%1\" debe ser un texto").arg(key));
            return {};
        }
        return o.value(key).toString();
    }

    ReportField field(const QJsonObject& o, const QString& where) {
        onlyKeys(o, where, {"column", "variable", "text", "sum", "count", "line", "picture", "pictureColumn", "folder",
                            "format", "align", "x", "y", "width", "height", "size", "bold", "wrap", "indent", "indentStep"});
        ReportField f;
        // Each source key present adds one, and the last one read wins in f.source. A field with
        // both "column" and "sum" counts 2, one with neither counts 0, and both are refused below.
        int sources = 0;
        if (o.contains("column")) { f.source = ReportField::Source::Column; f.name = string(o, "column", where); ++sources; }
        if (o.contains("variable")) { f.source = ReportField::Source::Variable; f.name = string(o, "variable", where); ++sources; }
        if (o.contains("text")) { f.source = ReportField::Source::Text; f.name = string(o, "text", where); ++sources; }
        if (o.contains("sum")) { f.source = ReportField::Source::Sum; f.name = string(o, "sum", where); ++sources; }
        // "count" and "line" are flags and carry no name: when false, or not a boolean, they count
        // as absent.
        if (o.value("count").toBool()) { f.source = ReportField::Source::Count; ++sources; }
        if (o.value("line").toBool()) { f.source = ReportField::Source::Line; ++sources; }
        if (o.contains("picture")) { f.source = ReportField::Source::Picture; f.name = string(o, "picture", where); ++sources; }
        if (o.contains("pictureColumn")) {
            f.source = ReportField::Source::Picture;
            f.pictureColumn = string(o, "pictureColumn", where).toLower();
            f.pictureFolder = string(o, "folder", where);
            // The name is filled too so that the empty-name test below covers this kind of picture
            // as well.
            f.name = f.pictureColumn;
            ++sources;
            if (f.pictureFolder.isEmpty()) fail(where, QStringLiteral("\"pictureColumn\" lleva la variable de su carpeta (\"folder\")"));
        }
        if (sources != 1)
            fail(where, QStringLiteral("cada campo lleva exactamente uno de column, variable, text, sum, count, line o picture"));
        // A literal text may be empty, and counts and lines have no name, so those are left out of
        // the test.
        if ((f.source == ReportField::Source::Column || f.source == ReportField::Source::Sum ||
             f.source == ReportField::Source::Variable || f.source == ReportField::Source::Picture) && f.name.isEmpty())
            fail(where, QStringLiteral("falta el nombre de la columna o variable"));
        // Only column names are lowered. Variables keep their case, and a literal text must print
        // as written.
        if (f.source == ReportField::Source::Column || f.source == ReportField::Source::Sum)
            f.name = f.name.toLower();

        static const QHash<QString, ReportField::Format> formats{
            {"amount", ReportField::Format::Amount}, {"integer", ReportField::Format::Integer},
            {"date", ReportField::Format::Date}, {"text", ReportField::Format::Text}};
        if (o.contains("format")) {
            QString s = string(o, "format", where);
            if (!formats.contains(s)) fail(where, QStringLiteral("formato desconocido \"%1\"").arg(s));
            // Natural is what a field gets for an unknown format, and it has no name of its own in
            // the table: writing "natural" is refused.
            f.format = formats.value(s, ReportField::Format::Natural);
        }
        static const QHash<QString, Qt::Alignment> aligns{
            {"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}};
        if (o.contains("align")) {
            QString s = string(o, "align", where);
            if (!aligns.contains(s)) fail(where, QStringLiteral("alineación desconocida \"%1\"").arg(s));
            // Only the horizontal side is chosen here; render() adds the top alignment.
            f.align = aligns.value(s, Qt::AlignLeft);
        }
        f.x = number(o, "x", where);
        f.y = number(o, "y", where);
        f.width = number(o, "width", where);
        // A zero height or size is allowed and has a meaning in render(): the rest of the band,
        // and the layout's own font size.
        f.height = number(o, "height", where);
        f.fontSize = number(o, "size", where);
        f.bold = o.value("bold").toBool();
        f.wrap = o.value("wrap").toBool();
        f.indentColumn = string(o, "indent", where).toLower();
        f.indentStep = number(o, "indentStep", where);
        if (!f.indentColumn.isEmpty() && f.source != ReportField::Source::Column)
            fail(where, QStringLiteral("\"indent\" solo se usa en un campo de columna"));
        // Lines need a width as well, since it is their length.
        if (f.width <= 0) fail(where, QStringLiteral("falta el ancho (\"width\")"));
        return f;
    }

    // Bands are optional: an absent key gives a default band and no fault, while a band that is
    // present must have a positive height.
    ReportBand band(const QJsonObject& parent, const QString& key, const QString& where) {
        ReportBand b;
        if (!parent.contains(key)) return b;
        // The place grows as the reading goes down, so a message can point at
        // "groups[0].header.fields[2]"; at the top level it starts with the band's key.
        QString at = where.isEmpty() ? key : where + u'.' + key;
        if (!parent.value(key).isObject()) {
            fail(at, QStringLiteral("debe ser un objeto"));
            return b;
        }
        QJsonObject o = parent.value(key).toObject();
        onlyKeys(o, at, {"height", "fields"});
        b.height = number(o, "height", at);
        if (b.height <= 0) fail(at, QStringLiteral("falta la altura (\"height\")"));
        // Without "fields" the band is simply blank space of its height. An entry that is not an
        // object reads as an empty one, which field() refuses for having no source.
        const QJsonArray fields = o.value("fields").toArray();
        for (int i = 0; i < fields.size(); ++i)
            b.fields.push_back(field(fields[i].toObject(), at + QStringLiteral(".fields[%1]").arg(i)));
        return b;
    }
};

// Letter case does not matter, so "A4" and "a4" are the same; nullopt for a size that is not in
// the table.
std::optional<QPageSize> pageSizeNamed(const QString& s) {
    static const QHash<QString, QPageSize::PageSizeId> sizes{
        {"letter", QPageSize::Letter}, {"legal", QPageSize::Legal}, {"a4", QPageSize::A4},
        {"a5", QPageSize::A5}, {"executive", QPageSize::Executive}};
    auto it = sizes.constFind(s.toLower());
    if (it == sizes.constEnd()) return std::nullopt;
    return QPageSize(it.value());
}

}  // namespace

std::optional<ReportLayout> ReportLayout::fromJson(const QString& name, const QByteArray& json,
                                                   QString* error) {
    QJsonParseError pe;
    QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    // Valid JSON whose root is an array has no parse error to tell, hence the second message.
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = pe.error != QJsonParseError::NoError
                         ? QStringLiteral("JSON inválido en la posición %1: %2").arg(pe.offset).arg(pe.errorString())
                         : QStringLiteral("el documento debe ser un objeto JSON");
        return std::nullopt;
    }
    const QJsonObject root = doc.object();
    Reader r;
    r.onlyKeys(root, QStringLiteral("formato"),
               {"description", "page", "font", "title", "pageHeader", "groups", "detail",
                "pageFooter", "summary", "subBands"});

    ReportLayout l;
    l.name = name;
    if (root.contains("page")) {
        QJsonObject page = root.value("page").toObject();
        r.onlyKeys(page, "page", {"size", "orientation", "margins"});
        if (page.contains("size")) {
            // A size that is not a text has already recorded its own fault in string(), so the one
            // for an unknown size does not replace it.
            auto size = pageSizeNamed(r.string(page, "size", "page"));
            if (size) l.pageSize = *size;
            else r.fail("page", QStringLiteral("tamaño de página desconocido"));
        }
        QString orientation = r.string(page, "orientation", "page");
        // A missing orientation and "portrait" both leave the layout's default as it is.
        if (orientation == "landscape") l.orientation = QPageLayout::Landscape;
        else if (!orientation.isEmpty() && orientation != "portrait")
            r.fail("page", QStringLiteral("orientación desconocida \"%1\"").arg(orientation));
        if (page.contains("margins")) {
            QJsonObject m = page.value("margins").toObject();
            r.onlyKeys(m, "page.margins", {"left", "top", "right", "bottom"});
            // Once "margins" is given, each side left out is 10 mm; without the key the layout's
            // own defaults stay.
            l.margins = QMarginsF(r.number(m, "left", "page.margins", 10), r.number(m, "top", "page.margins", 10),
                                  r.number(m, "right", "page.margins", 10), r.number(m, "bottom", "page.margins", 10));
        }
    }
    if (root.contains("font")) {
        QJsonObject font = root.value("font").toObject();
        r.onlyKeys(font, "font", {"family", "size", "fixedPitch"});
        l.fontFamily = r.string(font, "family", "font");
        l.fixedPitch = font.value("fixedPitch").toBool();
        // Left out, the size is 9. A zero gets through number(), so it is refused on the next
        // line.
        l.fontSize = r.number(font, "size", "font", 9);
        if (l.fontSize <= 0) r.fail("font", QStringLiteral("el tamaño de letra debe ser positivo"));
    }
    // With several faults, the order of these calls decides which is told, not the order of the
    // keys in the JSON.
    l.title = r.band(root, "title", {});
    l.pageHeader = r.band(root, "pageHeader", {});
    l.detail = r.band(root, "detail", {});
    l.pageFooter = r.band(root, "pageFooter", {});
    l.summary = r.band(root, "summary", {});
    const QJsonArray subBands = root.value("subBands").toArray();
    for (int i = 0; i < subBands.size(); ++i) {
        QString at = QStringLiteral("subBands[%1]").arg(i);
        QJsonObject b = subBands[i].toObject();
        r.onlyKeys(b, at, {"cursor", "header", "detail"});
        ReportSubBand sub;
        // A sub-band must name the cursor its rows come from; its header and detail may each be
        // missing.
        sub.cursor = r.string(b, "cursor", at).toLower();
        if (sub.cursor.isEmpty()) r.fail(at, QStringLiteral("falta el cursor de la lista"));
        sub.header = r.band(b, "header", at);
        sub.detail = r.band(b, "detail", at);
        l.subBands.push_back(sub);
    }
    const QJsonArray groups = root.value("groups").toArray();
    for (int i = 0; i < groups.size(); ++i) {
        QString at = QStringLiteral("groups[%1]").arg(i);
        QJsonObject g = groups[i].toObject();
        r.onlyKeys(g, at, {"column", "header", "footer"});
        ReportGroup group;
        // The column is required even when the group has neither header nor footer.
        group.column = r.string(g, "column", at).toLower();
        if (group.column.isEmpty()) r.fail(at, QStringLiteral("falta la columna del grupo"));
        group.header = r.band(g, "header", at);
        group.footer = r.band(g, "footer", at);
        l.groups.push_back(std::move(group));
    }

    QMarginsF m = l.margins;
    // Measured once size and orientation are final, since fullRect() gives the sheet as turned,
    // before margins. Side margins of 110 mm each need more than 220: an upright letter sheet,
    // 215.9 wide, is refused, and the same sheet on its side, 279.4 wide, passes. Margins that add
    // up to exactly the sheet are refused too, as nothing would be left.
    QSizeF page = l.pageLayout().fullRect(QPageLayout::Millimeter).size();
    if (m.left() + m.right() >= page.width() || m.top() + m.bottom() >= page.height())
        r.fail("page", QStringLiteral("los márgenes no dejan espacio para imprimir"));

    // The one place where a fault ends the reading. A caller gets a layout with no fault recorded
    // or none at all.
    if (!r.ok()) {
        if (error) *error = r.fault;
        return std::nullopt;
    }
    return l;
}

// Margins are in millimetres, like the fields' positions. render() gives this set-up to the
// device, and fromJson() uses it to test the margins.
QPageLayout ReportLayout::pageLayout() const {
    return QPageLayout(pageSize, orientation, margins, QPageLayout::Millimeter);
}

// Lists each column once, in order of first use, so ReportEngine::check() names the first missing
// one in this order.
QStringList ReportLayout::columnsUsed() const {
    QStringList out;
    auto add = [&](const QString& c) { if (!out.contains(c)) out.append(c); };
    auto addBand = [&](const ReportBand& b) {
        for (const auto& f : b.fields)
        {
            // Only columns and sums read a column by the field's name; for a variable or a text
            // the name is something else and would be reported as missing.
            if (f.source == ReportField::Source::Column || f.source == ReportField::Source::Sum) add(f.name);
            if (!f.indentColumn.isEmpty()) add(f.indentColumn);
            // The picture's column is taken from its own member, because a picture field's name
            // may be a variable.
            if (!f.pictureColumn.isEmpty()) add(f.pictureColumn);
        }
    };
    // A group's column is needed even when no field prints it.
    for (const auto& g : groups) {
        add(g.column);
        addBand(g.header);
        addBand(g.footer);
    }
    // Sub-bands stay out: their rows come from the cursors they name, so looking for their columns
    // in the report's cursor would refuse good layouts.
    for (const ReportBand* b : {&title, &pageHeader, &detail, &pageFooter, &summary}) addBand(*b);
    return out;
}
