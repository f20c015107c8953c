#pragma once
// The state and the rules of the change of product for one member (the screen
// DEFPCAMPRO), without widgets: the member, the origin and destination instances and
// their balances, the two movement types, the exchange rate, the amounts to move, the
// charges and the checks before the run. Every setter runs its rule, so a value the
// screen itself sets runs the same rule as one the user typed; the screen only mirrors
// the state after each call (`changed`).
//
//   ProductChangeModel m(conn, Installation::current(), Server::plain());
//   m.init();  m.setMemberId("1-234");  m.chooseOrigin(0);  m.setMovePrincipal(true);
//   if (m.validar() && dialogs.question(...)) ProductChangeRun(conn).run(m.request());
#include "ProductChangeRequest.h"
#include "ProductChangeServer.h"

#include "core/Decimal.h"
#include "db/Cursor.h"
#include "db/SqlFilter.h"
#include "services/Installation.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Connection;

namespace savings::productchange {

// The day's buying and selling rates of a currency; nothing when unreadable or missing.
struct DayRates {
    Decimal buying;    // ntipocamco
    Decimal selling;   // ntipocamve
};
using RateLookup = std::function<std::optional<DayRates>(const QString& currency)>;

struct RateAnswer {
    Decimal rate;   // -1: undeterminable
    QString kind;   // "compra", "venta" or "especial"
};
// tipo_cambio: the rate and the kind between the origin's and the destination's
// currencies, given the local currency (empty: unreadable) and the day's rates.
RateAnswer rateBetween(const QString& local, const QString& originCurrency, const QString& destinationCurrency,
                       const RateLookup& rates);

// The amount the destination receives of one moved amount.
Decimal carried(const Decimal& amount, const QString& originCurrency, const QString& destinationCurrency,
                const RateAnswer& rate);

class ProductChangeModel {
public:
    ProductChangeModel(Connection& c, Installation installation, Server server);

    // Init: the charges switch, the surplus products and the local currency (a failed
    // read of which is shown; the screen stays open).
    void init();

    // The member id's Valid: empty clears; a known member loads the origin list.
    void setMemberId(const QString& id);
    // A row picked in the member search: its id and name.
    void pickMember(const QString& id, const QString& name);
    void limpiar_todo();

    // The member search: the order (true: by name), nothing when the member parameters
    // cannot be read (the search does not open), and the fixed filter of the installation.
    std::optional<bool> searchByName();
    SqlFilter memberSearchFilter();

    const std::vector<InstanceChoice>& origins() const { return m_origins; }
    const std::vector<InstanceChoice>& destinations() const { return m_destinations; }
    int originIndex() const { return m_origin; }
    int destinationIndex() const { return m_destination; }
    const InstanceChoice* origin() const;
    const InstanceChoice* destination() const;
    void chooseOrigin(int index);
    void chooseDestination(int index);

    void setMovePrincipal(bool on);
    void setPrincipal(const Decimal& amount);
    void setMoveInterest(bool on);
    void setInterest(const Decimal& amount);
    void setCapitalise(bool on);
    void setIncomeTax(bool on);
    void setComment(const QString& text);   // kept in upper case

    // The checks before the run, in order; the first failing one shows its message.
    bool validar();
    // What the run needs of the screen.
    ChangeRequest request() const;
    // After a committed run: P and I to 0 and the member looked up again.
    void reloadAfterRun();

    // The state the screen shows.
    QString memberId, memberName, comment;
    Decimal originPrincipal, originInterest, destinationPrincipal, destinationInterest;
    bool movePrincipal = false, moveInterest = false, capitalise = false, incomeTax = true;
    bool principalEnabled = false, interestEnabled = false, capitaliseEnabled = false;
    bool chargesShown = false, incomeTaxShown = false, incomeTaxChangeable = false;
    Decimal principal, interest, charges;   // P, I and the charges total
    Decimal rate = Decimal(1);
    // The panel: the two movement types' lines (code first) and the four signed amounts.
    QString withdrawalLine, depositLine, withdrawalTip, depositTip;
    Decimal panelOriginPrincipal, panelOriginInterest, panelDestinationPrincipal, panelDestinationInterest;

    QString prp_cexuspcarg = QStringLiteral("N");
    QString prp_ccodexcede, prp_ccodcapexc;
    QString prp_cmodificar = QStringLiteral("N");
    QString prp_tipotransa = QStringLiteral("compra");
    QString prp_cmonelocal;
    QString prp_condicion;
    QString prp_ccoddeduccori, prp_cnumdeduccori, prp_ccoddeducc, prp_cnumdeducc;
    Cursor cur_cargos;
    bool chargesFailed = false;   // the last charges call failed
    QString chargesError;

    std::function<void()> changed;   // after every rule that changed the state
    QString title;                   // the screen's title (error boxes)
    QString screenName = QStringLiteral("DEFPCAMPRO");

    static QString noRightsMessage();
    static QString chargesFailureMessage(const QString& serverText);

private:
    void notify();
    SqlFilter productRestriction();
    void loadOrigins();
    void loadDestinations();
    void cargar_saldo(int side);
    bool loadMovementTypes();
    std::optional<QString> localCurrency();
    std::optional<DayRates> dayRates(const QString& currency);
    void recalc();
    void met_calcularcargos(const Decimal& amount);
    bool originIsSurplus() const;
    void fail(const QString& text, int icon, const QString& boxTitle);
    bool termSavingsChecks();
    std::optional<QString> productCurrency(const QString& product);

    Connection& m_c;
    Installation m_in;
    Server m_server;
    std::vector<InstanceChoice> m_origins, m_destinations;
    int m_origin = -1, m_destination = -1;
    RateAnswer m_rate{Decimal(1), QStringLiteral("compra")};
};

}  // namespace savings::productchange
