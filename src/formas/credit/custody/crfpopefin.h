#pragma once
// Financial operations in custody (cropefinan): the catalogue of the documents kept at a
// custody entity's location, on cmgmantenimie. The location list offers the locations of
// the chosen entity; the amount must be above zero; the save checks the number, entity,
// location, amount and description in that order. Print: crreopefin over Cur_Operacion.
//
// Controls (objectName: column): txtcodigo cnumdocume (10, padded with "0"), cmbentidad
// ccodcustod, txtnombre (entity name), cmbubica ccodubicac, txtdesubica (location
// description), txtmonto nmontodocu, txtdescrip cdescripci.
#include "clases/forms/CatalogueScreen.h"

class cmbingrsql;
class QLineEdit;

class crfpopefin : public CatalogueDialog {
    Q_OBJECT
public:
    explicit crfpopefin(QWidget* parent = nullptr);

    void met_actuobjssql() override;
    void met_actuobjsinc() override;
    void onPrint() override;

    // Reads the chosen entity's locations into the location list (the first chosen) and
    // shows the entity's name.
    void entityChosen();

protected:
    bool load() override;
    bool firstSaveChecks() override;

private:
    cmbingrsql* m_entity = nullptr;
    cmbingrsql* m_location = nullptr;
    QLineEdit* m_entityName = nullptr;
    QLineEdit* m_locationName = nullptr;
};
