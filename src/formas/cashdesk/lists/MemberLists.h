#pragma once
// What the cashier window's line editor offers for the chosen member: the product
// instances with the movement types the cashier may use, the loans with the cashier's
// payment types and credit concepts, and the cashier's extraordinary concepts, each loaded
// afresh when the cashier picks the kind of line. Also the two rights the member check
// asks before it lets the cashier capture lines (whether the member has credits in
// arrears, whether the cashier may serve such members) and the last step of the window's
// opening.
//
// A plain class over one connection; the window hands in what it knows of the desk, the
// cashier, the member and the receipt (ListsContext). Nothing here writes to the database.
// A failed read shows the engine's text (our Spanish line first) and goes to the error log,
// never to the clipboard.
//
//   MemberLists lists(conn, context);
//   const ProductLists p = lists.cargar_productos();
//   if (p.ok && !p.cur_deducc.empty()) ... the first entry is the selected one
#include "core/Decimal.h"
#include "db/Cursor.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

namespace cashdesk::window {
class DeskBalances;
}

namespace cashdesk::lists {

using window::MovementKind;

// The window's state the loaders read.
struct ListsContext {
    QString memberId;     // txtcidasociad; empty when no member is chosen
    QString cstatusaso;   // the member's condition (asmaestras.ccondasoci)
    QString employer;     // the member's employer, for the payroll-in-transit switch
    MovementKind movement = MovementKind::Deposit;   // opttipmov
    QString currency;     // combomoneda1
    QString codcajero;    // the signed-in cashier's cash-desk user code
    QString codcaja;      // the desk
    QString user;         // vpbc_codusuario, whose products the user-products switch allows
    QDate workingDate;    // vpbdfechahoy
    Installation installation;
    QString prp_crecaintcr = QStringLiteral("N");
    QString prp_actufepare = QStringLiteral("N");
};

// cur_movimientos: a product and a movement type the cashier may use for it.
struct ProductMovement {
    QString ccoddeducc, ccodmovimi, cnombretip, coperadora, cutilconse;
    qint64 nnumconsec = 0;
    QString ccuentacon, cactivamov, ccancelapr;
};

// cur_productos: a listed product instance of the member.
struct ProductInstance {
    QString cdesdeducc;   // the description shown
    QString ccodmoneda, ccoddeducc;
    Decimal nmtocuotas, nmtoprinci, nmtointere;
    QString cnumdeducc, cprodconge;
    QDate dfepagreal;
    Decimal ncuotamini;
};

// cur_deducc: an entry of the product list of the line editor.
struct ProductEntry {
    QString cdesdeducc, ccoddeducc, cprodconge;
    QDate dfepagreal;
    Decimal ncuotamini;
    QString cnumdeducc;
};

struct ProductLists {
    bool ok = true;   // false only when the payroll-item lookup failed
    std::vector<ProductMovement> cur_movimientos;
    std::vector<ProductInstance> cur_productos;
    std::vector<ProductEntry> cur_deducc;
};

// cur_tipoabono: a payment type the cashier may use for credits.
struct PaymentType {
    QString cdetatipab, ccodtipabo, cquienutil, ccodoperad, ccodusuaca;
};

// cur_concxlin: a credit concept allowed for a credit line and for the cashier.
struct LineConcept {
    QString cdetalleli, cdetaconce, ccodconcep, ccodigolin, ccuentacon;
};

// cur_aboxconc: a payment type allowed for a credit concept.
struct ConceptPaymentType {
    QString ccodconcep, ccodtipabo;
};

// cur_creditos: a listed loan of the member with its line's name, cash-desk flag and
// currency; `loan` keeps every column of the loan's row.
struct ListedLoan {
    QString cdetalleli, cautoricaj;
    QString cnumoperac, ccodigolin, ccodigoges;
    Decimal nsaldocred, ncuotapres;
    int nfrecupago = 0;
    QDate dfepagreal, dfeproxabo;
    qint64 dias_atraso = 0;
    QString ccodmoneda;   // the line's currency
    Cursor loan;          // the crprestamo row, one row
};

// cur_lineas: an entry of the credit-line list of the line editor.
struct LineEntry {
    QString cdetalleli, ccodigolin;
};

struct CreditLists {
    bool ok = true;   // false when one of the loads failed
    std::vector<PaymentType> cur_tipoabono;
    std::vector<LineConcept> cur_concxlin;
    std::vector<ConceptPaymentType> cur_aboxconc;
    std::vector<ListedLoan> cur_creditos;
    std::vector<LineEntry> cur_lineas;
};

// cur_caconcextr: an extraordinary concept the cashier may use.
struct ExtraordinaryConcept {
    QString cdetaconce, ccodconcep, cmodicuent, ccuentacon, cesungasto, cgeneracxp, cfactoreos;
};

// The context of the window's open desk for the chosen member: the cashier and desk, the
// two switches the opening set, the signed-in user, the working date and the
// installation. The member check of the receipt header and the line editor build their
// lists from it.
ListsContext deskContext(const window::OpenDesk& desk, const QString& memberId, const QString& cstatusaso,
                         const QString& employer, MovementKind movement, const QString& currency);

class MemberLists {
public:
    MemberLists(Connection& c, ListsContext context);

    ListsContext context;
    // Whether the member has rows in the liquidation log; "N" until the credit loader
    // finds some (the loan posting may set it too).
    QString prp_existebitaasoc = QStringLiteral("N");
    // Refreshed by every reading of maneja_atrasos.
    bool reimprime_recibo = false;
    bool prp_lmanfectran = false;
    // Published by every reading of tiene_creditos_atrasados.
    bool vlcl_planitran = false;

    ProductLists cargar_productos();
    CreditLists cargar_creditos();
    std::vector<ExtraordinaryConcept> cargar_extraordinarios();

    // Asked afresh on every call; nothing is cached.
    bool tiene_creditos_atrasados();
    bool maneja_atrasos();

    // The end of the window's opening: the desk's receipts and documents of the day in
    // the window's currency. Always true (a failed read has shown its message).
    bool inicializar(window::DeskBalances& balances, Cursor* receipts, Cursor* documents);

    // The concept kind of an extraordinary line for a movement: "D", "R" or "C".
    static QString conceptKind(MovementKind movement);
    // The no-products message of the product list, four lines.
    static QString noProductsMessage();
    // met_mensaje: the no-products message when `count` is 0 or less; false then.
    static bool met_mensaje(int count);

    // Whether the last credit load ran the real-payment-date refresh (a member, the
    // procedure present, no row in the liquidation log).
    bool refreshedPaymentDates() const { return m_refreshed; }

private:
    void readFailed(const QString& title);
    Connection& m_c;
    bool m_refreshed = false;
};

}  // namespace cashdesk::lists
