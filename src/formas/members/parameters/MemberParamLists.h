#pragma once
// The lists the member-parameters screen loads when it opens, in their order, with no
// widget. Each list of codes carries `cshown`: the code, two blanks and the name (the
// employers and the divisions show the name alone). A failed or empty read leaves its
// list empty; some say so (notices, shown by the screen in order); a failed read of all
// the journal-entry types or of the organisation's bank accounts stops the opening, with
// the statement that failed (for the clipboard) and the server's text.
#include "db/Connection.h"
#include "services/Dialogs.h"

#include <QString>
#include <vector>

struct MemberParamLists {
    // Page 1 and page 2.
    Cursor identityTypes, paymentForms, payrollTypes, employers, divisions, nationalities, affiliations,
        deliveryForms, enteringConditions, leavingConditions;
    // Page 3.
    Cursor numberedEntryTypes;                  // cotipasien with cmanconsec "S"
    Cursor productMovements, originMovements;   // detipmovim with the sign "-" (twice)
    Cursor destinationMovements;                // detipmovim with the sign "+"
    Cursor concepts;                            // crconcepto
    Cursor banks;                               // bainstbanc by name
    Cursor originLocal, destinationLocal, originForeign, destinationForeign;   // decdeducci
    Cursor entryTypes;                          // every cotipasien
    Cursor bankAccounts;                        // bactasbanc with its bank

    struct Notice {
        QString text;
        QString title;
        Dialogs::Icon icon = Dialogs::Icon::Stop;
    };
    std::vector<Notice> notices;
    // Set when the opening stops: the statement and the server's text.
    QString failedStatement;
    QString failure;
    bool opens() const { return failedStatement.isEmpty(); }

    static MemberParamLists load(Connection& c);
    // The organisation's bank accounts, all of them or those of one bank (one '?').
    static QString bankAccountsSql(bool ofOneBank);
    // The products a custody list offers: origin or destination, in local or other currency.
    static QString productsSql(bool destination, bool local);
};
