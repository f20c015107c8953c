#pragma once
// Custody locations (crcodubica): the catalogue of the locations inside the custody
// entities on cmgmantenimie, in a form set of its own. A location named by a financial
// operation is not deleted. Print opens the panel below the fields: the plain report by
// location (crreubicac) or grouped by entity, all entities or one (crreubica2).
//
// Controls (objectName: column): txtcodigo ccodubicac (4, padded with "0"), txtdescrip
// cdesubicac, cmbentidad ccodcustod, txtnombre (the entity's name, never editable);
// print panel shacuadroimp: opgtiporepo, opgentidades, cmbEntidadEsp, Botonimpresora1,
// Botoncancel1.
#include "clases/forms/CatalogueScreen.h"

class cmbingrsql;
class optiongroupqx;
class QPushButton;
class QLineEdit;

class crfpubicac : public CatalogueDialog {
    Q_OBJECT
public:
    explicit crfpubicac(QWidget* parent = nullptr);

    QWidget* printPanel() const { return m_panel; }
    optiongroupqx* reportOption() const { return m_report; }
    optiongroupqx* entityOption() const { return m_entities; }
    cmbingrsql* entityList() const { return m_entityList; }
    // The panel's print and cancel.
    void printChosen();
    void closePanel();

    void met_actuobjssql() override;
    void onPrint() override;

protected:
    bool load() override;
    bool moreSaveChecks() override;

private:
    void chooseReport();
    void chooseEntities();

    QLineEdit* m_name = nullptr;
    QWidget* m_panel = nullptr;
    optiongroupqx* m_report = nullptr;
    optiongroupqx* m_entities = nullptr;
    cmbingrsql* m_entityList = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_cancel = nullptr;
    QSize m_normalSize;
};
