/*
 * Turns a form of payment into a card kind and reads the bank's cards of that kind. Forms without
 * a card kind stop before the database is touched.
 */
#include "formas/cashdesk/capture/extraordinary/DeskCards.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"

namespace cashdesk::capture::extraordinary {

// The code is compared as text after trimming, so "04 " matches while "4" does not.
QString cardKind(const QString& form) {
    const QString f = form.trimmed();
    if (f == u"04") return QStringLiteral("CR");
    if (f == u"03") return QStringLiteral("DB");
    return {};
}

QString noCardsMessage() { return QStringLiteral("No fue posible obtener las tarjetas definidas en el sistema"); }

std::optional<std::vector<DeskCard>> cargar_tarjetas(Connection& c, const QString& form, const QString& bank) {
    const QString kind = cardKind(form);
    if (kind.isEmpty()) return std::nullopt;
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT cnombtarje, ccodtarjet FROM catarjetas WHERE ccodibanca = ? AND ctipotarje = ?"
                               " ORDER BY cnombtarje"),
                {bank.trimmed(), kind}, &r)) {
        errorlog::recordLast(QStringLiteral("cafpcajero.cargar_tarjetas"), c);
        Dialogs::current().message(noCardsMessage(), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return std::nullopt;
    }
    // An empty list is a valid answer: the read worked and the bank has no cards of this kind. It
    // differs from none, which tells the caller there is no list to use.
    std::vector<DeskCard> cards;
    for (int i = 0; i < r.rowCount(); ++i) cards.push_back({r.value(i, 0).toString(), r.value(i, 1).toString()});
    return cards;
}

}  // namespace cashdesk::capture::extraordinary
