#pragma once
// What the day's pages of the cashier window do besides showing their lists: the
// reprint of a receipt behind the cashier's right, the six buttons of "Saldo Actual y
// Cierre" that open the desk's other screens (refused on a closed desk, except the
// transactions report), and the desk closing with its cash-count gate and the values it
// leaves for the closing screen. No widget: what only the window can do (is the desk
// closed, the cash count, opening a screen, printing) comes in as DayWindow.
#include "core/Decimal.h"
#include "services/Installation.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Connection;
class QWidget;

namespace cashdesk::daypages {

// One of the six buttons: its caption and tooltip, the refusal on a closed desk (empty:
// allowed), the screen it opens (client 0004's own screen where it has one) and whether
// the currency goes among the arguments (desk code, desk name, currency, the window) and
// whether the desk name does.
struct DayButton {
    QString name, caption, tooltip, closedRefusal, screen, screen0004;
    bool withName = true, withCurrency = true;
};
const std::vector<DayButton>& dayButtons();
const DayButton* dayButton(const QString& name);

struct DayWindow {
    QString codcaja, caja, codcajero;
    Installation installation;
    QWidget* window = nullptr;                  // handed to the screens opened
    std::function<QString()> currency;          // combomoneda1 at the moment of the click
    std::function<bool()> cerrada;              // asked afresh on every press
    // Opens a screen by name with its arguments, or says it is not available.
    std::function<void(const QString& screen, const QString& caption, const QStringList& args)> open;
};

// The public values the closing button sets for the closing screen.
struct ClosingValues {
    Decimal vpbc_saldoefec;    // the cash balance shown
    Decimal vpbc_saldoc;       // the documents balance shown
    Decimal vpbc_monto_total;  // the total of the receipt being captured
};

class DayActions {
public:
    DayActions(Connection& c, DayWindow window);

    // The screen a button opens and its arguments.
    QString screenFor(const DayButton& b) const;
    QStringList argumentsFor(const DayButton& b) const;
    // A press of one of the buttons but the closing: the closed desk's refusal, or the
    // screen opened.
    void press(const QString& buttonName);

    // Botonimpresora1: the cashier's right creimprime ("S" in any case) read afresh; a
    // refusal is told and logged as a refused right ("20"). With the right, client 0220's
    // note is emptied and the receipt printed again (reprint true, no advance charge).
    // False when nothing was printed.
    bool reprint(const QString& number, const QString& member, QString* vlcc_nota,
                 const std::function<void(const QString&, const QString&)>& print);

    // cmdCierre: refused on a closed desk; the shown balances and total kept for the
    // closing screen; at a desk that requires a cash count the count is run (it sets
    // `arqueada` when the cashier records one) and the closing stops without it; then
    // cafpcierre is opened with the desk code and name. True when it was opened.
    bool cierre(const ClosingValues& shown, bool requiresCount, bool* arqueada, const std::function<void()>& cashCount);
    // Set by the last press of cmdCierre.
    const ClosingValues& closingValues() const { return m_closing; }

    static QString noReprintRight() { return QStringLiteral("No posee permiso para reimprimir recibos"); }
    static QString notCountedMessage() { return QStringLiteral("La caja requiere estar arqueada para poder ser cerrada!"); }

private:
    bool refusedWhenClosed(const DayButton& b);
    Connection& m_conn;
    DayWindow m_window;
    ClosingValues m_closing;
};

}  // namespace cashdesk::daypages
