#pragma once
// The rules of a member's products screen (defpdedaso2) that need no widget: the rules a
// product gives a new instance, what an instance shows, the corrections of an amount on
// leaving its box, the number a new instance takes and the save's checks in their order.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace savings::instances {

// The products offered (CurDeducci_0015): the columns read for each.
QStringList productColumns();

// What a product says of a new instance.
struct ProductRules {
    QString code;
    QString name;
    bool byQuota = false;       // cutilcuota "S": a fixed quota, else a percentage of salary
    Decimal defaultQuota;       // nmtocuotas
    Decimal defaultPercent;     // nmtoporcen
    Decimal minimum;            // nmtominimo, 0: no bound
    Decimal maximum;            // nmtomaximo, 0: no bound
    bool usesTerm = false;      // cutilplazo
    qint64 longestTerm = 0;     // nplazomaxi
    bool ownAccounts = false;   // cactctacon
    QString alias;              // cnombalias
    static ProductRules of(const Cursor& products, int row);
};

// The option values of the two option groups.
enum class QuotaKind { Quota = 1, Percent = 2 };
enum class TermKind { Term = 1, Period = 2, None = 3 };

// What an instance shows: "Porcentaje" when its percentage is above 0, else "Cuota";
// "Periodo" when it has an end date, else "Plazo" when its term is not 0, else neither.
QuotaKind shownQuotaKind(const Decimal& percent);
TermKind shownTermKind(const QDate& end, qint64 months);

// A quota or percentage left in its box: the value corrected and its message (empty
// when it stands). Below 0 becomes 0; below a minimum that is not 0 the minimum; above
// a maximum that is not 0 the maximum.
struct AmountCheck {
    Decimal value;
    QString message;
};
AmountCheck checkAmount(const Decimal& value, const Decimal& minimum, const Decimal& maximum);

// The number of a new instance: the highest stored number of the member's product plus
// one, three digits ("001" when none); empty when 999 is taken.
QString nextNumber(const QStringList& stored);

// The save's checks in their order; the first that fails is the answer (an empty
// message when none does).
struct SaveInput {
    bool isNew = true;
    QDate working;
    QDate start;
    QString description;
    QuotaKind kind = QuotaKind::Quota;
    Decimal quota;
    Decimal percent;
    Decimal minimum;
    Decimal maximum;
    TermKind term = TermKind::None;
    qint64 months = 0;
    QDate end;
    bool ownAccounts = false;
    bool principalPosting = false;   // the principal account is a posting account
    bool interestPosting = false;
};
struct Refusal {
    QString message;
    QString title;
    QString focus;   // the control the focus goes to
};
Refusal firstSaveRefusal(const SaveInput& in);

}  // namespace savings::instances
