#pragma once
// Requirements a credit line asks for (crrequxlin over crcodrequi), printed through the
// print dialog (crrequxlin). The screen is a form set of its own, released when it closes.
#include "LineItemScreen.h"

class crfpreqxli : public LineItemScreen {
    Q_OBJECT
public:
    explicit crfpreqxli(QWidget* parent = nullptr);
};
