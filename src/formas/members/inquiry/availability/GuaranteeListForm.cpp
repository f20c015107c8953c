/*
 * Lists guarantees from one of two sides, chosen at construction: the loans a member guarantees,
 * or the guarantors of his loans. The side decides the object name, the titles, two column
 * headings and whether the cancelled loans box exists. The form reads no data itself: the owner
 * passes a cursor to bind and supplies the reload, commitment and print callbacks, which the
 * buttons run when they are set.
 */
#include "GuaranteeListForm.h"

#include "FormParts.h"

#include "clases/grid/CursorGrid.h"
#include "services/Installation.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

GuaranteeListForm::GuaranteeListForm(Side side, QWidget* parent)
    : frmformsimple(parent), m_side(side), m_grid(formparts::readOnlyGrid(this, "grdlistacredi")) {
    const bool guaranteed = side == Side::Guaranteed;
    setObjectName(guaranteed ? QStringLiteral("frmlistfiador") : QStringLiteral("frmListFiado1"));
    setKeepsOwnCaption(true);
    setWindowTitle(guaranteed ? QStringLiteral("Consulta de Fianzas") : QStringLiteral("Consulta de Fiadores"));
    setStaysOnTop(true);
    // Dragging a heading changes only its place on screen; the column keeps its logical index.
    m_grid->horizontalHeader()->setSectionsMovable(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    // The box is created for the Guaranteed side alone, so code that uses it has to know the side
    // first.
    if (guaranteed) {
        m_cancelled = new QCheckBox(QString::fromUtf8("Muestra Préstamos Cancelados"), this);
        m_cancelled->setObjectName(QStringLiteral("chkcreditos"));
        buttons->addWidget(m_cancelled);
        // clicked comes from the user and not from setChecked, so setting the box from code does
        // not reload the list.
        connect(m_cancelled, &QCheckBox::clicked, this, [this] {
            if (reload) reload();
        });
    }
    buttons->addStretch(1);
    auto* commit = new QPushButton(QStringLiteral("Compromisos"), this);
    commit->setObjectName(QStringLiteral("cmdcompromisos"));
    commit->setToolTip(QStringLiteral("Muestra # Fianzas y % Comprometido del Salario en Deudas y Fianzas"));
    // The button is created for every installation and hidden outside this client, so finding it
    // by name works everywhere.
    commit->setVisible(Installation::current().isClient({"0008"}));
    auto* printButton = new QPushButton(QStringLiteral("Imprimir"), this);
    printButton->setObjectName(QStringLiteral("cmdimprimir"));
    printButton->setToolTip(QStringLiteral("Emitir la lista..."));
    // No callback is given, so leaving only hides the form and the owner is not told.
    auto* exit = formparts::exitButton(this);
    buttons->addWidget(commit);
    buttons->addWidget(printButton);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(commit, &QPushButton::clicked, this, [this] {
        if (commitment) commitment();
    });
    connect(printButton, &QPushButton::clicked, this, [this] {
        if (print) print();
    });
    resize(1130, 340);
}

// Both sides use the same nine fields, so either list's cursor must supply them all. Only the
// headings of the name and of nnumfiador change: the first reads debtor or guarantor, the second a
// number of guarantors or a priority.
void GuaranteeListForm::bind(Cursor* list) {
    using Column = CursorTableModel::Column;
    using Kind = CursorTableModel::Kind;
    const bool guaranteed = m_side == Side::Guaranteed;
    m_grid->setSource(list);
    m_grid->rows()->setColumns(QList<Column>{
        {QStringLiteral("cidasociad"), QString::fromUtf8(" Código"), 100, Kind::Text},
        {QStringLiteral("cnombreaso"), guaranteed ? QStringLiteral(" Deudor") : QStringLiteral("Fiador"), 200, Kind::Text},
        {QStringLiteral("cnumoperac"), QString::fromUtf8(" Operación"), 90, Kind::Text},
        {QStringLiteral("cdetalleli"), QStringLiteral(" Detalle"), 140, Kind::Text},
        {QStringLiteral("ccodigoges"), QString::fromUtf8(" Gestión"), 150, Kind::Text},
        {QStringLiteral("nnumfiador"), guaranteed ? QStringLiteral(" Fiadores") : QStringLiteral(" Prioridad"), 75, Kind::Integer, false,
         0, Qt::AlignHCenter},
        {QStringLiteral("ncuotacred"), QStringLiteral(" Cuota"), 100, Kind::Amount},
        {QStringLiteral("nsaldocred"), QStringLiteral(" Saldo"), 110, Kind::Amount},
        {QStringLiteral("deduce"), QStringLiteral(" Deduce"), 55, Kind::Text, false, 2, Qt::AlignHCenter},
    });
    // Refreshed last, once the source and the columns are both in place.
    m_grid->refresh();
}
