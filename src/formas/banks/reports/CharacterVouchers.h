#pragma once
// The character vouchers of the report of bank documents: one voucher of exactly 30
// lines per document of the report's rows (resultado_0111), two to a page of a
// character printer, all in one job: the account, beneficiary and amount, the entry, the
// number and status, the description in six pieces, up to eight ledger lines in debit
// and credit columns with the totals of all of them, and the four signature boxes.
//
// The voucher is a table of line builders over one document (voucherLines()); the job
// adds the printer's settings (60 lines a page, ESC C 66) and closes with "$COFF$" and a
// form feed. Nothing is read or written in the database.
#include "db/Cursor.h"

#include <QString>
#include <QStringList>

class cDOSPrint;

namespace bankreport {

struct VoucherTexts {
    QString company;     // vpbc_nomempresa
    QString caption;     // vpbc_detaaplica
    QString userName;    // vpbc_nomusuario
};

inline constexpr int kVoucherLines = 30;
inline constexpr int kVoucherLedgerLines = 8;

// The documents of the rows, by ascending number: each the index of its first row.
std::vector<int> voucherDocuments(const Cursor& rows);
// The 30 lines of the voucher of the document whose first row is `first`.
QStringList voucherLines(const Cursor& rows, int first, const VoucherTexts& texts);
// "ORDEN", "NO IMPRESO", "IMPRESO", "APLICADO", "CONCILIADO", "ANULADO"; empty for others.
QString statusWord(const QString& status);
// The job of every voucher of the rows, in a printer set up for them.
void writeVouchers(const Cursor& rows, const VoucherTexts& texts, cDOSPrint* job);

}  // namespace bankreport
