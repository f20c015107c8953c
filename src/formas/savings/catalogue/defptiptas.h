#pragma once
// Interest-rate tiers of a product (detipotasa, key product + tier code): a form set of
// the main form, on the maintenance group cmgmantenimie, and the hidden tiers window
// FrmTipotas. A tier gives the annual rate of a range of the amount the product's
// interest is figured on (its quota, its principal, or the time in days, by
// decdeducci.caplicacuo).
//
// Sound rules beyond the catalogue's own: a product is required; the tier code is the
// product's highest plus one, claimed again inside the save's transaction (the product
// row is claimed first, so two workstations never take one code) and refused beyond 999;
// a range may not meet another tier's range of the same product (bounds included, as the
// readers take "the" tier that holds an amount); a rate is neither 0 nor negative; and a
// change that alters the tier writes its history row (dehTipoTas, the values before the
// change) in the same transaction as the update.
//
// Controls (objectName: column):
//   CmbDeducci ccoddeducc (description and code; new tier only)
//   TxtCodTasa ccoditasas (never editable)   TxtDesTasa cdestiptas
//   Label5 (beside "Aplica sobre:"): "Cuota", "Principal" or "Tiempo"; Label6 the note
//   TxtMontIni nrangoinic, TxtMontFin nrangofina ("Monto ..." or "Dias ..." by the kind)
//   TxtTasaAnu nporcetasa   CmdBusTasa opens the tiers window
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "services/Installation.h"

class Connection;
class FieldPanel;
class FormGroup;
class FrmTipotas;
class QPushButton;
class cmgmantenimie;

class defptiptas : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit defptiptas(QWidget* parent = nullptr, const Installation& in = Installation::current());

    cmgmantenimie* grp() const { return m_grp; }
    FieldPanel* fields() const { return m_fields; }
    FrmTipotas* tiersWindow() const { return m_tiers; }
    // The product list (curdeducci_0010) read again, the chooser refreshed on its first product.
    void met_actudeducci();
    // The next tier code of a product: its highest plus one, three digits; empty beyond 999.
    static QString nextCode(Connection& c, const QString& product);
    bool vpbl_proceso() const { return m_changing; }
    // Shows the tiers window of the chosen product.
    void openTiers();

    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpossalv(MaintenanceAction a) override;
    void met_ejepostsalv() override;
    void onSearch() override;

protected:
    bool load() override;
    bool init() override;

private:
    QString product() const;
    // The kind label, the note and the bounds' labels and masks of a product's kind.
    void showKind(const QString& kind);
    QString kindOf(const QString& product) const;
    void productChosen();
    void remember();
    bool leaveStart();
    bool leaveEnd();
    bool leaveRate();
    // A tier of the product other than `code` whose range meets [start, end].
    bool overlaps(const QString& product, const QString& code, const Decimal& start, const Decimal& end) const;
    bool refuse(const QString& text);

    Installation m_in;
    cmgmantenimie* m_grp = nullptr;
    FieldPanel* m_fields = nullptr;
    FormGroup* m_group = nullptr;
    FrmTipotas* m_tiers = nullptr;
    QPushButton* CmdBusTasa = nullptr;
    // The tier as last shown or as it stood when a change began.
    QString vpbn_antcdestiptas;
    Decimal vpbn_antnrangoinic, vpbn_antnrangofina, vpbn_antnporcetasa;
    bool m_changing = false;
    // The tier as stored, read inside the save's transaction before the update.
    Cursor m_stored;
};
