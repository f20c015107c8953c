#pragma once
// What every screen of the system is, whatever its widget: the behaviour shared by
// frmsimplenor (QWidget) and frmformsimple (QDialog).
//
// Start-up, in this order; any step that answers false refuses the screen, which has
// shown its message by then:
//   1. the class's own: the caption from vpbc_detaaplica (unless the screen keeps its
//      own), the arguments and the caller;
//   2. the screen's load();
//   3. the class's set-up: every maintenance group on the form starts (its first row is
//      then in the cursor named like its table);
//   4. the screen's init();
//   5. a main form of a form group then starts the group's other forms.
// Clean-up when the screen closes (or its form group is released): the screen's unload(),
// its cursors closed (the whole private set, or the cursors it declared in a shared set),
// the public variables it declared released, its caller enabled again and the value
// handed back to whoever asked for it with onClosed().
#include "db/DataSession.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class FormGroup;
class QTabWidget;
class QWidget;

class ScreenForm {
public:
    virtual ~ScreenForm();

    // The widget of the form (the frmsimplenor or frmformsimple itself).
    virtual QWidget* widget() = 0;

    // Runs the start-up; false when the screen refused to open.
    bool start(const QStringList& args = {});
    bool isStarted() const { return m_started; }

    // Arguments given by the opener, and the screen that opened it.
    const QStringList& arguments() const { return m_args; }
    QWidget* caller() const { return m_caller; }
    void setCaller(QWidget* caller) { m_caller = caller; }
    // Disables the caller until this screen closes (ScreenHost does it for a caller).
    void holdCaller();

    // The value handed back when the screen closes: true when the screen sets none.
    void setReturnValue(const QVariant& v) { m_returnValue = v; }
    QVariant returnValue() const { return m_returnValue.isValid() ? m_returnValue : QVariant(true); }
    // Called once when the screen is cleaned up, with the value handed back.
    void onClosed(std::function<void(const QVariant&)> f) { m_onClosed.push_back(std::move(f)); }

    // The set of cursors: private by default; the shared one (DataSession::shared()) or a
    // form group's when chosen before start().
    DataSession& session();
    void useSharedSession();
    void useSession(DataSession* borrowed);
    bool hasPrivateSession() const { return !m_borrowed; }
    // A cursor this screen opens in a set it does not own: closed when the screen closes.
    void declareCursor(const QString& name);
    // A public variable (PublicVariables) this screen declares: released when it closes.
    void declarePublic(const QString& name, const QVariant& initial = {});

    // The screen's authorship, also readable as the Qt properties of the same names.
    void setAuthorship(const QString& codigo_programador, const QString& fecha_desarrollo,
                       const QString& codigo_modifica = {}, const QString& fecha_modifica = {});

    // A screen that shows its own caption instead of the option's.
    void setKeepsOwnCaption(bool keep) { m_keepCaption = keep; }

    // Whether the screen's window stays above the other windows; a shown window stays
    // shown when this changes.
    void setStaysOnTop(bool onTop);
    bool staysOnTop();

    // Focus and the active page, driven by the screen; a focus asked for before the
    // screen is shown is given when it shows.
    void setFocusTo(QWidget* control);
    static void setActivePage(QTabWidget* pages, int index);

    // The form group this form belongs to, if any (set by FormGroup).
    FormGroup* formGroup() const { return m_group; }

    // Runs the clean-up now (idempotent). Called on close; by FormGroup::release for its
    // members.
    void cleanup();

    // The audit values of a screen opened from the menu (ScreenHost does it): its name
    // (vpbcnomfor), its option and caption, and the record values vpbcvaloan and
    // vpbcvaloac it sets. They are the global ones while its window is the active one,
    // so each audit line names the screen and the record that made it, whichever screen
    // was opened last; a new screen starts with no record values, and a screen that
    // closes takes its values with it.
    void trackAudit(const QString& name);
    void auditNameChosen();   // after the start-up: the screen may have named itself
    // Keeps the global record values as this screen's while it is the current one (on
    // leaving its window, and before another screen opens).
    void keepAuditValues();

protected:
    // The screen's own start-up and clean-up.
    virtual bool load() { return true; }
    virtual bool init() { return true; }
    virtual void unload() {}

    // For the widget classes: whether closing releases the form (members of a form group
    // are released with the group, not when a pop-up closes), and the pending focus.
    bool closeReleases() const;
    void applyPendingFocus();
    // The window became active or inactive (from the widget classes' event()).
    void windowActivated();
    void windowDeactivated() { keepAuditValues(); }

private:
    friend class FormGroup;
    bool startGroups();
    void releaseResources();

    QStringList m_args;
    QPointer<QWidget> m_caller;
    bool m_callerHeld = false;
    QVariant m_returnValue;
    std::vector<std::function<void(const QVariant&)>> m_onClosed;
    std::unique_ptr<DataSession> m_own;
    DataSession* m_borrowed = nullptr;
    QStringList m_declaredCursors;
    QStringList m_declaredPublics;
    QPointer<QWidget> m_pendingFocus;
    FormGroup* m_group = nullptr;
    bool m_keepCaption = false;
    bool m_started = false;
    bool m_cleanedUp = false;
    struct AuditContext {
        bool tracked = false;
        QString name, option, caption, valoan, valoac;
    } m_audit;
    bool isCurrentForAudit() const;
};
