#pragma once
// The menu tree of the main window, built from the signed-in user's `arbol` cursor
// (hierarchy by the parent's key). Double click or Enter on an option emits
// optionChosen with the option's row of the cursor; on a menu it opens or closes it.
#include <QTreeWidget>

class Cursor;

class MenuTree : public QTreeWidget {
    Q_OBJECT
public:
    // Roles of each item's data in column 0.
    enum Role { KeyRole = Qt::UserRole + 1, ScreenRole, RowRole };

    explicit MenuTree(QWidget* parent = nullptr);
    // Rebuilds the tree; an item whose parent is not in the cursor goes to the top level.
    void load(const Cursor& arbol);
    QTreeWidgetItem* findKey(const QString& clave) const;

signals:
    void optionChosen(int row);

private:
    void activate(QTreeWidgetItem* item);
};
