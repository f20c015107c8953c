#pragma once
// The modal search window a screen creates, sets and shows:
//
//   BUSQUEDAS s(this);
//   s.prp_nombtabla = "crcodlinea";                  // a table or a join
//   s.prp_tiposbusq = "ccodigolin,cdetalleli";       // the columns shown, expressions allowed
//   s.prp_encabezados = "Código,Detalle de la Línea";
//   s.prp_anchos = "195,300";
//   s.prp_columnas = 2;
//   s.prp_campollave = "ccodigolin";
//   s.prp_titbusqueda = "Buscar Línea de Crédito";
//   s.init();
//   if (s.show() == 1) use(s.prp_valorllave, s.curbusqueda);
//
// The user picks the column to search by and types: the rows whose column contains the
// text (case not minded) are shown, ordered by that column, at most rowLimit of them.
// The typed text is always a bound parameter; the table, column and condition texts come
// from code and are checked for statement separators. Enter or a double click accepts
// the current row, Esc cancels.
#include "AcceptButton.h"
#include "SelectList.h"
#include "db/Cursor.h"

#include <QDialog>
#include <optional>

class CursorGrid;
class QComboBox;
class txttexcarc;

// The settings most screens give a search, in one value (see BUSQUEDAS::pick).
struct BusquedaSpec {
    QString prp_nombtabla;
    QString prp_tiposbusq;
    QString prp_encabezados;
    QString prp_anchos;
    int prp_columnas = 0;
    QString prp_campollave;
    QString prp_titbusqueda;
    QString prp_filtrardatos;   // a fixed condition with '?' placeholders; empty for none
    Params prp_filtrarparams;   // its values
};

class BUSQUEDAS : public QDialog {
    Q_OBJECT
public:
    explicit BUSQUEDAS(QWidget* parent = nullptr);
    ~BUSQUEDAS() override;

    // Settings.
    QString prp_nombtabla;
    QString prp_tiposbusq;
    QString prp_encabezados;
    QString prp_anchos;
    int prp_columnas = 0;          // 0: every column of prp_tiposbusq
    QString prp_campollave;
    QString prp_titbusqueda;
    QString prp_filtrardatos;      // a fixed condition with '?' placeholders; empty for none
    Params prp_filtrarparams;      // the values of its placeholders
    int prp_ordeninicial = 1;      // the column searched and ordered by at first
    QString prp_mascaras;          // the search box's input mask per column, joined by "&"
    int rowLimit = 500;

    // Results.
    AcceptButton* botonbuscar;
    Value prp_valorllave;          // the accepted row's key
    Cursor curbusqueda;            // the accepted row, every column selected

    // Takes the settings of a spec.
    void configure(const BusquedaSpec& spec);
    // Opens a search with these settings over `parent`: the accepted row's key, or nothing when
    // the user cancelled or the search could not start (it has shown why).
    static std::optional<Value> pick(QWidget* parent, const BusquedaSpec& spec);

    // Checks the settings, builds the window and shows the first rows. False (with a
    // message) when the settings are unusable or the read fails.
    bool init();
    // Modal; the value of botonbuscar (1 a row was accepted, 0 cancelled). Runs init()
    // first when the screen has not.
    int show();

    // Reads the rows for the column and text now chosen; false when the read failed.
    bool buscar();
    // Accepts the current row (nothing when the list is empty).
    void aceptar();
    // The rows now shown.
    const Cursor& rows() const { return m_rows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColumnMask();
    void refuse(const QString& why);

    QComboBox* m_columnsBox;
    txttexcarc* m_text;
    CursorGrid* m_grid;
    QList<selectlist::Item> m_items;   // the select list: shown columns, then the key if needed
    QStringList m_masks;
    QString m_keyField;
    int m_keyPosition = 0;             // 1-based, in the select list
    Cursor m_rows;
    bool m_ready = false;
};
