#pragma once
// The member inquiry's options whose forms live here: the guarantee lists (options 3 and
// 20). Each form is made the first time as a member of the inquiry's form group, loaded
// from the server at every showing and shown over the main form.
#include "clases/forms/FormGroup.h"

#include <QWidget>

class asfpconaso;

namespace inquiry {

// The member of the group with that name and class; null when it has not been made.
template <class Form>
Form* groupMember(FormGroup* group, const QString& name) {
    for (QWidget* w : group->members())
        if (w->objectName() == name)
            if (auto* f = qobject_cast<Form*>(w)) return f;
    return nullptr;
}

// Runs the option of that number for the member on display; false when it is not one
// of these.
bool runMemberFormOption(asfpconaso& main, int number);

}  // namespace inquiry
