#pragma once
// The settlement of the invoices an invoice-discount payment pays (the classes sesiones
// and, for client 0044, sesiones2): given the paid invoices as XML text, the desk, the
// receipt, the discount client and the date of its last interest calculation, it settles
// them inside the caller's transaction and answers true, or false with the reason in
// prp_cmensaje. How it settles is the business of the discount screens' module; until
// that module exists the installed classes refuse, so a discount line is refused whole
// (the apply rolls back) and never half posted. Tests install classes of their own.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class Connection;
class Cursor;

namespace cashdesk::discounts {

class InvoiceSettlement {
public:
    virtual ~InvoiceSettlement() = default;
    // met_cancfactmora: the invoices as XML (invoicesXml), an empty text, the desk code,
    // the receipt number, the discount client code and its last interest calculation.
    virtual bool met_cancfactmora(const QString& invoices, const QString& second, const QString& desk,
                                  const QString& receipt, const QString& client, const QDate& lastInterest) = 0;
    QString prp_cmensaje;
};

// Creates the settlement class of that name ("sesiones" or "sesiones2") on the caller's
// connection; none when the class cannot be created.
using SettlementFactory = std::function<std::unique_ptr<InvoiceSettlement>(Connection& c, const QString& className)>;

// The classes this system installs: each refuses with notAvailableMessage().
SettlementFactory refusingSettlements();
QString notAvailableMessage();

// The rows of a cursor as XML: the schema inline (each column typed by its values:
// string, decimal, long, date or dateTime), then one element per row named `rowName`
// holding one element per column that is not null. Texts without trailing blanks, dates
// and amounts in their ISO and plain forms.
QString invoicesXml(const Cursor& rows, const QString& rowName);

}  // namespace cashdesk::discounts
