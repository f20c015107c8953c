#pragma once
// Sources of funds of a credit line (crrecuxlin over crfuenrecu); the print lists the line shown (crrerecfue).
// The shared two-list screen of a line's items (LineItemScreen) with nothing of its own.
#include "LineItemScreen.h"

class crfprecxli : public LineItemScreen {
    Q_OBJECT
public:
    explicit crfprecxli(QWidget* parent = nullptr) : LineItemScreen(credit::lineitems::sources(), parent) {}
};
