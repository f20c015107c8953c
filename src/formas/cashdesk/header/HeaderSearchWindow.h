#pragma once
// The header's searches (the member, the authorised person) shown in the search window:
// the key of the confirmed row, or nothing when the cashier cancelled.
#include "HeaderRules.h"

#include <optional>

class QWidget;

namespace cashdesk {

std::optional<QString> pickInHeaderSearch(QWidget* parent, const HeaderSearch& search, int initialOrder = 1);

}  // namespace cashdesk
