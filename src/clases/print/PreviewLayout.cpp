/*
 * Loads a layout, checks it against the rows and previews it, with the calling screen hidden by a
 * scope guard. The guard is created before the first step that can fail, so every return shows the
 * screen again, and a failure's message appears while the screen is still hidden.
 */
#include "PreviewLayout.h"

#include "ReportDestination.h"

#include "reports/LayoutStore.h"
#include "reports/ReportEngine.h"

#include "services/Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace {

// Hides a screen for its lifetime and shows it again at the end, if it was visible.
class HiddenWhileAlive {
public:
    // A null widget counts as not visible, so neither the hide nor the later show touches it.
    explicit HiddenWhileAlive(QWidget* w) : m_widget(w), m_wasVisible(w && w->isVisible()) {
        if (m_wasVisible) m_widget->hide();
    }
    ~HiddenWhileAlive() {
        // The QPointer turns null if the screen is destroyed in the meantime, and then nothing is
        // shown.
        if (m_wasVisible && m_widget) m_widget->show();
    }
    HiddenWhileAlive(const HiddenWhileAlive&) = delete;
    HiddenWhileAlive& operator=(const HiddenWhileAlive&) = delete;

private:
    QPointer<QWidget> m_widget;
    bool m_wasVisible;
};

}  // namespace

bool previewLayout(const QString& layoutName, const Cursor& cursor, const ReportVariables& variables,
                   QWidget* callingScreen) {
    HiddenWhileAlive hidden(callingScreen);
    auto fail = [](const QString& why) {
        Dialogs::current().message(why, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    };
    QString why;
    auto layout = LayoutStore::load(layoutName, &why);
    if (!layout) return fail(why);
    why = ReportEngine::check(*layout, cursor);
    if (!why.isEmpty()) return fail(why);
    if (!ReportDestination::current().preview({*layout, cursor, variables}, nullptr, &why)) return fail(why);
    return true;
}
