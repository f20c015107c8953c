#pragma once
// Instances and interest per product: every product or one, only the products whose
// interest adds up to more than zero or all, from the instances as they stand or from the
// snapshots of one closing (layout derededucc).
#include "DueReportScreen.h"

class ProductPicker;
class cmbingrsql;
class optiongroupqx;

class defrdeducc : public DueReportScreen {
    Q_OBJECT
public:
    explicit defrdeducc(QWidget* parent = nullptr);
    bool print() override;
    optiongroupqx* productChoice() const { return m_products; }
    ProductPicker* picker() const { return m_picker; }
    optiongroupqx* interest() const { return m_interest; }
    optiongroupqx* source() const { return m_source; }
    cmbingrsql* closing() const { return m_closing; }

protected:
    bool load() override;

private:
    optiongroupqx* m_products;
    ProductPicker* m_picker;
    optiongroupqx* m_interest;
    optiongroupqx* m_source;
    cmbingrsql* m_closing;
};
