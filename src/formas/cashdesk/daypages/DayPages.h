#pragma once
// The two pages of the cashier window's lower frame that look back on the desk's day:
// "Transacciones del día" (Page6: gridRecibos, gridTransDia, cmdRefTrans,
// Botonimpresora1) and "Saldo Actual y Cierre" (Page3: gridSaldos, txtnsaldoefec,
// txtnsaldoc, gridDocumentos, cmdtodosgiros and the six buttons of dayButtons()). Thin:
// the lists are read by the window's DeskBalances and the buttons run DayActions; the
// pages show the cursors they are given and tell the window what the cashier pressed.
#include "db/Cursor.h"

#include <QWidget>

#include <functional>

class CursorGrid;
class QPushButton;
class txtmontost;

namespace cashdesk::daypages {

class DayReceiptsPage : public QWidget {
    Q_OBJECT
public:
    // `memberWord`: the installation's word for a member, the caption of the name column.
    DayReceiptsPage(QWidget* parent, const QString& memberWord);

    Cursor& receipts() { return m_receipts; }
    Cursor& lines() { return m_lines; }
    // Shows the receipts read into receipts() and the first one's lines.
    void showReceipts();
    // The chosen receipt's number and member id; empty without one.
    QString chosenNumber() const;
    QString chosenMember() const;

    std::function<void()> refresh;                                   // cmdRefTrans
    std::function<void(const QString&, Cursor*)> readLines;          // cargar_detalle_transaccion
    std::function<void(const QString&, const QString&)> reprint;     // Botonimpresora1

    CursorGrid* gridRecibos() const { return m_gridRecibos; }
    CursorGrid* gridTransDia() const { return m_gridTransDia; }

private:
    void receiptChosen();
    Cursor m_receipts, m_lines;
    CursorGrid *m_gridRecibos = nullptr, *m_gridTransDia = nullptr;
    QPushButton *m_refresh = nullptr, *m_reprint = nullptr;
};

class DeskBalancesPage : public QWidget {
    Q_OBJECT
public:
    // `saldos`: the window's cur_saldos, shown as it is.
    DeskBalancesPage(QWidget* parent, Cursor* saldos);

    Cursor& documents() { return m_documents; }
    void showBalances();
    void showDocuments();
    txtmontost* cashBox() const { return m_cash; }
    txtmontost* documentsBox() const { return m_documentsBox; }
    QPushButton* button(const QString& name) const;

    std::function<void()> refreshDocuments;               // cmdtodosgiros
    std::function<void(const QString& name)> pressed;     // one of the six buttons

private:
    Cursor m_documents;
    CursorGrid *m_gridSaldos = nullptr, *m_gridDocumentos = nullptr;
    txtmontost *m_cash = nullptr, *m_documentsBox = nullptr;
};

}  // namespace cashdesk::daypages
