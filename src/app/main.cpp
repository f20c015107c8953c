// velnor [--db PATH|postgresql://...]
// Opens the database (the embedded default in the user's data folder when none is
// named), signs the user in and shows the main window with the user's menu tree.
#include "AllScreens.h"
#include "MainWindow.h"
#include "OptionLauncher.h"
#include "QtCredentialsPrompt.h"
#include "Startup.h"
#include "clases/QtDialogs.h"
#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "core/Dates.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    dates::pinLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velnor"));
    QApplication::setApplicationName(QStringLiteral("velnor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velnor Plenar"));
    // Only leaving through the exit confirmation ends the program, not the last box of
    // the sign-in closing.
    QApplication::setQuitOnLastWindowClosed(false);

    // Qt's own texts (the standard buttons of message boxes) in Spanish, when the Qt
    // translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    QtDialogs dialogs;
    Dialogs::install(&dialogs);

    ScreenRegistry& registry = ScreenRegistry::instance();
    registerAllScreens(registry);

    QtCredentialsPrompt prompt;
    Startup startup(prompt, registry);
    std::unique_ptr<Connection> connection = startup.run(QApplication::arguments());
    if (!connection) return 1;

    int rc = 0;
    {
        OptionLauncher launcher(ScreenHost::instance());
        MainWindow window(launcher);
        QObject::connect(&window, &MainWindow::left, &app, &QApplication::quit, Qt::QueuedConnection);
        window.show();
        rc = app.exec();
        ScreenHost::instance().closeAll();
    }
    globalsForUpdate().vpbn_conexionqx = nullptr;
    Dialogs::install(nullptr);
    return rc;
}
