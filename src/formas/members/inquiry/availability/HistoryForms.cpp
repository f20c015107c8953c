/*
 * Builds two read-only windows and ties their grids to cursors that the caller has filled; no data
 * is read here. One window names its columns by field, while the other takes them by position
 * through bindByPosition. A null cursor empties a grid, and in the second window also disables it,
 * which the caller uses later as the sign of a failed read. The callbacks are optional and are
 * checked at the moment of use, so they can be set after construction.
 */
#include "HistoryForms.h"

#include "FormParts.h"

#include "clases/grid/CursorGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Column = CursorTableModel::Column;
using Kind = CursorTableModel::Kind;

// The columns of a list in its cursor's order, with their headers.
void bindByPosition(CursorGrid* grid, Cursor* list, const QStringList& headers, int width) {
    // The enabled state doubles as the record of a good read: the history print leaves out a list
    // whose grid is disabled. Enabling or disabling these grids for another reason would change
    // what is printed.
    grid->setEnabled(list != nullptr);
    grid->setSource(list);
    if (!list) return;
    QList<Column> columns;
    // Stops at the shorter of the two lists, so a cursor with 15 columns under 13 headers shows
    // its first 13. The pairing is by position alone: reordering the cursor's columns would put
    // the headers over the wrong data without an error.
    for (int k = 0; k < headers.size() && k < list->columnCount(); ++k)
        columns.push_back({list->columns().at(k), headers.at(k), width, Kind::Auto});
    grid->rows()->setColumns(columns);
    grid->refresh();
    grid->resizeColumnsToContents();
}

}  // namespace

// Wires the exit button and lays out the grid; the columns are set later in bind(), once there is
// a cursor.
frmsolienestu::frmsolienestu(QWidget* parent) : frmformsimple(parent), m_grid(formparts::readOnlyGrid(this, "grdsolienestu")) {
    setObjectName(QStringLiteral("frmsolienestu"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Solicitudes en Estudio"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The grid lets go of its cursor before closed() runs, because the owner closes that cursor
    // there. In the reverse order the grid would still point at a list that is gone.
    buttons->addWidget(formparts::exitButton(this, [this] {
        m_grid->setSource(nullptr);
        if (closed) closed();
    }));
    layout->addLayout(buttons);
    resize(1120, 320);
}

void frmsolienestu::bind(Cursor* list) {
    // The null case ends after detaching, and callers use it to free the grid while the cursor is
    // being refilled. The columns are looked up by field name, so their order in the cursor does
    // not matter here.
    m_grid->setSource(list);
    if (!list) return;
    m_grid->rows()->setColumns(QList<Column>{
        {QStringLiteral("cnumsolici"), QString::fromUtf8("Número"), 90, Kind::Text},
        {QStringLiteral("cdetalleli"), QString::fromUtf8("Descripción"), 170, Kind::Text},
        {QStringLiteral("dfesolicre02"), QStringLiteral("Creada"), 85, Kind::Date},
        {QStringLiteral("dfechaform02"), QStringLiteral("Formalizada"), 85, Kind::Date},
        {QStringLiteral("ndiaspasad"), QString::fromUtf8("Días"), 55, Kind::Integer},
        {QStringLiteral("nmontoapro"), QStringLiteral("Aprobado"), 105, Kind::Amount},
        {QStringLiteral("nprincsoli"), QStringLiteral("Solicitado"), 105, Kind::Amount},
        {QStringLiteral("nmontrefun"), QString::fromUtf8("Refundición"), 105, Kind::Amount},
        {QStringLiteral("nstatusoli"), QStringLiteral("Estado"), 120, Kind::Text},
        {QStringLiteral("ccodigousu"), QStringLiteral("Usuario Genero"), 115, Kind::Text},
    });
    m_grid->refresh();
}

FrmRenuncias::FrmRenuncias(QWidget* parent)
    : frmformsimple(parent), m_member(new QLabel(this)), m_reentries(new QCheckBox(QStringLiteral("Imprimir Reingresos"), this)),
      m_showResignations(new QRadioButton(QStringLiteral("Renuncias"), this)),
      m_showLiquidations(new QRadioButton(QStringLiteral("Liquidaciones"), this)) {
    setObjectName(QStringLiteral("FrmRenuncias"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Liquidaciones y reingresos"));
    m_member->setObjectName(QStringLiteral("Lbl_Socio"));
    QFont bold = m_member->font();
    bold.setBold(true);
    m_member->setFont(bold);
    m_reentries->setObjectName(QStringLiteral("chkImpReingresos"));
    m_showResignations->setObjectName(QStringLiteral("optRenuncias"));
    m_showLiquidations->setObjectName(QStringLiteral("optLiquidaciones"));
    // Set before the toggled signal is connected, so showChoice() does not run on its own at this
    // point; the direct call at the end of the constructor sets the first state.
    m_showResignations->setChecked(true);
    // The group keeps the two buttons exclusive: checking one unchecks the other.
    auto* choice = new QButtonGroup(this);
    choice->addButton(m_showResignations);
    choice->addButton(m_showLiquidations);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_member, 1);
    top->addWidget(m_showResignations);
    top->addWidget(m_showLiquidations);
    layout->addLayout(top);
    layout->addWidget(formparts::readOnlyGrid(this, "Grd_Renuncias"), 2);
    layout->addWidget(formparts::readOnlyGrid(this, "Grd_Liquidaciones"), 2);
    auto* label = new QLabel(QStringLiteral("Reingresos"), this);
    layout->addWidget(label);
    layout->addWidget(formparts::readOnlyGrid(this, "Grd_Reingresos"), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_reentries);
    buttons->addStretch(1);
    auto* printButton = new QPushButton(QStringLiteral("Imprimir"), this);
    printButton->setObjectName(QStringLiteral("cmdimprimir"));
    printButton->setToolTip(QStringLiteral("Imprimir"));
    buttons->addWidget(printButton);
    buttons->addWidget(formparts::exitButton(this));
    layout->addLayout(buttons);
    // The callback is read at the click, not copied now, so the caller may assign it after the
    // window is built.
    connect(printButton, &QPushButton::clicked, this, [this] {
        if (print) print();
    });
    // Listening to one button is enough, since with an exclusive pair its state changes whichever
    // of the two is chosen.
    connect(m_showResignations, &QRadioButton::toggled, this, [this] { showChoice(); });
    showChoice();
    resize(1100, 520);
}

// Finds a grid by the object name it was created with in the constructor. A name that matches none
// gives null, and the methods here use the result unchecked, so a renamed grid must be renamed in
// each call too.
CursorGrid* FrmRenuncias::grid(const char* name) const { return findChild<CursorGrid*>(QString::fromLatin1(name)); }

// Swaps the two upper grids, which share the same place; the re-entries grid stays as it is.
// Hiding does not touch the enabled state, so the hidden list can still be printed.
void FrmRenuncias::showChoice() {
    grid("Grd_Renuncias")->setVisible(m_showResignations->isChecked());
    grid("Grd_Liquidaciones")->setVisible(!m_showResignations->isChecked());
}

// The thirteen headers follow the column order of the resignations cursor, and a change in its
// query must be repeated here.
void FrmRenuncias::bindResignations(Cursor* list) {
    bindByPosition(grid("Grd_Renuncias"), list,
                   {QString::fromUtf8("Número"), QStringLiteral("Fecha"), QStringLiteral("Motivo Renuncia"),
                    QString::fromUtf8("Condición Lab. Anterior"), QStringLiteral("Estado Anterior"),
                    QString::fromUtf8("Condición Después de Renuncia"), QString::fromUtf8("Estado Después de Renuncia"),
                    QStringLiteral("Reversado"), QString::fromUtf8("Fecha Reversión"), QStringLiteral("Ingreso Inst."),
                    QStringLiteral("Ingreso Entidad"), QString::fromUtf8("Salida Inst."), QStringLiteral("Fecha Renuncia")},
                   110);
}

// Same layout as the resignations except for the third column, which holds the settled amount
// where the other list has the reason.
void FrmRenuncias::bindLiquidations(Cursor* list) {
    bindByPosition(grid("Grd_Liquidaciones"), list,
                   {QString::fromUtf8("Número"), QStringLiteral("Fecha"), QStringLiteral("Monto liquidado"),
                    QString::fromUtf8("Condición Lab. Anterior  "), QStringLiteral("Estado Anterior"),
                    QString::fromUtf8("Condición Lab. Después de Liquidar"), QString::fromUtf8("Estado Después de Liquidar"),
                    QStringLiteral("Reversado"), QString::fromUtf8("Fecha Reversión"), QStringLiteral("Ingreso Inst."),
                    QStringLiteral("Ingreso Entidad"), QString::fromUtf8("Salida Inst."), QStringLiteral("Fecha Renuncia")},
                   110);
}

// Four columns only, hence the wider 160 for each.
void FrmRenuncias::bindReentries(Cursor* list) {
    bindByPosition(grid("Grd_Reingresos"), list,
                   {QStringLiteral("Fecha Reingreso"), QString::fromUtf8("Condición laboral"), QStringLiteral("Estatus"),
                    QStringLiteral("Fecha Renuncia")},
                   160);
}
