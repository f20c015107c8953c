#pragma once
// The check of a write the firm run sends ahead (PostingInputs::aheadRefused).
#include "db/Connection.h"

#include <QString>
#include <functional>
#include <utility>

namespace members::liquidation {

// Its message is `problem()`, built when the answer comes (the engine's text then in
// lastError()), and `refused` hears it too.
inline AheadCheck aheadCheck(std::function<void(const QString&)> refused, std::function<QString()> problem) {
    AheadCheck check;
    check.failed = [refused = std::move(refused), problem = std::move(problem)] {
        const QString text = problem();
        if (refused) refused(text);
        return text;
    };
    return check;
}

}  // namespace members::liquidation
