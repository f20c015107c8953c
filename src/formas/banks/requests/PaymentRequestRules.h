#pragma once
// The pure rules of a payment request (a bank document of type "ORD"): its header column
// list and the values of a new request as typed (column, value) pairs, the description's
// two parts, the funding class, the status labels, the open accounting period and the
// two date checks, and what a shown request allows (modify, annul) with its annulment
// banner. No widget and no statement: the request screen and the tests apply them.
#include "formas/banks/documents/BankDocument.h"
#include "formas/banks/documents/RowInsert.h"
#include "formas/banks/movements/MovementRules.h"
#include "services/Installation.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <utility>

class Cursor;

namespace requests {

// The columns a request adds for some installations: coridocume (client 0379) and
// ctipomaest (client 0044, when baencadocu has it and gesegurban.cactimaest is "S").
struct HeaderSwitches {
    bool coridocume = false;
    bool ctipomaest = false;
};
HeaderSwitches headerSwitches(const Installation& in, const QString& cactimaest);

// The 31 columns every request has, in insert order, then the switched ones.
QStringList headerColumns(const HeaderSwitches& s);

// A request as entered.
struct PaymentRequest {
    QString cctabancar;
    qint64 nnumdocume = 0;
    QString cbenefbanc;
    QDateTime dfechacrea;          // the movement date with the time of the save
    QDateTime dfechaliqu;          // the liquidation date, likewise
    Decimal nmontomovi;
    QString description;           // as typed, at most 450 characters
    QString user;                  // vpbc_codusuario
    QString cautorizar;            // vpbc_autoriza: "N" waiting, "S" authorised
    QString ctiposaldo;            // the funding class
    QString cidasociad;            // the linked member, empty when none
    QString ccodprovee;            // client 0044: a supplier or a discount client
    QString cnumoperac;            // client 0044: "R-" + employee, "DESC-P" + discount client
    QString ctiposolic = QStringLiteral("C");   // "C" cheque, "T" transfer or debit note
    QString ctipomaest;            // client 0044: the linked master's kind
};

// The values of a new request, column by column in the order of headerColumns().
bankdocs::Columns headerValues(const PaymentRequest& r, const HeaderSwitches& s, const Installation& in);

// Client 0044 with the master link active: the chosen master's kind and code put into the
// request. "R" (employee): no member, cnumoperac "R-" + code; "C" (supplier): no member,
// ccodprovee the code; "D" (discount client): no member, cnumoperac "DESC-P" + code,
// ccodprovee the code; any other kind leaves the request as it is. ctipomaest takes the
// kind (trimmed) while the link is active, else stays empty.
void applyMasterLink(PaymentRequest* r, bool linkActive, const QString& kind, const QString& code);

// The name column of the link box's member search (an expression of our own over
// asmaestras): with the member-name columns, the two surnames and the given name, each
// trimmed, joined by one blank; without them cnombrecom right-trimmed, for client 0476
// the three parts of cnombreaso (12, 12 and 25 characters) each right-trimmed and joined
// by one blank.
QString memberNameColumn(bool separateNames, const Installation& in);

// cdescripc1 and cdescripc2 of a request: characters 1 to 250 and 251 to 450, each with
// its line feeds removed and trimmed; the second followed by " Beneficiario " and the
// name (client 0054: never; client 0415: only when the part does not hold that text yet,
// case ignored), cut to its column's 250 characters.
std::pair<QString, QString> descriptionParts(const QString& description, const QString& beneficiary, const Installation& in);

// The account's figures the funding class is decided on.
struct Balances {
    Decimal nsaldactu, nmontotran, nmontosobr;
    QString cincinvtem, csobregira;
    static Balances of(const Cursor& account, int row = 0);
};
// ctiposaldo: "P" covered by the book balance, "T" by temporary investments, "N" past the
// overdraft of an overdrawn account, otherwise "".
QString fundingClass(const Decimal& amount, const Balances& b);

// The label of a status as the request screen shows it (movements::mat_estado, 14
// characters); empty for an unknown code.
QString statusLabel(const QString& code);

// The open accounting period: the first and last year of the fiscal period, the closing
// month and the current accounting month.
struct Period {
    int ciniperiod = 0, cfinperiod = 0, cmescierre = 0, cmesconact = 0;
};
bool inOpenPeriod(const QDate& date, const Period& p);

struct DateSwitches {
    bool pastAllowed = false;      // client E048: a movement date before the working date
    bool noFuture = false;         // prp_lnofechsup and prp_cnofechsup "S"
};
struct DateCheck {
    bool ok = true;
    bankdocs::Message message;
    bool setBack = false;          // the box goes back to the working date
};
DateCheck checkMovementDate(const QDate& date, const QDate& working, const Period& p, const DateSwitches& s);
DateCheck checkLiquidationDate(const QDate& date, const QDate& movement, const QDate& working, const Period& p,
                               const DateSwitches& s);

// What a shown request allows. `operationWaived`: client 0044 while the master kind last
// chosen is an employee or a discount client ("R", "D").
bool modifyAllowed(const movements::DocumentState& d);
bool annulAllowed(const movements::DocumentState& d, bool operationWaived);
bool operationWaived(const Installation& in, const QString& chosenMasterKind);
// "DOC. ANULADO     REF.:  ORA " and the annulment's number.
QString annulmentBanner(qint64 nnumdocanu);

}  // namespace requests
