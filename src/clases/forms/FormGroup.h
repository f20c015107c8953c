#pragma once
// A screen of several forms opened and released together (a form set): one main form
// and member forms hidden until shown on demand. The forms share the group's private set
// of cursors unless a form chose the shared set before joining.
//
// The main form owns the group (`new FormGroup(this)` in its constructor) and the group
// owns the members, which are top-level windows of their own so that disabling the main
// form leaves a shown member usable. Starting the main form starts the members after it;
// a refusal of any refuses the whole screen. Closing the main form releases every member.
#include "db/DataSession.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QDialog;
class QWidget;
class ScreenForm;

class FormGroup : public QObject {
    Q_OBJECT
public:
    // `mainForm` must be a frmsimplenor or frmformsimple; it becomes the group's parent.
    explicit FormGroup(QWidget* mainForm);
    ~FormGroup() override;

    // Adds a member form (frmsimplenor or frmformsimple), hidden; the group owns it.
    void addMember(QWidget* form);
    QWidget* mainForm() const { return m_main; }
    QList<QWidget*> members() const;
    DataSession& session() { return m_session; }

    // A member shown on demand: the main form is disabled until the member is hidden,
    // closed, accepted, rejected or destroyed.
    void showMember(QWidget* member);
    int execMember(QDialog* member);
    // A member shown in place of the main form: the main form is hidden until the member
    // is hidden, closed or destroyed, and then shown again.
    void showMemberInPlace(QWidget* member);
    // True once the members were released (the main form closing).
    bool isReleased() const { return m_released; }

private:
    friend class ScreenForm;
    bool startMembers(const QStringList& args);
    // Releases the members: cleaned up (their unload() runs) when the main form closes;
    // only their resources when the main form is destroyed without closing.
    void releaseMembers(bool cleanUp = true);
    void formDestroyed(ScreenForm* form);

    QWidget* m_main;
    ScreenForm* m_mainForm;
    QList<QPointer<QWidget>> m_members;
    DataSession m_session;
    bool m_released = false;
};
