#pragma once
// The frame of a two-list choice: two lists side by side, each under its label, with the
// four move buttons stacked between them (one across, all across, one back, all back),
// no button a default one. The two-list picker and the two-list maintenance screen both
// build on it and add their own moves and order.
#include <QAbstractItemView>
#include <QString>

#include <array>

class QGridLayout;
class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;

struct TwoListFrame {
    // Object names and captions of the parts.
    struct Names {
        QString leftLabel, rightLabel;
        QString left, right;
        std::array<QString, 4> buttons;   // object names: add one, add all, remove one, remove all
        std::array<QString, 4> captions;  // their captions, in the same order
    };

    // Makes the parts on `parent` and lays them in `grid`: the labels in row 0, the lists
    // in row 1 (columns 0 and 2), the buttons in column 1. Lists of two columns, without
    // root decoration, their last column stretched.
    static TwoListFrame make(QWidget* parent, QGridLayout* grid, const Names& names,
                             QAbstractItemView::SelectionMode selection);

    QLabel* leftLabel = nullptr;
    QLabel* rightLabel = nullptr;
    QTreeWidget* left = nullptr;
    QTreeWidget* right = nullptr;
    QPushButton* addOne = nullptr;
    QPushButton* addAll = nullptr;
    QPushButton* removeOne = nullptr;
    QPushButton* removeAll = nullptr;

    std::array<QPushButton*, 4> buttons() const { return {addOne, addAll, removeOne, removeAll}; }
};
