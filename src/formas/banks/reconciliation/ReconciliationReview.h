#pragma once
// The review of a reconciliation month (the process button in review mode): after the
// checks the close shares, Cur_Documento lists in one read the pairs whose amounts
// differ ("DIF"), the applied documents without any statement line ("EMP"), the open
// statement lines without a document ("BAN") and the documents annulled after the
// month's end without a line ("EMP"); its "DIF" rows (Cur_Documentos) are offered for
// printing through barediferen. It writes nothing.
#include "ReconciliationClose.h"

namespace reconciliation {

struct ReviewResult {
    bool read = false;          // the checks passed and the read ran
    Cursor Cur_Documento, Cur_Documentos;
    bool printRequested = false;  // Yes to seeing the inconsistencies
    bool closeScreen = false;
};

class ReconciliationReview {
public:
    ReconciliationReview(Connection& c, CloseQuestions& q) : m_c(c), m_q(q) {}
    ReviewResult run(const CloseInput& in);
    // The union read of Cur_Documento for the account and month (ordered by CtaEmpre
    // descending); false when it fails.
    bool read(const QString& account, const Month& m, Cursor* out);

private:
    Connection& m_c;
    CloseQuestions& m_q;
};

}  // namespace reconciliation
