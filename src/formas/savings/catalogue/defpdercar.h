#pragma once
// The charges allowed per product (dederecarg), modal: only products that use charges
// (cutilrecar "S") are reached; only charges on the quota, the balance or interest
// movements, or percentages, are offered; a product may not have both a charge on the
// interest balance and a charge computed on interest movements.
#include "ProductRightsScreen.h"

class defpdercar : public ProductRightsScreen {
    Q_OBJECT
public:
    explicit defpdercar(QWidget* parent = nullptr);

    bool met_validsalvar() override;
};
