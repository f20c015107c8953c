/*
 * Links a button to a path box through a file chooser. Each click reads the templates folder
 * again, so a changed setting takes effect without reopening the screen.
 */
#include "TemplatePicker.h"

#include "services/Dialogs.h"
#include "services/Runners.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>

namespace templates {

QString folder() {
    return fun_traevalor(QStringLiteral("gecompania"), {}, QStringLiteral("crutaplges")).toString().trimmed();
}

QString pick(const QString& folder) {
    const QString label = QStringLiteral("Ruta del Documento:");
    return Dialogs::current().openFileLabelled(label, folder, QStringLiteral("Plantillas (*.dot *.DOT)"), {label, {}});
}

void attach(QPushButton* button, QLineEdit* box) {
    button->setToolTip(QStringLiteral("Busca plantillas"));
    // The box may be destroyed while the chooser is open; the guarded pointer then turns null and
    // the result is dropped.
    QPointer<QLineEdit> target = box;
    QObject::connect(button, &QPushButton::clicked, button, [target] {
        const QString chosen = pick(folder());
        if (target) target->setText(chosen);
    });
}

}  // namespace templates
