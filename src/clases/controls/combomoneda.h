#pragma once
// The currency list: the currencies of comoneda by code, showing the description and
// bound to the code.
#include "cmbingrsql.h"

class combomoneda : public cmbingrsql {
    Q_OBJECT
public:
    explicit combomoneda(QWidget* parent = nullptr) : cmbingrsql(parent) {}
    // Reads the currencies; false (the list left empty) when the read fails.
    bool loadCurrencies();
};
