/*
 * Opens the secondary windows of the member inquiry and connects them to its data session.
 * runMemberFormOption picks the window by option number; each is created on first use, kept in the
 * inquiry's group and reused afterwards. The member is taken from the main form's fields each
 * time, so a reused window follows whoever is on screen. The list windows share one sequence:
 * detach the grid, refill the session cursor, bind again, show. Callbacks stored in the windows
 * that need the inquiry reach it through Owner, which tells when the main widget is gone.
 */
#include "InquiryMemberForms.h"

#include "GuaranteeListForm.h"
#include "GuarantorLists.h"
#include "FrmformDatos.h"
#include "Frmcomentario.h"
#include "HistoryForms.h"
#include "frmDispoBenef.h"
#include "MemberHistory.h"
#include "clases/ScreenHost.h"
#include "clases/grid/CursorGrid.h"
#include "clases/forms/FormGroup.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/print/param_impresion.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QLabel>

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

namespace inquiry {

namespace {

// Read from the field at each call instead of being kept, so a callback wired once still works on
// the member shown now. The field must exist under this name, as the result of the search is used
// unchecked.
QString shownId(FormsInquiry& main) {
    return main.widget()->findChild<QLineEdit*>(QStringLiteral("txtcidasociad"))->text().trimmed();
}
QString shownName(FormsInquiry& main) {
    return main.widget()->findChild<QLineEdit*>(QStringLiteral("txtcnombreaso"))->text().trimmed();
}

// The inquiry for the callbacks of its forms, null once its widget is gone.
class Owner {
public:
    // The QPointer clears itself when the widget is destroyed, and that stands for the end of the
    // inquiry too. The plain pointer beside it does not, so each callback has to test the owner
    // before using it.
    explicit Owner(FormsInquiry& main) : m_main(&main), m_widget(main.widget()) {}
    explicit operator bool() const { return !m_widget.isNull(); }
    FormsInquiry& operator*() const { return *m_main; }
    FormsInquiry* operator->() const { return m_main; }

private:
    FormsInquiry* m_main;
    QPointer<QWidget> m_widget;
};

// Looks for the window by name in the group and runs make() only if it is not there. What make()
// wires is therefore set once per window, while whatever depends on the current member has to be
// set after this call. The name must be the one the window goes by in the group, or a second
// window would be made.
template <class Form, class Make>
Form* memberForm(FormsInquiry& main, const QString& name, Make make) {
    if (auto* f = groupMember<Form>(main.group(), name)) return f;
    Form* f = make();
    main.group()->addMember(f);
    return f;
}

// The print of a guarantee list: refused when empty; the option caption reads "Reporte
// de Fianzas" meanwhile, and the main form is out of the way.
void printList(FormsInquiry& main, GuaranteeListForm& form) {
    Cursor& list = main.group()->session().cursor(guarantees::kCursor);
    // The list window stops staying on top so that the message or the print window is not covered
    // by it; both branches meet again below, where it is restored.
    form.setStaysOnTop(false);
    if (list.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No hay datos que imprimir."), QString::fromUtf8("Atención"), Dialogs::Icon::Exclamation);
    } else {
        // The caption is a global that other screens read too, so it is kept and put back once the
        // print call returns. The main form is likewise hidden just for that time.
        const QString kept = globals().vpbc_detaaplica;
        globalsForUpdate().vpbc_detaaplica = QStringLiteral("Reporte de Fianzas");
        main.widget()->hide();
        param_impresion::open(QString::fromLatin1(GuaranteeListForm::layoutOf(form.side())), QStringLiteral("ASFPCONASO"),
                              QStringLiteral("S"), list, {}, &form);
        main.widget()->show();
        globalsForUpdate().vpbc_detaaplica = kept;
    }
    form.setStaysOnTop(true);
    // Printing may leave the cursor on another row, so the list goes back to its start.
    list.first();
}

void loadList(FormsInquiry& main, GuaranteeListForm& form) {
    Cursor& list = main.group()->session().cursor(guarantees::kCursor);
    guarantees::GuarantorLists lists(db(), Installation::current(), globals().vpbdfechahoy);
    // The grid is detached before the cursor is reset and refilled, so it does not draw rows that
    // are changing under it. Both sides fill this same cursor, which holds the rows of the side
    // loaded last.
    form.bind(nullptr);
    // The check box exists for the guaranteed side only and is null on the other, so it may be
    // read in this branch alone.
    if (form.side() == GuaranteeListForm::Side::Guaranteed)
        lists.met_traecredifiados(shownId(main), form.cancelled()->isChecked(), list);
    else
        lists.met_credifiandores(shownId(main), list);
    form.bind(&list);
}

// The side decides both the window's name and its content, so the two lists are separate windows
// in the group. The callbacks are wired at creation and read the side, the box and the member when
// they run.
GuaranteeListForm* guaranteeList(FormsInquiry& main, GuaranteeListForm::Side side) {
    const bool guaranteed = side == GuaranteeListForm::Side::Guaranteed;
    return memberForm<GuaranteeListForm>(main, guaranteed ? QStringLiteral("frmlistfiador") : QStringLiteral("frmListFiado1"), [&] {
        auto* form = new GuaranteeListForm(side, main.widget());
        Owner owner(main);
        form->reload = [owner, form] {
            if (owner) loadList(*owner, *form);
        };
        form->print = [owner, form] {
            if (owner) printList(*owner, *form);
        };
        // The screen receives the id and name shown at the moment of the click, not those of when
        // the window was made.
        form->commitment = [owner] {
            if (owner)
                ScreenHost::instance().openOrSay(QStringLiteral("asfplisdin"), QStringLiteral("Compromisos del asociado"),
                                                 {shownId(*owner), shownName(*owner)});
        };
        return form;
    });
}

const QString kSystem = QStringLiteral("Mensaje del sistema");

// Reads the list again at each opening, as the exit closes its cursor. If the read fails the
// database's message is shown and the window still opens, with its grid detached.
void showApplications(FormsInquiry& main) {
    auto* form = memberForm<frmsolienestu>(main, QStringLiteral("frmsolienestu"), [&] {
        auto* made = new frmsolienestu(main.widget());
        Owner owner(main);
        made->closed = [owner] {
            if (owner) owner->group()->session().close(history::kApplications);
        };
        return made;
    });
    // Set at each opening, over the title given by the constructor.
    form->setWindowTitle(QStringLiteral("Solicitudes"));
    Cursor& list = main.group()->session().cursor(history::kApplications);
    form->bind(nullptr);
    if (history::MemberHistory(db(), Installation::current()).met_traesoliestudio(shownId(main), list))
        form->bind(&list);
    else
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
    main.group()->showMember(form);
}

// The print of the three lists, liquidations first; the re-entries only when asked.
void printHistory(FormsInquiry& main, FrmRenuncias& form) {
    DataSession& session = main.group()->session();
    // A disabled grid means its read failed, so its list is passed as null and left out of the
    // report. Visibility plays no part: both resignations and liquidations are printed, whichever
    // of them is on screen.
    auto loaded = [&](const char* grid, const QString& name) { return form.grid(grid)->isEnabled() ? &session.cursor(name) : nullptr; };
    Cursor& report = session.cursor(history::kReport);
    history::MemberHistory::reportRows(loaded("Grd_Renuncias", history::kResignations), loaded("Grd_Liquidaciones", history::kLiquidations),
                                       form.withReentries()->isChecked() ? loaded("Grd_Reingresos", history::kReentries) : nullptr, report);
    if (report.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existen datos para imprimir"), QStringLiteral("Imprimir"), Dialogs::Icon::Exclamation);
        // The report cursor is temporary, so it is closed on this early way out as well as after
        // printing.
        session.close(history::kReport);
        return;
    }
    ReportVariables variables;
    variables.set(QStringLiteral("vlc_socio"), form.member()->text().trimmed());
    // The report may not be created, in which case nothing is shown. The cursor is closed only
    // after show() returns, since the report is made over it.
    if (auto printed = Prints_Reportes::create(QStringLiteral("asrereliri"), QStringLiteral("asfpconaso"), QStringLiteral("S"), report, variables))
        printed->show(&form);
    session.close(history::kReport);
}

void showResignations(FormsInquiry& main) {
    auto* form = memberForm<FrmRenuncias>(main, QStringLiteral("FrmRenuncias"), [&] {
        auto* made = new FrmRenuncias(main.widget());
        Owner owner(main);
        made->print = [owner, made] {
            if (owner) printHistory(*owner, *made);
        };
        return made;
    });
    const QString id = shownId(main);
    // Gives a caption such as "NAME (1001)", which the print later takes from the label as its
    // member variable.
    form->member()->setText(shownName(main) + QStringLiteral(" (") + id + QStringLiteral(")"));
    DataSession& session = main.group()->session();
    history::MemberHistory reads(db(), Installation::current());
    // Each list is read on its own: one that fails says so and disables only its grid.
    struct List {
        bool (history::MemberHistory::*read)(const QString&, Cursor&);
        QString cursor;
        void (FrmRenuncias::*bind)(Cursor*);
        const char* failed;
    };
    // Each entry ties together the read, its session cursor, the grid it fills and the message for
    // a failure, so a further list needs just one more entry. The read methods must share the same
    // signature.
    const List lists[] = {
        {&history::MemberHistory::resignations, history::kResignations, &FrmRenuncias::bindResignations, "No se pueden cargar los datos de renuncias"},
        {&history::MemberHistory::liquidations, history::kLiquidations, &FrmRenuncias::bindLiquidations,
         "No se pueden cargar los datos de Liquidaciones"},
        {&history::MemberHistory::reentries, history::kReentries, &FrmRenuncias::bindReentries, "No se pueden cargar los datos de Reingresos"},
    };
    for (const List& l : lists) {
        // The null bind detaches and disables the grid first. A good read enables it again; a
        // failed one leaves it disabled, and the loop goes on with the next list.
        Cursor& rows = session.cursor(l.cursor);
        (form->*l.bind)(nullptr);
        if ((reads.*l.read)(id, rows)) {
            (form->*l.bind)(&rows);
        } else {
            Dialogs::current().message(QString::fromLatin1(l.failed), kSystem, Dialogs::Icon::Stop);
        }
    }
    main.group()->showMember(form);
}

// Passes the main widget before loading, because the form needs it to bring the inquiry back on
// exit. The data is loaded before the main form is hidden.
void showSalaryData(FormsInquiry& main) {
    auto* form = memberForm<FrmformDatos>(main, QStringLiteral("FrmformDatos"), [&] { return new FrmformDatos(main.widget()); });
    form->mainForm = main.widget();
    form->met_cargardatos_krumbetal(db(), shownId(main), main.group()->session().cursor(QStringLiteral("curDatosKrumbe")));
    // In place of the main form, which its exit shows again.
    main.widget()->hide();
    form->show();
    form->raise();
}

void showBenefits(FormsInquiry& main) {
    auto* form = memberForm<frmDispoBenef>(main, QStringLiteral("frmDispoBenef"),
                                           [&] { return new frmDispoBenef(main.group()->session(), main.widget()); });
    // Runs at each opening, since the window is reused and may still hold the previous member.
    form->start(shownId(main), shownName(main));
    main.group()->showMember(form);
}

}  // namespace

// Edits a loan's comment in place of the credit detail, then returns to it. The way back is
// replaced at each call, as the window is reused while the detail and the reload differ from one
// call to the next.
void editLoanComment(FormsInquiry& main, QWidget* creditDetail, const QString& operation, const QString& comment,
                     std::function<void()> reload) {
    auto* form = memberForm<Frmcomentario>(main, QStringLiteral("Frmcomentario"), [&] { return new Frmcomentario(main.widget()); });
    QPointer<QWidget> detail(creditDetail);
    // The detail may have been destroyed while the comment was open, hence the guarded pointer. It
    // is shown again whether or not the comment was saved, but the reload runs only after a save.
    form->back = [detail, reload](bool saved) {
        if (detail) detail->show();
        if (saved && reload) reload();
    };
    if (creditDetail) creditDetail->hide();
    form->edit(operation, comment);
}

// Returns false for a number it does not handle, so the caller can tell that nothing was opened.
// True means the option was recognised, not that its data could be read.
bool runMemberFormOption(FormsInquiry& main, int number) {
    switch (number) {
    case 3:
    case 20: {
        // Option 3 lists what the member guarantees, option 20 those who guarantee him. The list
        // is read before the window is shown, also when the window already existed.
        GuaranteeListForm* form = guaranteeList(main, number == 3 ? GuaranteeListForm::Side::Guaranteed : GuaranteeListForm::Side::Guarantors);
        loadList(main, *form);
        main.group()->showMember(form);
        return true;
    }
    case 5: showApplications(main); return true;
    case 11: showResignations(main); return true;
    case 21: showSalaryData(main); return true;
    case kBenefitsButton: showBenefits(main); return true;
    default: return false;
    }
}

}  // namespace inquiry
