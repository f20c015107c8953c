#pragma once
// Page 1 "Generales" of the credit-line screen: its controls (LinePage1Fields.cpp), the
// interlocks of its options (LinePage1Rules.cpp), the checks of its boxes when they are
// left (LinePage1Checks.cpp), and what it does when the screen opens and when a line has
// been read (LinePage1.cpp).
//
// The rules that the new-line and modify steps run on their own are callable here: the
// modality rule, the variable revision period and the programmed disbursement run as if
// the user had set the field to the value it holds.
#include "LinePages.h"

#include "db/Connection.h"

#include <QString>
#include <vector>

namespace line {

// The modality rule for the modality the view holds.
void applyModality(LineView& view, const LineRuleEnv& env);
// The variable revision period for the tick the view holds (its revision period follows).
void applyRevisionPeriod(LineView& view, const LineRuleEnv& env);
// The programmed disbursement for the tick the view holds (a revolving line refuses it).
void applyProgrammedDisbursement(LineView& view, const LineRuleEnv& env);

// What is wrong with an operation-number prefix, checked in order: blank, not four
// characters, a reserved word (or beginning with "WEB"), another line's prefix (`ownCode`
// is left out of the search), a savings product's prefix. A look-up that cannot run
// refuses too, with the server's message (a prefix that was not checked could repeat
// another line's operation numbers). Empty when the prefix is acceptable.
struct PrefixProblem {
    QString message;
    bool failed = false;   // a look-up failed: `message` is the server's, shown with the stop icon
    bool ok() const { return message.isEmpty(); }
};
PrefixProblem prefixProblem(Connection* db, const QString& prefix, const QString& ownCode);

inline const QString kPrefixBlank = QStringLiteral("Debe registrar un prefijo de identificación de la línea");
inline const QString kPrefixLength = QStringLiteral("El prefijo de identificación debe ser de 4 dígitos");
inline const QString kPrefixReserved = QStringLiteral("EL PREFIJO ES RESERVADO, FAVOR ESCOGER OTRO.");
inline const QString kPrefixOtherLine = QStringLiteral("EL PREFIJO YA EXISTE EN OTRA LINEA.");
inline const QString kPrefixProduct = QStringLiteral("EL PREFIJO YA EXISTE EN LOS PRODUCTOS.");

// The condition of the commission-account search of page 2: posting accounts in the
// line's currency (any currency for client 0048), the currency bound.
struct AccountFilter {
    QString condition;
    Params params;
};
AccountFilter commissionAccountFilter(const LineRuleEnv& env, const QString& currency);

// The client controls of the page: the controls each installation sees (a column's
// control only while the installation reads the column).
struct ClientControls {
    const char* client;
    std::vector<const char*> keys;   // view keys: columns, or lower-case control names
};
const std::vector<ClientControls>& page1ClientControls();

// The parts of the page, for LinePage1.cpp.
std::vector<Field> page1Fields();
void buildPage1(QWidget* page, FieldForm& form);
void addPage1Rules(LineRules& rules);
void addPage1Checks(LineRules& rules);

// The caption of nintermora's label, by the arrears formula of cincreporc.
QString arrearsRateCaption(const QString& formula);
inline const QString kArrearsRateLabel = QStringLiteral("lbtnintermora");
inline const QString kAmbosOption = QStringLiteral("optcmodalidadambos");
inline const QString kIntegrationButton = QStringLiteral("command1");
inline const QString kHeadingLabel = QStringLiteral("lbldetalleli");

}  // namespace line
