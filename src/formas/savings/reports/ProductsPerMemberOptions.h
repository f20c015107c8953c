#pragma once
// What the products-per-member report reads of its screen: the filter options, the
// period, the currency, the grouping and the format switches. Blank texts mean "no
// condition". The screen fills it; the query and the run read it alone, so both are
// driven in tests without a widget.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace savingsreports {

enum class Grouping { Member = 1, Product = 2, Institution = 3, Department = 4 };

// An amount compared with zero: on, and one of ">", ">=", "=", "<", "<=".
struct ZeroComparison {
    bool on = false;
    QString op = QStringLiteral(">");
};

struct ProductsPerMemberOptions {
    // Instance and product conditions.
    QString product;                 // cmbccoddeducc; blank: "TODOS LOS PRODUCTOS"
    QString productGroup;            // cmbccodigrupo
    bool collectionOn = false;       // Check1 with Cmbgestion
    QString collectionAction;
    bool memberOn = false;           // chkcidasociad with txtcidasociad (an empty id matches none)
    QString memberId;
    ZeroComparison principalPlusInterest;   // chktodo, cmbcopermoint
    ZeroComparison principal;               // chkMonto, cmbcopermonto
    ZeroComparison interest;                // chkIntereses, cmbcoperinter
    bool frozenOnly = false;         // chkBloqueado

    // Member conditions (the member source of the statement).
    QString institution, division, department, subDepartment, laborCondition, payrollType, status, paymentForm,
        affiliateCondition;
    QDate enteredCompanyFrom, enteredCompanyTo;     // dfechaingc
    QDate joinedFrom, joinedTo;                     // dfechainga
    QDate leftFrom, leftTo;                         // dfechasali

    // Period and currency.
    bool historic = false;           // chklHistorico with dPerCierre
    QDate period;                    // the closing period chosen (invalid: none)
    bool allCurrencies = false;      // chkTodoLocal
    QString currency;                // cboMonedas

    // Grouping, order and formats.
    Grouping grouping = Grouping::Product;
    QString orderColumn = QStringLiteral("cidasociad");   // cidasociad, ccedulasoc or cnombreaso
    bool specialFormat = false;      // Chkexcel2 "Formato especial"
    bool detailedMember = false;     // chkfrmdetaso "Formato Información detallada de asociado"
    bool exportExcel = false;        // chkExportarExcel
    bool showEmail = false;          // chkcemailasoc
    bool maturityOn = false;         // chkvencimiento (client 0233)
    QDate maturityFrom, maturityTo;

    // Switches of the installation and the session.
    QString lnombasoci = QStringLiteral("N");   // "N": the name is cnombreaso
    QDate today;                                // vpbdfechahoy
    QString user;                               // vpbc_codusuario
};

}  // namespace savingsreports
