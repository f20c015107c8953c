#pragma once
// The member inquiry's options whose forms live here: the guarantee lists (options 3 and
// 20), the applications (5), the resignations (11), the salary data (21), the benefit
// availability (cmdDispoBenef) and the loan comment the credit detail opens. Each form is made the first time as a member of the inquiry's form group, loaded
// from the server at every showing and shown over the main form.
#include "FormsInquiry.h"

#include "clases/forms/FormGroup.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace inquiry {

// The member of the group with that name and class; null when it has not been made.
template <class Form>
Form* groupMember(FormGroup* group, const QString& name) {
    for (QWidget* w : group->members())
        if (w->objectName() == name)
            if (auto* f = qobject_cast<Form*>(w)) return f;
    return nullptr;
}

// The number runMemberFormOption takes for the button cmdDispoBenef.
inline constexpr int kBenefitsButton = 0;

// Runs the option of that number for the member on display; false when it is not one
// of these.
bool runMemberFormOption(FormsInquiry& main, int number);

// The credit detail's "Actualizar Comentario" (client 0244): hides the detail and shows
// Frmcomentario for the loan; both ways out show the detail again, and after a save
// `reload` reads the loan again (met_traepreslinea).
void editLoanComment(FormsInquiry& main, QWidget* creditDetail, const QString& operation, const QString& comment,
                     std::function<void()> reload);

}  // namespace inquiry
