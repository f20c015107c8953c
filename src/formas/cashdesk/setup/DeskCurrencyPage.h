#pragma once
// The page "Parámetros por Moneda" of the desk screen: the desk's currencies with their
// limits, fund and accounts in the work set cur_camonedacaja shown by the grid grdMoneda.
// Rows are edited locally and the save replaces the desk's rows in one transaction (a
// failure shows the server's text and keeps editing); the delete removes one currency
// of the desk at once. Leaving a row with the down arrow checks it with its message and
// refuses the move; leaving it otherwise checks it quietly and brings the user back to
// it when it fails. Amount cells refuse negative values; the account cells are typed
// under the chart's account mask, look the account up in the chart and offer the account
// search; an account the chart does not hold stays as typed, and the save refuses it.
//
// Buttons: cmdAgregaMoneda (add, save while editing), cmdModiMoneda (modify, cancel
// while editing), cmdBorraMoneda.
#include "db/Cursor.h"

#include <QString>
#include <QWidget>

class EditingGrid;
class QPushButton;
class cafpdefcaj;

namespace cashdesk {

class DeskCurrencyPage : public QWidget {
    Q_OBJECT
public:
    DeskCurrencyPage(cafpdefcaj* screen, QWidget* parent = nullptr);

    // Reads the currency list and the account mask when the screen loads; false when a
    // read failed (the screen does not open).
    bool prepare();
    // The shown desk's rows into the work set.
    void cargar_moneda();
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);

    void pressAdd();
    void pressModify();
    void pressDelete();
    // The current row's check; with messages, the first failure is shown.
    bool validar_linea_moneda(bool showMessages);

    Cursor& rows() { return m_rows; }
    EditingGrid* grid() const { return m_grid; }
    QString procmoneda() const { return m_procmoneda; }

signals:
    void editingChanged(bool editing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool allowed(int level, const QString& refusal);
    void nueva_moneda();
    bool salvar_moneda();
    // A typed account the chart does not hold (the account cells keep what the user typed
    // when the search is declined): shown, with its cell made current; true then, or when
    // the chart could not be read.
    bool unknownAccountShown();
    void rowLeft(int from, int column);
    void accountLeft(int row, const QString& field);
    void refreshButtons();

    cafpdefcaj* m_screen;
    Cursor m_rows;
    Cursor m_currencies;
    QString m_mask;
    EditingGrid* m_grid;
    QPushButton* m_add;
    QPushButton* m_modify;
    QPushButton* m_delete;
    bool m_editing = false;
    bool m_returning = false;
    QString m_procmoneda;
};

}  // namespace cashdesk
