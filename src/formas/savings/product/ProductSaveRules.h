#pragma once
// The product screen's save and delete rules, with no widget (met_validsalvar,
// met_validborrar). The save rules run in their order over the controls' values; each
// failure gives its message and the next rules still run, except the two that stop at
// once (the last-interest date after today, negative special contracts), after which
// not even the interest reminder is given. The screen shows the messages in order.
//
// The three ledger accounts of page 1 are checked first and refuse the save: each one
// that is not blank must be an active posting account of the chart in the product's
// currency, and an account that cannot be looked up refuses too. A blank account is
// allowed (accounting parameters that forbid changing accounts leave them blank).
//
// The identification prefix is checked again after the required fields, as leaving its
// box checks it, and a product may not be saved as its own redistribution origin.
//
// The delete rule asks the five tables that name a product; rows in any, or a read that
// fails, refuse. The screen asks again inside the delete's transaction (met_procposbor),
// so a holding that another workstation wrote meanwhile rolls the delete back.
#include "ProductColumnList.h"
#include "ProductSurface.h"

#include "services/Dialogs.h"

#include <QDate>
#include <QString>
#include <vector>

struct RuleMessage {
    QString text;
    QString title;
    Dialogs::Icon icon = Dialogs::Icon::Information;
    QString focus;   // the control that takes the focus, if any
    int page = 0;    // the page shown first, if any
};

struct SaveRulesContext {
    const ProductColumnList* list = nullptr;
    QDate today;                  // vpbdfechahoy
    bool userMayRestrict = false; // geadminusu.cprestdese of the signed-in user
};

struct SaveRulesOutcome {
    std::vector<RuleMessage> messages;
    bool refused = false;   // prp_validsalvar is false
    bool stopped = false;   // a rule ended the callback
};

namespace product_rules {

inline const QString kMaxPercentProcedure = QStringLiteral("Usp_Sel_Productos_GetProdMaxPorce_Filter");

SaveRulesOutcome checkSave(const ProductSurface& s, const SaveRulesContext& cx);

// The tables whose rows keep a product.
const QStringList& holdingTables();
enum class Holdings { None, Found, Unreadable };
// The existence tests of the delete rule on the shared connection; `why` takes the
// server's text of a failed read.
Holdings holdings(const QString& code, QString* why = nullptr);
inline const QString kNotDeletable = QStringLiteral(" EL CODIGO DE DEDUCCION NO PUEDE SER EXCLUIDO ");
// The message a refused delete shows.
RuleMessage deleteRefusal(Holdings h, const QString& why);

}  // namespace product_rules
