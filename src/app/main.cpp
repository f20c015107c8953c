// velnor [--db PATH|postgresql://...] [--add-user CODE "Name" | --set-password CODE]
// Opens the database (the embedded default in the user's data folder when none is
// named), signs the user in and shows the main window with the user's menu tree. With a
// user command it adds the user or sets the password, reading it from the terminal, and
// ends without a window.
#include "AllScreens.h"
#include "MainWindow.h"
#include "OptionLauncher.h"
#include "QtCredentialsPrompt.h"
#include "CommandLine.h"
#include "Startup.h"
#include "TerminalPassword.h"
#include "UserCommands.h"
#include "clases/QtDialogs.h"
#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "core/Dates.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <string_view>

namespace {

void nameTheApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Velnor"));
    QCoreApplication::setApplicationName(QStringLiteral("velnor"));
}

// A user command of the arguments, on the terminal: no window is opened.
int runUserCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    nameTheApplication();
    const CommandLine cl = CommandLine::parse(QCoreApplication::arguments());
    TerminalPassword entry;
    const usercommands::Outcome done = cl.ok() ? usercommands::run(cl, entry) : usercommands::Outcome{false, cl.error};
    std::fputs((done.message + u'\n').toLocal8Bit().constData(), done.ok ? stdout : stderr);
    return done.ok ? 0 : 1;
}

// Whether the arguments name a user command (the rest is checked by CommandLine).
bool userCommandIn(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--add-user" || std::string_view(argv[i]) == "--set-password") return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    dates::pinLocalTimeZone();
    if (userCommandIn(argc, argv)) return runUserCommand(argc, argv);
    QApplication app(argc, argv);
    nameTheApplication();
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
