#pragma once
// Overdrafts of one product: the instances authorised to overdraw, with their balance as
// at a date, the authorised amount and what is still available; the overdrawn ones, the
// others or both (layout DERESalSob). It names members: the print right is asked.
#include "DueReportScreen.h"

class ProductPicker;
class checkboxqx;
class txtfechas;

class defrsalsob : public DueReportScreen {
    Q_OBJECT
public:
    explicit defrsalsob(QWidget* parent = nullptr);
    bool print() override;
    ProductPicker* picker() const { return m_picker; }
    txtfechas* date() const { return m_date; }
    checkboxqx* overdrawn() const { return m_overdrawn; }
    checkboxqx* notOverdrawn() const { return m_notOverdrawn; }

protected:
    bool load() override;

private:
    ProductPicker* m_picker;
    txtfechas* m_date;
    checkboxqx* m_overdrawn;
    checkboxqx* m_notOverdrawn;
};
