#pragma once
// What the applying of a cash receipt is given and what it answers: the signed-in desk,
// the receipt's header fields, the questions it asks the cashier (an interface, so the
// tests answer them) and the result of a run.
#include "core/Decimal.h"
#include "formas/cashdesk/desk/DeskSwitches.h"
#include "services/Installation.h"
#include "services/MemberWords.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>
#include <vector>

namespace cashdesk::apply {

// The desk the cashier signed in to, as the window keeps it while it is open.
struct ApplyDesk {
    QString codcaja, caja;        // desk code and name
    QString codcajero;            // the cashier's code
    QString user;                 // the signed-in application user (vpbc_codusuario)
    QString currency;             // the window's currency (combomoneda1)
    QDate today;                  // the working date (vpbdfechahoy)
    QString memberWord = memberwords::singular();   // vpbc_asociado, with its own blanks
    bool manualNumbers = false;   // the receipt-number field is enabled (cconsecman "S")
    // "S" when the signed-in user may have loan instalments recalculated (set outside the
    // window; the user rights that would set it are not kept yet).
    QString vpbc_cautmodicp = QStringLiteral("N");
    window::DeskSwitches switches;
    Installation installation;
    // The time of day of the apply's time stamp; the clock unless a test sets it.
    std::function<QTime()> timeOfDay = [] { return QTime::currentTime(); };
};

// The receipt's header fields of the window.
struct ReceiptHeader {
    QString cidasociad;           // txtcidasociad; empty for a payer's typed name
    QString cnombre;              // txtcnombre
    QString observaciones;        // txtDescripcion
    QString ccedulaaut;           // txtccedulaaut: who withdraws for the member
    QString typedNumber;          // txtnsigrec, for a desk that numbers by hand
    std::optional<QDate> transactionDate;   // the date typed in the capture container
    // The transaction-date check's date and time when its answer carried tercero "S"
    // (prp_tercero, prp_nuevafecha): the date of a back-dated product movement.
    std::optional<QDateTime> prp_nuevafecha;
    Decimal cashShown;            // txtnsaldoefec: the desk's cash balance shown
    QString prp_cargoadelanto;    // the advance charge the receipt routine is given (clients 0010, 0035, 0027)
    QString bankReference;        // txtcrefebanca: the bank reference of a deposit (client 0094)
};

// The cashier's answers. Each member has a default that asks through Dialogs; the tests
// and the window replace what they need.
struct ApplyQuestions {
    // A Yes/No question (question icon, "Mensaje del sistema"); true on Yes.
    std::function<bool(const QString& text)> confirm;
    // A typed answer (an input prompt with its title); nullopt when cancelled.
    std::function<std::optional<QString>(const QString& prompt, const QString& title)> askText =
        [](const QString&, const QString&) { return std::optional<QString>(); };
    // The mandatory products of the member (met_obligatorios); passes by default.
    std::function<bool(const QString& member)> mandatoryProducts = [](const QString&) { return true; };
    // Prints the receipt (imprimir_recibo): number, member id or payer's name, reprint,
    // the fourth value of the routine.
    std::function<void(const QString& number, const QString& payer, bool reprint, const QString& fourth)> printReceipt =
        [](const QString&, const QString&, bool, const QString&) {};
    ApplyQuestions();
};

// A savings-movement notice of client 0272 (met_emailalertusp) for a product line,
// decided inside the transaction and sent only after the commit.
struct MovementAlert {
    QString member, product;
    Decimal amount;   // principal plus interest of the line
    bool deposit = true;
};

// The outcome of run(): the numbers drawn and, on failure, the message shown once.
struct ApplyResult {
    bool ok = false;
    bool refusedAsApplied = false;   // the capture's key is already held by a receipt
    QString message;                 // the failing step's message
    QString title = QStringLiteral("Mensaje del sistema");
    int icon = 48;                   // 16 stop, 48 exclamation, 64 information
    QString asiento, tipo_asiento, numerorecibo;
    QDateTime fecha_hora;            // the time stamp of the receipt's posting
    QString payer;                   // member id, or the typed name without a member
    QString advanceCharge;           // the receipt routine's fourth value
    // Client 0031: the cashier chose to e-mail the receipt to this address (a valid one).
    bool mailReceipt = false;
    QString mailAddress;
    // Work that runs only after the commit and can neither undo nor repeat it (notices,
    // a bank deposit); each answers its own warning, empty when it went well.
    std::vector<std::function<QString()>> outbox;
    // The savings-movement notices the receipt's product lines decided (client 0272).
    std::vector<MovementAlert> movementAlerts;
};

}  // namespace cashdesk::apply
