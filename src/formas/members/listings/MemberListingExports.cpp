/*
 * Turns a finished listing result into files: two kinds of workbook and one plain text with
 * fixed-length marks. Each export fills an ExportOutcome; the workbook ones pass a callback to
 * writeWorkbook, which opens the book, runs the callback and closes it. Cells are matched to
 * statement columns by position, and r.members[row] is the member of result row `row`, so neither
 * list may be reordered alone. The percentage column shows in the sheet when addIndebtedness has
 * run on the result before exportSheet.
 */
#include "MemberListingExports.h"

#include "office/XlsxWorkbook.h"
#include "schema/ServerCatalog.h"
#include "services/PrintFolder.h"
#include "services/SqlErrors.h"
#include "services/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace members::listing {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

struct Heading {
    QString text;
    office::CellFormat format;
};

// The spreadsheet heading and format of each result column.
std::vector<Heading> sheetHeadings(const ListingResult& r, const ListingChoices& ch, const std::vector<ListingBox>& boxes) {
    // Boxes that bring several result columns, with one heading for each in the order of those
    // columns.
    static const QHash<QString, QStringList> kSeveral = {
        {u("Check25"), {u("Provincia"), u("Cantón"), u("Distrito")}},
        {u("Check48"), {u("Fecha Ingreso"), u("Fecha Salida")}},
        {u("Check52"), {u("Fecha Ingreso"), u("Fecha de Última Salida")}},
        {u("checkCondConyu"), {u("Discapacidades"), u("Nombre_Cónyuge"), u("Sexo_Cónyuge"), u("Discapacidades_del_Cónyuge")}},
    };
    static const QSet<QString> kText = {u("Check1"), u("Check2"), u("Check4"), u("Check45"), u("Check39"), u("chkTelOfic"),
                                        u("Check48"), u("Check52"), u("chk_carne"), u("Chk_subsidio"), u("CheckRedes"),
                                        u("CheckCondiPer"), u("chkVehiculo"), u("checkBenefi"), u("checkCondConyu")};
    static const QSet<QString> kDates = {u("Check8"), u("Check9"), u("Check10"), u("Check17"), u("Check20"), u("Check21")};
    std::vector<Heading> out;
    // Counts the columns met so far per box, so the k-th column of a box takes its k-th heading:
    // the two columns of Check48 get "Fecha Ingreso" at k = 0 and "Fecha Salida" at k = 1.
    QHash<QString, int> nth;
    for (const ListingColumn& col : r.statement.columns) {
        Heading h;
        const ListingBox* box = col.box.isEmpty() ? nullptr : findBox(boxes, col.box);
        const int k = nth[col.box]++;
        // A column without a known box shows its own name. Check25 takes the three place headings
        // when its box has three columns; with any other number it falls to the box's single
        // heading.
        if (!box) h.text = col.name;
        else if (kSeveral.contains(col.box) && k < kSeveral[col.box].size() && (col.box != u("Check25") || box->columns.size() == 3))
            h.text = kSeveral[col.box][k];
        else h.text = box->sheetHeading;
        // Amounts keep a numeric format. The date boxes are formatted as centred text, so the
        // spreadsheet does not reinterpret them.
        if (col.box == u("Check26") || col.box == u("Check27")) h.format.numberFormat = office::kAmountFormat;
        else if (kText.contains(col.box)) h.format.numberFormat = office::kTextFormat;
        else if (kDates.contains(col.box)) {
            h.format.numberFormat = office::kTextFormat;
            h.format.align = office::CellFormat::Align::Centre;
        }
        out.push_back(h);
    }
    Q_UNUSED(ch);
    return out;
}

// Writes one sheet into the workbook at out.path through `fill`, then the file: `out`
// written, or with why the workbook could not be created or written.
ExportOutcome writeWorkbook(ExportOutcome out, const std::function<void(office::XlsxWorkbook&)>& fill) {
    office::XlsxWorkbook book(out.path, true);
    // A book that did not open explains itself through refusal(); one that opened but got no sheet
    // has no such text, so a message with the path is built here.
    if (!book.isOpen() || book.addSheet() < 0) {
        out.error = book.isOpen() ? u("No se pudo crear el archivo ") + out.path : book.refusal();
        return out;
    }
    // The callbacks capture their callers' locals by reference; that holds because `fill` runs
    // here, before this function returns.
    fill(book);
    QString why;
    // A write can still fail at closing, so `written` is set after close has succeeded and not
    // before.
    if (!book.close(&why)) {
        out.error = why;
        return out;
    }
    out.written = true;
    return out;
}

}  // namespace

QString checkedPath(const QString& typed, const QString& defaultFolder, const QString& memberPlural, bool flatText,
                    bool* missing) {
    QString text = typed.trimmed();
    // One kind of slash lets a single search find the end of the folder. "C:\datos\lista.v2.xls"
    // splits into "C:/datos/" and "lista.v2.xls".
    text.replace(u'\\', u'/');
    const qsizetype slash = text.lastIndexOf(u'/');
    QString folder = slash >= 0 ? text.left(slash + 1) : QString();
    QString name = slash >= 0 ? text.mid(slash + 1) : text;
    // Drops the last extension, so "lista.v2.xls" leaves "lista.v2". A dot in first place is kept,
    // as cutting there would leave no name.
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot > 0) name = name.left(dot);
    if (missing) *missing = false;
    if (folder.isEmpty()) {
        folder = defaultFolder;
    } else if (!QDir(folder).exists()) {
        // Set for a typed folder that does not exist, not for an omitted one, so the caller can
        // tell the user about the replacement.
        if (missing) *missing = true;
        folder = defaultFolder;
    }
    if (name.trimmed().isEmpty()) name = u("maestro") + memberPlural.trimmed();
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += u'/';
    return folder + name + (flatText ? u(".txt") : u(".xls"));
}

QString defaultExportFolder(Connection& c) {
    Cursor p;
    // A failed query, no row and a blank value all lead to the documents folder below.
    if (c.exec(u("SELECT crutarctem FROM geparamgen"), {}, &p) && !p.isEmpty()) {
        const QString folder = p.value(0, 0).toString().trimmed();
        if (!folder.isEmpty()) return folder;
    }
    // The user's own documents, as the PDF files: the system's temporary folder is shared
    // by every user of the machine, and emptied.
    return printfolder::userDocuments();
}

QString sheetPath(const QString& typed) {
    const QString p = typed.trimmed();
    // Appending one letter is enough: "socios.xls" gives "socios.xlsx", while a path already
    // ending in ".xlsx" does not match and stays as it is.
    return p.endsWith(u(".xls"), Qt::CaseInsensitive) ? p + u("x") : p;
}

ExportOutcome exportSheet(const ListingContext& ctx, const ListingResult& r, const ListingChoices& ch,
                          const SheetTitles& titles) {
    ExportOutcome out;
    out.path = sheetPath(ch.path);
    // The same arguments as in MemberListingQuery::build, so that the box names carried by the
    // result's columns are found again here.
    const std::vector<ListingBox> boxes = listingBoxes(ctx.installation, ctx.switches, ctx.workCentreWord, ch.exportSheet);
    std::vector<Heading> headings = sheetHeadings(r, ch, boxes);
    // The percentage column's own heading.
    const int percent = r.rows.columnIndex(u("nporcenend"));
    return writeWorkbook(out, [&](office::XlsxWorkbook& book) {
        const QString plural = titles.memberPlural.trimmed();
        // Rows 1 to 4 hold the titles, row 5 stays empty, row 6 holds the headings and the data
        // starts at row 7.
        book.writeText(1, 1, titles.company.trimmed(), {.bold = true, .size = 20, .colour = 0x0000FF});
        book.writeText(2, 1, u("Núcleo de ") + plural, {.bold = true});
        book.writeText(3, 1, u("Emisión del Reporte de ") + plural);
        book.writeText(4, 1, ch.heading.trimmed());
        const int columns = int(headings.size());
        for (int i = 0; i < columns; ++i) book.writeText(6, i + 1, headings[size_t(i)].text, {.bold = true});
        // Number of the last heading column in use. The optional columns come in a fixed order,
        // percentage then signature, and the data rows below must advance `at` in that same order.
        int extra = columns;
        if (percent >= 0) book.writeText(6, ++extra, u("% Endeudamiento"), {.bold = true});
        if (ch.signature) book.writeText(6, ++extra, u("Firma"), {.bold = true});
        for (int row = 0; row < r.rows.rowCount(); ++row) {
            const Cursor::Row& values = r.rows.row(row);
            for (int i = 0; i < columns; ++i) {
                const Value& v = values[size_t(i)];
                const office::CellFormat& f = headings[size_t(i)].format;
                // The value decides between number and text, not the box; the heading's format
                // applies to both.
                if (v.isNumeric()) book.writeNumber(7 + row, i + 1, v.toDecimal(), f);
                else book.writeText(7 + row, i + 1, v.toString(), f);
            }
            int at = columns;
            if (percent >= 0) {
                const Value& v = values[size_t(percent)];
                // Null means the percentage could not be read, which must not look like zero. The
                // blank cell still advances `at`, so the signature stays under its heading.
                if (v.isNull()) book.writeBlank(7 + row, ++at);
                else book.writeNumber(7 + row, ++at, v.toDecimal(), {.numberFormat = office::kAmountFormat});
            }
            if (ch.signature) book.writeText(7 + row, ++at, QString(21, u'_'));
        }
        // Leaves two empty rows after the data: with 3 rows the data fills 7 to 9 and the count
        // goes to row 12.
        book.writeText(7 + r.rows.rowCount() + 2, 1,
                       u("Cantidad de ") + plural.toLower() + u(" según el filtro ") + QString::number(r.rows.rowCount()));
        // The lower bound of 1 keeps the range valid when the result has no columns, since the
        // titles still use column 1.
        book.fitColumns(1, std::max(extra, 1));
    });
}

bool addIndebtedness(Connection& c, ListingResult& r, QString* error) {
    // The column is added before the call, so a failure leaves it present and null on each row,
    // which exportSheet writes as blank cells.
    r.rows.addColumn(u("nporcenend"));
    Params ids;
    // A member can stand on several rows; each id is passed once, in the order first met.
    QSet<QString> seen;
    for (const QString& id : r.members)
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.push_back(Value(id));
        }
    Cursor answer;
    QString message;
    if (!ServerCatalog::instance().call(c, u("Fun_ObtenerPorcentajeEndeudamientoAsociado"), ids, &answer, &message)) {
        if (error) *error = message.isEmpty() ? c.lastError() : message;
        return false;
    }
    QHash<QString, Value> percent;
    // Ids are trimmed here because r.members holds trimmed ids and the lookup below needs an exact
    // match.
    for (const Cursor::Row& row : answer.rows()) percent.insert(row[0].toString().trimmed(), row[1]);
    const int col = r.rows.columnIndex(u("nporcenend"));
    for (int row = 0; row < r.rows.rowCount(); ++row) {
        const Value v = percent.value(r.members[row]);
        // After a successful call, a member absent from the answer gets zero, not null; null stays
        // reserved for a failed call.
        r.rows.row(row)[size_t(col)] = v.isNull() ? Value(Decimal()) : Value(v.toDecimal());
    }
    return true;
}

ExportOutcome exportRaffle(Connection& c, const ListingResult& r, const QString& path,
                           const std::function<void(int)>& progress) {
    ExportOutcome out;
    out.path = sheetPath(path);
    Cursor members;
    // Reads the whole current member table in one query and matches in memory, instead of one
    // query per listed row.
    if (!c.exec(u("SELECT cidasociad, cnombreaso, ctelecelul, ccedulasoc, cemailasoc FROM asmaestras"), {}, &members)) {
        out.error = sqlErrorMessage(c);
        return out;
    }
    QHash<QString, int> byId;
    for (int i = 0; i < members.rowCount(); ++i) byId.insert(members.value(i, 0).toString().trimmed(), i);
    return writeWorkbook(out, [&](office::XlsxWorkbook& book) {
        const char* heads[] = {"Id", "Nombre", "Telefono", "Cedula", "Correo", "Sorteo"};
        for (int i = 0; i < 6; ++i) book.writeText(1, i + 1, u(heads[i]), {.bold = true});
        const office::CellFormat text{.numberFormat = office::kTextFormat};
        // Longest text kept for each of the five member columns; the sixth, the draw column, is a
        // number.
        const int widths[] = {20, 50, 10, 20, 50};
        const int n = r.rows.rowCount();
        for (int k = 0; k < n; ++k) {
            // With 3 rows the calls carry 33, 67 and 100.
            if (progress) progress(int(std::lround(double(k + 1) / n * 100)));
            const auto it = byId.constFind(r.members[k]);
            for (int col = 0; col < 5; ++col) {
                // A listed member missing from the current table still gets a row, with five empty
                // cells and the zero, so the row count matches the listing.
                const QString v = it == byId.constEnd() ? QString() : members.value(*it, col).toString().left(widths[col]);
                book.writeText(2 + k, col + 1, v, col == 1 ? office::CellFormat{} : text);
            }
            book.writeNumber(2 + k, 6, 0.0, text);
        }
        book.fitColumns(1, 6);
    });
}

// A 9-character id gives 9 + 18 + 3 = 30 characters. A longer one would lose the end of its mark
// to the cut, so exportFlatText leaves those out beforehand.
QString flatLine(const QString& id, bool conditionOne) {
    return (id.trimmed() + QString(18, u'0') + (conditionOne ? u("100") : u("000"))).left(30);
}

ExportOutcome exportFlatText(Connection& c, const ListingResult& r, const QString& path) {
    ExportOutcome out;
    out.path = path.trimmed();
    Cursor conditions;
    if (!c.exec(u("SELECT m.cidasociad, l.ccondlabor FROM asmaestras m JOIN ascondlabo l ON l.ccondlabor = m.ccondlabor"), {},
                &conditions)) {
        out.error = sqlErrorMessage(c);
        return out;
    }
    QHash<QString, QString> condition;
    // Members whose condition code is not in ascondlabo fall out of the join, find no entry here
    // and are marked "000".
    for (const Cursor::Row& row : conditions.rows()) condition.insert(row[0].toString().trimmed(), row[1].toString().trimmed());
    QByteArray bytes;
    QStringList refused;
    const int id = r.rows.columnIndex(u("Identificación"));
    for (int row = 0; row < r.rows.rowCount(); ++row) {
        // The id written is the one shown in the listing when it has that column, otherwise the
        // member id. The condition is still looked up by member id.
        const QString listed = (id >= 0 ? r.rows.value(row, id).toString() : r.members[row]).trimmed();
        // 21 is the eighteen zeros plus the three-digit mark, so 9 characters fit and 10 are
        // refused.
        if (listed.size() + 21 > 30) {
            refused << listed;
            continue;
        }
        bytes += flatLine(listed, condition.value(r.members[row]) == u("01")).toLatin1() + "\r\n";
    }
    if (!WholeFile::save(out.path, bytes, &out.error)) return out;
    out.written = true;
    // Refused ids do not undo the export: `written` stays true and the warning names them.
    if (!refused.isEmpty())
        out.warning = u("No se incluyeron en el archivo plano, porque su identificación no deja lugar a la marca completa: ")
                      + refused.join(u(", "));
    return out;
}

}  // namespace members::listing
