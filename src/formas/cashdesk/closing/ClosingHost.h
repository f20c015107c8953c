#pragma once
// What the closing screen asks of the cashier window that opens it: the request of the
// closing as the window's closing button left it (the desk, the balances and the receipt
// total shown, the lines still captured, the cash count). The window implements it; the
// closing screen knows the window by nothing else.
#include "DeskClosing.h"

namespace cashdesk::closing {

class ClosingHost {
public:
    virtual ClosingRequest closingRequest() const = 0;

protected:
    ~ClosingHost() = default;
};

}  // namespace cashdesk::closing
