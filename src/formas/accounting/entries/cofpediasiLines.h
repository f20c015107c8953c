#pragma once
// The grid of lines of the journal-entry editor (GrdDetAsie) over the lines list
// curdetasie_0004, with everything a line goes through while an entry is created or
// modified: the account and its look-up (posting accounts, the cost-centre restriction,
// the account's currency), the debit and the credit (the foreign-currency dialog
// cofpmonext, the cost-centre distribution dialog cofpmodcco), adding and deleting
// lines, the line check and the totals. While the entry is only browsed the grid is
// read-only and its keys do nothing.
//
// Keys (while editing): Ctrl+Delete in the account cell deletes the line; Insert there
// checks the lines and adds one; Enter, Ctrl+Enter or Tab there looks the account up (an
// account not found opens the account search); Enter in the detail cell of the last line
// checks the lines and adds one; typing in the debit or credit cell of a line on a
// foreign-currency account opens the foreign-currency dialog. A right click on the
// account cell opens the account search, on the debit or credit of a foreign-currency
// line the foreign-currency dialog. (F5, which deletes the line from anywhere on the
// screen, is the screen's.)
//
// A line has a debit or a credit: entering one side sets the other to 0. The list holds
// the lines without a distribution first and then those with one, each group in the
// order in which the lines were added.
#include "cofpediasiSettings.h"

#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QTableView>

class DataSession;
class cofpediasiDelegate;
class cofpediasiModel;

class cofpediasiLines : public QTableView {
    Q_OBJECT
public:
    enum class Side { Debit, Credit };
    struct Totals {
        Decimal vpbn_montodebit, vpbn_montohaber, vpbn_diferencia;
        int vpbn_numelineas = 0;
    };

    // The columns of curdetasie_0004, plus unknown_account (1: the chart does not hold the
    // line's account, as it was loaded).
    static QStringList lineColumns();

    // `editor` is the screen: the dialogs' caller, whose set of cursors holds the
    // distribution lists. `centres` is the cost-centre list of the cost-centre cell.
    cofpediasiLines(QWidget* editor, DataSession& session, const cofpediasiSettings& settings, Cursor& lines,
                    const Cursor& centres);

    // After the settings were read: the columns in their order (the cost centre first
    // when accounting distributes by cost centre).
    void applySettings();
    // The lines may change (an entry is created or modified) or not.
    void setEditing(bool editing);
    bool editing() const { return m_editing; }
    // After the list was replaced: shown again, the last line current.
    void reload();

    Cursor& lines() { return m_lines; }
    cofpediasiModel* linesModel() const { return m_model; }
    // The field of a column, and the column of a field (-1 when not shown).
    QString fieldAt(int column) const;
    int columnOf(const QString& field) const;

    // A line with no amount at the end, numbered after the last (a new entry's first line).
    void addEmptyLine();
    // Adding a line: the line check, then a line at the end that copies the last line's
    // document and detail and takes the difference of the totals on the side that
    // balances the entry. False (with the check's message) when a line was refused.
    bool addLine();
    // Deleting the current line (met_borrarlineadet): nothing when there is only one;
    // the lines are numbered again and the last becomes current.
    void deleteCurrentLine();
    // The line check (met_verifmontos): every line on a posting account (with the
    // cost-centre restriction when it applies) and with a debit or a credit; the first
    // failing line shows its message. False when a line fails.
    bool checkLines();
    // The totals (met_actuasaldos), recomputed.
    Totals totals() const { return m_totals; }
    void recomputeTotals();

    // The account look-up: a posting account of the chart, with the cost-centre
    // restriction when cost centres apply and `centre` is given. The account without
    // separators; false when it is not found (or the look-up failed).
    bool lookUpAccount(const QString& account, const QString& centre, QString* description = nullptr,
                       bool* foreign = nullptr) const;
    // The account search (met_selcuencont) for a line; true when an account was chosen.
    bool searchAccount(int row);
    // The foreign-currency dialog for a line (met_actmonedext), given the foreign amount.
    void openForeignAmount(int row, Side side, const Decimal& foreignAmount);
    // The right click on a cell.
    void cellMenu(int row, const QString& field);

    // The current line (-1 when none) and its number ("Línea actual").
    int currentLine() const;
    int currentLineNumber() const;
    void setCurrentLine(int row, const QString& field = {});
    // The first cell of a line (the cost centre when it is the first column, else the
    // account) becomes current.
    void focusFirstCell(int row);
    // Writes the open cell editor's value into the list and closes it.
    void commitPendingEdit();

signals:
    void totalsChanged();
    void currentLineChanged();
    void detailTyped(const QString& text);
    // A debit or a credit was accepted.
    void amountAccepted();

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The keys of the grid and of its open editors; true when taken.
    bool handleKey(QKeyEvent* key, bool inEditor);
    void accountAccepted(int row, const QString& before);
    void amountEdited(int row, Side side);
    void acceptAmount(int row, Side side);
    void centreAccepted(int row);
    // The account cell after Enter, Ctrl+Enter or Tab.
    void enterAccount(int row);
    void clearAmounts(int row);
    // The lines without a distribution first, then those with one; `row` followed.
    int placeDistributedLast(int row);
    void renumber();
    QString masked(const QString& account) const;
    bool foreignLine(int row) const;
    Decimal amount(int row, const char* field) const;

    QWidget* m_editor;
    DataSession& m_session;
    const cofpediasiSettings& m_settings;
    Cursor& m_lines;
    const Cursor& m_centres;
    cofpediasiModel* m_model;
    cofpediasiDelegate* m_delegate;
    Totals m_totals;
    bool m_editing = false;
};
