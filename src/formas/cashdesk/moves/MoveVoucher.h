#pragma once
// The voucher of a move (layout caretrasla), printed after its commit and again on
// request: the header as the layout's variables (number, kind, desks, currency, status,
// user, entry, cash, documents and total) and the documents it carries as its rows. The
// report engine asks where it goes (preview, PDF file or printer); nothing printed ever
// undoes the move.
#include <QString>

class Connection;
class QWidget;

namespace cashdesk::moves {

// False when the move could not be read (shown) or the report was not made.
bool printMoveVoucher(Connection& c, qint64 move, const QString& screen, QWidget* parent);

}  // namespace cashdesk::moves
