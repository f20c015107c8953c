#pragma once
// Annexes of accounts: the two-list screen that assigns posting accounts of the chart
// (cocatalogo, cauxiliarc "S") to an annex of kind "1"; the lines are coanexocue.
//
// Controls are the class's (frmderechos): txtcodigo and txtdetalle (the annex's code and
// description), lstdisponibles (the posting accounts not in the annex), lstderecho (its
// accounts), the four move buttons, optorden and the group Cmgmantedetalle1.
#include "AnnexTwoListScreen.h"

class cofpanecue : public AnnexTwoListScreen {
    Q_OBJECT
public:
    explicit cofpanecue(QWidget* parent = nullptr);
};
