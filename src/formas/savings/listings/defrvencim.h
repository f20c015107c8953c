#pragma once
// Maturities: the product instances whose last manual or payroll update falls within the
// coming days (by term) or on or after the working date (by cut-off), for all products or
// one and every member condition ("99") or one (layout derevencim).
#include "DueReportScreen.h"

class ProductChoice;
class QSpinBox;
class cmbingrsql;
class optiongroupqx;

class defrvencim : public DueReportScreen {
    Q_OBJECT
public:
    explicit defrvencim(QWidget* parent = nullptr);
    bool print() override;
    ProductChoice* products() const { return m_products; }
    cmbingrsql* conditions() const { return m_conditions; }
    optiongroupqx* kind() const { return m_kind; }
    QSpinBox* days() const { return m_days; }

protected:
    bool load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProductChoice* m_products;
    cmbingrsql* m_conditions;
    optiongroupqx* m_kind;
    QSpinBox* m_days;
};
