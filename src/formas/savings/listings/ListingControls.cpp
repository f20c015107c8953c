/*
 * Builds option groups and date boxes ready to place on a form, and gives each date box an event
 * filter that steers the focus on leaving by keyboard.
 */
#include "ListingControls.h"

#include <QKeyEvent>
#include <QPointer>

namespace listingcontrols {

namespace {

// Leaving the date box by the keyboard (Tab, Enter) with a date in it goes to `next`;
// a click elsewhere goes where the user clicked.
class DateLeave : public QObject {
public:
    // The box is the filter's parent and deletes it, so the caller keeps no pointer to it.
    DateLeave(txtfechas* box, QWidget* next) : QObject(box), m_box(box), m_next(next) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // m_next becomes null if its widget is destroyed; the key then takes its usual course.
        if (watched != m_box || event->type() != QEvent::KeyPress || !m_next) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (!m_box->date().isValid()) return false;
        m_next->setFocus(Qt::TabFocusReason);
        // Consuming the key stops the box from handling it as well and moving the focus again.
        return true;
    }

private:
    txtfechas* m_box;
    QPointer<QWidget> m_next;
};

}  // namespace

optiongroupqx* options(QWidget* parent, const char* name, Qt::Orientation o, std::initializer_list<const char*> captions,
                       int at) {
    auto* g = new optiongroupqx(parent, o);
    g->setObjectName(QString::fromLatin1(name));
    // The options are added before the value is set, so the value has an option to select.
    for (const char* c : captions) g->addOption(QString::fromUtf8(c));
    g->setValue(at);
    return g;
}

txtfechas* dateBox(QWidget* parent, const char* name, const QDate& at, QWidget* next) {
    auto* box = new txtfechas(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setPromodifecha(true);
    box->setDate(at);
    new DateLeave(box, next);
    return box;
}

}  // namespace listingcontrols
