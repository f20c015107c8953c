#pragma once
// The "Análisis Financiero" menu of "Contabilidad" (0104000): the financial ratios
// (cofrfinanc, 0010110) and the financial indicators (cofpindifi, 0104001).
class ScreenRegistry;

namespace finanalysis {
inline constexpr const char* kMenuAnalisis = "0104000";
}

void registerFinancialAnalysis(ScreenRegistry& registry);
