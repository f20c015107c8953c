/*
 * Screen logic for spreading one amount over the instances of a product, filtered by member
 * condition, payroll type and employer, and optionally by one instance number. init() fills the
 * filters, then the product search passes through chooseProduct(), which loads the movements and
 * numbers that belong to that product and so has to come before the rest of the entry. input()
 * turns the controls into one Input, used both for the instance count on screen and for the real
 * run. runApplication() checks the entry, asks BulkAmountApplication for a plan, shows that plan
 * as a report and applies it after a Yes. The report's rows and values stay in socio_0148 and
 * variables.
 */
#include "defpredist.h"
#include "clases/forms/RunScreenLayout.h"

#include "clases/controls/botonprocesa.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldPanel.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QLabel>
#include <QPushButton>

using namespace savings::amountapplication;

namespace {
// Serves as the widget's object name and as the screen name handed to the report.
const QString kScreen = QStringLiteral("defpredist");
const QString kNotice = QStringLiteral("Avisando...");
}  // namespace

defpredist::defpredist(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    resize(620, 460);
    // The first string of each entry is the key that the get() calls below look up, so renaming a
    // control here means renaming it there. The order of an Option's captions matters too: value 1
    // is the first caption, which is how "Sí" is tested as 1 and how input() obtains its enums.
    static const std::vector<Field> kFields = {
        {"cmbstatus", "Estatus:", FieldKind::Combo, 30},
        {"cmbplanilla", "Tipo Planilla:", FieldKind::Combo, 30},
        {"cmbinstitu", "Institución:", FieldKind::Combo, 30},
        {"txtcodigo", "Cód. Deducción:", FieldKind::Text, 4},
        {"Command1", "...", FieldKind::Button, 0, {}, {}, true},
        {"Lbtetiquet8", "Descripción:", FieldKind::Label, 30},
        {"Optiongroup3", "Utiliza Numerador:", FieldKind::Option, 0, {}, {}, false, {}, {"Sí", "No"}},
        {"cmbconsec", "Numerador:", FieldKind::Combo, 6},
        {"Lbtetiquet9", "Total Socios:", FieldKind::Label, 10},
        {"txtfecha", "Fecha de Corte:", FieldKind::Date, 10},
        {"cmbmovi", "Movimiento:", FieldKind::Combo, 30},
        {"txtmonto", "Monto Aplicar:", FieldKind::Amount, 14, "999,999,999.99"},
        {"Optiongroup1", "Calcula Sobre", FieldKind::Option, 0, {}, {}, false, {}, {"Principal", "Ambos"}},
        {"Optiongroup2", "Aplica Sobre", FieldKind::Option, 0, {}, {}, false, {}, {"Principal", "Intereses"}},
    };
    auto* top = new QWidget(this);
    m_panel = new FieldPanel(top, kFields);
    m_status = m_panel->get<cmbingrsql>(QStringLiteral("cmbstatus"));
    m_payroll = m_panel->get<cmbingrsql>(QStringLiteral("cmbplanilla"));
    m_employer = m_panel->get<cmbingrsql>(QStringLiteral("cmbinstitu"));
    m_product = m_panel->get<txttexcarc>(QStringLiteral("txtcodigo"));
    // The code can't be typed, so it arrives through the search and chooseProduct()'s usability
    // check.
    m_product->setReadOnly(true);
    m_description = m_panel->get<QLabel>(QStringLiteral("Lbtetiquet8"));
    m_useNumber = m_panel->get<optiongroupqx>(QStringLiteral("Optiongroup3"));
    m_number = m_panel->get<cmbingrsql>(QStringLiteral("cmbconsec"));
    m_count = m_panel->get<QLabel>(QStringLiteral("Lbtetiquet9"));
    m_cutOff = m_panel->get<txtfechas>(QStringLiteral("txtfecha"));
    m_movement = m_panel->get<cmbingrsql>(QStringLiteral("cmbmovi"));
    m_amount = m_panel->get<txtdetalle>(QStringLiteral("txtmonto"));
    m_base = m_panel->get<optiongroupqx>(QStringLiteral("Optiongroup1"));
    m_target = m_panel->get<optiongroupqx>(QStringLiteral("Optiongroup2"));
    m_run = new botonprocesa(this);
    m_run->setObjectName(QStringLiteral("Grabar1"));
    m_run->setText(QStringLiteral("Redistribuir"));
    m_run->setToolTip(QStringLiteral("Redistribuir"));
    QPushButton* exit = run_screen::layOut(this, top, *m_panel, m_run);

    connect(m_panel->get<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this, &defpredist::searchProduct);
    connect(m_useNumber, &optiongroupqx::userChanged, this, [this] {
        // "Sí" starts on the first number and leaves the focus on the number list.
        const bool byNumber = m_useNumber->value() == 1;
        // The first number has to be selected before the count is taken, because
        // numberChoiceChanged() reads the list through input().
        if (byNumber) m_number->setCurrentIndex(0);
        numberChoiceChanged();
        if (byNumber) m_number->setFocus();
    });
    // A new number changes the set of rows, so the count is refreshed before the focus moves on to
    // the cut-off date.
    connect(m_number, &cmbingrsql::userChanged, this, [this] {
        numberChoiceChanged();
        m_cutOff->setFocus();
    });
    // On leaving the field the result is ignored and the call just shows its messages;
    // runApplication() uses the same check to stop the run.
    connect(m_amount, &QLineEdit::editingFinished, this, [this] { amountLeft(); });
    connect(m_run, &botonprocesa::allowedClick, this, &defpredist::runApplication);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// Fills the three filters that don't depend on a product and sets the starting choices. The
// movement and number lists stay unfilled until chooseProduct() runs.
bool defpredist::init() {
    Cursor statuses, payrolls, employers;
    db().exec(QStringLiteral("SELECT ccondasoci, cnombconda FROM ascondasoc ORDER BY ccondasoci"), {}, &statuses);
    db().exec(QStringLiteral("SELECT ctipoplani, cnombtipop FROM astipoplan ORDER BY ctipoplani"), {}, &payrolls);
    db().exec(QStringLiteral("SELECT cnombinsti, cinstasoc FROM asinttrab ORDER BY cnombinsti"), {}, &employers);
    // Builds a two-column list, the text to show and the code to return. A row with "A " and
    // "Activo" gives the text "A  Activo" and the code "A"; trimming keeps column padding out of
    // the value that input() passes on.
    auto codeAndName = [](const Cursor& rows) {
        Cursor c({QStringLiteral("texto"), QStringLiteral("codigo")});
        for (const auto& r : rows.rows())
            c.append({r[0].toString().trimmed() + QStringLiteral("  ") + r[1].toString().trimmed(), r[0].toString().trimmed()});
        return c;
    };
    m_status->setRowSource(codeAndName(statuses), {QStringLiteral("texto")}, QStringLiteral("codigo"));
    m_payroll->setRowSource(codeAndName(payrolls), {QStringLiteral("texto")}, QStringLiteral("codigo"));
    Cursor all = employers;
    all.append({QStringLiteral("TODOS"), QStringLiteral("%")});
    m_employer->setRowSource(all, {QStringLiteral("cnombinsti")}, QStringLiteral("cinstasoc"));
    for (cmbingrsql* c : {m_status, m_payroll, m_employer}) c->setCurrentIndex(0);
    m_useNumber->setValue(2);
    // "Sí" stays disabled until chooseProduct() finds instance numbers for a product; until then
    // value 2, "No", holds.
    m_useNumber->setOptionEnabled(1, false);
    m_number->setEnabled(false);
    m_base->setValue(1);
    m_target->setValue(2);
    m_cutOff->setDate(globals().vpbdfechahoy);
    m_count->clear();
    return true;
}

// Lets the user pick a product and hands its code to chooseProduct(). The comma-separated lists
// run in parallel: two fields, two headings, two widths, and the column count must agree with
// them.
void defpredist::searchProduct() {
    BUSQUEDAS s(this);
    s.prp_nombtabla = QStringLiteral("decdeducci");
    s.prp_tiposbusq = QStringLiteral("ccoddeducc,cdesdeducc");
    s.prp_encabezados = QStringLiteral("Código del Producto,Descripción");
    s.prp_anchos = QStringLiteral("195,300");
    s.prp_columnas = 2;
    s.prp_campollave = QStringLiteral("ccoddeducc");
    s.prp_titbusqueda = QStringLiteral("Buscar Productos");
    // Leaving the search without a pick keeps the product chosen before, with its lists.
    if (s.show() != 1) return;
    chooseProduct(s.prp_valorllave.toString());
}

// Accepts a product only if it exists and both cactivoaso and cacumcuota are "S", then reloads
// what depends on it: description, movements, instance numbers and the count.
void defpredist::chooseProduct(const QString& code) {
    Cursor p;
    db().exec(QStringLiteral("SELECT cdesdeducc, cactivoaso, cacumcuota FROM decdeducci WHERE ccoddeducc = ?"), {code}, &p);
    const bool usable = !p.isEmpty() && p.value(0, 1).toString().trimmed() == QLatin1String("S") &&
                        p.value(0, 2).toString().trimmed() == QLatin1String("S");
    if (!usable) {
        Dialogs::current().message(QStringLiteral("El Código de Deducción no puede ser utilizado"), QStringLiteral("Error"),
                                   Dialogs::Icon::Exclamation);
        // With the code emptied, runApplication() stops at its first check until a usable product
        // is picked.
        m_product->setValue(QString());
        m_useNumber->setOptionEnabled(1, false);
        socio_0148.clear();
        return;
    }
    m_product->setValue(code);
    m_description->setText(p.value(0, 0).toString().trimmed());
    Cursor types;
    db().exec(QStringLiteral("SELECT t.cnombretip, t.coperadora, t.ccodmovimi FROM detipmovim t JOIN dederemovi r"
                             " ON r.ccodmovimi = t.ccodmovimi WHERE r.ccoddeducc = ? ORDER BY t.ccodmovimi"),
              {code}, &types);
    Cursor shown({QStringLiteral("texto"), QStringLiteral("codigo")});
    // The text shows the movement's name with its sign, such as "Ajuste (+)", while the list's
    // value is the movement code that input() and amountLeft() read.
    for (const auto& r : types.rows())
        shown.append({r[0].toString().trimmed() + QStringLiteral(" (") + r[1].toString().trimmed() + u')', r[2].toString().trimmed()});
    m_movement->setRowSource(shown, {QStringLiteral("texto")}, QStringLiteral("codigo"));
    m_movement->setCurrentIndex(shown.isEmpty() ? -1 : 0);
    Cursor numbers;
    db().exec(QStringLiteral("SELECT DISTINCT cnumdeducc FROM dededucaso WHERE ccoddeducc = ? ORDER BY cnumdeducc"), {code},
              &numbers);
    Cursor n({QStringLiteral("cnumdeducc")});
    for (const auto& r : numbers.rows()) n.append({r[0].toString().trimmed()});
    m_number->setRowSource(n, {QStringLiteral("cnumdeducc")}, QStringLiteral("cnumdeducc"));
    // Choosing by number makes sense only when the product has instances, so "Sí" follows whether
    // the list has entries.
    m_useNumber->setOptionEnabled(1, !n.isEmpty());
    numberChoiceChanged();
}

// Brings the number list and the count into line with the "Sí"/"No" choice. The count comes from a
// full plan() over the current filters, of which nothing but the number of rows is used.
void defpredist::numberChoiceChanged() {
    const bool byNumber = m_useNumber->value() == 1;
    m_number->setEnabled(byNumber);
    if (byNumber && m_number->currentIndex() < 0) m_number->setCurrentIndex(0);
    const Plan plan = BulkAmountApplication(db()).plan([&] {
        Input in = input();
        // Replaces the typed amount in this copy alone, so the count works before an amount has
        // been entered; the control keeps its value.
        in.amount = Decimal(1);   // the set alone: any amount above zero
        return in;
    }());
    showCount(plan.rows.empty() ? 0 : int(plan.rows.size()));
}

void defpredist::showCount(int count) {
    // Without an instance number the rows are counted but the label says "Ninguno".
    m_count->setText(m_useNumber->value() == 1 ? QString::number(count) : QStringLiteral("Ninguno"));
}

// Takes a snapshot of the controls and the session's user, working date and member word. Later
// changes on screen don't reach an Input already taken.
Input defpredist::input() const {
    Input in;
    in.product = m_product->value().trimmed();
    in.memberCondition = m_status->value().toString();
    in.payrollType = m_payroll->value().toString();
    in.employer = m_employer->value().toString();
    // An empty number means that the choice is "No" and no single instance number was asked for.
    in.number = m_useNumber->value() == 1 ? m_number->value().toString() : QString();
    in.cutOff = m_cutOff->date();
    in.movementType = m_movement->value().toString();
    in.amount = m_amount->value();
    // The option's position is cast straight to the enum, here and for the target, so the
    // enumerators' values must match the caption order in kFields: 1 is Principal in both groups.
    in.base = Base(m_base->value());
    in.target = Target(m_target->value());
    in.user = globals().vpbc_codusuario;
    in.workingDate = globals().vpbdfechahoy;
    in.memberWord = globals().vpbc_asociado;
    return in;
}

// Rejects an amount of zero or less; otherwise tells the user which sign the chosen movement
// carries and returns true. The notice therefore appears again when the run button calls this.
bool defpredist::amountLeft() {
    if (m_amount->value() <= Decimal(0)) {
        Dialogs::current().message(QStringLiteral("El Monto debe ser Mayor a Cero"), QStringLiteral("Validando Datos"),
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    Cursor t;
    db().exec(QStringLiteral("SELECT coperadora FROM detipmovim WHERE ccodmovimi = ?"), {m_movement->value()}, &t);
    // A movement that isn't found counts as "+" for the notice.
    const QString sign = t.isEmpty() ? QStringLiteral("+") : t.value(0, 0).toString().trimmed();
    Dialogs::current().message(BulkAmountApplication::signNotice(sign), QStringLiteral("Avisando"), Dialogs::Icon::Exclamation);
    return true;
}

// Runs in a fixed order: checks, plan, report, question, application. Each failed check returns
// before anything is applied and leaves the screen open for correction.
void defpredist::runApplication() {
    auto& d = Dialogs::current();
    const Input in = input();
    if (in.product.isEmpty()) {
        d.message(QStringLiteral("No se ha seleccionado el Código de Producto"), kNotice, Dialogs::Icon::Exclamation);
        m_panel->widget(QStringLiteral("Command1"))->setFocus();
        return;
    }
    if (!amountLeft()) {
        m_amount->setFocus();
        return;
    }
    BulkAmountApplication app(db());
    // The same Input and plan feed the report and app.run(), so the user confirms the distribution
    // that was shown and not one computed again after the question.
    const Plan plan = app.plan(in);
    if (!plan.ok) {
        d.message(plan.message, plan.title, Dialogs::Icon::Exclamation);
        return;
    }
    // The distribution before it is applied.
    socio_0148.reset({QStringLiteral("cidasociad"), QStringLiteral("cnombreaso"), QStringLiteral("ccondasoci"),
                      QStringLiteral("ctipoplani"), QStringLiteral("ccoddeducc"), QStringLiteral("deducc"),
                      QStringLiteral("cnumdeducc"), QStringLiteral("nmtoprinci"), QStringLiteral("nmtointere"),
                      QStringLiteral("suma"), QStringLiteral("recon"), QStringLiteral("scalcu"), QStringLiteral("factor"),
                      QStringLiteral("intere"), QStringLiteral("total"), QStringLiteral("excluido")});
    // The values must follow the column order given to reset() above, since they are matched by
    // position. The factor is rounded to four decimals for the report alone, so 0.333333 prints as
    // 0.3333 while the plan keeps its full value for the run.
    for (const Row& r : plan.rows)
        socio_0148.append({r.cidasociad, r.cnombreaso, r.ccondasoci, r.ctipoplani, r.ccoddeducc, r.deducc, r.cnumdeducc,
                           r.nmtoprinci, r.nmtointere, r.suma, r.recon, r.scalcu, r.factor.rounded(4), r.intere, r.total,
                           r.excluded ? QStringLiteral("Base negativa: sin participación") : QString()});
    const bool both = in.base == Base::Both;
    // Starts from an empty set so that values from an earlier attempt, one answered with No for
    // instance, don't carry over.
    variables = {};
    variables.set(QStringLiteral("vpbc_codigo"), in.product);
    variables.set(QStringLiteral("vpbc_status"), in.memberCondition);
    variables.set(QStringLiteral("vpbc_planil"), in.payrollType);
    variables.set(QStringLiteral("vpbc_institu"), in.employer);
    // The plan's signed amount goes to the report, not the figure as typed.
    variables.set(QStringLiteral("vpbc_monto"), plan.signedAmount);
    // Joins the chosen cut-off date with the current clock time, so the time part tells when the
    // report was made and is not part of the cut-off.
    variables.set(QStringLiteral("vpbc_fecha"), in.cutOff.toString(QStringLiteral("dd/MM/yyyy")) + u' ' +
                                                    QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    variables.set(QStringLiteral("vpbc_base"), both ? QStringLiteral("Principal + Intereses") : QStringLiteral("Principal"));
    variables.set(QStringLiteral("vpbc_base1"), QStringLiteral("Base Princ."));
    variables.set(QStringLiteral("vpbc_base2"), both ? QStringLiteral("+ Intereses") : QString());
    variables.set(QStringLiteral("vpbc_aplica"), in.target == Target::Principal ? QStringLiteral("Principal") : QStringLiteral("Intereses"));
    variables.set(QStringLiteral("vpbn_base"), int(in.base));
    variables.set(QStringLiteral("vpbn_aplica"), int(in.target));
    if (auto report = Prints_Reportes::create(QStringLiteral("dereredist"), kScreen, QStringLiteral("S"), socio_0148, variables))
        report->show(this);
    // The question comes after the report so that the user can judge the distribution first. Any
    // answer but Yes returns without calling app.run().
    if (!d.question(QStringLiteral("Realmente desea realizar el proceso"), QStringLiteral("Mensaje del sistema"), Dialogs::YesNo,
                    Dialogs::No))
        return;
    const Result r = app.run(in, plan);
    d.message(r.message, r.title, Dialogs::Icon::Information);
    // One opening of the screen serves one application: the button is disabled and the screen
    // closes once the result has been shown.
    m_run->setEnabled(false);
    close();
}
