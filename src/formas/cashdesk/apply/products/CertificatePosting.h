#pragma once
// aplicar_certificados: a "Certificados" line pays a deposit certificate's draft in
// transit. For movement type "0001" the draft's certificates and all their coupons become
// applied ("P"), each update naming the status it replaces; the draft's prepared journal
// lines join the receipt's entry, the exchange-difference lines are added to the entry as
// built so far (prgasiecamb), the certificate consecutive is drawn (fnc_getconsec kind 4)
// and the draft moves to history. Inside the receipt's transaction; a failure leaves the
// rollback to the apply.
#include "formas/cashdesk/apply/ReceiptPostings.h"
#include "formas/cashdesk/apply/ReceiptRecords.h"

class Connection;

namespace cashdesk::apply::products {

// *consecutive is the certificate consecutive (the receipt line's nnumconsec).
Posted aplicar_certificados(Connection& c, const window::TransactionLine& line, const ReceiptKeys& keys,
                            std::vector<EntryLine>* lines, qint64* consecutive);

// Our text for a certificate or coupon that is not printed ("I") when its draft is paid.
QString certificateNotPrintedMessage(qint64 nconstrans);

}  // namespace cashdesk::apply::products
