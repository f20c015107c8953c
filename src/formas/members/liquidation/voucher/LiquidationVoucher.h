#pragma once
// The liquidation voucher (met_generacomprovante): the settlement sheet of a member's
// liquidation, preliminary from the projection form ("preliminar") or firm after the
// firm run's commit ("En Firme."). It writes nothing to the database and leaves the line
// list as it was: its lines (curcomprobante) come from voucherView, a copy.
//
// It prepares the lines (charge lines of 0.00 left out, kinds descending, the client
// edits), the values the layout reads (member, reason, additional message, the account
// of the remainder, the client notes), chooses the layout by client code, hands both to
// Prints_Reportes and shows it. Client 0272 also gets a PDF copy in its output folder;
// client 0004 is offered the settlement document first. A failed read of the additional
// message, of the member's account (0070, 0044) or of 0272's values ends it unshown.
#include "RemainderAccount.h"

#include "formas/members/liquidation/LiquidationStep.h"

#include "db/Cursor.h"
#include "reports/ReportVariables.h"

#include <functional>

class QWidget;
class Prints_Reportes;

namespace members::liquidation {

struct VoucherInputs {
    PayoutChoice payout;
    QString txtaccion;                      // "Acción de Personal"
    QString memberName;                     // txtcnombreaso
    QString time;                           // hora: "HH:mm:ss"
    QString mainCaption;                    // the main form's caption (a refusal's title)
    QString optionCode;                     // vpbc_codiopcion (the digital archive)
    bool vlcl_mostrar = false;              // set by the caller: true for client 0186
    QString insuranceTelephone;             // client 0094: the insurance broker's telephone (an installation value)
};

struct VoucherResult {
    bool shown = false;
    QString layout;
    Cursor lines;                // curcomprobante as handed to the report
    ReportVariables values;      // the values the layout reads
    QString pdfPath;             // client 0272: the copy written
    QString problem;             // the failure that ended the voucher
};

// The layout by client code (the first four digits) and the multi-custody switch.
QString voucherLayout(const Installation& in, const LiquidationSwitches& switches);

// The insurance note of client 0094 for the broker's telephone number.
QString insuranceNoteText(const QString& telephone);

class LiquidationVoucher : LiquidationStep {
public:
    LiquidationVoucher(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                       QDate workingDate, VoucherInputs inputs);

    // Client 0094: the insurance note when the member holds, with a quota above zero,
    // products listed for liquidation (ProductCheck); empty otherwise.
    std::function<QString()> insuranceNote;
    // Client 0004: the settlement document for the member (SettlementDocument, shown as
    // the voucher is).
    std::function<bool(const QString& member)> met_finiquito;
    // How the report is shown; by default Prints_Reportes::show.
    std::function<bool(Prints_Reportes&)> showReport;

    VoucherResult met_generacomprovante(QWidget* parent = nullptr);

private:
    bool fail(VoucherResult& r, const QString& text, const QString& title);
    void memberValues();
    void reason();
    std::vector<SettlementLine> lines();
    void approvedAmounts(std::vector<SettlementLine>& lines);
    void footnote();
    bool client0272(VoucherResult& r, std::vector<SettlementLine>& lines);
    void pdfCopy(VoucherResult& r);
    ReportVariables values() const;

    VoucherInputs m_inputs;
    QString m_message;        // lcmensajead
    QString m_muestracoment = QStringLiteral("N");
    QString m_comeasadem, m_lugartrabajo, m_compania, m_correoliq, m_codmotivo;
    Decimal m_sumatoria;
};

}  // namespace members::liquidation
