#pragma once
// Job positions: the rows of kind "04" of the general code table gecodigosv, kept by a
// form set holding one secondary screen (frmformsimple) that works in the application's
// shared set of cursors. Every read, search and write is limited to kind "04"; rows of
// other kinds are never touched.
//
// Controls (objectName: what it holds):
//   cmgmantenimie1  the maintenance group (print hidden: positions have no print)
//   txtccodigo      ccodigo, 10 characters; leaving it fills it on the left with "0"
//                   (an empty box becomes all zeros, which the save refuses)
//   txtcdetalle     cdetalle, the position's name (may be saved empty)
//
// The screen keeps a mode of its own, prp_modo: "N" after New, "E" after Modify, empty
// whenever a row is shown. A new position whose code exists under kind "04" is refused.
#include "clases/forms/CatalogueScreen.h"

class asfppuesto : public CatalogueDialog {
    Q_OBJECT
public:
    explicit asfppuesto(QWidget* parent = nullptr);

    QString prp_modo() const { return m_mode; }

    void met_actuobjssql() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;

protected:
    bool moreSaveChecks() override;

private:
    QString m_mode;
};
