#pragma once
// The collection procedures (plgestione): a secondary screen on the maintenance group
// cmgmantenimie, with the window of each procedure's amount ranges (placciones,
// InstalmentRangesForm "frmActuTabla", a member of its form group), the colour that marks
// the procedure and its two letter templates.
//
// Controls (objectName: column): Txtccodigoges ccodigoges (padded to four with "0" when
// left), spnncuentaspen ncuotaspen (0 to 50), txtcdetagesti cdetagesti, chkcEnviPlani
// cenviplani, chkcimptablas cimptablas with Commandbuttoncv1 (the ranges), chkcmantieneg
// cmantieneg, chkcdocumemit cdocumemit, txtCRUTADOC01 / txtCRUTADOC02 crutadoc01 /
// crutadoc02 (never typed) with their pickers cmdRuta01 / cmdRuta02, Commandbuttoncv2
// (shows the colour choice), optccolorgest ccolorgest, Commandbuttoncv3 (hides it),
// shpccolorgest (the stored colour), txtdfechacrea / txtdfechamodi.
//
// Differences from the screen this one replaces, each for the data's sake:
//   - a procedure is deleted only while no instance and not the products-area parameters
//     name it, never "0000", and its ranges go in the same transaction;
//   - the ranges are replaced in one transaction, each statement checked, and only for a
//     stored procedure; a new range proposes one cent above the previous one;
//   - a template is stored by its name inside the installation's template folder; a file
//     elsewhere is refused;
//   - failed statements go to the error log, not to the clipboard.
#include "clases/forms/CatalogueScreen.h"

class InstalmentRangesForm;
class QPushButton;
class QSpinBox;
class checkboxqx;
class lbtetiquet;
class optiongroupqx;
class txttexcarc;

class defpgescob : public CatalogueDialog {
    Q_OBJECT
public:
    explicit defpgescob(QWidget* parent = nullptr);

    InstalmentRangesForm* rangesForm() const { return m_ranges; }
    // The ranges button's action: the window of the shown procedure's ranges.
    void openRanges();
    // A template picker's action (1 or 2).
    void pickTemplate(int which);

    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;
    bool met_procposbor(MaintenanceAction a) override;
    void onPrint() override;

    static QString printVariableValue() { return QStringLiteral("NUCLEO DE COBROS"); }

protected:
    bool firstSaveChecks() override;
    bool moreDeleteChecks() override;
    CodeOutcome emptyCodeLeft() override { return CodeOutcome::Accept; }
    QDate today() const override;

private:
    void rangesToggled();
    void documentsToggled();
    void colourChosen();
    void showColours(bool shown);
    void lockTemplates(bool locked);
    // The delete refusal of a code still in use; empty when none (or when a read failed:
    // then *failed and the error is shown).
    QString inUse(const QString& code, bool* failed) const;
    // A failed statement: its text to the error log, the server's message shown.
    void readFailed(const QString& after = {}) const;

    InstalmentRangesForm* m_ranges = nullptr;
    QSpinBox* m_pending = nullptr;
    checkboxqx* m_useRanges = nullptr;
    checkboxqx* m_documents = nullptr;
    QPushButton* m_rangesButton = nullptr;
    QPushButton* m_colourButton = nullptr;
    QPushButton* m_closeColours = nullptr;
    QPushButton* m_pickers[2] = {nullptr, nullptr};
    txttexcarc* m_paths[2] = {nullptr, nullptr};
    optiongroupqx* m_colour = nullptr;
    lbtetiquet* m_swatch = nullptr;
};
