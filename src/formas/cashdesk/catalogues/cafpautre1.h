#pragma once
// cafpautre1: the persons a member authorises to operate at the cash desks on the
// member's behalf (caretiross). The member is chosen first; page 1 shows one person,
// page 2 the member's list. Add/save, edit/cancel and delete ask their rights and write
// their audit lines; a person named by the member's receipts or holding withdrawal
// authorisations is kept.
//
// Controls: txtcidasociad, cmdBuscaSocio, txtcnombreaso; pageAutorizados with
// pagMantenimiento (txtccedulaaut, txtcnombreaut, cmbccodparent, Txtcdireccion,
// Txtcobservaci, txtdfechacrea, txtcrutafirma, cmdBuscaFirma) and pagListaAutorizados
// (gridAutorizados, Grabar1); cmdAgregar, cmdEditar, cmdEliminar, cmdBuscar, cmdSalir.
#include "AuthorisedPersonStore.h"

#include "clases/forms/frmformsimple.h"

class CursorGrid;
class QLineEdit;
class QPushButton;
class QTabWidget;
class RightCheckedButton;
class cmbingrsql;
class txttexcarc;

class cafpautre1 : public frmformsimple {
    Q_OBJECT
public:
    explicit cafpautre1(QWidget* parent = nullptr);

    // Form properties.
    bool modificando() const { return m_editing; }
    void setModificando(bool editing);
    bool agregando = false;
    bool tiene_autorizados = false;
    QString autorizado;
    QString cidasociad;

    bool cargar_gridautorizados();
    void cargar_autorizado(const QString& member, const QString& id);
    bool validar_autorizado();
    bool salvar_autorizado(bool adding);
    void limpiar_datos();
    void revertir();

    // Leaving the member id (the member check).
    bool leaveMember();

protected:
    bool load() override;

private:
    void modificando_assign();
    void addOrSave();
    void editOrCancel();
    void deletePerson();
    void searchPerson();
    void searchMember();
    void browseSignature();
    QString listedPerson() const;
    Cursor& list();

    bool m_editing = false;
    txttexcarc* m_member = nullptr;
    QLineEdit* m_memberName = nullptr;
    QPushButton* m_memberSearch = nullptr;
    QTabWidget* m_pages = nullptr;
    txttexcarc* m_id = nullptr;
    txttexcarc* m_name = nullptr;
    cmbingrsql* m_relationship = nullptr;
    txttexcarc* m_address = nullptr;
    txttexcarc* m_remarks = nullptr;
    QLineEdit* m_created = nullptr;
    QLineEdit* m_signature = nullptr;
    QPushButton* m_signatureButton = nullptr;
    CursorGrid* m_grid = nullptr;
    QPushButton* m_pick = nullptr;
    RightCheckedButton* m_add = nullptr;
    RightCheckedButton* m_edit = nullptr;
    RightCheckedButton* m_delete = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_exit = nullptr;
    QDate m_createdDate;
};
