#pragma once
// Two lists side by side between which the user moves items: a list of candidates and a
// list that keeps an order (the priority screens).
//
// Each item carries its kind, description and code as item data; its text shows "[",
// the kind, "] " and the description. Both lists take several items at once (Ctrl and
// Shift extend the selection).
//  - Dragging from a list carries its selected items in list order; the picture under the
//    cursor is the item itself when one is carried, a stack of cards when several are.
//  - A drop on the other list appends the carried items at its end and keeps them as
//    vec_items (every drop starts them anew). A drag that ends as a move (the plain drop)
//    removes the carried items from the list it started from; one that ends as a copy
//    (Ctrl held at the drop) leaves that list as it was. Esc gives the drag up.
//  - A drop on the list the drag started from does nothing, except in the order list,
//    where it moves the carried items to the place of the drop (the reordering).
//  - Double-click, or Enter, moves the selected items, in list order, to the end of the
//    other list; Ctrl+Up and Ctrl+Down move the order list's selected items one place.
// Nothing else is kept: the lists are the whole state.
//
// The drag is the lists' own (mouse press, move, release within the window), not the
// platform's, so it behaves alike on every platform and under test.
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <vector>

class DragListPair;

struct DragListItem {
    QString kind, description, code;
    QString text() const;   // "[" kind "] " description
    bool operator==(const DragListItem& o) const {
        return kind == o.kind && description == o.description && code == o.code;
    }
};

class DragList : public QListWidget {
    Q_OBJECT
public:
    DragList(DragListPair* pair, bool reorders, QWidget* parent);

    void setItems(const std::vector<DragListItem>& items);
    std::vector<DragListItem> items() const;
    void append(const std::vector<DragListItem>& items);
    static DragListItem itemOf(const QListWidgetItem* item);

    // The picture of the drag now under way (null when none); "item" or "stack".
    QLabel* dragPicture() const { return m_picture; }

protected:
    void startDrag(Qt::DropActions supported) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    friend class DragListPair;
    std::vector<QListWidgetItem*> selectedInOrder() const;
    QPixmap pictureOf(const std::vector<QListWidgetItem*>& carried) const;
    // Where a drop at `global` lands: the other list, this one (the row before which the
    // items go), or nowhere.
    enum class Target { None, Other, Here };
    Target targetAt(const QPoint& global, int* row) const;
    void placePicture(const QPoint& global);
    void endDrag(bool drop, const QPoint& global, Qt::KeyboardModifiers modifiers);
    void moveSelectedBy(int step);

    DragListPair* m_pair;
    bool m_reorders;
    std::vector<QListWidgetItem*> m_carried;   // the drag under way
    QPointer<QLabel> m_picture;
    int m_indicatorRow = -1;                   // the drop place shown while reordering
};

class DragListPair : public QWidget {
    Q_OBJECT
public:
    explicit DragListPair(QWidget* parent = nullptr);

    DragList* candidates() const { return m_candidates; }
    DragList* order() const { return m_order; }
    QLabel* candidatesCaption() const { return m_candidatesCaption; }
    QLabel* orderCaption() const { return m_orderCaption; }

    // Empties both lists, each from its last item to its first.
    void clear();
    // The items the last drop added to a list.
    const std::vector<DragListItem>& vec_items() const { return m_vecItems; }

signals:
    // Items were moved between the lists or within the order.
    void itemsMoved();

private:
    friend class DragList;
    DragList* other(const DragList* list) const { return list == m_candidates ? m_order : m_candidates; }
    // Moves the items to the end of the other list; removes them from `from` unless copied.
    void carry(DragList* from, const std::vector<QListWidgetItem*>& items, bool copy);

    DragList* m_candidates;
    DragList* m_order;
    QLabel* m_candidatesCaption;
    QLabel* m_orderCaption;
    std::vector<DragListItem> m_vecItems;
};
