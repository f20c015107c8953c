/*
 * Appends failed statements to a tab-separated text file. Both recordLast forms end in record,
 * which asks path() for the file on each call, so setPath takes effect from the next entry.
 */
#include "ErrorLog.h"

#include "GlobalState.h"
#include "db/Connection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

namespace errorlog {

namespace {

QString& chosenPath() {
    static QString p;
    return p;
}

// One line per failure: line breaks inside the texts become blanks.
QString flat(const QString& s) {
    QString t = s;
    // A line break inside a text would split one entry over several lines.
    t.replace(u'\n', u' ').replace(u'\r', u' ');
    return t;
}

}  // namespace

QString path() {
    if (!chosenPath().isEmpty()) return chosenPath();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("errores.log"));
}

void setPath(const QString& p) { chosenPath() = p; }

bool record(const QString& screen, const QString& statement, const QString& engineText) {
    const QString file = path();
    // Opening for append creates a missing file but not its folder; if this fails, the open below
    // reports it.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return false;
    QTextStream out(&f);
    out << QDateTime::currentDateTime().toString(Qt::ISODate) << '\t' << globals().vpbc_codusuario << '\t' << screen
        << '\t' << flat(engineText) << '\t' << flat(statement) << '\n';
    return out.status() == QTextStream::Ok;
}

bool recordLast(const QString& screen, const Connection& c) { return record(screen, c.lastStatement(), c.lastError()); }

bool recordLast(const QString& screen) {
    // db() would stop the program without a connection; here the answer is just false.
    const Connection* c = dbOrNull();
    return c ? recordLast(screen, *c) : false;
}

}  // namespace errorlog
