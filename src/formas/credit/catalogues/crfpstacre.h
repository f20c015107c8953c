#pragma once
// Credit statuses: the catalogue screen of crstatcred on cmgmantenimie. Loans, their
// closing snapshots and loan requests carry a status in cstatuscre; a status any of them
// (or a request moved to history) names cannot be deleted. Only "000" is refused as a
// code.
//
// Controls (objectName: column):
//   txtcstatuscre  cstatuscre, 3, padded with "0" when left
//   txtcdetastatu  cdetastatu, 30, written as typed
//   optcexclucart  cexclucart ("Sí" S / "No" N; anything but "S" shows "No")
#include "clases/forms/CatalogueScreen.h"

class crfpstacre : public CatalogueScreen {
    Q_OBJECT
public:
    explicit crfpstacre(QWidget* parent = nullptr);
};
