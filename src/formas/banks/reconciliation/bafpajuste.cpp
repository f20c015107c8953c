/*
 * Lists the documents whose amounts differ between books and bank for one account, lets the user
 * tick them, and hands them to AdjustmentEntry, which does the database work. A choice in the
 * picker runs listPairs(), which fills m_rows; the grid's model works on that same cursor, so
 * single ticks, markAll() and process() share one set of rows. process() turns the rows back into
 * pairs and, after a successful run, lists them again from the database.
 */
#include "bafpajuste.h"

#include "ReconciliationBoxes.h"

#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/RightCheckedButton.h"
#include "clases/controls/bancos_cuentas.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/GridColumn.h"
#include "clases/grid/MarkColumnModel.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/SqlErrors.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

using namespace reconciliation;

namespace {
const QString kScreen = QStringLiteral("bafpajuste");
const QString kHelp = QStringLiteral(
    "Luego de realizada la emisión de la Conciliación Bancaria en forma preliminar se reflejan las diferencias que  existen entre los"
    " datos registrados en el sistema con los que han sido incluidos provenientes de la Institución Bancaria, por medio de esta opción"
    " se realiza la inclusión de todos los ajustes que sean necesarios realizar para que la Conciliación Bancaria sea correctamente"
    " realizada. ");
// The order is a contract: listPairs() appends its values in this order and process() reads them
// back by index, 0 for "tipo" up to 6 for the tick in "cambio". A column added or moved here has
// to be moved in both places.
const QStringList kColumns = {QStringLiteral("tipo"), QStringLiteral("documento"), QStringLiteral("empresa"), QStringLiteral("banco"),
                               QStringLiteral("difere"), QStringLiteral("tipodoc"), QStringLiteral("cambio")};

// The box takes no focus, so tabbing skips it, but it still receives mouse presses; the year box
// depends on that for eventFilter().
txttexcarc* shown(QWidget* parent, const char* name, int width) {
    auto* box = new txttexcarc(parent);
    box->setObjectName(QString::fromLatin1(name));
    showReadOnly(box);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedWidth(width);
    return box;
}
}  // namespace

bafpajuste::bafpajuste(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    // The columns are named before the model is built, since the model is given the address of
    // m_rows and finds its tick column by the name "cambio".
    m_rows.reset(kColumns);
    m_picker = new bancos_cuentas(this);
    m_picker->setCaptions(QStringLiteral("Seleccione el Banco:"), QStringLiteral("Seleccion la cuenta Bancaria:"));
    txtnmesconcil = shown(this, "txtnmesconcil", 40);
    txtcmesconcil = shown(this, "txtcmesconcil", 120);
    txtnanoconcil = shown(this, "txtnanoconcil", 60);
    txtnanoconcil->installEventFilter(this);
    m_model = new MarkColumnModel(&m_rows, QStringLiteral("cambio"), this);
    using Kind = CursorTableModel::Kind;
    m_model->setColumns({gridColumn(QStringLiteral("tipo"), "Tipo", 50), gridColumn(QStringLiteral("documento"), "Documento", 120, Kind::Integer),
                         gridColumn(QStringLiteral("empresa"), "Empresa", 120, Kind::Amount), gridColumn(QStringLiteral("banco"), "Banco", 120, Kind::Amount),
                         gridColumn(QStringLiteral("difere"), "Diferencia", 120, Kind::Amount), gridColumn(QStringLiteral("tipodoc"), "Doc.Aplica", 80),
                         gridColumn(QStringLiteral("cambio"), "Aplicar", 60)});
    DIFERENCIAS = reconciliation::markedGrid(this, "DIFERENCIAS", m_model);
    chkajustar = new checkboxqx(QStringLiteral("Ajustar los movimientos "), this);
    chkajustar->setObjectName(QStringLiteral("chkajustar"));
    chkajustar->setToolTip(QStringLiteral("Marcar todos los datos del banco se  ajustarán  a los datos de la empresa"));
    // Stays off until listPairs() has put at least one pair in the grid.
    chkajustar->setEnabled(false);

    auto* period = new QGridLayout;
    period->addWidget(lbtetiquet::create(this, "lblmes", "Mes conciliación"), 0, 0);
    period->addWidget(txtnmesconcil, 0, 1);
    period->addWidget(txtcmesconcil, 0, 2);
    period->addWidget(lbtetiquet::create(this, "lblano", "Año Conciliación:"), 1, 0);
    period->addWidget(txtnanoconcil, 1, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_picker, 1);
    top->addLayout(period);
    QHBoxLayout* buttons = reconciliation::processRow(this, chkajustar, &cmdprocesar, kHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DIFERENCIAS, 1);
    layout->addLayout(buttons);
    resize(820, 460);

    connect(m_picker, &bancos_cuentas::accountChosen, this, [this] { listPairs(); });
    connect(chkajustar, &checkboxqx::userChanged, this, [this] { markAll(chkajustar->isChecked()); });
    connect(cmdprocesar, &RightCheckedButton::allowedClick, this, [this] { process(); });
}

bool bafpajuste::load() {
    Connection& c = db();
    if (!reconciliation::loadPicker(m_picker, c, kScreen)) return false;
    setFocusTo(m_picker->instbacaria);
    return true;
}

// Rewrites the year box with the year noted by listPairs(). The press is not consumed: it goes on
// to the base class like any other event.
bool bafpajuste::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtnanoconcil && event->type() == QEvent::MouseButtonPress && m_picker->hasAccount())
        txtnanoconcil->setValue(QString::number(m_accountYear));
    return frmsimplenor::eventFilter(watched, event);
}

// Rebuilds the grid from scratch for the account now in the picker. It runs on each choice of
// account and after a successful process(), and with no account it leaves an empty grid and the
// tick box disabled.
void bafpajuste::listPairs() {
    m_rows.clear();
    // The rows are already gone here, so unticking the box cannot alter any mark.
    chkajustar->setChecked(false);
    if (m_picker->hasAccount()) {
        m_month = int(m_picker->cuentas_1().value(QStringLiteral("nmesconcil")).toInt());
        m_accountYear = int(m_picker->cuentas_1().value(QStringLiteral("nanoconcil")).toInt());
        txtnmesconcil->setValue(QString::number(m_month));
        // A month outside 1 to 12 has no name: an account with month 0 shows "0" and an empty name
        // box.
        txtcmesconcil->setValue(m_month >= 1 && m_month <= 12 ? fun_mesgener(m_month) : QString());
        txtnanoconcil->setValue(QString::number(m_accountYear));
        const auto pairs = AdjustmentEntry(db()).pairs(m_picker->account());
        // A failed read is logged and then treated as an empty list, so the code below runs the
        // same way in both cases.
        if (!pairs) errorlog::recordLast(kScreen, db());
        for (const AdjustmentPair& p : pairs.value_or(std::vector<AdjustmentPair>()))
            m_rows.append({p.type, p.number, p.books, p.bank, p.difference, p.settlingType, qint64(0)});
    }
    chkajustar->setEnabled(!m_rows.isEmpty());
    // m_rows was changed directly and not through the model, so the view shows the new rows only
    // after this refresh.
    m_model->refresh();
    if (!m_rows.isEmpty()) DIFERENCIAS->setCurrentIndex(m_model->index(0, 0));
}

void bafpajuste::markAll(bool marked) {
    // The tick is kept as a qint64 1 or 0, the same form in which listPairs() appends it.
    for (int r = 0; r < m_rows.rowCount(); ++r) m_rows.replace(r, QStringLiteral("cambio"), qint64(marked ? 1 : 0));
    m_model->refresh();
}

// Returns false both when the user declines and when the run fails. The rows are collected only
// after the question is answered.
bool bafpajuste::process() {
    if (!Dialogs::current().question(QStringLiteral("Realmente desea realizar el proceso"), QStringLiteral("Mensaje del sistema"), Dialogs::YesNo,
                                     Dialogs::Yes))
        return false;
    std::vector<AdjustmentPair> pairs;
    // Unticked rows are passed too; apply() tells them apart by p.marked, so the vector has one
    // entry per grid row.
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        AdjustmentPair p;
        p.type = m_rows.value(r, 0).toString();
        p.number = m_rows.value(r, 1).toInt();
        p.books = m_rows.value(r, 2).toDecimal();
        p.bank = m_rows.value(r, 3).toDecimal();
        p.difference = m_rows.value(r, 4).toDecimal();
        p.settlingType = m_rows.value(r, 5).toString();
        p.marked = m_rows.value(r, 6).toInt() != 0;
        pairs.push_back(p);
    }
    // m_month is the month noted when the pairs were listed, so the adjustments go with the month
    // shown beside them.
    const RunResult r = AdjustmentEntry(db()).apply(m_picker->account(), m_month, globals().vpbdfechahoy, pairs);
    Dialogs::current().message(r.message.text, r.message.title, r.message.icon);
    // After a failure the rows and their ticks stay as they were, so the user can try again
    // without marking them anew.
    if (r.ok) listPairs();
    return r.ok;
}
