#pragma once
// What the bank report screens check and choose alike: client 0015's permitted dates of
// the signed-in user, and the default bank's account chosen in an account list.
#include <QDate>
#include <QString>

class AccountScope;
class Connection;
class Cursor;
class QVBoxLayout;
class QWidget;
class cmbingrsql;

namespace bankreport {

// Client 0015 only: false, with the message shown, when the user's dates are limited and
// the range lies outside them (or the limits could not be read). `joint` stands between
// the two permitted dates, as the report words it.
bool datesPermitted(Connection& c, const QDate& from, const QDate& to, const QString& joint);

// Reads the default bank's account into *account (a blank when there is none) and chooses
// it in `list`, or no account when the list does not hold it. A failed read is logged for
// `screen` and told ("Error al seleccionar la cuenta bancaria determinada"); the list then
// keeps its choice.
bool chooseDefaultAccount(Connection& c, cmbingrsql* list, const QString& screen, QString* account);

// The accounts the signed-in user may see into *scope; a failed read is logged for
// `screen` and answers false (the screen stays closed).
bool loadUserScope(Connection& c, const QString& screen, AccountScope* scope);

// A report screen's accounts, read (`readOk`) into `accounts`: false, with the message
// shown, when the read failed (logged for `screen`) or found no account the user may see
// (the screen stays closed).
bool accountsReady(Connection& c, const QString& screen, bool readOk, const Cursor& accounts);

// A report screen's foot: room above, then the print and exit buttons on the right.
void addButtons(QVBoxLayout* layout, QWidget* print, QWidget* exit);

}  // namespace bankreport
