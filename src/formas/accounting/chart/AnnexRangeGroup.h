#pragma once
// The maintenance group of defptipder: a cmgmantedetalle over the annexes of kind "1"
// and their ranges (coanexoran). An annex of kind "1" is also an annex of accounts
// (cofpanecue keeps its accounts in coanexocue), so deleting it deletes its accounts
// too, in the same transaction: left behind, they would come back with the next annex
// created under the same code.
#include "clases/maintenance/cmgmantedetalle.h"

class AnnexRangeGroup : public cmgmantedetalle {
public:
    explicit AnnexRangeGroup(QWidget* parent = nullptr) : cmgmantedetalle(parent) {}

protected:
    bool deleteDetails(Connection& c, const SaveStatement& s) override;
};
