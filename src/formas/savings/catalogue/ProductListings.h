#pragma once
// The small column-choice listings of the product catalogue (ColumnChoiceScreen):
// movement types (defrtipmov), product groups with their products (defrgruded) and
// product charges (defrcargos). The catalogue screens open them from their print
// buttons: the movement types and the charges beside the screen, the groups as a modal
// window that hands back true.
#include "clases/print/ColumnChoiceScreen.h"
#include "services/Installation.h"

namespace products {

ListingSpec movementTypeListing();
// The product groups (degrupdedu), or with `exemptions` the exemption groups
// (deexencgrp with their products in deexdetgrp).
ListingSpec productGroupListing(bool exemptions = false);
// The percentage with three decimals for the installations of client 0444.
ListingSpec chargeListing(const Installation& in);

}  // namespace products

class defrtipmov : public ColumnChoiceScreen {
    Q_OBJECT
public:
    explicit defrtipmov(QWidget* parent = nullptr);
};

class defrgruded : public ColumnChoiceScreen {
    Q_OBJECT
public:
    // The mode is fixed at opening: the product groups, or with `exemptions` the
    // exemption groups, whose box 3 is the kind of calculation instead of the priority.
    explicit defrgruded(QWidget* parent = nullptr, bool exemptions = false);

protected:
    // Boxes 4 (product code) and 5 (product name) go together: ticking or unticking 5
    // sets 4 alike, unticking 4 unticks 5.
    void boxClicked(int n, bool on) override;
    void afterPrint() override;
};

class defrcargos : public ColumnChoiceScreen {
    Q_OBJECT
public:
    explicit defrcargos(QWidget* parent = nullptr, const Installation& in = Installation::current());
};
