#pragma once
// What the change of product's run takes from its screen: the member, the two instances,
// the amounts, the charges and the rate, as the checks left them.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>

namespace savings::productchange {

// One instance offered in the origin or destination list.
struct InstanceChoice {
    QString display;    // the list's text
    QString product;    // ccoddeducc
    QString number;     // cnumdeducc
    QString currency;   // the product's ccodmoneda
};

struct ChangeRequest {
    QString memberId, memberName;
    InstanceChoice origin, destination;
    Decimal principal, interest;                             // P and I
    Decimal destinationPrincipal, destinationInterest;       // the panel's destination amounts
    Decimal principalCarried;                                // P as the destination receives it
    bool capitalise = false;
    QString comment;
    bool chargesOn = false;                                  // prp_cexuspcarg "S"
    Decimal charges;                                         // the total
    Cursor chargeRows;                                       // cur_cargos
    QString surplusProduct, capitalisedSurplusProduct;
    Decimal rate = Decimal(1);                               // txtipoc1
    QString withdrawalType, depositType;                     // four characters each
    QString user;
    QDate workingDate;
    bool roundsInterest = false;                             // client 0362
    bool termStatusProcedure = false;                        // the status procedure exists
    QString screenName = QStringLiteral("defpcampro");
};

}  // namespace savings::productchange
