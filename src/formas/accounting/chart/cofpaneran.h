#pragma once
// Annexes of ranges: the two-list screen that assigns account ranges (corangos) to an
// annex of kind "2"; the lines are the coanexoran rows of kind "2", which hold the range
// in ctiporango.
//
// Controls are the class's (frmderechos): txtcodigo and txtdetalle (the annex's code and
// description), lstdisponibles (the ranges not in the annex), lstderecho (its ranges),
// the four move buttons, optorden and the group Cmgmantedetalle1.
#include "AnnexTwoListScreen.h"

class cofpaneran : public AnnexTwoListScreen {
    Q_OBJECT
public:
    explicit cofpaneran(QWidget* parent = nullptr);
};
