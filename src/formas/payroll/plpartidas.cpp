/*
 * Shows and saves one employer's budget items in two editable grids that work directly on the
 * form's own cursors. The employer comes either from the form's arguments or from the combo box,
 * and both routes end in showEmployer(), which replaces the code and both cursors together. Saving
 * sends those same three members to BudgetItems, so the rows written belong to the employer they
 * were read for. Open cell edits are dropped before a change of employer and committed before a
 * save.
 */
#include "plpartidas.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/grabar.h"
#include "clases/grid/EditingGrid.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Partidas Presupuestarias");
}

plpartidas::plpartidas(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("plpartidas"));
    lblInstitucion = new QLabel(QStringLiteral("Institución:"), this);
    lblInstitucion->setObjectName(QStringLiteral("lblInstitucion"));
    cboInstitucion = new cmbingrsql(this);
    cboInstitucion->setObjectName(QStringLiteral("cboInstitucion"));
    cboInstitucion->setMinimumWidth(320);
    txtcinstasoc = new QLineEdit(this);
    txtcinstasoc->setObjectName(QStringLiteral("txtcinstasoc"));
    txtcinstasoc->setReadOnly(true);
    txtcinstasoc->setFocusPolicy(Qt::NoFocus);
    txtcinstasoc->setFixedWidth(txtcinstasoc->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    txtcnombinsti = new QLineEdit(this);
    txtcnombinsti->setObjectName(QStringLiteral("txtcnombinsti"));
    txtcnombinsti->setReadOnly(true);
    txtcnombinsti->setFocusPolicy(Qt::NoFocus);
    txtcnombinsti->setMinimumWidth(320);

    grdPartidas = new EditingGrid(this);
    grdPartidas->setObjectName(QStringLiteral("grdPartidas"));
    // Field names, headings and widths are matched by position, so a column added to or moved in
    // itemColumns() needs the same change in both lists. The last list goes by field name and
    // doesn't depend on the order.
    setUpGrid(grdPartidas, payroll::BudgetItems::itemColumns(),
              {QStringLiteral("Tipo"), QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Partida"),
               QStringLiteral("Archivo")},
              {45, 95, 260, 110, 110}, {QStringLiteral("ccodpresup"), QStringLiteral("cnombarchi")});
    // The grid gets the address of the member cursor, not rows of its own. showEmployer() can
    // therefore assign new contents to m_items and just refresh, and met_grabar() finds the typed
    // values there.
    grdPartidas->setSource(&m_items);
    grdConceptos = new EditingGrid(this);
    grdConceptos->setObjectName(QStringLiteral("grdConceptos"));
    setUpGrid(grdConceptos, payroll::BudgetItems::conceptColumns(),
              {QStringLiteral("Planilla"), QStringLiteral("Nombre"), QStringLiteral("Concepto"), QStringLiteral("Movimiento")},
              {60, 250, 100, 100}, {QStringLiteral("ccodconcep"), QStringLiteral("ccodmovimi")});
    grdConceptos->setSource(&m_concepts);
    grdConceptos->setMaximumHeight(150);

    cmdGrabar = new grabar(this);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    connect(cmdGrabar, &QPushButton::clicked, this, [this] { met_grabar(); });
    cmdSalir = new cmdsalirforma(this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));

    auto* top = new QHBoxLayout;
    top->addWidget(lblInstitucion);
    top->addWidget(cboInstitucion);
    top->addWidget(txtcinstasoc);
    top->addWidget(txtcnombinsti);
    top->addStretch();
    auto* items = new QGroupBox(QStringLiteral("Productos y líneas de crédito"), this);
    auto* itemsLayout = new QVBoxLayout(items);
    itemsLayout->addWidget(grdPartidas);
    auto* concepts = new QGroupBox(QStringLiteral("Concepto y movimiento por tipo de planilla"), this);
    auto* conceptsLayout = new QVBoxLayout(concepts);
    conceptsLayout->addWidget(grdConceptos);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGrabar);
    buttons->addWidget(cmdSalir);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(items, 1);
    layout->addWidget(concepts);
    layout->addLayout(buttons);
    resize(700, 560);
    setTabOrder(cboInstitucion, grdPartidas);
    setTabOrder(grdPartidas, grdConceptos);
    setTabOrder(grdConceptos, cmdGrabar);
    setTabOrder(cmdGrabar, cmdSalir);

    // The bool is dropped here because showEmployer() has already shown its message when it fails.
    connect(cboInstitucion, &cmbingrsql::userChanged, this,
            [this] { showEmployer(cboInstitucion->value().toString()); });
}

// Prepares either grid for direct typing. Only the fields named in editable are opened for input,
// and with all edit triggers on, reaching such a cell is enough to start editing it. Single cells
// are selected rather than whole rows, since the user works cell by cell.
void plpartidas::setUpGrid(EditingGrid* grid, const QStringList& fields, const QStringList& headers,
                           const QList<int>& widths, const QStringList& editable) {
    grid->setColumns(fields, headers, widths);
    for (const QString& f : editable) grid->rows()->setEditable(f, true);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->verticalHeader()->setVisible(false);
}

// The first argument is the employer's code and the second, which may be absent, its name. A blank
// first argument counts as none, so the combo box is shown instead of the two read-only boxes.
// With {" 015 ", "ABC"} the boxes show 015 and ABC, and the title ends in " - ABC".
bool plpartidas::load() {
    const QStringList& args = arguments();
    const bool given = !args.isEmpty() && !args.first().trimmed().isEmpty();
    cboInstitucion->setVisible(!given);
    txtcinstasoc->setVisible(given);
    txtcnombinsti->setVisible(given);
    if (given) {
        txtcinstasoc->setText(args.first().trimmed());
        txtcnombinsti->setText(args.size() > 1 ? args[1].trimmed() : QString());
        setWindowTitle(kTitle + QStringLiteral(" - ") + txtcnombinsti->text());
        // An unknown or unreadable employer makes load() itself answer false.
        return showEmployer(args.first());
    }
    Connection& c = *globals().vpbn_conexionqx;
    Cursor employers;
    if (!c.exec(QStringLiteral("SELECT cnombinsti, cinstasoc FROM asinttrab ORDER BY cnombinsti"), {}, &employers)) {
        Dialogs::current().message(sqlErrorMessage(c), QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
        return false;
    }
    // Nothing is picked yet at this point: m_employer stays empty until the user's choice reaches
    // showEmployer(), and met_grabar() refuses to save until then.
    cboInstitucion->setRowSource(employers);
    return true;
}

// Reads into a local result and touches the members only once both checks have passed. After a
// failure m_employer, m_items and m_concepts still belong together, as the last successful call
// left them.
bool plpartidas::showEmployer(const QString& code) {
    // Open edits are dropped first, because the cells they belong to are about to be replaced by
    // another employer's rows.
    grdPartidas->revertPendingEdit();
    grdConceptos->revertPendingEdit();
    payroll::BudgetItems::Loaded loaded = payroll::BudgetItems(*globals().vpbn_conexionqx).load(code);
    if (!loaded.ok) {
        Dialogs::current().message(loaded.message, QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
        return false;
    }
    // The read itself succeeded here; an empty name is what marks a code that matches no employer.
    if (loaded.employerName.isEmpty()) {
        Dialogs::current().message(QStringLiteral("El código de la institución no existe, Por favor verificarlo."),
                                   QStringLiteral("Validando..."), Dialogs::Icon::Stop);
        return false;
    }
    m_employer = code.trimmed();
    m_items = loaded.items;
    m_concepts = loaded.concepts;
    // The cursors were replaced behind the grids' backs, so both must be redrawn before a current
    // cell is set.
    grdPartidas->refresh();
    grdConceptos->refresh();
    // The cursor starts on the first column the user types into.
    if (m_items.rowCount()) grdPartidas->setCurrentIndex(grdPartidas->rows()->index(0, grdPartidas->rows()->columnOf(QStringLiteral("ccodpresup"))));
    // With no rows there is no row 0 to stand on. This grid is placed second, each keeping its own
    // current cell.
    if (m_concepts.rowCount())
        grdConceptos->setCurrentIndex(grdConceptos->rows()->index(0, grdConceptos->rows()->columnOf(QStringLiteral("ccodconcep"))));
    return true;
}

// Commits both grids first, so a value still being typed reaches the cursors before they are
// passed on. Without that, pressing the button straight after typing could save the old value.
bool plpartidas::met_grabar() {
    grdPartidas->commitPendingEdit();
    grdConceptos->commitPendingEdit();
    if (m_employer.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Debe indicar la institución."), kTitle, Dialogs::Icon::Exclamation);
        cboInstitucion->setFocus();
        return false;
    }
    // The code comes from m_employer, not from the combo box, so it is the one the rows were
    // loaded with. After a failure the cursors keep the user's changes, and the save can be tried
    // again.
    const payroll::BudgetItems::Result r =
        payroll::BudgetItems(*globals().vpbn_conexionqx).save(m_employer, m_items, m_concepts, objectName());
    if (!r.ok) {
        Dialogs::current().message(r.message, kTitle, Dialogs::Icon::Stop);
        return false;
    }
    Dialogs::current().message(QStringLiteral("Las partidas presupuestarias fueron grabadas."), kTitle,
                               Dialogs::Icon::Information);
    return true;
}
