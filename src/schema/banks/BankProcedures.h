#pragma once
// The server procedures of the banks area. USP_Sel_Bancos_DocDescuadrado_Filter (a
// document number as text, an account and a document type) answers the document's row
// when its debit and credit lines differ: nnumdocume, dfechacrea, cbenefbanc,
// nmontotodb, nmontotocr, ndiferencia; none when it balances. unbalancedDocuments gives
// the same rows for many documents of one account in one grouped read.
#include "db/Connection.h"

#include <vector>

class ServerCatalog;

namespace schema::banks {

bool unbalancedDocuments(Connection& c, const QString& account, const QString& type, const std::vector<qint64>& numbers,
                         Cursor* out);

}  // namespace schema::banks
