#pragma once
// What the account boxes of the product pages read of the chart when they are left: the
// account's description, whether it takes postings, whether it is active and its
// currency, looked up by the typed code (bound). The checks of each box (page 1's
// principal, interest and expense accounts, page 3's current, previous and liquidation
// accounts) decide from it; the filters of the pages' account searches are here too.
#include "ProductSurface.h"

#include <QString>

namespace product_accounts {

struct Account {
    bool failed = false;   // the statement did not run
    bool found = false;
    QString description;
    bool posting = false;  // cauxiliarc is not "N"
    bool active = false;   // cctaactiva is not "N"
    QString currency;
};

// The account whose code is `code`; with `currency`, only an account of that currency.
Account read(const QString& code, const QString& currency = {});

// The accounts a search offers: active posting accounts of the currency (page 1),
// posting accounts of the currency (page 3's current and previous accounts), posting
// accounts of any currency (the liquidation account).
AccountFilter activePosting(const QString& currency);
AccountFilter posting(const QString& currency);
AccountFilter anyPosting();

}  // namespace product_accounts
