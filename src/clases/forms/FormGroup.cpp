#include "FormGroup.h"

#include "Popup.h"
#include "ScreenForm.h"

#include <QDialog>
#include <QWidget>

static ScreenForm* formOf(QWidget* w) { return dynamic_cast<ScreenForm*>(w); }

FormGroup::FormGroup(QWidget* mainForm) : QObject(mainForm), m_main(mainForm), m_mainForm(formOf(mainForm)) {
    if (m_mainForm) {
        m_mainForm->m_group = this;
        if (m_mainForm->hasPrivateSession()) m_mainForm->useSession(&m_session);
    }
}

// When the main form is destroyed this runs after its screen part is gone
// (formDestroyed has cleared m_mainForm); the widget is not touched here.
FormGroup::~FormGroup() {
    releaseMembers(false);
    if (m_mainForm) m_mainForm->m_group = nullptr;
}

void FormGroup::formDestroyed(ScreenForm* form) {
    if (form != m_mainForm) return;
    releaseMembers(false);
    m_mainForm = nullptr;
    m_main = nullptr;
}

void FormGroup::addMember(QWidget* form) {
    if (!form || form == m_main) return;
    form->setParent(nullptr);
    form->hide();
    if (ScreenForm* f = formOf(form)) {
        f->m_group = this;
        if (f->hasPrivateSession()) f->useSession(&m_session);
    }
    m_members.append(form);
}

QList<QWidget*> FormGroup::members() const {
    QList<QWidget*> out;
    for (const auto& m : m_members)
        if (m) out << m;
    return out;
}

bool FormGroup::startMembers(const QStringList& args) {
    for (const auto& m : m_members) {
        ScreenForm* f = formOf(m);
        if (f && !f->start(args)) return false;
    }
    return true;
}

void FormGroup::showMember(QWidget* member) { showPopup(m_main, member); }

int FormGroup::execMember(QDialog* member) { return execPopup(m_main, member); }

void FormGroup::releaseMembers(bool cleanUp) {
    if (m_released) return;
    m_released = true;
    const auto members = m_members;
    m_members.clear();
    for (const auto& m : members) {
        if (!m) continue;
        if (ScreenForm* f = formOf(m)) {
            if (cleanUp) f->cleanup();
            else f->releaseResources();
            f->m_group = nullptr;
        }
        m->hide();
        m->deleteLater();
    }
    m_session.closeAll();
}
