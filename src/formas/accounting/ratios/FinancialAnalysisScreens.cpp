/*
 * Registers the financial analysis menu under the accounting menu and the two screens under it,
 * each with its option code and a factory.
 */
#include "FinancialAnalysisScreens.h"

#include "cofpindifi.h"
#include "cofrfinanc.h"
#include "clases/ScreenRegistry.h"
#include "formas/accounting/AccountingScreens.h"

void registerFinancialAnalysis(ScreenRegistry& registry) {
    const QString menu = QString::fromLatin1(finanalysis::kMenuAnalisis);
    registry.addMenu(menu, QString::fromLatin1(accounting::kMenuContabilidad), QStringLiteral("Análisis Financiero"));
    // The factory ignores its arguments and returns a new screen without a parent, so whoever
    // calls it must take care of its lifetime.
    registry.add({cofrfinanc::kScreen, cofrfinanc::kOption, menu, QStringLiteral("Razones Financieras"),
                  [](const QStringList&) -> QWidget* { return new cofrfinanc; }});
    registry.add({cofpindifi::kScreen, cofpindifi::kOption, menu, QStringLiteral("Indicadores Financieros"),
                  [](const QStringList&) -> QWidget* { return new cofpindifi; }});
}
