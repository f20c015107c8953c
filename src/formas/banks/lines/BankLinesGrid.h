#pragma once
// One grid of a bank document's ledger lines: GrdDetMovi for a document in the local
// currency, GrdDetMove for one in another currency (with the rate column "T.C."). Both
// show the same lines (BankDocumentLines) and only one is visible at a time.
//
// Keys of the account cell, while a document is entered or modified:
//   local grid, line 1:  Enter, Ctrl+Enter, Tab, Insert and Ctrl+Delete do nothing;
//                        the right button searches only for client 0475
//   local grid, others:  Enter, Ctrl+Enter and Tab look the account up (the search
//                        opens when it is not found); Insert adds a line; Ctrl+Delete
//                        removes the line; the right button opens the search
//   foreign grid:        Enter looks up (or searches); Ctrl+Enter and Tab do not look
//                        up; Insert adds; Ctrl+Delete removes, line 1 too; the right
//                        button searches
// Leaving the account cell validates it; on line 1 the focus then goes to its detail
// (not for client 0475). Enter in the detail cell of the last line adds a line. Leaving
// an amount cell turns a negative amount into 0 and asks for the distribution; for
// client 0272 a typed amount on a foreign-currency account goes through the
// foreign-currency dialog once, when the cell is left (or on the right button).
#include "BankDocumentLines.h"

#include "clases/grid/EditingGrid.h"

#include <functional>
#include <optional>

class BankLinesDelegate;

class BankLinesGrid : public EditingGrid {
    Q_OBJECT
public:
    // The account search for a line: the chosen account, none when cancelled.
    using AccountSearch = std::function<std::optional<QString>(int row)>;

    BankLinesGrid(banklines::BankDocumentLines& lines, bool local, QWidget* parent = nullptr);

    bool isLocal() const { return m_local; }
    void setEditable(bool editable);
    bool editable() const { return m_editable; }
    void setAccountSearch(AccountSearch search) { m_search = std::move(search); }

    QString fieldAt(int column) const;
    int columnOf(const QString& field) const;
    // May the cell of this line and field be typed now.
    bool cellEditable(int row, const QString& field) const;
    // After the lines changed: shown again, `row` current (the cursor's when -1).
    void reload(int row = -1, const QString& field = QString());
    // The first cell of a line: the cost centre in the local grid while centres are
    // offered, else the account; the focus goes there.
    void focusLine(int row);
    // Runs the leave step of the current cell (the save and the panel call it first).
    void leaveCurrentCell();
    // The account search for a line; true when an account was chosen.
    bool searchAccount(int row);
    // What the right button does on a cell.
    void cellMenu(int row, const QString& field);

    // A typed amount (from the open editor): the other side cleared at once.
    void amountTyped(int row, const QString& field, const Decimal& value);
    void clearOtherSide(int row, const QString& typedField);
    void accountTyped(int row, const QString& account);
    void textTyped(int row, const QString& field, const QString& text);

signals:
    void linesChanged();
    void currentLineChanged();
    void detailTyped(const QString& text);

protected:
    bool event(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class BankLinesDelegate;
    bool handleKey(QKeyEvent* key);
    void leaveCell(int row, const QString& field);
    void addLine(bool fromDetail);
    void removeLine(int row);
    void setCurrentCell(int row, const QString& field);

    banklines::BankDocumentLines& m_lines;
    bool m_local;
    bool m_editable = false;
    bool m_leaving = false;
    bool m_typedAmount = false;
    bool m_toDetail = true;
    BankLinesDelegate* m_delegate;
    AccountSearch m_search;
};
