#pragma once
// A cheque composed over its character layout into a job of the character printer
// (cDOSPrint): the printer set up from the layout (its page lines; ESC "C" and the page
// length plus three; client 0046's own sequence), then the fields walked by row and column
// with the characters written on the line counted, bold and condensed marks before each
// field, the description block (06) and the detail block (07 to 10). The 28 lines of the
// graphic copy are built alongside when the layout prints through it.
//
// Nothing goes to the printer here: the job is only composed, so the layout's errors
// (a field below the page, a field on a row already passed) are found before any byte of
// the cheque is sent. The caller prints the job once every cheque of its run composed.
#include "ChequeFields.h"
#include "ChequeLayout.h"

#include <QStringList>
#include <vector>

class cDOSPrint;

namespace cheques {

// A ledger line of the cheque, debits first, as the detail block prints it.
struct DetailLine {
    QString ccuentacon, cdescripci;
    bool debit = true;
    Decimal amount;
};

inline constexpr int kGraphicLines = 28;

struct Composition {
    bool ok = false;
    QString message;              // the layout's error
    QStringList graphic;          // kGraphicLines lines when the layout prints through the graphic copy
};

// Client 0046's start bytes, else ESC "C" and one byte of the page length plus three.
QByteArray startBytes(int totalLines, const Installation& in);
// The amount of a detail line in its column: the picture's figure right-aligned in 14
// (16 for client 0435, and 0087 with bank "0001").
QString detailFigure(const Decimal& amount, const FieldSettings& s);
// The description block's text: the description, " ,ASIENTO:" and the entry (the run's, else
// the document's), trimmed.
QString descriptionBlockText(const ChequeData& c, const QString& runEntry);

// Composes the cheque into `job` (set up and cleared first). `copy`: client 0046's second
// print, " Copia" written at the end.
Composition compose(const ChequeLayout& layout, const ChequeData& cheque, const std::vector<DetailLine>& lines,
                    const FieldSettings& s, const QString& runEntry, bool copy, cDOSPrint* job);

}  // namespace cheques
