#pragma once
// Page 6 "Sobre Disponibles y Otros" of the credit-line screen: the availability of
// credit, the payment capacity, the amounts and instalments a line allows and a few
// options of online self-service. Its controls (LinePage6.cpp), its rules (LinePage6Rules.cpp)
// and the tables both read.
#include "LinePages.h"

#include <QHash>
#include <functional>
#include <vector>

namespace line {

// The controls of the page (columns, headings and frames).
std::vector<Field> page6Fields();
// The frame names: the payment-day option and the online self-service options.
inline const QString kPaymentDayFrame = QStringLiteral("frafechaflex");
inline const QString kOnlineFrame = QStringLiteral("fravarevud");
inline const QString kOnlineHeading = QStringLiteral("lblvarevud");
inline const QString kMaxInstalmentNote = QStringLiteral("lblsoloaplica");

// Who sees what: each row's controls are shown exactly while its condition holds (a
// control of several rows while any holds).
struct Page6Facts {
    const LineView& view;
    const LineRuleEnv& env;
    bool paymentDayAsked = false;   // the credit parameters' cfechaflex is "S"
};
struct Page6Shown {
    QStringList controls;
    std::function<bool(const Page6Facts&)> when;
};
const std::vector<Page6Shown>& page6Shown();
// Applies the table to the view.
void showPage6(LineView& view, const Page6Facts& facts);
// Whether the credit parameters ask for the payment day; false when they cannot be read.
bool paymentDayAsked(Connection* c);

// The tooltips that depend on the installation: control key (a column or a control's
// name) -> tooltip.
QHash<QString, QString> page6Tips(const LineRuleEnv& env);

// The page-1 options a payment day asked from the user needs, in the order they are
// checked: the field, the value it must not hold, and the message.
struct PaymentDayCondition {
    QString field;
    Value refused;
    QString message;
};
const std::vector<PaymentDayCondition>& paymentDayConditions();

inline const QString kGlobalAvailabilityTitle = QStringLiteral("CONTROL");
inline const QString kPerProductAvailability = QStringLiteral(
    "Esta línea está parametrizada para Disponibilidad por Línea.\nDebe desparametrizarla para poder marcar este parámetro.");
inline const QString kRateByProductCleared =
    QStringLiteral("Al marcar este parámetro se desmarcará el parámetro:  \nAplica tasa según producto");
inline const QString kValueTitle = QStringLiteral("Mensaje del Sistema");
inline const QString kInstalmentTitle = QStringLiteral("Mantenimiento de líneas");

// The leave checks of the page's boxes, in the order they run.
struct Page6ValueCheck {
    QString field;
    std::function<bool(const Decimal& value, const LineView& v)> refused;
    QString message;
    Dialogs::Icon icon;
};
const std::vector<Page6ValueCheck>& page6ValueChecks();

void page6Rules(LineRules& rules);

}  // namespace line
