#pragma once
// What the member forms and the credit availability ask of the member inquiry that
// hosts them: the inquiry as a widget (the parent of the forms, and where the member on
// display is read from its header boxes), its form group and the member's entry date.
// The inquiry implements it; these forms know it by nothing else.
#include <QDate>

class FormGroup;
class QWidget;

namespace inquiry {

class FormsInquiry {
public:
    virtual QWidget* widget() = 0;
    virtual FormGroup* group() const = 0;
    // prp_dfechainga: the entry date of the member on display.
    virtual QDate entryDate() const = 0;

protected:
    ~FormsInquiry() = default;
};

}  // namespace inquiry
