#pragma once
// Transaction concepts of a credit line (crconcxlin over crconcepto), printed with crreconcet.
// The shared two-list screen of a line's items (LineItemScreen) with nothing of its own.
#include "LineItemScreen.h"

class crfpconxli : public LineItemScreen {
    Q_OBJECT
public:
    explicit crfpconxli(QWidget* parent = nullptr) : LineItemScreen(credit::lineitems::concepts(), parent) {}
};
