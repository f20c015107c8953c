#pragma once
// cargar_tarjetas: the cards of a bank that a card form of payment can take: credit cards
// ("CR") for form "04", debit cards ("DB") for form "03", by name.
#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace cashdesk::capture::extraordinary {

struct DeskCard {
    QString cnombtarje, ccodtarjet;
};
// The card kind a form of payment needs; empty for a form that takes no card.
QString cardKind(const QString& form);
QString noCardsMessage();
// None for a form that takes no card (the list is left as it is) and when the read fails
// (shown); otherwise the cards, the first being the one chosen.
std::optional<std::vector<DeskCard>> cargar_tarjetas(Connection& c, const QString& form, const QString& bank);

}  // namespace cashdesk::capture::extraordinary
