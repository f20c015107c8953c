#pragma once
// Identity types: the catalogue astipocedu of the simple member catalogues with two
// display masks, the document kind under which a type is matched with INS (a fixed list)
// and, in databases that have it, the tax authority's identity type (cctipoiden).
//
// Controls (objectName: what it holds), beside the code and description boxes:
//   txtcmascarace   cmascarace, the display mask of the identity number (20)
//   txtcmascaraid   cmascaraid, the identification mask (20), its caption followed by
//                   the installation's word for member (lbtasociado1, variant 3)
//   cmbctipodoc     ctipodoc: "Nacional" 0, "Residencia" 1, "Documento único" 6,
//                   "Pasaporte" 9; a new type starts with "0"
//   cmbccodtident   ccodtident, the tax authority's types (cdescritip shown); shown only
//                   when cctipoiden has the column, stored only when astipocedu has it;
//                   a new type keeps the value shown before
#include "clases/forms/CatalogueScreen.h"
#include "services/Installation.h"

class cmbingrsql;

namespace members {

// What the database offers the identity types: the columns read and written (the tax
// authority's type appended when astipocedu has ccodtident) and whether the list of the
// tax authority's types is shown (cctipoiden has ccodtident).
struct IdentityTypeSetup {
    QStringList columns;
    bool storesTaxType = false;
    bool showsTaxList = false;
};
IdentityTypeSetup identityTypeSetup(const Installation& in);

}  // namespace members

class asfptipced : public CatalogueScreen {
    Q_OBJECT
public:
    explicit asfptipced(QWidget* parent = nullptr);

    const members::IdentityTypeSetup& setup() const { return m_setup; }

    void met_actuobjssql() override;
    void met_actuobjsinc() override;

protected:
    bool load() override;
    Value fieldValue(const QString& column) const override;

private:
    asfptipced(members::IdentityTypeSetup setup, QWidget* parent);

    members::IdentityTypeSetup m_setup;
    cmbingrsql* m_kinds = nullptr;
    cmbingrsql* m_taxTypes = nullptr;
};
