#pragma once
// Opening the cashier window for a desk the sign-in claimed: one run of the opening's
// steps that answers the window's state (normal, closed for today, closing pending) with
// everything the window keeps while it is open (OpenDesk), or the refusal with its
// number, message, title and icon. Every refusal frees the desk (desocupar_caja), and
// every refusal has a text. A plain class with no widget; the screen shows what it
// answers.
#include "DeskSwitches.h"

#include "db/Cursor.h"
#include "services/Dialogs.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

namespace cashdesk::window {

enum class DeskState {
    Normal,
    ClosedToday,     // a closing of today: only the forms of payment and the balances page
    ClosingPending,  // yesterday's closing was not made: no apply button
};

// A message the window shows: the refusal of the opening or a notice it opens with.
struct Notice {
    QString text;
    QString title;
    Dialogs::Icon icon = Dialogs::Icon::Exclamation;
};

// The window-wide values handed to the dialogs the window opens; they live as long as
// the window.
struct WindowValues {
    QString vlcc_quienpaga = QStringLiteral(" ");
    QString vlcc_planillas = QStringLiteral(" ");
    QString vpbc_ccodtipabo;
    QString vlcc_observacoprole = QStringLiteral(" ");
    QString vlcc_observacoprol1 = QStringLiteral(" ");
    QString vpbc_devengo = QStringLiteral("N");
    bool vplc_producto = false;
    QString vlcc_mensplani;
};

struct OpenDesk {
    QString cajero, caja, codcajero, codcaja;
    DeskState state = DeskState::Normal;
    DeskSwitches switches;
    WindowValues values;
    QString monedalocal;
    QString prp_mascaracont;
    QString windowCurrency;          // the local currency when the desk has it, else the first
    bool currencyListEnabled = true; // client 0082: off while it shows "Dólares"
    QString receiptNumberText;       // right-aligned in 11 characters; empty for manual numbering
    bool receiptNumberEditable = false;
    qint64 linesPerReceipt = 0;      // caparametr.ntranxreci
    bool seesCredits = false, seesProducts = false;
    // Read once when the window opens and kept while it is open.
    Cursor curbancos, cur_tipopago, cur_moneparam, cur_parametros, cur_parcaja, cur_monedas, cur_monedas1, cur_saldos,
        cur_paramcajero, cur_paramdescu;
    std::vector<Notice> notices;     // shown in order as the window opens
};

struct OpeningResult {
    bool opened = false;
    int refusal = 0;          // R1 to R21; 0 when opened
    Notice message;           // the refusal's text; empty when it was shown already (R18)
    OpenDesk desk;
};

// The banks whose documents the desk takes (cainstbanc, active ones): read when the window
// opens and again as each form of payment begins, so a bank added meanwhile is offered.
bool readActiveBanks(Connection& c, Cursor* out);

class DeskOpening {
public:
    // `user`: the signed-in application user, who creates the missing balance rows.
    DeskOpening(Connection& c, const Installation& in, const QDate& today, const QString& user);

    OpeningResult open(const QString& cajero, const QString& caja, const QString& codcajero, const QString& codcaja);

    // The texts the refusals and the restricted states show.
    static QString noRateMessage();
    static QString noCurrencyMessage();
    static QString closedTodayMessage(const QDate& closing);

private:
    bool step(OpeningResult& r, int number, bool ok, const Notice& refusal);
    Notice serverText(const QString& title, const QString& after = {}) const;
    QString callValue(const QString& routine, const Params& args, const QString& column);
    Connection& m_conn;
    Installation m_in;
    QDate m_today;
    QString m_user;
};

}  // namespace cashdesk::window
