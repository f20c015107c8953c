#pragma once
// Analysts per group: the two-list screen that assigns users of the application who stand
// for a person (geadminusu, cesungrupo "N") to a group of credit analysts, that is a
// credit level of crcodorgan; the lines are cranalista. Groups themselves are created,
// changed and deleted on the credit-levels screen, so new and delete are hidden here;
// saving replaces the group's analysts by the right list in one transaction.
//
// Controls are the class's (frmderechos): txtcodigo and txtdetalle (the group),
// lstdisponibles ("Analistas a seleccionar"), lstderecho ("Analistas seleccionados"),
// the four move buttons, optorden and the group Cmgmantedetalle1.
#include "clases/forms/frmderechos.h"

class crfpanalis : public frmderechos {
    Q_OBJECT
public:
    explicit crfpanalis(QWidget* parent = nullptr);

    void onSearch() override;
    // CurAnalista_0616: every analyst of every group who is an active person, in group
    // order, through crreanalis.
    void onPrint() override;
};
