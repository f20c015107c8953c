#pragma once
// Reference lines of a credit line (crrefexlin): the line shown owns the rows whose
// ccodlinref is its code, and each chosen reference line stands in ccodigolin. Every
// other line is offered; the line itself never is. A save replaces only the rows the line
// owns, so the rows in which it is the reference line of another line stay.
#include "LineItemScreen.h"

class crfprefxli : public LineItemScreen {
    Q_OBJECT
public:
    explicit crfprefxli(QWidget* parent = nullptr);

    void met_actudetalle() override;
};
