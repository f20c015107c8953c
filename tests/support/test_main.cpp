// Test entry point: a QApplication exists for the widget tests (offscreen), a
// QCoreApplication would not do for screens; passwords are hashed cheaply.
#include <gtest/gtest.h>

#include "core/Dates.h"

#include <QApplication>

int main(int argc, char** argv) {
    dates::pinLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Passwords hashed at libsodium's minimum cost: the suite hashes many of them.
    qputenv("VELNOR_PASSWORD_COST", "minimal");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
