/*
 * Runs the spooler program as a child process and blocks until it ends, turning a bad queue name,
 * a failed start, a timeout or a non-zero exit into a message for the user.
 */
#include "Spooler.h"

#include <QProcess>
#include <QRegularExpression>

namespace spooler {

namespace {

QString& program() {
    static QString name = QStringLiteral("lp");
    return name;
}

}  // namespace

bool isValidQueueName(const QString& name) {
    // The whole name has to match: "Laser-2" passes, while "", "Caja 1" and "-o" do not. A leading
    // '-' would be read by the program as an option.
    static const QRegularExpression valid(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.][A-Za-z0-9_.-]*")));
    return valid.match(name).hasMatch();
}

void setProgram(const QString& name) { program() = name.isEmpty() ? QStringLiteral("lp") : name; }

bool submit(const QString& queue, const QStringList& options, const QString& file, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!isValidQueueName(queue)) return fail(QStringLiteral("El nombre de la impresora \"%1\" no es válido").arg(queue));
    QProcess spooler;
    // Brings the program's error output into readAll(), which supplies the reason in the last
    // message below.
    spooler.setProcessChannelMode(QProcess::MergedChannels);
    spooler.start(program(), QStringList{QStringLiteral("-d"), queue} + options + QStringList{file});
    if (!spooler.waitForStarted(10000))
        return fail(QStringLiteral("No se pudo ejecutar %1: %2").arg(program(), spooler.errorString()));
    if (!spooler.waitForFinished(60000)) {
        // The second wait lets the killed process end before the QProcess object is destroyed.
        spooler.kill();
        spooler.waitForFinished(5000);
        return fail(QStringLiteral("La impresora \"%1\" no respondió").arg(queue));
    }
    if (spooler.exitStatus() != QProcess::NormalExit || spooler.exitCode() != 0)
        return fail(QStringLiteral("No se pudo imprimir en \"%1\": %2")
                        .arg(queue, QString::fromLocal8Bit(spooler.readAll()).trimmed()));
    return true;
}

}  // namespace spooler
