/*
 * Lets the user share out items between an available and an assigned list. Buttons, double clicks
 * and drags all end in move(), which splits the source list into staying and going items, refills
 * both lists through fill() and emits moved(). The tree widgets themselves hold the data; codes
 * are read back from their rows when asked for. Dragging is followed by an event filter on the two
 * viewports, which shares the pressed list, the press point and a dragging flag between events.
 */
#include "TwoListPicker.h"

#include "TwoListFrame.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

TwoListPicker::TwoListPicker(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const TwoListFrame f = TwoListFrame::make(
        this, grid,
        {QStringLiteral("lblOrigen"), QStringLiteral("lblSelec"), QStringLiteral("lstOrigen"), QStringLiteral("lstSelec"),
         {QStringLiteral("cmdAdicionauno"), QStringLiteral("cmdAdicionaTodos"), QStringLiteral("cmdQuitauno"), QStringLiteral("cmdQuitaTodos")},
         {QStringLiteral("Agregar uno"), QStringLiteral("Agregar todos"), QStringLiteral("Eliminar uno"), QStringLiteral("Eliminar todos")}},
        QAbstractItemView::ExtendedSelection);
    m_availableLabel = f.leftLabel;
    m_assignedLabel = f.rightLabel;
    m_available = f.left;
    m_assigned = f.right;
    m_addOne = f.addOne;
    m_addAll = f.addAll;
    m_removeOne = f.removeOne;
    m_removeAll = f.removeAll;
    for (QTreeWidget* l : {m_available, m_assigned}) {
        l->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción")});
        l->setColumnWidth(0, 80);
        l->setColumnWidth(1, 300);
    }
    m_availableLabel->setBuddy(m_available);
    m_assignedLabel->setBuddy(m_assigned);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    // Tab goes from the available list down through the buttons to the assigned list.
    setTabOrder(m_available, m_addOne);
    setTabOrder(m_addOne, m_addAll);
    setTabOrder(m_addAll, m_removeOne);
    setTabOrder(m_removeOne, m_removeAll);
    setTabOrder(m_removeAll, m_assigned);

    connect(m_addOne, &QPushButton::clicked, this, &TwoListPicker::addSelected);
    connect(m_addAll, &QPushButton::clicked, this, &TwoListPicker::addAll);
    connect(m_removeOne, &QPushButton::clicked, this, &TwoListPicker::removeSelected);
    connect(m_removeAll, &QPushButton::clicked, this, &TwoListPicker::removeAll);
    // The first click of the double click has already selected the row, so moving the selection
    // takes it along.
    connect(m_available, &QTreeWidget::itemDoubleClicked, this, [this] { move(m_available, false); });
    connect(m_assigned, &QTreeWidget::itemDoubleClicked, this, [this] { move(m_assigned, false); });
    // Mouse events of a tree widget arrive at its viewport, not at the widget itself, so the
    // filter has to sit there.
    for (QTreeWidget* l : {m_available, m_assigned}) l->viewport()->installEventFilter(this);
    // Starts with the buttons disabled, to match m_editing.
    setEditing(false);
}

void TwoListPicker::setCaptions(const QString& available, const QString& assigned) {
    m_availableLabel->setText(available);
    m_assignedLabel->setText(assigned);
}

void TwoListPicker::setItems(QList<Item> available, QList<Item> assigned) {
    fill(m_available, std::move(available));
    fill(m_assigned, std::move(assigned));
}

QStringList TwoListPicker::availableCodes() const {
    QStringList out;
    for (const Item& i : itemsOf(m_available)) out << i.code;
    return out;
}

QStringList TwoListPicker::assignedCodes() const {
    QStringList out;
    for (const Item& i : itemsOf(m_assigned)) out << i.code;
    return out;
}

void TwoListPicker::setEditing(bool editing) {
    m_editing = editing;
    for (QPushButton* b : {m_addOne, m_addAll, m_removeOne, m_removeAll}) b->setEnabled(editing);
}

void TwoListPicker::addSelected() { move(m_available, false); }
void TwoListPicker::addAll() { move(m_available, true); }
void TwoListPicker::removeSelected() { move(m_assigned, false); }
void TwoListPicker::removeAll() { move(m_assigned, true); }

void TwoListPicker::move(QTreeWidget* from, bool all) {
    // This guards the double click and the drag, which the disabled buttons do not cover.
    if (!m_editing) return;
    QTreeWidget* to = from == m_available ? m_assigned : m_available;
    // The rows are copied before any refill, because fill() clears the list and deletes its row
    // items.
    QList<Item> staying, going;
    for (int i = 0; i < from->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = from->topLevelItem(i);
        Item item{it->text(0), it->text(1)};
        (all || it->isSelected() ? going : staying) << item;
    }
    // With nothing selected the lists stay untouched and moved() is not emitted.
    if (going.isEmpty()) return;
    fill(from, staying);
    // The items already there come first, so on equal codes the stable sort keeps them ahead of
    // the new ones. Moving "03" into "01", "05" gives "01", "03", "05".
    fill(to, itemsOf(to) + going);
    emit moved();
}

QList<TwoListPicker::Item> TwoListPicker::itemsOf(const QTreeWidget* list) {
    QList<Item> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << Item{list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)};
    return out;
}

void TwoListPicker::fill(QTreeWidget* list, QList<Item> items) {
    // Codes are compared as text, so "10" sorts before "9" but after "09".
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.code < b.code; });
    list->clear();
    for (const Item& i : items) list->addTopLevelItem(new QTreeWidgetItem(QStringList{i.code, i.description}));
}

QTreeWidget* TwoListPicker::listOf(QObject* viewport) const {
    if (viewport == m_available->viewport()) return m_available;
    if (viewport == m_assigned->viewport()) return m_assigned;
    return nullptr;
}

// Tracks a drag from press to release. The pressed viewport keeps receiving the mouse events while
// the button is held, even over the other list, so moves and the release arrive here for the list
// where the drag began.
bool TwoListPicker::eventFilter(QObject* watched, QEvent* event) {
    QTreeWidget* list = listOf(watched);
    if (!list) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            m_pressedIn = list;
            m_pressedAt = e->position().toPoint();
            m_dragging = false;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_pressedIn == list && !m_dragging && m_editing) {
            const QPoint d = e->position().toPoint() - m_pressedAt;
            // The distance must be exceeded on one axis: from a press at (10, 10), reaching (18,
            // 18) is still a click, while (19, 10) starts the drag.
            if (std::abs(d.x()) > kDragDistance || std::abs(d.y()) > kDragDistance) {
                m_dragging = true;
                // Override cursors are stacked, so this one needs its matching restore at the
                // release; m_dragging makes sure it is set once per drag.
                QApplication::setOverrideCursor(Qt::DragMoveCursor);
            }
        }
        // While dragging, the list keeps its selection as it was when the drag began.
        if (m_dragging) return true;
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || m_pressedIn != list) break;
        // The state is cleared before move() runs, so handlers of moved() find no drag in
        // progress.
        const bool wasDragging = m_dragging;
        m_pressedIn = nullptr;
        m_dragging = false;
        // A plain click goes on to the list as usual.
        if (!wasDragging) break;
        QApplication::restoreOverrideCursor();
        QTreeWidget* other = list == m_available ? m_assigned : m_available;
        // The position is relative to the source viewport, so it goes through screen coordinates
        // to be tested against the other list.
        const QPoint global = list->viewport()->mapToGlobal(e->position().toPoint());
        // move() checks m_editing again, so a drag moves nothing if editing ended before the
        // release.
        if (other->rect().contains(other->mapFromGlobal(global))) move(list, false);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
