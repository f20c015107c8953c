/*
 * Picks the destination anew at each call to current(): the installed one first, whatever the
 * platform, else one of two static objects chosen by the platform's name.
 */
#include "ReportDestination.h"

#include "WidgetReportDestination.h"

#include <QGuiApplication>

namespace {

// A session without a display: nothing is asked, nothing is previewed or printed.
class HeadlessDestination final : public ReportDestination {
public:
    // Reads to the caller as a cancelled dialog, so Prints_Reportes::show() returns false without
    // a message.
    std::optional<Choice> choose(const QString&, QWidget*) override { return std::nullopt; }
    bool preview(const Job&, QWidget*, QString* error) override { return refuse(error); }
    bool print(const Job&, const QString&, int, QString* error) override { return refuse(error); }

private:
    static bool refuse(QString* error) {
        if (error) *error = QStringLiteral("Esta sesión no tiene pantalla para mostrar ni imprimir reportes");
        return false;
    }
};

ReportDestination* g_installed = nullptr;

bool hasDisplay() {
    const QString platform = QGuiApplication::platformName();
    // The name is empty while no QGuiApplication exists, which counts as no display.
    return !platform.isEmpty() && platform != QLatin1String("offscreen") &&
           platform != QLatin1String("minimal");
}

}  // namespace

ReportDestination& ReportDestination::current() {
    if (g_installed) return *g_installed;
    if (hasDisplay()) {
        static WidgetReportDestination widgets;
        return widgets;
    }
    static HeadlessDestination headless;
    return headless;
}

// Just the pointer is kept: the destination must stay alive until another one, or null, is
// installed.
void ReportDestination::install(ReportDestination* destination) { g_installed = destination; }
