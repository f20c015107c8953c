/*
 * Draws the rows of the analytic ledger as spreadsheet pages: nine layouts into a workbook, and
 * met_cformatoo2 into a flat ODS sheet. Every workbook layout but met_cformato6 hands its steps to
 * eachRow, which watches for the change of account, while an OpenAccount holds the account's
 * starting values and gathers the totals for its summary. An account's rows therefore have to
 * arrive together: a code that comes back later would open a second block. The row counter is
 * shared by reference between a layout, its steps and eachRow, and names the last sheet row used.
 */
#include "AnalyticLedgerSheets.h"

#include "LedgerBalances.h"
#include "PeriodFacts.h"
#include "db/Connection.h"
#include "office/FlatOdsSheet.h"
#include "office/XlsxWorkbook.h"
#include "services/Dialogs.h"

#include <QHash>
#include <QSet>

namespace analyticledger {

namespace {

using office::CellFormat;
using periodfacts::isClient;

const CellFormat kBold{.bold = true};
const CellFormat kAmount{.numberFormat = office::kAmountFormat};
const CellFormat kBoldAmount{.bold = true, .numberFormat = office::kAmountFormat};
// The text format keeps codes and references such as 00123 from turning into numbers and losing
// their zeros when the cell is edited in the spreadsheet.
const CellFormat kAsText{.numberFormat = office::kTextFormat};
// The layouts' counter starts one above this row because it moves down before each write; the
// first account heading, or format 6's first line, then lands on 9. Format 9 starts one row
// higher.
constexpr int kBodyRow = 9;
// 0040's document numbers are read for this many entries per statement.
constexpr int kEntriesPerRead = 500;

QString text(const Cursor& rows, int r, const char* field) { return rows.value(r, QLatin1String(field)).toString(); }
QString trimmed(const Cursor& rows, int r, const char* field) { return text(rows, r, field).trimmed(); }
Decimal amount(const Cursor& rows, int r, const char* field) { return rows.value(r, QLatin1String(field)).toDecimal(); }

// An account code compared whole: trailing blanks do not count.
QString codeOf(const Cursor& rows, int r) {
    QString code = text(rows, r, "ccuentacon");
    while (!code.isEmpty() && code.back().isSpace()) code.chop(1);
    return code;
}

QDate dateOf(const Cursor& rows, int r) {
    const Value v = rows.value(r, QStringLiteral("dfechaasie"));
    // The invalid date is the mark of a row without a movement: sideOf with datedOnly and the date
    // cells test for it.
    return v.isNull() ? QDate() : v.toDate();
}

// A row without an entry gives a lone "-".
QString entryOf(const Cursor& rows, int r) { return trimmed(rows, r, "ctipasient") + u'-' + trimmed(rows, r, "cnumasient"); }

bool isDebit(const Cursor& rows, int r) { return trimmed(rows, r, "ctipomovim") == u"DB"; }
bool isCredit(const Cursor& rows, int r) { return trimmed(rows, r, "ctipomovim") == u"CR"; }

// The line's debit or credit amount, 0 for the other side (and, `datedOnly`, for the row
// of an account without lines).
Decimal sideOf(const Cursor& rows, int r, bool debit, bool datedOnly) {
    // The side is chosen by ctipomovim, so a line that is neither "DB" nor "CR" counts 0 on both
    // sides.
    if (datedOnly && !dateOf(rows, r).isValid()) return {};
    return (debit ? isDebit(rows, r) : isCredit(rows, r)) ? amount(rows, r, "nmontomovi") : Decimal();
}

// Called with x and then with -x, this splits a signed balance over two columns: -250 gives 0
// under Debe and 250 under Haber.
Decimal positive(const Decimal& x) { return x.isNegative() ? Decimal() : x; }

QString withoutReturns(QString s) { return s.remove(u'\r'); }
QString returnsAsBlanks(QString s) { return s.replace(u'\r', u' '); }

// The line's detail, or the entry's first description when it has none (returns removed
// when `plainFirst`).
QString detailOrDescription(const Cursor& rows, int r, bool plainFirst) {
    const QString detail = trimmed(rows, r, "cdetalleli");
    if (!detail.isEmpty()) return detail;
    const QString first = text(rows, r, "cdescrip01");
    return (plainFirst ? withoutReturns(first) : first).trimmed();
}

// The detail, one blank, and both descriptions of the entry one after the other.
QString fullDetail(const Cursor& rows, int r) {
    return trimmed(rows, r, "cdetalleli") + u' ' + returnsAsBlanks(text(rows, r, "cdescrip01")).trimmed()
         + returnsAsBlanks(text(rows, r, "cdescrip02")).trimmed();
}

QString memberOf(const Cursor& rows, int r) { return text(rows, r, "ccedulasoc") + u' ' + text(rows, r, "cnombreaso"); }

bool rangeStartsWith(const QString& range, const char* letters) {
    const QString r = range.trimmed().toUpper();
    // The letters are a set, not a prefix: "GI" accepts a range beginning with G or with I. The
    // empty test comes first because front() needs a character.
    return !r.isEmpty() && QLatin1String(letters).contains(r.front());
}

}  // namespace

// The open account's starting values and totals.
struct AnalyticLedgerSheets::OpenAccount {
    QString code;
    QString range;
    bool debit = false;
    Decimal pd, pc;       // the debits and credits before the period
    // Takes the ndebmesant and ncremesant pair alone and is debits less credits whatever the
    // account's sense, whereas pd and pc also hold the accumulations.
    Decimal d;            // format 1: ndebmesant - ncremesant
    Decimal db, cr;       // the totals of the sheet's rows
    bool open = false;

    // The starting values come from the account's first row alone; the later rows only add to db
    // and cr, which start at 0 here.
    static OpenAccount of(const Cursor& rows, int r) {
        OpenAccount a;
        a.open = true;
        a.code = codeOf(rows, r);
        a.range = text(rows, r, "crangocont");
        a.debit = ledgerbalances::debitForOpening(a.range);
        a.pd = amount(rows, r, "ndebmesant") + amount(rows, r, "ndebacumes") + amount(rows, r, "ndebacume2");
        a.pc = amount(rows, r, "ncremesant") + amount(rows, r, "ncreacumes") + amount(rows, r, "ncreacume2");
        a.d = amount(rows, r, "ndebmesant") - amount(rows, r, "ncremesant");
        return a;
    }
    // With pd 300 and pc 100 the opening is 200 for a debit account and -200 for a credit one; a
    // db of 50 and a cr of 20 then take final() to 230 and -230.
    Decimal opening() const { return debit ? pd - pc : pc - pd; }
    Decimal final() const { return debit ? (pd + db) - (pc + cr) : (pc + cr) - (pd + db); }
    // A movement in the account's sense.
    Decimal movement(const Decimal& debits, const Decimal& credits) const { return debit ? debits - credits : credits - debits; }
    // The test of open comes first so that the very first row opens an account even when its code
    // is empty and equals the initial one.
    bool opens(const Cursor& rows, int r) const { return !open || codeOf(rows, r) != code; }
};

// 0040: the smallest document number of each entry of the sheet's "BCO" lines.
struct AnalyticLedgerSheets::Documents {
    bool wanted = false;
    QHash<QString, qint64> byEntry;
};

AnalyticLedgerSheets::AnalyticLedgerSheets(office::XlsxWorkbook& book, SheetContext context)
    : m_book(book), m_c(std::move(context)) {}

void AnalyticLedgerSheets::notice(const char* message) {
    if (m_c.notice) m_c.notice(QString::fromUtf8(message));
}

void AnalyticLedgerSheets::progress(int position, int count) {
    // The product is made in 64 bits because position times 100 would overflow an int from about
    // 21.5 million rows. A notice goes out only when the whole percentage changes: with 20,000
    // rows that is once in 200 rows, not on each one.
    const int percent = count > 0 ? int(qint64(position) * 100 / count) : 0;
    if (percent == m_shownPercent || !m_c.notice) return;
    m_shownPercent = percent;
    m_c.notice(QStringLiteral("Exportando a Excel %1% ...").arg(percent));
}

void AnalyticLedgerSheets::titleRows() {
    m_book.writeText(1, 1, m_c.company, {.bold = true, .size = 14, .colour = 0x0000FF});
    m_book.writeText(2, 1, QStringLiteral("Núcleo de Contabilidad"));
    m_book.writeText(3, 1, QStringLiteral("Analítico Contable"));
    // Only this kind fills row 4 with the span; for the others the row stays blank and the filter
    // keeps its place on row 5.
    if (m_c.movement == QLatin1String("Historicos"))
        m_book.writeText(4, 1, m_c.start.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" A ")
                                   + m_c.end.toString(QStringLiteral("dd/MM/yyyy")));
    m_book.merge(5, 1, 5, 7, QStringLiteral("Filtro: ") + m_c.description);
}

void AnalyticLedgerSheets::headings(const QStringList& texts, int row) {
    notice(kSendingNotice);
    const CellFormat heading{.bold = true, .align = CellFormat::Align::Centre, .middle = true};
    for (int i = 0; i < texts.size(); ++i) m_book.writeText(row, i + 1, texts[i], heading);
}

void AnalyticLedgerSheets::accountHeading(int row, const Cursor& rows, int r) {
    m_book.merge(row, 1, row, 5,
                 trimmed(rows, r, "ccuentacon") + QStringLiteral("   ") + trimmed(rows, r, "cdescripci") + QStringLiteral("  ")
                     + trimmed(rows, r, "csigmoneda"),
                 kBold);
}

void AnalyticLedgerSheets::countRow(int row, int col, int count) {
    m_book.writeText(row, col, QStringLiteral("Total de Registros: ") + QString::number(count), kBold);
}

QString AnalyticLedgerSheets::centreOf(const QString& code) {
    // The table is read on the first use and kept for later calls. The flag is set before the
    // statement runs, so a failed read is not repeated for each line; the descriptions then stay
    // empty.
    if (!m_centresRead && m_c.connection) {
        m_centresRead = true;
        Cursor centres;
        if (m_c.connection->execTolerant(QStringLiteral("SELECT ccodcentro, cdescentro FROM cocentcdep"), {}, &centres))
            for (int i = 0; i < centres.rowCount(); ++i)
                m_centres.insert(trimmed(centres, i, "ccodcentro"), trimmed(centres, i, "cdescentro"));
    }
    // An unknown code gives an empty text, so format 1 then shows "05-" with nothing after the
    // hyphen.
    return m_centres.value(code);
}

bool AnalyticLedgerSheets::readDocuments(const Cursor& rows, Documents& out) const {
    // The flag is set before the early return because withClientColumn and clientCell read it to
    // decide whether there is a Documento column. For other clients no statement runs and the read
    // counts as successful.
    out.wanted = isClient(m_c.client, "0040");
    if (!out.wanted) return true;
    QStringList entries;
    QSet<QString> seen;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString entry = trimmed(rows, r, "cnumasient");
        // Only entries of type BCO are looked up, and each number once, however many lines the
        // entry has.
        if (entry.isEmpty() || trimmed(rows, r, "ctipasient").toUpper() != u"BCO" || seen.contains(entry)) continue;
        seen.insert(entry);
        entries << entry;
    }
    // 1,201 entries make three statements of 500, 500 and 201, so one statement carries at most
    // 1,000 parameters, each entry being bound twice.
    for (qsizetype from = 0; from < entries.size(); from += kEntriesPerRead) {
        const QStringList some = entries.mid(from, kEntriesPerRead);
        const QString marks = QStringList(some.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        Params params;
        // arg puts the same list of marks in both places of %1, so the entries are bound once for
        // the first table and again, in the same order, for the second.
        for (int twice = 0; twice < 2; ++twice)
            for (const QString& e : some) params.push_back(e);
        Cursor found;
        if (!m_c.connection
            || !m_c.connection->execTolerant(
                QStringLiteral("SELECT cnumasient, MIN(nnumdocume) AS nnumdocume FROM (SELECT cnumasient, nnumdocume FROM"
                               " baencadocu WHERE cnumasient IN (%1) UNION SELECT cnumasient, nnumdocume FROM bahencadoc"
                               " WHERE cnumasient IN (%1)) d GROUP BY cnumasient")
                    .arg(marks),
                params, &found)) {
            Dialogs::current().message(QStringLiteral("Inconsistencia al consultar número de documento del movimiento.")
                                           + (m_c.connection ? u'\n' + m_c.connection->lastError() : QString()),
                                       QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
            // Formats 2 and 9 pass this on before they write their headings, so a failed read
            // draws nothing of the layout.
            return false;
        }
        // The grouping leaves one row for each entry that has a document; an entry without one is
        // not in the map and reads as 0 in clientCell.
        for (int i = 0; i < found.rowCount(); ++i)
            out.byEntry.insert(trimmed(found, i, "cnumasient"), found.value(i, QStringLiteral("nnumdocume")).toInt());
    }
    return true;
}

namespace {

void writeDay(office::XlsxWorkbook& book, int row, int col, const QDate& day) {
    if (day.isValid()) book.writeDate(row, col, day);
    else book.writeText(row, col, QString());
}

// The server's balances of an account's first line (prp_cvalsalini "S").
struct ServerBalances {
    Decimal opening, final;
};
ServerBalances serverBalancesOf(const Cursor& rows, int r) {
    const bool zeroOpening = rangeStartsWith(text(rows, r, "crangocont"), "GI");
    return {zeroOpening ? Decimal() : amount(rows, r, "nsaldoinic"), amount(rows, r, "nsaldofina")};
}

const Decimal kOneCent = Decimal::fromString(u"0.01");

}  // namespace

QStringList AnalyticLedgerSheets::withClientColumn(QStringList heads, bool centre, const Documents& documents) {
    // The tests stand in the same order as in clientCell, centre first, so that the heading and
    // the cells under it always speak of the same thing.
    if (centre) heads << QStringLiteral("Centro de Costo");
    else if (documents.wanted) heads << QStringLiteral("Documento");
    return heads;
}

// The centre (its description for these clients), or 0040's document number: the number,
// or "-" centred.
void AnalyticLedgerSheets::clientCell(int row, int col, const Cursor& rows, int r, bool centre, const Documents& documents) {
    if (centre) {
        m_book.writeText(row, col, trimmed(rows, r, "ccodcentro"), kAsText);
        return;
    }
    if (!documents.wanted) return;
    const QString entry = trimmed(rows, r, "cnumasient");
    // byEntry is keyed by the number alone, so the type is tested again here: an entry of another
    // type may carry the same number as a BCO one. 0 stands for no document and becomes "-".
    const qint64 number = !entry.isEmpty() && trimmed(rows, r, "ctipasient").toUpper() == u"BCO" ? documents.byEntry.value(entry) : 0;
    if (number != 0) m_book.writeNumber(row, col, double(number), {.numberFormat = QStringLiteral("###0")});
    else m_book.writeText(row, col, QStringLiteral("-"), {.numberFormat = office::kTextFormat, .align = CellFormat::Align::Centre});
}

void AnalyticLedgerSheets::eachRow(const Cursor& rows, int& row, bool headed, OpenAccount& a, const std::function<void()>& summary,
                                   const Step& line, const Step& opened) {
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (a.opens(rows, r)) {
            if (a.open) summary();
            if (headed) accountHeading(++row, rows, r);
            a = OpenAccount::of(rows, r);
            if (opened) opened(r);
        }
        // The counter moves before the line step, which writes at row as it stands; a summary or
        // an opened step has to move row itself over the rows it fills.
        ++row;
        line(r);
    }
    // Closes the last account, which no later row does. An empty cursor never opened one and gets
    // no summary.
    if (a.open) summary();
}

void AnalyticLedgerSheets::summaryRow(int row, int labelCol, const QString& label,
                                      std::initializer_list<std::pair<int, Decimal>> amounts) {
    m_book.writeText(row, labelCol, label, kBold);
    for (const auto& [col, value] : amounts) m_book.writeNumber(row, col, value, kBoldAmount);
}

void AnalyticLedgerSheets::dayAndEntry(int row, int col, const Cursor& rows, int r) {
    writeDay(m_book, row, col, dateOf(rows, r));
    m_book.writeText(row, col + 1, entryOf(rows, r));
}

// Format 1 over curFinal: the opening, the lines with their running balance, and the
// totals, the movement and the final balance on both sides.
bool AnalyticLedgerSheets::met_cformato1(const Cursor& rows) {
    const bool centre = isClient(m_c.client, "0362") || isClient(m_c.client, "0121");
    // Both clients get the column, but only for 0121 is the description added, so the centres'
    // table is read for that client alone.
    const bool centreDescription = isClient(m_c.client, "0121");
    QStringList heads{"Fecha", "Asiento", "Docum", "Usuario", "Detalle", "Debe", "Haber", "Saldo Final"};
    if (centre) heads << QStringLiteral("Centro de Costo");
    headings(heads);

    // The three formats leave out the inner edges, so that the label and its two amounts read as
    // one box.
    auto box = [](int edges) { return CellFormat{.bold = true, .numberFormat = office::kAmountFormat, .edges = edges}; };
    const CellFormat boxLeft = box(CellFormat::kLeft | CellFormat::kTop | CellFormat::kBottom);
    const CellFormat boxMiddle = box(CellFormat::kTop | CellFormat::kBottom);
    const CellFormat boxRight = box(CellFormat::kTop | CellFormat::kBottom | CellFormat::kRight);
    auto twoSides = [&](int row, const QString& label, const Decimal& x, bool boxed) {
        m_book.writeText(row, 5, label, boxed ? boxLeft : kBold);
        m_book.writeNumber(row, 6, positive(x), boxed ? boxMiddle : kBoldAmount);
        m_book.writeNumber(row, 7, positive(-x), boxed ? boxRight : kBoldAmount);
    };
    int row = kBodyRow - 1;
    OpenAccount a;
    eachRow(
        rows, row, true, a,
        [&] {
            // After a last line on row 20 the totals go to 21, the movement to 22 and the final
            // balance to 24. Row 23 stays empty and the counter ends on 24, from where the next
            // account goes on.
            summaryRow(row + 1, 5, QStringLiteral("Total Movim "), {{6, a.db}, {7, a.cr}});
            twoSides(row + 2, QStringLiteral("Saldo Movim "), a.db - a.cr, false);
            twoSides(row + 4, QStringLiteral("Saldo Final "), a.d + a.db - a.cr, true);
            row += 4;
        },
        [&](int r) {
            dayAndEntry(row, 1, rows, r);
            m_book.writeText(row, 3, trimmed(rows, r, "cdocurefer"), kAsText);
            m_book.writeText(row, 4, trimmed(rows, r, "cusuariosi"), kAsText);
            m_book.writeText(row, 5, detailOrDescription(rows, r, false));
            const Decimal debit = sideOf(rows, r, true, false), credit = sideOf(rows, r, false, false);
            m_book.writeNumber(row, 6, debit, kAmount);
            m_book.writeNumber(row, 7, credit, kAmount);
            // This balance is read from the row and not worked out here, so the rows must already
            // carry the running balance.
            m_book.writeNumber(row, 8, amount(rows, r, "nSaldoFinal"), kAmount);
            if (centre) {
                const QString code = trimmed(rows, r, "ccodcentro");
                m_book.writeText(row, 9, centreDescription ? code + u'-' + centreOf(code) : code, kAsText);
            }
            a.db += debit;
            a.cr += credit;
        },
        [&](int) { twoSides(++row, QStringLiteral("Saldo Inicial"), a.d, true); });
    // Two rows below the last "Saldo Final ".
    countRow(row + 2, 2, rows.rowCount());
    m_book.fitColumns(1, int(heads.size()));
    return true;
}

bool AnalyticLedgerSheets::met_cformato2(const Cursor& rows) {
    const bool centre = isClient(m_c.client, "0047") || isClient(m_c.client, "0362") || isClient(m_c.client, "0044");
    Documents documents;
    if (!readDocuments(rows, documents)) return false;
    headings(withClientColumn({"Fecha", "Asiento", "DB", "CR", "Actual", "Detalle", "Est.", "Referencia", "Usuario"}, centre,
                              documents));

    int row = kBodyRow - 1;
    OpenAccount a;
    ServerBalances server;
    eachRow(
        rows, row, true, a,
        [&] {
            // The opening chosen here also feeds clientFinal, but with cvalsalini its result is
            // replaced by the server's final balance, so the clients' rules show only without it.
            const Decimal opening = m_c.cvalsalini ? server.opening : a.opening();
            Decimal final = clientFinal(a, opening);
            if (m_c.cvalsalini) final = server.final;
            summaryRow(++row, 1, QStringLiteral("SI"), {{2, opening}, {3, a.db}, {4, a.cr}, {5, final}});
        },
        [&](int r) {
            progress(r + 1, rows.rowCount());
            dayAndEntry(row, 1, rows, r);
            const Decimal debit = sideOf(rows, r, true, true), credit = sideOf(rows, r, false, true);
            m_book.writeNumber(row, 3, debit, kAmount);
            m_book.writeNumber(row, 4, credit, kAmount);
            m_book.writeText(row, 6, m_c.memberAsDetail ? memberOf(rows, r) : fullDetail(rows, r));
            m_book.writeText(row, 7, trimmed(rows, r, "cstatusasi"));
            m_book.writeText(row, 8, trimmed(rows, r, "cdocurefer"), kAsText);
            m_book.writeText(row, 9, trimmed(rows, r, "cusuariosi"));
            clientCell(row, 10, rows, r, centre, documents);
            a.db += debit;
            a.cr += credit;
        },
        [&](int r) {
            // Kept from the account's first line because the summary gets no row number and runs
            // when the loop already stands on the next account.
            if (m_c.cvalsalini) server = serverBalancesOf(rows, r);
        });
    // Leaves two empty rows under the last summary. Without any rows the counter is still 8 and
    // the count goes to row 11.
    countRow(row + 3, 2, rows.rowCount());
    m_book.fitColumns(1, 10);
    return true;
}

bool AnalyticLedgerSheets::met_cformato3(const Cursor& rows) {
    headings({"Fecha", "Asiento", "DB", "CR", "Detalle", "Est.", "Referencia", "Asociado", "Usuario"});
    int row = kBodyRow - 1;
    int counted = 0;
    OpenAccount a;
    eachRow(
        rows, row, true, a,
        [&] {
            Decimal final = a.final();
            if (fiscalClosingRun()) final = a.opening() + final;
            summaryRow(++row, 1, QStringLiteral("Anterior"), {{2, a.opening()}, {3, a.db}, {4, a.cr}, {5, final}});
        },
        [&](int r) {
            dayAndEntry(row, 1, rows, r);
            const Decimal debit = sideOf(rows, r, true, true), credit = sideOf(rows, r, false, true);
            m_book.writeNumber(row, 3, debit, kAmount);
            m_book.writeNumber(row, 4, credit, kAmount);
            m_book.writeText(row, 5, detailOrDescription(rows, r, true));
            m_book.writeText(row, 6, trimmed(rows, r, "cstatusasi"));
            m_book.writeText(row, 7, trimmed(rows, r, "cdocurefer"), kAsText);
            m_book.writeText(row, 8, trimmed(rows, r, "ccedulasoc") + QStringLiteral("  ") + trimmed(rows, r, "cnombreaso"),
                             kAsText);
            m_book.writeText(row, 9, trimmed(rows, r, "cusuariosi"));
            a.db += debit;
            a.cr += credit;
            // Rows without an entry number are drawn but not counted: three numbered lines and one
            // such row give 3 here, where format 2 gives 4.
            if (!trimmed(rows, r, "cnumasient").isEmpty()) ++counted;
        });
    countRow(row + 3, 2, counted);
    m_book.fitColumns(1, 9);
    return true;
}

bool AnalyticLedgerSheets::met_cformato4(const Cursor& rows, const Cursor& curmovactu) {
    // The server's balances of each account, from its first line.
    QHash<QString, ServerBalances> server;
    if (m_c.cvalsalini)
        for (int r = 0; r < curmovactu.rowCount(); ++r)
            if (!server.contains(codeOf(curmovactu, r))) server.insert(codeOf(curmovactu, r), serverBalancesOf(curmovactu, r));

    headings({"Tipo Asiento", "Descripción Tipo Asiento", "Anterior", "DB", "CR", "Actual"});
    int row = kBodyRow - 1;
    int counted = 0;
    OpenAccount a;
    eachRow(
        rows, row, true, a,
        [&] {
            // An account missing from the map gives two zero balances. Without cvalsalini the map
            // is empty and these values are not used.
            const ServerBalances s = server.value(a.code);
            summaryRow(++row, 2, QStringLiteral("Resumen Por Cuenta"),
                       {{3, m_c.cvalsalini ? s.opening : a.opening()}, {4, a.db}, {5, a.cr},
                        {6, m_c.cvalsalini ? s.final : a.final()}});
        },
        [&](int r) {
            m_book.writeText(row, 1, trimmed(rows, r, "ctipasient"));
            m_book.writeText(row, 2, trimmed(rows, r, "cdesasien"));
            // The rows bring their debits and credits in two separate fields, so there is no split
            // by ctipomovim as in the layouts that draw single lines.
            m_book.writeNumber(row, 4, amount(rows, r, "debitos"), kAmount);
            m_book.writeNumber(row, 5, amount(rows, r, "creditos"), kAmount);
            a.db += amount(rows, r, "debitos");
            a.cr += amount(rows, r, "creditos");
            if (!trimmed(rows, r, "ctipasient").isEmpty()) ++counted;
        });
    countRow(row + 3, 2, counted);
    m_book.fitColumns(1, 6);
    return true;
}

bool AnalyticLedgerSheets::met_cformato5(const Cursor& rows) {
    headings({"Fecha", "Anterior", "DB", "CR", "Actual"});
    int row = kBodyRow - 1;
    OpenAccount a;
    // Carried from row to row and set to the account's opening by the last step, which eachRow
    // runs once a holds the new account.
    Decimal balance;
    eachRow(
        rows, row, true, a,
        [&] { summaryRow(++row, 1, QStringLiteral("Resumen Por Cuenta"), {{3, a.db}, {4, a.cr}, {5, a.final()}}); },
        [&](int r) {
            const QDate day = dateOf(rows, r);
            if (day.isValid()) m_book.writeDate(row, 1, day);
            else m_book.writeText(row, 1, QStringLiteral("    / /    "));
            const Decimal debits = amount(rows, r, "debitos"), credits = amount(rows, r, "creditos");
            // Anterior is the balance before the row's amounts and Actual the one after them: on a
            // debit account with an opening of 200, debits of 50 and credits of 20 show 200 and
            // 230, and the next row starts from 230.
            m_book.writeNumber(row, 2, balance, kAmount);
            m_book.writeNumber(row, 3, debits, kAmount);
            m_book.writeNumber(row, 4, credits, kAmount);
            // movement() applies the account's sense, so the last Actual of an account equals the
            // final() of its summary row.
            balance += a.movement(debits, credits);
            m_book.writeNumber(row, 5, balance, kAmount);
            a.db += debits;
            a.cr += credits;
        },
        [&](int) { balance = a.opening(); });
    countRow(row + 3, 2, rows.rowCount());
    m_book.fitColumns(1, 5);
    return true;
}

bool AnalyticLedgerSheets::met_cformato6(const Cursor& rows) {
    headings({"No de Cuenta", "Descripción Cuenta", "Anterior", "DB", "CR", "Actual"});
    int row = kBodyRow - 1;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Every row is taken as a whole account, so no change of code is looked for and no summary
        // is drawn: the opening and the final balance both come from this row's own fields.
        OpenAccount a = OpenAccount::of(rows, r);
        a.db = amount(rows, r, "debitos");
        a.cr = amount(rows, r, "creditos");
        ++row;
        m_book.writeText(row, 1, trimmed(rows, r, "ccuentacon"));
        m_book.writeText(row, 2, trimmed(rows, r, "cdescripci") + QStringLiteral("  ") + trimmed(rows, r, "csigmoneda"));
        m_book.writeNumber(row, 3, a.opening(), kAmount);
        m_book.writeNumber(row, 4, a.db, kAmount);
        m_book.writeNumber(row, 5, a.cr, kAmount);
        m_book.writeNumber(row, 6, a.final(), kAmount);
    }
    countRow(row + 3, 2, rows.rowCount());
    m_book.fitColumns(1, 6);
    return true;
}

bool AnalyticLedgerSheets::met_cformato7(const Cursor& rows) {
    headings({"Fecha", "Asiento", "Saldo Inicial", "DB", "CR", "Saldo Final", "Detalle"});
    int row = kBodyRow - 1;
    OpenAccount a;
    eachRow(
        rows, row, true, a,
        [&] { summaryRow(++row, 1, QStringLiteral("SI"), {{3, a.opening()}, {4, a.db}, {5, a.cr}, {6, a.final()}}); },
        [&](int r) {
            dayAndEntry(row, 1, rows, r);
            // The line's two balances are read from the row, which must carry them already, while
            // the SI row is worked out by OpenAccount from the starting values and the totals.
            m_book.writeNumber(row, 3, amount(rows, r, "nsaldoinicial"), kAmount);
            const Decimal debit = sideOf(rows, r, true, true), credit = sideOf(rows, r, false, true);
            m_book.writeNumber(row, 4, debit, kAmount);
            m_book.writeNumber(row, 5, credit, kAmount);
            m_book.writeNumber(row, 6, amount(rows, r, "nsaldofinal"), kAmount);
            m_book.writeText(row, 7, detailOrDescription(rows, r, true));
            a.db += debit;
            a.cr += credit;
        });
    countRow(row + 3, 2, rows.rowCount());
    m_book.fitColumns(1, 7);
    return true;
}

bool AnalyticLedgerSheets::met_formato8(const Cursor& rows) {
    headings({"Fecha", "Asiento", "Moneda Extranjera", "Signo", "DB", "CR", "Actual", "Detalle", "Est.", "Referencia",
              "Usuario"});
    int row = kBodyRow - 1;
    OpenAccount a;
    const Decimal one = Decimal::fromString(u"1");
    eachRow(
        rows, row, true, a,
        [&] { summaryRow(++row, 1, QStringLiteral("SI"), {{2, a.opening()}, {5, a.db}, {6, a.cr}, {7, a.final()}}); },
        [&](int r) {
            dayAndEntry(row, 1, rows, r);
            const Decimal rate = amount(rows, r, "ntipocambi");
            // A rate of 0 counts as 1, which avoids a division by zero and leaves the amount
            // unchanged; 1000 at a rate of 500 shows 2.
            m_book.writeNumber(row, 3, amount(rows, r, "nmontomovi") / (rate.isZero() ? one : rate), kAmount);
            m_book.writeText(row, 4, text(rows, r, "csigmoneda"), kAsText);
            m_book.writeNumber(row, 5, sideOf(rows, r, true, true), kAmount);
            m_book.writeNumber(row, 6, sideOf(rows, r, false, true), kAmount);
            m_book.writeText(row, 8, fullDetail(rows, r));
            m_book.writeText(row, 9, trimmed(rows, r, "cstatusasi"));
            m_book.writeText(row, 10, trimmed(rows, r, "cdocurefer"), kAsText);
            m_book.writeText(row, 11, trimmed(rows, r, "cusuariosi"));
            a.db += sideOf(rows, r, true, false);
            a.cr += sideOf(rows, r, false, false);
        });
    countRow(row + 3, 2, rows.rowCount());
    m_book.fitColumns(1, 11);
    return true;
}

bool AnalyticLedgerSheets::met_cformato9(const Cursor& rows) {
    const bool centre = isClient(m_c.client, "0047") || isClient(m_c.client, "0362");
    Documents documents;
    if (!readDocuments(rows, documents)) return false;
    const QStringList heads = withClientColumn({"Descripción", "Cuenta", "Fecha", "Asiento", "DB", "CR", "Actual", "Detalle",
                                                "Est.", "Referencia", "Usuario"},
                                               centre, documents);
    headings(heads);

    // One row higher than in the other layouts because no account heading is drawn (headed is
    // false): the first line lands on row 8, and each line names its account itself.
    int row = kBodyRow - 2;
    OpenAccount a;
    // Fixed at the account's first line and kept for its summary: in a closing run it comes from
    // that row's fields, which the summary can no longer reach.
    Decimal opening;
    eachRow(
        rows, row, false, a,
        [&] { summaryRow(++row, 3, QStringLiteral("SI"), {{4, opening}, {5, a.db}, {6, a.cr}, {7, clientFinal(a, opening)}}); },
        [&](int r) {
            progress(r + 1, rows.rowCount());
            m_book.writeText(row, 1, trimmed(rows, r, "cdescripci") + QStringLiteral("  ") + trimmed(rows, r, "csigmoneda"));
            m_book.writeText(row, 2, trimmed(rows, r, "ccuentacon"));
            dayAndEntry(row, 3, rows, r);
            m_book.writeNumber(row, 5, sideOf(rows, r, true, true), kAmount);
            m_book.writeNumber(row, 6, sideOf(rows, r, false, true), kAmount);
            m_book.writeText(row, 8, m_c.memberAsDetail ? memberOf(rows, r) : fullDetail(rows, r));
            m_book.writeText(row, 9, trimmed(rows, r, "cstatusasi"));
            m_book.writeText(row, 10, trimmed(rows, r, "cdocurefer"), kAsText);
            m_book.writeText(row, 11, trimmed(rows, r, "cusuariosi"));
            clientCell(row, 12, rows, r, centre, documents);
            a.db += sideOf(rows, r, true, false);
            a.cr += sideOf(rows, r, false, false);
        },
        [&](int r) { opening = fiscalClosingRun() ? serverBalancesOf(rows, r).opening : a.opening(); });
    countRow(row + 3, 1, rows.rowCount());
    // The size of the list takes in the client column when there is one: 12 columns with it, 11
    // without.
    m_book.fitColumns(1, int(heads.size()));
    return true;
}

// Both conditions have to hold, the client and the snapshot month of the run. The answer changes
// the final balance in formats 2, 3 and 9, and in format 9 also the source of the opening.
bool AnalyticLedgerSheets::fiscalClosingRun() const { return isClient(m_c.client, "9999") && m_c.cmescieapl == u"13"; }

// The final balance of formats 2 and 9 by the installations' rules: 0295's 0.01 as 0.00,
// E048's debits plus the opening less the credits, 9999's opening added in a run of the
// fiscal closing's snapshots.
Decimal AnalyticLedgerSheets::clientFinal(const OpenAccount& a, const Decimal& opening) const {
    Decimal final = a.final();
    // The test is exact, so only a positive 0.01 becomes 0; -0.01 and 0.02 stay as they are.
    if (isClient(m_c.client, "0295") && final == kOneCent) final = Decimal();
    // Counts in the debit sense whatever the account: a credit account with an opening of 100,
    // debits of 50 and credits of 30 gives 120, where final() gives 80.
    if (isClient(m_c.client, "E048")) final = (a.db + opening) - a.cr;
    if (fiscalClosingRun()) final = opening + final;
    return final;
}

// Follows the columns of format 2 on a flat ODS sheet but takes every balance from OpenAccount:
// the server's balances, clientFinal and the client column have no part here.
void met_cformatoo2(office::FlatOdsSheet& sheet, const Cursor& rows, const SheetContext& c) {
    const office::OdsFormat bold{.bold = true};
    const office::OdsFormat amountCell{.amount = true};
    const office::OdsFormat boldAmount{.bold = true, .amount = true};
    sheet.writeText(1, 1, c.company, bold);
    sheet.writeText(2, 1, QStringLiteral("Núcleo de Contabilidad"));
    sheet.writeText(3, 1, QStringLiteral("Analítico Contable"));
    for (int row = 1; row <= 3; ++row) sheet.merge(row, 1, 2);
    const QStringList heads{"Fecha", "Asiento", "DB", "CR", "Actual", "Detalle", "Est.", "Referencia", "Usuario"};
    for (int i = 0; i < heads.size(); ++i) sheet.writeText(5, i + 1, heads[i], {.bold = true, .centred = true});

    // The column heads stand on row 5 and the counter moves before each write, so the first
    // account heading lands on 7 and row 6 stays empty.
    int row = 6;
    AnalyticLedgerSheets::OpenAccount a;
    // The loop below repeats the order of eachRow, which draws its headings into the workbook and
    // cannot serve this sheet: the summary has to run before a is replaced, or the closed
    // account's totals are lost.
    auto summary = [&] {
        ++row;
        sheet.writeText(row, 1, QStringLiteral("SI"), bold);
        const Decimal amounts[] = {a.opening(), a.db, a.cr, a.final()};
        for (int i = 0; i < 4; ++i) sheet.writeNumber(row, i + 2, amounts[i], boldAmount);
    };
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (a.opens(rows, r)) {
            if (a.open) summary();
            ++row;
            sheet.writeText(row, 1,
                            trimmed(rows, r, "ccuentacon") + QStringLiteral("  ") + trimmed(rows, r, "cdescripci")
                                + QStringLiteral("  ") + trimmed(rows, r, "csigmoneda"),
                            bold);
            sheet.merge(row, 1, 5);
            a = AnalyticLedgerSheets::OpenAccount::of(rows, r);
        }
        ++row;
        const QDate day = dateOf(rows, r);
        // The day goes in as text and not as a date cell; a row without a date gets an empty text.
        sheet.writeText(row, 1, day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        sheet.writeText(row, 2, entryOf(rows, r));
        sheet.writeNumber(row, 3, sideOf(rows, r, true, true), amountCell);
        sheet.writeNumber(row, 4, sideOf(rows, r, false, true), amountCell);
        sheet.writeText(row, 6, c.memberAsDetail ? memberOf(rows, r) : fullDetail(rows, r));
        sheet.writeText(row, 7, trimmed(rows, r, "cstatusasi"));
        sheet.writeText(row, 8, trimmed(rows, r, "cdocurefer"));
        sheet.writeText(row, 9, trimmed(rows, r, "cusuariosi"));
        a.db += sideOf(rows, r, true, false);
        a.cr += sideOf(rows, r, false, false);
    }
    if (a.open) summary();
    sheet.writeText(row + 3, 1, QStringLiteral("Total de Registros: ") + QString::number(rows.rowCount()), bold);
    sheet.merge(row + 3, 1, 2);
}

}  // namespace analyticledger
