#pragma once
// Journal-entry types: the catalogue screen of cotipasien, on the maintenance group
// cmgmantenimie. Each type holds the counter (nconsecuti, the NEXT entry number) from
// which the entries of the type are numbered.
//
// Controls (objectName: what it holds):
//   cmgmantenimie1  the twelve-button maintenance group (print hidden: no print here)
//   shacuadro31     the frame around the fields
//   lbtctipasient   "Código Tipo de Asiento:"    txtctipasient  ctipasient, 3 characters
//   lbtcdesasien    "Descripción del Tipo:"      txtcdesasien   cdesasien, 30 characters
//   lbtnconsecuti   "Consecutivo:"               txtnconsecuti  nconsecuti, up to 10 digits
//   lbtcmanconsec   "Maneja consecutivo:"        optcmanconsec  cmanconsec: Option1 "Sí" ("S"),
//                                                               Option2 "No" ("N")
//   chkcutilconta   ticked: cutilconta "N" (the type is used only in the entry editor)
//   chkcresumeasi   ticked: cresumeasi "S" (the type may summarise historical entries)
//
// The rules kept on every save: a type offered to the other modules (cutilconta "S")
// is numbered automatically (cmanconsec "S"); a type numbered by hand is stored with
// counter 0; the counter never equals the number of an existing entry of the type.
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

class checkboxqx;
class cmgmantenimie;
class lbtetiquet;
class optiongroupqx;
class shacuadro3;
class txtdetalle;
class txttexcarc;

class cofpclasie : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    // Options of optcmanconsec.
    enum Numbering { NumberingNone = 0, NumberingYes = 1, NumberingNo = 2 };

    explicit cofpclasie(QWidget* parent = nullptr);

    cmgmantenimie* grp() const { return m_grp; }

    // MaintenanceCallbacks
    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_validborrar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    void onSearch() override;

protected:
    bool load() override;

private:
    void buildControls();
    // The Valid of the code box: refuses an empty code, pads the code to three digits.
    bool validCode();
    // The user ticked or cleared the editor-only box.
    void editorOnlyChanged();
    // The code as stored: trimmed and padded on the left with "0" to three characters.
    QString paddedCode() const;
    // 1 when an entry of the type is numbered `next` (read as a whole number), 0 when
    // none is, -1 when the look-up failed.
    int entryNumberedAs(const QString& type, qint64 next);

    cmgmantenimie* m_grp = nullptr;
    shacuadro3* shacuadro31 = nullptr;
    lbtetiquet* lbtctipasient = nullptr;
    lbtetiquet* lbtcdesasien = nullptr;
    lbtetiquet* lbtnconsecuti = nullptr;
    lbtetiquet* lbtcmanconsec = nullptr;
    txttexcarc* txtctipasient = nullptr;
    txttexcarc* txtcdesasien = nullptr;
    txtdetalle* txtnconsecuti = nullptr;
    optiongroupqx* optcmanconsec = nullptr;
    checkboxqx* chkcutilconta = nullptr;
    checkboxqx* chkcresumeasi = nullptr;
};
