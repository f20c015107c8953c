/*
 * Builds the widgets shared by the two-list screens and places them in a grid the caller supplies.
 * make() creates the labels, lists and buttons, lays them out and returns their pointers in a
 * plain struct. It connects no signals and sets no label texts or list headers, so those are left
 * to the caller.
 */
#include "TwoListFrame.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QTreeWidget* makeList(const QString& name, QWidget* parent, QAbstractItemView::SelectionMode selection) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName(name);
    l->setColumnCount(2);
    l->setRootIsDecorated(false);
    l->setSelectionMode(selection);
    l->header()->setStretchLastSection(true);
    return l;
}

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Every widget is a child of the parent, so the returned struct owns nothing and can be copied or
// dropped freely.
TwoListFrame TwoListFrame::make(QWidget* parent, QGridLayout* grid, const Names& names,
                                QAbstractItemView::SelectionMode selection) {
    TwoListFrame f;
    f.leftLabel = new QLabel(parent);
    f.leftLabel->setObjectName(names.leftLabel);
    f.rightLabel = new QLabel(parent);
    f.rightLabel->setObjectName(names.rightLabel);
    f.left = makeList(names.left, parent, selection);
    f.right = makeList(names.right, parent, selection);
    f.addOne = makeButton(names.buttons[0], names.captions[0], parent);
    f.addAll = makeButton(names.buttons[1], names.captions[1], parent);
    f.removeOne = makeButton(names.buttons[2], names.captions[2], parent);
    f.removeAll = makeButton(names.buttons[3], names.captions[3], parent);

    // The stretch above and below keeps the four buttons together at mid height, however tall the
    // lists grow.
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    // The stacking follows the order of buttons(), the same order as the names and captions above.
    for (QPushButton* b : f.buttons()) moves->addWidget(b);
    moves->addStretch();
    grid->addWidget(f.leftLabel, 0, 0);
    grid->addWidget(f.rightLabel, 0, 2);
    grid->addWidget(f.left, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(f.right, 1, 2);
    return f;
}
