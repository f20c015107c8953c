#pragma once
// Accounts per product: for every product (or one) opened within a date range, the number
// of instances, their principal and interest and the distinct members holding them
// (layout derectaded).
#include "DueReportScreen.h"

class ProductPicker;
class optiongroupqx;
class txtfechas;

class defrctaded : public DueReportScreen {
    Q_OBJECT
public:
    explicit defrctaded(QWidget* parent = nullptr);
    bool print() override;
    optiongroupqx* productChoice() const { return m_products; }
    ProductPicker* picker() const { return m_picker; }
    txtfechas* from() const { return m_from; }
    txtfechas* to() const { return m_to; }

protected:
    bool load() override;

private:
    optiongroupqx* m_products;
    ProductPicker* m_picker;
    txtfechas* m_from;
    txtfechas* m_to;
};
