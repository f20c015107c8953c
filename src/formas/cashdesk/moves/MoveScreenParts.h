#pragma once
// What the move screens share: the moving desk made from a screen's arguments and the
// signed-in user, the outcome shown once, and their buttons and lists.
#include "MoveTypes.h"

#include <QString>

class QPushButton;
class QTableView;
class QAbstractItemModel;
class QWidget;
class Connection;

namespace cashdesk::moves {

// The desk `code` as the screens move from it: the signed-in user, the working date and
// the installation; the name read when not given.
MoveDesk moveDesk(Connection& c, const QString& code, const QString& name, const QString& currency);
// The outcome's message with its icon; nothing for an empty one.
void showOutcome(const MoveOutcome& outcome);
// A refusal of the screens (exclamation, "Mensaje del sistema").
void refuse(const QString& text);

QPushButton* moveButton(QWidget* parent, const char* name, const QString& caption);
// A list of rows, one selected at a time; Tab leaves it, the arrows move in it.
QTableView* moveList(QWidget* parent, const char* name, QAbstractItemModel* model);

}  // namespace cashdesk::moves
