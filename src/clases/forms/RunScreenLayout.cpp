#include "RunScreenLayout.h"

#include "clases/controls/cmdsalirforma.h"
#include "clases/forms/FieldPanel.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace run_screen {

Bottom addBottom(QWidget* screen, QBoxLayout* layout, QAbstractButton* run, const BottomSpec& spec) {
    Bottom made;
    if (!spec.statusName.isEmpty()) {
        made.status = new QLabel(screen);
        made.status->setObjectName(spec.statusName);
        if (!spec.statusInRow) layout->addWidget(made.status);
    }
    made.exit = new cmdsalirforma(screen);
    made.exit->setObjectName(spec.exitName);
    auto* row = new QHBoxLayout;
    if (spec.note)
        row->addWidget(spec.note, 1);
    else
        row->addStretch(1);
    if (made.status && spec.statusInRow) row->addWidget(made.status);
    row->addWidget(run);
    row->addWidget(made.exit);
    layout->addLayout(row);
    QWidget::setTabOrder(run, made.exit);
    return made;
}

QPushButton* layOut(QWidget* screen, QWidget* top, const FieldPanel& panel, QAbstractButton* run) {
    auto* layout = new QVBoxLayout(screen);
    layout->addWidget(top);
    layout->addStretch(1);
    QPushButton* exit = addBottom(screen, layout, run).exit;
    panel.chainTabOrder(run);
    QWidget::setTabOrder(run, exit);
    return exit;
}

}  // namespace run_screen
