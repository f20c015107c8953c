#pragma once
// The workstation's log of failed statements: where a screen keeps the statement that
// failed for support to read, instead of handing it to the user (the clipboard). One
// line per failure: the time, the user, the screen, the engine's text and the statement
// text (values are always bound, so no value of a row reaches the log).
//
// The log is the file errores.log in the application's data folder, unless a path is
// set (tests).
#include <QString>

class Connection;

namespace errorlog {

// Appends the failure; false when the file could not be written (nothing else happens).
bool record(const QString& screen, const QString& statement, const QString& engineText);
// The last statement of the connection and its error.
bool recordLast(const QString& screen, const Connection& c);
// The shared connection's last statement and error.
bool recordLast(const QString& screen);

QString path();
void setPath(const QString& path);   // empty: the default again

}  // namespace errorlog
