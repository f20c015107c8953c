/*
 * Writes a control's tip into a label through an event filter that is the control's child, and so
 * is deleted with it.
 */
#include "TipFilter.h"

#include "services/Helpers.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace {

class TipFilter : public QObject {
public:
    TipFilter(QWidget* control, QLabel* label, const QString& key)
        : QObject(control), m_label(label), m_key(key) {}

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Enter && m_label) m_label->setText(fun_contip(m_key));
        // False lets the event go on to the control.
        return false;
    }

private:
    // Turns null if the label is destroyed before the control.
    QPointer<QLabel> m_label;
    QString m_key;
};

}  // namespace

void installTip(QWidget* control, QLabel* tipLabel, const QString& key) {
    if (!control || !tipLabel) return;
    control->setMouseTracking(true);
    control->installEventFilter(new TipFilter(control, tipLabel, key));
}
