#pragma once
// Before a deposit receipt is applied (outside its transaction), the member's mandatory
// savings products with pending payroll instalments must be paid within the receipt, or a
// cash-desk supervisor must authorise the receipt (met_obligatorios). Products are
// mandatory when the product says so (decdeducci.cobligaded) and the member's employer
// collects them (asinttrab.cobligacob), and only for members with a loan that has a
// balance. A refusal writes nothing: the receipt stays captured.
#include "formas/cashdesk/capture/ReceiptCapture.h"

#include <QString>
#include <functional>

class Connection;

namespace cashdesk {

class MandatoryProducts {
public:
    // Opens the supervisor's authorisation over the window and answers prp_autorizada.
    using Authorise = std::function<bool()>;
    MandatoryProducts(Connection& c, window::ReceiptCapture& capture, Authorise authorise);

    // True lets the receipt be applied. `transitCounts`: considera_planitran of the
    // window's member.
    bool met_obligatorios(const QString& memberId, bool transitCounts);

    static QString pendingMessage();    // "Es necesario realizar la cancelación de ..."
    static QString questionMessage();   // "Desea continuar ? , necesitará ..."
    static QString readFailedMessage(); // "Existe un problema al consultar las proyecciones pendientes."

private:
    Connection& m_conn;
    window::ReceiptCapture& m_capture;
    Authorise m_authorise;
};

}  // namespace cashdesk
