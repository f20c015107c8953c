#pragma once
// What the two screens of the items allowed per product share (defpdercar, the charges;
// defpdermov, the movement types): a frmderechos over the products (decdeducci) whose
// save replaces the product's rows of the detail table by the right list. Products are
// never created, deleted or written here: the new and delete buttons are hidden and the
// update assigns nothing, so only the detail rows change. The search finds a product;
// print lists the assignments of every product through the print dialog.
#include "clases/forms/frmderechos.h"

struct ProductRightsSpec {
    QString screen;
    QString caption;
    QString detailTable;           // dederecarg / dederemovi
    QString itemColumn;            // the detail column holding the item's code
    QStringList masterColumns;     // the product's columns read
    QString descritabla;
    QStringList captions;          // code, description, left list, right list
    SqlFilter products;            // the products reached (navigation and search)
    QString printLayout;
    QString printItems;            // the item table and its description column
    QString printItemDescription;
};

class ProductRightsScreen : public frmderechos {
    Q_OBJECT
public:
    explicit ProductRightsScreen(ProductRightsSpec spec, QWidget* parent = nullptr);

    const ProductRightsSpec& rightsSpec() const { return m_rights; }

    void met_iniciabarra() override;
    void met_inibarmante() override;
    void onSearch() override;
    void met_imprimedats() override;

private:
    ProductRightsSpec m_rights;
};
