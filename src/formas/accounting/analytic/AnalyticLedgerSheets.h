#pragma once
// The analytic ledger's spreadsheet sheets, one function per export format, written over
// an office::XlsxWorkbook in row order (so a constant-memory workbook takes any size):
//
//   rows 1-5  the frame's title rows (titleRows): the company (blue, 14 points, bold),
//             "Núcleo de Contabilidad", "Analítico Contable", the span for "Historicos",
//             "Filtro: " and the description merged over cells 1-7
//   row 7     the sheet's headings, centred and bold; the body from row 9 (row 8 for
//             met_cformato9, which has no account heading rows)
//
// Each account opens with its heading row (code, description and currency sign merged
// over cells 1-5, but for formats 6 and 9), takes its starting values from its first row
// and closes with its summary rows; the sheet ends with "Total de Registros: " and fitted
// columns. The balance rules: debit nature for A, G, K and D (an empty range is credit
// nature); PD and PC the three pairs before the period; the opening O and final F in the
// account's sense (format 1: D = ndebmesant - ncremesant, shown on both sides).
//
// The installations' rules: 0362 and 0121 the centre column of format 1 (0121 with the
// centre's description, from one read of cocentcdep); 0047, 0362 and 0044 the centre
// column of format 2 (0044 not in met_cformato9); 0040 the bank-document number of its
// "BCO" lines (from one grouped read of baencadocu and bahencadoc for the whole sheet);
// 0295 a final balance of exactly 0.01 written 0.00; E048 and 9999 (with the snapshot
// month "13") their final balance on every account's summary row.
//
// A function answers false only when the sheet must stop (0040's document read failed,
// after its message); the frame then neither saves nor shows the workbook.
#include "db/Cursor.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class Connection;

namespace office {
class FlatOdsSheet;
class XlsxWorkbook;
}

namespace analyticledger {

// What the sheets read besides their rows.
struct SheetContext {
    QString client;              // the installation's client code
    QString company;             // vpbc_nomempresa
    QString movement;            // cmbmovimiento's text
    QDate start, end;            // txtfechaini, txtfechafin
    QString description;         // vpbc_cdescrepor
    bool cvalsalini = false;     // prp_cvalsalini "S": the server's opening and final balances
    bool memberAsDetail = false; // chknombre
    QString cmescieapl;          // prp_cmescieapl
    Connection* connection = nullptr;   // for 0040's documents and 0121's centres
    std::function<void(const QString&)> notice;   // the passing status messages
};

inline constexpr const char* kSendingNotice = "Enviando datos a Excel...";

class AnalyticLedgerSheets {
public:
    AnalyticLedgerSheets(office::XlsxWorkbook& book, SheetContext context);

    // The frame's title rows 1 to 5.
    void titleRows();

    bool met_cformato1(const Cursor& curFinal);
    bool met_cformato2(const Cursor& curmovactu);
    bool met_cformato3(const Cursor& curmovactu);
    bool met_cformato4(const Cursor& curtipasi, const Cursor& curmovactu);
    bool met_cformato5(const Cursor& curfechas);
    bool met_cformato6(const Cursor& curcuentas);
    bool met_cformato7(const Cursor& curFinal);
    bool met_formato8(const Cursor& curmovactu);
    // In place of formats 2 and 3 in databases with the account-description procedure.
    bool met_cformato9(const Cursor& curmovactu);

    // The open account's starting values and totals while a sheet is written.
    struct OpenAccount;

private:
    struct Documents;
    using Step = std::function<void(int r)>;
    // Goes through the rows in their order: a row that opens an account first closes the
    // open one (`summary`), writes its heading row (when `headed`) and takes its starting
    // values (then `opened`); every row then goes to `line` on the next row of the sheet.
    void eachRow(const Cursor& rows, int& row, bool headed, OpenAccount& a, const std::function<void()>& summary,
                 const Step& line, const Step& opened = {});
    // A summary row: its label and its amounts by column, all bold.
    void summaryRow(int row, int labelCol, const QString& label, std::initializer_list<std::pair<int, Decimal>> amounts);
    // The date (empty without one) and "type-number" in two columns from `col`.
    void dayAndEntry(int row, int col, const Cursor& rows, int r);
    // The last column of formats 2 and 9: the centre's, or 0040's document number.
    static QStringList withClientColumn(QStringList heads, bool centre, const Documents& documents);
    void clientCell(int row, int col, const Cursor& rows, int r, bool centre, const Documents& documents);
    bool fiscalClosingRun() const;
    Decimal clientFinal(const OpenAccount& a, const Decimal& opening) const;
    void headings(const QStringList& texts, int row = 7);
    void accountHeading(int row, const Cursor& rows, int r);
    void countRow(int row, int col, int count);
    void progress(int position, int count);
    void notice(const char* text);
    bool readDocuments(const Cursor& rows, Documents& out) const;
    QString centreOf(const QString& code);

    office::XlsxWorkbook& m_book;
    SheetContext m_c;
    int m_shownPercent = -1;
    bool m_centresRead = false;
    QHash<QString, QString> m_centres;   // 0121: cocentcdep's descriptions by code
};

// Format 2 for the other office suite: the three title rows merged over A and B, the
// headings on row 5 (A to I), the accounts from row 7 with their "SI" summary rows, and
// the count merged over A and B two rows below; no installation's rule applies.
void met_cformatoo2(office::FlatOdsSheet& sheet, const Cursor& curmovactu, const SheetContext& c);

}  // namespace analyticledger
