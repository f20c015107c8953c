#pragma once
// Opens the option chosen in the menu tree, with the checks the system makes before a
// screen opens: no transaction left open on the shared connection, the working date
// refreshed from the server's clock, the option's globals set, the audit line of an
// opened option, and a screen already open refused.
#include <QString>

class Cursor;
class ScreenHost;

class OptionLauncher {
public:
    enum class Result {
        Opened,
        NotAScreen,             // a menu of the tree: nothing to open
        TransactionPending,     // refused: a transaction is still open
        TransactionsUnknown,    // refused: the count of open transactions could not be read
        ClockUnreadable,        // refused: the server's clock could not be read
        AlreadyOpen,            // refused: the screen is open already
        NotOpened,              // the screen did not open (it said why)
    };

    explicit OptionLauncher(ScreenHost& host);

    // `clave` is the tree's key ("A" + the 11-character option code), `cformasist` the
    // screen name with its arguments after a blank, `caption` the option's caption.
    Result launch(const QString& clave, const QString& cformasist, const QString& caption);
    // The same for a row of the menu tree cursor `arbol`.
    Result launch(const Cursor& arbol, int row);

private:
    ScreenHost& m_host;
};
