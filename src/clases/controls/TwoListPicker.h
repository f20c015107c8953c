#pragma once
// Two sorted lists of (code, description) items, the available ones and the assigned
// ones, with the four move buttons between them: "Agregar uno" (the selected available
// items across), "Agregar todos", "Eliminar uno" (the selected assigned items back) and
// "Eliminar todos". Both lists allow several selected items. A double click on a list
// moves that list's selected items to the other; pressing the left button in a list and
// moving more than 8 units horizontally or vertically starts dragging the list, and
// releasing it over the other list moves the dragged list's selected items (over itself,
// nothing happens). Items move only while editing; the buttons are disabled otherwise.
//
// Children (objectName): lstOrigen and lstSelec (two columns, "Código" 80 and
// "Descripción" 300), cmdAdicionauno, cmdAdicionaTodos, cmdQuitauno, cmdQuitaTodos, and the
// labels lblOrigen and lblSelec above the lists.
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;

class TwoListPicker : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString code;
        QString description;
    };

    explicit TwoListPicker(QWidget* parent = nullptr);

    void setCaptions(const QString& available, const QString& assigned);
    // Replaces both lists; each is shown sorted by code.
    void setItems(QList<Item> available, QList<Item> assigned);
    void clear() { setItems({}, {}); }

    QStringList availableCodes() const;
    QStringList assignedCodes() const;

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);

    // The moves, as the buttons make them (nothing while not editing).
    void addSelected();
    void addAll();
    void removeSelected();
    void removeAll();

    QTreeWidget* availableList() const { return m_available; }
    QTreeWidget* assignedList() const { return m_assigned; }

    // How far the mouse must move with the button held before a list is dragged.
    static constexpr int kDragDistance = 8;

signals:
    // After a move changed the lists.
    void moved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* listOf(QObject* viewport) const;
    void move(QTreeWidget* from, bool all);
    static QList<Item> itemsOf(const QTreeWidget* list);
    static void fill(QTreeWidget* list, QList<Item> items);

    QLabel* m_availableLabel;
    QLabel* m_assignedLabel;
    QTreeWidget* m_available;
    QTreeWidget* m_assigned;
    QPushButton* m_addOne;
    QPushButton* m_addAll;
    QPushButton* m_removeOne;
    QPushButton* m_removeAll;
    bool m_editing = false;
    // The drag: the list the left button went down in, where, and whether it moved far
    // enough to be dragging.
    QTreeWidget* m_pressedIn = nullptr;
    QPoint m_pressedAt;
    bool m_dragging = false;
};
