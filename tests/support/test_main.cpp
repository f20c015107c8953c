// Test entry point: a QApplication exists for the widget tests (offscreen), a
// QCoreApplication would not do for screens; passwords are hashed cheaply.
#include <gtest/gtest.h>

#include "core/Dates.h"
#include "services/RecordColumns.h"

#include <QApplication>

int main(int argc, char** argv) {
    dates::pinLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Passwords hashed at libsodium's minimum cost: the suite hashes many of them.
    qputenv("VELNOR_PASSWORD_COST", "minimal");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A record read whose source holds one of the record's names twice, without the read
    // saying that it means the first, fails the test that made it.
    records::setRepeatedNameHandler([](const QString& name, const QStringList& source) {
        ADD_FAILURE() << "a record read holds " << name.toStdString()
                      << " twice without saying which column it takes: " << source.join(QStringLiteral(", ")).toStdString();
    });
    return RUN_ALL_TESTS();
}
