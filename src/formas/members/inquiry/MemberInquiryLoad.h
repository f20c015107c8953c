#pragma once
// How the member inquiry arrives at a member and loads it, without widgets: the full
// load of curasociado (met_buscaasociad mode "2") with the header's motive label and
// bank account, the self-service key check (mode "1"), the checks of who may see a
// member, the notes offered at the search's accept, the search's filters and the
// inquiry statistics. The screen shows what it answers; benchmarks time it directly.
//
// Who may see a member is checked inside every full load, however the member was
// reached (the search, the login or an id given at opening): client 0035's confidential
// cases and client 0355's employers of the signed-in cashier.
#include "core/Decimal.h"
#include "db/Connection.h"
#include "db/Cursor.h"
#include "db/SqlFilter.h"
#include "services/Installation.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace loans {
class DayExchangeRate;
}

namespace inquiry {

// The three fixed pieces of a member name (12, 12 and 18 characters) right-trimmed and
// joined by single blanks.
QString threePieceName(const QString& stored);
// The same as an expression over a table alias, for lists.
QString threePieceNameSql(const QString& alias);

// An amount with thousands separators and two decimals ("9,999,999,999.99").
QString groupedAmount(const Decimal& amount);

// The columns of curasociado in full mode, in order.
const QStringList& memberColumns();

struct FullLoad {
    int result = 1;            // met_buscaasociad: 0 found and loaded, 1 otherwise
    QString refusal;           // why the user may not see the member (shown by the screen)
    QString motiveLabel;       // "Sale por " + motive; empty: the label is hidden
    bool bankRead = false;     // false: the box keeps its previous text
    QString bankAccount;       // bank name and account, or "NO DEFINIDO"
};

// The steps of the search's accept, in order; each applies to the installations named.
enum class AcceptStep {
    NoMember,         // an empty key: "No se ha seleccionado un ..."
    Notes,            // the member's current notes, offered with No as default
    Confidential,     // 0035 (and 0355's employers): may this user see the member?
    Load,             // the full load and the header
    PanelRatios,      // 0143 indebtedness box, 0180 liquidity box, shown at 0
    Liquidity,        // 0163 the liquidity percentage
    Statistics,       // 0374 the inquiry-statistics row
    Show,             // the main form, the grids and the totals
    Signature,        // 0011 the signed-contract label
    CardExpiry,       // 0090 the identity card's expiry
};
std::vector<AcceptStep> acceptSteps(const Installation& in);

// The columns of curdededucaso01 and curcrprestamo01, in order. Both end with
// `cmonedamos`, the currency the row's amounts are shown in.
const QStringList& productColumns();
const QStringList& creditColumns();

// The credits panel's read of the latest payroll item of each of the member's loans (its
// debtor), found by the member on any statistics.
Connection::Statement personChargedRead(const QString& memberId, Cursor* out = nullptr);

// What a panel shows: rows with a balance only (filter 1) or all (0), and whether the
// amounts are converted to the local currency (the "Moneda" switch).
struct PanelFilter {
    bool withBalance = true;
    bool converted = true;
};

// The totals under both panels. A panel's totals are left empty (`single` false) when
// its rows are shown in more than one currency, since their sum would mean nothing.
struct PanelTotals {
    bool productsSingle = true;
    Decimal productQuota, productBalance, productInterest, productTotal;
    bool creditsSingle = true;
    Decimal creditQuota, creditPrincipal, creditBalance;
    bool indebtednessShown = false;   // client 0143
    bool indebtednessSingle = true;
    Decimal indebtedness;
    bool liquidityShown = false;      // client 0180
    Decimal liquidity;
};

class MemberInquiryLoad {
public:
    struct Context {
        Installation installation;
        QString user;          // vpbc_codusuario
        QString userName;      // vpbc_nomusuario
        QDate workingDate;     // vpbdfechahoy
        QString memberWord;    // vpbc_asociado, trimmed
        QString screen;        // the audit name (vpbcnomfor)
        // The time the key login's lock is measured by; empty: the server's clock, the
        // same for every workstation.
        std::function<QDateTime()> clock = {};
        static Context current();
    };

    MemberInquiryLoad(Connection& c, Context context);
    const Context& context() const { return m_ctx; }

    // Mode "2": curasociado for the member (replaced; empty when no member matches),
    // after the access checks unless the caller has just run them (`accessChecked`).
    FullLoad fullLoad(const QString& memberId, Cursor& curasociado, bool accessChecked = false);
    // Mode "1": 0 when the key is the member's (passwords::checkMemberKey: hashed, a
    // decoy for an unknown id, constant time), 1 otherwise. A refusal is audited ("31")
    // naming the id when it is a member's; the key is never written anywhere.
    // Wrong keys in a row are counted per member in the database (askeyfail), whichever
    // workstation they come from; the kMaxKeyFailures-th locks the id for lockMinutes(),
    // during which even the right key is refused (at the cost of a wrong one) and
    // `locked` is set. A right key clears the count. Text that names no member is not
    // counted, so nothing typed into the id box is stored.
    int credentialCheck(const QString& memberId, const QString& key, bool* locked = nullptr);
    static constexpr int kMaxKeyFailures = 5;
    // The lock's length in minutes: geparamgen.nminbloqcl, 15 when unset or unreadable.
    int lockMinutes();
    // Who may see the member: empty when allowed, else the message to show.
    QString accessRefusal(const QString& memberId);
    // met_casoconfid for client 0035 (true: may see the member); `refusal` gets the text.
    bool met_casoconfid(const QString& memberId, QString* refusal);

    // The member's notes of kinds offered at inquiry (crtipaccge.cactmensaj "S") that
    // have not expired before the working date. False when the read failed.
    bool readNotes(const QString& memberId, Cursor* notes);

    // The search's condition for the installation and the 0031 answer: active members
    // only, and for client 0355 with the form switch on, the employers the user serves.
    SqlFilter searchFilter(bool activeOnly);
    // The search's first order: the name (column 2) when the member parameters' criterion
    // is "N", otherwise the id (1); column 3 when the parameters cannot be read.
    int initialSearchOrder();
    // Client 0355: whether the search and the loads are restricted to the user's
    // employers (an unreadable switch restricts).
    bool restrictsToUserEmployers();

    // met_estadisticas: one asesconpau row for the member; false when none was written.
    bool met_estadisticas(const QString& memberId);

    // met_cuadragridproductos: the member's product instances into curdededucaso01, one
    // statement for the rows, the day's rates read once per currency. A failed read leaves
    // the set empty and answers false (the engine's text is on the connection).
    bool met_cuadragridproductos(const QString& memberId, PanelFilter filter, loans::DayExchangeRate& rates,
                                 Cursor& curdededucaso01);
    // met_cuadragridcreditos: the member's loans into curcrprestamo01, lowest balance
    // first, with each instalment's charges, the current interest, the person charged
    // and the documents, each read once for all the loans; then the arrangement warnings.
    // False, with the set empty, when the payroll parameters or the loans cannot be read
    // (the message has been shown).
    bool met_cuadragridcreditos(const QString& memberId, PanelFilter filter, loans::DayExchangeRate& rates,
                                Cursor& curcrprestamo01);
    // met_presentatotales over both sets and the member on display (curasociado).
    PanelTotals met_presentatotales(Cursor& products, Cursor& credits, const Cursor& member) const;

    // The member's liquidity percentage, "9,999,999,999.99" (0.00 when null).
    QString liquidityText(const QString& memberId);

private:
    QDateTime now() const;
    void auditRefusal(const QString& id, bool known, bool locked);

    Connection& m_conn;
    Context m_ctx;
};

// Messages of the member inquiry's loads.
namespace texts {
inline const QString kNotesFailed =
    QStringLiteral("Inconsistencia al seleccionar los mensajes por trámites para gestiones de cobro.");
inline const QString kNotesQuestion =
    QStringLiteral("El asociado posee mensajes por trámite para gestiones de cobro. ¿Desea visualizarlas?");
inline const QString kWrongLogin = QStringLiteral("La identificaión o la clave esta erronea");
// The key login of an id refused for too many wrong keys.
inline QString lockedLogin(int minutes) {
    return QStringLiteral("Esta identificación quedó bloqueada por %1 minutos tras %2 claves erróneas seguidas."
                          " Intente de nuevo cuando termine el bloqueo.")
        .arg(minutes)
        .arg(MemberInquiryLoad::kMaxKeyFailures);
}
inline const QString kNoDefault = QStringLiteral("NO DEFINIDO");
inline const QString kNoPayrollParameters = QStringLiteral("Imposible accesar la tabla de parámetros de planillas.");
}  // namespace texts

}  // namespace inquiry
