/*
 * Turns the rows of a cursor into a bordered .xlsx sheet and opens it on the desktop.
 * send_to_excel() creates the temporary file, takes company and user from the global state and
 * reports failures to the user; writeGridExport() does the writing and shows no messages. Fields
 * and headings arrive as "|" lists that met_str_to_arr() splits, and they are matched by position
 * alone: the first heading stands over the first field. Both lists therefore need the same order.
 */
#include "GridExport.h"

#include "office/WorkbookOpener.h"
#include "office/XlsxWorkbook.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QDir>
#include <QTemporaryFile>

namespace plans {

namespace {

constexpr int kFirstColumn = 3;   // C
constexpr int kLastTitleColumn = 11;   // K
constexpr int kHeadingRow = 8;
constexpr int kFirstDataRow = 10;
constexpr int kBlack = 0x000000;
constexpr int kYellow = 0xFFFF00;

// Whether a column holds texts: any of its values is a text, or none is a number or a date.
bool textColumn(const Cursor& rows, int col) {
    // Becomes true at the first value that is neither null nor a text. A column of null, 5, null
    // is thus not a text column, while one with nothing but nulls, or with no rows, is. An empty
    // text still counts as a text.
    bool typed = false;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Value& v = rows.row(r)[size_t(col)];
        if (v.isNull()) continue;
        if (v.isText()) return true;
        typed = true;
    }
    return !typed;
}

}  // namespace

// The number of pieces is fixed before the loop, so the last pass finds no delimiter and takes
// what is left. "a||b" gives "a", "" and "b": the empty piece stays, which keeps later fields
// under their headings.
QStringList met_str_to_arr(const QString& text, const QString& delimiter) {
    QStringList pieces;
    // An empty delimiter would match at position 0 on every pass and yield nothing but empty
    // pieces.
    if (delimiter.isEmpty()) return {text};
    QString rest = text;
    const int count = int(text.count(delimiter, Qt::CaseInsensitive)) + 1;
    for (int i = 0; i < count; ++i) {
        const int at = int(rest.indexOf(delimiter, 0, Qt::CaseInsensitive));
        if (at >= 0) {
            pieces << rest.left(at);
            rest = rest.mid(at + delimiter.size());
        } else {
            pieces << rest;
            rest.clear();
        }
    }
    return pieces;
}

bool writeGridExport(const QString& path, const Cursor& rows, const QString& fields, const QString& headings,
                     const GridExportTitle& title, QString* error) {
    const QStringList heads = met_str_to_arr(headings, QStringLiteral("|"));
    QStringList names = met_str_to_arr(fields, QStringLiteral("|"));
    // Blanks around a name, as in "dfecharevi | ntasaante", would otherwise become part of the
    // name looked up in the cursor.
    for (QString& n : names) n = n.trimmed();

    office::XlsxWorkbook book(path);
    if (!book.isOpen() || book.addSheet() < 0) {
        book.close(error);
        return false;
    }
    const office::CellFormat bold{.bold = true, .align = office::CellFormat::Align::Centre};
    book.merge(3, kFirstColumn, 3, kLastTitleColumn, QStringLiteral("Compañia: ") + title.company, bold);
    book.merge(4, kFirstColumn, 4, kLastTitleColumn, title.title, bold);
    book.merge(5, kFirstColumn, 5, kLastTitleColumn, QString(), bold);
    book.merge(6, kFirstColumn, 6, kLastTitleColumn, QStringLiteral("Preparado por: ") + title.preparedBy, bold);

    office::CellFormat heading{.bold = true};
    heading.border = true;
    heading.borderColour = kBlack;
    heading.fill = kYellow;
    for (int i = 0; i < heads.size(); ++i) book.writeText(kHeadingRow, kFirstColumn + i, heads[i].trimmed(), heading);

    office::CellFormat cell;
    cell.border = true;
    cell.borderColour = kBlack;
    office::CellFormat dateCell = cell;
    dateCell.numberFormat = office::kDateFormat;
    for (int f = 0; f < names.size(); ++f) {
        // A name the cursor does not have gives a negative index. Its column is still written, as
        // bordered blanks, so the fields after it keep their places.
        const int col = rows.columnIndex(names[f]);
        // Decided once per column from all its rows, because the way an empty value is written
        // depends on its neighbours.
        const bool text = col < 0 || textColumn(rows, col);
        for (int r = 0; r < rows.rowCount(); ++r) {
            const int row = kFirstDataRow + r;
            const int at = kFirstColumn + f;
            const Value v = col < 0 ? Value() : rows.row(r)[size_t(col)];
            // With 5, null, 7 in a column the null is written as 0; with "A", null, "B" it is a
            // blank cell. A text of blanks only is always a blank cell, since its presence makes
            // the column one of texts.
            if (v.isNull() || (v.isText() && v.toString().trimmed().isEmpty())) {
                if (text) book.writeBlank(row, at, cell);
                else book.writeNumber(row, at, 0.0, cell);
            } else if (v.isText()) {
                book.writeText(row, at, v.toString().trimmed(), cell);
            } else if (v.isDate()) {
                book.writeDate(row, at, v.toDate(), dateCell);
            } else {
                book.writeNumber(row, at, v.toDecimal(), cell);
            }
        }
    }
    // Counts from the headings: three of them fit columns 3 to 5.
    if (!heads.isEmpty()) book.fitColumns(kFirstColumn, kFirstColumn + int(heads.size()) - 1);
    return book.close(error);
}

bool send_to_excel(const Cursor& rows, const QString& fields, const QString& headings, const QString& /*fileName*/,
                   const QString& title) {
    const QString kSystem = QStringLiteral("Mensaje del sistema");
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("velnor_hoja_XXXXXX.xlsx")));
    // The desktop application reads the file after this function has returned, so it must not be
    // deleted when `file` goes out of scope.
    file.setAutoRemove(false);
    if (!file.open()) {
        Dialogs::current().message(QStringLiteral("No se puede crear la hoja de excel, por favor verifique\n") + file.errorString(),
                                   kSystem, Dialogs::Icon::Stop);
        return false;
    }
    const QString path = file.fileName();
    // Opening it was only needed to create the file under a unique name; the workbook writer then
    // works on the path itself.
    file.close();
    const GlobalState& g = globals();
    QString why;
    if (!writeGridExport(path, rows, fields, headings, {g.vpbc_nomempresa.trimmed(), title, g.vpbc_nomusuario.trimmed()}, &why)) {
        // Automatic removal is off, so a file that was not completed has to be deleted here.
        QFile::remove(path);
        Dialogs::current().message(QStringLiteral("No se puede crear la hoja de excel, por favor verifique\n") + why, kSystem,
                                   Dialogs::Icon::Stop);
        return false;
    }
    // The workbook is complete at this point, so it is kept and the message gives its path for
    // opening it by hand.
    if (!office::openWorkbook(path)) {
        Dialogs::current().message(QStringLiteral("El libro se escribió en ") + path
                                       + QStringLiteral(", pero no hay una aplicación de hojas de cálculo que lo abra."),
                                   kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace plans
