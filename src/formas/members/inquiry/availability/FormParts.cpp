/*
 * Builds the grid and exit button shared by the small inquiry forms, parented to the widget given,
 * which therefore deletes them.
 */
#include "FormParts.h"

#include "clases/grid/CursorGrid.h"

#include <QHeaderView>
#include <QPushButton>

namespace formparts {

CursorGrid* readOnlyGrid(QWidget* parent, const char* name) {
    auto* grid = new CursorGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    return grid;
}

QPushButton* exitButton(QWidget* form, std::function<void()> after) {
    auto* exit = new QPushButton(QStringLiteral("Salir"), form);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));
    exit->setToolTip(QStringLiteral("Salir"));
    // The callback is captured by value because it outlives this call; with the form as context,
    // the connection ends when the form is destroyed.
    QObject::connect(exit, &QPushButton::clicked, form, [form, after] {
        form->hide();
        if (after) after();
    });
    return exit;
}

}  // namespace formparts
