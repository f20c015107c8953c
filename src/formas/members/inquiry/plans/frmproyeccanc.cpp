/*
 * Builds the form, projects the cancellation of one loan and sends the result to the report. Each
 * computation passes through project(): open() calls it with the working date, validateDate() with
 * the date and payroll choice on screen. It fills two places, the amount boxes and a session
 * cursor, and print() reads the cursor, not the boxes, so a projection must have left rows there
 * before anything can be printed. Member and loan are not kept as class fields: they live in the
 * text boxes, which open() has to fill first.
 */
#include "frmproyeccanc.h"

#include "formas/members/inquiry/InquirySwitches.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/FieldPanel.h"
#include "clases/forms/FormGroup.h"
#include "clases/print/Prints_Reportes.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Installation.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Session cursor that project() fills and print() reads; both must use the same name.
const QString kProjection = QStringLiteral("curproyeccion");
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kSystemCap = QStringLiteral("Mensaje del Sistema");

// Paired by position with values[] in project(): index 0, txtnmtocarg, takes f.cargos and index 5,
// txtnmtocanc, takes f.total. Reordering one list alone would put figures under the wrong captions
// without any error.
const char* const kAmountNames[] = {"txtnmtocarg", "txtnintmor", "txtnintcormor", "txtnintper", "txtnamort", "txtnmtocanc"};

// Decides three things: whether the payroll box is hidden, whether its change is ignored, and
// whether print() validates the date again, which also recomputes.
bool isClient0094() { return Installation::current().isClient({"0094"}); }

}  // namespace

frmproyeccanc::frmproyeccanc(inquiry::PlanInquiry* inquiry) : frmformsimple(inquiry->widget()), m_inquiry(inquiry) {
    setObjectName(QStringLiteral("frmproyeccanc"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Proyección de Cancelación"));
    setStaysOnTop(true);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QWidget(this);
    m_fields = new FieldPanel(head, {
        {.name = "txtfecha", .caption = "Fecha:", .kind = FieldKind::Date},
        {.name = "txtidasociad", .caption = "Asociado", .kind = FieldKind::Text, .length = 20},
        {.name = "txtnombreaso", .caption = "", .kind = FieldKind::Text, .length = 40, .sameRow = true},
        {.name = "txtnumoperac", .caption = "No Operación", .kind = FieldKind::Text, .length = 10},
        {.name = "chkplanilla", .caption = "Considera planilla Tránsito", .kind = FieldKind::Check},
    });
    layout->addWidget(head);
    // project() takes the member and the operation back from the text of these boxes, so a value
    // typed here would move the projection to another loan.
    for (const char* name : {"txtidasociad", "txtnombreaso", "txtnumoperac"}) showReadOnly(m_fields->get<QLineEdit>(QString::fromLatin1(name)));

    auto* breakdown = new QGroupBox(QStringLiteral("Desglose de Transacción"), this);
    breakdown->setObjectName(QStringLiteral("grpdesglose"));
    auto* inner = new QWidget(breakdown);
    auto* box = new QVBoxLayout(breakdown);
    box->addWidget(inner);
    m_amounts = new FieldPanel(inner, {
        {.name = "txtnmtocarg", .caption = "Cargos", .kind = FieldKind::Amount},
        {.name = "txtnintmor", .caption = "Intereses Moratorios", .kind = FieldKind::Amount},
        {.name = "txtnintcormor", .caption = "Intereses Corr Moratorios", .kind = FieldKind::Amount},
        {.name = "txtnintper", .caption = "Intereses Período", .kind = FieldKind::Amount},
        {.name = "txtnamort", .caption = "Amortización", .kind = FieldKind::Amount},
        {.name = "txtnmtocanc", .caption = "Monto Transacción", .kind = FieldKind::Amount},
    });
    layout->addWidget(breakdown);
    auto* note = new QLabel(QStringLiteral("Nota: El dato es un aproximado al Total de la cancelación en la fecha definida."), this);
    note->setObjectName(QStringLiteral("lblnota"));
    note->setFrameShape(QFrame::Panel);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    auto* printer = new botonimpresora(this);
    printer->setObjectName(QStringLiteral("Botonimpresora1"));
    m_print = printer;
    auto* exit = new QPushButton(QStringLiteral("Regresar"), this);
    exit->setObjectName(QStringLiteral("Command1"));
    exit->setToolTip(QStringLiteral("Regresa a la ventana anterior"));
    buttons->addStretch(1);
    buttons->addWidget(printer);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    m_fields->chainTabOrder(m_amounts->order().value(0));
    m_amounts->chainTabOrder(printer);
    setTabOrder(printer, exit);

    m_fields->setShown(QStringLiteral("chkplanilla"), !isClient0094());
    m_fields->get<txtfechas>(QStringLiteral("txtfecha"))->setValid([this] { return validateDate(); });
    connect(m_fields->get<checkboxqx>(QStringLiteral("chkplanilla")), &checkboxqx::userChanged, this, [this] {
        if (!isClient0094()) validateDate();
    });
    for (const char* name : kAmountNames) {
        auto* amount = m_amounts->get<txtdetalle>(QString::fromLatin1(name));
        amount->setValid([amount] {
            // Zero is refused along with negatives. The function still returns true after the
            // message: the entry is replaced by a default Decimal instead of being held as
            // invalid.
            if (amount->value() <= Decimal(0)) {
                Dialogs::current().message(QStringLiteral("El monto no puede ser menor o igual a cero"), kSystem, Dialogs::Icon::Stop);
                amount->setValue(Decimal());
            }
            return true;
        });
    }
    connect(printer, &RightCheckedButton::allowedClick, this, [this] { print(); });
    connect(exit, &QPushButton::clicked, this, [this] { leave(); });
    adjustSize();
}

// The boxes are filled before project() because it reads the member and the operation from them.
// Client 0306 starts with the payroll choice on, any other with it off. The form is shown even
// when the projection stops.
void frmproyeccanc::open(const QString& memberId, const QString& name, const QString& operation) {
    m_fields->get<QLineEdit>(QStringLiteral("txtidasociad"))->setText(memberId);
    m_fields->get<QLineEdit>(QStringLiteral("txtnombreaso"))->setText(name);
    m_fields->get<QLineEdit>(QStringLiteral("txtnumoperac"))->setText(operation);
    project(globals().vpbdfechahoy, Installation::current().isClient({"0306"}));
    m_inquiry->group()->showMember(this);
}

bool frmproyeccanc::project(const QDate& date, bool payrollFlag) {
    Cursor& rows = session().cursor(kProjection);
    // Emptied before anything can fail, so that after an early return print() finds no rows and
    // says so, instead of printing the figures of an earlier loan or date.
    rows = loans::projectionCursor({});
    loans::ProjectionInputs in;
    in.memberId = m_fields->get<QLineEdit>(QStringLiteral("txtidasociad"))->text().trimmed();
    in.operation = m_fields->get<QLineEdit>(QStringLiteral("txtnumoperac"))->text().trimmed();
    if (in.operation.isEmpty()) return false;
    in.date = date;
    in.payrollFlag = payrollFlag;
    in.penalty = m_inquiry->inquirySwitches().prp_penalizacobro;
    in.ccuaetacob = m_inquiry->inquirySwitches().prp_ccuaetacob;
    in.today = globals().vpbdfechahoy;
    m_fields->get<checkboxqx>(QStringLiteral("chkplanilla"))->setChecked(payrollFlag);
    m_fields->get<txtfechas>(QStringLiteral("txtfecha"))->setDate(date);
    const loans::ProjectionResult r = Installation::current().isClient({"0306"}) ? loans::met_proyeccancec(db(), in)
                                                                                : loans::met_proyeccancel(db(), in);
    // Without figures the cursor stays empty, although the date and the payroll box above already
    // show the values asked for.
    if (!r.figures) return false;
    const loans::ProjectionFigures& f = *r.figures;
    const Decimal values[] = {f.cargos, f.moratorios, f.corrientes, f.periodo, f.amortizacion, f.total};
    for (size_t i = 0; i < std::size(kAmountNames); ++i) m_amounts->get<txtdetalle>(QString::fromLatin1(kAmountNames[i]))->setValue(values[i]);
    rows = loans::projectionCursor(r.curproyeccion);
    return true;
}

// The result speaks for the date alone: what project() returns is not looked at, so true does not
// promise that there are rows to print.
bool frmproyeccanc::validateDate() {
    auto* date = m_fields->get<txtfechas>(QStringLiteral("txtfecha"));
    const QDate today = globals().vpbdfechahoy;
    // Tested before the comparison below, since an invalid QDate sorts before any valid one and
    // would otherwise get the message about past dates.
    if (date->isBlank() || !date->date().isValid()) {
        Dialogs::current().message(QStringLiteral("La Fecha es Invalida "), kSystem, Dialogs::Icon::Exclamation);
        date->setDate(today);
        return false;
    }
    // Today itself is accepted: with a working date of 10 March, the 9th is refused and the 10th
    // goes on to project().
    if (date->date() < today) {
        Dialogs::current().message(QStringLiteral("La fecha no puede ser menor al día de hoy"), kSystemCap, Dialogs::Icon::Stop);
        date->setDate(today);
        return false;
    }
    project(date->date(), m_fields->get<checkboxqx>(QStringLiteral("chkplanilla"))->isChecked());
    return true;
}

void frmproyeccanc::print() {
    auto* date = m_fields->get<txtfechas>(QStringLiteral("txtfecha"));
    if (date->isBlank()) {
        Dialogs::current().message(QStringLiteral("Debe ingresar la fecha para poder realizar el calculo?"), kSystemCap,
                                   Dialogs::Icon::Stop);
        return;
    }
    if (isClient0094() && !validateDate()) return;
    // Both windows are hidden only after the checks that can return early; from here on each path
    // reaches the lines at the end that show them again.
    m_inquiry->widget()->hide();
    hide();
    Cursor& rows = session().cursor(kProjection);
    const QString name = m_fields->get<QLineEdit>(QStringLiteral("txtnombreaso"))->text().trimmed();
    for (int r = 0; r < rows.rowCount(); ++r) rows.replace(r, QStringLiteral("cnombreaso"), name);
    rows.first();
    if (rows.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No hay información para desplegar"), kSystemCap, Dialogs::Icon::Stop);
    } else {
        // Adds five columns of the first row only: charges 10, arrears interest 5, interest on
        // arrears 20, period interest 15 and principal 100 give 150. Amounts typed in the boxes do
        // not enter the report.
        Decimal total;
        for (const char* c : {"nmtocargos", "nmtointmor", "nintercorr", "nmtointper", "nmtoamort"})
            total += rows.value(0, QString::fromLatin1(c)).toDecimal();
        // The penalty is inside the charges; the total is that of the form's own sum.
        if (auto report = Prints_Reportes::create(QStringLiteral("crreprocan"), objectName(), QStringLiteral("S"), rows,
                                                  {{QStringLiteral("vlcn_montotransa"), total}}))
            report->show(this);
    }
    m_inquiry->widget()->show();
    m_inquiry->group()->showMember(this);
    activateWindow();
}

// Only hides: the form and the projection cursor remain, and the next open() fills them again.
void frmproyeccanc::leave() { hide(); }
