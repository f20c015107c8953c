/*
 * Builds the screen on which the availability percentage of each product and the share of the
 * salary are viewed and edited. Data flows from the database into the session cursor behind the
 * grid, and m_stored and m_salaryStored hold the state as read for the comparison at saving. The
 * screen starts read-only; modify opens it after a check of the user's rights, and cancel and
 * saveAll close it again and reload. m_editing must be set before reloadList, because the reload
 * uses it to decide whether the percentage column accepts input.
 */
#include "crfpdisglo.h"

#include "formas/credit/CreditScreens.h"

#include "clases/controls/PictureButton.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/forms/TipFilter.h"
#include "clases/grid/EditingGrid.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kScreen = QStringLiteral("crfpdisglo");
const QString kCursor = QStringLiteral("CurDeducci");
const QString kTitle = QStringLiteral("Mensaje del Sistema");
const QString kPercent = QStringLiteral("ndispgloba");

}  // namespace

crfpdisglo::crfpdisglo(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Disponibilidad Global por Producto"));
    auto* tip = new QLabel(this);
    // Created before the other controls because each installTip call below needs this label as the
    // place to show its text.
    tip->setObjectName(QStringLiteral("lbtDescripTip"));
    tip->setWordWrap(true);
    installTip(this, tip, QStringLiteral("00000"));

    auto* gridLabel = lbtetiquet::create(this, "lbtdisponibles", "Disponibles Globales");
    installTip(gridLabel, tip, QStringLiteral("crfpdisglo001"));
    m_grid = new EditingGrid(this);
    m_grid->setObjectName(QStringLiteral("GrdDisponibles"));

    auto* salaryLabel = lbtetiquet::create(this, "lbtdispxsala", "% Disponibilidad por Salario");
    installTip(salaryLabel, tip, QStringLiteral("crfpdisglo002"));
    m_salary = new txtdetalle(QStringLiteral("999.99"), this);
    m_salary->setObjectName(QStringLiteral("TxtnDispxSala"));
    // Zero is accepted; a negative percentage shows the message and returns false.
    m_salary->setValid([this] {
        if (!m_salary->value().isNegative()) return true;
        Dialogs::current().message(QStringLiteral("Disponibilidad debe ser un valor mayor o igual a cero"), kTitle,
                                   Dialogs::Icon::Exclamation);
        return false;
    });
    auto* basisLabel = lbtetiquet::create(this, "lbtutilizasal", "Utiliza salario");
    installTip(basisLabel, tip, QStringLiteral("crfpdisglo002"));
    m_basis = new optiongroupqx(this, Qt::Horizontal);
    m_basis->setObjectName(QStringLiteral("optcglosalbru"));
    // The order of the two options has to match the numbers of basisOption, where 1 is Bruto and 2
    // is Neto. Swapping them would invert the code that basisToWrite saves.
    m_basis->addOption(QStringLiteral("Bruto"));
    m_basis->addOption(QStringLiteral("Neto"));

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("Botonera"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    m_modify = pictureButton(buttons, QStringLiteral("cmdmodificar"), QStyle::SP_FileDialogDetailedView,
                             QStringLiteral("Modificar"));
    m_cancel = pictureButton(buttons, QStringLiteral("cmdcancelar"), QStyle::SP_DialogCancelButton,
                             QStringLiteral("Cancelar"));
    m_save = pictureButton(buttons, QStringLiteral("cmdgrabar"), QStyle::SP_DialogSaveButton, QStringLiteral("Grabar"));
    for (QPushButton* b : {m_modify, m_cancel, m_save}) row->addWidget(b);
    auto* exit = new cmdsalirforma(buttons);
    exit->setObjectName(QStringLiteral("cmdsalir"));
    row->addStretch(1);
    row->addWidget(exit);
    connect(m_modify, &QPushButton::clicked, this, &crfpdisglo::modify);
    connect(m_cancel, &QPushButton::clicked, this, &crfpdisglo::cancel);
    connect(m_save, &QPushButton::clicked, this, &crfpdisglo::saveAll);

    auto* settings = new QGridLayout;
    settings->addWidget(salaryLabel, 0, 0);
    settings->addWidget(m_salary, 0, 1);
    settings->addWidget(basisLabel, 1, 0);
    settings->addWidget(m_basis, 1, 1);
    settings->setColumnStretch(2, 1);
    auto* tips = new QHBoxLayout;
    auto* tipsLabel = lbtetiquet::create(this, "lbttips", "Tips:");
    installTip(tipsLabel, tip, QStringLiteral("bafpbancos001"));
    tips->addWidget(tipsLabel, 0, Qt::AlignTop);
    tips->addWidget(tip, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(gridLabel);
    layout->addWidget(m_grid, 1);
    layout->addLayout(settings);
    layout->addWidget(buttons);
    layout->addLayout(tips);
    // Fixes the keyboard path from the grid to the salary, the basis and the modify button,
    // independent of the order in which the controls were created.
    setTabOrder(m_grid, m_salary);
    setTabOrder(m_salary, m_basis);
    setTabOrder(m_basis, m_modify);
    resize(560, 420);
}

Cursor& crfpdisglo::list() { return session().cursor(kCursor); }

bool crfpdisglo::reloadList() {
    Cursor& rows = list();
    // On failure it returns before touching m_stored or the grid.
    if (!credit::availability::loadProducts(db(), &rows)) return false;
    // Taken right after the read, before any edit can reach the rows, since save compares the
    // edited list with it.
    m_stored = rows;
    m_grid->setSource(&rows);
    m_grid->setColumns(credit::availability::listColumns(),
                       {QStringLiteral("Código"), QStringLiteral("Descripción del Producto"), QStringLiteral("% Disponib.")},
                       {70, 280, 100});
    CursorTableModel* model = m_grid->rows();
    model->setKind(kPercent, CursorTableModel::Kind::Amount, 2);
    // Follows m_editing, so a reload keeps the column open or closed according to the current
    // mode.
    model->setEditable(kPercent, m_editing);
    m_grid->refresh();
    // An empty list has no row to select, so the current cell is set only when there is one.
    if (!rows.isEmpty()) {
        m_grid->setCurrentRow(0);
        m_grid->setCurrentIndex(model->index(0, model->columnOf(kPercent)));
    }
    return true;
}

bool crfpdisglo::load() {
    if (!reloadList()) {
        Dialogs::current().message(noProductsText(), kTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    // Connected after reloadList because the grid must have its source before its selection model
    // is used, and connected here, not in reloadList, so that reloads do not add further
    // connections.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { keepPercentColumn(); });
    met_actuadisposala();
    // Comes after the first reload because it works on the model that reloadList gave the grid.
    setEditing(false);
    return true;
}

// Holds the current cell in the percentage column, the only one that can be edited. Moving it
// emits currentChanged again, but the second pass finds the right column and stops.
void crfpdisglo::keepPercentColumn() {
    const int column = m_grid->rows()->columnOf(kPercent);
    const QModelIndex at = m_grid->currentIndex();
    if (at.isValid() && at.column() != column)
        QTimer::singleShot(0, this, [this, column] {
            const QModelIndex now = m_grid->currentIndex();
            if (now.isValid() && now.column() != column) m_grid->setCurrentIndex(m_grid->rows()->index(now.row(), column));
        });
}

void crfpdisglo::met_actuadisposala() {
    credit::availability::SalarySettings s;
    // When the row cannot be read the settings fall back to their defaults, so no basis option is
    // chosen.
    if (!credit::availability::readSalary(db(), &s)) s = {};
    // The code as stored is kept because the option alone cannot restore it: "B" and "S" both show
    // as option 1.
    m_salaryStored = s;
    m_salary->setValue(s.percent);
    m_basis->setValue(credit::availability::basisOption(s.basis));
}

// The one place that switches all controls between viewing and editing, so the modify button is
// enabled exactly when cancel and save are not.
void crfpdisglo::setEditing(bool editing) {
    m_editing = editing;
    m_grid->rows()->setEditable(kPercent, editing);
    // The grid stays enabled in both modes so that the list can still be browsed; while viewing,
    // the edit triggers and the column setting stop input.
    m_grid->setEnabled(true);
    m_grid->setEditTriggers(editing ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    m_salary->setReadOnly(!editing);
    m_salary->setEnabled(editing);
    m_basis->setEnabled(editing);
    m_modify->setEnabled(!editing);
    m_cancel->setEnabled(editing);
    m_save->setEnabled(editing);
}

void crfpdisglo::modify() {
    const auto& g = globals();
    // When the right is missing the function returns with the screen still read-only; the callback
    // shows the message and records the denial.
    if (!mayUseOption(Dialogs::current(), g.vpbc_codusuario, QString::fromLatin1(credit::kOptionDisponibilidad),
                      rights::kModify, [] {
                          Dialogs::current().message(QStringLiteral("No posee derechos de Modificar la disponibilidad global"),
                                                     QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
                          logRightDenied(kScreen, QStringLiteral("crfpdisglo Modificar"));
                      }))
        return;
    setEditing(true);
    setFocusTo(m_grid);
    // The focus may land on another column, so the current cell is brought back to the percentage.
    keepPercentColumn();
}

void crfpdisglo::cancel() {
    // An open cell editor is dropped first, so that its text cannot reach the cursor while the
    // list is being reloaded.
    m_grid->revertPendingEdit();
    // Cleared before reloadList, which would otherwise open the percentage column again.
    m_editing = false;
    reloadList();
    met_actuadisposala();
    setEditing(false);
}

void crfpdisglo::saveAll() {
    // The text in a cell still being edited is not yet in the cursor, and save reads the cursor;
    // without this step the last percentage typed would be missed.
    m_grid->commitPendingEdit();
    const credit::availability::SalarySettings now{
        m_salary->value(), credit::availability::basisToWrite(m_salaryStored.basis, m_basis->value())};
    QString error;
    const bool saved = credit::availability::save(db(), kScreen, m_stored, list(), m_salaryStored, now, &error);
    // Editing ends whether or not the save succeeded. The reload that follows replaces the edited
    // values with those read from the database, so after a failure the user has to enter the
    // changes again.
    m_editing = false;
    setEditing(false);
    if (!saved) Dialogs::current().message(error, QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
    reloadList();
    met_actuadisposala();
}
