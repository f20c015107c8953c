/*
 * Turns the flat rows of a cursor into a tree and reports the chosen option by its row number.
 * Each item carries its key, screen name and row, and the screen name alone decides whether
 * activating it launches something or just folds a menu. The row is meaningful only for the cursor
 * last loaded, so the receiver must read that same one.
 */
#include "MenuTree.h"

#include "db/Cursor.h"

#include <QHash>
#include <QHeaderView>

MenuTree::MenuTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("trvmenu"));
    setHeaderHidden(true);
    setColumnCount(1);
    setExpandsOnDoubleClick(false);  // activate() opens and closes menus itself
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) { activate(item); });
}

void MenuTree::load(const Cursor& arbol) {
    clear();
    QHash<QString, QTreeWidgetItem*> byKey;
    QList<QTreeWidgetItem*> items;
    // All items are created before any is attached, so a parent may come after its children in the
    // cursor. Position in items equals the row.
    for (int r = 0; r < arbol.rowCount(); ++r) {
        auto* item = new QTreeWidgetItem(QStringList{arbol.value(r, QStringLiteral("cdetallesi")).toString()});
        const QString key = arbol.value(r, QStringLiteral("clave")).toString();
        item->setData(0, KeyRole, key);
        item->setData(0, ScreenRole, arbol.value(r, QStringLiteral("cformasist")).toString());
        item->setData(0, RowRole, r);
        byKey.insert(key, item);
        items.append(item);
    }
    const bool hasParents = arbol.hasColumn(QStringLiteral("clavepadre"));
    for (int r = 0; r < items.size(); ++r) {
        const QString parentKey = hasParents ? arbol.value(r, QStringLiteral("clavepadre")).toString() : QString();
        QTreeWidgetItem* parent = byKey.value(parentKey);
        // Parents that loop back to the item itself (damaged rows) are ignored.
        for (QTreeWidgetItem* up = parent; up; up = up->parent())
            if (up == items[r]) parent = nullptr;
        if (parent) parent->addChild(items[r]);
        else addTopLevelItem(items[r]);
    }
    // Done last, because an item can be expanded only once it belongs to the tree.
    for (int i = 0; i < topLevelItemCount(); ++i) topLevelItem(i)->setExpanded(true);
    if (topLevelItemCount() > 0) setCurrentItem(topLevelItem(0));
}

// The match is exact, padding blanks included; null when no item has the key.
QTreeWidgetItem* MenuTree::findKey(const QString& clave) const {
    for (QTreeWidgetItemIterator it(const_cast<MenuTree*>(this)); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == clave) return *it;
    return nullptr;
}

void MenuTree::activate(QTreeWidgetItem* item) {
    if (!item) return;
    if (item->data(0, ScreenRole).toString().trimmed().isEmpty()) {
        item->setExpanded(!item->isExpanded());
        return;
    }
    emit optionChosen(item->data(0, RowRole).toInt());
}
