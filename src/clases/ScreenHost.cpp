/*
 * Turns a screen name into a shown window: open() finds it in ScreenRegistry, builds the widget
 * with its factory, lets a ScreenForm start itself, then records it in m_open. The other methods
 * read that list, whose guarded pointers go null when a widget is destroyed. Dead entries are
 * skipped until a later open() or closeAll() prunes them.
 */
#include "ScreenHost.h"

#include "ScreenRegistry.h"
#include "forms/ScreenForm.h"
#include "services/GlobalState.h"
#include "services/Dialogs.h"

#include <QWidget>

ScreenHost& ScreenHost::instance() {
    static ScreenHost h;
    return h;
}

bool ScreenHost::isOpen(const QString& name) const {
    // WA_DeleteOnClose defers the deletion to the event loop, so a screen just closed still counts
    // as open until its widget is destroyed.
    for (const Entry& e : m_open)
        if (e.widget && e.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QWidget* ScreenHost::open(const QString& name, const QStringList& args, QWidget* caller) {
    const ScreenInfo* info = ScreenRegistry::instance().find(name.trimmed());
    if (!info || !info->factory) return nullptr;
    QWidget* w = info->factory(args);
    if (!w) return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    ScreenForm* form = dynamic_cast<ScreenForm*>(w);
    if (form) {
        form->setCaller(caller);
        // A screen that refuses leaves the record values of the screen that was current.
        const QString valoan = globals().vpbcvaloan, valoac = globals().vpbcvaloac;
        // The audit gets the name up to its first blank: "abc 2" gives "abc".
        form->trackAudit(info->name.section(u' ', 0, 0));
        if (!form->start(args)) {  // it has shown why
            delete w;
            GlobalState& g = globalsForUpdate();
            g.vpbcvaloan = valoan;
            g.vpbcvaloac = valoac;
            return nullptr;
        }
        form->auditNameChosen();
    }
    m_open.removeIf([](const Entry& e) { return e.widget.isNull(); });
    // Recorded after start() has succeeded, so a screen that refuses never enters the list.
    m_open.append({info->name, w});
    if (caller) {
        if (form) {
            form->holdCaller();
        } else {
            // The caller may be destroyed before the screen; the guarded pointer then reads null
            // and nothing is re-enabled.
            QPointer<QWidget> c = caller;
            caller->setEnabled(false);
            QObject::connect(w, &QObject::destroyed, caller, [c] {
                if (!c) return;
                c->setEnabled(true);
                c->activateWindow();
            });
        }
    }
    w->show();
    return w;
}

QString ScreenHost::unavailableMessage(const QString& caption) {
    return QStringLiteral("La pantalla \"%1\" no está disponible en esta versión.").arg(caption.trimmed());
}

QWidget* ScreenHost::openOrSay(const QString& name, const QString& caption, const QStringList& args, QWidget* caller) {
    if (!ScreenRegistry::instance().find(name.trimmed())) {
        Dialogs::current().message(unavailableMessage(caption), QStringLiteral("Mensaje del sistema"),
                                   Dialogs::Icon::Information);
        return nullptr;
    }
    return open(name, args, caller);
}

QList<QWidget*> ScreenHost::openScreens() const {
    QList<QWidget*> out;
    for (const Entry& e : m_open)
        if (e.widget) out << e.widget.data();
    return out;
}

void ScreenHost::closeAll() {
    const auto screens = openScreens();
    // Keeping the earlier value lets a nested closeAll() leave the flag set for the outer one.
    const bool before = m_closingAll;
    m_closingAll = true;
    for (QWidget* w : screens) w->close();
    m_closingAll = before;
    m_open.removeIf([](const Entry& e) { return e.widget.isNull(); });
}
