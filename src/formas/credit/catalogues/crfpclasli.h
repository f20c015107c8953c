#pragma once
// Credit-line groups: the catalogue screen of crclasilin on cmgmantenimie1. Every credit
// line names its group in crcodlinea.ccodiclasi; a group a line names cannot be deleted.
// The kind of process under way is kept in prp_tipoproceso: "C" at start, then after
// each button "I" (new), "M" (modify), "B" (delete) or "C" (any other), so that the save
// knows whether it inserts.
//
// Controls (objectName: column):
//   txtccodiclasi  ccodiclasi, 3, padded with "0" when left
//   txtcdetaclasi  cdetaclasi, 30
#include "clases/forms/CatalogueScreen.h"

class crfpclasli : public CatalogueScreen {
    Q_OBJECT
public:
    explicit crfpclasli(QWidget* parent = nullptr);

    QString prp_tipoproceso = QStringLiteral("C");

protected:
    bool firstSaveChecks() override;
};
