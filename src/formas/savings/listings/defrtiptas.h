#pragma once
// Rate types: the interest-rate tiers of every product or of one (layout deretiptas).
#include "DueReportScreen.h"

class ProductChoice;

class defrtiptas : public DueReportScreen {
    Q_OBJECT
public:
    explicit defrtiptas(QWidget* parent = nullptr);
    bool print() override;
    ProductChoice* products() const { return m_products; }

protected:
    bool load() override;

private:
    ProductChoice* m_products;
};
