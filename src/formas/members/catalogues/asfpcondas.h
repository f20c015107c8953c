#pragma once
// Member conditions: the statuses a member can be in (ascondasoc), a form set holding one
// plain screen that works in the application's shared set of cursors. Its captions and
// its search speak of members with the installation's word (vpbc_asociado and
// vpbc_asociados, read when the screen opens).
//
// Controls (objectName: what it holds):
//   txtccondasoci   ccondasoci, 2 characters, "Código de la Condición del " + lbtasociado1
//   txtcnombconda   cnombconda, 30 characters, "Descripción Condición del " + lbtasociado2
#include "clases/forms/CatalogueScreen.h"

namespace members {
CatalogueSpec memberConditions();
}  // namespace members

class asfpcondas : public CatalogueScreen {
    Q_OBJECT
public:
    explicit asfpcondas(QWidget* parent = nullptr);

protected:
    bool load() override;
    BusquedaSpec searchSpec() const override { return m_search; }

private:
    BusquedaSpec m_search;
};
