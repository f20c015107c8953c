#pragma once
// Global credit availability: the percentage of each listed savings product's principal
// (GrdDisponibles over CurDeducci, only "% Disponib." editable) and the share of the
// salary with its basis, kept in the credit parameters. Viewing and editing states with
// the screen's own "Modificar" (right 3 on the option), "Cancelar" and "Grabar"; the save
// is GlobalAvailability's one transaction.
//
// Controls: GrdDisponibles, TxtnDispxSala, optcglosalbru (1 "Bruto", 2 "Neto"),
// cmdmodificar, cmdcancelar, cmdgrabar, cmdsalir, lbtDescripTip.
#include "GlobalAvailability.h"
#include "clases/forms/frmsimplenor.h"

class EditingGrid;
class QPushButton;
class optiongroupqx;
class txtdetalle;

class crfpdisglo : public frmsimplenor {
    Q_OBJECT
public:
    explicit crfpdisglo(QWidget* parent = nullptr);

    EditingGrid* grid() const { return m_grid; }
    bool editing() const { return m_editing; }
    Cursor& list();

    void modify();
    void cancel();
    void saveAll();
    // The salary settings into the box and the options.
    void met_actuadisposala();

    static QString noProductsText() { return QStringLiteral("No hay disponibilidad global de productos"); }

protected:
    bool load() override;

private:
    bool reloadList();
    void setEditing(bool editing);
    void keepPercentColumn();

    EditingGrid* m_grid = nullptr;
    txtdetalle* m_salary = nullptr;
    optiongroupqx* m_basis = nullptr;
    QPushButton* m_modify = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    bool m_editing = false;
    Cursor m_stored;                              // the list as read, for the audit
    credit::availability::SalarySettings m_salaryStored;
};
