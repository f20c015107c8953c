#pragma once
// Reading a savings product for the product screen, with no widget: the start of the
// screen (met_ejeciniciar: the decimals switch, the column list, the group's settings)
// and the row-to-controls mapping of met_actuobjssql, keyed by control name. The screen
// copies a ProductView into its widgets: the values, what the stored values show, hide
// or lock, the captions and masks they set, and the account descriptions.
//
//   ProductReader reader(db(), ProductColumnList::build(Installation::current(), fnc_habilitadosinpe()));
//   reader.start();                        // prp_cusdecimal
//   apply(reader.settings(), *grp);        // the group reads with the list
//   ... met_actuobjssql: bind(reader.read(grp->row()));
#include "ProductColumnList.h"
#include "ProductControls.h"

#include "clases/maintenance/MaintenanceCallbacks.h"
#include "core/Decimal.h"
#include "db/Connection.h"

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

// What reading a row gives the screen. Controls not named keep what they had.
struct ProductView {
    ProductControls controls;
    QHash<QString, bool> shown;            // control -> shown or hidden by the values read
    QHash<QString, bool> editable;         // control -> unlocked or locked while editing
    QHash<QString, QString> captions;      // control -> the text of its label
    QHash<QString, QString> masks;         // control -> its input mask
    QHash<QString, Decimal> maxima;        // control -> its upper bound
    QHash<QString, QString> descriptions;  // account column -> the account's description
    QString header;                        // lblnombrede: code ": " name
    // Client 0462: every other product (name, code) in code order, for cmbdeducdestino.
    std::vector<std::pair<QString, QString>> destinations;
    // Client 0008, product "0013": the authorised users are to be loaded into the grid.
    bool loadAuthorisedUsers = false;

    bool isShown(const QString& control) const { return shown.value(control.toLower(), true); }
    void show(const QString& control, bool on) { shown.insert(control.toLower(), on); }
};

// The maintenance group's settings of the product screen.
struct ProductGroupSettings {
    QString propnombretabla;
    QStringList propcampostabla;
    QStringList prop_ordentabla;
    QString propdescritabla;
    SqlFilter vpbc_filtrdatos;
};

class ProductReader {
public:
    ProductReader(Connection& conn, ProductColumnList list) : m_conn(conn), m_list(std::move(list)) {}

    // met_ejeciniciar's first step: prp_cusdecimal is "S" only when the database has the
    // function Fun_Sel_Productos_GetcUsDecimal and its answer cusdecimal is "S"; any
    // failure leaves "N".
    void start();
    const QString& prp_cusdecimal() const { return m_cusdecimal; }
    const ProductColumnList& list() const { return m_list; }
    ProductGroupSettings settings() const;

    // The row (the current row of the group's cursor) into the controls; no row gives a
    // blank product.
    ProductView read(const Cursor& row) const;
    // The controls of a new product: each listed column's starting value (a value that
    // comes from a list, the proposed priority or the product shown is left to the
    // screen).
    ProductControls newProduct() const { return newProduct(m_list); }
    static ProductControls newProduct(const ProductColumnList& list);

private:
    QString accountDescription(const QString& account) const;

    Connection& m_conn;
    ProductColumnList m_list;
    QString m_cusdecimal = QStringLiteral("N");
};
