/*
 * Lays out the rows of the bank book in one worksheet: a heading, a block per type and
 * description, and a summary placed below the last block. writeWorkbook goes through the cursor
 * once to collect the groups and the sums by type, then once more for each group to write its
 * lines. A running row number links the parts, so the summary's position depends on how many lines
 * came before it. The heading's date kind has to be the one the rows were read with, because it
 * names the date column looked up in them.
 */
#include "BankBookWorkbook.h"

#include "db/Cursor.h"
#include "office/XlsxWorkbook.h"
#include "services/BankDayStartBalance.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <set>
#include <utility>

namespace bankbook {

namespace {

using office::CellFormat;

// Columns count from 1, which is why the heading array is indexed with col - A.
enum Column { A = 1, B, C, D, E, F, G, H };

const CellFormat kBold{.bold = true};
const CellFormat kAmount{.numberFormat = office::kAmountFormat};
const CellFormat kBoldAmount{.bold = true, .numberFormat = office::kAmountFormat};
const CellFormat kText{.numberFormat = office::kTextFormat};
const CellFormat kHeading{.bold = true, .align = CellFormat::Align::Centre, .middle = true};

QString day(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The summary's lines of type sums, in their order.
struct SumLine {
    const char* label;
    const char* type;
};
// ORD and ORA have no line here. The ten lines fill s + 2 to s + 11 of the summary, and the
// movement balance sits at the fixed row s + 13, so a longer table needs those later offsets moved
// as well.
const SumLine kSumLines[] = {
    {"Cheques:", "CKS"},       {"Depósitos:", "DEP"},     {"Nota Crédito:", "NCR"},  {"Nota Débito:", "NDB"},
    {"Ck Anulado:", "CKA"},    {"Dpto anulado:", "DPA"},  {"NC Anulado:", "NCA"},    {"ND Anulado:", "NDA"},
    {"NC Inversión:", "NCI"},  {"ND Inversión:", "NDI"},
};

// Column B of a line: the request's kind, a blank, and "*" for an annulled document.
QString marks(const Cursor& rows, int r) {
    // An annulled cheque request gives "CKS *", another annulled document " *", and a plain
    // document a single blank.
    QString kind;
    if (rows.value(r, QStringLiteral("ctipodocum")).toString().trimmed() == u"ORD")
        kind = rows.value(r, QStringLiteral("ctiposolic")).toString().trimmed() == u"C" ? QStringLiteral("CKS") : QStringLiteral("Trans/ND");
    const bool annulled = rows.value(r, QStringLiteral("cstatusmov")).toString().trimmed() == u"U";
    return kind + u' ' + (annulled ? QStringLiteral("*") : QString());
}

void writeHeading(office::XlsxWorkbook& book, const WorkbookHeading& h) {
    book.writeText(1, A, h.company, {.bold = true, .size = 15, .colour = 0x0000FF});
    book.writeText(2, A, QStringLiteral("Núcleo Bancario"), {.bold = true, .size = 13});
    book.writeText(2, F, QStringLiteral("Preparado Por: ") + h.user);
    book.writeText(3, A, QStringLiteral("Libros Bancarios "));
    book.writeText(3, F, QStringLiteral("Fecha: ") + day(h.workingDay));
    book.writeText(4, A, QStringLiteral("Desde el ") + day(h.from) + u' ');
    book.writeText(4, B, QStringLiteral("Hasta el ") + day(h.to));
    book.writeText(4, F, QStringLiteral("Cta.Bancaria #: ") + h.account + QStringLiteral(" - ") + h.bankName, kBold);
    const QString headings[] = {QStringLiteral("Fecha de ") + QString::fromUtf8(dateKind(h.dateKind).text), QStringLiteral(" "),
                                QStringLiteral("Documento"), QStringLiteral("No.Transferencia"), QStringLiteral("Monto Total"),
                                QStringLiteral("Ref. Anulación")};
    // Headings stand in row 6 and the groups start at row 7. G and H are written apart because
    // their formats differ from the rest.
    for (int col = A; col <= F; ++col) book.writeText(6, col, headings[col - A], kHeading);
    book.writeText(6, G, QStringLiteral("Nombre Beneficiario"));
    book.writeText(6, H, QStringLiteral("Detalle"), kBold);
}

void writeLine(office::XlsxWorkbook& book, int row, const Cursor& rows, int r, const QString& dateColumn) {
    book.writeDate(row, A, rows.value(r, dateColumn).toDateTime().date(), {.numberFormat = office::kDateFormat});
    book.writeText(row, B, marks(rows, r));
    book.writeText(row, C, QString::number(rows.value(r, QStringLiteral("nnumdocume")).toInt()), kText);
    book.writeText(row, D, rows.value(r, QStringLiteral("cnumtranfe")).toString().trimmed(), kText);
    book.writeNumber(row, E, rows.value(r, QStringLiteral("nmontomovi")).toDecimal(), kAmount);
    if (rows.value(r, QStringLiteral("cstatusmov")).toString().trimmed() == u"U")
        book.writeText(row, F, QStringLiteral("Por: (") + QString::number(rows.value(r, QStringLiteral("nnumdocanu")).toInt()) + u')');
    book.writeText(row, G, rows.value(r, QStringLiteral("cbenefbanc")).toString().trimmed());
    // The two description columns are trimmed and joined with nothing between them.
    book.writeText(row, H, rows.value(r, QStringLiteral("cdescripc1")).toString().trimmed() +
                               rows.value(r, QStringLiteral("cdescripc2")).toString().trimmed());
}

}  // namespace

QString workbookBase(const QString& typed) {
    const QFileInfo info(typed.trimmed());
    // completeBaseName drops what follows the last dot: "/tmp/libro.v2.xlsx" gives
    // "/tmp/libro.v2", but "/tmp/libro.v2" gives "/tmp/libro". A bare name gets the folder ".".
    return QDir(info.path()).filePath(info.completeBaseName());
}

QString workbookFile(const QString& base) { return base + QStringLiteral(".xlsx"); }

bool writeWorkbook(const QString& file, const Cursor& rows, const WorkbookHeading& h, QString* error) {
    office::XlsxWorkbook book(file);
    if (book.addSheet() < 0) {
        // When close() fails as well, its own reason is kept; the fixed text is set only after a
        // successful close and a non-null error.
        if (book.close(error) && error) *error = QStringLiteral("no se pudo crear la hoja");
        return false;
    }
    writeHeading(book, h);

    const QString dateColumn = QString::fromLatin1(dateKind(h.dateKind).dateColumn);
    // The set sorts the blocks by type and then description. Batch rows share type NDB with
    // ordinary debit notes but differ in description, so they form a block of their own, while
    // sums adds both under NDB.
    std::set<std::pair<QString, QString>> groups;
    std::map<QString, Decimal> sums;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString type = rows.value(r, QStringLiteral("ctipodocum")).toString().trimmed();
        if (type.isEmpty()) continue;
        groups.insert({type, rows.value(r, QStringLiteral("cdestipdoc")).toString().trimmed()});
        sums[type] += rows.value(r, QStringLiteral("nmontomovi")).toDecimal();
    }
    int row = 7;
    for (const auto& [type, description] : groups) {
        book.writeText(row++, A, description, kBold);
        // With the title in row 7, first is 8. Three lines fill rows 8 to 10 and leave row at 11,
        // so the count is 11 - 8 = 3 and the formula is SUM(E8:E10), which stops short of the
        // total's own row. A group comes from at least one row, so the range is never empty.
        const int first = row;
        Decimal total;
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.value(r, QStringLiteral("ctipodocum")).toString().trimmed() != type ||
                rows.value(r, QStringLiteral("cdestipdoc")).toString().trimmed() != description)
                continue;
            writeLine(book, row++, rows, r, dateColumn);
            total += rows.value(r, QStringLiteral("nmontomovi")).toDecimal();
        }
        book.writeText(row, A, QStringLiteral("Total Registros: ") + QString::number(row - first), kBold);
        book.writeText(row, C, QStringLiteral("Total: "), kBold);
        book.writeFormula(row, E, QStringLiteral("=SUM(E%1:E%2)").arg(first).arg(row - 1), total, kBoldAmount);
        ++row;
    }

    // The summary, after two empty rows. The movement balance moves each type the way
    // it moved the book balance (the opposite of undoing it).
    const int s = row + 2;
    // Each row of the book repeats the opening balance, so the first one is enough; an empty
    // cursor counts as zero.
    const Decimal opening = rows.isEmpty() ? Decimal() : rows.value(0, QStringLiteral("nsaldomovi")).toDecimal();
    Decimal movement;
    // The sums of types without a summary line take part too. If dayStartSign gives -1 for a type
    // that adds up to 100.00, the movement rises by 100.00.
    for (const auto& [type, sum] : sums) movement -= sum * Decimal(bankbalance::dayStartSign(type));
    book.writeText(s, A, QStringLiteral("Saldo al ") + day(h.from), kBold);
    book.writeNumber(s, B, opening, kBoldAmount);
    int line = s + 2;
    for (const SumLine& l : kSumLines) {
        book.writeText(line, A, QString::fromUtf8(l.label), kBold);
        // Indexing the map creates a zero for a type that had no rows, so its line still prints.
        book.writeNumber(line++, B, sums[QString::fromLatin1(l.type)], kAmount);
    }
    book.writeText(s + 13, A, QStringLiteral("Balance Movimientos:"), kBold);
    book.writeNumber(s + 13, B, movement, kBoldAmount);
    book.writeText(s + 15, A, QStringLiteral("Saldo al ") + day(h.to), kBold);
    // The closing balance is calculated from the listed rows, not read from the account, so it
    // follows whatever the selection left in or out.
    book.writeNumber(s + 15, B, opening + movement, kBoldAmount);
    // H, the detail column, is left out of the width fitting.
    book.fitColumns(A, G);
    return book.close(error);
}

}  // namespace bankbook
