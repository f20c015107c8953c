#pragma once
// "Usuarios autorizados": the users who may lower a member's quota of one product
// (dcfpusauto), opened by the product screen's "Autorizar Usuarios" with the product's
// code. It lists the product's users (grdusuarios), adds one chosen from the users of
// the application (cmbusuario, cmdagregar), removes the one selected (cmdeliminar) and
// saves the changes (cmdguardar) in one transaction; the save needs the modify right on
// the product screen's option, and every grant and revocation is audited. cmdsalir
// closes it; changes not saved are dropped.
#include "AuthorisedUsers.h"

#include "clases/forms/frmformsimple.h"

class CursorGrid;
class QPushButton;
class cmbingrsql;
class lbtetiquet;

class dcfpautous : public frmformsimple {
    Q_OBJECT
public:
    // `option`: the option whose modify right the save asks (the product screen's).
    dcfpautous(const QString& product, const QString& option, QWidget* parent = nullptr);

    AuthorisedUsersEdit& edit() { return m_edit; }
    bool met_agregar();
    bool met_eliminar();
    bool met_guardar();

protected:
    bool load() override;

private:
    void refresh();

    AuthorisedUsersEdit m_edit;
    Cursor m_shown;
    CursorGrid* grdusuarios = nullptr;
    cmbingrsql* cmbusuario = nullptr;
    QPushButton* cmdagregar = nullptr;
    QPushButton* cmdeliminar = nullptr;
    QPushButton* cmdguardar = nullptr;
    QPushButton* cmdsalir = nullptr;
};
