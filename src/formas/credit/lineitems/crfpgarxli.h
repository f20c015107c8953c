#pragma once
// Guarantee types a credit line accepts (crgaraxlin over crcodgaran), printed with crrecodgar.
// The shared two-list screen of a line's items (LineItemScreen) with nothing of its own.
#include "LineItemScreen.h"

class crfpgarxli : public LineItemScreen {
    Q_OBJECT
public:
    explicit crfpgarxli(QWidget* parent = nullptr) : LineItemScreen(credit::lineitems::guarantees(), parent) {}
};
