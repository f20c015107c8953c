#pragma once
// The fields of a cheque layout (codes "01" to "31") as pure functions of the cheque and
// the installation: get_campo answers the text of one field; the description block (06)
// and the detail block (07 to 10) are written by ChequeComposer, so their codes answer
// an empty text here. The amount pictures, the date in words and the amount in words are
// the same functions the text file and the report layouts use.
#include "core/Decimal.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>

namespace cheques {

// The cheque as the issue loads it.
struct ChequeData {
    qint64 nnumdocume = 0;
    QDate date;                    // dfechacrea
    QString cbenefbanc;
    Decimal nmontomovi;
    QString cdescripc1, cdescripc2;
    QString cusuariosi;            // who created the document
    QString cidasociad;            // the member the cheque is linked to, if any
    QString cesnegocia;            // "S": not negotiable
    QString cnumasient;            // the document's entry
};

// What the fields read besides the cheque.
struct FieldSettings {
    Installation installation;     // the client code
    bool negotiable = false;       // prp_negociable: baencadocu has cesnegocia
    QString bankCode;              // the chosen bank
    QString user;                  // vpbc_codusuario
    int fill = 0;                  // ncararelle: asterisks after the amount
    bool shortDate = false;        // cfechcorta "S"
    QString memberName;            // Fun_NombreAsoc(cidasociad, 2, "A") for field 30, read by the caller
};

// Each pair of adjacent blanks made one, in one pass.
QString singleBlanks(const QString& text);
// The beneficiary: cbenefbanc with pairs of blanks made one.
QString beneficiary(const ChequeData& c);
// cdescripc1 and cdescripc2 trimmed with a blank between, each carriage return as ". ", trimmed.
QString description(const ChequeData& c);
// Day (two digits), month name (fun_mesgener) and year (four digits) of the cheque's date.
QString dayOf(const QDate& d);
QString monthNameOf(const QDate& d);
QString yearOf(const QDate& d);

// The amount with commas between thousands, a point and two decimals.
QString figure(const Decimal& amount);
// `text` right-aligned in `width` with `pad` on the left, or left-aligned with it on the right.
QString padLeft(const QString& text, int width, QChar pad);
QString padRight(const QString& text, int width, QChar pad);
// The widths of the amount in figures: 16 for client 0435 and client 0087 with bank
// "0001", else 14 (the pictures "9,999,999,999.99" and "999,999,999.99").
int figureWidth(const FieldSettings& s);

// The text of one field; empty for the blocks (06, 07 to 10), 27, 28 and any unknown code.
QString get_campo(const QString& code, bool condensed, const ChequeData& cheque, const FieldSettings& s);

}  // namespace cheques
