/*
 * Serves two options of the member inquiry with one form class, whose side says which of the two
 * guarantee lists it holds. runMemberFormOption gets the form from guaranteeList, fills it through
 * loadList and shows it. The form reaches back through the reload, print and commitment functions
 * set on it when it is made. Both sides load into the same session cursor, guarantees::kCursor, so
 * a load for one form also changes the rows behind the other.
 */
#include "InquiryMemberForms.h"

#include "GuaranteeListForm.h"
#include "GuarantorLists.h"
#include "clases/ScreenHost.h"
#include "clases/forms/FormGroup.h"
#include "clases/print/param_impresion.h"
#include "db/Connection.h"
#include "formas/members/asfpconaso/asfpconaso.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QCheckBox>
#include <QLineEdit>

namespace inquiry {

namespace {

// Read from the main form's boxes at each call, so a reload or the commitments screen follows the
// member now on display.
QString shownId(asfpconaso& main) { return main.findChild<QLineEdit*>(QStringLiteral("txtcidasociad"))->text().trimmed(); }
QString shownName(asfpconaso& main) { return main.findChild<QLineEdit*>(QStringLiteral("txtcnombreaso"))->text().trimmed(); }

// The name serves only the lookup. The form must already carry it as its objectName, or the next
// call would not find it and would make a second one.
template <class Form, class Make>
Form* memberForm(asfpconaso& main, const QString& name, Make make) {
    if (auto* f = groupMember<Form>(main.group(), name)) return f;
    Form* f = make();
    main.group()->addMember(f);
    return f;
}

// The print of a guarantee list: refused when empty; the option caption reads "Reporte
// de Fianzas" meanwhile, and the main form is out of the way.
void printList(asfpconaso& main, GuaranteeListForm& form) {
    Cursor& list = main.group()->session().cursor(guarantees::kCursor);
    form.setStaysOnTop(false);
    if (list.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No hay datos que imprimir."), QString::fromUtf8("Atención"), Dialogs::Icon::Exclamation);
    } else {
        // The caption is a global that other screens can read, so the old text is put back once
        // the report call returns.
        const QString kept = globals().vpbc_detaaplica;
        globalsForUpdate().vpbc_detaaplica = QStringLiteral("Reporte de Fianzas");
        main.hide();
        param_impresion::open(QString::fromLatin1(GuaranteeListForm::layoutOf(form.side())), QStringLiteral("ASFPCONASO"),
                              QStringLiteral("S"), list, {}, &form);
        main.show();
        globalsForUpdate().vpbc_detaaplica = kept;
    }
    form.setStaysOnTop(true);
    // Printing can leave the cursor on another row; the list starts again from its first one.
    list.first();
}

void loadList(asfpconaso& main, GuaranteeListForm& form) {
    Cursor& list = main.group()->session().cursor(guarantees::kCursor);
    guarantees::GuarantorLists lists(db(), Installation::current(), globals().vpbdfechahoy);
    // The form lets go of the cursor while it is refilled, and is bound again once the rows are
    // complete.
    form.bind(nullptr);
    // Only the guaranteed side passes on the cancelled box; the other query takes just the
    // member's code.
    if (form.side() == GuaranteeListForm::Side::Guaranteed)
        lists.met_traecredifiados(shownId(main), form.cancelled()->isChecked(), list);
    else
        lists.met_credifiandores(shownId(main), list);
    form.bind(&list);
}

GuaranteeListForm* guaranteeList(asfpconaso& main, GuaranteeListForm::Side side) {
    const bool guaranteed = side == GuaranteeListForm::Side::Guaranteed;
    return memberForm<GuaranteeListForm>(main, guaranteed ? QStringLiteral("frmlistfiador") : QStringLiteral("frmListFiado1"), [&] {
        auto* form = new GuaranteeListForm(side, &main);
        // The functions can outlive the main form, so they hold it through a QPointer, which turns
        // null when it is destroyed. The list form is captured plainly because the functions are
        // stored on it.
        QPointer<asfpconaso> owner(&main);
        form->reload = [owner, form] {
            if (owner) loadList(*owner, *form);
        };
        form->print = [owner, form] {
            if (owner) printList(*owner, *form);
        };
        form->commitment = [owner] {
            if (owner)
                ScreenHost::instance().openOrSay(QStringLiteral("asfplisdin"), QStringLiteral("Compromisos del asociado"),
                                                 {shownId(*owner), shownName(*owner)});
        };
        return form;
    });
}

}  // namespace

bool runMemberFormOption(asfpconaso& main, int number) {
    switch (number) {
    case 3:
    case 20: {
        GuaranteeListForm* form = guaranteeList(main, number == 3 ? GuaranteeListForm::Side::Guaranteed : GuaranteeListForm::Side::Guarantors);
        loadList(main, *form);
        main.group()->showMember(form);
        return true;
    }
    default: return false;
    }
}

}  // namespace inquiry
