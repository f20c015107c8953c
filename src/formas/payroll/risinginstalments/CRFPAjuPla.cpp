/*
 * Shows one payroll's rising-instalment items in a grid and lets the user retype their
 * instalments. Loading fills the cursor m_items, which the grid edits directly, and copies the
 * instalments into m_before. An accepted edit recomputes the row's amortisation in m_items only;
 * the database changes when saving hands m_items and m_before to RisingInstalments, which writes
 * the differences. The copy therefore has to be renewed after each successful load or save.
 */
#include "CRFPAjuPla.h"

#include "RisingInstalments.h"

#include "clases/controls/txtdetalle.h"
#include "clases/grid/EditingGrid.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace payroll {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kTitle = QStringLiteral("Ajuste de Cuotas Crecientes");

// The instalment cell: a numeric box of the amount mask, which has no sign.
class InstalmentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new txtdetalle(QStringLiteral("9,999,999,999.99"), parent);
        box->setObjectName(QStringLiteral("txtCuota"));
        box->setFrame(false);
        return box;
    }
    // Enter keeps the typed instalment and closes the cell (the box's text, ungrouped
    // while typed, is not what the line edit counts as acceptable input).
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* box = qobject_cast<txtdetalle*>(object);
        if (box && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The value is committed before the editor closes, because closing discards the
                // box and its text. Returning true keeps the base filter from handling the same
                // key.
                emit commitData(box);
                emit closeEditor(box, QAbstractItemDelegate::NoHint);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
    // The grid takes the value without the mask's grouping.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // Two decimals without grouping: a box showing 1,234.50 hands over 1234.50.
        if (auto* box = qobject_cast<txtdetalle*>(editor)) model->setData(index, box->value().toString(2), Qt::EditRole);
    }
};

}  // namespace

CRFPAjuPla::CRFPAjuPla(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("CRFPAjuPla"));
    setKeepsOwnCaption(true);
    setModal(true);
    setWindowTitle(kTitle);
    m_head = new QLabel(this);
    m_head->setObjectName(QStringLiteral("lblPlanilla"));
    m_grid = new EditingGrid(this);
    m_grid->setObjectName(QStringLiteral("grdCuotas"));
    // The order matters: ncuotareal has to stay at index 7, which the delegate below and the
    // starting cell in load() use by number.
    m_grid->setColumns({s("cidasociad"), s("cnumoperac"), s("ccodigolin"), s("nmtoamorti"), s("nmtointere"), s("nmtopoliza"),
                        s("nmtocargos"), s("ncuotareal")},
                       {s("Asociado"), s("Operación"), s("Línea"), s("Amortización"), s("Intereses"), s("Póliza"),
                        s("Cargos"), s("Cuota")},
                       {110, 110, 90, 100, 90, 80, 80, 100});
    for (const char* c : {"nmtoamorti", "nmtointere", "nmtopoliza", "nmtocargos", "ncuotareal"})
        m_grid->rows()->setKind(s(c), CursorTableModel::Kind::Amount);
    m_grid->rows()->setEditable(s("ncuotareal"), true);
    // Refuses only negative instalments while typing. The higher limit, the item's fixed part, is
    // checked when saving, so a lower amount can stand in the grid until then.
    m_grid->rows()->setEditCheck([](int, const QString&, const Value& v) { return v.toDecimal() >= Decimal(0); });
    m_grid->setItemDelegateForColumn(7, new InstalmentDelegate(m_grid));
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSource(&m_items);
    // A typed instalment moves the amortisation shown beside it.
    connect(m_grid->rows(), &CursorTableModel::cellEdited, this, [this](int row, const QString&) {
        // The cursor already holds the typed instalment here. With 30 interest, 5 policy, 10
        // charges and 5 moratorium, typing 200 gives an amortisation of 150, and typing 40 shows
        // -10 until the save refuses it. The moratorium counts although it has no column, so the
        // visible parts can add up to less than the instalment.
        m_items.replace(row, s("nmtoamorti"),
                        m_items.value(row, s("ncuotareal")).toDecimal() - RisingInstalments::fixedPart(m_items, row));
        m_grid->refresh();
    });
    m_save = new QPushButton(QStringLiteral("&Guardar"), this);
    m_save->setObjectName(QStringLiteral("cmdGuardar"));
    auto* exit = new QPushButton(QStringLiteral("&Salir"), this);
    exit->setObjectName(QStringLiteral("cmdSalir"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_head);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    setTabOrder(m_grid, m_save);
    setTabOrder(m_save, exit);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    resize(800, 340);
}

bool CRFPAjuPla::load() {
    const QStringList& a = arguments();
    // The argument at index 0 is not read. QStringList::value yields an empty string past the end,
    // so a list too short to hold the cut-off is refused by the check below.
    m_employer = a.value(1).trimmed();
    m_type = a.value(2).trimmed();
    m_cutOff = QDate::fromString(a.value(3).trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (m_employer.isEmpty() || !m_cutOff.isValid()) return false;
    if (!RisingInstalments(db()).read(m_employer, m_type, m_cutOff, &m_items)) {
        errorlog::recordLast(objectName(), db());
        Dialogs::current().message(sqlErrorMessage(db()), QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return false;
    }
    remember();
    m_grid->refresh();
    m_head->setText(QStringLiteral("Institución %1 - Planilla %2 - Corte %3").arg(m_employer, m_type, a.value(3).trimmed()));
    m_grid->setFocus();
    m_grid->setCurrentIndex(m_grid->model()->index(0, 7));
    return true;
}

// Rounds to two decimals exactly as RisingInstalments::save() does before comparing. A stored
// 100.004 is 100.00 on both sides, so an untouched row is not taken for a change.
void CRFPAjuPla::remember() {
    m_before.clear();
    for (int r = 0; r < m_items.rowCount(); ++r) m_before.push_back(m_items.value(r, s("ncuotareal")).toDecimal().rounded(2));
}

void CRFPAjuPla::save() {
    // An instalment still open in its editor is not in m_items yet; without this step it would be
    // left out of the save.
    m_grid->commitPendingEdit();
    RisingInstalments writer(db());
    // On failure m_items and m_before stay as they are, so the user can correct the amount and
    // save again against the same starting instalments.
    if (!writer.save(m_employer, m_type, m_cutOff, m_items, m_before)) {
        errorlog::recordLast(objectName(), db());
        Dialogs::current().message(writer.message(), kTitle, Dialogs::Icon::Stop);
        return;
    }
    // The balance is moved by the difference from m_before. After saving 500 as 520, a later 530
    // must add 10; with the old copy it would add 30 and count the first 20 twice.
    remember();
    Dialogs::current().message(QStringLiteral("Las cuotas fueron guardadas."), kTitle, Dialogs::Icon::Information);
}

}  // namespace payroll
