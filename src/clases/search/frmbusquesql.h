#pragma once
// The incremental look-up window. The screen (or a derived window) sets the table, the
// columns, the key, the result cursor and the caption, gives the order list (captions
// and columns), and opens it; while the user types in Text1 the grid GrdConsultSql shows
// the first rows whose order column is at or after the typed value, in that column's
// order, under the fixed condition vpbc_condictabl. Commandgroup1 button 1 accepts the
// grid's current row (its key in prp_valorllave), button 2 leaves.
//
// The rows go into the cursor prp_aliastablac of the window's data session (the shared
// one unless the screen gives its own); after an accept it stands on the accepted row.
// Every value typed is a bound parameter; table, column and condition texts come from
// code.
#include "db/DataSession.h"

#include <QDialog>
#include <QList>

class CommandGroup;
class CursorGrid;
class QComboBox;
class QLabel;
class txttexcarc;

class frmbusquesql : public QDialog {
    Q_OBJECT
public:
    // One entry of CmbConsultInd: the caption shown and the column it orders by, with the
    // search box's input mask and length for that order (none when empty or 0).
    struct OrderChoice {
        OrderChoice(const QString& caption, const QString& column, const QString& mask = {}, int length = 0)
            : caption(caption), column(column), mask(mask), length(length) {}
        QString caption;
        QString column;
        QString mask;
        int length;
    };

    explicit frmbusquesql(QWidget* parent = nullptr);

    QString prp_nombretabla;               // a table or a join
    QString prp_campostabla;               // the columns shown, comma-separated
    QString prp_ordentablas;               // the current order column
    int prp_indicstabla = 1;               // the current entry of the order list (1-based)
    QString prp_llaveprinci;               // the key column
    QString prp_aliastablac = QStringLiteral("curbusquesql");
    QString prp_captionform;
    QString vpbc_condictabl;               // fixed condition with '?' placeholders
    Params vpbc_condicparams;              // the values of its placeholders
    QString vpbc_valorllave;               // the value the rows start from
    int rowLimit = 14;
    Value prp_valorllave;                  // the accepted row's key

    void setOrderList(const QList<OrderChoice>& choices);
    bool hasOrderList() const { return !m_choices.isEmpty(); }
    // The grid's headers and widths, which the default met_actuobjetos applies.
    void setGridColumns(const QStringList& headers, const QList<int>& widths);
    void setDataSession(DataSession* session) { m_session = session; }
    Cursor& results() { return m_session->cursor(prp_aliastablac); }

    // Opening: caption, the order of prp_ordentablas (else entry prp_indicstabla), the
    // grid's columns, the first rows. False (with a message) when the settings are
    // unusable or the read fails.
    virtual bool init();
    // The grid's widths and headers.
    virtual void met_actuobjetos();
    // Loads and shows the rows from vpbc_valorllave on; false when the read failed.
    bool met_ejecutarsql();
    // Chooses entry `index` of the order list as the user does: restarts from the top of
    // the new order with an empty search box.
    void chooseOrder(int index);

    void aceptar();
    void salir();
    int commandValue() const;

    // Modal: the accepted key, or a null value when the user left.
    Value showModalKey();
    // Shown without blocking, the caller kept from input until the window closes;
    // keyAccepted() tells the accepted key.
    void showFor(QWidget* caller);

signals:
    void keyAccepted(const Value& key);

protected:
    // The start value for the text typed; the account variant gives it the mask's
    // separators.
    virtual QString searchValue() const;
    const OrderChoice* currentChoice() const;

    QComboBox* CmbConsultInd;
    QLabel* Label1;
    txttexcarc* Text1;
    CursorGrid* GrdConsultSql;
    CommandGroup* Commandgroup1;

private:
    void applyChoice();
    bool plausibleSettings() const;

    QList<OrderChoice> m_choices;
    QStringList m_headers;
    QList<int> m_widths;
    QStringList m_fields;       // the result names of the columns shown
    QString m_keyField;
    DataSession* m_session;
};
