#pragma once
// Product balances up to a date: per product, the active and inactive parts of its
// instances on the report date with their balances and movements, in detail (layout
// derecarsal) or summed by movement type (layout derecarsar).
#include "DueReportScreen.h"

class ProductPicker;
class optiongroupqx;
class txtfechas;

class defrcarsal : public DueReportScreen {
    Q_OBJECT
public:
    explicit defrcarsal(QWidget* parent = nullptr);
    bool print() override;
    optiongroupqx* productChoice() const { return m_products; }
    ProductPicker* picker() const { return m_picker; }
    optiongroupqx* kind() const { return m_kind; }
    txtfechas* date() const { return m_date; }

protected:
    bool load() override;

private:
    optiongroupqx* m_products;
    ProductPicker* m_picker;
    optiongroupqx* m_kind;
    txtfechas* m_date;
};
