/*
 * Creates named frames and a maintenance group as children of the screen, arranges them in layouts
 * and links their tab order. Frames and group must exist before layOut, which takes them as
 * arguments. Nothing is kept between calls: Qt's parent ownership holds the widgets.
 */
#include "EmployerScreenLayout.h"

#include "clases/controls/shacuadro3.h"
#include "clases/maintenance/cmgmantenimie.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace employers {

shacuadro3* frame(QWidget* screen, const char* name) {
    auto* f = new shacuadro3(screen);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

cmgmantenimie* makeGroup(QWidget* screen, MaintenanceCallbacks* callbacks) {
    auto* group = new cmgmantenimie(screen);
    group->setObjectName(QStringLiteral("cmgmantenimie1"));
    group->setCallbacks(callbacks);
    return group;
}

// Installs a new layout on the screen; a Qt widget takes only one, so this runs once per screen.
QVBoxLayout* layOut(QWidget* screen, const QList<QWidget*>& left, int leftStretch, const QList<QWidget*>& right,
                    int rightStretch, cmgmantenimie* group) {
    auto column = [](const QList<QWidget*>& frames) {
        auto* c = new QVBoxLayout;
        c->setSpacing(12);
        for (QWidget* f : frames) c->addWidget(f);
        // The stretch takes the spare height, so a shorter column keeps its frames at the top.
        c->addStretch(1);
        return c;
    };
    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    columns->addLayout(column(left), leftStretch);
    columns->addLayout(column(right), rightStretch);
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addLayout(columns);
    layout->addWidget(group);
    return layout;
}

void chainTabOrder(const FieldForm& form, const QList<QWidget*>& between, const cmgmantenimie* group) {
    QList<QWidget*> after = between;
    // Counts through the button numbers, so First to Print must be consecutive values.
    for (int b = MaintenanceGroup::First; b <= MaintenanceGroup::Print; ++b) after << group->button(b);
    form.chainTabOrder(after);
}

}  // namespace employers
