#pragma once
// Who pays a loan line at the cashier window (cargar_fiadores): the loan's guarantors, in
// the order read, then the member, who is chosen, so the member pays unless the cashier
// picks a guarantor. The list shows the name; the member id is its value and the
// deduction is what choosing a guarantor puts into the amount.
//
//   const PayerList payers = cargar_fiadores(conn, operation, txtcnombre, txtcidasociad);
//   cmbfiadores->setEnabled(payers.enabled); ... payers.items, payers.selected
#include "db/Cursor.h"

#include <QString>
#include <vector>

class Connection;

namespace cashdesk::capture::splits {

struct PayerItem {
    QString name;        // double blanks made single
    QString memberId;    // the item's value: the line's cidfiadore
    QString deduction;   // ndeduccion with two decimals; "0" for the member
};

struct PayerList {
    bool ok = false;       // false when the loan has no guarantor or the read failed
    bool enabled = false;  // the payer list stays disabled without guarantors
    std::vector<PayerItem> items;
    int selected = -1;     // the member's item, the last
    Cursor cur_fiadores;   // the guarantors as read
};

// The payers of the loan `operation` (the document list's value) for the member in the
// window's member-id and name boxes. A failed read answers false without a message.
PayerList cargar_fiadores(Connection& c, const QString& operation, const QString& memberName, const QString& memberId);

// The name as the list shows it: every double blank turned into one, in one pass.
QString payerName(const QString& name);

}  // namespace cashdesk::capture::splits
