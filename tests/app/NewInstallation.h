#pragma once
// A new installation as its first run leaves it, for the tests that walk the menu: every
// area's screens registered, the administrator created with the options and the rows a
// first run writes, and signed in.
#include "app/AllScreens.h"
#include "app/FirstRun.h"
#include "app/Session.h"
#include "clases/ScreenRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

// Lets queued work of the screens run for `ms` milliseconds, as the application's event loop
// would.
inline void runEvents(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

inline void signInToNewInstallation(Connection& c) {
    registerAllScreens(ScreenRegistry::instance());
    QString error;
    ASSERT_TRUE(FirstRun::createAdministrator(c, ScreenRegistry::instance(), QStringLiteral("Clave-Segura-1"), &error))
        << error.toStdString();
    ASSERT_TRUE(Session::start(c, QStringLiteral("ADMIN"), QStringLiteral("Administrador"), &error))
        << error.toStdString();
}
