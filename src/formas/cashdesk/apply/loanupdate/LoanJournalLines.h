#pragma once
// The loan's lines of a receipt's journal entry for one credit line: a line captured at
// the desk gets one line per amount on the accounts of the loan's credit line (checked
// first, in order); a line from a draft gets the draft's prepared lines as they are.
// Client 0233 splits the current interest with the solidarity fund; client 0374 adds the
// provider pair of lines whose credit line collects for a provider.
#include "formas/accounting/entries/JournalEntry.h"
#include "services/Installation.h"

#include "db/Cursor.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <functional>
#include <optional>
#include <vector>

class Connection;

namespace cashdesk::apply {
class AccountBook;
class RateBook;
}

namespace cashdesk::apply::loanupdate {

struct LoanJournalLine {
    QString member, operation, lineCode, currency, receiptNumber;
    Decimal intereses, intcorrmor, nintnocobr, amortizaci, moratorios, poliza;
    std::optional<QDate> dfepagreal;
    QDateTime fecha_hora;
    qint64 nconstrans = 0;
};

// met_paramfondo: whether the fund rate is used and the fund's account.
struct FundSettings {
    bool usatasafon = false;
    QString cctacfondo;
};
// The loan's and the fund's shares of an interest in local currency; no value when the
// split answered no row (its message then in `mensaje`).
struct FundShares {
    Decimal nmtointere, nmtointfon;
};

struct LoanJournalContext {
    Installation installation;
    RateBook& rates;
    // Client 0233's fund settings; no value when they could not be loaded. Not given:
    // met_paramfondo (FundParameters) from the settings as a new window has them.
    std::function<std::optional<FundSettings>(QString* mensaje)> met_paramfondo;
    // USP_Sel_Creditos_CalculaIntFondo_Filter; the server catalogue's when not given.
    std::function<std::optional<FundShares>(const LoanJournalLine&, const Decimal& interest, QString* mensaje)> fundSplit;
    // lineas_asiento_cargos: the credit's charge lines.
    std::function<bool(std::vector<EntryLine>& out, QString* mensaje)> lineas_asiento_cargos;
    // The loan of the line as the posting read it, with its credit line's accounts
    // (l_ccuentinte, l_cinterxcob, l_ccuentmora, l_ccuentacxc, l_ccuentadxc, l_ccuentapol;
    // l_line null when the credit line is missing) and ctipodocum; read here when not given.
    const Cursor* loanRow = nullptr;
    // With `chart`, the chart read for a desk line's accounts is left there, the accounts
    // of `alsoLoad` (its charges') read by the same statement; accounts it holds already
    // (the receipt's earlier loan lines') are not read again.
    AccountBook* chart = nullptr;
    QSet<QString> alsoLoad;
};

inline const QString kFundSplitProcedure = QStringLiteral("USP_Sel_Creditos_CalculaIntFondo_Filter");

// Appends the line's journal lines to `out`; false with the reason in `mensaje`, `out`
// then as it was.
bool lineas_asiento_prestamo(Connection& c, const LoanJournalContext& ctx, const LoanJournalLine& line,
                             std::vector<EntryLine>& out, QString* mensaje);

}  // namespace cashdesk::apply::loanupdate
