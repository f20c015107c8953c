#pragma once
// Printing a stored cash receipt: imprimir_recibo makes the call of the receipt printer
// recibocaja, its eight values and the three context values, as one record; recibocaja
// reads the receipt (caenctrans, its lines catransacc, its forms of payment capagotran)
// and prints it as the desk says (cadefcajas.ctiporepor): 2 through the report layout
// named by cnombrepor (our carecibo when no layout answers that name), with a preview
// first when cmuestprev is "S" and straight to the default printer otherwise; any other
// value through the character printer, on the queue the cashier chooses. Printing comes
// after the apply's commit: nothing here writes, and what fails is told and changes nothing.
#include "db/Cursor.h"
#include "db/Value.h"
#include "reports/ReportVariables.h"
#include "services/Installation.h"

#include <QString>
#include <QStringList>

#include <optional>

class Connection;
class QWidget;

namespace cashdesk::daypages {

// The call of recibocaja, in its order, with what the window sets beside it.
struct ReceiptPrintCall {
    QString number;        // 1 the receipt number
    QString payer;         // 2 the member id, or the payer's name
    QString desk;          // 3 codcaja
    QString clientName;    // 4 txtcnombre
    bool reprint = false;  // 5
    QString screen;        // 6 the window's name
    QString table;         // 7 "caenctrans"
    Value eighth;          // 8 the advance charge (Decimal), 1, or one blank
    // Set before the call: the note on payroll projections (vlcc_mensplani), the
    // cost-centre mark and description (both empty), and client 0220's note vlcc_nota.
    QString projectionsNote, costCentreMark, costCentreName, note;
};

// What imprimir_recibo reads of the window besides its four arguments.
struct PrintContext {
    Installation installation;
    QString desk, clientName;
    QString screen = QStringLiteral("cafpcajero");
    bool prp_penalizacobro = false;
    QString vlcc_planillas = QStringLiteral(" ");
    QString vlcc_nota;
};

// imprimir_recibo's call record. For clients 0010, 0035 and 0027 the eighth value is the
// advance charge as a number with two decimals (0.00 when empty, absent or no number);
// for the others 1 when the penalty of client 0220 applies, else one blank.
ReceiptPrintCall receiptPrintCall(const PrintContext& window, const QString& number, const QString& payer,
                                  bool reprint, const std::optional<QString>& advanceCharge);

// The receipt as it is printed: the header's values and the rows of the layout, the
// lines first ("Detalle") and then the forms of payment ("Formas de pago").
struct ReceiptDocument {
    bool found = false;
    Cursor header;   // one row of caenctrans with the desk's and the cashier's names
    Cursor rows;     // seccion, tipo, descripcion, documento, monto
    QString kindText() const;   // "Depósito", "Retiro", "Canje"
};

class recibocaja {
public:
    explicit recibocaja(Connection& c);

    // Reads the receipt of the desk; false after a failed read (shown).
    bool read(const QString& desk, const QString& number, ReceiptDocument* out);
    // Prints the receipt of the call. False when it was not printed (told why, or the
    // cashier cancelled the choice of printer).
    bool print(const ReceiptPrintCall& call, QWidget* parent = nullptr);

    // The character receipt's lines (40 columns), for the character printer.
    static QStringList characterLines(const ReceiptDocument& doc, const ReceiptPrintCall& call, const QString& company);
    // The layout's variables of a receipt.
    static ReportVariables variables(const ReceiptDocument& doc, const ReceiptPrintCall& call);
    // The layout a desk's file name names: its base name when a layout answers it, else ours.
    static QString layoutFor(const QString& cnombrepor);
    static QString defaultLayout() { return QStringLiteral("carecibo"); }

private:
    bool failed(const QString& method);
    Connection& m_conn;
};

}  // namespace cashdesk::daypages
