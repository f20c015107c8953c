#pragma once
// Overdue quotas: the product instances whose last manual or payroll update lies at least
// the given days before the working date, each with the days since (layout derecuoatr).
#include "DueReportScreen.h"

class ProductChoice;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class botoninfoaso;
class optiongroupqx;
class txttexcarc;

class defrcuoatr : public DueReportScreen {
    Q_OBJECT
public:
    explicit defrcuoatr(QWidget* parent = nullptr);
    bool print() override;
    optiongroupqx* memberChoice() const { return m_members; }
    txttexcarc* memberBox() const { return m_id; }
    QLineEdit* memberName() const { return m_name; }
    ProductChoice* products() const { return m_products; }
    optiongroupqx* dateChoice() const { return m_date; }
    QSpinBox* days() const { return m_days; }
    optiongroupqx* order() const { return m_order; }

protected:
    bool load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseMembers();
    void lookUpMember();
    void searchMember();

    optiongroupqx* m_members;
    txttexcarc* m_id;
    QPushButton* m_search;
    botoninfoaso* m_info;
    QLineEdit* m_name;
    QLabel* m_nameCaption;
    QLabel* m_memberWord;
    ProductChoice* m_products;
    optiongroupqx* m_date;
    QSpinBox* m_days;
    optiongroupqx* m_order;
};
