#pragma once
// The identity checks of a product, with no widget: whether a new product's code is free
// and whether an identification prefix may be given to a product. Both look up the
// shared connection with the typed value bound; a look-up that fails refuses (the
// product's key and the unique index on the prefix stay the last guards), with our
// sentence and the server's text.
//
// The prefix: four letters or digits, none of the reserved words (a prefix beginning
// with WEB included), held by no other product and by no credit line, which share the
// prefixes' namespace. The page runs it when the prefix box is left and the save rules
// run it again, so a product never saved through that box gets it checked too.
#include "services/Dialogs.h"

#include <QString>
#include <optional>

namespace product_identity {

struct Refusal {
    QString text;
    QString title;
    Dialogs::Icon icon = Dialogs::Icon::Information;
};

// `code`: the code box's number. Nothing when the code may be taken.
std::optional<Refusal> codeRefusal(qint64 code);
// `prefix` as typed; `ownCode` the product's code, zero-padded. Nothing when it may.
std::optional<Refusal> prefixRefusal(const QString& prefix, const QString& ownCode);

}  // namespace product_identity
