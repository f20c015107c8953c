#pragma once
// The employer and labour-condition screens of the members area, under the members'
// "Configuración" menu.
class ScreenRegistry;

namespace members {
inline constexpr const char* kMenuAsociados = "0300000";
inline constexpr const char* kMenuConfiguracion = "0301000";
}  // namespace members

void registerEmployerScreens(ScreenRegistry& registry);
