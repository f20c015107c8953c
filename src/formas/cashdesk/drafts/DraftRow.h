#pragma once
// One draft in transit as the cashier window lists it (a row of cur_girotran or
// cur_todosgirotran): the draft's own columns that the listing and the passing read, what
// it concerns in words, its kind word and the cashier's mark. Both lists live in the
// capture (ReceiptCapture), so what is marked there is what the receipt's hand-over reads.
#include "core/Decimal.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace cashdesk::drafts {

// The kind words of a draft and of a receipt: "Depósito", and "Retiro" padded to eight.
QString depositWord();
QString withdrawalWord();

struct DraftRow {
    qint64 nconstrans = 0;
    QString cidasociad, corigdeduc, corigenmov, ccodmoneda;
    QString ccodigolin, cnumoperac, ccoddeducc, cnumdeducc, ccodconcep, ccodtipabo;
    Decimal nmontotran, namorprinc, ninteresco, ninteresmo, nintcormor, nmonpoliza, nmontcargo, nmontotros, ncuotadmin;
    Decimal nsaldoactu, nsaldinter;
    Decimal nmtocargan;   // the early-payment charge the draft carries
    std::optional<QDate> dfepagreal;
    qint64 ncuotcance = 0, nnumecuota = 0, npagosadel = 0;
    Decimal ncuotapres, ninterevol;
    QString cplanitran, cidfiadore, cobservaci, ccodigousu;
    QDateTime dfechacrea;
    // Whether the payroll instalments in transit counted for the draft ("S"): the loan's
    // payroll is recalculated after its payment. Absent where the column is not in the
    // database.
    std::optional<QString> cconplatra;

    QString casidestra;   // a product's switch to show the instance's own description
    QString cdetalleli;   // the credit line, the product (or its instance) or the certificate movement
    QString cdetaconce;   // the credit concept or the product movement; one blank for a certificate
    QString cdetatipab;   // the payment type of a loan draft
    QString tipo;         // depositWord() or withdrawalWord()
    QString cnombreaso;   // the member's name, in the all-members list only
    QString cmodalidad;   // the credit line's modality; "R" a quick-credit line
    int marcado = 0;

    bool isWithdrawal() const { return tipo == withdrawalWord(); }
    // A product draft: product code and instance number both present.
    bool namesInstance() const { return !ccoddeducc.trimmed().isEmpty() && !cnumdeducc.trimmed().isEmpty(); }
};

using DraftRows = std::vector<DraftRow>;

}  // namespace cashdesk::drafts
