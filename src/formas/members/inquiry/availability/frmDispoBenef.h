#pragma once
// The member's use of a benefit usable with credit in one period (frmDispoBenef): the
// benefit and period pickers, the uses of the period and the amount of the benefit, the
// total used and what is left. Every showing starts empty; its exit hides it.
#include "BenefitAvailability.h"
#include "clases/forms/frmformsimple.h"

class CursorGrid;
class DataSession;
class QComboBox;
class QLineEdit;
class txtdetalle;

class frmDispoBenef : public frmformsimple {
    Q_OBJECT
public:
    frmDispoBenef(DataSession& session, QWidget* parent = nullptr);
    QComboBox* benefitsBox() const { return m_benefits; }
    QComboBox* periodsBox() const { return m_periods; }
    CursorGrid* grid() const { return m_grid; }
    txtdetalle* box(const char* name) const;
    // Before each showing: the member, and everything back to empty.
    void start(const QString& memberId, const QString& memberName);

private:
    void chooseBenefit(int index);
    void choosePeriod(int index);
    DataSession& m_session;
    QString m_memberId;
    QLineEdit* m_member;
    QComboBox* m_benefits;
    QComboBox* m_periods;
    CursorGrid* m_grid;
};
