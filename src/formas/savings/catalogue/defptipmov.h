#pragma once
// Movement types of product movements (detipmovim): the catalogue screen, on the
// maintenance group cmgmantenimie, staying above the other windows.
//
// A type is created with its code, sign and numbering fixed for its life: the update
// writes only the names, the description, the observations, the change stamp, the
// account and the four flags, so a counter that the movement writers advanced is never
// written back. Its numbering is "Normal" (its own counter, at least 1) or "Global" (one
// of the ten shared counters of deparamgen, listed with their current values).
//
// Controls (objectName: column):
//   txtccodmovimi  ccodmovimi, 4, padded with "0" when left (blank becomes "0000",
//                  which the save refuses)
//   txtcnombretip  cnombretip        txtcdescripci  cdescripci
//   opgcoperadora  coperadora: "+" / "--" (cleared on new; the save asks for it)
//   opgcutilconse  cutilconse: "Normal" (S) / "Global" (N)
//   txtnnumconsec  nnumconsec        cmbcnumeconse  cnumeconse (name and value)
//   txtdfechacrea, txtdfechamodi     txtcnombusuar  cnombusuar
//   txtccuentacon  ccuentacon, with cmdccuentacon: open only while the accounting
//                  parameter cmodctacon is "S"
//   chkcactivamov, chkccancelapr (only on a "-" type), chkcmodicuent, chkcutidefdes
//   edtcobservaci  cobservaci: line breaks become blanks, quotes are removed
// Delete: refused while a product allows the type (dederemovi) or a movement names it
// (dehistosoc). Print: the listing defrtipmov.
#include "clases/forms/CatalogueScreen.h"

#include <QDateTime>
#include <QPointer>

class defptipmov : public CatalogueScreen {
    Q_OBJECT
public:
    explicit defptipmov(QWidget* parent = nullptr);

    // The shared-counter list: cnombre ("nConsecu01" ..) and cvalor (five wide).
    const Cursor& sharedCounters() const { return m_counters; }
    // Observations as they are kept: line breaks as blanks, without quotes.
    static QString cleanObservations(const QString& text);
    // The listing opened by the last print, while it is open.
    QWidget* listing() const { return m_listing; }

    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;
    void onPrint() override;

protected:
    bool load() override;
    bool init() override;
    Value columnValue(const QString& column) const override;

private:
    void signChosen();
    void kindChosen();
    bool isNormal() const;
    bool isMinus() const;
    // Another type (not `code`) already holds the disbursement default.
    bool otherDefault(const QString& code) const;

    Cursor m_counters;
    QDateTime m_stamp;
    QPointer<QWidget> m_listing;
};
