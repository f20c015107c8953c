#include "FormGroup.h"

#include "Popup.h"
#include "ScreenForm.h"
#include "clases/grid/CursorTableModel.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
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

namespace {

// Lives on a member shown in place of the main form; shows the main form again once,
// when the member is hidden or destroyed.
class InPlaceWatch : public QObject {
public:
    InPlaceWatch(FormGroup* group, QWidget* member) : QObject(member), m_group(group), m_main(group->mainForm()) {
        member->installEventFilter(this);
    }
    ~InPlaceWatch() override { restore(); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) {
            restore();
            deleteLater();
        }
        return false;
    }

private:
    void restore() {
        if (m_done) return;
        m_done = true;
        // A member hidden because the group is being released leaves the main form closing.
        if (m_main && m_group && !m_group->isReleased()) {
            m_main->show();
            m_main->activateWindow();
        }
    }
    QPointer<FormGroup> m_group;
    QPointer<QWidget> m_main;
    bool m_done = false;
};

}  // namespace

void FormGroup::showMemberInPlace(QWidget* member) {
    if (!member || !m_main || member == m_main) return;
    const bool watched = [&] {
        for (QObject* o : member->children())
            if (dynamic_cast<InPlaceWatch*>(o)) return true;
        return false;
    }();
    if (!watched) new InPlaceWatch(this, member);
    member->show();
    member->raise();
    member->activateWindow();
    m_main->hide();
}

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
        // The member goes at the next turn of the event loop, the session's cursors now: its
        // tables let go of them first, so an event reaching it meanwhile (a paint, the focus
        // moving to the next window) reads no freed cursor.
        for (CursorTableModel* model : m->findChildren<CursorTableModel*>()) model->setSource(nullptr);
        m->deleteLater();
    }
    m_session.closeAll();
}
