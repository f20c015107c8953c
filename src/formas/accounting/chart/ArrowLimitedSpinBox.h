#pragma once
// A spinner of whole numbers whose arrows stop below the highest value that may be
// typed: the arrows run from the minimum to arrowMaximum(), typing reaches maximum().
#include <QSpinBox>

class ArrowLimitedSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit ArrowLimitedSpinBox(QWidget* parent = nullptr);
    int arrowMaximum() const { return m_arrowMaximum; }
    void setArrowMaximum(int value) { m_arrowMaximum = value; }
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_arrowMaximum = 99;
};
