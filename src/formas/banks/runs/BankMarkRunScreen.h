#pragma once
// The shape the bank process screens share (the authorisation of requests, the
// application, delivery, reprint and renumbering): the bank list CmbTipBanc and
// the account list CmbCueBanc within the user's accounts (the default bank the last one
// marked cescogeban "S", its default account), the one document type CmbTipoDoc, the
// screen's own options in optionsArea(), the list Grdaplicar with its "Marcado" column,
// "Marcar" (Check1), the marked total txtMontoSeleccionado, the process button
// Botonprocesa1 (right 6), the progress bar Xpprogressbar1 with its caption LblPorcen
// ("Progreso de la Actualización de Movimientos " and the percentage) and the exit.
//
// A screen gives its lists, its rows and its run: reload() reads the rows again (the
// marks dropped); process() refuses an empty list or one without marks ("No existen
// datos para realizar la aplicación", "No existen datos marcados para realizar la
// aplicación", unless the screen gives its own texts and title) and hands the marked rows
// to run().
#include "RunLists.h"

#include "clases/forms/frmsimplenor.h"
#include "clases/grid/GridColumn.h"

#include <memory>
#include <vector>

class MarkColumnModel;
class QLabel;
class QTableView;
class QVBoxLayout;
class RightCheckedButton;
class checkboxqx;
class cmbingrsql;
class txtdetalle;
class xpprogressbar;

class BankMarkRunScreen : public frmsimplenor {
    Q_OBJECT
public:
    static inline const QString kMark = QStringLiteral("lmarcadoas");

    // The cheque lists' shape (delivery, reprint): number, date, beneficiary, amount and the
    // mark in the grid; the work list's fields are those with `extra` after the mark.
    static QStringList chequeRowColumns(const QString& extra);
    static QList<CursorTableModel::Column> chequeGridColumns();

    // `columns`: the list's columns (the mark column among them, named kMark); `rowColumns`
    // the work list's fields; `switchColumn` the account switch the lists keep; `typeCaption`
    // the one document type's caption; `totalCaption` the marked total's.
    BankMarkRunScreen(const QString& name, const QStringList& rowColumns, const QList<CursorTableModel::Column>& columns,
                      const QString& switchColumn, const QString& typeCaption, const QString& type, const QString& totalCaption,
                      QWidget* parent = nullptr);

    const Cursor& rows() const { return m_rows; }
    Cursor& rows() { return m_rows; }
    QString bank() const;
    QString bankName() const;
    QString account() const;
    QString type() const { return m_type; }
    // The rows marked, in list order, and their total of `amountColumn`.
    std::vector<int> markedRows() const;
    Decimal markedTotal() const;
    void setProgress(double percent);

    // The process button's action after its right check.
    bool process();
    // The bank chosen (the user's or the opening's): its accounts, its default account
    // (or the first), the rows.
    void chooseBank();
    // The rows read again; the marks dropped.
    void reload();

protected:
    // The rows of the current choice into `out` (the work list's fields, kMark 0); false
    // leaves the list as it was.
    virtual bool readRows(Cursor* out) = 0;
    // The run over the marked rows; true when it committed.
    virtual bool run(const std::vector<int>& marked) = 0;
    // A row the user marks: false takes the mark back (told by the screen).
    virtual bool acceptMark(int row) { return true; }
    // After "Marcar" marked or unmarked every row.
    virtual void afterMarkAll() {}
    // The lists could be read and the default bank's default account is among its
    // accounts: the screen may open. The three refusals are the screen's texts; without
    // the third the first account stands in for a default account not listed.
    bool openLists(const QString& banksFailed, const QString& accountsFailed, const QString& noDefaultAccount);
    QVBoxLayout* optionsArea() const { return m_options; }
    runs::RunLists& lists() { return *m_lists; }
    QString amountColumn = QStringLiteral("nmontomovi");
    // The refusals of an empty list and of a list without marks, and their title.
    QString noRowsText = QStringLiteral("No existen datos para realizar la aplicación");
    QString noMarksText = QStringLiteral("No existen datos marcados para realizar la aplicación");
    QString refusalTitle = QStringLiteral("Mensaje de Error");
    void showTotal();

    cmbingrsql *CmbTipBanc, *CmbCueBanc, *CmbTipoDoc;
    QTableView* Grdaplicar;
    MarkColumnModel* m_model;
    checkboxqx* Check1;
    txtdetalle* txtMontoSeleccionado;
    RightCheckedButton* Botonprocesa1;
    xpprogressbar* Xpprogressbar1;
    QLabel* LblPorcen;

private:
    Cursor m_rows, m_banks, m_accounts;
    QString m_switch, m_type;
    std::unique_ptr<runs::RunLists> m_lists;
    QVBoxLayout* m_options;
};
