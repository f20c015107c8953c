#include "BankBalance.h"

#include "SqlErrors.h"
#include "db/Connection.h"

#include <QStringList>

namespace bankbalance {

namespace {

bool meets(Cond cond, bool value) { return cond == Cond::Any || (cond == Cond::Yes) == value; }

}  // namespace

const std::vector<EffectRule>& effectRules() {
    using C = Cond;
    static const std::vector<EffectRule> rules = {
        // types      event                  form    delivered applied  actual transit investment
        {"CKS",       Event::Save,            C::Any, C::Any,   C::Any,  -1,    0,      0},
        // A cheque waits for its payee from its save, or from its print on continuous forms.
        {"CKS",       Event::Save,            C::No,  C::Any,   C::Any,   0,   +1,      0},
        {"CKS",       Event::ContinuousPrint, C::Yes, C::Any,   C::Any,   0,   +1,      0},
        {"CKS",       Event::Deliver,         C::Any, C::Any,   C::Any,   0,   -1,      0},
        {"CKS",       Event::Undeliver,       C::Any, C::Any,   C::Any,   0,   +1,      0},
        // Sent back to printing: only a cheque applied at its print on continuous forms
        // leaves the transit (the issue run raises it again); an "I" cheque never entered it.
        {"CKS",       Event::Reprint,         C::Yes, C::Any,   C::Yes,   0,   -1,      0},
        // Renumbered: the new cheque waits for its payee as the old one did. On continuous
        // forms an applied cheque leaves the transit (the new one enters it at its print);
        // a delivered one had left it already. Elsewhere the new cheque is written applied
        // and undelivered: a delivered old one enters the transit again.
        {"CKS",       Event::Renumber,        C::Yes, C::No,    C::Yes,   0,   -1,      0},
        {"CKS",       Event::Renumber,        C::No,  C::Yes,   C::Any,   0,   +1,      0},
        {"NDB",       Event::Save,            C::Any, C::Any,   C::Any,  -1,    0,      0},
        {"DEP NCR",   Event::Save,            C::Any, C::Any,   C::Any,  +1,    0,      0},
        // Money moved into the temporary investments and back.
        {"NCI",       Event::Save,            C::Any, C::Any,   C::Any,  -1,    0,     +1},
        {"NDI",       Event::Save,            C::Any, C::Any,   C::Any,  +1,    0,     -1},
        // The annulment undoes the save; an undelivered cheque leaves the transit total
        // only when it had entered it (not on continuous forms, or printed and applied).
        {"CKS",       Event::Annul,           C::Any, C::Any,   C::Any,  +1,    0,      0},
        {"CKS",       Event::Annul,           C::No,  C::No,    C::Any,   0,   -1,      0},
        {"CKS",       Event::Annul,           C::Yes, C::No,    C::Yes,   0,   -1,      0},
        {"NDB",       Event::Annul,           C::Any, C::Any,   C::Any,  +1,    0,      0},
        {"DEP NCR",   Event::Annul,           C::Any, C::Any,   C::Any,  -1,    0,      0},
    };
    return rules;
}

Effect effectOf(const QString& type, Event event, const Circumstances& c) {
    const Event looked = event == Event::Change ? Event::Save : event;
    const QString t = type.trimmed().toUpper();
    Effect e;
    for (const EffectRule& r : effectRules()) {
        if (r.event != looked) continue;
        if (!QString::fromLatin1(r.types).split(u' ', Qt::SkipEmptyParts).contains(t)) continue;
        if (!meets(r.continuousForm, c.continuousForm) || !meets(r.delivered, c.delivered) || !meets(r.applied, c.applied))
            continue;
        e.actual += r.actual;
        e.transit += r.transit;
        e.investment += r.investment;
    }
    return e;
}

Moves movesFor(const QString& type, Event event, const Circumstances& c, const Decimal& amount) {
    const Effect e = effectOf(type, event, c);
    const Decimal a = amount.rounded(2);
    return {a * Decimal(e.actual), a * Decimal(e.transit), a * Decimal(e.investment)};
}

bool claim(Connection& c, const QString& account) {
    return c.exec(QStringLiteral("UPDATE bactasbanc SET nsaldactu = nsaldactu WHERE cctabancar = ?"), {account.trimmed()})
           && c.rowsAffected() == 1;
}

bool apply(Connection& c, const QString& account, const Moves& moves, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!c.inTransaction())
        return fail(QStringLiteral("Los saldos de la cuenta bancaria solo se mueven dentro de una transacción."));
    if (moves.isZero()) return true;
    if (!c.exec(QStringLiteral("UPDATE bactasbanc SET nsaldactu = nsaldactu + ?, nsaldtran = nsaldtran + ?,"
                               " nmontotran = nmontotran + ? WHERE cctabancar = ?"),
                {moves.actual, moves.transit, moves.investment, account.trimmed()}))
        return fail(QStringLiteral("No se pudieron actualizar los saldos de la cuenta bancaria %1.\n%2")
                        .arg(account.trimmed(), sqlErrorMessage(c)));
    if (c.rowsAffected() != 1)
        return fail(QStringLiteral("La cuenta bancaria %1 no existe: sus saldos no se pudieron actualizar.").arg(account.trimmed()));
    return true;
}

}  // namespace bankbalance
