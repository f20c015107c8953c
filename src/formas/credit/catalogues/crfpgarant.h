#pragma once
// Guarantee types: the catalogue screen of crcodgaran on cmgmantenimie. A type that a
// credit line accepts, a loan request offers, a guarantee document carries, or a history
// copy of those still names cannot be deleted.
//
// Controls (objectName: column):
//   txtccodigogar  ccodigogar, 4, padded with "0" when left
//   txtcdetagaran  cdetagaran, 30
//   txtnvalorprop  nvalorprop, "999.99", 0 to 100 when left
//   optcdocunegoc  cdocunegoc ("Sí" S / "No" N)
//   txtdfechacrea, txtdfechamodi  the dates, never editable
// The class of guarantee (cclasegara) is neither shown nor written here.
#include "clases/forms/CatalogueScreen.h"

class crfpgarant : public CatalogueScreen {
    Q_OBJECT
public:
    explicit crfpgarant(QWidget* parent = nullptr);

protected:
    bool moreSaveChecks() override;

private:
    bool leavePercentage();
};
