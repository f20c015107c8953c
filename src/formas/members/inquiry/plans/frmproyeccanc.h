#pragma once
// The cancellation projection of the member inquiry (frmproyeccanc, option 13): what it
// would take to cancel the chosen loan at a date, with its breakdown and total, which the
// clerk recomputes for another date or the other choice on the payroll in transit, and
// prints (layout crreprocan). Modeless, above the other windows; the main form stays
// disabled while it is shown.
#include "PlanInquiry.h"

#include "clases/forms/frmformsimple.h"
#include "services/loans/CancellationProjection.h"

#include <QDate>

class FieldPanel;
class QPushButton;

class frmproyeccanc : public frmformsimple {
    Q_OBJECT
public:
    explicit frmproyeccanc(inquiry::PlanInquiry* inquiry);

    // Option 13: the projection of the loan for the working date, then the form shown.
    void open(const QString& memberId, const QString& name, const QString& operation);
    // met_proyeccancel / met_proyeccancec (client 0306) for the form's member and loan;
    // false when the projection stopped (the amounts shown stay as they were).
    bool project(const QDate& date, bool payrollFlag);
    // The date's Valid: refuses an empty date or one before the working date (the date
    // goes back to the working date, nothing is recomputed), else recomputes.
    bool validateDate();
    void print();    // Botonimpresora1
    void leave();    // Command1

    FieldPanel* fields() const { return m_fields; }

private:
    inquiry::PlanInquiry* m_inquiry;
    FieldPanel* m_fields = nullptr;
    FieldPanel* m_amounts = nullptr;
    QPushButton* m_print = nullptr;
};
