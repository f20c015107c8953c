// The credit area's menus and the catalogue options under "Mantenimientos".
#include "CreditFixture.h"

namespace {

using namespace credittest;

// Adds nothing to the base fixture. The separate name gives these tests their own suite, which
// TEST_P and VELNOR_DB_TEST_SUITE below both refer to.
class CreditScreensTest : public CreditScreenTest {};

TEST_P(CreditScreensTest, CataloguesHangFromMantenimientos) {
    ScreenRegistry r;
    registerCreditScreens(r);
    const ScreenInfo* area = r.findOption("0500000");
    ASSERT_TRUE(area);
    EXPECT_EQ(area->caption, "Crédito");
    // The menu tree is checked from the top down: the area has an empty parent, the menu names the
    // area, and each screen in the table names the menu.
    EXPECT_EQ(area->parentCode, "");
    const ScreenInfo* menu = r.findOption(credit::kMenuMantenimientos);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->caption, "Mantenimientos");
    EXPECT_EQ(menu->parentCode, credit::kMenuCredito);
    // 0501001 is the credit parameters.
    const ScreenInfo* params = r.findOption("0501001");
    ASSERT_TRUE(params);
    EXPECT_EQ(params->name, "crfpparame");
    EXPECT_EQ(params->caption, "Parámetros Globales");
    const struct {
        const char* name;
        const char* option;
        const char* caption;
    } screens[] = {
        {"crfpcargos", "0501002", "Tipos de Cargos"},
        {"crfpgescob", "0501003", "Gestiones de Cobro de Credito"},
        {"crfpconcep", "0501004", "Conceptos de Crédito"},  {"crfpparcon", "0501005", "Cuentas de Conceptos"},
        {"crfpgarant", "0501006", "Tipos de Garantía"},     {"crfpnivcre", "0501007", "Niveles de Crédito"},
        {"crfprequis", "0501008", "Requisitos de Crédito"}, {"crfpanalis", "0501009", "Analistas por Grupo"},
        {"crfpfuerec", "0501010", "Fuentes de Recursos"},   {"crfpstacre", "0501011", "Estatus de Crédito"},
        {"crfpclasli", "0501012", "Grupos de Líneas de Crédito"},
    };
    // Ties the table to optionCodes(): its 11 rows run from 0501002 to 0501012, with 0501001
    // checked apart above. An option added to one side alone stops the test here.
    ASSERT_EQ(std::size(screens), size_t(optionCodes().size()));
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        const ScreenInfo* info = r.find(s.name);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->optionCode, s.option);
        EXPECT_EQ(info->parentCode, credit::kMenuMantenimientos);
        EXPECT_EQ(info->caption, s.caption);
        // Builds the screen with an empty argument; the pointer deletes it at the end of each
        // turn.
        std::unique_ptr<QWidget> w(info->factory({}));
        ASSERT_TRUE(w);
        // inherits() compares names in Qt's meta-object, so the class itself needs Q_OBJECT.
        EXPECT_TRUE(w->inherits(s.name));
        EXPECT_EQ(w->objectName(), s.name);
    }
}

VELNOR_DB_TEST_SUITE(CreditScreensTest);

}  // namespace
