/*
 * Carries a screen from start-up to clean-up and swaps its audit values in and out of the global
 * state as windows change. start() ends in cleanup() when a step refuses; cleanup() calls unload()
 * and then releaseResources(), which the destructor reaches directly when no clean-up ran.
 * m_cleanedUp keeps the resources from being released twice, and g_auditCurrent, shared by the
 * screens, points to the one whose values are the global ones.
 */
#include "ScreenForm.h"

#include "FormGroup.h"
#include "PublicVariables.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/MaintenanceGroup.h"
#include "services/GlobalState.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <vector>

namespace {
// The screen whose record values are the global ones.
ScreenForm* g_auditCurrent = nullptr;
}  // namespace

ScreenForm::~ScreenForm() {
    // Another screen's trackAudit() or windowActivated() would otherwise call keepAuditValues() on
    // a destroyed object.
    if (g_auditCurrent == this) g_auditCurrent = nullptr;
    if (m_group) m_group->formDestroyed(this);
    // A form destroyed without closing: its resources go; its unload() cannot run from
    // here (the screen's part is already destroyed).
    if (!m_cleanedUp) releaseResources();
}

bool ScreenForm::start(const QStringList& args) {
    if (m_started) return true;
    QWidget* w = widget();
    m_args = args;
    if (!m_keepCaption && !globals().vpbc_detaaplica.isEmpty()) w->setWindowTitle(globals().vpbc_detaaplica);

    // && stops at the first refusal, so init() runs only with load() done and the groups started.
    bool ok = load() && startGroups() && init();
    // Members start only after the main form's own init(); a false from them refuses the main form
    // too.
    if (ok && m_group && m_group->mainForm() == w) ok = m_group->startMembers(args);
    if (!ok) {
        cleanup();
        return false;
    }
    m_started = true;
    return true;
}

// Groups already started, by load() for instance, are skipped; the first failure leaves the rest
// unstarted.
bool ScreenForm::startGroups() {
    const auto groups = widget()->findChildren<MaintenanceGroup*>();
    for (MaintenanceGroup* g : groups)
        if (!g->isStarted() && !g->start()) return false;
    return true;
}

void ScreenForm::holdCaller() {
    if (!m_caller || m_callerHeld) return;
    m_caller->setEnabled(false);
    // Records that this screen did the disabling, so releaseResources() enables only a caller it
    // held itself.
    m_callerHeld = true;
}

DataSession& ScreenForm::session() {
    if (m_borrowed) return *m_borrowed;
    if (!m_own) m_own = std::make_unique<DataSession>();
    return *m_own;
}

void ScreenForm::useSharedSession() { useSession(&DataSession::shared()); }

// Cursors taken from the private set are closed here, so the choice belongs before any are opened.
// Passing null goes back to a private set, made at the next session().
void ScreenForm::useSession(DataSession* borrowed) {
    if (m_own) m_own->closeAll();
    m_own.reset();
    m_borrowed = borrowed;
}

void ScreenForm::declareCursor(const QString& name) {
    if (!m_declaredCursors.contains(name, Qt::CaseInsensitive)) m_declaredCursors << name;
}

void ScreenForm::declarePublic(const QString& name, const QVariant& initial) {
    PublicVariables::declare(name, initial);
    if (!m_declaredPublics.contains(name, Qt::CaseInsensitive)) m_declaredPublics << name;
}

void ScreenForm::setAuthorship(const QString& codigo_programador, const QString& fecha_desarrollo,
                               const QString& codigo_modifica, const QString& fecha_modifica) {
    QWidget* w = widget();
    w->setProperty("codigo_programador", codigo_programador);
    w->setProperty("fecha_desarrollo", fecha_desarrollo);
    w->setProperty("codigo_modifica", codigo_modifica);
    w->setProperty("fecha_modifica", fecha_modifica);
}

void ScreenForm::setStaysOnTop(bool onTop) {
    QWidget* w = widget();
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    // Read before the flag changes: afterwards the window is hidden and the answer would be false.
    const bool shown = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);   // hides a shown window
    if (shown) w->show();
}

bool ScreenForm::staysOnTop() { return widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

namespace {

// Brings the pages holding `control` to the front, in every page frame around it, and
// scrolls it into sight, so the focus never lands on a box the user cannot see (a save
// refusal naming a box of another page).
void bringToFront(QWidget* control) {
    if (!control) return;
    // Outer frames first: a page inside a page shows only once its own page does.
    std::vector<std::pair<QStackedWidget*, QWidget*>> pages;
    std::vector<QScrollArea*> scrolls;
    // Climbs as far as the control's window; `child` is the widget through which each stack was
    // reached, hence the page to show in it.
    for (QWidget* child = control, *p = control->parentWidget(); p && !child->isWindow();
         child = p, p = p->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(p)) pages.emplace_back(stack, child);
        // The scroll area's widget sits in its viewport.
        if (auto* area = qobject_cast<QScrollArea*>(p ? p->parentWidget() : nullptr); area && area->viewport() == p)
            scrolls.push_back(area);
    }
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        if (it->first->indexOf(it->second) < 0) continue;
        // A tab frame's pages move with its tabs.
        if (auto* tabs = qobject_cast<QTabWidget*>(it->first->parentWidget()); tabs && tabs->indexOf(it->second) >= 0)
            tabs->setCurrentWidget(it->second);
        else
            it->first->setCurrentWidget(it->second);
    }
    for (QScrollArea* area : scrolls) area->ensureWidgetVisible(control);
}

}  // namespace

// On a hidden screen the control is also remembered for applyPendingFocus(); a later call replaces
// it, so the last request wins.
void ScreenForm::setFocusTo(QWidget* control) {
    if (!control) return;
    bringToFront(control);
    control->setFocus(Qt::OtherFocusReason);
    if (!widget()->isVisible()) m_pendingFocus = control;
}

// An index out of range leaves the page as it is: with three pages only 0 to 2 have an effect.
void ScreenForm::setActivePage(QTabWidget* pages, int index) {
    if (pages && index >= 0 && index < pages->count()) pages->setCurrentIndex(index);
}

void ScreenForm::applyPendingFocus() {
    if (m_pendingFocus) m_pendingFocus->setFocus(Qt::OtherFocusReason);
    m_pendingFocus = nullptr;
}

// False only for a group member that is not the main form. The const_cast is there because
// widget() is not const.
bool ScreenForm::closeReleases() const {
    return !(m_group && m_group->mainForm() != const_cast<ScreenForm*>(this)->widget());
}

void ScreenForm::trackAudit(const QString& name) {
    // The previous screen's record values are saved before the clearing below, or it would find
    // them empty when its window becomes active again.
    if (g_auditCurrent && g_auditCurrent != this) g_auditCurrent->keepAuditValues();
    GlobalState& g = globalsForUpdate();
    m_audit.tracked = true;
    m_audit.name = name;
    m_audit.option = g.vpbc_codiopcion;
    m_audit.caption = g.vpbc_detaaplica;
    g.vpbcnomfor = name;
    g.vpbcvaloan.clear();
    g.vpbcvaloac.clear();
    g_auditCurrent = this;
}

void ScreenForm::auditNameChosen() {
    if (m_audit.tracked && !globals().vpbcnomfor.isEmpty()) m_audit.name = globals().vpbcnomfor;
}

bool ScreenForm::isCurrentForAudit() const { return m_audit.tracked && g_auditCurrent == this; }

void ScreenForm::windowActivated() {
    // The current screen is skipped because its saved record values may be older than the global
    // ones, which would then be overwritten.
    if (!m_audit.tracked || m_cleanedUp || isCurrentForAudit()) return;
    if (g_auditCurrent) g_auditCurrent->keepAuditValues();
    GlobalState& g = globalsForUpdate();
    g.vpbcnomfor = m_audit.name;
    g.vpbc_codiopcion = m_audit.option;
    g.vpbc_detaaplica = m_audit.caption;
    g.vpbcvaloan = m_audit.valoan;
    g.vpbcvaloac = m_audit.valoac;
    g_auditCurrent = this;
}

void ScreenForm::keepAuditValues() {
    // Without this check a screen in the background would store another screen's record values as
    // its own.
    if (!isCurrentForAudit()) return;
    m_audit.valoan = globals().vpbcvaloan;
    m_audit.valoac = globals().vpbcvaloac;
}

void ScreenForm::cleanup() {
    if (m_cleanedUp) return;
    // Set before any work, so a cleanup() called again from unload() or a callback returns at
    // once.
    m_cleanedUp = true;
    if (isCurrentForAudit()) {
        GlobalState& g = globalsForUpdate();
        g.vpbcvaloan.clear();
        g.vpbcvaloac.clear();
        g_auditCurrent = nullptr;
    }
    unload();
    // The grids let go of their cursors before these close: a cell editor still open
    // would otherwise commit into a closed cursor when the hidden window loses focus.
    for (CursorGrid* g : widget()->findChildren<CursorGrid*>()) g->setSource(nullptr);
    // Members are released while the main form's own cursors are still open.
    if (m_group && m_group->mainForm() == widget()) m_group->releaseMembers();
    releaseResources();
}

void ScreenForm::releaseResources() {
    m_cleanedUp = true;
    if (m_own) m_own->closeAll();
    else if (m_borrowed)
        for (const QString& c : m_declaredCursors) m_borrowed->close(c);
    m_declaredCursors.clear();
    for (const QString& p : m_declaredPublics) PublicVariables::release(p);
    m_declaredPublics.clear();
    // m_caller is a QPointer, so a caller destroyed meanwhile reads as null and is left alone.
    if (m_callerHeld && m_caller) {
        m_caller->setEnabled(true);
        m_caller->activateWindow();
    }
    m_callerHeld = false;
    const QVariant value = returnValue();
    // The list is moved out before the calls: a callback that registers another one does not
    // disturb the loop, and none runs twice.
    auto callbacks = std::move(m_onClosed);
    m_onClosed.clear();
    for (auto& f : callbacks) f(value);
}
