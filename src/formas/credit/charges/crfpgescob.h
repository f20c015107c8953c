#pragma once
// Collection-management actions (crcodgesti), "Gestiones de Cobro de Credito": the
// catalogue screen on cmgmantenimie with the two sub-forms of its form group, the
// action's charges (frmtraspasa) and its amount ranges (InstalmentRangesForm, named
// frmActuTabla, on cracciones), opened from the
// buttons of "Actualiza:" while an action is modified.
//
// "0000" is the null action: leaving the code box with zeros (or empty) says so, sets
// the colour to "0" and locks the colour button for the rest of the edit. The save rules
// are actions::saveRules. A delete is refused while a loan (crprestamo.ccodigoges) or a
// credit line (crgestxlin) names the action, and takes the action's charges and ranges
// with it in the same transaction; the message about the charges comes after it.
//
// Controls (objectName: column): txtccodigoges, txtcdetagesti, txtdfechacrea,
// txtdfechamodi, spnnnumcuoatr nnumcuoatr, chkcaplicafia, chkcdeduplani, chkctienecarg,
// chkcrutitabla, chkcmantieneg, chkcmanestatu, chkcbloqacaja, chkcdocumemit,
// txtcrutadoc01..04 with the template buttons cmdruta01..04; cmdcargos "Cargos" and
// cmdacciones "Acciones" under "Actualiza:"; the colour choice (cmdcolor "Color para la
// gestión", optccolorgest, cmdcerrar "Cerrar", shpccolorgest) for ccolorgest.
#include "clases/forms/CatalogueScreen.h"

class CollectionColourChoice;
class FormGroup;
class InstalmentRangesForm;
class frmtraspasa;

class crfpgescob : public CatalogueScreen {
    Q_OBJECT
public:
    explicit crfpgescob(QWidget* parent = nullptr);

    frmtraspasa* chargesForm() const { return m_charges; }
    InstalmentRangesForm* rangesForm() const { return m_ranges; }
    CollectionColourChoice* colour() const { return m_colour; }

    // The two buttons of "Actualiza:".
    void openCharges();
    void openRanges();
    // A template button's action (1 to 4).
    void pickTemplate(int n);

    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_validborrar() override;
    bool met_procposbor(MaintenanceAction a) override;
    void met_ejecpostbor() override;
    void onPrint() override;

protected:
    QDate today() const override;
    CodeOutcome checkCode(const QString& code) override;
    Value columnValue(const QString& column) const override;

private:
    bool ticked(const char* box) const;
    void setUpdateButtons(bool enabled);
    // The template buttons: each open while documents are emitted and its path is empty
    // (`onlyEmpty`), or every one while they are emitted; the paths emptied when not.
    void applyDocuments(bool onlyEmpty);

    FormGroup* m_group = nullptr;
    frmtraspasa* m_charges = nullptr;
    InstalmentRangesForm* m_ranges = nullptr;
    CollectionColourChoice* m_colour = nullptr;
    QString m_deleted;
};
