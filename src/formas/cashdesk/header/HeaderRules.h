#pragma once
// The rules of the cashier window's header, with no widget: the window hands each event
// of the header (leaving the member id or the receipt number, a change of movement,
// transaction kind or currency, a pick in a search, the new-line button while the member
// has pending charges) to one method, which changes the capture's HeaderState, shows its
// messages through Dialogs and asks the window, through HeaderActions, for what only the
// window can do (open the exchanges screen, reload the currency's receipts, documents
// and balances). Every statement binds its values.
//
// Choosing the member reads it within the employers that the signed-in user serves
// (cainstxcaj); the window keeps the member's employer, payroll type and condition before
// it asks whether the member has loans in arrears, so the test asks the new member's
// employer. The member's pending extraordinary charges (met_cargosextras) are read on
// every validation, and a failed or empty validation leaves none.
#include "HeaderState.h"

#include "formas/cashdesk/capture/ReceiptCapture.h"
#include "services/Installation.h"
#include "services/MemberWords.h"

#include <QDate>
#include <QString>
#include <functional>

class Connection;

namespace cashdesk {

struct HeaderContext {
    Installation installation;
    QString user;                                   // vpbc_codusuario
    QString memberWord = memberwords::singular();   // vpbc_asociado, with its own blanks
    QString memberWords = memberwords::plural();    // vpbc_asociados
    QDate today;                                    // the working date
    qint64 linesPerReceipt = 0;
};

struct HeaderActions {
    std::function<bool()> closed;                         // cerrada of the window's currency
    std::function<void()> openExchanges;                  // cafpcanjes with the desk, the cashier and the window
    std::function<void(const QString& currency)> reloadCurrency;   // receipts, documents and balances
};

// The rows a header search shows: a table, its columns, headings and widths, the key, the
// title and a fixed condition with its bound values.
struct HeaderSearch {
    QString table, columns, headings, widths, key, title, condition;
    Params params;
    int columnCount = 0;
};

class HeaderRules {
public:
    HeaderRules(Connection& c, window::ReceiptCapture& capture, HeaderContext context, HeaderActions actions = {});

    HeaderState& state() { return m_capture.header; }

    // The label of the member id for the kind "Productos y Créditos".
    QString memberLabel() const;

    // The validation of the member id (Txtcidasociad) on its current value.
    void validateMember();
    // The member search's rows and, after a pick, the id it gave (validated).
    HeaderSearch memberSearch() const;
    void memberPicked(const QString& id);

    // A change of the movement kind by the cashier; false (nothing changed) on a closed desk.
    bool movementChanged(window::MovementKind kind);
    // A change of the transaction kind by the cashier; false (nothing changed) on a closed
    // desk. "Canje de documento" opens the exchanges screen and comes back to
    // "Productos y Créditos".
    bool transactionKindChanged(TransactionKind kind);
    // A change of the transaction kind by the window.
    void setTransactionKind(TransactionKind kind);
    // The currency chosen or left.
    void currencyChanged(const QString& currency);

    // The authorised person's search: false (told) without member id.
    bool authorisedSearchAllowed();
    HeaderSearch authorisedSearch() const;
    void authorisedPicked(const QString& personId);
    // What the signature viewer opens with: member id, authorised id, mode; empty without
    // member id.
    QStringList signatureArguments() const;

    // The validation of the receipt number: true lets the cashier leave the box (the box
    // then holds the padded number).
    bool validateReceiptNumber();
    static QString padReceiptNumber(const QString& typed, const Installation& in);

    // met_seldetdepext: the default name of an extraordinary deposit without member.
    void met_seldetdepext();

    // The member's pending extraordinary charges (curcargosextras, prp_cargosextras);
    // false when the read failed (treated as none, no message).
    bool met_cargosextras(const QString& memberId);
    // One "Extraordinarios" line per pending concept that the receipt does not carry yet
    // for the member. True when the lines per receipt are reached (the window then goes
    // on to the forms of payment).
    bool met_salvarextras(const QDateTime& now);
    // The new-line button: while the member has pending charges they become the lines
    // (told first) and the answer is true; otherwise false and the line capture opens.
    bool newLineWithPendingCharges(const QDateTime& now, bool* limitReached = nullptr);

    static QString notDefinedMessage(const QString& word);
    static QString arrearsMessage();
    static QString closedMessage();
    static QString pendingChargesMessage();

private:
    void applyMovementLayout();
    void showAuthorised();
    QString employerLimit(const QString& alias, Params* params) const;

    Connection& m_conn;
    window::ReceiptCapture& m_capture;
    HeaderContext m_ctx;
    HeaderActions m_actions;
};

}  // namespace cashdesk
