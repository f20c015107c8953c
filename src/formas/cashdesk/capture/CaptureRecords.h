#pragma once
// The records a receipt is captured in while the cashier window is open, as typed rows
// with their column metadata: the lines (cur_catransacc), the forms of payment
// (cur_formapago), the desk's documents still to deposit (cur_documentos), the invoices
// and discount documents chosen in the invoice dialogs (cur_fcfactura,
// cur_NumerDescuentos, cur_NumerNotas) and the new payroll instalments of the receipt
// (cur_plenvitran_nuevo). The capture fills them, the applying of the receipt reads them
// in capture order. A row made with no values holds each column's default.
#include "core/Decimal.h"
#include "db/Cursor.h"
#include "services/RecordColumns.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace cashdesk::window {

// The column metadata of the shared typed-row helper, under the names the capture uses.
using CaptureKind = records::Kind;
template <class Row>
using CaptureColumn = records::Column<Row>;
using records::fromCursor;
using records::toCursor;

// What a loan line was computed against: the number of the loan's transactions and the
// stamp of the newest, read before the amounts. Any transaction written since changes the
// count, whatever stamp it carries.
struct LoanMark {
    qint64 transactions = 0;
    QDateTime newest;
};

// One line of the receipt, columns in capture order.
struct TransactionLine {
    QString cnumrecibo, corigenmov, ccodconcep, cconstrans;
    Decimal nmontotran;
    QString cnumoperac, ccodtipabo, ccuentacon, chabilitad, cdocumento, cproductos, cdesproduc, cdesmovimi, cdesconcep,
        ctipotrans;
    Decimal amortizaci, intereses, moratorios, poliza, cargos, intcorrmor, sobrante;
    std::optional<QDate> dfepagreal;
    std::optional<Decimal> admision;
    qint64 nnumcuotas = 0, nconstrans = 0;
    Decimal nsaldoactu, nsaldinter;
    bool ccreaplani = false;
    Decimal nintnocobr;
    QString cobservaci;
    std::optional<bool> cplanitran = true;
    QString carregload = QStringLiteral("N");
    std::optional<QString> cidfiadore = QString();
    bool lreclacula = false;
    Decimal ncuotapres;
    QString ccodcentro, cconcgasto;
    QDateTime dfetransac;
    QString origen = QStringLiteral("OT");
    QString cfactoreos = QStringLiteral("N");
    Decimal ninterevol;
    qint64 nplazopres = 0;
    Decimal ntasainter;
    QString cnombrcurs;
    // A loan line's mark of the loan; none for a line built without reading the loan.
    std::optional<LoanMark> loanMark;
};

struct PaymentLine {
    QString cnumrecibo, ccodformpa, ccodmoneda, cdocumento, cdescripci;
    Decimal nmontoreci, nmontoapli;
    QString ccuentacon, ccodibanca, cdesformpa, cnombbanca;
    QDate dfechadocu;
    std::optional<QString> ccodtarjet = QString();
};

struct DeskDocument {
    QString cnumrecibo, cnombbanca, cdetformpa, cdocumento;
    Decimal nmontoreci;
    QString cdescripci, ccodformpa, ccodmoneda;
    Decimal nmontoapli;
    QString ccuentacon, ccodibanca, cstatusdoc, cidasociad;
    std::optional<QString> ccodtarjet, cnombtarje;
};

struct ChosenInvoice {
    QString cfactura, ccodclient, cfuentefac, cnumero;
    Decimal nmonto;
};

struct ChosenDiscount {
    QString ccodsesion, cnumdocume;
};

struct ChosenNote {
    QString ccodsesion, cnumdevolu, cnumdocume;
};

// A payroll instalment the receipt will create, in the payroll instalment's columns and
// the work columns after them.
struct NewInstalment {
    QString cidasociad, cinstuasoc, ctipoplani, ccodigener;
    QDate dfechacort;
    QString ccoddeducc, cnumdeducc, cnumoperac, ccodigolin;
    QDateTime dfechamovi, dfechaapli;
    Decimal ncuotareal, ncuotapaga, npagosacum, nsaldoactu;
    QString ctipomovim, casientoco, ctipasient, corigaplic, corigdeduc, cstatuspla, cidusuario, ccodigoges;
    Decimal nmtocargos, nmtomorato, nmtointere, nmtopoliza, nmtoamorti;
    QString caplicareg, ciddeudorf, cnumrecibo, ccodtipabo, carregload;
    Decimal nmtoarregl;
    QString cenviaplan;
    Decimal nintnocobr, ndiasnocob, nmtointeto;
    std::optional<QDate> dfecinicor, dfecultcal;
    QString tipo = QStringLiteral("N");
    Decimal totalcargo, nintecobra;
};

// crea_cursorplani: readies cur_plenvitran_nuevo for a writer of one member's loan: the
// rows of that member and loan are dropped, so the records hold at most one set of
// instalments per member and loan (other loans keep theirs).
void crea_cursorplani(std::vector<NewInstalment>& cursor, const QString& member, const QString& operation);

const std::vector<CaptureColumn<TransactionLine>>& transactionLineColumns();
const std::vector<CaptureColumn<PaymentLine>>& paymentLineColumns();
const std::vector<CaptureColumn<DeskDocument>>& deskDocumentColumns();
const std::vector<CaptureColumn<ChosenInvoice>>& chosenInvoiceColumns();
const std::vector<CaptureColumn<ChosenDiscount>>& chosenDiscountColumns();
const std::vector<CaptureColumn<ChosenNote>>& chosenNoteColumns();
const std::vector<CaptureColumn<NewInstalment>>& newInstalmentColumns();

}  // namespace cashdesk::window
