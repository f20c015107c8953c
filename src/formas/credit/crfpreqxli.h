#pragma once
// Requirements a credit line asks for (crrequxlin over crcodrequi), printed through the print dialog (crrequxlin).
// The shared two-list screen of a line's items (LineItemScreen) with nothing of its own.
#include "LineItemScreen.h"

class crfpreqxli : public LineItemScreen {
    Q_OBJECT
public:
    explicit crfpreqxli(QWidget* parent = nullptr) : LineItemScreen(credit::lineitems::requirements(), parent) {}
};
