#pragma once
// What the payment-plan form and the cancellation projection ask of the member inquiry
// that opens them: the inquiry as a widget (their parent, put out of the way while they
// print, closed by the quick calculator's exit), its form group, the member on display,
// the inquiry's switches and the properties the plan reads. The inquiry implements it;
// these forms know it by nothing else.
#include <QString>

class FormGroup;
class QWidget;

namespace inquiry {

struct HeaderView;
struct InquirySwitches;

class PlanInquiry {
public:
    virtual QWidget* widget() = 0;
    virtual FormGroup* group() const = 0;
    virtual const HeaderView& header() const = 0;
    virtual const InquirySwitches& inquirySwitches() const = 0;
    // prp_lcuotasrapidas: the inquiry opened as the quick calculator.
    virtual bool quickInstalments() const = 0;
    // prp_valida_cuota: a rising instalment is checked; the plan's preparation clears it.
    virtual bool validatesInstalment() const = 0;
    virtual void stopValidatingInstalment() = 0;
    // prp_cnombdivis: the division of the member on display.
    virtual QString divisionName() const = 0;

protected:
    ~PlanInquiry() = default;
};

}  // namespace inquiry
