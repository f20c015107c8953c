/*
 * Runs the priority screen of one employer. load fills the employer box and reads the default
 * employer, then init selects that default and shows its lists; a later choice in the box goes
 * through the same met_cargaprioridades. That method keeps the employer in m_employer, which is
 * the key save writes under, and a save is refused while any candidate is still outside the order.
 */
#include "plpriorida.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/forms/DragListPair.h"
#include "reports/ReportVariables.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
const QString kDataError = QStringLiteral("Error de Datos");
}

plpriorida::plpriorida(QWidget* parent) : PriorityScreen(parent) {
    setObjectName(QStringLiteral("plpriorida"));
    m_label = new QLabel(QStringLiteral("Institución:"), this);
    cmbinstitucion = new cmbingrsql(this);
    cmbinstitucion->setObjectName(QStringLiteral("cmbinstitucion"));
    cmbinstitucion->setToolTip(QStringLiteral("Seleccione la Institución a generar la Planilla"));
    cmbinstitucion->setMinimumWidth(360);
    m_label->setBuddy(cmbinstitucion);
    topRow()->addWidget(m_label);
    topRow()->addWidget(cmbinstitucion);
    topRow()->addStretch();
    setTabOrder(cmbinstitucion, lists()->candidates());
    connect(cmbinstitucion, &cmbingrsql::userChanged, this,
            [this] { met_cargaprioridades(cmbinstitucion->value().toString()); });
}

bool plpriorida::load() {
    Connection& c = *globals().vpbn_conexionqx;
    Cursor employers;
    // A failed query and an empty table are treated alike: without employers there is nothing to
    // choose, so load returns false.
    if (!c.exec(QStringLiteral("SELECT cnombinsti, cinstasoc FROM asinttrab ORDER BY cinstasoc"), {}, &employers) ||
        employers.rowCount() == 0) {
        Dialogs::current().message(
            QStringLiteral("NO SE PUDO CONSULTAR LA TABLA DE INSTITUCIONES\nPOR FAVOR REINTENTELO DE NUEVO."), kDataError,
            Dialogs::Icon::Stop);
        return false;
    }
    cmbinstitucion->setRowSource(employers);
    Cursor parameters;
    if (!c.exec(QStringLiteral("SELECT cinstidefa FROM asparamete"), {}, &parameters) || parameters.rowCount() == 0) {
        Dialogs::current().message(QStringLiteral("NO SE PUDO CONSULTAR LA TABLA DE PARAMETROS DE ASOCIADOS"), kDataError,
                                   Dialogs::Icon::Stop);
        return false;
    }
    // Kept for init, which selects it in the box; only the first row of the parameters is read.
    m_defaultEmployer = parameters.value(0, 0).toString().trimmed();
    return true;
}

bool plpriorida::init() {
    PriorityScreen::init();
    // If the box does not take the default, nothing is loaded and a save is refused until the
    // user's choice loads lists.
    if (cmbinstitucion->setValue(m_defaultEmployer)) met_cargaprioridades(m_defaultEmployer);
    setFocusTo(cmbinstitucion);
    return true;
}

void plpriorida::met_borrarlistas() { clearLists(); }

void plpriorida::met_cargaprioridades(const QString& employer) {
    // Set even when the load then fails; showLists leaves m_loaded false in that case, so nothing
    // is saved under this employer.
    m_employer = employer.trimmed();
    showLists(payroll::PriorityOrders(*globals().vpbn_conexionqx).loadEmployer(m_employer));
}

bool plpriorida::checkBeforeSave() {
    // One item left among the candidates is enough to refuse: with 12 items, 11 in the order and 1
    // candidate do not pass.
    if (lists()->candidates()->count() == 0) return true;
    Dialogs::current().message(QStringLiteral("Es obligatorio que defina todas las prioridades de créditos y productos"),
                               QStringLiteral("Atención:"), Dialogs::Icon::Exclamation);
    return false;
}

bool plpriorida::save(const std::vector<payroll::PriorityItem>& order) {
    const payroll::PriorityOrders::Result r =
        payroll::PriorityOrders(*globals().vpbn_conexionqx).saveEmployer(m_employer, order, objectName());
    if (!r.ok) {
        Dialogs::current().message(r.message, QStringLiteral("Atención:"), Dialogs::Icon::Stop);
        return false;
    }
    // The success is in the message's title; the text is a reminder about the guarantees.
    Dialogs::current().message(
        QStringLiteral("RECUERDE QUE PUEDE SER NECESARIO AJUSTAR LAS PRIORIDADES DE LAS GARANTIAS POR LINEA."),
        QStringLiteral("LAS PRIORIDADES FUERON ACTUALIZADAS CORRECTAMENTE"), Dialogs::Icon::Exclamation);
    return true;
}

ReportVariables plpriorida::printVariables() const {
    // The printed name comes from the row selected in the box, not from m_employer.
    return {{QStringLiteral("vlocinstitucion"), cmbinstitucion->columnValue(QStringLiteral("cnombinsti")).toString().trimmed()}};
}
