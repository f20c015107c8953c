/*
 * Supplies the small pieces the move screens are built from: the desk record they pass to the
 * moves, their messages, and buttons and lists set up alike. Only `moveDesk` touches the database,
 * and only to find a missing name.
 */
#include "MoveScreenParts.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace cashdesk::moves {

MoveDesk moveDesk(Connection& c, const QString& code, const QString& name, const QString& currency) {
    MoveDesk d;
    d.codcaja = code.trimmed();
    d.caja = name.trimmed();
    // The query runs only when the caller gave a blank name; a name that was passed in is taken as
    // it is.
    if (d.caja.isEmpty())
        d.caja = c.scalar(QStringLiteral("SELECT cdetalleca FROM cadefcajas WHERE ccodigocaj = ?"), {d.codcaja})
                     .toString()
                     .trimmed();
    d.currency = currency.trimmed();
    const GlobalState& g = globals();
    d.user = g.vpbc_codusuario;
    // The application's working date comes first and the computer's date is the fallback. This
    // date decides whether the desk counts as closed today and stamps the moves.
    d.today = g.vpbdfechahoy.isValid() ? g.vpbdfechahoy : QDate::currentDate();
    d.installation = Installation::current();
    return d;
}

void showOutcome(const MoveOutcome& outcome) {
    if (outcome.message.isEmpty()) return;
    Dialogs::current().message(outcome.message, outcome.title, outcome.icon);
}

void refuse(const QString& text) {
    Dialogs::current().message(text, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
}

QPushButton* moveButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog, Enter would otherwise press an auto-default button, and a move should run only
    // when its own button is pressed.
    b->setAutoDefault(false);
    return b;
}

QTableView* moveList(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* v = new QTableView(parent);
    v->setObjectName(QString::fromLatin1(name));
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this, Tab would step from cell to cell and the keyboard could not get on to the next
    // box.
    v->setTabKeyNavigation(false);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

}  // namespace cashdesk::moves
