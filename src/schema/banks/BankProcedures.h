#pragma once
// The server procedures of the banks area. USP_Sel_Bancos_DocDescuadrado_Filter (a
// document number as text, an account and a document type) answers the document's row
// when its debit and credit lines differ: nnumdocume, dfechacrea, cbenefbanc,
// nmontotodb, nmontotocr, ndiferencia; none when it balances. unbalancedDocuments gives
// the same rows for many documents of one account in one grouped read. Fun_NombreAsoc
// (a member, a form and the kind "A") answers the member's name (memberName).
#include "db/Connection.h"

#include <vector>

class ServerCatalog;

namespace schema::banks {

bool unbalancedDocuments(Connection& c, const QString& account, const QString& type, const std::vector<qint64>& numbers,
                         Cursor* out);
// Fun_NombreAsoc's answer: the member's name in a form (2: the complete name cnombrecom,
// the short one cnombreaso when it is blank; any other form: the short one); empty for
// an unknown member. False when the read fails.
bool memberName(Connection& c, const QString& member, int form, QString* name);

}  // namespace schema::banks
