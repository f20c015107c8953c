#pragma once
// The ledger lines of a bank document while it is entered or modified (CurDetAsie), as
// plain rules without widgets: the bank line (line 1) on the type's side, accounts typed
// or chosen (posting accounts only, the cost centre's accounts where a centre applies),
// one side per line and no negative amounts, adding a line that balances the others,
// removing a line and numbering the rest again, the totals and the line check, the cost
// centre of a line and its distribution, and each line's exchange rate.
//
// The lines hold the account without the chart's separators; every look-up puts them back
// first. The dialogs the lines open (the cost-centre distribution and the foreign-currency
// amount) arrive as functions, so the grids open the real ones and the tests their own.
// Every statement passes the typed account and cost centre as parameters.
#include "core/Decimal.h"
#include "db/Value.h"
#include "formas/banks/documents/BankDocument.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Connection;
class Cursor;
class DataSession;

namespace banklines {

enum class Side { Debit, Credit };

struct Settings {
    QString mask;             // the chart's mask (coparametr.cmascaraco)
    QString localCurrency;    // coparametr.cmonelocal
    bool centreFirst = false; // prp_lusacentro: the cost centre is the grids' first column
    bool client0272 = false;  // foreign-currency accounts in a local-currency document
    bool client0475 = false;  // the account search on line 1 of the local grid
    // A payment request's lines: line 1 (the bank line) keeps its account and amounts in
    // both grids, the amount box alone writing them, and is not distributed by cost
    // centre; the line check says "Error al ingresar Detalles en el Movimiento"; a zero
    // difference shows teal.
    bool paymentRequest = false;
    bool client0307 = false;  // accounts of range "C" take the buying rate too
};

struct Totals {
    Decimal vpbn_montodebit, vpbn_montohaber, vpbn_diferencia;
    int vpbn_numelineas = 0;
    bool balanced() const { return vpbn_diferencia.isZero(); }
};

// What the chart says of an account.
struct Account {
    QString description;
    QString range;      // crangocont
    QString currency;   // ccodmoneda
};

// What the foreign-currency dialog answers: the side and the amount in local currency.
struct ForeignAnswer {
    Side side = Side::Debit;
    Decimal amount;
};

struct Dialogs {
    // The cost-centre distribution of a line being edited: the account with separators
    // and the total of the other column; answers the name of the line's distribution set
    // in the session (empty when the line is not distributed).
    std::function<QString(const QString& account, const Decimal& total)> distribution;
    // The foreign-currency amount of a line: the account with separators, the line's rate
    // and the cell's amount divided by it, the side typed.
    std::function<ForeignAnswer(const QString& account, const Decimal& rate, const Decimal& amount, Side side)> foreignAmount;
};

class BankDocumentLines {
public:
    static inline const QString kTitle = QStringLiteral("Mensaje de Validación");
    static inline const QString kInconsistency = QStringLiteral("Inconsistencia al ingresar Detalles en el Movimiento");
    static inline const QString kRequestLineRefused = QStringLiteral("Error al ingresar Detalles en el Movimiento");

    // The columns of CurDetAsie, in their order, and the reference as the grids show it
    // (crefemostr: a saved cheque's reference with its number beside it).
    static QStringList columns();

    // `session` holds the distribution sets named in the lines; `centres` the offered
    // cost centres (ccodcentro, cdescentro).
    BankDocumentLines(Connection& c, DataSession& session, Cursor& lines, Settings settings, const Cursor& centres);

    void setDialogs(Dialogs dialogs) { m_dialogs = std::move(dialogs); }
    const Settings& settings() const { return m_settings; }
    void setSettings(const Settings& s) { m_settings = s; }
    Cursor& lines() { return m_lines; }
    const Cursor& lines() const { return m_lines; }
    int count() const;
    bool hasCentres() const;
    const Cursor& centres() const { return m_centres; }

    // The currency of the document: local (rates 1.00) or foreign with the buying and
    // selling rates of the movement date (0 when the date has none).
    void setCurrency(bool local, const Decimal& buying = Decimal(), const Decimal& selling = Decimal());
    bool local() const { return m_local; }
    Decimal buyingRate() const { return m_buying; }
    Decimal sellingRate() const { return m_selling; }
    // Either rate of the movement date missing in a foreign-currency document.
    bool ratesMissing() const { return !m_local && (m_buying.isZero() || m_selling.isZero()); }

    // A new document: one empty line numbered 1. Modify: one empty line when there is none.
    void newDocument();
    void ensureLine();
    void clear();
    // Line 1, the bank's own line: its account (without separators), looked up, on the
    // type's side for the document's amount; the totals recomputed.
    void setBankLine(const QString& type, const Decimal& amount, const QString& account);
    // Every line's rate: 1.00 in a local-currency document, else by its account's range.
    void applyRates();

    // The chart's posting account, with the cost centre's condition when `centre` is
    // given (local grid, centres offered): ccentrocos "S" and listed for the centre.
    // None when it is not found or the look-up failed.
    std::optional<Account> lookUp(const QString& account, const QString& centre = QString()) const;
    // The look-up of a key in the account cell: the description on success; false when
    // the account is not found (the caller opens the search).
    bool lookUpLine(int row);
    // Leaving the account cell: the description (empty when not found), the rate in a
    // foreign-currency document, the distribution when the line has an amount, totals.
    void accountLeft(int row);
    // An account typed into a line (separators or not).
    void setAccount(int row, const QString& account);
    // The account chosen in the search: its description read back; false (the line left
    // as it was) when it cannot be read.
    bool chooseAccount(int row, const QString& account);
    // The rows the account search offers for a line: the condition on cocatalogo c.
    QString searchFilter(int row, Params* params) const;
    // The rate of an account by its range: buying for A, G, K and D (client 0307 also C),
    // selling otherwise.
    Decimal rateOf(const QString& account) const;

    // Typing an amount: the other side of the line becomes 0.
    void amountTyped(int row, Side side, const Decimal& value);
    // Leaving an amount cell: a negative amount becomes 0, the distribution is asked for
    // a line without one, the totals recomputed.
    void amountLeft(int row, Side side);
    // Client 0272, local grid: the line's account is in another currency.
    bool needsForeignAmount(int row) const;
    // The foreign-currency dialog for a line, with the cell's amount; the line then holds
    // the local amount on the side answered, with a rate of 1. The side answered.
    Side foreignAmount(int row, Side side);

    // A cost centre picked for a line: a non-empty centre empties the account.
    void setCentre(int row, const QString& centre);
    void setReference(int row, const QString& reference);
    void setDetail(int row, const QString& detail);

    // The line check (met_verifmontos): every line on a posting account with an amount;
    // the first that fails shows the message. prp_validcampo keeps the answer.
    bool check();
    // Adds a line after the check: the last line's reference and detail, the amount that
    // balances the totals. The new line's row, or -1 when the check refused.
    int addLine();
    // Removes a line; the others are numbered again. The totals wait for the next
    // validation; only the number of lines follows at once.
    void removeLine(int row);
    void recomputeTotals();
    const Totals& totals() const { return m_totals; }
    bool prp_validcampo = true;

    // The lines as the save takes them, the distributions read from their sets.
    std::vector<bankdocs::DocumentLine> documentLines() const;

private:
    QString masked(const QString& account) const;
    Decimal amount(int row, Side side) const;
    // Asks for the line's distribution (while it has none and `amount` is above 0); a
    // distribution by amounts sets the side's amount.
    void offerDistribution(int row, Side side);
    void renumber();

    Connection& m_c;
    DataSession& m_session;
    Cursor& m_lines;
    Settings m_settings;
    const Cursor& m_centres;
    Dialogs m_dialogs;
    bool m_local = true;
    Decimal m_buying, m_selling;
    Totals m_totals;
};

}  // namespace banklines
