/*
 * Changes the quota or the percentage of one deduction product for a group of members, picked by
 * status, employer and payroll type. The constructor builds and wires the controls, and init()
 * loads the selection lists and then the products that fit them. Ticking one of the two boxes
 * checks the product's rules before its amount and the run button open up. The run collects the
 * choices into one Input, hands it to BulkQuotaChange, shows the outcome and puts the screen back
 * to its starting state.
 */
#include "DEFPINCUOT.h"
#include "clases/forms/RunScreenLayout.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/forms/FieldPanel.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/UserProducts.h"

#include <QApplication>
#include <QPushButton>

using namespace savings::quotachange;

namespace {
const QString kScreen = QStringLiteral("defpincuot");
const QString kSystem = QStringLiteral("Mensaje del sistema");
// amountLeft() also compares this text with the title it gets back to pick the icon, so it is more
// than a caption.
const QString kAttention = QStringLiteral("Atención:");
const QString kData = QStringLiteral("Error de Datos");

// A list with a first row "all" of empty code.
Cursor withAll(const Cursor& rows, const QString& all) {
    // Rows are matched by position: the name must be the first selected column and the code the
    // second, as in the queries in init(). The empty code is what fillProducts() takes as "no
    // filter".
    Cursor c;
    c.reset(rows.columns());
    c.append({all, QString()});
    for (const auto& r : rows.rows()) c.append(r);
    return c;
}
}  // namespace

DEFPINCUOT::DEFPINCUOT(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("DEFPINCUOT"));
    setStaysOnTop(true);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    resize(560, 330);
    // The first member of each entry is the key the get() calls below look up, so a name changed
    // here must be changed there too.
    static const std::vector<Field> kFields = {
        {"cmbEstatus", "Estado:", FieldKind::Combo, 35},
        {"cmbInstitucion", "Institución:", FieldKind::Combo, 35},
        {"cmbTipoPlan", "Tipo Planilla:", FieldKind::Combo, 35},
        {"cmbDeduccion", "Seleccione el Código de Deducción:", FieldKind::Combo, 35},
        {"DefineCuota", "&Definir Cuota", FieldKind::Check},
        {"TxtMtoPrincipal", "Monto", FieldKind::Amount, 13, "99,999,999.99"},
        {"DefinePlanilla", "Definir &Porcentaje", FieldKind::Check},
        {"TxtMtoInteres", "Monto", FieldKind::Amount, 13, "99,999,999.99"},
    };
    auto* top = new QWidget(this);
    m_panel = new FieldPanel(top, kFields);
    m_status = m_panel->get<cmbingrsql>(QStringLiteral("cmbEstatus"));
    m_employer = m_panel->get<cmbingrsql>(QStringLiteral("cmbInstitucion"));
    m_payroll = m_panel->get<cmbingrsql>(QStringLiteral("cmbTipoPlan"));
    m_product = m_panel->get<cmbingrsql>(QStringLiteral("cmbDeduccion"));
    m_quota = m_panel->get<checkboxqx>(QStringLiteral("DefineCuota"));
    // Replaces the caption from the table, which moves the shortcut from Alt+D to Alt+C.
    m_quota->setText(QStringLiteral("Definir &Cuota"));
    m_percent = m_panel->get<checkboxqx>(QStringLiteral("DefinePlanilla"));
    m_quotaValue = m_panel->get<txtdetalle>(QStringLiteral("TxtMtoPrincipal"));
    m_percentValue = m_panel->get<txtdetalle>(QStringLiteral("TxtMtoInteres"));
    m_run = new QPushButton(QStringLiteral("Aplicar"), this);
    m_run->setObjectName(QStringLiteral("CmdAplica"));
    m_run->setToolTip(QStringLiteral("Realizar Proceso"));
    QPushButton* exit = run_screen::layOut(this, top, *m_panel, m_run);

    // Status and payroll type narrow the product list, so a change in either reloads it. The
    // employer has no such connection because the product query does not use it; it only goes into
    // the run.
    connect(m_status, &cmbingrsql::userChanged, this, [this] { fillProducts(); });
    connect(m_payroll, &cmbingrsql::userChanged, this, [this] { fillProducts(); });
    // toggled also fires when code changes the box, not just the user, which is why boxTicked()
    // and reset() block signals before they untick.
    connect(m_quota, &QCheckBox::toggled, this, [this] { boxTicked(m_quota, m_quotaValue, false); });
    connect(m_percent, &QCheckBox::toggled, this, [this] { boxTicked(m_percent, m_percentValue, true); });
    connect(m_quotaValue, &QLineEdit::editingFinished, this, [this] { amountLeft(m_quotaValue, false); });
    connect(m_percentValue, &QLineEdit::editingFinished, this, [this] { amountLeft(m_percentValue, true); });
    connect(m_run, &QPushButton::clicked, this, &DEFPINCUOT::runChange);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

bool DEFPINCUOT::init() {
    auto& d = Dialogs::current();
    // No cursor is passed: the query only proves that the parameter table can be read, and the
    // screen does not open if it fails.
    if (!db().exec(QStringLiteral("SELECT cinstidefa FROM asparamete"))) {
        d.message(QStringLiteral("NO SE PUDO CONSULTAR LA TABLA DE PARAMETROS DE") + globals().vpbc_asociado.toUpper(), kData,
                  Dialogs::Icon::Stop);
        return false;
    }
    Cursor employers, payrolls, statuses;
    if (!db().exec(QStringLiteral("SELECT cnombinsti, cinstasoc FROM asinttrab ORDER BY cinstasoc"), {}, &employers)) {
        d.message(QStringLiteral("NO SE PUDO CONSULTAR LA TABLA DE INSTITUCIONES\nPOR FAVOR REINTENTELO DE NUEVO."), kData,
                  Dialogs::Icon::Stop);
        return false;
    }
    db().exec(QStringLiteral("SELECT DISTINCT cnombtipop, ctipoplani FROM astipoplan ORDER BY ctipoplani"), {}, &payrolls);
    db().exec(QStringLiteral("SELECT DISTINCT cnombconda, ccondasoci FROM ascondasoc ORDER BY ccondasoci"), {}, &statuses);
    m_employer->setRowSource(withAll(employers, QStringLiteral("TODAS LAS INSTITUCIONES")), {QStringLiteral("cnombinsti")},
                             QStringLiteral("cinstasoc"));
    m_payroll->setRowSource(withAll(payrolls, QStringLiteral("TODAS LAS PLANILLA")), {QStringLiteral("cnombtipop")},
                            QStringLiteral("ctipoplani"));
    m_status->setRowSource(withAll(statuses, QStringLiteral("TODAS LOS ESTADOS")), {QStringLiteral("cnombconda")},
                           QStringLiteral("ccondasoci"));
    // Row 0 is the "all" row. It has to be selected before fillProducts(), which reads the payroll
    // and status values for its filters.
    for (cmbingrsql* c : {m_employer, m_payroll, m_status}) c->setCurrentIndex(0);
    // A failed load and an empty list both lead to this message, but the screen still opens.
    if (!fillProducts() || m_product->count() == 0)
        d.message(QStringLiteral("No existen productos disponibles o \nusted no tiene permiso para acceder a los productos"),
                  kSystem, Dialogs::Icon::Information);
    reset();
    return true;
}

// Lists the products that at least one member with the chosen payroll type and status has, since
// both joins are inner; DISTINCT folds the many members of a product into one row. Returns false
// only when the query fails, and the old list then stays in place.
bool DEFPINCUOT::fillProducts() {
    QString sql = QStringLiteral(
        "SELECT DISTINCT d.ccoddeducc, d.cdesdeducc FROM decdeducci d JOIN dededucaso i ON i.ccoddeducc = d.ccoddeducc"
        " JOIN asmaestras m ON m.cidasociad = i.cidasociad WHERE 1 = 1");
    Params params;
    // WHERE 1 = 1 lets each filter start with AND. With payroll "02" and all statuses the text
    // gains " AND m.ctipoplani = ?" and params holds just "02". Values must be pushed in the order
    // of their placeholders.
    for (auto [column, combo] : {std::pair{QStringLiteral("ctipoplani"), m_payroll}, std::pair{QStringLiteral("ccondasoci"), m_status}}) {
        const QString v = combo->value().toString().trimmed();
        if (v.isEmpty()) continue;
        sql += QStringLiteral(" AND m.") + column + QStringLiteral(" = ?");
        params.push_back(v);
    }
    // The "d" is the alias of decdeducci in the query above; the two must stay the same.
    const auto r = userproducts::restriction(db(), globals().vpbc_codusuario, QStringLiteral("d"));
    if (r.switchUnread)
        Dialogs::current().message(QStringLiteral("Error al querer consultar los parametros generales de productos"), kSystem,
                                   Dialogs::Icon::Stop);
    if (!r.filter.isEmpty()) {
        sql += QStringLiteral(" AND ") + r.filter.sql;
        // The restriction's values go last because its condition is appended last.
        params.insert(params.end(), r.filter.params.begin(), r.filter.params.end());
    }
    Cursor rows;
    if (!db().exec(sql + QStringLiteral(" ORDER BY d.ccoddeducc"), params, &rows)) {
        Dialogs::current().message(QStringLiteral("Error al cargar las deducciones"), QStringLiteral("Control."),
                                   Dialogs::Icon::Stop);
        return false;
    }
    Cursor shown({QStringLiteral("texto"), QStringLiteral("ccoddeducc")});
    // The code is trimmed both for display and as the value: "015 " with "Ahorro" shows as "015
    // Ahorro" and yields "015".
    for (const auto& row : rows.rows())
        shown.append({row[0].toString().trimmed() + QStringLiteral("  ") + row[1].toString().trimmed(), row[0].toString().trimmed()});
    m_product->setRowSource(shown, {QStringLiteral("texto")}, QStringLiteral("ccoddeducc"));
    m_product->setCurrentIndex(shown.isEmpty() ? -1 : 0);
    return true;
}

// Runs on ticking and on unticking. It first closes the amount, and the run button too unless the
// other box is ticked, then reopens them only if the product allows this kind of value. Unticking
// one of two ticked boxes therefore leaves the run button as it was.
void DEFPINCUOT::boxTicked(checkboxqx* box, txtdetalle* amount, bool percent) {
    checkboxqx* other = percent ? m_quota : m_percent;
    amount->setEnabled(false);
    if (!other->isChecked()) m_run->setEnabled(false);
    if (!box->isChecked()) return;
    const QString product = m_product->value().toString();
    if (product.isEmpty()) {
        Dialogs::current().message(QStringLiteral("PRIMERO DEBE SELECCIONAR UN CODIGO DE DEDUCCION"), kAttention,
                                   Dialogs::Icon::Information);
        return;
    }
    const auto rules = BulkQuotaChange(db()).rules(product);
    // A product whose rules are not found is handled like one that does not use the value.
    if (rules && (percent ? rules->usesPercent : rules->usesQuota)) {
        m_run->setEnabled(true);
        amount->setEnabled(true);
        amount->setFocus();
        return;
    }
    Dialogs::current().message(percent ? QStringLiteral("ESTE CODIGO DE DEDUCCION NO UTILIZA PORCENTAJE")
                                       : QStringLiteral("ESTE CODIGO DE DEDUCCION NO UTILIZA CUOTAS"),
                               kAttention, Dialogs::Icon::Information);
    // Without the blocker, unticking would call boxTicked() again. Nothing is lost, as the amount
    // and button were already set at the top.
    QSignalBlocker quiet(box);
    box->setChecked(false);
}

// An empty refusal means the value is accepted, and so does a product without rules. Otherwise the
// refusal is shown and the focus goes back to the amount.
bool DEFPINCUOT::amountLeft(txtdetalle* amount, bool percent) {
    const auto rules = BulkQuotaChange(db()).rules(m_product->value().toString());
    if (!rules) return true;
    QString title;
    const QString refusal = BulkQuotaChange::valueRefusal(*rules, amount->value(), percent, &title);
    if (refusal.isEmpty()) return true;
    Dialogs::current().message(refusal, title, title == kAttention ? Dialogs::Icon::Information : Dialogs::Icon::Exclamation);
    amount->setFocus();
    return false;
}

void DEFPINCUOT::reset() {
    // The blockers last to the end of the method, so boxTicked() does not run and the amounts and
    // button must be disabled by hand below. The selection lists keep their choices.
    QSignalBlocker a(m_quota), b(m_percent);
    m_quota->setChecked(false);
    m_percent->setChecked(false);
    m_quotaValue->setValue(Decimal(0));
    m_percentValue->setValue(Decimal(0));
    m_quotaValue->setEnabled(false);
    m_percentValue->setEnabled(false);
    m_run->setEnabled(false);
    setFocusTo(m_status);
}

void DEFPINCUOT::runChange() {
    auto& d = Dialogs::current();
    // The audit entry is written before the question, so a run the user declines is recorded as
    // well.
    pro_bitacora(globals().vpbcvaloan, globals().vpbcvaloac, audit::kProcessRun, kScreen);
    if (!d.question(QStringLiteral("Realmente desea realizar el proceso"), kSystem, Dialogs::YesNo, Dialogs::No)) return;
    Input in;
    // Lists left on their "all" row pass an empty code.
    in.product = m_product->value().toString();
    in.memberCondition = m_status->value().toString();
    in.employer = m_employer->value().toString();
    in.payrollType = m_payroll->value().toString();
    // Both amounts are always passed; these two flags tell which of them was asked for.
    in.defineQuota = m_quota->isChecked();
    in.definePercent = m_percent->isChecked();
    in.quota = m_quotaValue->value();
    in.percent = m_percentValue->value();
    in.user = globals().vpbc_codusuario;
    in.workingDate = globals().vpbdfechahoy;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is set for the whole application and must be restored before the message, or
    // the dialog would show it too.
    const Result r = BulkQuotaChange(db()).run(in);
    QApplication::restoreOverrideCursor();
    d.message(r.message, r.title, r.ok ? Dialogs::Icon::Information : Dialogs::Icon::Stop);
    // Done after a failure as well, so another attempt starts by ticking a box again.
    reset();
}
