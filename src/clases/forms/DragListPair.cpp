/*
 * Runs two lists between which items are carried by mouse, double click or Enter, the second list
 * also letting its items be reordered. A mouse drag does not use Qt's drag and drop: startDrag
 * notes the carried items and shows a picture, the mouse and key handlers follow it, and endDrag
 * drops or cancels. A non-empty m_carried means a drag is running in that list, and those handlers
 * branch on it. Transfers go through the pair's carry, which rebuilds the items on the other side
 * and then signals itemsMoved.
 */
#include "DragListPair.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The parts are stored beside the display text, so itemOf can rebuild a DragListItem without
// parsing "[kind] description".
constexpr int kKindRole = Qt::UserRole;
constexpr int kDescriptionRole = Qt::UserRole + 1;
constexpr int kCodeRole = Qt::UserRole + 2;
constexpr int kStackOffset = 4;   // pixels between the cards of a stack picture

QListWidgetItem* makeItem(const DragListItem& i) {
    auto* item = new QListWidgetItem(i.text());
    item->setData(kKindRole, i.kind);
    item->setData(kDescriptionRole, i.description);
    item->setData(kCodeRole, i.code);
    return item;
}
}  // namespace

QString DragListItem::text() const { return QStringLiteral("[") + kind + QStringLiteral("] ") + description; }

// ---- DragList ----

DragList::DragList(DragListPair* pair, bool reorders, QWidget* parent)
    : QListWidget(parent), m_pair(pair), m_reorders(reorders) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);   // a press on a selected item keeps the selection for the drag
    setDragDropMode(QAbstractItemView::DragOnly);
    setAcceptDrops(false);
}

void DragList::setItems(const std::vector<DragListItem>& items) {
    clear();
    append(items);
}

void DragList::append(const std::vector<DragListItem>& items) {
    for (const DragListItem& i : items) addItem(makeItem(i));
}

DragListItem DragList::itemOf(const QListWidgetItem* item) {
    return {item->data(kKindRole).toString(), item->data(kDescriptionRole).toString(), item->data(kCodeRole).toString()};
}

std::vector<DragListItem> DragList::items() const {
    std::vector<DragListItem> out;
    out.reserve(count());
    for (int r = 0; r < count(); ++r) out.push_back(itemOf(item(r)));
    return out;
}

std::vector<QListWidgetItem*> DragList::selectedInOrder() const {
    std::vector<QListWidgetItem*> out;
    for (int r = 0; r < count(); ++r)
        if (item(r)->isSelected()) out.push_back(item(r));
    return out;
}

// Needs at least one carried item, since the size comes from the first; startDrag returns early on
// an empty selection.
QPixmap DragList::pictureOf(const std::vector<QListWidgetItem*>& carried) const {
    const QRect first = visualItemRect(carried.front());
    if (carried.size() == 1) return viewport()->grab(first);
    // A stack: three cards, the first item's text on the front one with the count.
    const QSize card(std::min(first.width(), 280), first.height() + 4);
    // Room for the two cards behind, plus a pixel because a drawRect outline reaches one past its
    // size: a 200 by 20 row gives a 200 by 24 card and a 209 by 33 picture.
    QPixmap pm(card + QSize(2 * kStackOffset + 1, 2 * kStackOffset + 1));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    for (int n = 2; n >= 0; --n) {
        const QRect r(QPoint(n * kStackOffset, n * kStackOffset), card);
        p.fillRect(r, palette().base());
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r);
    }
    p.setPen(palette().color(QPalette::Text));
    const QString count = QString::number(carried.size());
    const QRect text(QPoint(4, 0), QSize(card.width() - 8, card.height()));
    const int countWidth = fontMetrics().horizontalAdvance(count) + 8;
    p.drawText(text.adjusted(0, 0, -countWidth, 0), Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(carried.front()->text(), Qt::ElideRight, text.width() - countWidth));
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignRight, count);
    return pm;
}

// Unlike the base class's drag, this returns at once; the held mouse button keeps move and release
// events coming to this list, even over the other one.
void DragList::startDrag(Qt::DropActions) {
    m_carried = selectedInOrder();
    if (m_carried.empty()) return;
    m_picture = new QLabel(window());
    m_picture->setObjectName(QStringLiteral("dragPicture"));
    m_picture->setProperty("picture", m_carried.size() == 1 ? QStringLiteral("item") : QStringLiteral("stack"));
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->setPixmap(pictureOf(m_carried));
    m_picture->adjustSize();
    placePicture(QCursor::pos());
    m_picture->show();
    m_picture->raise();
    QApplication::setOverrideCursor(Qt::DragMoveCursor);
}

void DragList::placePicture(const QPoint& global) {
    if (!m_picture) return;
    // Beside the cursor, kept inside the window.
    const QPoint at = window()->mapFromGlobal(global) + QPoint(8, 8);
    m_picture->move(std::max(0, std::min(at.x(), window()->width() - m_picture->width())),
                    std::max(0, std::min(at.y(), window()->height() - m_picture->height())));
}

// Sets *row only for Target::Here, so callers start it at -1 and can read that as no insertion
// point. A list that does not reorder is no target for its own items.
DragList::Target DragList::targetAt(const QPoint& global, int* row) const {
    const DragList* other = m_pair->other(this);
    if (other->isVisible() && other->rect().contains(other->mapFromGlobal(global))) return Target::Other;
    if (!m_reorders || !rect().contains(mapFromGlobal(global))) return Target::None;
    const QPoint at = viewport()->mapFromGlobal(global);
    // The upper half of an item means before it, the lower half after it: over row 2 that gives 2
    // or 3. Below the last item the row is count().
    const QListWidgetItem* over = itemAt(at);
    *row = over ? this->row(over) + (at.y() > visualItemRect(over).center().y() ? 1 : 0) : count();
    return Target::Here;
}

void DragList::mouseMoveEvent(QMouseEvent* e) {
    if (m_carried.empty()) {
        QListWidget::mouseMoveEvent(e);
        return;
    }
    const QPoint global = e->globalPosition().toPoint();
    placePicture(global);
    int row = -1;
    const Target t = targetAt(global, &row);
    QApplication::changeOverrideCursor(t == Target::None ? Qt::ForbiddenCursor
                                       : e->modifiers() & Qt::ControlModifier && t == Target::Other ? Qt::DragCopyCursor
                                                                                                    : Qt::DragMoveCursor);
    // Off this list row is still -1, so leaving it counts as a change and the repaint removes the
    // line.
    if (row != m_indicatorRow) {
        m_indicatorRow = row;
        viewport()->update();
    }
}

void DragList::mouseReleaseEvent(QMouseEvent* e) {
    if (m_carried.empty()) {
        QListWidget::mouseReleaseEvent(e);
        return;
    }
    endDrag(true, e->globalPosition().toPoint(), e->modifiers());
}

void DragList::endDrag(bool drop, const QPoint& global, Qt::KeyboardModifiers modifiers) {
    std::vector<QListWidgetItem*> carried;
    // Emptying m_carried ends the drag first, so later events, and slots run by itemsMoved, find
    // none in progress.
    carried.swap(m_carried);
    delete m_picture;
    QApplication::restoreOverrideCursor();
    m_indicatorRow = -1;
    viewport()->update();
    // Neither the release nor Escape reaches the base class during a drag, so the view's own state
    // is reset here.
    setState(NoState);
    if (!drop) return;
    int row = -1;
    switch (targetAt(global, &row)) {
    case Target::None: return;
    case Target::Other: m_pair->carry(this, carried, modifiers & Qt::ControlModifier); return;
    case Target::Here: break;
    }
    // The carried items go before `row`, in the order carried.
    std::vector<DragListItem> moved;
    for (QListWidgetItem* i : carried) {
        if (this->row(i) < row) --row;
        moved.push_back(itemOf(i));
    }
    // The values were copied into moved beforehand because the carried pointers die here; each row
    // is looked up afresh as the others shift.
    for (auto it = carried.rbegin(); it != carried.rend(); ++it) delete takeItem(this->row(*it));
    clearSelection();
    for (size_t n = 0; n < moved.size(); ++n) {
        QListWidgetItem* item = makeItem(moved[n]);
        insertItem(row + int(n), item);
        item->setSelected(true);
    }
    setCurrentRow(row);
    emit m_pair->itemsMoved();
}

void DragList::mouseDoubleClickEvent(QMouseEvent* e) {
    QListWidget::mouseDoubleClickEvent(e);
    // The whole selection is carried, not just the item under the pointer; a double click on empty
    // space carries nothing.
    if (itemAt(e->position().toPoint())) m_pair->carry(this, selectedInOrder(), false);
}

void DragList::moveSelectedBy(int step) {
    std::vector<QListWidgetItem*> selected = selectedInOrder();
    if (selected.empty()) return;
    const int first = row(selected.front()), last = row(selected.back());
    if (first + step < 0 || last + step >= count()) return;
    // Moving the block one place is moving the neighbour across it.
    const int neighbour = step < 0 ? first - 1 : last + 1;
    // With rows 2 and 3 moving up, the item at 1 is taken, the block slides to 1 and 2, and the
    // item goes back in at 3. The selected items are not taken out, so their pointers stay valid.
    QListWidgetItem* other = takeItem(neighbour);
    insertItem(step < 0 ? last : first, other);
    // NoUpdate changes the current item without collapsing a multiple selection.
    setCurrentItem(selected.front(), QItemSelectionModel::NoUpdate);
    emit m_pair->itemsMoved();
}

void DragList::keyPressEvent(QKeyEvent* e) {
    // Keys are swallowed during a drag, so none can move or carry the items m_carried points to;
    // Escape cancels, and the empty position passed is not read.
    if (!m_carried.empty()) {
        if (e->key() == Qt::Key_Escape) endDrag(false, {}, {});
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        m_pair->carry(this, selectedInOrder(), false);
        return;
    }
    if (m_reorders && (e->modifiers() & Qt::ControlModifier) && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        moveSelectedBy(e->key() == Qt::Key_Up ? -1 : 1);
        return;
    }
    QListWidget::keyPressEvent(e);
}

void DragList::paintEvent(QPaintEvent* e) {
    QListWidget::paintEvent(e);
    if (m_indicatorRow < 0) return;
    // The line lies on the top edge of the row to insert before, or under the last row when the
    // index equals count(). An empty list keeps 1, which leaves room for the two-pixel pen.
    int y = 1;
    if (m_indicatorRow < count()) y = visualItemRect(item(m_indicatorRow)).top();
    else if (count()) y = visualItemRect(item(count() - 1)).bottom() + 1;
    QPainter p(viewport());
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawLine(0, y, viewport()->width(), y);
}

// ---- DragListPair ----

DragListPair::DragListPair(QWidget* parent) : QWidget(parent) {
    // The flag is false here, so dropping a candidate on its own list does nothing and Ctrl with
    // Up or Down does not move it.
    m_candidates = new DragList(this, false, this);
    m_order = new DragList(this, true, this);
    m_candidatesCaption = new QLabel(this);
    m_orderCaption = new QLabel(this);
    m_candidatesCaption->setBuddy(m_candidates);
    m_orderCaption->setBuddy(m_order);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_candidatesCaption, 0, 0);
    grid->addWidget(m_orderCaption, 0, 1);
    grid->addWidget(m_candidates, 1, 0);
    grid->addWidget(m_order, 1, 1);
    setTabOrder(m_candidates, m_order);
}

// Sends no itemsMoved, unlike carry; rows go from the last so that the remaining indexes stay
// valid.
void DragListPair::clear() {
    for (DragList* list : {m_order, m_candidates})
        for (int r = list->count() - 1; r >= 0; --r) delete list->takeItem(r);
}

// Items are appended at the end of the other list in the order given, wherever the drop fell on
// it. m_vecItems holds the values of the latest call, and is emptied even when there is nothing to
// carry.
void DragListPair::carry(DragList* from, const std::vector<QListWidgetItem*>& items, bool copy) {
    m_vecItems.clear();
    if (items.empty()) return;
    for (const QListWidgetItem* i : items) m_vecItems.push_back(DragList::itemOf(i));
    other(from)->append(m_vecItems);
    if (!copy)
        for (auto it = items.rbegin(); it != items.rend(); ++it) delete from->takeItem(from->row(*it));
    // Sent after the removal, so a slot sees both lists in their final state.
    emit itemsMoved();
}
