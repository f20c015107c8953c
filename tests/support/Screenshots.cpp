/*
 * Grabs the widget as a PNG through QSaveFile, so an existing picture is replaced only by
 * commit(); a failed ASSERT ends this function, not its caller.
 */
#include "Screenshots.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSaveFile>
#include <QWidget>

void saveScreenshot(QWidget* screen, const QString& name) {
    QString dir = qEnvironmentVariable("VELNOR_SCREENS_DIR");
    if (dir.isEmpty()) dir = QDir::current().filePath(QStringLiteral("screens"));
    ASSERT_TRUE(QDir().mkpath(dir)) << dir.toStdString();
    QSaveFile file(QDir(dir).filePath(name + QStringLiteral(".png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(screen->grab().save(&file, "PNG"));
    ASSERT_TRUE(file.commit());
}
