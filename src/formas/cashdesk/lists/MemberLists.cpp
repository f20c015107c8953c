// The extraordinary concepts of the cashier, the member's arrears, the cashier's rights
// and the end of the window's opening; the product and credit loaders are in their own
// files.
#include "ListRows.h"
#include "MemberLists.h"

#include "db/Connection.h"
#include "formas/cashdesk/amounts/LineAmounts.h"
#include "formas/cashdesk/desk/DeskBalances.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"
#include "services/loans/Arrears.h"

#include <utility>

namespace cashdesk::lists {

// Takes a snapshot: later changes to the desk, the user or the working date do not reach a context
// already built. Member, condition, employer and currency are trimmed here, while the cashier and
// desk codes are copied as they stand and trimmed by the loaders where they bind them.
ListsContext deskContext(const window::OpenDesk& desk, const QString& memberId, const QString& cstatusaso,
                         const QString& employer, MovementKind movement, const QString& currency) {
    ListsContext k;
    k.memberId = memberId.trimmed();
    k.cstatusaso = cstatusaso.trimmed();
    k.employer = employer.trimmed();
    k.movement = movement;
    k.currency = currency.trimmed();
    k.codcajero = desk.codcajero;
    k.codcaja = desk.codcaja;
    k.user = globals().vpbc_codusuario;
    k.workingDate = globals().vpbdfechahoy;
    k.installation = Installation::current();
    k.prp_crecaintcr = desk.switches.prp_crecaintcr;
    k.prp_actufepare = desk.switches.prp_actufepare;
    return k;
}

// The connection is held by reference and must outlive the object. The context is read at the time
// of each load, so a changed field counts from the next one.
MemberLists::MemberLists(Connection& c, ListsContext ctx) : context(std::move(ctx)), m_c(c) {}

// Log and dialog both take the error from the connection, so this must run before another
// statement does. An empty title means log only.
void MemberLists::readFailed(const QString& title) {
    errorlog::recordLast(QStringLiteral("cafpcajero"), m_c);
    if (!title.isEmpty()) Dialogs::current().message(sqlErrorMessage(m_c), title, Dialogs::Icon::Exclamation);
}

QString MemberLists::conceptKind(MovementKind movement) {
    switch (movement) {
    case MovementKind::Deposit: return QStringLiteral("D");
    case MovementKind::Withdrawal: return QStringLiteral("R");
    case MovementKind::Exchange: return QStringLiteral("C");
    }
    // A value that no case names is treated as a deposit.
    return QStringLiteral("D");
}

QString MemberLists::noProductsMessage() {
    return QStringLiteral("Usted no tiene suficientes permisos para acceder \n"
                          "a los productos registrados en el sistema o no \n"
                          "existen productos registrados. \n"
                          "Consulte con su Administrador de sistema");
}

// The count is of entries already loaded: 1 passes silently, 0 shows the warning and tells the
// caller to stop.
bool MemberLists::met_mensaje(int count) {
    if (count > 0) return true;
    Dialogs::current().message(noProductsMessage(), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
    return false;
}

// A concept is listed when its kind matches the movement and the cashier has been given it. For a
// withdrawal the kind bound is "R". EXISTS keeps a concept to one row even if the right were
// recorded twice.
std::vector<ExtraordinaryConcept> MemberLists::cargar_extraordinarios() {
    std::vector<ExtraordinaryConcept> out;
    // These installations list the concepts by code; the others by description, with the code
    // settling equal descriptions so that the order stays fixed.
    const bool byCode = context.installation.isClient({"0047", "0044"});
    Cursor r;
    if (!m_c.execTolerant(QStringLiteral("SELECT x.cdetaconce, x.ccodconcep, x.cmodicuent, x.ccuentacon, x.cesungasto,"
                                         " x.cgeneracxp, x.cfactoreos FROM caconcextr x"
                                         " WHERE x.ccodoperad = ? AND EXISTS (SELECT 1 FROM caderconex d"
                                         " WHERE d.ccodusuaca = ? AND d.ccodconcep = x.ccodconcep)") +
                              (byCode ? QStringLiteral(" ORDER BY x.ccodconcep")
                                      : QStringLiteral(" ORDER BY x.cdetaconce, x.ccodconcep")),
                          {conceptKind(context.movement), context.codcajero.trimmed()}, &r)) {
        readFailed(QString());   // the list stays empty; the cashier sees nothing
        return out;
    }
    for (int k = 0; k < r.rowCount(); ++k)
        out.push_back({rows::text(r, k, "cdetaconce"), rows::text(r, k, "ccodconcep"), rows::text(r, k, "cmodicuent"),
                       rows::text(r, k, "ccuentacon"), rows::text(r, k, "cesungasto"), rows::text(r, k, "cgeneracxp"),
                       rows::text(r, k, "cfactoreos")});
    return out;
}

bool MemberLists::tiene_creditos_atrasados() {
    // The employer's switch is read first because the arrears test takes it as an argument; the
    // member field keeps the value for whoever asks afterwards.
    vlcl_planitran = considera_planitran(m_c, context.employer);
    return loans::fun_atrasado(m_c, context.memberId.trimmed(), vlcl_planitran);
}

// Reads three rights from one row: "S", "N", "S" returns true, leaves reimprime_recibo false and
// sets prp_lmanfectran.
bool MemberLists::maneja_atrasos() {
    bool arrears = false;
    // Reset before the read, so that a failed query or an unknown cashier leaves no right over
    // from an earlier call.
    reimprime_recibo = prp_lmanfectran = false;
    Cursor r;
    if (m_c.execTolerant(QStringLiteral("SELECT ctransmora, creimprime, cmanfectra FROM causuarios WHERE ccodusuaca = ?"),
                         {context.codcajero.trimmed()}, &r) &&
        !r.isEmpty()) {
        // Only a capital "S" grants a right; a blank or other letter counts as no.
        const auto yes = [&](const char* column) { return rows::text(r, 0, column) == QLatin1String("S"); };
        arrears = yes("ctransmora");
        reimprime_recibo = yes("creimprime");
        prp_lmanfectran = yes("cmanfectra");
    }
    return arrears;
}

// Both loads use the context's currency, so it must be set before this is called; the results go
// into the caller's cursors.
bool MemberLists::inicializar(window::DeskBalances& balances, Cursor* receipts, Cursor* documents) {
    balances.cargar_transacciones(context.currency, receipts);
    balances.cargar_documentos(context.currency, documents);
    return true;
}

}  // namespace cashdesk::lists
